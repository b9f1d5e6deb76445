// The focus model: each form keeps its own active control, and GotFocus / LostFocus run only when
// that control changes, at once and nested, whoever changed it.
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

namespace platform {

// A form's side of the model (kept by Form, changed only by the functions below).
struct FocusState {
    QPointer<QWidget> active;  // the active control (a tracked control, or an untracked focus widget)
    bool entered = false;      // its GotFocus has run (false while the old control's LostFocus runs)
    unsigned generation = 0;   // counts changes, so a move knows when a handler moved the focus again
};

namespace focus {

// Makes `control` take part: gotFocus runs when it becomes its form's active control, lostFocus when
// it stops being it. The handlers belong to the control and go with it.
void track(QWidget* control, std::function<void()> gotFocus, std::function<void()> lostFocus);

// A control's SetFocus. On a control that is not its form's active control: the form's active
// control becomes `control`, Qt's focus goes there (activating the form's window), the old control's
// LostFocus runs, then this one's GotFocus, all before this returns; a handler that moves the focus
// again is run nested, and the later move wins. On the active control it only puts Qt's focus back.
// A control that is hidden (itself, a container or its form), disabled or never takes the focus
// raises error 5 in Err and nothing else. Outside a form only Qt's focus moves.
void setFocus(QWidget* control);

// The form's active control (nullptr before any control of it had the focus).
QWidget* activeControl(const QWidget* form);

}  // namespace focus
}  // namespace platform
