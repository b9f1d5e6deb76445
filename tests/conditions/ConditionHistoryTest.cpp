// Reading the condition history into the past-conditions list and showing one line of it.
#include "conditions/ConditionHistory.h"

#include "platform/files/Cp932.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A history line as the drill writes it.
QString historyLine(const QString& date, QChar course, QChar method, QChar startOption,
                    const QString& startItem = {}, const QString& first = {}, const QString& last = {},
                    const QString& specialist = {}, const QString& lessonTail = QStringLiteral("C:\\L| ｼﾃｲﾅｼ "))
{
    // Field order after the date and course matches the conditions record: flag, method, two
    // five-wide read limits, drive, start option, three 50-wide item fields (cut or padded),
    // memory filter, level pairs, then the 25-wide specialist name and the lesson tail.
    return date + course + u'0' + method + QStringLiteral("200  100  c:") + startOption
        + startItem.leftJustified(50, u' ', true) + first.leftJustified(50, u' ', true)
        + last.leftJustified(50, u' ', true) + QStringLiteral("1") + QStringLiteral("0310") + QStringLiteral("0099")
        + specialist.leftJustified(25, u' ', true) + lessonTail;
}

// Every call writes the same file name, so a test's later file replaces its earlier one.
QString writeFile(const QTemporaryDir& dir, const QByteArray& bytes)
{
    const QString path = dir.filePath("LexaCondtest");
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}

// Each line, the last included, is followed by CRLF.
QByteArray cp932(const QStringList& lines)
{
    QByteArray all;
    for (const QString& l : lines) {
        QByteArray b;
        platform::encodeCp932(l, b);
        all += b + "\r\n";
    }
    return all;
}

}  // namespace

TEST(ConditionHistory, ListsOfZeroThreeAndAHundredLines)
{
    QTemporaryDir dir;
    // A missing file is reported as not found, while an existing empty file is found but gives no
    // entries.
    EXPECT_FALSE(readConditionHistory(dir.filePath("none")).fileFound);

    const ConditionHistoryList empty = readConditionHistory(writeFile(dir, {}));
    EXPECT_TRUE(empty.fileFound);
    EXPECT_TRUE(empty.entries.isEmpty());

    const QStringList three = {historyLine("2026/12/01", u'0', u'2', u'0'), historyLine("2026/12/02", u'1', u'4', u'1'),
                               historyLine("2026/12/03", u'2', u'0', u'3')};
    const ConditionHistoryList list = readConditionHistory(writeFile(dir, cp932(three)));
    // An entry is a three-digit number, an ideographic space, the date and the course as one
    // character: 0 中, 1 高, 2 専.
    EXPECT_EQ(list.entries, QStringList({"001　2026/12/01中", "002　2026/12/02高", "003　2026/12/03専"}));
    EXPECT_EQ(list.lines, three);
    EXPECT_EQ(historyIndexOfEntry(list.entries[0]), 1);

    QStringList many;
    // Writes 130 lines; `i % 28 + 1` keeps the day within 01..28.
    for (int i = 0; i < 130; ++i)
        many << historyLine(QStringLiteral("2026/01/%1").arg(i % 28 + 1, 2, 10, QChar(u'0')), u'1', u'2', u'1');
    const ConditionHistoryList hundred = readConditionHistory(writeFile(dir, cp932(many)));
    // The list stops at 100 entries, and its last line is the hundredth of the file.
    ASSERT_EQ(hundred.entries.size(), 100);
    EXPECT_EQ(hundred.entries.last().left(4), "100　");
    EXPECT_EQ(hundred.lines.last(), many[99]);
}

// A line cut short, one with a course the column cannot show and one that is no code page 932 are left
// out; the lines around them stay in the list and each entry still selects its own line.
TEST(ConditionHistory, DamagedLinesAreSkipped)
{
    QTemporaryDir dir;
    const QString good1 = historyLine("2026/12/01", u'0', u'2', u'0');
    const QString good2 = historyLine("2026/12/05", u'1', u'3', u'2');
    // The second line is cut to 120 characters, and the third has course 7, which has no column
    // character.
    QByteArray bytes = cp932({good1, good1.left(120), historyLine("2026/12/03", u'7', u'2', u'0')});
    QByteArray badEncoding = cp932({historyLine("2026/12/04", u'1', u'2', u'3')});
    // Replaces two bytes inside the line so that it no longer reads as code page 932.
    badEncoding.replace(30, 2, "\x81\xff");
    bytes += badEncoding;
    bytes += cp932({good2});
    const ConditionHistoryList list = readConditionHistory(writeFile(dir, bytes));
    EXPECT_EQ(list.lines, QStringList({good1, good2}));
    // The kept lines are numbered 001 and 002 in list order, not by their places in the file.
    EXPECT_EQ(list.entries, QStringList({"001　2026/12/01中", "002　2026/12/05高"}));
}

TEST(ConditionHistory, EntryTextsThatSelectNothing)
{
    // Texts without a leading number, with non-digits, with 101 or 000, or empty all select
    // nothing.
    for (const QString& text : {QStringLiteral("過去の練習条件"), QStringLiteral("abc　2026/12/01中"),
                               QStringLiteral("101　2026/12/01中"), QStringLiteral("000　2026/12/01中"), QString()})
        EXPECT_EQ(historyIndexOfEntry(text), 0) << text.toStdString();
    // 100 is the highest number that still selects a line.
    EXPECT_EQ(historyIndexOfEntry("100　2026/12/01中"), 100);
}

TEST(ConditionHistory, ViewOfOneLine)
{
    // With method 1 and start option 3, the lesson file is the text after '|' in the tail. The
    // start item shows its first eleven characters with a blank on either side. Level '03' is
    // shown as '3'.
    const HistoryLineView lesson = viewOfHistoryLine(historyLine("2026/12/01", u'1', u'1', u'3', "a very long start item"));
    EXPECT_EQ(lesson.course, 1);
    EXPECT_EQ(lesson.method, 1);
    EXPECT_EQ(lesson.lessonFile, " ｼﾃｲﾅｼ ");
    EXPECT_EQ(lesson.startOption, 3);
    EXPECT_EQ(lesson.startItem, " a very long ");
    EXPECT_EQ(lesson.memoryFilter, 1);
    EXPECT_EQ(lesson.levelFrom, "3");
    EXPECT_EQ(lesson.levelTo, "10");
    EXPECT_TRUE(lesson.specialistName.isEmpty());
    EXPECT_TRUE(lesson.wordFirst.isEmpty());

    // With method 0 and the tail '|x.txt', no lesson file is shown.
    const HistoryLineView noFile = viewOfHistoryLine(historyLine("2026/12/01", u'1', u'0', u'1', {}, {}, {}, {}, "|x.txt"));
    EXPECT_TRUE(noFile.lessonFile.isEmpty());

    // Method 3 fills the word fields, each cut or padded to 11 characters. It keeps the specialist
    // name at its full 25 width. With start option 0, the start item is empty.
    const HistoryLineView words = viewOfHistoryLine(
        historyLine("2026/12/01", u'2', u'3', u'0', {}, "international", "zebra", "Medicine"));
    EXPECT_EQ(words.specialistName, "Medicine" + QString(17, u' '));
    EXPECT_EQ(words.wordFirst, "internation");
    EXPECT_EQ(words.wordLast, "zebra      ");
    EXPECT_TRUE(words.sentenceFirst.isEmpty());
    EXPECT_TRUE(words.startItem.isEmpty());

    // Method 4 fills the sentence fields instead, padded to 11 characters.
    const HistoryLineView sentences = viewOfHistoryLine(historyLine("2026/12/01", u'0', u'4', u'2', {}, "012345", "012399"));
    EXPECT_EQ(sentences.sentenceFirst, "012345     ");
    EXPECT_EQ(sentences.sentenceLast, "012399     ");
}

TEST(ConditionHistory, LastRunLabelsOfTheStoredConditions)
{
    const QString first = "international relations" + QString(27, u' ');
    const QString last = "zebra" + QString(45, u' ');
    // Method 3 gives word labels only, cut or padded to 11 characters.
    const LastRunLabels words = lastRunLabels(3, first, last);
    EXPECT_EQ(words.wordFirst, "internation");
    EXPECT_EQ(words.wordLast, "zebra      ");
    EXPECT_TRUE(words.sentenceFirst.isEmpty());
    // Method 4 gives sentence labels, and the first carries a leading blank before its 11
    // characters.
    const LastRunLabels sentences = lastRunLabels(4, first, last);
    EXPECT_EQ(sentences.sentenceFirst, " internation");
    EXPECT_TRUE(sentences.wordFirst.isEmpty());
    // Method 0 gives neither word nor sentence labels.
    const LastRunLabels lesson = lastRunLabels(0, first, last);
    EXPECT_TRUE(lesson.wordFirst.isEmpty() && lesson.sentenceLast.isEmpty());
}
