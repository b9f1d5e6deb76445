// Scripted modal shows for tests: what the learner does while a form is shown modally, run inside
// Show(vbModal) before it returns, as the scripted dialogs answer message boxes.
#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <deque>
#include <functional>
#include <typeindex>

namespace platform {

class Form;

class ScriptedModals {
public:
    struct Shown {
        std::type_index form;  // the form's class
        QString caption;
        bool scripted;    // a queued action ran
        bool stillShown;  // the form was still shown when Show returned
    };

    // The next modal show of a T runs `action` on it (press its buttons, type into it) before Show
    // returns. Actions are taken in order; a show of another form than the next action's runs
    // nothing and leaves the action queued.
    template <class T>
    void queue(std::function<void(T*)> action)
    {
        steps_.push_back({std::type_index(typeid(T)), [action](Form* f) { action(static_cast<T*>(f)); }});
    }
    std::size_t pending() const { return steps_.size(); }

    // Called by a modal show that does not block.
    void run(Form* form);

    QList<Shown> shown;

private:
    struct Step {
        std::type_index form;
        std::function<void(Form*)> action;
    };
    std::deque<Step> steps_;
};

// Installs a ScriptedModals for the scope of a test (modal shows must not block: FormsFixture).
class ScopedScriptedModals {
public:
    ScopedScriptedModals();
    ~ScopedScriptedModals();
    ScriptedModals& operator*() { return script_; }
    ScriptedModals* operator->() { return &script_; }

private:
    ScriptedModals script_;
};

}  // namespace platform
