// Opening the study database, counting memory states, and the codes kept in its rows.
#include "support/StudyDbFixture.h"
#include "platform/ErrorState.h"
#include "platform/Settings.h"
#include "study/SharedState.h"
#include "study/database/StudyDb.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(OpenPersonalDb, OutcomesOfBothAttempts)
{
    StudyDbFixture secret, plain, other;
    ASSERT_TRUE(secret.create({.jtdic = {{QStringLiteral("apple")}}}));
    ASSERT_TRUE(plain.createWithPassword({}, QString(), QStringLiteral("plain.mdb")));
    ASSERT_TRUE(other.createWithPassword({}, QStringLiteral("0000000000x"), QStringLiteral("other.mdb")));

    struct Case {
        const char* what;
        QString path;
        int errNo;
    };
    const Case cases[] = {
        {"delivered password", secret.path(), dberr::None},
        {"plain file, rescued by the retry", plain.path(), dberr::None},
        {"another password: the retry's number", other.path(), dberr::NotADatabase},
        {"missing file", secret.folder() + QStringLiteral("/LexaDBnobody.mdb"), dberr::FileNotFound},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int errNo = -1;
        std::shared_ptr<Database> before;
        if (c.errNo != dberr::None) {
            int e = 0;
            before = DbEngine::OpenDatabase(secret.path(), ProgramSettings::studyDbPassword(), e);
            ASSERT_TRUE(before);
        }
        std::shared_ptr<Database> db = before;
        Err::Raise(70);
        openPersonalDb(c.path, db, errNo);
        EXPECT_EQ(errNo, c.errNo);
        EXPECT_EQ(Err::Number(), 0);
        if (c.errNo == dberr::None) {
            ASSERT_TRUE(db);
            EXPECT_TRUE(db->isOpen());
            EXPECT_EQ(db->path(), c.path);
        } else {
            EXPECT_EQ(db, before) << "a failed open keeps the reference it held";
        }
    }
}

class CountMemoryStates : public ::testing::Test {
protected:
    void SetUp() override { resetSharedState(); }
    StudyDbFixture fx;

    std::shared_ptr<Recordset> wordTable(const std::vector<WordRow>& rows)
    {
        EXPECT_TRUE(fx.create({.jtdic = rows}));
        db = fx.open();
        auto rs = db->OpenRecordset(JTDIC);
        rs->setIndex(fld英語);
        return rs;
    }
    std::shared_ptr<Database> db;
};

TEST_F(CountMemoryStates, CountsEachStateUpToTheFirstZzzzHeadword)
{
    auto rs = wordTable({{QStringLiteral("b"), {}, QStringLiteral("1")},
                         {QStringLiteral("a"), {}, QStringLiteral("0")},
                         {QStringLiteral("c"), {}, QStringLiteral("2")},
                         {QStringLiteral("d"), {}, QStringLiteral("2")},
                         {QStringLiteral("e"), {}, QStringLiteral("7")},
                         {QStringLiteral("f"), {}, QVariant()},
                         {QStringLiteral("g"), {}, QString()},
                         {QStringLiteral("h"), {}, QStringLiteral("x")},
                         {QStringLiteral("zzzza"), {}, QStringLiteral("0")},
                         {QStringLiteral("ZZZZb"), {}, QStringLiteral("0")},
                         {conditionsRowKey, QStringLiteral("00"), QStringLiteral("0")}});
    statisticsCounters.記憶単熟高校 = {5, 5, 5};
    countMemoryStates(rs, 0);
    EXPECT_EQ(statisticsCounters.記憶単熟中学, (StatisticsCounters::States{2, 1, 1}));
    EXPECT_EQ(statisticsCounters.記憶単熟高校, (StatisticsCounters::States{5, 5, 5}));
    EXPECT_EQ(rs->text(fld英語), QStringLiteral("zzzza"));

    rs->MoveFirst();
    countMemoryStates(rs, 2);
    EXPECT_EQ(statisticsCounters.記憶単熟専門, (StatisticsCounters::States{2, 1, 1}));
}

TEST_F(CountMemoryStates, OtherCourseChangesNothingAndControlRowFirstCountsNothing)
{
    auto rs = wordTable({{conditionsRowKey, QStringLiteral("00"), QStringLiteral("0")}});
    statisticsCounters.記憶単熟中学 = {1, 2, 3};
    for (int course : {3, -1}) {
        countMemoryStates(rs, course);
        EXPECT_EQ(statisticsCounters.記憶単熟中学, (StatisticsCounters::States{1, 2, 3}));
    }
    countMemoryStates(rs, 0);
    EXPECT_EQ(statisticsCounters.記憶単熟中学, (StatisticsCounters::States{0, 0, 0}));

    Err::Clear();
    countMemoryStates(nullptr, 1);
    EXPECT_EQ(Err::Number(), errors::ObjectNotSet);
}

TEST_F(CountMemoryStates, CountsPast32767WithoutWrapping)
{
    std::vector<WordRow> rows;
    for (int i = 0; i < 40000; ++i)
        rows.push_back({QStringLiteral("w%1").arg(i, 5, 10, QLatin1Char('0'))});
    auto rs = wordTable(rows);
    countMemoryStates(rs, 1);
    EXPECT_EQ(statisticsCounters.記憶単熟高校, (StatisticsCounters::States{0, 0, 40000}));
}

TEST_F(CountMemoryStates, SentencesCountByTheirRangeUpToTheControlRows)
{
    std::vector<SentenceRow> rows = {{QStringLiteral("012345"), QStringLiteral("0")}, {QStringLiteral("412345"), QStringLiteral("1")},
                                     {QStringLiteral("512345"), QStringLiteral("2")}, {QStringLiteral("812345"), QStringLiteral("0")},
                                     {QStringLiteral("912345"), QStringLiteral("1")}, {QStringLiteral("A12345"), QStringLiteral("2")},
                                     {QStringLiteral("512346"), QString()},           {courseRowKey, QStringLiteral("2")},
                                     {QStringLiteral("zzzzzz9"), QStringLiteral("2")}};
    // More items of one state than a 16-bit count holds.
    for (int i = 0; i < 32768; ++i)
        rows.push_back({QStringLiteral("3%1").arg(i, 5, 10, QLatin1Char('0')), QStringLiteral("2")});
    ASSERT_TRUE(fx.create({.bdic = rows}));
    db = fx.open();
    auto rs = db->OpenRecordset(BDIC);
    rs->setIndex(fld文番);
    statisticsCounters.記憶単熟中学 = {5, 5, 5};
    countSentenceStates(rs);
    EXPECT_EQ(statisticsCounters.記憶文中学, (StatisticsCounters::States{32768, 1, 1}));
    EXPECT_EQ(statisticsCounters.記憶文高校, (StatisticsCounters::States{1, 0, 1}));
    EXPECT_EQ(statisticsCounters.記憶文専門, (StatisticsCounters::States{0, 1, 0}));
    EXPECT_EQ(statisticsCounters.記憶単熟中学, (StatisticsCounters::States{5, 5, 5}));
    EXPECT_EQ(rs->text(fld文番), courseRowKey);
}

TEST(StudyDbCodes, SentenceCourseLevelAndSpecialistTables)
{
    struct Case {
        const char* number;
        const char* course;
        const char* level;
    };
    const Case cases[] = {{"012345", "0", "00"}, {"412345", "0", "04"}, {"512345", "1", "05"},
                          {"812345", "1", "08"}, {"900001", "2", "09"}, {"zzzzz1", "", "0z"}};
    for (const Case& c : cases) {
        EXPECT_EQ(sentenceCourse(QString::fromLatin1(c.number)), QString::fromLatin1(c.course)) << c.number;
        EXPECT_EQ(sentenceLevel(QString::fromLatin1(c.number)), QString::fromLatin1(c.level)) << c.number;
    }

    StudyDbFixture fx;
    ASSERT_TRUE(fx.create({.specialist = {{QStringLiteral("Medicine"), {}},
                                          {QStringLiteral("MSysObjects"), {}},
                                          {QStringLiteral("usysLog"), {}},
                                          {QStringLiteral("医学用語"), {}}}}));
    EXPECT_EQ(specialistTableNames(*fx.open()), (QStringList{QStringLiteral("Medicine"), QStringLiteral("医学用語")}));
}

TEST(StudyDbFixtureRoundTrip, RowsReadBackInIndexOrderWithNullKept)
{
    StudyDbFixture fx;
    ASSERT_TRUE(fx.create({.jtdic = {{QStringLiteral("pen"), QStringLiteral("02"), QStringLiteral("1"),
                                      QStringLiteral("03"), QStringLiteral("pen|||")},
                                     {QStringLiteral("Apple")}},
                           .bdic = {{courseRowKey, QStringLiteral("1")}, {QStringLiteral("512345")}}}));
    const auto words = fx.wordRows(JTDIC);
    ASSERT_EQ(words.size(), 2u);
    EXPECT_EQ(words[0].headword, QStringLiteral("Apple"));
    EXPECT_EQ(words[1].record.toString(), QStringLiteral("pen|||"));
    EXPECT_FALSE(words[1].readAloud.isValid());
    const auto sentences = fx.sentenceRows();
    ASSERT_EQ(sentences.size(), 2u);
    EXPECT_EQ(sentences[0].number, QStringLiteral("512345"));
    EXPECT_EQ(sentences[1].state.toString(), QStringLiteral("1"));
}
