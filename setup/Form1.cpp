// The installer's only window: its load handler asks, checks the release and runs the steps.
#include "setup/Form1.h"

#include "platform/ScreenMetrics.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Forms.h"
#include "setup/SetupSystem.h"

#include <QFileInfo>

using platform::dialogs;
using platform::Forms;
namespace mb = platform::mb;

Form1::Form1()
{
    setCaption(QStringLiteral("Form1"));
    resize(platform::ScreenMetrics::toPixelsX(4800), platform::ScreenMetrics::toPixelsY(3600));
}

void Form1::Form_Load()
{
    if (dialogs().MsgBox(QStringLiteral("英語学習ソフト Lumora（for Debian 12）をインストールする？"), mb::YesNo) != mb::Yes) {
        Forms::End();
        return;
    }
    const SetupSystem& system = setupSystem();
    const QList<InstallStep> steps = installSequence(readProductName(system.osReleaseFiles, system.readFile));
    if (steps.isEmpty()) {
        dialogs().MsgBox(QStringLiteral("Debian 12 以外にはインストールできません。"));
        Forms::End();
        return;
    }
    for (const InstallStep& step : steps) {
        if (!runInstallStep(step))
            return;
    }
    Forms::End();
}

bool Form1::runInstallStep(const InstallStep& step)
{
    const SetupSystem& system = setupSystem();
    const QString package = stepPackagePath(step, setupFolder());
    // A package file that is not there cannot be started, as a missing installer could not.
    if (!package.isEmpty() && !QFileInfo(package).isFile()) {
        dialogs().MsgBox(QStringLiteral("ShellExecuteEx Error"));
        return false;
    }
    const bool asRoot = runningAsRoot();
    const StepOutcome outcome = system.run(stepCommand(step, setupFolder(), asRoot, system.programs));
    switch (outcome.kind) {
    case StepOutcome::NotStarted:
        dialogs().MsgBox(QStringLiteral("ShellExecuteEx Error"));
        return false;
    case StepOutcome::Crashed:
        dialogs().MsgBox(QStringLiteral("WaitForSingleObject Error"));
        return false;
    case StepOutcome::Exited:
        break;
    }
    if (outcome.exitCode != 0) {
        dialogs().MsgBox(stepFailedMessage(step, outcome.exitCode, asRoot));
        return false;
    }
    return true;
}

QString stepFailedMessage(const InstallStep& step, int exitCode, bool asRoot)
{
    const QString what = step.name + QStringLiteral("（")
                         + (step.packageFile.isEmpty() ? step.packages.join(u' ') : step.packageFile) + QStringLiteral("）");
    // pkexec ends with 126 when the administrator prompt was dismissed and 127 when it was refused.
    const QString why = !asRoot && (exitCode == 126 || exitCode == 127)
                            ? QStringLiteral("管理者の認証が取り消されたか、認められなかったため、%1をインストールできませんでした。")
                            : QStringLiteral("%1のインストールに失敗しました。");
    return why.arg(what) + QStringLiteral("（終了コード %1）\r\nインストールを中止します。").arg(exitCode);
}

bool startSetup()
{
    Form1* form = Forms::get<Form1>();
    if (Forms::ended() || !Forms::isLoaded<Form1>())
        return false;
    form->Show();
    return true;
}
