// The lesson-file format as the lesson-file maker writes it and the other screens read it back.
#include "study/lessons/LessonFile.h"

#include "conditions/ConditionsModel.h"
#include "support/TestFiles.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Kinds come from the first characters: "*" makes a comment even before six digits and "･", "!" a
// skipped line, six digits with "･" a sentence reference even with nothing after it, digits alone
// or other text a headword, and spaces or nothing a blank.
TEST(LessonLineKinds, ToldApartByTheirOwnCharacters)
{
    struct Case {
        const char* line;
        LessonLineKind kind;
    } cases[] = {
        {"*Lesson 1", LessonLineKind::Comment},
        {"!skip me", LessonLineKind::Skipped},
        {"012345･彼は学生です。", LessonLineKind::SentenceReference},
        {"012345･", LessonLineKind::SentenceReference},
        {"*12345･", LessonLineKind::Comment},
        {"012345", LessonLineKind::Headword},
        {"take part in", LessonLineKind::Headword},
        {"   ", LessonLineKind::Blank},
        {"", LessonLineKind::Blank},
    };
    for (const Case& c : cases)
        EXPECT_EQ(lessonLineKind(QString::fromUtf8(c.line)), c.kind) << c.line;
    EXPECT_EQ(referencedSentence(QStringLiteral("012345･x")), QStringLiteral("012345"));
}

TEST(LessonFileWriter, WrittenListReadsBackByEveryReader)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("list.lxa"));
    const QString seventy = QStringLiteral("a line of seventy characters that the maker keeps whole, as it stands.");
    ASSERT_EQ(seventy.size(), 70);
    const QStringList entries{QStringLiteral("*Lesson 1"), QStringLiteral("  apple  "), QStringLiteral("012345･彼は学生です。"),
                              QStringLiteral("!skipped"), seventy};
    QString message;
    ASSERT_TRUE(writeLessonFile(path, entries, message)) << message.toStdString();

    const QByteArray bytes = readFile(path);
    // Entries are trimmed, every line ends in CR LF and the "･" is written as a single byte, so
    // five entries give exactly five CR LF pairs.
    EXPECT_TRUE(bytes.startsWith("*Lesson 1\r\napple\r\n012345\xA5"));
    EXPECT_TRUE(bytes.endsWith(".\r\n"));
    EXPECT_EQ(bytes.count("\r\n"), 5);

    QStringList lines;
    ASSERT_TRUE(readLessonFile(path, lines, message));
    EXPECT_EQ(lessonEntries(lines).entries,
              QStringList({"*Lesson 1", "apple", QStringLiteral("012345･彼は学生です。"), "!skipped", seventy}));

    // The conditions screen keeps each line in a slot of 60 characters.
    QStringList keys;
    // Each line is padded with spaces or cut to 60 characters: "apple" grows to 60, while the
    // 70-character line loses its last 10.
    ASSERT_TRUE(readLessonLines(path, keys, message));
    ASSERT_EQ(keys.size(), 5);
    EXPECT_EQ(keys[1], QStringLiteral("apple").leftJustified(60));
    EXPECT_EQ(keys[4], seventy.left(60));

    ASSERT_TRUE(writeLessonFile(path, {}, message));
    EXPECT_TRUE(readFile(path).isEmpty());
}

TEST(LessonFileWriter, RefusesWhatCodePage932CannotHoldAndKeepsTheEarlierFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("list.lxa"));
    QString message;
    ASSERT_TRUE(writeLessonFile(path, {QStringLiteral("apple")}, message));
    // One entry that code page 932 cannot hold fails the whole write. The message names that entry
    // by its 1-based position and its text, and the earlier file stays as it was.
    EXPECT_FALSE(writeLessonFile(path, {QStringLiteral("bank"), QStringLiteral("café ☕"), QStringLiteral("cat")}, message));
    EXPECT_TRUE(message.contains(QStringLiteral("2 番目のエントリ「café ☕」"))) << message.toStdString();
    EXPECT_EQ(readFile(path), QByteArray("apple\r\n"));

    EXPECT_FALSE(writeLessonFile(dir.path(), {QStringLiteral("apple")}, message));
    EXPECT_FALSE(message.isEmpty());
}

TEST(LessonFileReader, TrimsDropsBlanksAndStopsAtTheCapacity)
{
    // Blanks are dropped before they count against the capacity of 3, so "d" is left over and more
    // is true. In the second case only a blank remains after "c", so more is false.
    const LessonEntriesRead r = lessonEntries({"  a  ", "", "   ", "b", "c", "d"}, 3);
    EXPECT_EQ(r.entries, QStringList({"a", "b", "c"}));
    EXPECT_TRUE(r.more);
    const LessonEntriesRead exact = lessonEntries({"a", "", "b", "c", "  "}, 3);
    EXPECT_EQ(exact.entries.size(), 3);
    EXPECT_FALSE(exact.more);
}

}  // namespace
