// A dialogs service for tests: records every box and answers from a script.
#pragma once

#include "platform/dialogs/Dialogs.h"

#include <QList>
#include <QVariant>
#include <functional>

namespace platform {

class ScriptedDialogs : public Dialogs {
public:
    struct Shown {
        QString kind;    // "MsgBox", "InputBox", "OpenFile", "SaveFile", "BrowseFolder", "PrinterDialog"
        QString prompt;
        int buttons = 0;
        QString folder = {};  // the start folder of a file or folder dialog
        QString filter = {};  // the file types a file dialog offers
    };

    // Answers are taken in order; when none is queued a box answers OK / Yes / "" / true.
    void queueAnswer(int msgBoxResult) { answers.append(msgBoxResult); }
    void queueText(const QString& text) { answers.append(text); }
    void queuePrinterAnswer(bool accept) { answers.append(accept); }

    int MsgBox(const QString& prompt, int buttons = mb::OKOnly) override;
    QString InputBox(const QString& prompt, const QString& defaultText = {}, bool password = false) override;
    QString OpenFile(const QString& caption, const QString& folder, const QString& filter) override;
    QString SaveFile(const QString& caption, const QString& folder, const QString& filter) override;
    QString BrowseFolder(const QString& caption, const QString& startFolder) override;
    bool PrinterDialog(QWidget* parent) override;

    QList<Shown> shown;
    QList<QVariant> answers;
    // Called as each box appears, before it is answered: lets a test look at the screens behind it.
    std::function<void(const Shown&)> onShown;

    QStringList messages() const;  // prompts of the message boxes, in order

private:
    QVariant take();
};

// Installs a ScriptedDialogs for the scope of a test and restores the real service afterwards.
class ScopedScriptedDialogs {
public:
    ScopedScriptedDialogs();
    ~ScopedScriptedDialogs();
    ScriptedDialogs& operator*() { return *d; }
    ScriptedDialogs* operator->() { return d; }
private:
    ScriptedDialogs* d;
};

}  // namespace platform
