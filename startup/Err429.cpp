// The database engine's help screen: how to register the engine by hand, or registering it at once.
#include "startup/Err429.h"

#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Forms.h"

using platform::Forms;

// Places the controls at fixed twip positions and names the engine's library in the label; the
// window size goes from twips to pixels.
Err429::Err429()
{
    setCaption(QStringLiteral("Err429"));
    const EngineHelpPaths paths = engineHelpPaths();
    Label1 = new platform::Label(this, paths.engineLibraryName
                                           + QStringLiteral(" がデータベース エンジンとして登録されていません。　以下の手順で登録して下さい。"));
    Label1->Move(120, 60, 9885, 345);
    Text1 = new platform::TextBox(this, true);
    Text1->Move(90, 420, 9915, 1485);
    Command1 = new platform::CommandButton(this, QStringLiteral("OK"));
    Command1->Move(4080, 2010, 2175, 345);
    Timer1 = new platform::Timer(this, 0, true);
    resize(platform::ScreenMetrics::toPixelsX(10185), platform::ScreenMetrics::toPixelsY(2445));
    connect(Timer1, &platform::Timer::Tick, this, &Err429::Timer1_Timer);
    connect(Command1, &platform::CommandButton::Click, this, &Err429::Command1_Click);
}

// A function-local static set up once, so anything assigned through the returned reference holds
// for every later Form_Load.
StartDetached& Err429::starter()
{
    static StartDetached start = startDetachedProcess;
    return start;
}

void Err429::Form_Load()
{
    // Shown before the Yes/No box so the manual steps are visible behind it; with the 500 ms
    // interval, Timer1_Timer then raises the window twice a second.
    Show(platform::vbModeless);
    Timer1->setInterval(500);
    raise();
    const EngineHelpPaths paths = engineHelpPaths();
    Text1->setText(engineHelpText(paths));
    // Any answer but Yes leaves the screen open with the manual steps, and OK then ends the
    // program.
    if (platform::dialogs().MsgBox(paths.engineLibraryName + QStringLiteral(" の登録を、自動でしますか。"),
                                   platform::mb::YesNo)
        != platform::mb::Yes)
        return;
    registerEngineAutomatically(paths, starter());
    Forms::End();
}

void Err429::Timer1_Timer()
{
    raise();
}

void Err429::Command1_Click()
{
    Forms::End();
}
