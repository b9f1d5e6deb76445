// Building the practice set without a window: the filter of the conditions, the word and sentence
// loaders by course and range, the lesson-file path, the course's tables and the shuffle.
#include "DrillFixture.h"
#include "drill/PracticeSet.h"

#include <gtest/gtest.h>

#include <algorithm>

using platform::fixedWidth;

namespace {

// The drill screen as the loaders see it: counts its turns and windows, and can press Cancel.
struct FakeScreen : LoadingScreen {
    int yields = 0;
    int progressShown = 0;
    int cancelAtYield = 0;  // sets loadStop at this turn
    bool gone = false;      // the screen went away during a turn
    bool yield() override
    {
        ++yields;
        if (yields == cancelAtYield)
            drillState.loadStop = true;
        return !gone;
    }
    void showProgress() override { ++progressShown; }
};

QStringList kindsOfItems()
{
    QStringList out;
    for (int i = 1; i <= drillItems.itemCount; ++i)
        out << drillItems.文単熟[size_t(i)];
    return out;
}

TEST(PracticeSetFilter, LevelRangeAndMemoryFilter)
{
    struct Case {
        const char* level;
        const char* state;
        const char* from;
        const char* to;
        const char* mode;
        bool kept;
    };
    const Case cases[] = {
        {"10", "0", "03", "10", "5", true},  {"11", "0", "03", "10", "5", false}, {"02", "0", "03", "10", "5", false},
        {"03", "0", "03", "10", "5", true},  {"01", "0", "03", "10", "5", false},  // a sentence numbered 1xxxxx
        {"05", "0", "00", "10", "0", true},  {"05", "1", "00", "10", "0", false}, {"05", "1", "00", "10", "1", true},
        {"05", "2", "00", "10", "1", false}, {"05", "0", "00", "10", "2", false}, {"05", "1", "00", "10", "2", true},
        {"05", "2", "00", "10", "3", true},  {"05", "1", "00", "10", "3", false}, {"05", "0", "00", "10", "4", false},
        {"05", "1", "00", "10", "4", true},  {"05", "2", "00", "10", "4", true},  {"05", "", "00", "10", "5", true},
        {"05", "0", "00", "10", "9", false}, {"05", "0", "00", "10", "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(passesConditions(c.level, c.state, c.from, c.to, c.mode), c.kept)
            << c.level << " " << c.state << " " << c.from << "-" << c.to << " mode " << c.mode;
}

class PracticeSet : public DrillFixture {
protected:
    void load(const StudyDbContent& content, const QString& course)
    {
        createDb(content);
        openRunDatabase();
        practiceConditions.中高専 = course;
        EXPECT_EQ(openCourseTables(course), "");
    }
    FakeScreen screen;
};

TEST_F(PracticeSet, WordLoaderReadsItsRangeAndCountsRowsNotItems)
{
    std::vector<WordRow> words = numberedWords(10);
    for (size_t i = 0; i < words.size(); ++i)
        words[i].state = i % 2 == 0 ? "0" : "1";  // w001 全然, w002 うろ覚え, ...
    words.push_back({conditionsRowKey});
    struct Case {
        const char* startKey;
        int limit;
        const char* mode;
        QStringList items;
    };
    const Case cases[] = {
        {"000000", 200, "5", {"w001", "w002", "w003", "w004", "w005", "w006", "w007", "w008", "w009", "w010"}},
        {"w004", 5, "5", {"w004", "w005", "w006", "w007", "w008"}},
        {"w004", 5, "0", {"w005", "w007"}},  // dropped rows use up the read limit too
        {"w0095", 200, "5", {"w010"}},
        {"zzzz", 200, "5", {}},  // past the last item: the control row ends the range at once
    };
    load({.stdic = words}, course高校);
    for (const Case& c : cases) {
        drillItems.itemCount = 0;
        drillState.loadStop = false;
        drillItems.startKey = c.startKey;
        practiceConditions.maxReadWords = c.limit;
        practiceConditions.condMemoryMode = c.mode;
        EXPECT_EQ(readWordRange(screen), LoadOutcome::Finished);
        EXPECT_EQ(englishOfItems(), c.items) << c.startKey << " " << c.limit << " " << c.mode;
        EXPECT_TRUE(drillState.loadStop);
        if (c.items.value(0) == "w005") {
            EXPECT_EQ(drillItems.文単熟[1], "1");
            EXPECT_EQ(drillItems.itemKey[1], fixedWidth("w005", 60));
            EXPECT_EQ(drillItems.itemLevel[1], "05");
        }
    }
    EXPECT_EQ(screen.progressShown, 0);
}

TEST_F(PracticeSet, WordLoaderTakesTheCoursesOwnTableAndShowsProgressAboveAThousandRows)
{
    load({.jtdic = {{"apple", "3", "1", "07", "rec|"}}, .stdic = numberedWords(3)}, course中学);
    practiceConditions.maxReadWords = 1000;
    readWordRange(screen);
    EXPECT_EQ(englishOfItems(), QStringList{"apple"});
    EXPECT_EQ(drillItems.itemLevel[1], "03");
    EXPECT_EQ(drillItems.itemState[1], "1");
    EXPECT_EQ(drillItems.itemPracticeCount[1], 7);
    EXPECT_EQ(drillItems.itemRecord[1], "rec|");
    EXPECT_EQ(screen.progressShown, 0);

    drillItems.itemCount = 0;
    drillState.loadStop = false;
    practiceConditions.maxReadWords = 1001;
    readWordRange(screen);
    EXPECT_EQ(screen.progressShown, 1);
    EXPECT_EQ(drillState.loadMax, 1001);
}

TEST_F(PracticeSet, LoadersStopAtTwentyFiveThousandItemsWhateverTheReadLimit)
{
    load({.stdic = numberedWords(10), .bdic = {{"012345"}, {"012346"}, {"012347"}}}, course高校);
    practiceConditions.maxReadWords = 30000;  // a damaged conditions row
    drillItems.itemCount = DrillItems::maxItems - 2;
    readWordRange(screen);
    EXPECT_EQ(drillItems.itemCount, DrillItems::maxItems);

    practiceConditions.中高専 = course中学;
    practiceConditions.condMethod = "4";
    practiceConditions.maxReadSentences = 30000;
    drillState.loadStop = false;
    drillItems.itemCount = DrillItems::maxItems - 1;
    readSentenceRange(screen);
    EXPECT_EQ(drillItems.itemCount, DrillItems::maxItems);
}

TEST_F(PracticeSet, CancelKeepsWhatWasReadAndAGoneScreenStopsAtOnce)
{
    load({.stdic = numberedWords(5)}, course高校);
    screen.cancelAtYield = 1;
    readWordRange(screen);
    EXPECT_EQ(englishOfItems(), QStringList{"w001"});

    drillItems.itemCount = 0;
    drillState.loadStop = false;
    FakeScreen gone;
    gone.gone = true;
    EXPECT_EQ(readWordRange(gone), LoadOutcome::Abandoned);
    EXPECT_EQ(drillItems.itemCount, 0);
}

TEST_F(PracticeSet, SentenceLoaderReadsTheCoursesRange)
{
    std::vector<SentenceRow> rows;
    for (const char* n : {"012345", "123456", "499999", "500000", "612345", "899999", "900001", "950000"})
        rows.push_back({n});
    rows.push_back({courseRowKey, "1"});
    rows.push_back({drillSettingsRowKey, "2", "67", "0010005002000 2"});
    struct Case {
        QString course;
        const char* method;
        const char* startKey;
        QStringList items;
        const char* startKeyAfter;
    };
    const Case cases[] = {
        {course中学, "4", "000000", {"012345", "123456", "499999"}, "000000"},
        {course高校, "5", "000000", {"500000", "612345", "899999"}, "500000"},
        {course専門, "4", "000000", {"900001", "950000"}, "900000"},
        {course中学, "4", "612345･", {}, "612345･"},  // a start in the 高校 range is past the 中学 range
        {course中学, "2", "000000", {"012345", "123456", "499999"}, "000000"},
        {"7", "4", "000000", {"012345", "123456", "499999", "500000", "612345", "899999", "900001", "950000"}, "000000"},
    };
    createDb({.bdic = rows});
    openRunDatabase();
    for (const Case& c : cases) {
        drillItems.itemCount = 0;
        drillState.loadStop = false;
        practiceConditions.中高専 = c.course;
        practiceConditions.condMethod = c.method;
        drillItems.startKey = c.startKey;
        readSentenceRange(screen);
        EXPECT_EQ(englishOfItems(), c.items) << c.course.toStdString() << " " << c.startKey;
        EXPECT_EQ(drillItems.startKey, c.startKeyAfter);
    }
    EXPECT_EQ(drillItems.文単熟[1], "B");
    EXPECT_EQ(drillItems.itemLevel[1], "00");
    EXPECT_EQ(drillItems.itemLevel[8], "09");
}

// One lesson file: a comment, a "!" line, "May" where JTDIC holds only "may" and STDIC "May", a word in
// both tables, a sentence reference, a line of 70 characters, a word only in STDIC, a closing comment.
class LessonPath : public PracticeSet {
protected:
    void SetUp() override
    {
        PracticeSet::SetUp();
        long60 = QString(60, u'l');
        load({.jtdic = {{"may", "01"}, {"apple", "01"}, {"pear", "02"}},
              .stdic = {{"May", "02"}, {"apple", "03"}, {long60, "04"}, {"ocean", "05", "2"}},
              .bdic = {{"012345", "1", "03", "I am a student.|I am a student.^|"}}},
             course中学);
        fileLines = {"*レッスン", "May", "!draft", "apple", "012345･I am a student.", long60 + "tenmore...",
                     "ocean", "*end", "pear"};
        count = storeLessonLines(fileLines);
    }
    QString long60;
    QStringList fileLines;
    int count = 0;
};

TEST_F(LessonPath, KeepsHeadwordAndSentenceLinesCutToSixtyCharacters)
{
    EXPECT_EQ(count, 6);
    EXPECT_EQ(drillItems.itemKey[1], fixedWidth("May", 60));
    EXPECT_EQ(drillItems.itemKey[4], long60);
    EXPECT_EQ(lookUpPanel.lineBuffer, "pear");
}

TEST_F(LessonPath, MatchesExactHeadwordsInTheCoursesOrderAndSentenceReferences)
{
    EXPECT_EQ(matchLessonLines(screen, count, 1), LoadOutcome::Finished);
    EXPECT_EQ(englishOfItems(), (QStringList{"May", "apple", "012345", long60, "ocean", "pear"}));
    EXPECT_EQ(kindsOfItems(), (QStringList{"2", "1", "B", "2", "2", "1"}));
    EXPECT_EQ(drillItems.itemLevel[2], "01");  // apple from JTDIC, searched first in course 中学
    EXPECT_EQ(drillItems.itemLevel[3], "00");
    EXPECT_EQ(drillItems.itemPracticeCount[3], 3);
    // A turn before line 2, and one after the walk over "may" in JTDIC, which differs in case only.
    EXPECT_EQ(screen.yields, 2);
}

TEST_F(LessonPath, StartLineCountsKeptLinesOnly)
{
    struct Case {
        QString startKey;
        int line;
    };
    const Case cases[] = {
        {"apple", 2},           // the fourth line of the file, after a comment and a "!" line
        {"012345･", 3},         // a sentence reference by its number
        {"012345･other", 3},
        {"pear", 1},            // the last kept line starts at the first
        {"*レッスン", 1},        // comments are not kept
        {"nothing", 1},
        {"", 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(lessonStartLineOf(count, c.startKey), c.line) << c.startKey.toStdString();
}

TEST_F(LessonPath, StartOnADroppedItemStartsAtTheItemBeforeIt)
{
    practiceConditions.condMemoryMode = "1";  // ocean is 完全 and goes
    matchLessonLines(screen, count, 5);
    EXPECT_EQ(englishOfItems(), (QStringList{"May", "apple", "012345", long60, "pear"}));
    EXPECT_EQ(drillItems.startPos, 4);
}

TEST_F(LessonPath, CancelBeforeTheStartLineStartsAtTheFirstItem)
{
    drillItems.startPos = 5;
    screen.cancelAtYield = 1;  // the walk over "may", during line 1
    matchLessonLines(screen, count, 5);
    EXPECT_EQ(englishOfItems(), QStringList{"May"});
    EXPECT_EQ(drillItems.startPos, 1);
}

TEST_F(PracticeSet, SpecialistCourseSearchesItsTableThenSeniorThenJunior)
{
    load({.jtdic = {{"pear"}}, .stdic = {{"ocean"}}, .specialist = {{"Marlith", {{"aorta"}}}}}, course中学);
    practiceConditions.specialistTableName = "Marlith";
    EXPECT_EQ(openCourseTables(course専門), "");
    EXPECT_EQ(sessionData.tableNames[1], "Marlith");
    EXPECT_EQ(sessionData.tableNames[2], STDIC);
    EXPECT_EQ(sessionData.tableNames[3], JTDIC);
    EXPECT_EQ(practiceConditions.specialistTableName, fixedWidth("Marlith", 25));
    EXPECT_EQ(lookUpPanel.rsLookup2, sessionData.rsTDIC);
    EXPECT_EQ(lookUpPanel.rsLookup1, sessionData.rsTDIC2);
    EXPECT_EQ(lookUpPanel.rsLookup0, sessionData.rsTDIC3);

    practiceConditions.中高専 = course専門;
    const int n = storeLessonLines({"aorta", "ocean", "pear"});
    matchLessonLines(screen, n, 1);
    EXPECT_EQ(kindsOfItems(), (QStringList{"1", "2", "3"}));
}

TEST_F(PracticeSet, CourseTablesAndTheirLookUpReferences)
{
    load({.jtdic = {{"pear"}}, .stdic = {{"ocean"}}}, course中学);
    EXPECT_EQ(sessionData.tableNames[1], JTDIC);
    EXPECT_EQ(lookUpPanel.rsLookup0, sessionData.rsTDIC);
    EXPECT_EQ(lookUpPanel.rsLookup1, sessionData.rsTDIC2);
    EXPECT_FALSE(sessionData.rsTDIC3);

    EXPECT_EQ(openCourseTables(course高校), "");
    EXPECT_EQ(sessionData.tableNames[1], STDIC);
    EXPECT_EQ(sessionData.tableNames[2], JTDIC);
    EXPECT_EQ(lookUpPanel.rsLookup1, sessionData.rsTDIC);
    EXPECT_EQ(lookUpPanel.rsLookup0, sessionData.rsTDIC2);

    // A specialist table the database does not hold is named and nothing of it is opened.
    practiceConditions.specialistTableName = "Gone";
    sessionData.rsTDIC.reset();
    EXPECT_EQ(openCourseTables(course専門), "Gone");
    EXPECT_FALSE(sessionData.rsTDIC);
    practiceConditions.specialistTableName = JTDIC;  // not a specialist table either
    EXPECT_EQ(openCourseTables(course専門), JTDIC);
}

TEST_F(PracticeSet, ShuffleMovesOnlyTheItemsAfterTheStartOnAFixedSeed)
{
    auto fill = [](int n) {
        drillItems.itemCount = n;
        for (int i = 1; i <= n; ++i) {
            drillItems.itemEnglish[size_t(i)] = QString::number(i);
            drillItems.itemAsked[size_t(i)] = i == 2;
        }
    };
    fill(10);
    drillItems.startPos = 3;
    platform::Random::seed(11);
    shuffleAfterStart();
    const QStringList first = englishOfItems();
    EXPECT_EQ(first.mid(0, 3), (QStringList{"1", "2", "3"}));
    EXPECT_NE(first, (QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
    QStringList sorted = first;
    std::sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
    EXPECT_EQ(sorted, (QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
    EXPECT_TRUE(drillItems.itemAsked[2]);  // the asked flags stay in place

    fill(10);
    platform::Random::seed(11);
    shuffleAfterStart();
    EXPECT_EQ(englishOfItems(), first);  // the same seed draws the same order

    fill(5);
    drillItems.startPos = 4;  // one item after the start: nothing to shuffle
    shuffleAfterStart();
    EXPECT_EQ(englishOfItems(), (QStringList{"1", "2", "3", "4", "5"}));
}

}  // namespace
