// Labels and frames.
#pragma once

#include "platform/controls/Control.h"

#include <QGroupBox>
#include <QLabel>

namespace platform {

class Label : public QLabel, public Control<Label> {
    Q_OBJECT
public:
    explicit Label(QWidget* parent = nullptr, const QString& caption = {});
    QString Caption() const { return text(); }
    void setCaption(const QString& c);
    int Alignment() const { return alignment_; }
    void setAlignment(int alignment);  // vbLeftJustify, vbRightJustify, vbCenter
    // An auto-sized label fits its width and height to the caption.
    bool AutoSize() const { return autoSize_; }
    void setAutoSize(bool on);
    void setWordWrap(bool on) { QLabel::setWordWrap(on); }
    // A one-line label whose caption may be wider than the label: it is drawn on one line, at the
    // largest size up to the label's font that shows it whole, centred in its height (the label keeps its
    // font, place and size).
    void setShrinksToFit(bool on);
    // The font the caption is drawn in.
    QFont shownFont() const;
    // 0 transparent, 1 opaque (the BackColor fills it).
    void setBackStyle(int style);

signals:
    void Click();
    void DblClick();
    void MouseDown(int Button, int Shift, double X, double Y);
    void MouseMove(int Button, int Shift, double X, double Y);
    void MouseUp(int Button, int Shift, double X, double Y);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    int alignment_ = vbLeftJustify;
    bool autoSize_ = false;
    bool shrinksToFit_ = false;
};

// A frame groups controls; positions of its controls are relative to its top left corner, and
// option buttons in it are exclusive among themselves.
class Frame : public QGroupBox, public Control<Frame> {
    Q_OBJECT
public:
    explicit Frame(QWidget* parent = nullptr, const QString& caption = {});
    QString Caption() const { return caption_; }
    // A caption of several lines (CR LF between them) is shown line under line at the top edge, where
    // the style would draw a one-line caption.
    void setCaption(const QString& c);
    // The label showing a caption of several lines; nullptr while the caption is one line.
    QLabel* captionLines() const { return lines_; }

signals:
    void Click();
    void DblClick();

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void placeCaptionLines();
    QString caption_;
    QLabel* lines_ = nullptr;
};

}  // namespace platform
