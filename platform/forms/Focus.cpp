// The active control of each form and the GotFocus / LostFocus events it raises.
//
// Qt moves its focus for many reasons: the learner's click, Tab or access key, code, and also a
// window that is activated again (after a message box, a switch to another program or another form)
// or a pop-up menu that closes. Only a change of the form's active control raises events; Qt's
// returns of the focus to the same control raise nothing, and the active control is kept where the
// form's code or the learner put it.
#include "platform/forms/Focus.h"

#include "platform/ErrorState.h"
#include "platform/forms/Form.h"
#include "platform/forms/Forms.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHash>

namespace platform::focus {
namespace {

// The handlers of one tracked control; a child of the control, so it goes with it.
class Handlers : public QObject {
public:
    Handlers(QWidget* control, std::function<void()> got, std::function<void()> lost)
        : QObject(control), control_(control), got(std::move(got)), lost(std::move(lost))
    {
        registry().insert(control_, this);
    }
    ~Handlers() override { registry().remove(control_); }

    static QHash<const QWidget*, Handlers*>& registry()
    {
        static QHash<const QWidget*, Handlers*> r;
        return r;
    }

private:
    const QWidget* control_;

public:
    std::function<void()> got;
    std::function<void()> lost;
};

Handlers* handlersOf(const QWidget* control)
{
    return control ? Handlers::registry().value(control) : nullptr;
}

// The control a Qt focus widget belongs to: the nearest tracked widget from it up to its window (a
// text box's inner editor belongs to the text box), else the focus widget itself.
QWidget* controlOf(QWidget* w)
{
    for (QWidget* p = w; p; p = p->parentWidget()) {
        if (handlersOf(p))
            return p;
        if (p->isWindow())
            break;
    }
    return w;
}

Form* formOf(const QWidget* w)
{
    return w ? qobject_cast<Form*>(w->window()) : nullptr;
}

bool contains(const QWidget* control, const QWidget* w)
{
    return w && (w == control || control->isAncestorOf(w));
}

QWidget* qtTarget(QWidget* control)
{
    return control->focusProxy() ? control->focusProxy() : control;
}

bool canTakeFocus(QWidget* control)
{
    QWidget* t = qtTarget(control);
    return control->isVisible() && control->isEnabled() && t->isEnabled() && t->focusPolicy() != Qt::NoFocus;
}

// Qt's focus follows the active control: onto it (activating its window) unless it is there already.
void putQtFocus(QWidget* control)
{
    QWidget* win = control->window();
    if (win->isVisible() && !win->isActiveWindow())
        win->activateWindow();
    if (!contains(control, win->focusWidget()) || !contains(control, QApplication::focusWidget()))
        qtTarget(control)->setFocus(Qt::OtherFocusReason);
}

void raise(QWidget* control, bool got)
{
    if (Forms::ended())
        return;
    if (Handlers* h = handlersOf(control)) {
        const auto& handler = got ? h->got : h->lost;
        if (handler)
            handler();
    }
}

// Makes `control` the form's active control and raises the pair, the old control's LostFocus first.
void moveTo(Form* form, QWidget* control)
{
    QPointer<Form> guard(form);
    FocusState& s = form->focusState();
    QPointer<QWidget> old = s.active;
    const bool oldEntered = s.entered;
    s.active = control;
    s.entered = false;
    const unsigned generation = ++s.generation;
    QPointer<QWidget> target(control);
    putQtFocus(control);
    if (old && oldEntered && old != control)
        raise(old, false);
    if (!guard || !target || form->focusState().generation != generation)
        return;  // a LostFocus handler moved the focus on; that move raised its own events
    form->focusState().entered = true;
    raise(target, true);
}

// Sees every focus change of the application. Qt tells the reason only in the focus-in event, and
// the change is complete only when QApplication::focusChanged is emitted: the reason is noted in the
// first and used in the second, so handlers never run in the middle of Qt's own change.
class Watcher : public QObject {
public:
    Watcher() : QObject(QCoreApplication::instance())
    {
        QCoreApplication::instance()->installEventFilter(this);
        connect(qApp, &QApplication::focusChanged, this, &Watcher::changed);
    }

    static void ensure()
    {
        static QPointer<Watcher> w;
        if (!w && qobject_cast<QApplication*>(QCoreApplication::instance()))
            w = new Watcher();
    }

    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (!o->isWidgetType())
            return false;
        if (e->type() == QEvent::FocusIn) {
            lastIn_ = static_cast<QWidget*>(o);
            lastReason_ = static_cast<QFocusEvent*>(e)->reason();
        } else if (e->type() == QEvent::MouseButtonPress && e->spontaneous()) {
            clickedIntoInactiveWindow(static_cast<QWidget*>(o));
        }
        return false;
    }

private:
    // A click into a window that is not active gives Qt's focus to the clicked control before the
    // window is activated, without any event; the activation then merely brings it back. The click
    // is the learner's change of the active control, so it is taken here.
    void clickedIntoInactiveWindow(QWidget* clicked)
    {
        Form* form = formOf(clicked);
        if (!form || form->isActiveWindow() || form->unloading() || Forms::ended())
            return;
        QWidget* fw = form->focusWidget();
        if (!fw)
            return;
        QWidget* control = controlOf(fw);
        const bool givenByClick = contains(fw, clicked) || contains(control, clicked);
        if (givenByClick && control != form->focusState().active)
            moveTo(form, control);
    }

    void changed(QWidget*, QWidget* now)
    {
        Form* form = formOf(now);
        if (!form || form->unloading() || Forms::ended())
            return;
        const Qt::FocusReason reason = now == lastIn_ ? lastReason_ : Qt::OtherFocusReason;
        QWidget* control = controlOf(now);
        FocusState& s = form->focusState();
        if (control == s.active)
            return;
        switch (reason) {
        case Qt::ActiveWindowFocusReason:
            // The window is active again (after a message box, another form or program): the active
            // control has the focus as before, and raises nothing. Qt lands elsewhere only when the
            // active control can no longer take the focus, or there was none yet: the control Qt
            // chose becomes the active control, quietly.
            if (s.active && canTakeFocus(s.active)) {
                putQtFocus(s.active);
            } else {
                s.active = control;
                s.entered = true;
                ++s.generation;
            }
            return;
        case Qt::PopupFocusReason:
        case Qt::MenuBarFocusReason:
            // Qt lends the focus to a pop-up or the menu bar and gives it back: nothing changes.
            return;
        default:
            // The learner's click, Tab or access key, or Qt moving on from a control hidden or disabled.
            moveTo(form, control);
        }
    }

    QPointer<QWidget> lastIn_;
    Qt::FocusReason lastReason_ = Qt::OtherFocusReason;
};

}  // namespace

void track(QWidget* control, std::function<void()> gotFocus, std::function<void()> lostFocus)
{
    Watcher::ensure();
    new Handlers(control, std::move(gotFocus), std::move(lostFocus));
}

void setFocus(QWidget* control)
{
    if (!control || Forms::ended())
        return;
    if (!canTakeFocus(control)) {
        Err::Raise(errors::InvalidProcedureCall, QStringLiteral("Invalid procedure call or argument"));
        return;
    }
    Watcher::ensure();
    Form* form = formOf(control);
    if (!form) {
        putQtFocus(control);
        return;
    }
    if (form->unloading())
        return;
    if (form->focusState().active == control) {
        putQtFocus(control);
        return;
    }
    moveTo(form, control);
}

QWidget* activeControl(const QWidget* form)
{
    const Form* f = qobject_cast<const Form*>(form);
    return f ? f->focusState().active.data() : nullptr;
}

}  // namespace platform::focus
