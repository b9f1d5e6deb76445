// The specialist-table chooser of the recount: lists the specialist tables, stores the choice and
// recounts the chosen table's memory states into the statistics screen.
#include "statistics/LEXA9.h"

#include "conditions/WorkingStudyDb.h"
#include "platform/ScreenMetrics.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Forms.h"
#include "platform/text/VbText.h"
#include "statistics/LEXAstate.h"
#include "statistics/MemoryRecount.h"
#include "study/database/StudyDb.h"
#include "study/state/PracticeConditions.h"
#include "study/state/SessionData.h"

using namespace platform;

namespace {

// The statistics screen, when it is loaded (the chooser never loads it).
LEXAstate* statisticsScreen() { return Forms::isLoaded<LEXAstate>() ? Forms::get<LEXAstate>() : nullptr; }

}  // namespace

LEXA9::LEXA9()
{
    // In the middle of the screen: the statistics screen behind it covers the whole display.
    Move((ScreenMetrics::GetSystemMetrics(SM_CXSCREEN) * ScreenMetrics::TwipsPerPixelX() - formWidth) / 2,
         (ScreenMetrics::GetSystemMetrics(SM_CYSCREEN) * ScreenMetrics::TwipsPerPixelY() - formHeight) / 2);
}

void LEXA9::Form_Load()
{
    Combo2->Clear();
    if (const int errNo = openRecountDb()) {
        dialogs().MsgBox(recountFailedText(QString(), errNo));
        return;
    }
    for (const QString& name : recountTableNames(*sessionData.dbLEXA12K))
        Combo2->AddItem(name);
    const QString& stored = practiceConditions.specialistTableName;
    Combo2->setText(Trim(stored).isEmpty() ? Combo2->List(0) : stored);
    closeRecountDb();
}

void LEXA9::Command1_Click()
{
    practiceConditions.specialistTableName = fixedWidth(Combo2->Text(), specialistTableNameLength);
    recountChosenTable();
    Hide();
}

void LEXA9::recountChosenTable()
{
    SessionData& s = sessionData;
    const QString wanted = Trim(practiceConditions.specialistTableName);
    if (const int errNo = openRecountDb()) {
        dialogs().MsgBox(recountFailedText(QString(), errNo));
        return;
    }
    if (!recountTableNames(*s.dbLEXA12K).contains(wanted)) {
        dialogs().MsgBox(specialistTableMissingText(wanted));
        closeRecountDb();
        return;
    }
    if (const int errNo = openRecountTable(wanted, fld英語, s.rsTDIC)) {
        closeRecountDb();
        dialogs().MsgBox(recountFailedText(wanted, errNo));
        return;
    }
    if (dialogs().MsgBox(recountQuestionText, mb::YesNo) != mb::Yes) {
        closeRecountDb();
        return;
    }
    LEXAstate* screen = statisticsScreen();
    if (screen)
        screen->setMousePointer(vbHourglass);
    const int errNo = runRecount([&] { countMemoryStates(s.rsTDIC, 2); });
    if (screen)
        screen->setMousePointer(vbDefault);
    closeRecountDb();
    if (errNo != 0) {
        dialogs().MsgBox(recountFailedText(wanted, errNo));
        return;
    }
    if (screen)
        screen->DispAchieve();
    dialogs().MsgBox(recountDoneText);
    // The learner may have closed the statistics screen while the message stood.
    if ((screen = statisticsScreen()))
        screen->bringPageForward(3);
}

void LEXA9::Command2_Click() { Hide(); }

void LEXA9::Form_Unload(int& Cancel)
{
    (void)Cancel;
    Command2_Click();
}
