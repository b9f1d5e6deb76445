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
    // 0 transparent, 1 opaque (the BackColor fills it).
    void setBackStyle(int style);

signals:
    void Click();
    void DblClick();
    void MouseDown(int Button, int Shift, double X, double Y);
    void MouseMove(int Button, int Shift, double X, double Y);
    void MouseUp(int Button, int Shift, double X, double Y);

private:
    int alignment_ = vbLeftJustify;
    bool autoSize_ = false;
};

// A frame groups controls; positions of its controls are relative to its top left corner, and
// option buttons in it are exclusive among themselves.
class Frame : public QGroupBox, public Control<Frame> {
    Q_OBJECT
public:
    explicit Frame(QWidget* parent = nullptr, const QString& caption = {});
    QString Caption() const { return title(); }
    void setCaption(const QString& c) { setTitle(c); }

signals:
    void Click();
    void DblClick();

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
};

}  // namespace platform
