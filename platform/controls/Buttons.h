// Command buttons, option buttons and check boxes.
#pragma once

#include "platform/controls/Control.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

namespace platform {

inline constexpr int vbUnchecked = 0;
inline constexpr int vbChecked = 1;
inline constexpr int vbGrayed = 2;

class CommandButton : public QPushButton, public Control<CommandButton> {
    Q_OBJECT
public:
    explicit CommandButton(QWidget* parent = nullptr, const QString& caption = {});
    QString Caption() const { return text(); }
    void setCaption(const QString& c) { setText(c); }
    // Setting the value to true presses the button from code: Click runs (also when disabled
    // controls would ignore a mouse click, as the function keys rely on).
    void setValue(bool pressed);
    // Enter anywhere on the form presses the Default button, Esc the Cancel button.
    void setDefault(bool on);
    void setCancel(bool on);
    bool Cancel() const { return cancel_; }

signals:
    void Click();
    void GotFocus();
    void LostFocus();
    void KeyDown(int& KeyCode, int Shift);
    void KeyPress(int& KeyAscii);
    void KeyUp(int& KeyCode, int Shift);
    void MouseDown(int Button, int Shift, double X, double Y);
    void MouseUp(int Button, int Shift, double X, double Y);

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    bool cancel_ = false;

};

class OptionButton : public QRadioButton, public Control<OptionButton> {
    Q_OBJECT
public:
    explicit OptionButton(QWidget* parent = nullptr, const QString& caption = {});
    QString Caption() const { return text(); }
    void setCaption(const QString& c) { setText(c); }
    bool Value() const { return isChecked(); }
    // Selecting from code clears the other buttons of the container and runs Click, also when this
    // button was selected already. Clearing from code runs nothing.
    void setValue(bool selected);

signals:
    void Click();
    void GotFocus();
    void LostFocus();
    void KeyDown(int& KeyCode, int Shift);
};

class CheckBox : public QCheckBox, public Control<CheckBox> {
    Q_OBJECT
public:
    explicit CheckBox(QWidget* parent = nullptr, const QString& caption = {});
    QString Caption() const { return text(); }
    void setCaption(const QString& c) { setText(c); }
    int Value() const;  // vbUnchecked, vbChecked or vbGrayed
    // Runs Click when the value changes, from code as from the learner.
    void setValue(int value);

signals:
    void Click();
    void GotFocus();
    void LostFocus();
    void KeyDown(int& KeyCode, int Shift);
};

}  // namespace platform
