// Splitting and packing the word and sentence records, and the pronunciation note.
#include "study/items/ItemRecords.h"
#include "study/SharedState.h"

#include <gtest/gtest.h>

namespace {

QString key60(const QString& headword)
{
    return headword.leftJustified(60, u' ');
}

QString sentencePart(const QString& answer, const QString& markInfo, int hint = 0, const QString& state = "0")
{
    return QString::number(hint).rightJustified(2, u'0') + state
        + QString::number(answer.size()).rightJustified(3, u'0') + answer + markInfo + u'^';
}

class ItemRecords : public ::testing::Test {
protected:
    void SetUp() override { resetSharedState(); }
};

TEST_F(ItemRecords, WordRecordFillsTheCurrentItem)
{
    QString answer = "old";
    parseItemRecord("ァre′cord|register^enroll^|005登録する^112記録^|note", key60("record"), "1", answer);
    const CurrentItem& c = currentItem;
    EXPECT_EQ(answer, "record");
    EXPECT_EQ(c.curPron, "ァre′cord");
    EXPECT_EQ(c.同[1], "register");
    EXPECT_EQ(c.同[2], "enroll");
    EXPECT_EQ(c.同[3], "");
    EXPECT_EQ(c.記[1], "0");
    EXPECT_EQ(c.小問回数[1], 5);
    EXPECT_EQ(c.jpMeaning[1], "登録する");
    EXPECT_EQ(c.記[2], "1");
    EXPECT_EQ(c.小問回数[2], 12);
    EXPECT_EQ(c.jpMeaning[2], "記録");
    EXPECT_EQ(c.jpMeaning[3], "");
    EXPECT_EQ(c.curComment, "note");
}

TEST_F(ItemRecords, WordListsEdgeCases)
{
    struct Case {
        const char* record;
        int synonyms, meanings;
        const char* pron;
        const char* comment;
    } cases[] = {
        {"x||005犬^|", 0, 1, "x", ""},
        {"x||005犬^112猫|c", 0, 1, "x", "c"},             // a last element without "^" is no element
        {"|a^b^||c|d", 2, 0, "", "c|d"},                   // the comment may hold "|"
        {"just a comment", 0, 0, "", "just a comment"},    // no "|": everything is the comment
        {"p|a^|0xx犬^", 1, 1, "p", "p|a^|0xx犬^"},         // damaged: no third "|", non-numeric count
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.record);
        QString answer;
        parseItemRecord(QString::fromUtf8(k.record), key60("w"), "2", answer);
        EXPECT_EQ(currentItem.synonymCount, k.synonyms);
        EXPECT_EQ(currentItem.partCount, k.meanings);
        EXPECT_EQ(currentItem.同[k.synonyms + 1], "");
        EXPECT_EQ(currentItem.jpMeaning[k.meanings + 1], "");
        EXPECT_EQ(currentItem.curPron, QString::fromUtf8(k.pron));
        EXPECT_EQ(currentItem.curComment, QString::fromUtf8(k.comment));
    }
    QString answer;
    parseItemRecord("p|a^|0xx犬^|", key60("w"), "2", answer);
    EXPECT_EQ(currentItem.小問回数[1], 0);
    EXPECT_EQ(currentItem.jpMeaning[1], "犬");
}

TEST_F(ItemRecords, SentenceRecordFillsTheCurrentItem)
{
    QString answer = "unchanged";
    currentItem.正[2] = "left over";
    parseItemRecord("私は学生です。|000015I am a student.000001000105001^|", "000123", "B", answer);
    const CurrentItem& c = currentItem;
    EXPECT_EQ(answer, "unchanged");
    EXPECT_EQ(c.questionText, "私は学生です。");
    EXPECT_EQ(c.hintLen[1], 0);
    EXPECT_EQ(c.記[1], "0");
    EXPECT_EQ(c.正[1], "I am a student.");
    EXPECT_EQ(c.同[1], "000001000105001");
    EXPECT_EQ(c.bracketStart[1], 0);
    EXPECT_EQ(c.bracketEnd[1], 0);
    EXPECT_EQ(c.正[2], "");
    EXPECT_EQ(c.curComment, "");
    EXPECT_EQ(c.小問回数[1], 0);
}

TEST_F(ItemRecords, SentenceListStopsAtNineteenParts)
{
    QString parts;
    for (int i = 1; i <= 21; ++i)
        parts += sentencePart(QString("Part %1.").arg(i), "09120000", 3, "1");
    QString answer;
    parseItemRecord("q|" + parts + "|c", "000001", "B", answer);
    EXPECT_EQ(currentItem.partCount, 19);
    EXPECT_EQ(currentItem.正[19], "Part 19.");
    EXPECT_EQ(currentItem.hintLen[19], 3);
    EXPECT_EQ(currentItem.bracketStart[19], 9);
    EXPECT_EQ(currentItem.bracketEnd[19], 12);
    EXPECT_EQ(currentItem.正[20], "");
    EXPECT_EQ(currentItem.curComment, "c");
}

TEST_F(ItemRecords, DamagedSentenceRecordsNeverReadPastTheirText)
{
    struct Case {
        QString record;
        QString question, part1, marks1, comment;
    } cases[] = {
        {"no separators", "no separators", "", "", ""},
        {"q|001999short^", "q", "short", "", ""},       // length points past the element
        {"q|0^|c", "q", "", "", "c"},                   // element shorter than its fixed fields
        {"q|ab1xyzABC^|c", "q", "", "ABC", "c"},        // non-numeric numbers read as 0
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.record.toStdString());
        QString answer;
        parseItemRecord(k.record, "000001", "B", answer);
        EXPECT_EQ(currentItem.questionText, k.question);
        EXPECT_EQ(currentItem.正[1], k.part1);
        EXPECT_EQ(currentItem.同[1], k.marks1);
        EXPECT_EQ(currentItem.curComment, k.comment);
    }
}

TEST_F(ItemRecords, PackingGivesTheParsedTextBack)
{
    struct Case {
        QString record, kind;
    } cases[] = {
        {"ァre′cord|register^enroll^|005登録する^112記録^|note", "1"},
        {"|||", "2"},
        {"x||005犬^|a|b", "3"},
        {"a^^b|c^^d^|100x^200^|", "1"},  // empty elements in the middle survive
        {"私は学生です。|000015I am a student.000001000105001^042016He is very tall.00000001071002so^|com|ment", "B"},
        {"q||", "B"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.record.toStdString());
        CurrentItem item;
        QString answer;
        parseItemRecordInto(item, k.record, key60("x"), k.kind, answer);
        EXPECT_EQ(packItemRecordText(item, k.kind), k.record);
    }
}

TEST_F(ItemRecords, PackingCarriesChangedStatesAndCounts)
{
    CurrentItem item;
    QString answer;
    parseItemRecordInto(item, "p|s^|005犬^112猫^|c", key60("dog"), "1", answer);
    item.記[1] = "2";
    item.小問回数[1] = 99;
    EXPECT_EQ(packWordRecord(item), "p|s^|299犬^112猫^|c");

    parseItemRecordInto(item, "q|030015I am a student.09120000^|c", "000001", "B", answer);
    item.記[1] = "1";
    EXPECT_EQ(packSentenceRecord(item), "q|031015I am a student.09120000^|c");
}

TEST_F(ItemRecords, PronunciationNotes)
{
    struct Case {
        QString pron, note;
    } cases[] = {
        {"ァre′cord", "  {アクセント注意}［ r{e′}cord ］"},
        {"発re′cord", "  {発音注意}［ r{e′}cord ］"},
        {"re′cord", "［ r{e′}cord ］"},
        {"ァcafe′", "  {アクセント注意}［ cafe′ ］"},          // a mark in the last position stays outside
        {"ァa′b’c", "  {アクセント注意}［ {a′}{b’}c ］"},
        {"ab", "［ ab ］"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.pron.toStdString());
        currentItem.pronNote = "previous";
        makePronunciationNote(k.pron);
        EXPECT_EQ(currentItem.pronNote, k.note);
    }
}

TEST_F(ItemRecords, OneCharacterPronunciationLeavesNoOldNote)
{
    currentItem.pronNote = "  {発音注意}［ of the previous item ］";
    makePronunciationNote("x");
    EXPECT_EQ(currentItem.pronNote, "［ x ］");
    makePronunciationNote("");
    EXPECT_EQ(currentItem.pronNote, "");
}

TEST_F(ItemRecords, DisplayRecordFillsTheLookUpPanel)
{
    parseDisplayRecord("発re′cord|register^enroll^|005登録する^112記録^|note  ");
    EXPECT_EQ(lookUpPanel.lookPron, "  {発音注意}［ r{e′}cord ］");
    EXPECT_EQ(currentItem.pronNote, lookUpPanel.lookPron);
    EXPECT_EQ(lookUpPanel.lookSynonyms[2], "enroll");
    EXPECT_EQ(lookUpPanel.lookSynonyms[3], "");
    EXPECT_EQ(lookUpPanel.lookMeanings[1], "登録する");
    EXPECT_EQ(lookUpPanel.lookMeanings[2], "記録");
    EXPECT_EQ(lookUpPanel.lookMeanings[3], "");
    EXPECT_EQ(lookUpPanel.lookComment, "note");

    parseDisplayRecord("plain comment only   ");
    EXPECT_EQ(lookUpPanel.lookPron, "");
    EXPECT_EQ(lookUpPanel.lookSynonyms[1], "");
    EXPECT_EQ(lookUpPanel.lookMeanings[1], "");
    EXPECT_EQ(lookUpPanel.lookComment, "plain comment only");
}

}  // namespace
