// Default instances, unloading with its cancel, modal waits and the end of the program.
#include "platform/forms/Forms.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <map>

namespace platform {
namespace {

struct Registry {
    std::map<std::type_index, QPointer<Form>> defaults;
    QList<Form*> live;  // every constructed form not yet destroyed, in creation order
    bool ended = false;
    bool modalBlocking = true;
    std::function<void(Form*)> modalScript;
    std::function<void()> onEnd;
};

Registry& reg()
{
    static Registry r;
    return r;
}

}  // namespace

// Form construction and destruction keep the live list; Form.cpp calls these.
void registerLiveForm(Form* f) { reg().live.append(f); }
void unregisterLiveForm(Form* f)
{
    reg().live.removeAll(f);
    for (auto it = reg().defaults.begin(); it != reg().defaults.end();) {
        if (it->second == f || it->second.isNull())
            it = reg().defaults.erase(it);
        else
            ++it;
    }
}

Form* Forms::find(std::type_index type)
{
    auto it = reg().defaults.find(type);
    if (it == reg().defaults.end())
        return nullptr;
    Form* f = it->second.data();
    if (!f || f->unloading()) {
        reg().defaults.erase(it);
        return nullptr;
    }
    return f;
}

void Forms::load(std::type_index type, Form* form)
{
    // Registered before Form_Load so that the handler's own references reach this instance.
    reg().defaults[type] = form;
    if (!reg().ended)
        form->Form_Load();
}

void Forms::forget(Form* form)
{
    for (auto it = reg().defaults.begin(); it != reg().defaults.end(); ++it) {
        if (it->second == form) {
            reg().defaults.erase(it);
            return;
        }
    }
}

bool Forms::Unload(Form* form, int unloadMode)
{
    if (!form || form->unloading_)
        return true;
    if (!reg().ended) {
        int cancel = 0;
        form->Form_QueryUnload(cancel, unloadMode);
        if (cancel)
            return false;
        form->Form_Unload(cancel);
        if (cancel)
            return false;
        // A handler may have unloaded it already, or ended the program.
        if (form->unloading_)
            return true;
    }
    form->unloading_ = true;
    forget(form);
    form->hide();
    emit form->Dismissed();
    form->deleteLater();
    if (!reg().ended && loaded().isEmpty()) {
        // Checked once the handler has returned: it may still load the next screen. A hidden form
        // keeps the program running (the conditions screen waits hidden behind the drill); a screen
        // whose helper windows must not outlive it unloads them itself.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [] {
                if (!reg().ended && loaded().isEmpty())
                    programEnds();
            },
            Qt::QueuedConnection);
    }
    return true;
}

void Forms::End()
{
    if (reg().ended)
        return;
    reg().ended = true;
    const QList<Form*> all = loaded();
    for (Form* f : all)
        Unload(f);
    programEnds();
}

bool Forms::ended() { return reg().ended; }

bool Forms::DoEvents(const Form* form) { return runWaitingEvents(form, QEventLoop::AllEvents); }

bool Forms::DoEventsWithoutInput(const Form* form)
{
    return runWaitingEvents(form, QEventLoop::ExcludeUserInputEvents);
}

bool Forms::runWaitingEvents(const Form* form, QEventLoop::ProcessEventsFlags flags)
{
    QPointer<const Form> watched(form);
    QCoreApplication::processEvents(flags);
    if (reg().ended)
        return false;
    if (form && (!watched || watched->unloading() || find(typeid(*watched)) != watched.data()))
        return false;
    return true;
}

QList<Form*> Forms::loaded()
{
    QList<Form*> out;
    for (Form* f : reg().live)
        if (!f->unloading())
            out.append(f);
    return out;
}

void Forms::setModalBlockingForTests(bool blocking) { reg().modalBlocking = blocking; }
bool Forms::modalBlocking() { return reg().modalBlocking; }
void Forms::setModalScript(std::function<void(Form*)> script) { reg().modalScript = std::move(script); }
const std::function<void(Form*)>& Forms::modalScript() { return reg().modalScript; }

void Forms::setProgramEndHandler(std::function<void()> handler) { reg().onEnd = std::move(handler); }

void Forms::programEnds()
{
    reg().ended = true;
    if (reg().onEnd)
        reg().onEnd();
    else
        QCoreApplication::quit();
}

void Forms::resetForTests()
{
    const QList<Form*> all = reg().live;
    for (Form* f : all) {
        f->unloading_ = true;
        f->hide();
        emit f->Dismissed();
        f->deleteLater();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    reg().defaults.clear();
    reg().ended = false;
}

}  // namespace platform
