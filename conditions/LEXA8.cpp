// The specialist-table chooser: lists the study database's specialist tables and makes the chosen one
// the table of the course 専門, with its stored conditions on the conditions screen.
#include "conditions/LEXA8.h"

#include "conditions/LEXA2.h"
#include "conditions/WorkingStudyDb.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Forms.h"
#include "platform/text/VbText.h"
#include "study/database/StudyDb.h"
#include "study/records/ConditionsRecord.h"
#include "study/state/PracticeConditions.h"
#include "study/state/SessionData.h"

using namespace platform;

namespace {

// Specialist tables that the 25-character name field can hold whole, so each listed one can be chosen.
QStringList choosableTables(const Database& db)
{
    // Collects the names in the order specialistTableNames returns them. A longer name is left
    // out, because Command1_Click stores the choice through fixedWidth at this same length.
    QStringList out;
    for (const QString& name : specialistTableNames(db))
        if (name.size() <= specialistTableNameLength)
            out << name;
    return out;
}

}  // namespace

void LEXA8::Form_Load()
{
    if (Forms::isLoaded<LEXA2>()) {
        LEXA2* f = Forms::get<LEXA2>();
        // Sets the chooser beside the conditions screen's Frame6 and level with its Drive1.
        // Height() minus ScaleHeight() adds that window's caption and border height to the
        // control's top.
        Move(f->Left() + f->Frame6->Left() + 100, f->Top() + (f->Height() - f->ScaleHeight()) + f->Drive1->Top());
    }
    Combo2->Clear();
    // When the open fails, the list stays empty and openWorkingStudyDb has already told the
    // learner.
    if (!openWorkingStudyDb())
        return;
    for (const QString& name : choosableTables(*sessionData.dbLEXA12K))
        Combo2->AddItem(name);
    const PracticeConditions& c = practiceConditions;
    // A conditions screen that is not loaded counts as an empty Text18.
    const bool boxEmpty = !Forms::isLoaded<LEXA2>() || Trim(Forms::get<LEXA2>()->Text18->Text()).isEmpty();
    // With no stored name, or nothing in Text18, the first listed table is shown instead of the
    // stored one.
    if (Trim(c.specialistTableName).isEmpty() || boxEmpty)
        Combo2->setText(Combo2->List(0));
    else
        Combo2->setText(c.specialistTableName);
    closeWorkingStudyDb();
}

void LEXA8::Command1_Click()
{
    PracticeConditions& c = practiceConditions;
    SessionData& s = sessionData;
    LEXA2* conditions = Forms::get<LEXA2>();
    const QString chosen = Combo2->Text();
    // Text18 gets the name as it was chosen, while the stored condition gets it padded or cut to
    // the field's width. `wanted` is the trimmed form used for every lookup below.
    conditions->Text18->setText(chosen);
    c.specialistTableName = fixedWidth(chosen, specialistTableNameLength);
    const QString wanted = Trim(c.specialistTableName);

    if (openWorkingStudyDb()) {
        // An empty choice, or a name the database does not list, gets the message and changes no
        // recordset.
        if (!wanted.isEmpty() && specialistTableNames(*s.dbLEXA12K).contains(wanted)) {
            s.rsTDIC = s.dbLEXA12K->OpenRecordset(wanted);
            if (s.rsTDIC) {
                s.rsTDIC->setIndex(fld英語);
                loadConditionsRecord(s.rsTDIC);
                conditions->CHANGE2();
                s.dbLEXA12K.reset();
                // After CHANGE2 the database is opened afresh, and the table is reopened only when
                // that open succeeds and the table is still there.
                openPersonalDb(s.dbFilePathDefault, s.dbLEXA12K, s.dbErrNo);
                if (s.dbErrNo == 0 && s.dbLEXA12K && s.dbLEXA12K->hasTable(wanted)) {
                    s.rsTDIC = s.dbLEXA12K->OpenRecordset(wanted);
                    if (s.rsTDIC && s.rsTDIC->setIndex(fld英語))
                        countMemoryStates(s.rsTDIC, 2);
                }
            }
        } else {
            dialogs().MsgBox(specialistTableMissingText(wanted),
                             mb::OKOnly);
        }
        closeWorkingStudyDb();
    }
    // Hides whatever happened above, so the chooser keeps its list for the next time.
    Hide();
}

void LEXA8::cancelChoice()
{
    if (!Forms::isLoaded<LEXA2>())
        return;
    LEXA2* conditions = Forms::get<LEXA2>();
    // Option11(1) is set only while Text18 holds no name. A table chosen earlier leaves the
    // conditions screen as it was.
    if (Trim(conditions->Text18->Text()).isEmpty())
        conditions->Option11(1)->setValue(true);
}

void LEXA8::Command2_Click()
{
    cancelChoice();
    Hide();
}

void LEXA8::Form_Unload(int& Cancel)
{
    (void)Cancel;
    // Closing the window acts like キャンセル. Cancel is left as it came, so the unload goes on.
    cancelChoice();
}
