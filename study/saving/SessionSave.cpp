// Saving the results of a drill into the study database, the history files and the printed record.
#include "study/saving/SessionSave.h"

#include "platform/Clock.h"
#include "platform/ErrorState.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/print/Printer.h"
#include "platform/text/VbText.h"
#include "study/database/StudyDb.h"
#include "study/printing/PracticeRecordPrint.h"
#include "study/records/ConditionsRecord.h"
#include "study/records/FixedFields.h"
#include "study/records/HistoryLineLayout.h"
#include "study/records/StatisticsRecord.h"
#include "study/saving/HistoryLines.h"
#include "study/state/DrillItems.h"
#include "study/state/PracticeConditions.h"
#include "study/state/PrintQueue.h"
#include "study/state/SessionClock.h"
#include "study/state/SessionData.h"
#include "study/state/StatisticsCounters.h"

#include <QApplication>

using platform::Err;
using platform::fixedWidth;

namespace {

// What the first and final items of a run are kept as.
constexpr int runKeyLength = sharedConditionFields::firstItem.width;
static_assert(sharedConditionFields::finalItem.width == runKeyLength);
// A count of this size or more is taken for damage and stored as 0.
constexpr long countLimit = 32001;

// Seeks a control row by its key and writes it, adding it when missing; false on the first failure.
template <typename Fill>
bool writeControlRow(platform::Recordset* rs, const QString& keyField, const QString& key, Fill fill)
{
    if (!rs)
        return false;
    Err::Clear();
    rs->Seek(QStringLiteral("="), key);
    if (Err::Number() != 0)
        return false;
    const bool adding = rs->NoMatch();
    if (!(adding ? rs->AddNew() : rs->Edit()))
        return false;
    if ((adding && !rs->setField(keyField, key)) || !fill(*rs, adding)) {
        rs->CancelUpdate();
        return false;
    }
    return rs->Update();
}

bool setFields(platform::Recordset& rs, std::initializer_list<std::pair<QString, QString>> fields)
{
    for (const auto& [name, value] : fields)
        if (!rs.setField(name, value))
            return false;
    return true;
}

// The caller's writes, then the records built from what they changed (`buildRecords`), then the
// conditions, course, statistics and drill-settings rows and the history lines made last (`makeLines`:
// the row that waits for the files, and the row kept for good), as one unit.
bool writeSaveRows(const std::function<bool()>& joinUnit, const std::function<void()>& buildRecords,
                   const std::function<QString(HistoryLines&)>& makeLines)
{
    SessionData& sd = sessionData;
    PracticeConditions& pc = practiceConditions;
    if (!sd.dbLEXA12K || !sd.dbLEXA12K->isOpen()) {
        Err::Raise(platform::dberr::Closed);
        return false;
    }
    if (!sd.dbLEXA12K->BeginTrans())
        return false;

    Err::Clear();
    bool ok = true;
    if (joinUnit) {
        ok = joinUnit() && Err::Number() == 0;
        if (!ok && Err::Number() == 0)
            Err::Raise(platform::dberr::WriteFailed);
    }
    if (ok)
        buildRecords();
    ok = ok && writeControlRow(sd.rsTDIC.get(), fld英語, conditionsRowKey, [&](platform::Recordset& rs, bool) {
        return rs.setField(fld発同日コ, pc.condRecord);
    });

    ok = ok && writeControlRow(sd.rsBDIC.get(), fld文番, courseRowKey, [&](platform::Recordset& rs, bool adding) {
        if (adding)
            return setFields(rs, {{fld記憶, pc.中高専}, {fld回数, QStringLiteral("00")}});
        if (!rs.setField(fld記憶, pc.中高専))
            return false;
        return pc.中高専 != course専門 || rs.setField(fld問正コ, platform::Trim(pc.specialistTableName));
    });

    const QString& stats = statisticsCounters.statsRecord;
    ok = ok && writeControlRow(sd.rsBDIC.get(), fld文番, statisticsRowKey, [&](platform::Recordset& rs, bool adding) {
        if (adding)
            return setNewStatisticsRowFields(rs, stats);
        return rs.setField(fld問正コ, stats);
    });

    // A missing settings row is created with the settings of this run, which the learner chose.
    const QString settings = makeDrillSettingsRecord(autoPlaySettings);
    ok = ok && writeControlRow(sd.rsBDIC.get(), fld文番, drillSettingsRowKey, [&](platform::Recordset& rs, bool adding) {
        if (adding)
            return setFields(rs, {{fld回数, QStringLiteral("67")}, {fld記憶, QStringLiteral("2")}, {fld問正コ, settings}});
        return rs.setField(fld問正コ, settings);
    });

    // The lines go with the rows they tell of: whatever the commit stores, its lines can be finished.
    HistoryLines lines;
    ok = ok && writeControlRow(sd.rsBDIC.get(), fld文番, pendingLinesRowKey, [&](platform::Recordset& rs, bool) {
        return setFields(rs, {{fld記憶, QStringLiteral("0")}, {fld回数, QStringLiteral("00")}, {fld問正コ, makeLines(lines)}});
    });
    // And for good, for whichever history files this database meets later.
    ok = ok && addKeptLinesRow(*sd.rsBDIC, lines, sessionClock.終了時刻);

    ok = ok && sd.dbLEXA12K->CommitTrans();
    if (!ok) {
        const int errNo = Err::Number();
        sd.dbLEXA12K->Rollback();
        Err::Raise(errNo != 0 ? errNo : platform::dberr::WriteFailed);
    }
    return ok;
}

}  // namespace

void addMemoryStateChanges()
{
    StatisticsCounters& s = statisticsCounters;
    using States = StatisticsCounters::States;
    const std::pair<States*, const States*> pairs[] = {
        {&s.記憶単熟中学, &s.記憶単熟中学増}, {&s.記憶単熟高校, &s.記憶単熟高校増},
        {&s.記憶単熟専門, &s.記憶単熟専門増}, {&s.記憶文中学, &s.記憶文中学増},
        {&s.記憶文高校, &s.記憶文高校増},     {&s.記憶文専門, &s.記憶文専門増},
    };
    for (const auto& [counts, changes] : pairs)
        for (int i = 0; i < 3; ++i) {
            const long sum = (*counts)[i] + (*changes)[i];
            (*counts)[i] = (sum < 0 || sum >= countLimit) ? 0 : sum;
        }
}

QString runItemKey(int index)
{
    const DrillItems& d = drillItems;
    if (index < 0 || index > DrillItems::maxItems)
        return fixedWidth(QString(), runKeyLength);
    if (d.文単熟[size_t(index)] == u"B")
        return fixedWidth(fixedWidth(platform::Trim(d.itemEnglish[size_t(index)]), 6) + QStringLiteral("･"),
                          runKeyLength);
    return fixedWidth(d.itemEnglish[size_t(index)], runKeyLength);
}

QString makeDrillSettingsRecord(const AutoPlaySettings& s)
{
    return fixedCount(s.autoPlayCount, 4) + fixedCount(s.autoPlayKeySpeed, 4) + fixedCount(s.autoPlayEnterTime, 5)
        + fixedCount(s.timeUpSetting, 1);
}

void applyDrillSettingsRecord(const QString& record, AutoPlaySettings& settings)
{
    settings.autoPlayCount = int(fieldWholeNumber(record, 1, 4));
    settings.autoPlayKeySpeed = int(fieldWholeNumber(record, 5, 4));
    settings.autoPlayEnterTime = int(fieldWholeNumber(record, 9, 5));
    settings.timeUpSetting = int(fieldWholeNumber(record, 14, 1));
}

QString makeHistoryLine()
{
    namespace line = studyLineLayout;
    const SessionClock& c = sessionClock;
    auto stamp = [](const QDateTime& t) {
        return fixedWidth(platform::Format(t, QStringLiteral("yyyy/mm/dd")), stampFields::day.width)
            + fixedWidth(platform::Format(t, QStringLiteral("hh:mm")), stampFields::time.width);
    };
    // The statistics and conditions records go in from their state's end on.
    return fixedWidth(sessionData.UID, line::uid.width) + fixedWidth(statisticsCounters.statsState, line::state.width)
        + fixedWidth(sessionData.wordTableName, line::table.width) + stamp(c.開始時刻) + stamp(c.終了時刻)
        + fixedCount(c.休憩時間, line::rest.width)
        + platform::Mid(statisticsCounters.statsRecord, statisticsRecordLayout::state.end() + 1)
        + platform::Mid(practiceConditions.condRecord, conditionsRecordLayout::state.end() + 1);
}

QString saveFailedMessage(int errNo)
{
    return QStringLiteral("今回の練習結果（条件・統計・設定）を学習データベースに保存できませんでした。"
                          "データベースは保存前の状態のままです。（エラー番号 %1）")
        .arg(errNo);
}

QString saveRetryQuestion()
{
    return QStringLiteral("もう一度保存しますか？（「いいえ」では今回の練習結果を保存せずに終了します。）");
}

SaveOutcome saveSessionResults(const SaveRequest& request)
{
    SaveOutcome outcome;
    // The counters as they were: a save that is not stored leaves them so.
    const StatisticsCounters before = statisticsCounters;
    DrillItems& d = drillItems;
    PracticeConditions& pc = practiceConditions;

    // Built once the caller's writes (the drill's write-back, which fills the change arrays) are done.
    auto buildRecords = [&] {
        addMemoryStateChanges();
        pc.lessonFileName = pc.lessonFileNow;
        pc.lastRunFirstItem = runItemKey(d.startPos);
        if (d.curItem > d.itemCount)
            d.curItem = d.itemCount;
        pc.lastRunFinalItem = runItemKey(d.curItem);
        sessionClock.終了時刻 = platform::Clock::Now();
        makeConditionsRecord();
        // Built before the rows are written: it only adds this run's study time to the counters.
        makeStatisticsRecord();
    };

    HistoryLines lines;
    auto makeLines = [&](HistoryLines& made) {
        lines.history = storableHistoryLine(makeHistoryLine());
        makeConditionHistoryLine(lines.condition);
        lines.condition = storableHistoryLine(lines.condition);
        made = lines;
        return pendingLinesRecord(lines);
    };

    outcome.stored = writeSaveRows(request.joinUnit, buildRecords, makeLines);
    outcome.dbErrNo = outcome.stored ? 0 : Err::Number();
    Err::Clear();
    if (outcome.stored)
        appendHistoryLines(*sessionData.rsBDIC, lines);
    if (sessionData.dbLEXA12K)
        sessionData.dbLEXA12K->Close();
    Err::Clear();

    if (!outcome.stored) {
        statisticsCounters = before;
        if (request.offerRetry) {
            outcome.retry = platform::dialogs().MsgBox(saveFailedMessage(outcome.dbErrNo) + QStringLiteral("\r\n")
                                                           + saveRetryQuestion(),
                                                       platform::mb::YesNo | platform::mb::Exclamation)
                == platform::mb::Yes;
        } else {
            platform::dialogs().MsgBox(saveFailedMessage(outcome.dbErrNo),
                                       platform::mb::OKOnly | platform::mb::Exclamation);
        }
    }
    Err::Clear();

    if (printQueue.prCount < 1 || outcome.retry)
        return outcome;
    // The caller's printer dialog; a cancel, like any failure from here on, ends the save quietly.
    platform::CommonDialog ownDialog;
    platform::CommonDialog& CommonDialog1 = request.printerDialog ? *request.printerDialog : ownDialog;
    CommonDialog1.CancelError = true;
    if (CommonDialog1.ShowPrinter(request.owner ? request.owner : QApplication::activeWindow()))
        outcome.printed = printPracticeRecord();
    Err::Clear();
    return outcome;
}
