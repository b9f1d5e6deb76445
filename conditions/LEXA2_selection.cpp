// The conditions screen's selection method, start option and start-item list.
#include "conditions/LEXA2.h"

#include "conditions/ConditionsModel.h"
#include "conditions/StartSelection.h"
#include "conditions/WorkingStudyDb.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/text/VbText.h"
#include "study/database/StudyDb.h"
#include "study/state/DrillItems.h"
#include "study/state/PracticeConditions.h"
#include "study/state/SessionData.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QPalette>

using namespace platform;

namespace {

// Shows the hourglass while the object lives and restores the default pointer when the scope ends,
// including on an early return.
class BusyPointer {
public:
    explicit BusyPointer(Form* form) : form_(form) { form_->setMousePointer(vbHourglass); }
    ~BusyPointer() { form_->setMousePointer(vbDefault); }

private:
    Form* form_;
};

// Drops both recordsets before closing the database, then releases the handle; Close is called
// only when a database is held.
void closeStudyDbOf(SessionData& s)
{
    s.rsTDIC.reset();
    s.rsBDIC.reset();
    if (s.dbLEXA12K)
        s.dbLEXA12K->Close();
    s.dbLEXA12K.reset();
}

}  // namespace

// Stores the index as condMethod. Indexes 2 to 5 disable the preview and name box, while 0 and 1
// enable them and may reload the lesson. A method whose source differs from the last run's resets
// the start option to 1 and blanks the start item.
void LEXA2::Option5_Click(int Index)
{
    PracticeConditions& c = practiceConditions;
    c.condMethod = QString::number(Index);
    if (Index >= 2 && Index <= 5) {
        RichTextBox1->clear();
        RichTextBox1->setEnabled(false);
        Label4->setForeColor(QApplication::palette().color(QPalette::ButtonText));
        Label4->setFontBold(false);
        Text2->setEnabled(false);
    }
    if (Index == 0 || Index == 1) {
        RichTextBox1->setEnabled(true);
        // Index 1 needs start option 1; when it is not selected, the learner is told and it is
        // selected for them.
        if (Index == 1 && !Option6(1)->Value()) {
            dialogs().MsgBox(startFromBeginningNotice, mb::OKOnly);
            Option6(1)->setValue(true);
        }
        Text2->setEnabled(true);
        Text2->SetFocus();
        Label4->setForeColor(QColor(0, 0, 255));
        Label4->setFontBold(true);
        c.lessonFileNow = Trim(Text2->Text());
        if (!c.lessonFileNow.isEmpty()) {
            const QString path = mendLessonPath(c.lessonFilePath);
            const QFileInfo found(path);
            // The lesson is reloaded only when the saved path is a file whose name equals the
            // trimmed box text; otherwise lessonFileNow is emptied.
            if (found.isFile() && found.fileName() == c.lessonFileNow) {
                // The box already holds the name; only blanks around it could differ.
                QStringList lines;
                QString message;
                // A failed read here is silent and leaves the stored lines as they were.
                if (readLessonLines(path, lines, message))
                    storeLessonLines(lines);
            } else {
                c.lessonFileNow.clear();
            }
        }
    }
    if (sameSource(c.runMethod, c.condMethod)) {
        // With the same source and start mode 3, the start list is rebuilt for the new method.
        if (c.condStartMode == QStringLiteral("3")) {
            Option6_Click(3);
            BusyPointer busy(this);
            fillStartList();
        }
    } else {
        Option6(1)->setValue(true);
        Combo1->setText({});
    }
}

// startFromBeginning is cleared on each click and set again only when modes 0 or 2 cannot use the
// last run's item; Command1_Click passes it to chooseStartKey.
void LEXA2::Option6_Click(int Index)
{
    PracticeConditions& c = practiceConditions;
    startFromBeginning = false;
    c.condStartMode = QString::number(Index);
    if (Index == 0 || Index == 2) {
        Combo1->setEnabled(false);
        switch (lastRunItemUse(c.runMethod, c.condMethod, c.lessonFileNow, c.lessonFileName)) {
        case LastRunItemUse::Usable:
            break;
        case LastRunItemUse::LessonFileDiffers:
            dialogs().MsgBox(lessonFileDiffersMessage(c.lessonFileName, Trim(c.lessonFileNow)), mb::OKOnly);
            startFromBeginning = true;
            break;
        case LastRunItemUse::SourceDiffers:
            dialogs().MsgBox(methodDiffersMessage(), mb::OKOnly);
            startFromBeginning = true;
            break;
        }
    } else if (Index == 1) {
        Combo1->setEnabled(false);
    } else if (Index == 3) {
        Combo1->setEnabled(true);
        BusyPointer busy(this);
        fillStartList();
        offerLastRunStart();
    }
}

// Fills Combo1 from the method's source: 0 from the lesson lines, 1 from a word table and 2 from
// BDIC, while any other source leaves the list empty. The database is opened afresh on each call
// and closed again on every path.
void LEXA2::fillStartList()
{
    PracticeConditions& c = practiceConditions;
    SessionData& s = sessionData;
    Combo1->setEnabled(true);
    Combo1->Clear();

    StartList list;
    const int source = methodSource(c.condMethod);
    if (source == 0) {
        list = lessonStartList(drillItems.itemKey, drillItems.lessonLineCount);
    } else if (source == 1 || source == 2) {
        s.dbLEXA12K.reset();
        openPersonalDb(s.dbFilePathDefault, s.dbLEXA12K, s.dbErrNo);
        if (s.dbErrNo == 0 && s.dbLEXA12K) {
            if (source == 1) {
                QString table;
                if (c.中高専 == course中学)
                    table = JTDIC;
                else if (c.中高専 == course高校)
                    table = STDIC;
                else {
                    const QString wanted = Trim(c.specialistTableName);
                    // A blank or unknown specialist name closes the database, selects Option11(1)
                    // and returns with the list cleared.
                    if (wanted.isEmpty() || !specialistTableNames(*s.dbLEXA12K).contains(wanted)) {
                        dialogs().MsgBox(specialistTableMissingText(wanted),
                                         mb::OKOnly);
                        closeStudyDbOf(s);
                        Option11(1)->setValue(true);
                        return;
                    }
                    Text18->setText(c.specialistTableName);
                    table = wanted;
                }
                // A missing table or index leaves the list empty rather than failing.
                s.rsTDIC = s.dbLEXA12K->hasTable(table) ? s.dbLEXA12K->OpenRecordset(table) : nullptr;
                if (s.rsTDIC && s.rsTDIC->setIndex(fld英語))
                    list = wordStartList(*s.rsTDIC);
            } else {
                s.rsBDIC = s.dbLEXA12K->hasTable(BDIC) ? s.dbLEXA12K->OpenRecordset(BDIC) : nullptr;
                if (s.rsBDIC && s.rsBDIC->setIndex(fld文番))
                    list = sentenceStartList(*s.rsBDIC, c.中高専);
            }
        }
        closeStudyDbOf(s);
    }
    for (const QString& entry : list.entries)
        Combo1->AddItem(entry);
    Combo1->setText(list.first);
    QCoreApplication::processEvents();
}

// Keeps list.first in the box unless lastRunOffer returns a non-empty text.
void LEXA2::offerLastRunStart()
{
    const PracticeConditions& c = practiceConditions;
    const QString offer = lastRunOffer(c.lastRunSummary, c.condMethod, Text2->Text());
    if (!offer.isEmpty())
        Combo1->setText(offer);
}
