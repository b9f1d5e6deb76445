// Saving a drill on a small study database: every row, the history line by position, the count clamp,
// missing rows, failing writes that leave the file as it was, and the printer dialog.
#include "platform/Clock.h"
#include "platform/ErrorState.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "platform/files/Cp932.h"
#include "platform/files/ProgramPaths.h"
#include "platform/print/RecordingPrinter.h"
#include "platform/text/VbText.h"
#include "study/SharedState.h"
#include "study/SharedTables.h"
#include "study/database/StudyDb.h"
#include "study/saving/SessionSave.h"
#include "support/StudyDbFixture.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using platform::Mid;

namespace {

const QString settingsOfThisRun = QStringLiteral("00200100030001");  // 20, 100, 3000, 1

class SessionSaveTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetSharedState();
        fillSharedTables();
        platform::ProgramPaths::overrideForTests(QCoreApplication::applicationDirPath(), dir.filePath("user"));
        platform::Clock::setFixedForTests(QDateTime(QDate(2026, 6, 1), QTime(21, 40, 30)));
        sessionData.UID = QStringLiteral("hana    ");
        sessionData.wordTableName = QStringLiteral("STDIC");
        sessionData.historyFilePathDefault = dir.filePath("LexaHistoryhana");
        sessionData.condFilePathDefault = dir.filePath("LexaCondhana");
        sessionClock.開始時刻 = QDateTime(QDate(2026, 6, 1), QTime(21, 5, 10));
        sessionClock.休憩時間 = 42;
        practiceConditions.中高専 = QStringLiteral("2");
        practiceConditions.specialistTableName = QStringLiteral("Medicine").leftJustified(25, u' ');
        practiceConditions.lessonFileNow = QStringLiteral("week1.lxa");
        autoPlaySettings.autoPlayCount = 20;
        autoPlaySettings.autoPlayKeySpeed = 100;
        autoPlaySettings.autoPlayEnterTime = 3000;
        autoPlaySettings.timeUpSetting = 1;

        // A lesson run that starts at a sentence and went past its last item, a word.
        DrillItems& d = drillItems;
        d.itemCount = 3;
        const QStringList kinds = {"", "B", "1", "2"};
        const QStringList keys = {"", "012345", "apple", "bear"};
        for (int i = 1; i <= 3; ++i) {
            d.文単熟[size_t(i)] = kinds[i];
            d.itemEnglish[size_t(i)] = keys[i].leftJustified(60, u' ');
        }
        d.startPos = 1;
        d.curItem = 4;
    }
    void TearDown() override
    {
        platform::Clock::clearFixedForTests();
        platform::ProgramPaths::clearOverride();
    }

    static std::vector<SentenceRow> controlRows()
    {
        return {{"012345", "0", "01", "q|a|"},
                {courseRowKey, "1", "00", "old"},
                {statisticsRowKey, "0", "00", "old stats"},
                {drillSettingsRowKey, "2", "67", "00100050020002"}};
    }
    void openDb(const std::vector<SentenceRow>& bdic, bool withConditionsRow = true)
    {
        std::vector<WordRow> words = {{"apple"}, {"bear"}};
        if (withConditionsRow)
            words.push_back({conditionsRowKey, "00", "0", "00", "old conditions"});
        ASSERT_TRUE(fx.create({.stdic = words, .bdic = bdic}, QStringLiteral("LexaDB%1.mdb").arg(++made)));
        sessionData.dbLEXA12K = fx.open();
        ASSERT_TRUE(sessionData.dbLEXA12K);
        sessionData.rsBDIC = sessionData.dbLEXA12K->OpenRecordset(BDIC);
        sessionData.rsBDIC->setIndex(fld文番);
        sessionData.rsTDIC = sessionData.dbLEXA12K->OpenRecordset(STDIC);
        sessionData.rsTDIC->setIndex(fld英語);
    }
    // Every stored row, as text, for comparing the file before and after.
    QStringList dump() const
    {
        QStringList out;
        for (const WordRow& r : fx.wordRows(STDIC))
            out << r.headword + '|' + r.state.toString() + '|' + r.count.toString() + '|' + r.record.toString();
        for (const SentenceRow& r : fx.sentenceRows())
            out << r.number + '|' + r.state.toString() + '|' + r.count.toString() + '|' + r.record.toString();
        return out;
    }
    QStringList sentenceRow(const QString& key) const
    {
        for (const SentenceRow& r : fx.sentenceRows())
            if (r.number == key)
                return {r.state.toString(), r.count.toString(), r.record.toString()};
        return {};
    }
    QString conditionsRowRecord() const
    {
        for (const WordRow& r : fx.wordRows(STDIC))
            if (r.headword == conditionsRowKey)
                return r.record.toString();
        return {};
    }
    QStringList fileLines(const QString& path) const
    {
        QStringList lines;
        if (QFile::exists(path))
            platform::readCp932Lines(path, lines);
        return lines;
    }

    QTemporaryDir dir;
    StudyDbFixture fx;
    int made = 0;
    platform::ScopedScriptedDialogs script;
};

TEST_F(SessionSaveTest, WritesEveryRowAndOneHistoryLineByPosition)
{
    openDb(controlRows());
    const SaveOutcome outcome = saveSessionResults();
    EXPECT_TRUE(outcome.stored);
    EXPECT_TRUE(script->shown.isEmpty());
    EXPECT_FALSE(sessionData.dbLEXA12K->isOpen());

    const PracticeConditions& pc = practiceConditions;
    EXPECT_EQ(pc.lastRunFirstItem, QStringLiteral("012345･") + QString(43, u' '));
    EXPECT_EQ(pc.lastRunFinalItem, QStringLiteral("bear").leftJustified(50, u' '));
    EXPECT_EQ(drillItems.curItem, 3);
    EXPECT_EQ(pc.lessonFileName, QStringLiteral("week1.lxa"));
    EXPECT_EQ(sessionClock.終了時刻, platform::Clock::Now());

    EXPECT_EQ(conditionsRowRecord(), pc.condRecord);
    EXPECT_TRUE(pc.condRecord.contains(pc.lastRunFirstItem + pc.lastRunFinalItem));
    EXPECT_EQ(sentenceRow(courseRowKey), (QStringList{"2", "00", "Medicine"}));
    const QString& stats = statisticsCounters.statsRecord;
    EXPECT_EQ(stats.size(), 345);
    EXPECT_EQ(sentenceRow(statisticsRowKey), (QStringList{"0", "00", stats}));
    EXPECT_EQ(sentenceRow(drillSettingsRowKey), (QStringList{"2", "67", settingsOfThisRun}));

    const QStringList history = fileLines(sessionData.historyFilePathDefault);
    ASSERT_EQ(history.size(), 1);
    const QString& line = history[0];
    EXPECT_EQ(Mid(line, 1, 8), QStringLiteral("hana    "));
    EXPECT_EQ(Mid(line, 9, 1), QStringLiteral("2"));
    EXPECT_EQ(Mid(line, 10, 11), QStringLiteral("STDIC      "));
    EXPECT_EQ(Mid(line, 21, 10), QStringLiteral("2026/06/01"));
    EXPECT_EQ(Mid(line, 31, 5), QStringLiteral("21:05"));
    EXPECT_EQ(Mid(line, 36, 10), QStringLiteral("2026/06/01"));
    EXPECT_EQ(Mid(line, 46, 5), QStringLiteral("21:40"));
    EXPECT_EQ(Mid(line, 51, 5), QStringLiteral("00042"));
    EXPECT_EQ(Mid(line, 56, 336), Mid(stats, 10));
    EXPECT_EQ(Mid(line, 392), Mid(pc.condRecord, 10));
    EXPECT_EQ(fileLines(sessionData.condFilePathDefault).size(), 1);
}

TEST_F(SessionSaveTest, MissingRowsAreCreatedWithTheSettingsOfThisRun)
{
    openDb({{"012345", "0", "01", "q|a|"}}, false);
    practiceConditions.中高専 = QStringLiteral("1");
    EXPECT_TRUE(saveSessionResults().stored);
    EXPECT_EQ(conditionsRowRecord(), practiceConditions.condRecord);
    EXPECT_EQ(sentenceRow(courseRowKey), (QStringList{"1", "00", ""}));
    EXPECT_EQ(sentenceRow(statisticsRowKey), (QStringList{"0", "00", statisticsCounters.statsRecord}));
    EXPECT_EQ(sentenceRow(drillSettingsRowKey), (QStringList{"2", "67", settingsOfThisRun}));
    EXPECT_EQ(autoPlaySettings.autoPlayCount, 20);
}

TEST_F(SessionSaveTest, WordStartKeyIsTheHeadwordInFiftyCharacters)
{
    drillItems.startPos = 2;
    drillItems.curItem = 1;
    EXPECT_EQ(runItemKey(2), QStringLiteral("apple").leftJustified(50, u' '));
    EXPECT_EQ(runItemKey(1), QStringLiteral("012345･").leftJustified(50, u' '));
    EXPECT_EQ(runItemKey(-1), QString(50, u' '));
}

TEST_F(SessionSaveTest, CountSumsOutsideTheStoredRangeBecomeZero)
{
    struct Case {
        long count, change, stored;
    };
    const Case cases[] = {{5, -7, 0}, {5, -5, 0}, {10, 3, 13}, {31999, 1, 32000}, {32000, 1, 0}, {0, 40000, 0}};
    for (const Case& c : cases) {
        StatisticsCounters& s = statisticsCounters;
        s.記憶単熟中学 = {c.count, 1, 2};
        s.記憶単熟中学増 = {c.change, 0, 0};
        s.記憶文専門 = {0, 0, c.count};
        s.記憶文専門増 = {0, 0, c.change};
        addMemoryStateChanges();
        EXPECT_EQ(s.記憶単熟中学[0], c.stored) << c.count << " + " << c.change;
        EXPECT_EQ(s.記憶文専門[2], c.stored) << c.count << " + " << c.change;
        EXPECT_EQ(s.記憶単熟中学[1], 1);
    }
}

TEST_F(SessionSaveTest, DrillSettingsRecordHasFixedWidths)
{
    EXPECT_EQ(makeDrillSettingsRecord(AutoPlaySettings{}), QStringLiteral("00100050020002"));
    AutoPlaySettings s;
    s.autoPlayCount = 9999;
    s.autoPlayKeySpeed = 1000;
    s.autoPlayEnterTime = 20000;
    s.timeUpSetting = 0;
    EXPECT_EQ(makeDrillSettingsRecord(s), QStringLiteral("99991000200000"));
}

// A save whose rows cannot all be written leaves every row as it was, tells the learner and writes no
// history; the database is closed all the same.
TEST_F(SessionSaveTest, FailedWritesLeaveTheFileUnchangedAndAreReported)
{
    enum class Fault { NotOpen, LockedByAnother, FailsPartWay };
    for (const Fault fault : {Fault::NotOpen, Fault::LockedByAnother, Fault::FailsPartWay}) {
        SCOPED_TRACE(int(fault));
        QFile::remove(sessionData.historyFilePathDefault);
        QFile::remove(sessionData.condFilePathDefault);
        script->shown.clear();
        openDb(controlRows());
        const QStringList before = dump();
        std::shared_ptr<platform::Database> other;
        if (fault == Fault::NotOpen) {
            sessionData.dbLEXA12K->Close();
        } else if (fault == Fault::LockedByAnother) {
            other = fx.open();
            ASSERT_TRUE(other->BeginTrans());
            auto rs = other->OpenRecordset(BDIC);
            rs->AddNew();
            rs->setField(fld文番, QStringLiteral("777777"));
            ASSERT_TRUE(rs->Update());
        } else {
            // The conditions row is written, then the course row fails.
            sessionData.rsBDIC->Close();
        }

        statisticsCounters.記憶単熟中学 = {7, 8, 9};
        statisticsCounters.記憶単熟中学増 = {1, 0, -1};
        const SaveOutcome outcome = saveSessionResults();
        // The counters in memory are as they were before the save.
        EXPECT_EQ(statisticsCounters.記憶単熟中学, (StatisticsCounters::States{7, 8, 9}));
        if (other) {
            other->Rollback();
            other->Close();
        }
        EXPECT_FALSE(outcome.stored);
        EXPECT_NE(outcome.dbErrNo, 0);
        EXPECT_FALSE(sessionData.dbLEXA12K->isOpen());
        EXPECT_EQ(dump(), before);
        EXPECT_EQ(script->messages(), QStringList{saveFailedMessage(outcome.dbErrNo)});
        EXPECT_TRUE(fileLines(sessionData.historyFilePathDefault).isEmpty());
        EXPECT_TRUE(fileLines(sessionData.condFilePathDefault).isEmpty());
    }
}

// The caller's writes share the save's unit: when they fail, what they wrote is rolled back with the rest;
// when the rows fail, the caller's writes go too.
TEST_F(SessionSaveTest, TheCallersWritesStandOrFallWithTheRows)
{
    for (const bool callerFails : {true, false}) {
        SCOPED_TRACE(callerFails);
        openDb(controlRows());
        const QStringList before = dump();
        SaveRequest request;
        request.joinUnit = [&] {
            auto& rs = *sessionData.rsBDIC;
            rs.AddNew();
            rs.setField(fld文番, QStringLiteral("600001"));
            rs.Update();
            if (!callerFails)
                sessionData.rsTDIC->Close();  // the conditions row then fails
            return !callerFails;
        };
        EXPECT_FALSE(saveSessionResults(request).stored);
        EXPECT_EQ(dump(), before);
    }
    openDb(controlRows());
    SaveRequest request;
    request.offerRetry = true;
    script->queueAnswer(platform::mb::Yes);
    sessionData.dbLEXA12K->Close();
    EXPECT_TRUE(saveSessionResults(request).retry);
    EXPECT_TRUE(script->messages().last().endsWith(saveRetryQuestion()));
}

TEST_F(SessionSaveTest, QueuedEntriesPrintAfterThePrinterDialog)
{
    auto owned = std::make_unique<platform::RecordingPrinter>();
    platform::RecordingPrinter* rec = owned.get();
    platform::ScopedPrinter installed(std::move(owned));
    auto queueOne = [] {
        PrintQueue& q = printQueue;
        q.prCount = 1;
        q.prEnglish[1] = QStringLiteral("apple").leftJustified(60, u' ');
        q.prRecord[1] = QStringLiteral("||000りんご^|");
        q.prWhichTable[1] = QStringLiteral("1");
        q.prState[1] = QStringLiteral("2");
        q.prTimes[1] = 4;
    };

    openDb(controlRows());
    EXPECT_FALSE(saveSessionResults().printed);
    EXPECT_TRUE(script->shown.isEmpty());  // an empty queue shows no dialog

    openDb(controlRows());
    queueOne();
    script->queuePrinterAnswer(false);
    EXPECT_FALSE(saveSessionResults().printed);
    EXPECT_TRUE(rec->ops.isEmpty());
    EXPECT_EQ(printQueue.prCount, 1);
    EXPECT_EQ(platform::Err::Number(), 0);

    openDb(controlRows());
    const SaveOutcome outcome = saveSessionResults();
    EXPECT_TRUE(outcome.stored && outcome.printed);
    EXPECT_EQ(script->shown.last().kind, QStringLiteral("PrinterDialog"));
    EXPECT_EQ(printQueue.prCount, 0);
    EXPECT_EQ(rec->count(QStringLiteral("EndDoc")), 1);
    EXPECT_EQ(fileLines(sessionData.historyFilePathDefault).size(), 3);
}

}  // namespace
