// The statistics screen's recount menus: the memory states of a word table or of the sentence table
// counted afresh from the study database into the counters, and the charts redrawn.
#include "statistics/LEXAstate.h"

#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Forms.h"
#include "statistics/LEXA9.h"
#include "statistics/MemoryRecount.h"
#include "study/database/StudyDb.h"
#include "study/state/SessionData.h"

using platform::dialogs;
using platform::Forms;
namespace mb = platform::mb;

// Course 0 counts into the 中学 counters, and tab 1 is that course's tab.
void LEXAstate::menu11_Click() { recountWordTable(JTDIC, 0, 1); }

void LEXAstate::menu12_Click() { recountWordTable(STDIC, 1, 2); }

// The hourglass is set before the question, and every return path sets the pointer back except the
// one where the screen has gone.
void LEXAstate::recountWordTable(const QString& table, int course, int tab)
{
    SessionData& s = sessionData;
    setMousePointer(platform::vbHourglass);
    if (dialogs().MsgBox(recountQuestionText, mb::YesNo) != mb::Yes) {
        setMousePointer(platform::vbDefault);
        return;
    }
    const RecountOpenFailure failure = openForRecount(table, fld英語, s.rsTDIC);
    if (failure.errNo != 0) {
        recountFailed(failure.message);
        return;
    }
    // The screen repaints where the question stood; the learner may leave it meanwhile.
    if (!Forms::DoEvents(this)) {
        // DoEvents returning false means this screen is gone, so only the database is closed.
        closeRecountDb();
        return;
    }
    // The form is disabled during the count, so no menu can start another recount meanwhile.
    setEnabled(false);
    const int errNo = runRecount([&] { countMemoryStates(s.rsTDIC, course); });
    setEnabled(true);
    closeRecountDb();
    if (errNo != 0) {
        recountFailed(recountFailedText(table, errNo));
        return;
    }
    // These flags make DispAchieve bring the recounted course's tab forward; page 3 is then
    // brought forward after the message.
    recountDone = true;
    recountTab = tab;
    DispAchieve();
    dialogs().MsgBox(recountDoneText);
    bringPageForward(3);
    setMousePointer(platform::vbDefault);
}

void LEXAstate::recountFailed(const QString& message)
{
    setMousePointer(platform::vbDefault);
    dialogs().MsgBox(message);
}

// The flags are only set here; the chooser does the counting and calls DispAchieve, which reads
// them.
void LEXAstate::menu13_Click()
{
    recountDone = true;
    recountTab = 3;
    setMousePointer(platform::vbHourglass);
    Forms::get<LEXA9>()->Show(platform::vbModeless);
    setMousePointer(platform::vbDefault);
}

void LEXAstate::menu14_Click()
{
    SessionData& s = sessionData;
    if (dialogs().MsgBox(recountQuestionText, mb::YesNo) != mb::Yes)
        return;
    setMousePointer(platform::vbHourglass);
    // The sentence table is opened on its fld文番 index into rsBDIC rather than rsTDIC.
    const RecountOpenFailure failure = openForRecount(BDIC, fld文番, s.rsBDIC);
    if (failure.errNo != 0) {
        recountFailed(failure.message);
        return;
    }
    const int errNo = runRecount([&] { countSentenceStates(s.rsBDIC); });
    closeRecountDb();
    if (errNo != 0) {
        recountFailed(recountFailedText(BDIC, errNo));
        return;
    }
    recountDone = true;
    // The current tab is kept, so the page shown doesn't change.
    recountTab = TabStrip1->SelectedIndex();
    DispAchieve();
    dialogs().MsgBox(recountDoneText);
    setMousePointer(platform::vbDefault);
}
