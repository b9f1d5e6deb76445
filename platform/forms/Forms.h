// The default instance of every form, loading and unloading, and the end of the program.
#pragma once

#include "platform/forms/Form.h"

#include <QEventLoop>
#include <QList>
#include <functional>
#include <typeindex>

namespace platform {

class Forms {
public:
    // The default instance of T, loaded on first reference: the form is created and its Form_Load
    // runs before this returns. After Unload the next reference loads a new instance.
    template <class T>
    static T* get()
    {
        if (Form* f = find(typeid(T)))
            return static_cast<T*>(f);
        T* f = new T();
        load(typeid(T), f);
        return f;
    }
    template <class T>
    static bool isLoaded() { return find(typeid(T)) != nullptr; }

    // Runs Form_QueryUnload and Form_Unload (either may cancel) and destroys the form once control
    // is back in the event loop; returns false when the unload was cancelled. The last unloaded form
    // ends the program; a hidden form still counts as loaded.
    static bool Unload(Form* form, int unloadMode = vbFormCode);
    template <class T>
    static bool Unload()
    {
        Form* f = find(typeid(T));
        return f ? Unload(f) : true;
    }

    // The "End" statement: unloads every form without running a handler and quits the event loop.
    // After it, Forms::ended() is true and every entry point stops running screens.
    static void End();
    static bool ended();

    // The "DoEvents" of a long loop: runs the events waiting now (the learner's clicks, timers,
    // repaints) and returns. Returns false when the program ended meanwhile, or when `form` is given
    // and was unloaded meanwhile: the loop must then stop without touching the form.
    static bool DoEvents(const Form* form = nullptr);
    // The same without the learner's input, which waits for the event loop's next turn after it.
    static bool DoEventsWithoutInput(const Form* form = nullptr);

    // All loaded forms, in load order.
    static QList<Form*> loaded();

    // Modal shows block in a local event loop; tests turn that off so that nothing ever waits.
    static void setModalBlockingForTests(bool blocking);
    static bool modalBlocking();
    // While modal shows do not block, the script (if any) runs inside each one before it returns,
    // with the form shown (tests install platform/forms/ScriptedModals.h); without one a modal show
    // returns at once.
    static void setModalScript(std::function<void(Form*)> script);
    static const std::function<void(Form*)>& modalScript();
    // Called when the program ends (End or the last form unloaded); the default quits the
    // application's event loop.
    static void setProgramEndHandler(std::function<void()> handler);
    // Tests: forget every form (deleting them) and clear the ended state.
    static void resetForTests();

private:
    friend class Form;
    static Form* find(std::type_index type);
    static void load(std::type_index type, Form* form);
    static void forget(Form* form);
    static void programEnds();
    static bool runWaitingEvents(const Form* form, QEventLoop::ProcessEventsFlags flags);
};

}  // namespace platform
