// Course row and statistics record: positions, capping, first load, recount and the month roll-over.
#include "platform/Clock.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "platform/files/ProgramPaths.h"
#include "platform/text/VbText.h"
#include "study/SharedState.h"
#include "study/database/StudyDb.h"
#include "study/records/StatisticsRecord.h"
#include "support/StudyDbFixture.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryDir>

using platform::Mid;

namespace {

class StatisticsRecordTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetSharedState();
        platform::ProgramPaths::overrideForTests(QCoreApplication::applicationDirPath(), dir.filePath("user"));
        sessionData.UID = QStringLiteral("k7      ");
        sessionData.dbFilePathDefault = dir.filePath("LexaDBk7.mdb");
        now = QDateTime(QDate(2026, 1, 5), QTime(8, 0));
        platform::Clock::setFixedForTests(now);
        sessionClock.開始時刻 = now.addSecs(-125);
    }
    void TearDown() override
    {
        platform::Clock::clearFixedForTests();
        platform::ProgramPaths::clearOverride();
    }

    // A study database of a handful of rows: the three standard tables and the given specialist tables.
    void makeDb(const std::vector<SentenceRow>& sentences, const QStringList& specialist = {})
    {
        const std::vector<WordRow> words = {{"apple", "01", "0"}, {"bear", "01", "1"}, {"cat", "01", "2"},
                                            {"dog", "01", "2"}, {conditionsRowKey, "00", "0"}};
        StudyDbContent content{.jtdic = words, .stdic = {words.begin() + 1, words.end()}, .bdic = sentences};
        for (const QString& t : specialist)
            content.specialist.push_back({t, words});
        ASSERT_TRUE(fx.create(content, QStringLiteral("LexaDB%1.mdb").arg(++made)));
        sessionData.dbFilePathDefault = fx.path();
    }
    // The stored row of a BDIC key: 記憶 and 問正コ, or empty when the row is missing.
    QStringList storedRow(const QString& key)
    {
        for (const SentenceRow& r : fx.sentenceRows())
            if (r.number == key)
                return {r.state.toString(), r.record.toString()};
        return {};
    }
    static std::vector<SentenceRow> someSentences(const std::vector<SentenceRow>& more = {})
    {
        std::vector<SentenceRow> rows = {{"012345", "0"}, {"400001", "2"}, {"512345", "1"},
                                        {"800002", "7"}, {"900001", "2"}, {"zzzzz0", "0", "00", "pw"}};
        rows.insert(rows.end(), more.begin(), more.end());
        return rows;
    }
    // A stored record with the given start and figures in every field: i for block i.
    static QString storedRecord(const QDateTime& start)
    {
        QString r = "k7      2";
        for (int i = 0; i < 3; ++i) {
            const QString five = QString::number(10 + i).rightJustified(5, u'0');
            r += five.repeated(6) + QString::number(1000 + i).rightJustified(9, u'0').repeated(3) + five.repeated(9);
        }
        return r + platform::Format(start, "yyyy/mm/dd") + platform::Format(start, "hh:mm") + "2025/12/2023:59";
    }

    QTemporaryDir dir;
    StudyDbFixture fx;
    int made = 0;
    QDateTime now;
    platform::ScopedScriptedDialogs boxes;
};

TEST_F(StatisticsRecordTest, FieldsStandAtTheirPositionsAndOversizedFiguresAreCapped)
{
    StatisticsCounters& s = statisticsCounters;
    s.記憶単熟中学 = {1, 2, 3};
    s.記憶文専門 = {-5, 0, 32767};
    s.時間高校 = {0, 86400, 10000000000L};
    s.回数単熟専門 = {123456, 7, 0};
    s.回数専門 = {0, 0, 99999};
    practiceConditions.中高専 = "1";
    makeStatisticsRecord();
    const QString r = s.statsRecord;
    ASSERT_EQ(r.size(), statisticsRecordLength);
    EXPECT_EQ(Mid(r, 1, 9), "k7      2");
    EXPECT_EQ(Mid(r, 10, 5), "00001");
    EXPECT_EQ(Mid(r, 112, 5), "00002");
    EXPECT_EQ(Mid(r, 214, 5), "00003");
    EXPECT_EQ(Mid(r, 35, 5), "00005");                 // 記憶文専門(0) written as its absolute value
    EXPECT_EQ(Mid(r, 49, 9), "000000125");             // 高校 this month: the seconds of the work
    EXPECT_EQ(Mid(r, 112 + 39, 9), "000086400");
    EXPECT_EQ(Mid(r, 214 + 39, 9), "999999999");       // capped, not widened
    EXPECT_EQ(Mid(r, 10 + 67, 5), "99999");
    EXPECT_EQ(Mid(r, 214 + 97, 5), "99999");
    EXPECT_EQ(Mid(r, 316, 30), "2026/01/0507:572026/01/0508:00");

    // Read back, every field comes from its own position.
    const StatisticsCounters built = s;
    s = StatisticsCounters{};
    ASSERT_TRUE(applyStatisticsRecord(r));
    EXPECT_EQ(s.記憶単熟中学, built.記憶単熟中学);
    EXPECT_EQ(s.記憶文専門, (StatisticsCounters::States{5, 0, 32767}));
    EXPECT_EQ(s.時間高校, (StatisticsCounters::Months{125, 86400, 999999999}));
    EXPECT_EQ(s.回数単熟専門, (StatisticsCounters::Months{99999, 7, 0}));
    EXPECT_EQ(s.statsState, "2");
    EXPECT_EQ(s.前回の開始時刻, QDateTime(QDate(2026, 1, 5), QTime(7, 57)));
    EXPECT_EQ(s.前回の終了時刻, QDateTime(QDate(2026, 1, 5), QTime(8, 0)));
}

TEST_F(StatisticsRecordTest, NegativeStudyTimeIsReportedAndAddsNothing)
{
    sessionClock.開始時刻 = now.addSecs(100);
    sessionClock.休憩時間 = 30;
    practiceConditions.中高専 = "0";
    makeStatisticsRecord();
    EXPECT_EQ(boxes->messages(), QStringList{"DateDiff(\"s\", 開始時刻, 終了時刻 ) - 休憩時間 < 0"});
    EXPECT_EQ(statisticsCounters.時間中学[0], 0);
    EXPECT_EQ(sessionClock.終了時刻, sessionClock.開始時刻);
    EXPECT_EQ(sessionClock.休憩時間, 0);

    // Breaks longer than the work count the same way.
    sessionClock.開始時刻 = now.addSecs(-60);
    sessionClock.休憩時間 = 61;
    makeStatisticsRecord();
    EXPECT_EQ(boxes->messages().size(), 2);
    EXPECT_EQ(statisticsCounters.時間中学[0], 0);
}

TEST_F(StatisticsRecordTest, FirstLoadCreatesTheCourseRowAndTheStatisticsFromARecount)
{
    makeDb(someSentences(), {recountSpecialistTable});
    ASSERT_TRUE(loadCourseSetting());
    EXPECT_EQ(practiceConditions.中高専, "1");
    EXPECT_EQ(practiceConditions.specialistTableName, QString(25, u' '));
    EXPECT_EQ(storedRow("zzzzz1"), (QStringList{"1", ""}));

    ASSERT_TRUE(refreshStatistics());
    const StatisticsCounters& s = statisticsCounters;
    EXPECT_EQ(s.記憶単熟中学, (StatisticsCounters::States{2, 1, 1}));
    EXPECT_EQ(s.記憶単熟高校, (StatisticsCounters::States{2, 1, 0}));
    EXPECT_EQ(s.記憶単熟専門, (StatisticsCounters::States{2, 1, 1}));  // Marlith, though none was chosen
    EXPECT_EQ(s.記憶文中学, (StatisticsCounters::States{1, 0, 1}));
    EXPECT_EQ(s.記憶文高校, (StatisticsCounters::States{0, 1, 0}));    // state 7 is not counted
    EXPECT_EQ(s.記憶文専門, (StatisticsCounters::States{1, 0, 0}));
    EXPECT_EQ(s.時間高校[0], 125);
    EXPECT_FALSE(sessionData.monthChanged);
    EXPECT_EQ(storedRow("zzzzz2"), (QStringList{"0", s.statsRecord}));
    EXPECT_EQ(s.statsRecord.size(), statisticsRecordLength);
}

TEST_F(StatisticsRecordTest, RecountCountsMarlithForTheSpecialistCourseWhicheverTableWasChosen)
{
    struct Case {
        const char* chosen;
        QStringList specialistTables;
        bool created;                          // false: no Marlith, so the row waits for the next load
        StatisticsCounters::States specialist;
    } cases[] = {
        {"", {"Marlith", "IT用語"}, true, {2, 1, 1}},
        {"IT用語", {"Marlith", "IT用語"}, true, {2, 1, 1}},
        {"Medicine", {"Marlith"}, true, {2, 1, 1}},
        {"", {}, false, {7, 8, 9}},
        {"IT用語", {"IT用語"}, false, {7, 8, 9}},
    };
    for (const Case& c : cases) {
        const QString name = QString::fromUtf8(c.chosen) + " of " + c.specialistTables.join(',');
        resetSharedState();
        sessionData.UID = "k7      ";
        sessionClock.開始時刻 = now.addSecs(-10);
        const std::vector<WordRow> words = {{"apple", "01", "0"}, {"bear", "01", "1"}, {"cat", "01", "2"},
                                            {"dog", "01", "2"}, {conditionsRowKey, "00", "0"}};
        StudyDbContent content{.jtdic = words, .stdic = {words.begin() + 1, words.end()}, .bdic = someSentences()};
        // IT用語 holds one word only, so that counting it in place of Marlith would show.
        for (const QString& t : c.specialistTables)
            content.specialist.push_back({t, t == recountSpecialistTable ? words : std::vector<WordRow>{{"ram", "01", "2"}}});
        ASSERT_TRUE(fx.create(content, QStringLiteral("LexaDB%1.mdb").arg(++made)));
        sessionData.dbFilePathDefault = fx.path();
        practiceConditions.中高専 = "2";
        practiceConditions.specialistTableName = platform::fixedWidth(QString::fromUtf8(c.chosen), 25);
        statisticsCounters.記憶単熟専門 = {7, 8, 9};

        EXPECT_EQ(refreshStatistics(), c.created) << name.toStdString();
        const StatisticsCounters& s = statisticsCounters;
        EXPECT_EQ(s.記憶単熟専門, c.specialist) << name.toStdString();
        EXPECT_EQ(s.記憶単熟中学, (StatisticsCounters::States{2, 1, 1})) << name.toStdString();
        EXPECT_EQ(s.記憶単熟高校, (StatisticsCounters::States{2, 1, 0})) << name.toStdString();
        // The sentences are counted either way, so that a drill's save never stores them as none.
        EXPECT_EQ(s.記憶文専門, (StatisticsCounters::States{1, 0, 0})) << name.toStdString();
        EXPECT_TRUE(boxes->messages().isEmpty()) << name.toStdString();
        if (c.created) {
            EXPECT_EQ(s.時間専門[0], 10) << name.toStdString();
            EXPECT_EQ(storedRow("zzzzz2").value(1), s.statsRecord) << name.toStdString();
        } else {
            EXPECT_TRUE(storedRow("zzzzz2").isEmpty()) << name.toStdString();
            EXPECT_TRUE(s.statsRecord.isEmpty()) << name.toStdString();
        }
    }
}

TEST_F(StatisticsRecordTest, StoredCourseRowGivesCourseAndSpecialistTable)
{
    makeDb(someSentences({{courseRowKey, " 2 ", "00", "IT用語"}}));
    ASSERT_TRUE(loadCourseSetting());
    EXPECT_EQ(practiceConditions.中高専, "2");
    EXPECT_EQ(practiceConditions.specialistTableName, platform::fixedWidth(QStringLiteral("IT用語"), 25));
}

TEST_F(StatisticsRecordTest, MonthsRollOverOnceAndALongGapLeavesNothingUnderLastMonth)
{
    struct Case {
        const char* name;
        QDateTime storedStart;
        bool rolled;
        long lastMonth;   // 時間高校(1) after loading; the stored figures are 1000, 1001, 1002
        long total;       // 時間高校(2)
    } cases[] = {
        {"December to January", QDateTime(QDate(2025, 12, 20), QTime(22, 0)), true, 1000, 2002},
        {"three months", QDateTime(QDate(2025, 10, 1), QTime(9, 0)), true, 0, 2002},
        {"same month", QDateTime(QDate(2026, 1, 1), QTime(0, 0)), false, 1001, 1002},
        {"clock set back", QDateTime(QDate(2026, 2, 1), QTime(0, 0)), false, 1001, 1002},
    };
    for (const Case& c : cases) {
        resetSharedState();
        sessionData.UID = "k7      ";
        sessionClock.開始時刻 = now.addSecs(-125);
        practiceConditions.中高専 = "1";
        const QString stored = storedRecord(c.storedStart);
        makeDb(someSentences({{statisticsRowKey, "0", "00", stored}}));

        ASSERT_TRUE(refreshStatistics()) << c.name;
        const StatisticsCounters& s = statisticsCounters;
        EXPECT_EQ(sessionData.monthChanged, c.rolled) << c.name;
        EXPECT_EQ(s.時間高校[1], c.lastMonth) << c.name;
        EXPECT_EQ(s.時間高校[2], c.total) << c.name;
        EXPECT_EQ(s.回数文中学[1], c.rolled ? (c.lastMonth ? 10 : 0) : 11) << c.name;
        EXPECT_EQ(s.記憶単熟中学, (StatisticsCounters::States{10, 11, 12})) << c.name;  // states do not roll
        if (c.rolled) {
            EXPECT_EQ(s.時間高校[0], 125) << c.name;  // the time before the statistics screen
            EXPECT_EQ(s.回数中学[0], 0) << c.name;
            EXPECT_EQ(Mid(s.statsRecord, 316, 30), "2026/01/0507:572026/01/0508:00") << c.name;
            EXPECT_EQ(storedRow("zzzzz2").value(1), s.statsRecord) << c.name;
        } else {
            EXPECT_EQ(s.時間高校[0], 1000) << c.name;
            EXPECT_EQ(storedRow("zzzzz2").value(1), stored) << c.name;
        }
    }
}

TEST_F(StatisticsRecordTest, DamagedStoredRecordIsReportedAndNotOverwritten)
{
    const QString damaged = "k7      2000120000";
    makeDb(someSentences({{statisticsRowKey, "0", "00", damaged}}));
    EXPECT_FALSE(refreshStatistics());
    EXPECT_EQ(boxes->messages().size(), 1);
    EXPECT_EQ(statisticsCounters.記憶単熟中学[0], 12);
    EXPECT_FALSE(sessionData.monthChanged);
    EXPECT_EQ(storedRow("zzzzz2").value(1), damaged);
}

TEST_F(StatisticsRecordTest, RecordReadInPartStillRollsOverWhenItsMonthReads)
{
    // Cut inside the stored end: the start of December is still there.
    const QString cut = platform::Left(storedRecord(QDateTime(QDate(2025, 12, 20), QTime(22, 0))), 335);
    practiceConditions.中高専 = "1";
    makeDb(someSentences({{statisticsRowKey, "0", "00", cut}}));
    EXPECT_FALSE(refreshStatistics());
    EXPECT_EQ(boxes->messages().size(), 1);
    EXPECT_TRUE(sessionData.monthChanged);
    const StatisticsCounters& s = statisticsCounters;
    EXPECT_EQ(s.時間高校, (StatisticsCounters::Months{0, 1000, 2002})) << "December is last month now";
    EXPECT_EQ(storedRow("zzzzz2").value(1), cut) << "a damaged record is not rewritten at load";

    // What the next saved drill writes holds this month's time only, and December as last month.
    makeStatisticsRecord();
    EXPECT_EQ(Mid(s.statsRecord, 49, 9), "000000125");
    EXPECT_EQ(Mid(s.statsRecord, 151, 9), "000001000");
}

TEST_F(StatisticsRecordTest, MissingDatabaseLeavesTheFiguresAlone)
{
    statisticsCounters.時間中学 = {1, 2, 3};
    EXPECT_FALSE(loadCourseSetting());
    EXPECT_FALSE(refreshStatistics());
    EXPECT_EQ(statisticsCounters.時間中学, (StatisticsCounters::Months{1, 2, 3}));
    EXPECT_TRUE(boxes->messages().isEmpty());
}

}  // namespace
