// Judging typed answers: codes, positions, accepted variants and their order, compare modes.
#include "study/items/AnswerJudging.h"
#include "study/items/ItemRecords.h"
#include "study/SharedState.h"
#include "study/SharedTables.h"

#include <gtest/gtest.h>

namespace {

// The cases show the first flag turning off case sensitivity, and newTableMode also ignoring
// blanks and hyphens.
const CompareMode exact{false, false, false};
const CompareMode caseless{true, false, false};
const CompareMode newTableMode{true, true, true};  // what a new conditions record stores

const ContractionList& contractions()
{
    // The static initialiser calls fillSharedTables only on the first call, so every test shares
    // one filled contraction list.
    static const bool filled = (fillSharedTables(), true);
    (void)filled;
    return sharedTables.contractionList;
}

QString part(const QString& answer, const QString& markInfo)
{
    return "000" + QString::number(answer.size()).rightJustified(3, u'0') + answer + markInfo + u'^';
}

CurrentItem sentenceItem(const QString& answer, const QString& markInfo)
{
    CurrentItem item;
    QString unused;
    // The record is a question, '|', the part and a closing '|'; the last argument's output is not
    // needed here.
    parseItemRecordInto(item, "問題|" + part(answer, markInfo) + "|", "000001", "B", unused);
    return item;
}

CurrentItem wordItem(const QString& headword, const QString& synonyms)
{
    CurrentItem item;
    // A word item: the headword padded with blanks to 60 characters, the synonyms field and a
    // meaning field, with the parser writing the answer into item.curAnswer.
    parseItemRecordInto(item, "|" + synonyms + "|000意味^|", headword.leftJustified(60, u' '), "1", item.curAnswer);
    return item;
}

// code is what judgeTypedAnswer returns; diffStart and diffEnd matter only when it is 3 or more,
// judgeResult only for a sentence matched with code 2.
struct Case {
    const char* what;
    bool sentence;
    QString answer, marks;  // headword and synonyms, or answer part and markInfo
    CompareMode mode;
    QString typed;
    int code, diffStart, diffEnd, judgeResult;
};

TEST(AnswerJudging, CodesAndPositions)
{
    const QString student = "I am a student.";
    const QString contraction = "000001000105001";
    const QString optional = "09130000";
    const QString soTall = "00000001071002so";
    const Case cases[] = {
        {"headword, other case", false, "record", "register^", caseless, "Record", 1, 0, 0, 0},
        {"synonym", false, "record", "register^", caseless, "Register", 2, 0, 0, 0},
        {"misspelt word", false, "record", "register^", caseless, "recod", 3, 5, 5, 0},
        {"case matters", false, "record", "", exact, "Record", 3, 1, 1, 0},
        {"reference exhausted first", false, "ab", "", exact, "xab", 3, 1, 2, 0},
        {"blanks kept around the typed word", false, "record", "", exact, "  record ", 1, 0, 0, 0},
        {"exact part", true, student, contraction, exact, "I am a student.", 1, 0, 0, 0},
        {"contracted variant", true, student, contraction, exact, "I'm a student.", 2, 0, 0, 0},
        {"final period missing", true, student, contraction, exact, "I am a student", 4, 15, 14, 0},
        {"period missing, blanks ignored", true, student, contraction, newTableMode, "I am a  student", 4, 15, 15, 0},
        {"wrong final mark", true, "Is it a pen?", "00000000", exact, "Is it a pen.", 5, 12, 12, 0},
        {"wrong letter", true, "I have a pen.", "00000000", exact, "I has a pen.", 3, 5, 5, 0},
        {"optional part left out", true, "I think that he is right.", optional, exact, "I think he is right.", 2, 0, 0, 0},
        {"designated synonym", true, "He is very tall.", soTall, exact, "He is so tall.", 2, 0, 0, 1},
        {"blanks and hyphens ignored", true, "It is a well-known fact.", "00000000", newTableMode,
         "It is a wellknown  fact .", 1, 0, 0, 0},
        {"only blanks and hyphens", true, "I have a pen.", "00000000", newTableMode, " - -", 3, 1, 3, 0},
        {"typed text is only the start", true, "He is very tall.", soTall, exact, "He i", 3, 5, 5, 0},
        {"second mark after the right one", true, "I have a pen.", "00000000", exact, "I have a pen.!", 3, 14, 14, 0},
        {"last letter wrong, blanks ignored", true, "He is very tall.", "00000000", newTableMode, "He is very talk",
         3, 15, 15, 0},
        {"mark in place of the last letter", true, "ab.", "00000000", newTableMode, "a!", 3, 2, 2, 0},
    };
    const ContractionList& list = contractions();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        CurrentItem item = k.sentence ? sentenceItem(k.answer, k.marks) : wordItem(k.answer, k.marks);
        // Seeded with -1, so a variant match that never sets it is caught.
        item.judgeResult = -1;
        const int code = judgeTypedAnswer(item, k.sentence, 1, k.typed, k.mode, list);
        EXPECT_EQ(code, k.code);
        // The stored typed answer is trimmed, so "  record " is kept as "record".
        EXPECT_EQ(item.typedAnswer, k.typed.trimmed());
        if (code >= 3) {
            EXPECT_EQ(item.diffStart, k.diffStart);
            EXPECT_EQ(item.diffEnd, k.diffEnd);
        }
        if (code == 2 && k.sentence) {
            EXPECT_EQ(item.judgeResult, k.judgeResult);
        }
    }
}

TEST(AnswerJudging, DesignatedSynonymTestIsAPlainSubstringTest)
{
    // The optional part left out is variant 1; "he" (the designated synonym of slot 2) occurs in it.
    CurrentItem item = sentenceItem("I think that he is right.", "09130001202402he");
    // Each of the three typed forms is accepted with code 2. judgeResult comes out 1, 2 and 3 as
    // the form leaves out "that", repeats "he", or does both.
    EXPECT_EQ(judgeTypedAnswer(item, true, 1, "I think he is right.", exact, contractions()), 2);
    EXPECT_EQ(item.judgeResult, 1);
    EXPECT_EQ(judgeTypedAnswer(item, true, 1, "I think that he is he.", exact, contractions()), 2);
    EXPECT_EQ(item.judgeResult, 2);
    EXPECT_EQ(judgeTypedAnswer(item, true, 1, "I think he is he.", exact, contractions()), 2);
    EXPECT_EQ(item.judgeResult, 3);
}

// Variants are listed in the order they are built: each single replacement, then the pairs, then
// all three, as the first case shows.
TEST(AnswerJudging, VariantsComeInPassOrder)
{
    struct Case {
        const char* what;
        QString answer, marks;
        int bracketStart, bracketEnd;
        QStringList variants;
    } cases[] = {
        {"three independent slots", "a b c", "00000003010101x030301y050501z", 0, 0,
         {"x b c", "a y c", "a b z", "x y c", "x b z", "a y z", "x y z"}},
        {"two contractions on the same words", "I am here.", "0000020001050010105002", 0, 0,
         {"I'm here.", "I am here."}},
        {"optional part and a contraction", "I think I am right.", "091301000905001", 9, 13,
         {"I think right.", "I think I'm right."}},
        {"optional part first, then its neighbour", "He is very tall.", "07110001121502so", 7, 11,
         {"He is tall.", "He is very so.", "He is so."}},
    };
    const ContractionList& list = contractions();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        CurrentItem item = sentenceItem(k.answer, k.marks);
        // The optional bracket is read when the record is parsed, before expandVariants runs; the
        // cases without one give 0.
        ASSERT_EQ(item.bracketStart[1], k.bracketStart);
        expandVariants(item, 1, list);
        QStringList built;
        // acceptedVariants is filled from index 1 up to variantCount.
        for (int v = 1; v <= item.variantCount; ++v)
            built << item.acceptedVariants[v];
        EXPECT_EQ(built, k.variants);
    }
}

// Whatever the marks hold, judging "zzz" must still give a mismatch, and the variant count must
// stay within maxVariants.
TEST(AnswerJudging, DamagedMarksStayWithinTheTables)
{
    const ContractionList& list = contractions();
    const QString manySlots = QString("010101x").repeated(40);
    const QString cases[] = {
        "00009999",                          // slot counts far beyond what the text holds
        "0000000" + QString::number(9),      // short
        "999900990099" + manySlots,              // positions past the end of the answer
        "00000040" + manySlots,                  // more free-text slots than the tables hold
        "0000100099",
    };
    for (const QString& marks : cases) {
        SCOPED_TRACE(marks.toStdString());
        CurrentItem item = sentenceItem("a b c d e f g h i j k", marks);
        EXPECT_EQ(judgeTypedAnswer(item, true, 1, "zzz", exact, list), 3);
        EXPECT_LE(item.variantCount, CurrentItem::maxVariants);
    }
    // Ten independent slots would give 1023 variants; the table keeps the first 100.
    QString ten = "00000010";
    for (int i = 0; i < 10; ++i)
        ten += QString("%1%1").arg(2 * i + 1, 2, 10, QChar('0')) + "01X";
    CurrentItem item = sentenceItem("a b c d e f g h i j.", ten);
    expandVariants(item, 1, list);
    EXPECT_EQ(item.variantCount, 100);
    EXPECT_EQ(item.acceptedVariants[1], "X b c d e f g h i j.");
    // The ten single replacements fill variants 1 to 10, so variant 11 is the first pair: a and b.
    EXPECT_EQ(item.acceptedVariants[11], "X X c d e f g h i j.");
}

// judgeAnswer takes item 7's kind from drillItems and the compare mode from practiceConditions, so
// changing compareCase alone changes the result for the same box.
TEST(AnswerJudging, SharedStateWrapperReadsTheConditionsAndTheItemKind)
{
    resetSharedState();
    // Fills the shared contraction list that judgeAnswer reads.
    contractions();
    drillItems.文単熟[7] = "B";
    QString unused;
    parseItemRecord("q|" + part("I am a student.", "000001000105001") + "|", "000001", "B", unused);
    PlainAnswerBox box("  i'm A student. ");

    practiceConditions.compareCase = "2";
    // With compareCase "2", the lower-case contraction with a capital A is accepted as a variant;
    // with "1" it is a mismatch. The typed text is trimmed either way.
    EXPECT_EQ(judgeAnswer(7, 1, box), 2);
    EXPECT_EQ(currentItem.typedAnswer, "i'm A student.");
    practiceConditions.compareCase = "1";
    EXPECT_EQ(judgeAnswer(7, 1, box), 3);
    // stripBlanks drops only the blanks; the hyphens also go once ignoreHyphens is set.
    EXPECT_EQ(stripBlanks(" a - b "), "a-b");
    practiceConditions.ignoreHyphens = true;
    EXPECT_EQ(stripBlanks(" a - b "), "ab");
}

}  // namespace
