// "次へ" of the conditions screen: the checks of the conditions, the start key of the run, the reset of the
// run's counters, and the drill screen loaded in its place.
#include "conditions/ConditionsModel.h"
#include "conditions/LEXA2.h"
#include "conditions/StartKey.h"
#include "conditions/WorkingStudyDb.h"
#include "drill/LEXA3.h"
#include "platform/Clock.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Forms.h"
#include "platform/text/VbText.h"
#include "study/database/StudyDb.h"
#include "study/records/HistoryLineLayout.h"
#include "study/state/DrillItems.h"
#include "study/state/DrillState.h"
#include "study/state/PracticeConditions.h"
#include "study/state/SessionClock.h"
#include "study/state/SessionData.h"

#include <QFileInfo>

using namespace platform;

namespace {

// Whether the specialist table of the conditions is in the study database; tells the learner when it
// is not, or when the database cannot be opened.
bool specialistTableHeld(const QString& name)
{
    // Returns false without a message of its own when the database does not open.
    if (!openWorkingStudyDb())
        return false;
    const bool held = specialistTableNames(*sessionData.dbLEXA12K).contains(name);
    closeWorkingStudyDb();
    if (!held)
        dialogs().MsgBox(specialistTableMissingText(name), mb::OKOnly);
    return held;
}

// NotOpened makes Command1_Click stop at once; NotFound lets the learner decide.
enum class TableCheck { Found, NotFound, NotOpened };

// Looks the start key up in the table of the method: a headword in the course's word table, a sentence by
// its first six characters in BDIC. The key reaches the database only as a bound value.
TableCheck findStartInTable(const QString& method, const QString& startKey)
{
    SessionData& s = sessionData;
    const PracticeConditions& c = practiceConditions;
    // A missing file is only reported; opening is still tried, and its error code decides the
    // result.
    if (!QFileInfo(s.dbFilePathDefault).isFile())
        dialogs().MsgBox(s.dbFilePathDefault + QStringLiteral(" : not found"), mb::OKOnly);
    s.dbLEXA12K.reset();
    openPersonalDb(s.dbFilePathDefault, s.dbLEXA12K, s.dbErrNo);
    if (s.dbErrNo != 0 || !s.dbLEXA12K) {
        dialogs().MsgBox(openWorkingStudyDbErrorText(s.dbErrNo), mb::OKOnly);
        closeWorkingStudyDb();
        return TableCheck::NotOpened;
    }
    s.rsBDIC = s.dbLEXA12K->OpenRecordset(BDIC);
    if (s.rsBDIC)
        s.rsBDIC->setIndex(fld文番);
    // JTDIC for course中学, STDIC for course高校, otherwise the trimmed specialist name; the choice is
    // also recorded in tableNames[1].
    const QString table = c.中高専 == course中学 ? JTDIC : c.中高専 == course高校 ? STDIC : Trim(c.specialistTableName);
    s.tableNames[1] = table;
    s.rsTDIC = s.dbLEXA12K->hasTable(table) ? s.dbLEXA12K->OpenRecordset(table) : nullptr;
    if (s.rsTDIC)
        s.rsTDIC->setIndex(fld英語);

    bool found = false;
    // Methods "2" and "3" seek the trimmed key in the word table. Any other method seeks the first
    // six characters of the untrimmed key in BDIC, so "abcdefgh" is looked up as "abcdef".
    if (method == u"2" || method == u"3") {
        if (s.rsTDIC) {
            s.rsTDIC->Seek(QStringLiteral("="), Trim(startKey));
            found = !s.rsTDIC->NoMatch();
        }
    } else if (s.rsBDIC) {
        s.rsBDIC->Seek(QStringLiteral("="), startKey.left(6));
        found = !s.rsBDIC->NoMatch();
    }
    closeWorkingStudyDb();
    return found ? TableCheck::Found : TableCheck::NotFound;
}

}  // namespace

void LEXA2::Command1_Click()
{
    PracticeConditions& c = practiceConditions;
    DrillItems& d = drillItems;
    DrillState& st = drillState;

    st.lessonChange = false;
    // The specialist table is checked only when Option11(2) is selected; a blank name or a table
    // the database lacks stops the start.
    if (Option11(2)->Value()) {
        const QString specialist = Trim(c.specialistTableName);
        if (specialist.isEmpty()) {
            dialogs().MsgBox(QStringLiteral("専門辞書の指定ができていません。"), mb::OKOnly);
            return;
        }
        if (!specialistTableHeld(specialist))
            return;
    }
    sessionClock.lastActivityTime = Clock::Now();
    sessionClock.休憩時間 = 0;
    c.lessonFilePath = mendLessonPath(c.lessonFilePath);
    const bool lessonMethod = c.condMethod == u"0" || c.condMethod == u"1";
    if (lessonMethod && !QFileInfo(c.lessonFilePath).isFile()) {
        dialogs().MsgBox(c.lessonFilePath + QStringLiteral("は見つかりません。"), mb::OKCancel);
        return;
    }

    // Counters are reset before the start key is checked, so a start cancelled below still leaves
    // them at zero.
    d.startPos = 0;
    st.reviewCounter = 0;
    st.practiceCounter = 0;
    st.reviewRing.fill(0);

    // chooseStartKey decides from the start mode, the combo text and the last run's items; each
    // returned flag is applied on its own.
    const StartKeyChoice choice =
        chooseStartKey(c.condStartMode, Combo1->Text(), c.lastRunFirstItem, c.lastRunFinalItem, startFromBeginning);
    if (choice.changed)
        d.startKey = choice.startKey;
    if (choice.blankStartItem)
        c.condStartItem = Space(50);
    if (choice.clearStartFromBeginning)
        startFromBeginning = false;
    if (choice.checkItem) {
        if (lessonMethod) {
            // A key beginning with a digit is taken as a sentence number. Its six-character form
            // goes to sentenceNo, and lessonStartKey turns it into the key searched for.
            if (!d.startKey.isEmpty() && d.startKey.front() >= u'0' && d.startKey.front() <= u'9') {
                c.sentenceNo = fixedWidth(d.startKey, 6);
                d.startKey = lessonStartKey(d.startKey);
            }
            // Lesson lines are numbered from 1, so startPos 0 means not found; Yes continues with
            // startPos 0, while any other answer returns to the combo.
            d.startPos = lessonLineOfStartKey(d.itemKey, d.lessonLineCount, d.startKey);
            if (d.startPos == 0
                && dialogs().MsgBox(startItemNotInLessonText(d.startKey, c.lessonFileNow), mb::YesNo) != mb::Yes) {
                Combo1->SetFocus();
                return;
            }
        } else if (c.condMethod >= u"2" && c.condMethod <= u"5" && c.condMethod.size() == 1) {
            const TableCheck found = findStartInTable(c.condMethod, d.startKey);
            if (found == TableCheck::NotOpened)
                return;
            if (found == TableCheck::NotFound
                && dialogs().MsgBox(startItemNotInTableText(d.startKey), mb::YesNo) != mb::Yes) {
                Combo1->setEnabled(true);
                Combo1->SetFocus();
                return;
            }
        }
        c.condStartItem = fixedWidth(d.startKey, sharedConditionFields::startItem.width);
    }
    // The method becomes the run's method only once every check above has passed.
    c.runMethod = c.condMethod;

    LEXA3* drill = Forms::get<LEXA3>();
    // Nothing more is done if the application ended while the drill form was got. A failed drill
    // load unloads it; otherwise this screen hides unless the drill form is already unloading.
    if (Forms::ended())
        return;
    if (st.drillLoadFailed)
        Forms::Unload(drill);
    else if (!drill->unloading())
        Hide();
}

void LEXA2::Combo1_KeyDown(int& KeyCode, int Shift)
{
    (void)Shift;
    if (KeyCode == vbKeyReturn)
        Combo1->SetFocus();
}
