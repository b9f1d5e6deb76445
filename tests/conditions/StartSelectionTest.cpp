// Method sources, last-run rules and start-item lists of the conditions screen.
#include "conditions/StartSelection.h"
#include "study/database/StudyDb.h"
#include "support/StudyDbFixture.h"

#include <gtest/gtest.h>

// Methods pair by source: "0" with "1", "2" with "3", "4" with "5". An empty code, or an unknown
// one such as "6", shares a source with nothing, not even an identical code.
TEST(StartSelection, SourcesOfTheMethods)
{
    EXPECT_TRUE(sameSource("0", "1"));
    EXPECT_TRUE(sameSource("2", "3"));
    EXPECT_TRUE(sameSource("5", "4"));
    EXPECT_FALSE(sameSource("1", "2"));
    EXPECT_FALSE(sameSource("3", "4"));
    EXPECT_FALSE(sameSource("", ""));
    EXPECT_FALSE(sameSource("6", "7"));
    EXPECT_TRUE(isLessonMethod("1"));
    EXPECT_FALSE(isLessonMethod("2"));
}

TEST(StartSelection, WhetherTheLastRunItemCanBeUsed)
{
    struct Case { QString runMethod, method, fileNow, lastFile; LastRunItemUse use; };
    // Within one source the file names are compared after trimming, so " unit1.txt " matches
    // "unit1.txt". Lesson methods with a differing or empty current file give LessonFileDiffers.
    // Word and sentence methods ignore file names, and differing sources give SourceDiffers even
    // when the files match.
    const Case cases[] = {
        {"0", "1", "unit1.txt", " unit1.txt ", LastRunItemUse::Usable},
        {"0", "0", "unit2.txt", "unit1.txt", LastRunItemUse::LessonFileDiffers},
        {"1", "0", "", "unit1.txt", LastRunItemUse::LessonFileDiffers},
        {"2", "3", "x", "y", LastRunItemUse::Usable},
        {"4", "5", "", "", LastRunItemUse::Usable},
        {"0", "2", "unit1.txt", "unit1.txt", LastRunItemUse::SourceDiffers},
        {"3", "4", "", "", LastRunItemUse::SourceDiffers},
    };
    // The failure output names the two methods of the failing case.
    for (const Case& c : cases)
        EXPECT_EQ(lastRunItemUse(c.runMethod, c.method, c.fileNow, c.lastFile), c.use)
            << c.runMethod.toStdString() << c.method.toStdString();
}

TEST(StartSelection, Messages)
{
    // The last file is embedded exactly as passed, blanks included, before ≠, with the current
    // file (empty here) after it.
    EXPECT_EQ(lessonFileDiffersMessage(" unit1.txt ", ""),
              "開始英語の指定が\r\n「・前回と同じ英語から」、「・前回の最後に続けて」の場合は\r\n"
              "前回と「同じレッスンファイル」、「同じ練習対象の選択方法」でなければなりません。 \r\n"
              "unit1.txt≠\r\n今回は最初から実行します。");
    EXPECT_EQ(methodDiffersMessage(),
              "開始英語の指定が\r\n「・前回と同じ英語から」、「・前回の最後に続けて」の場合は\r\n"
              "前回と「同じレッスンファイル」、「同じ練習対象の選択方法」でなければなりません。\r\n"
              "今回は最初から実行します。");
}

TEST(StartSelection, LessonListShowsTheFirstLineThatIsNoComment)
{
    // Keys are 1-based. A count of 4 reads keys 1 to 4, so key 5 is never read.
    std::vector<QString> keys(10);
    keys[1] = "* unit 1";
    keys[2] = "*";
    keys[3] = "012345･This is a sentence line beyond 25";
    keys[4] = "  apple  ";
    keys[5] = "never listed";
    const StartList list = lessonStartList(keys, 4);
    // Lines starting with * stay as they are, longer lines are cut to 25 characters, and "  apple
    // " is trimmed. `first` is the first entry without *.
    EXPECT_EQ(list.entries, QStringList({"* unit 1", "*", "012345･This is a sentence", "apple"}));
    EXPECT_EQ(list.first, "012345･This is a sentence");
    EXPECT_TRUE(lessonStartList(keys, 0).entries.isEmpty());
}

TEST(StartSelection, SentenceEntries)
{
    // The question is cut after its first bar, and to at most 10 characters: "Hows|" is 5, and
    // "abcdefghijkl|x" becomes "abcdefghij".
    EXPECT_EQ(sentenceEntry("012345", "Hows|答え|"), "012345･Hows|");
    EXPECT_EQ(sentenceEntry("012345", "abcdefghijkl|x"), "012345･abcdefghij");
    EXPECT_EQ(sentenceEntry("012345", "no bar in this question"), "012345･no bar in ");
}

TEST(StartSelection, WordListTakesEveryHundredthHeadwordBeforeTheEndKey)
{
    std::vector<WordRow> rows;
    for (int i = 0; i < 250; ++i)
        rows.push_back({QStringLiteral("w%1").arg(i, 4, 10, QChar(u'0'))});
    rows.push_back({wordEndKey});
    rows.push_back({conditionsRowKey});
    StudyDbFixture fx;
    fx.create({.stdic = rows});
    auto db = fx.open();
    ASSERT_TRUE(db);
    auto rs = db->OpenRecordset("STDIC");
    ASSERT_TRUE(rs && rs->setIndex("英語"));
    // The list takes records 1, 101 and 201 in 英語 order, and `first` is record 1.
    const StartList list = wordStartList(*rs);
    EXPECT_EQ(list.entries, QStringList({"w0000", "w0100", "w0200"}));
    EXPECT_EQ(list.first, "w0000");

    // The end key at a multiple of 100, and the conditions row after it, are never listed.
    std::vector<WordRow> exact;
    for (int i = 0; i < 200; ++i)
        exact.push_back({QStringLiteral("w%1").arg(i, 4, 10, QChar(u'0'))});
    exact.push_back({wordEndKey});
    exact.push_back({conditionsRowKey});
    StudyDbFixture fx2;
    fx2.create({.jtdic = exact});
    auto db2 = fx2.open();
    auto rs2 = db2->OpenRecordset("JTDIC");
    ASSERT_TRUE(rs2 && rs2->setIndex("英語"));
    EXPECT_EQ(wordStartList(*rs2).entries, QStringList({"w0000", "w0100"}));
}

// 60 rows begin with 0, then 120 begin with 5. 高校 starts at the first 5 row and takes every 50th:
// 500000, 500050 and 500100. Each question is cut to 10 characters, for example "R0 long qu".
TEST(StartSelection, SentenceListsStartAtTheCourse)
{
    std::vector<SentenceRow> rows;
    for (int i = 0; i < 60; ++i)
        rows.push_back({QStringLiteral("0%1").arg(i, 5, 10, QChar(u'0')), "0", "00", QStringLiteral("Q%1|A|").arg(i)});
    for (int i = 0; i < 120; ++i)
        rows.push_back({QStringLiteral("5%1").arg(i, 5, 10, QChar(u'0')), "0", "00", QStringLiteral("R%1 long question|A|").arg(i)});
    rows.push_back({sentenceEndKey, "0", "00", "x"});
    rows.push_back({courseRowKey, "0", "00", "x"});
    StudyDbFixture fx;
    fx.create({.bdic = rows});
    auto db = fx.open();
    ASSERT_TRUE(db);
    auto rs = db->OpenRecordset("BDIC");
    ASSERT_TRUE(rs && rs->setIndex("文番"));

    const StartList senior = sentenceStartList(*rs, course高校);
    EXPECT_EQ(senior.entries, QStringList({"500000･R0 long qu", "500050･R50 long q", "500100･R100 long "}));
    EXPECT_EQ(senior.first, "500000･R0 long qu");

    const StartList specialist = sentenceStartList(*rs, course専門);
    // 専門 starts at record 1. Record 101 is the 41st 5 row, so its number is 500040.
    EXPECT_EQ(specialist.first, "000000･Q0|");
    EXPECT_EQ(specialist.entries.size(), 4);  // records 1, 51, 101 and 151 of 180
    EXPECT_EQ(specialist.entries[1], "000050･Q50|");
    EXPECT_EQ(specialist.entries[2], "500040･R40 long q");
}

TEST(StartSelection, LastRunOffer)
{
    const QString item = QString("apple").leftJustified(50, u' ');
    struct Case { QString summary; QString method; QString text2; QString offer; };
    // The cases read the summary as method digit, start-mode digit, a 50-character item, then the
    // file. An offer needs start mode 3 and the same source, and lesson methods also need Text2 to
    // match exactly. The item comes back trimmed.
    const Case cases[] = {
        {"23" + item, "3", "", "apple"},
        {"33" + item, "2", "", "apple"},
        {"22" + item, "2", "", ""},               // the last run did not start at a specified item
        {"23" + item, "4", "", ""},               // another source
        {"03" + item + "unit1.txt", "1", "unit1.txt", "apple"},
        {"03" + item + "unit1.txt", "1", " unit1.txt", ""},  // the file text must match exactly
        {"", "2", "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(lastRunOffer(c.summary, c.method, c.text2), c.offer) << c.summary.toStdString();
}
