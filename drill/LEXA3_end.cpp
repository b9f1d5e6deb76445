// The end of a practice run: every asked item written back in the same unit of work as the run's save,
// a failed save offered again, the learner's files copied back to the data folder with verified copies,
// the working copies removed and the computer powered off only after all of that was stored.
#include "drill/LEXA3.h"
#include "listening/AutoEndRules.h"

#include "drill/PracticeSet.h"
#include "drill/WriteBack.h"
#include "platform/ErrorState.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/files/ProgramPaths.h"
#include "platform/forms/Forms.h"
#include "platform/power/Power.h"
#include "platform/text/VbText.h"
#include "study/database/StudyDb.h"
#include "study/items/ItemRecords.h"
#include "study/records/EudcFont.h"
#include "study/saving/KeptCopies.h"
#include "study/saving/SessionSave.h"
#include "study/saving/WorkingCopies.h"
#include "study/state/AutoEndSettings.h"
#include "study/state/CurrentItem.h"
#include "study/state/DrillItems.h"
#include "study/state/DrillState.h"
#include "study/state/PracticeConditions.h"
#include "study/state/SessionData.h"
#include "study/state/StatisticsCounters.h"

#include <QFile>

using namespace platform;

namespace {

void report(const QString& text) { dialogs().MsgBox(text, mb::OKOnly); }

// Edits the current row with the fields; false (the edit cancelled) when the engine refuses.
bool storeFields(Recordset& rs, std::initializer_list<std::pair<QString, QString>> fields)
{
    if (!rs.Edit())
        return false;
    for (const auto& [name, value] : fields)
        if (!rs.setField(name, value)) {
            rs.CancelUpdate();
            return false;
        }
    return rs.Update();
}

}  // namespace

void LEXA3::endPracticeRun(int& Cancel)
{
    DrillState& st = drillState;
    if (!終了3 && !st.lessonChange) {
        // The close box: the same question as 終了 F6, whose Yes calls this handler again.
        Cancel = 1;
        Command1_Click(5);
        return;
    }
    const bool leaving = 終了3;
    // From here until every file is back in the data folder, the working copies may be the newer ones.
    markWorkingCopiesNewer();
    const bool stored = saveRunWithWriteBack();
    if (!st.lessonChange)
        restoreEudcFont();

    setMousePointer(vbHourglass);
    const bool copied = copyBackToDataFolder(leaving && stored);
    setMousePointer(vbDefault);

    if (leaving && stored && copied && autoEndShutsDown(autoEndSettings.autoEndAction))
        shutdownWindows();
    if (leaving)
        Forms::End();
}

bool LEXA3::saveRunWithWriteBack()
{
    SessionData& s = sessionData;
    // The states as loaded: a save that is not stored leaves them so, and a retry derives them again.
    const std::vector<QString> statesBefore = drillItems.itemState;
    for (;;) {
        if (!s.dbLEXA12K || !s.dbLEXA12K->isOpen())
            reopenRunDatabase();
        SaveRequest request;
        request.joinUnit = [this] { return writeBackAskedItems(); };
        request.printerDialog = &CommonDialog1;
        request.owner = this;
        request.offerRetry = true;
        const SaveOutcome outcome = saveSessionResults(request);
        if (outcome.stored)
            return true;
        drillItems.itemState = statesBefore;
        if (!outcome.retry)
            return false;
    }
}

void LEXA3::reopenRunDatabase()
{
    SessionData& s = sessionData;
    s.dbLEXA12K.reset();
    openPersonalDb(s.dbFilePathDefault, s.dbLEXA12K, s.dbErrNo);
    s.rsBDIC = s.dbLEXA12K ? s.dbLEXA12K->OpenRecordset(BDIC) : nullptr;
    if (s.rsBDIC)
        s.rsBDIC->setIndex(fld文番);
    openCourseTables(practiceConditions.中高専);
    Err::Clear();
}

bool LEXA3::writeBackAskedItems()
{
    StatisticsCounters& c = statisticsCounters;
    for (auto* a : {&c.記憶単熟中学増, &c.記憶単熟高校増, &c.記憶単熟専門増, &c.記憶文中学増, &c.記憶文高校増, &c.記憶文専門増})
        a->fill(0);
    writeBackFailed_ = false;
    DrillItems& d = drillItems;
    for (int i = 1; i <= d.itemCount && i <= DrillItems::maxItems; ++i) {
        if (!d.itemAsked[size_t(i)])
            continue;
        parseItemRecord(d.itemRecord[size_t(i)], d.itemEnglish[size_t(i)], d.文単熟[size_t(i)], currentItem.curAnswer);
        writeBackItem(i);
        if (writeBackFailed_)
            return false;
    }
    return true;
}

void LEXA3::writeBackItem(int index)
{
    DrillItems& d = drillItems;
    if (index < 1 || index > DrillItems::maxItems)
        return;
    const size_t i = size_t(index);
    const QString old = d.itemState[i];
    const bool sentence = d.文単熟[i] == u"B";
    const CurrentItem& ci = currentItem;
    const DerivedItemState derived = deriveItemState(sentence, sentence ? ci.正 : ci.jpMeaning, ci.記);
    for (const QString& m : derived.messages)
        report(m);
    const QString state = derived.state;
    d.itemState[i] = state;

    StatisticsCounters& c = statisticsCounters;
    const QString course = practiceConditions.中高専;
    auto count = [&](StatisticsCounters::States* changes) {
        if (!changes || state == old)
            return;
        --(*changes)[size_t(memoryStateSlot(old))];
        ++(*changes)[size_t(memoryStateSlot(state))];
    };
    const QString times = Format(d.itemPracticeCount[i], QStringLiteral("00"));

    if (sentence) {
        if (memoryStateSlot(old) < 0)
            report(QStringLiteral("Stop37"));
        else
            count(&sentenceChangeArray(c, d.itemLevel[i]));
        Recordset* rs = sessionData.rsBDIC.get();
        if (!rs)
            return;
        rs->Seek(QStringLiteral("="), Trim(d.itemEnglish[i]));
        if (rs->NoMatch())
            return;
        if (!storeFields(*rs, {{fld記憶, state}, {fld回数, times}, {fld問正コ, d.itemRecord[i]}}))
            writeBackFailed_ = true;
        return;
    }

    if (memoryStateSlot(old) < 0) {
        report(QStringLiteral("Stop3B"));
        return;
    }
    const int slot = wordTableSlot(course, d.文単熟[i]);
    if (slot == 0)
        return;
    SessionData& s = sessionData;
    std::shared_ptr<Recordset>& rs = slot == 1 ? s.rsTDIC : slot == 2 ? s.rsTDIC2 : s.rsTDIC3;
    if (rs && writeWordRow(rs, index, state))
        count(wordChangeArray(c, course, d.文単熟[i]));
}

bool LEXA3::writeWordRow(std::shared_ptr<Recordset>& rs, int index, const QString& state)
{
    DrillItems& d = drillItems;
    const size_t i = size_t(index);
    const QString headword = Trim(d.itemEnglish[i]);
    const QString exact = fixedWidth(d.itemEnglish[i], 60);
    rs->Seek(QStringLiteral("="), headword);
    if (rs->NoMatch()) {
        report(QStringLiteral("No Match rsTDIC :##") + headword + QStringLiteral("##"));
        return false;
    }
    // The seek ignores letter case: walk from the first such match to the row of the exact headword.
    for (;;) {
        if (fixedWidth(rs->text(fld英語), 60) == exact) {
            if (!storeFields(*rs, {{fldレベル, d.itemLevel[i]},
                                   {fld記憶, state},
                                   {fld回数, Format(d.itemPracticeCount[i], QStringLiteral("00"))},
                                   {fld発同日コ, d.itemRecord[i]}}))
                writeBackFailed_ = true;
            return !writeBackFailed_;
        }
        rs->MoveNext();
        if (rs->EOF_() || Trim(rs->text(fld英語)).compare(headword, Qt::CaseInsensitive) != 0) {
            report(QStringLiteral(":") + headword + QStringLiteral(": not found in rsTDIC"));
            return false;
        }
    }
}

bool LEXA3::copyBackToDataFolder(bool removeWorkingCopies)
{
    SessionData& s = sessionData;
    if (ProgramPaths::sameFolder(s.dbPath, s.dbPathDefault))
        return true;
    const CopyBack back = copyWorkingCopiesBack();
    // Another computer's drill stored in the data folder meanwhile: where each drill now is. The kept
    // copies named are listed as told only once the learner has been shown them.
    if (!back.note.isEmpty())
        dialogs().MsgBox(back.note, mb::OKOnly | mb::Information);
    if (!noteKeptCopiesTold(back.keptCopies) && !back.note.isEmpty())
        dialogs().MsgBox(keptCopiesNotNotedMessage(), mb::OKOnly | mb::Information);
    if (!back.failures.isEmpty()) {
        dialogs().MsgBox(QStringLiteral("次のファイルをデータフォルダにコピーできませんでした。作業フォルダのファイルは"
                                        "削除していません。\r\n")
                             + back.failures.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n") + copyBackAdvice(back.failures),
                         mb::OKOnly | mb::Exclamation);
        return false;
    }
    if (removeWorkingCopies) {
        QFile::remove(s.historyFilePathDefault);
        QFile::remove(s.condFilePathDefault);
    }
    return true;
}

void LEXA3::shutdownWindows() { platform::power().powerOff(); }
