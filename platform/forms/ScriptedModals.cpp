// Scripted modal shows: the queued action runs on the shown form before its modal Show returns.
#include "platform/forms/ScriptedModals.h"

#include "platform/forms/Forms.h"

namespace platform {

void ScriptedModals::run(Form* form)
{
    const std::type_index type(typeid(*form));
    QPointer<Form> guard(form);
    const QString caption = form->Caption();
    bool scripted = false;
    if (!steps_.empty() && steps_.front().form == type) {
        const auto action = std::move(steps_.front().action);
        steps_.pop_front();
        action(form);
        scripted = true;
    }
    const bool stillShown = guard && guard->isVisible() && !guard->unloading();
    shown.append({type, caption, scripted, stillShown});
}

ScopedScriptedModals::ScopedScriptedModals()
{
    Forms::setModalScript([this](Form* form) { script_.run(form); });
}

ScopedScriptedModals::~ScopedScriptedModals() { Forms::setModalScript({}); }

}  // namespace platform
