// The headword index of the lesson-file maker: reading a word table, the merge of JTDIC and STDIC,
// the idiom tails, the dump file's lines and the look-up of a word.
#include "lesson_maker/HeadwordIndex.h"

#include "platform/text/TextMatch.h"
#include "study/database/StudyDb.h"
#include "support/QtPrinting.h"
#include "support/StudyDbFixture.h"

#include <gtest/gtest.h>

namespace {

using platform::textMatchFold;

// Turns UTF-8 literals into a list in the given order, so the Japanese and full-width entries
// compare as QStrings.
QStringList words(std::initializer_list<const char*> list)
{
    QStringList out;
    for (const char* w : list)
        out << QString::fromUtf8(w);
    return out;
}

// The merge interleaves the two lists by folded comparison and keeps the junior spelling of a tie
// ("Japan", not "japan"); when one side is empty the other comes back in its own order, unsorted.
TEST(HeadwordMerge, CasesAsATable)
{
    const QString sixty(60, QLatin1Char('x'));
    struct Case {
        const char* name;
        QStringList junior, senior, merged;
    } cases[] = {
        {"one spelling per headword, the junior one", words({"apple", "Japan", "zoo"}), words({"bank", "japan"}),
         words({"apple", "bank", "Japan", "zoo"})},
        {"STDIC empty", words({"b", "a", "c"}), {}, words({"b", "a", "c"})},
        {"JTDIC empty", {}, words({"x", "y"}), words({"x", "y"})},
        {"both empty", {}, {}, {}},
        {"a tie on the last senior headword leaves the junior rest", words({"a", "m", "n", "o"}), words({"b", "m"}),
         words({"a", "b", "m", "n", "o"})},
        {"a long headword stays whole", QStringList{sixty}, words({"abc"}), QStringList{QStringLiteral("abc"), sixty}},
        {"full-width and half-width count as one", words({"ＡＢＣ"}), words({"abc", "abd"}), words({"ＡＢＣ", "abd"})},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mergeHeadwords(c.junior, c.senior), c.merged) << c.name;
}

TEST(HeadwordMerge, KeepsEveryHeadwordPastTheOldArraySizes)
{
    // 6,000 junior and 16,000 senior headwords, a tenth of them idioms: all 22,000 stay, with every tail.
    QStringList junior, senior;
    // Numbers padded to five digits keep the rows in order; every tenth junior ends in " up" (one
    // tail each, 600) and every tenth senior in " in time" (two tails each, 3,200).
    for (int i = 0; i < 6000; ++i)
        junior << QStringLiteral("j%1%2").arg(i, 5, 10, QLatin1Char('0')).arg(i % 10 == 0 ? " up" : "");
    for (int i = 0; i < 16000; ++i)
        senior << QStringLiteral("s%1%2").arg(i, 5, 10, QLatin1Char('0')).arg(i % 10 == 0 ? " in time" : "");
    const HeadwordIndex idx = buildHeadwordIndex(mergeHeadwords(junior, senior));
    EXPECT_EQ(idx.headwordCount(), 22000);
    EXPECT_EQ(idx.phraseTailCount(), 600 + 2 * 1600);
    EXPECT_EQ(headwordDumpLines(idx).size(), 22000 + 3800);
    EXPECT_EQ(headwordDumpLines(idx).last(), QStringLiteral(" 25800time"));
}

TEST(HeadwordMerge, ReadsTablesInIndexOrderWithoutControlRowsOrBlanks)
{
    StudyDbFixture fx;
    const QString sixty = QStringLiteral("a very long idiom that goes on and on well past fifty chars!");
    ASSERT_EQ(sixty.size(), 60);
    // The junior table holds an unsorted order, trailing-blank and blank-only rows, two control
    // rows and a 60-character idiom; only the four real headwords come back, trimmed and in index
    // order.
    ASSERT_TRUE(fx.create({.jtdic = {{"Japan"}, {"apple"}, {"bread  "}, {"   "}, {conditionsRowKey},
                                     {wordEndKey + "x"}, {sixty}},
                           .stdic = {{"japan"}, {"bank"}}}));
    auto db = fx.open();
    ASSERT_TRUE(db);
    int yields = 0;
    // The callback is counted; for this table it is expected to be called once.
    const QStringList junior = readWordTableHeadwords(db->OpenRecordset(JTDIC), [&] { ++yields; return true; });
    EXPECT_EQ(junior, QStringList({sixty, "apple", "bread", "Japan"}));
    EXPECT_EQ(yields, 1);
    const QStringList senior = readWordTableHeadwords(db->OpenRecordset(STDIC));
    EXPECT_EQ(mergeHeadwords(junior, senior), QStringList({sixty, "apple", "bank", "bread", "Japan"}));
    // A null recordset gives an empty list.
    EXPECT_TRUE(readWordTableHeadwords(nullptr).isEmpty());
}

TEST(PhraseTails, TailsAndDumpLines)
{
    const HeadwordIndex idx = buildHeadwordIndex(
        words({"part", "take", "take part in", "as well as", "a b c d e f g h i j", "two  blanks"}));
    // Every tail after a first blank (in headword order), then after a second blank, and so on.
    const QStringList tails = words({"part in", "well as", "b c d e f g h i j", " blanks", "in", "as",
                                     "c d e f g h i j", "blanks", "d e f g h i j", "e f g h i j", "f g h i j",
                                     "g h i j", "h i j", "i j"});
    // "two  blanks" has two blanks in a row, so it yields " blanks" and then "blanks".
    EXPECT_EQ(idx.phraseTails, tails);
    // Each head plus its tail rebuilds the headword it came from.
    for (int t = 0; t < idx.phraseTailCount(); ++t)
        EXPECT_TRUE(idx.headwords.contains(idx.phraseHeads[t] + idx.phraseTails[t])) << t;
    EXPECT_EQ(idx.phraseHeads[0], QStringLiteral("take "));
    EXPECT_EQ(idx.phraseHeads[4], QStringLiteral("take part "));

    const HeadwordIndex small = buildHeadwordIndex(words({"part", "take", "take part in"}));
    // The three headwords are numbered 1 to 3, then the tails of "take part in" are numbered 4 and
    // 5.
    EXPECT_EQ(headwordDumpLines(small),
              QStringList({" 1part", " 2take", " 3take part in", " 4part in", " 5in"}));
    EXPECT_TRUE(headwordDumpLines(buildHeadwordIndex({})).isEmpty());
}

// Head rows are the headwords that begin with the word after folding; found needs a whole folded
// match, so "abl" lists three rows but finds none.
TEST(HeadwordLookUp, CasesAsATable)
{
    const HeadwordIndex idx = buildHeadwordIndex(words({"able", "able to", "ablaze", "Abroad", "as well", "as well as",
                                                         "Japan", "take part in", "well", "well done", "well well well"}));
    struct Case {
        const char* word;
        QStringList headRows;
        bool found;
        const char* stored;
        int tailCount;
        QStringList phrases;
    } cases[] = {
        {"Able", words({"able", "able to"}), true, "able", 0, {}},
        {"abl", words({"able", "able to", "ablaze"}), false, "", 0, {}},
        {"abroad", words({"Abroad"}), true, "Abroad", 0, {}},
        {"JAPAN", words({"Japan"}), true, "Japan", 0, {}},
        {"part", {}, false, "", 1, words({"take part in"})},
        // well: through "well as" and "well", and a headword two of whose tails begin with it, once.
        {"well", words({"well", "well done", "well well well"}), true, "well", 4, words({"as well", "as well as", "well well well"})},
        {"zebra", {}, false, "", 0, {}},
    };
    for (const Case& c : cases) {
        const HeadwordLookUp f = lookUpWord(idx, QString::fromUtf8(c.word));
        EXPECT_EQ(f.headRows, c.headRows) << c.word;
        EXPECT_EQ(f.headMatchCount, c.headRows.size()) << c.word;
        EXPECT_EQ(f.headwordFound, c.found) << c.word;
        EXPECT_EQ(f.storedHeadword, QString::fromUtf8(c.stored)) << c.word;
        // Tail matches count every tail beginning with the word, while phraseMatches lists each
        // headword once.
        EXPECT_EQ(f.tailMatchCount, c.tailCount) << c.word;
        EXPECT_EQ(f.phraseMatches, c.phrases) << c.word;
    }
}

TEST(HeadwordLookUp, ExactSpellingWinsAndTheLimitKeepsTheLastMatch)
{
    const HeadwordIndex both = buildHeadwordIndex(words({"Polish", "polish"}));
    // An exact spelling wins; "POLISH" has none and gets "Polish", the first in index order.
    EXPECT_EQ(lookUpWord(both, "polish").storedHeadword, QStringLiteral("polish"));
    EXPECT_EQ(lookUpWord(both, "Polish").storedHeadword, QStringLiteral("Polish"));
    EXPECT_EQ(lookUpWord(both, "POLISH").storedHeadword, QStringLiteral("Polish"));

    QStringList many;
    for (int i = 0; i < 2500; ++i)
        many << QStringLiteral("a%1").arg(i, 4, 10, QLatin1Char('0'));
    const HeadwordLookUp f = lookUpWord(buildHeadwordIndex(many), "a");
    // 2,500 matches stop at 2,000 rows, and later matches overwrite the last row, which ends as
    // a2499.
    EXPECT_EQ(f.headMatchCount, 2000);
    ASSERT_EQ(f.headRows.size(), 2000);
    EXPECT_EQ(f.headRows[1998], QStringLiteral("a1998"));
    EXPECT_EQ(f.headRows[1999], QStringLiteral("a2499"));
}

TEST(TextMatch, FoldsCaseWidthAndKana)
{
    // Folding turns full-width and upper-case letters into ASCII lower case and turns katakana and
    // half-width katakana into the same hiragana, four characters here, but it keeps accents.
    EXPECT_EQ(textMatchFold(u"ＡｂC"), QStringLiteral("abc"));
    EXPECT_EQ(textMatchFold(u"カタカナ"), textMatchFold(u"かたかな"));
    EXPECT_EQ(textMatchFold(u"ｶﾀｶﾅ"), textMatchFold(u"かたかな"));
    EXPECT_EQ(textMatchFold(u"ｶﾀｶﾅ").size(), 4);
    EXPECT_NE(textMatchFold(u"resume"), textMatchFold(u"résumé"));
    EXPECT_LT(compareFolded(textMatchFold(u"Apple"), textMatchFold(u"banana")), 0);
    EXPECT_EQ(compareFolded(textMatchFold(u"Apple"), textMatchFold(u"APPLE")), 0);
}

}  // namespace
