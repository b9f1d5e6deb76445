// The relocation dialog: the current place of the learner's data folder, the chosen new place and the copy.
#include "startup/LEXA11.h"

#include "platform/dialogs/CopyProgressBox.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Forms.h"
#include "startup/AllocationFile.h"
#include "startup/LEXA1.h"
#include "startup/Relocation.h"
#include "study/SharedState.h"

using platform::Forms;

// Text2 shows the current place and is locked; Text1 takes the new place, filled from Command3's
// folder dialog; Command2 is marked as the cancel button.
LEXA11::LEXA11()
{
    setCaption(QStringLiteral("個人ＤＢ位置の変更、再配置"));
    Label1 = new platform::Label(this, QStringLiteral("学習者個人用データベースフォルダ LumoraPersonalData の配置場所を指定します。"));
    Label2 = new platform::Label(this, QStringLiteral("配置場所（フォルダ名）を「参照」ボタンで指定した後、「実行」をクリックして下さい。"));
    Label3 = new platform::Label(this, QStringLiteral("現在の配置場所："));
    Text2 = new platform::TextBox(this);
    Text1 = new platform::TextBox(this);
    Command3 = new platform::CommandButton(this, QStringLiteral("参照"));
    Command1 = new platform::CommandButton(this, QStringLiteral("実行"));
    Command2 = new platform::CommandButton(this, QStringLiteral("キャンセル"));
    Command2->setCancel(true);

    Label1->Move(240, 240, 8400, 300);
    Label2->Move(240, 600, 8400, 300);
    Label3->Move(240, 1080, 1800, 300);
    Text2->Move(2040, 1040, 6600, 360);
    Text2->setLocked(true);
    Text1->Move(240, 1560, 6960, 360);
    Command3->Move(7320, 1540, 1320, 400);
    Command1->Move(2400, 2200, 1800, 480);
    Command2->Move(4680, 2200, 1800, 480);
    resize(platform::ScreenMetrics::toPixelsX(8900), platform::ScreenMetrics::toPixelsY(3100));

    connect(Command3, &platform::CommandButton::Click, this, &LEXA11::Command3_Click);
    connect(Command1, &platform::CommandButton::Click, this, &LEXA11::Command1_Click);
    connect(Command2, &platform::CommandButton::Click, this, &LEXA11::Command2_Click);
}

// Clears the last choice and reads the allocation file again, so the current place shown is the
// one the file holds now; any message from the read is shown first.
void LEXA11::Form_Load()
{
    Text1->setText(QString());
    const AllocationRead allocation = readAllocationFile(workingDataFolder());
    sessionData.dbPath = allocation.dbPath;
    if (!allocation.message.isEmpty())
        platform::dialogs().MsgBox(allocation.message);
    Text2->setText(sessionData.dbPath);
    // Opened at the start screen's top-left corner when that screen is loaded.
    if (Forms::isLoaded<LEXA1>()) {
        LEXA1* start = Forms::get<LEXA1>();
        Move(start->Left(), start->Top());
    }
}

void LEXA11::Command3_Click()
{
    const QString folder = platform::dialogs().BrowseFolder(QStringLiteral("ＤＢを配置するフォルダを指定して下さい。"), QString());
    // An empty result from the folder dialog leaves the previous choice in place.
    if (!folder.isEmpty())
        Text1->setText(folder);
}

void LEXA11::Command1_Click()
{
    platform::CopyProgressBox box(this, QStringLiteral("個人データをコピーしています..."));
    // The box lives for this call only; a false answer from step cancels the copy, and end is
    // called once the copy is over.
    const RelocationResult r = relocatePersonalData(
        Text1->Text(), {[&box](int done, int total, const QString& file) { return box.step(done, total, file); }, [&box] { box.end(); }});
    switch (r.outcome) {
    // These outcomes leave the dialog open for another choice.
    case RelocationOutcome::NothingChosen:
    case RelocationOutcome::Unchanged:
    case RelocationOutcome::SameFolder:
    case RelocationOutcome::InsideSource:
        return;
    // A failed copy or rewrite closes the dialog, just as a finished relocation does.
    case RelocationOutcome::CopyFailed:
    case RelocationOutcome::RewriteFailed:
    case RelocationOutcome::Relocated:
        Forms::Unload(this);
        return;
    }
}

void LEXA11::Command2_Click()
{
    // Closes without copying or changing anything.
    Forms::Unload(this);
}
