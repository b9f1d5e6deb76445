// Translation of Qt key and mouse events into the values the handlers take.
#include "platform/controls/ControlEvents.h"

#include "platform/forms/Form.h"
#include "platform/forms/Focus.h"
#include "platform/forms/Forms.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

#include "platform/ScreenMetrics.h"

namespace platform {

int vbKeyCode(const QKeyEvent* e)
{
    const int k = e->key();
    // A scan code, where the window system gives one, is the XKB key code of the physical key (X11 and
    // Wayland alike). The digit row reports its digit whatever Shift makes of it, and the key that
    // carries "^ ~" (Japanese layout) or "' \"" (US layout) reports 222, as the screens expect.
    const quint32 scan = e->nativeScanCode();
    if (scan >= 10 && scan <= 19)
        return scan == 19 ? '0' : int('1' + (scan - 10));
    if ((scan == 21 && (k == Qt::Key_AsciiCircum || k == Qt::Key_AsciiTilde))
        || (scan == 48 && (k == Qt::Key_Apostrophe || k == Qt::Key_QuoteDbl)))
        return 222;
    if (k >= Qt::Key_A && k <= Qt::Key_Z)
        return 'A' + (k - Qt::Key_A);
    if (k >= Qt::Key_0 && k <= Qt::Key_9)
        return '0' + (k - Qt::Key_0);
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24)
        return vbKeyF1 + (k - Qt::Key_F1);
    switch (k) {
    case Qt::Key_Backspace: return vbKeyBack;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return vbKeyTab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return vbKeyReturn;
    case Qt::Key_Shift: return vbKeyShift;
    case Qt::Key_Control: return vbKeyControl;
    case Qt::Key_Alt: return vbKeyMenu;
    case Qt::Key_Escape: return vbKeyEscape;
    case Qt::Key_Space: return vbKeySpace;
    case Qt::Key_PageUp: return vbKeyPageUp;
    case Qt::Key_PageDown: return vbKeyPageDown;
    case Qt::Key_End: return vbKeyEnd;
    case Qt::Key_Home: return vbKeyHome;
    case Qt::Key_Left: return vbKeyLeft;
    case Qt::Key_Up: return vbKeyUp;
    case Qt::Key_Right: return vbKeyRight;
    case Qt::Key_Down: return vbKeyDown;
    case Qt::Key_Insert: return vbKeyInsert;
    case Qt::Key_Delete: return vbKeyDelete;
    // The key that types "~" (Shift with "^", or with "0" in the Japanese layout here) reports the code
    // of the Japanese keyboard's "^" key, as the screens test it; its character code would read as F15.
    case Qt::Key_AsciiTilde: return 222;
    default: break;
    }
    if (k > 0 && k < 128)
        return k;
    return 0;
}

int vbShift(Qt::KeyboardModifiers m)
{
    return ((m & Qt::ShiftModifier) ? vbShiftMask : 0) | ((m & Qt::ControlModifier) ? vbCtrlMask : 0)
           | ((m & Qt::AltModifier) ? vbAltMask : 0);
}

int vbKeyAscii(const QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Escape: return 27;
    default: break;
    }
    const QString t = e->text();
    if (t.isEmpty())
        return 0;
    const char16_t c = t.at(0).unicode();
    if (c < 32 && !(e->modifiers() & Qt::ControlModifier))
        return 0;
    return c;
}

int vbButton(Qt::MouseButtons b)
{
    return ((b & Qt::LeftButton) ? vbLeftButton : 0) | ((b & Qt::RightButton) ? vbRightButton : 0)
           | ((b & Qt::MiddleButton) ? vbMiddleButton : 0);
}

Form* formOf(const QWidget* w)
{
    for (const QWidget* p = w; p; p = p->parentWidget())
        if (auto* f = qobject_cast<Form*>(const_cast<QWidget*>(p)))
            return f;
    return nullptr;
}

KeyOutcome dispatchKeyPress(QWidget* control, QKeyEvent* e, const std::function<void(int&, int)>& keyDown,
                            const std::function<void(int&)>& keyPress)
{
    KeyOutcome out;
    Form* form = formOf(control);
    // A screen that is not on the display takes no keys: keys the window system still addresses to
    // it (typed just before another screen took its place) would act on what the learner no longer sees.
    if (Forms::ended() || (form && !form->isVisible())) {
        out.consumed = true;
        return out;
    }
    int code = vbKeyCode(e);
    const int shift = vbShift(e->modifiers());
    // Keys without a key code (a character typed through an input method) have no KeyDown.
    if (code) {
        if (form)
            code = form->previewKeyDown(code, shift);
        if (code && keyDown)
            keyDown(code, shift);
        if (!code) {
            out.consumed = true;
            return out;
        }
    }
    int ascii = vbKeyAscii(e);
    if (ascii) {
        const int typed = ascii;
        if (form)
            ascii = form->previewKeyPress(ascii);
        if (ascii && keyPress)
            keyPress(ascii);
        out.keyAscii = ascii;
        if (!ascii)
            out.consumed = true;
        else if (ascii != typed)
            out.replaced = true;
    }
    return out;
}

namespace {

class KeyRelay : public QObject {
public:
    KeyRelay(QWidget* w, std::function<void(int&, int)> down, std::function<void(int&)> press,
             std::function<void(int&, int)> up)
        : QObject(w), w_(w), down_(std::move(down)), press_(std::move(press)), up_(std::move(up))
    {
        w->setProperty(previewsKeysProperty, true);
        w->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::KeyRelease)
            return up_ && relayKeyUp(static_cast<QKeyEvent*>(e), up_);
        if (e->type() != QEvent::KeyPress || retyping_)
            return false;
        auto* ke = static_cast<QKeyEvent*>(e);
        const KeyOutcome k = dispatchKeyPress(w_, ke, down_, press_);
        if (k.replaced) {
            // KeyPress changed the character: the widget gets the new one instead.
            if (k.keyAscii >= 32) {
                QKeyEvent retyped(QEvent::KeyPress, Qt::Key_unknown, ke->modifiers(), QString(QChar(k.keyAscii)));
                retyping_ = true;
                QCoreApplication::sendEvent(w_, &retyped);
                retyping_ = false;
            }
            return true;
        }
        return k.consumed;
    }

private:
    QWidget* w_;
    std::function<void(int&, int)> down_;
    std::function<void(int&)> press_;
    std::function<void(int&, int)> up_;
    bool retyping_ = false;
};

class MouseRelayFilter : public QObject {
public:
    MouseRelayFilter(QWidget* w, MouseRelay h, QWidget* source) : QObject(w), w_(w), h_(std::move(h))
    {
        (source ? source : w)->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        const QEvent::Type t = e->type();
        if (t != QEvent::MouseButtonPress && t != QEvent::MouseButtonRelease && t != QEvent::MouseMove
            && t != QEvent::MouseButtonDblClick)
            return false;
        if (Forms::ended())
            return true;
        auto* me = static_cast<QMouseEvent*>(e);
        QPoint p = me->position().toPoint();
        if (watched != w_)
            p = static_cast<QWidget*>(watched)->mapTo(w_, p);
        const int button = vbButton(t == QEvent::MouseMove ? me->buttons() : Qt::MouseButtons(me->button()));
        const int shift = vbShift(me->modifiers());
        const double x = ScreenMetrics::toTwipsX(p.x());
        const double y = ScreenMetrics::toTwipsY(p.y());
        if (t == QEvent::MouseButtonPress && h_.down)
            h_.down(button, shift, x, y);
        else if (t == QEvent::MouseMove && h_.move)
            h_.move(button, shift, x, y);
        else if (t == QEvent::MouseButtonRelease) {
            if (h_.up)
                h_.up(button, shift, x, y);
            if (h_.click && me->button() == Qt::LeftButton && w_->rect().contains(p))
                h_.click();
        } else if (t == QEvent::MouseButtonDblClick && h_.dblClick)
            h_.dblClick();
        return false;
    }

private:
    QWidget* w_;
    MouseRelay h_;
};

}  // namespace

bool relayKeyUp(QKeyEvent* e, const std::function<void(int&, int)>& keyUp)
{
    int code = vbKeyCode(e);
    if (!code || e->isAutoRepeat() || Forms::ended())
        return false;
    keyUp(code, vbShift(e->modifiers()));
    return code == 0;
}

void relayFocus(QWidget* w, std::function<void()> gotFocus, std::function<void()> lostFocus)
{
    focus::track(w, std::move(gotFocus), std::move(lostFocus));
}

void relayKeys(QWidget* w, std::function<void(int&, int)> keyDown, std::function<void(int&)> keyPress,
               std::function<void(int&, int)> keyUp)
{
    new KeyRelay(w, std::move(keyDown), std::move(keyPress), std::move(keyUp));
}

void relayMouse(QWidget* w, MouseRelay handlers, QWidget* source)
{
    new MouseRelayFilter(w, std::move(handlers), source);
}

}  // namespace platform
