// The text box, single or multi line, with selection, locking and the key and change events.
#pragma once

#include "platform/controls/Control.h"

#include <QWidget>

class QLineEdit;
class QPlainTextEdit;

namespace platform {

// Input-method modes of a text box.
inline constexpr int imeNoControl = 0;
inline constexpr int imeDisable = 3;

class TextBox : public QWidget, public Control<TextBox> {
    Q_OBJECT
    Q_PROPERTY(QString text READ Text WRITE setText)
public:
    // A multi-line box wraps words and takes Enter as a line break; a single-line box does neither.
    explicit TextBox(QWidget* parent = nullptr, bool multiLine = false);

    bool MultiLine() const { return plain_ != nullptr; }
    QString Text() const;
    // Change runs when the text differs from before, whoever changed it.
    void setText(const QString& text);
    // Selection in UTF-16 units, 0-based as the screens count.
    int SelStart() const;
    void setSelStart(int start);  // also clears the selection
    int SelLength() const;
    void setSelLength(int length);
    QString SelText() const;
    void setSelText(const QString& text);  // replaces the selection (inserts at the caret)
    bool Locked() const;
    void setLocked(bool on);
    int MaxLength() const { return maxLength_; }  // 0: no limit
    void setMaxLength(int length);
    int Alignment() const { return alignment_; }
    void setAlignment(int alignment);  // vbLeftJustify, vbRightJustify, vbCenter
    void setPasswordChar(const QString& ch);
    // imeDisable switches the input method off for this box (typing goes in as the keys give it);
    // imeNoControl leaves it to the system.
    int IMEMode() const { return imeMode_; }
    void setIMEMode(int mode);
    // 0 none, 1 horizontal, 2 vertical, 3 both (multi-line boxes).
    void setScrollBars(int bars);

    // The Qt editor inside (for tests that type into it and for screens that need more).
    QWidget* editor() const;

signals:
    void Change();
    void Click();
    void DblClick();
    void GotFocus();
    void LostFocus();
    void KeyDown(int& KeyCode, int Shift);
    void KeyPress(int& KeyAscii);
    void KeyUp(int& KeyCode, int Shift);
    void MouseDown(int Button, int Shift, double X, double Y);
    void MouseUp(int Button, int Shift, double X, double Y);
    void MouseMove(int Button, int Shift, double X, double Y);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void typed();
    void insertCharacter(QChar c);
    QLineEdit* line_ = nullptr;
    QPlainTextEdit* plain_ = nullptr;
    int maxLength_ = 0;
    int alignment_ = vbLeftJustify;
    int imeMode_ = 0;
    bool settingText_ = false;
    QString lastText_;
    const QEvent* passedOn_ = nullptr;
};

}  // namespace platform
