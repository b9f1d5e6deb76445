// Scripted answers for the dialogs service.
#include "platform/dialogs/ScriptedDialogs.h"

#include "platform/forms/Forms.h"

namespace platform {

// The box has just been appended to `shown`, so onShown sees it before its answer is taken. An
// empty queue gives an invalid QVariant, which each caller turns into its default.
QVariant ScriptedDialogs::take()
{
    if (onShown && !shown.isEmpty())
        onShown(shown.last());
    if (answers.isEmpty())
        return {};
    return answers.takeFirst();
}

int ScriptedDialogs::MsgBox(const QString& prompt, int buttons)
{
    // As the real service: after End no box appears.
    if (Forms::ended())
        return dismissedAnswer(buttons);
    shown.append({QStringLiteral("MsgBox"), prompt, buttons});
    const QVariant a = take();
    // Answers are not matched to box kinds: whatever is queued next is read as an int here.
    if (a.isValid())
        return a.toInt();
    const int kind = buttons & 7;
    // Without a queued answer a question says Yes and every other box, OKCancel included, says OK.
    return (kind == mb::YesNo || kind == mb::YesNoCancel) ? mb::Yes : mb::OK;
}

QString ScriptedDialogs::InputBox(const QString& prompt, const QString&, bool)
{
    shown.append({QStringLiteral("InputBox"), prompt, 0});
    return take().toString();
}

QString ScriptedDialogs::OpenFile(const QString& caption, const QString& folder, const QString& filter)
{
    shown.append({QStringLiteral("OpenFile"), caption, 0, folder, filter});
    return take().toString();
}

QString ScriptedDialogs::SaveFile(const QString& caption, const QString& folder, const QString& filter)
{
    shown.append({QStringLiteral("SaveFile"), caption, 0, folder, filter});
    return take().toString();
}

QString ScriptedDialogs::BrowseFolder(const QString& caption, const QString& folder)
{
    shown.append({QStringLiteral("BrowseFolder"), caption, 0, folder});
    return take().toString();
}

bool ScriptedDialogs::PrinterDialog(QWidget*)
{
    shown.append({QStringLiteral("PrinterDialog"), QString(), 0});
    const QVariant a = take();
    // With no queued answer the printer dialog counts as accepted.
    return a.isValid() ? a.toBool() : true;
}

QStringList ScriptedDialogs::messages() const
{
    QStringList out;
    for (const Shown& s : shown)
        if (s.kind == QLatin1String("MsgBox"))
            out << s.prompt;
    return out;
}

ScopedScriptedDialogs::ScopedScriptedDialogs()
{
    // The raw pointer stays valid only while the service installed here is in use.
    auto owned = std::make_unique<ScriptedDialogs>();
    d = owned.get();
    setDialogs(std::move(owned));
}

ScopedScriptedDialogs::~ScopedScriptedDialogs()
{
    // Passing nullptr installs new real dialogs and destroys the scripted ones, so `d` must not be
    // used after this.
    setDialogs(nullptr);
}

}  // namespace platform
