// Key and mouse values as the screens compare them (key codes, Shift mask, buttons), and the one
// path a key press takes: the form's preview, then the control's KeyDown and KeyPress.
#pragma once

#include <QKeyEvent>
#include <functional>

class QWidget;

namespace platform {

class Form;

inline constexpr int vbKeyBack = 8;
inline constexpr int vbKeyTab = 9;
inline constexpr int vbKeyReturn = 13;
inline constexpr int vbKeyShift = 16;
inline constexpr int vbKeyControl = 17;
inline constexpr int vbKeyMenu = 18;
inline constexpr int vbKeyEscape = 27;
inline constexpr int vbKeySpace = 32;
inline constexpr int vbKeyPageUp = 33;
inline constexpr int vbKeyPageDown = 34;
inline constexpr int vbKeyEnd = 35;
inline constexpr int vbKeyHome = 36;
inline constexpr int vbKeyLeft = 37;
inline constexpr int vbKeyUp = 38;
inline constexpr int vbKeyRight = 39;
inline constexpr int vbKeyDown = 40;
inline constexpr int vbKeyInsert = 45;
inline constexpr int vbKeyDelete = 46;
inline constexpr int vbKeyF1 = 112;  // F1 .. F12 are 112 .. 123

inline constexpr int vbShiftMask = 1;
inline constexpr int vbCtrlMask = 2;
inline constexpr int vbAltMask = 4;

inline constexpr int vbLeftButton = 1;
inline constexpr int vbRightButton = 2;
inline constexpr int vbMiddleButton = 4;

// Set on the widget that takes a control's focus when that control runs the form's key preview itself.
inline constexpr char previewsKeysProperty[] = "lumoraPreviewsKeys";

int vbKeyCode(const QKeyEvent* e);  // letters as upper-case ASCII, digits as ASCII, F1 = 112, ...
int vbShift(Qt::KeyboardModifiers m);
int vbKeyAscii(const QKeyEvent* e);  // the character typed (13 Enter, 8 Backspace, 27 Esc), 0 for none
int vbButton(Qt::MouseButtons b);
// The form a control sits on, or nullptr.
Form* formOf(const QWidget* w);

struct KeyOutcome {
    bool consumed = false;  // KeyDown or KeyPress set its code to 0: no default processing
    int keyAscii = 0;       // the character as KeyPress left it
    bool replaced = false;  // KeyPress changed the character: type keyAscii instead
};

// Runs Form_KeyDown (KeyPreview), the control's KeyDown, then for a character Form_KeyPress
// (KeyPreview) and the control's KeyPress. A key for a control of a hidden form is consumed unseen.
KeyOutcome dispatchKeyPress(QWidget* control, QKeyEvent* e, const std::function<void(int&, int)>& keyDown,
                            const std::function<void(int&)>& keyPress);

// Hooks a control's events to its signals with one line each in its constructor, through a small
// event filter on the widget (no handler runs after Forms::End()).
// GotFocus and LostFocus follow the form's active control (platform/forms/Focus.h), not Qt's focus.
void relayFocus(QWidget* w, std::function<void()> gotFocus, std::function<void()> lostFocus);
// Key presses go through dispatchKeyPress; a consumed key goes no further, and a character that
// KeyPress changed is typed in its place. KeyUp (not for auto-repeats) consumes the release when it
// sets the code to 0.
void relayKeys(QWidget* w, std::function<void(int&, int)> keyDown, std::function<void(int&)> keyPress = {},
               std::function<void(int&, int)> keyUp = {});
// The focus and key events of a control class with the signals GotFocus, LostFocus, KeyDown,
// KeyPress and KeyUp.
template <class C>
void relayFocusAndKeys(C* c)
{
    relayFocus(c, [c] { emit c->GotFocus(); }, [c] { emit c->LostFocus(); });
    relayKeys(
        c, [c](int& code, int shift) { emit c->KeyDown(code, shift); }, [c](int& ascii) { emit c->KeyPress(ascii); },
        [c](int& code, int shift) { emit c->KeyUp(code, shift); });
}
// Runs KeyUp for a key release; true when the handler consumed it.
bool relayKeyUp(QKeyEvent* e, const std::function<void(int&, int)>& keyUp);
using MouseHandler = std::function<void(int Button, int Shift, double X, double Y)>;
struct MouseRelay {
    MouseHandler down = {};
    MouseHandler move = {};
    MouseHandler up = {};
    std::function<void()> click = {};  // the left button released over the widget
    std::function<void()> dblClick = {};
};
// `source` is the widget that receives the mouse (a scroll area's viewport), w when not given;
// X and Y are in twips from w's top left corner.
void relayMouse(QWidget* w, MouseRelay handlers, QWidget* source = nullptr);

}  // namespace platform
