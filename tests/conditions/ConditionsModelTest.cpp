// Lesson paths, lines and pages, layout classes, drives and number texts of the conditions screen.
#include "conditions/ConditionsModel.h"
#include "platform/files/Cp932.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

TEST(LessonPath, DoubledSeparatorAfterTheRootIsMendedOnlyThere)
{
    // Only a doubled separator right after the root is collapsed; later doubled separators stay as
    // they are.
    EXPECT_EQ(mendLessonPath("C:\\\\x.lxa"), "C:\\x.lxa");
    EXPECT_EQ(mendLessonPath("C:\\a\\\\b.lxa"), "C:\\a\\\\b.lxa");
    EXPECT_EQ(mendLessonPath("//x.lxa"), "/x.lxa");
    EXPECT_EQ(mendLessonPath("/a//b.lxa"), "/a//b.lxa");
    // lessonPathOf trims blanks from the folder and joins with a single separator, even at the
    // root.
    EXPECT_EQ(lessonPathOf("/", "x.lxa"), "/x.lxa");
    EXPECT_EQ(lessonPathOf("  /tmp/l ", "a.txt"), "/tmp/l/a.txt");
}

class LessonLines : public ::testing::Test {
protected:
    // Writes raw bytes, for files that no encoder would produce.
    QString write(const QString& name, const QByteArray& bytes)
    {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    }
    // Writes through the code page 932 writer and fails the test if writing fails.
    QString writeLines(const QString& name, const QStringList& lines)
    {
        EXPECT_TRUE(platform::writeCp932Lines(dir.filePath(name), lines).ok());
        return dir.filePath(name);
    }
    QTemporaryDir dir;
};

// Every line becomes a 60-character slot, including comment, skip, blank and over-long lines:
// shorter ones are padded and longer ones cut.
TEST_F(LessonLines, KeepsEveryLineInItsSixtyCharacterSlotUpToTheLimit)
{
    QStringList lines;
    QString message;
    const QString longLine = QString(61, u'a');
    ASSERT_TRUE(readLessonLines(writeLines("a.lxa", {"*comment", "!skip", "", longLine, "012345･", "日本語"}), lines,
                                message));
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines[0], QString("*comment").leftJustified(60));
    EXPECT_EQ(lines[1], QString("!skip").leftJustified(60));
    EXPECT_EQ(lines[2], QString(60, u' '));
    EXPECT_EQ(lines[3], QString(60, u'a'));
    EXPECT_EQ(lines[5], QString("日本語").leftJustified(60));

    // Both 25000 and 25001 lines give 25000, the same limit as DrillItems::maxItems; the extra
    // line is dropped.
    for (const int count : {25000, 25001}) {
        QStringList many;
        for (int i = 1; i <= count; ++i)
            many << QString::number(i);
        ASSERT_TRUE(readLessonLines(writeLines("many.lxa", many), lines, message));
        EXPECT_EQ(lines.size(), 25000) << count;
        EXPECT_EQ(lines.last().trimmed(), "25000");
    }

    // An empty file is read successfully and gives no lines.
    ASSERT_TRUE(readLessonLines(write("empty.lxa", {}), lines, message));
    EXPECT_TRUE(lines.isEmpty());
}

TEST_F(LessonLines, FilesThatAreNoLessonLeaveTheLinesAsTheyWereWithAMessage)
{
    const QStringList before{"kept"};
    QDir(dir.path()).mkdir("folder.lxa");
    // Files that cannot be read as lessons: bad bytes, a NUL byte, a folder with a lesson name and
    // a missing file.
    const QString bad[] = {write("bad.lxa", QByteArray("abc\x81\r\n", 5)), write("bin.lxa", QByteArray("ab\0cd", 5)),
                           dir.filePath("folder.lxa"), dir.filePath("missing.lxa")};
    for (const QString& path : bad) {
        QStringList lines = before;
        QString message;
        EXPECT_FALSE(readLessonLines(path, lines, message)) << path.toStdString();
        // On failure the caller's lines are left as they were and a message is set.
        EXPECT_EQ(lines, before);
        EXPECT_FALSE(message.isEmpty());
    }
}

TEST(LessonPage, PagesFromTheFirstToTheLastLine)
{
    std::vector<QString> keys(25001);
    for (int i = 0; i <= 10; ++i)
        keys[size_t(i)] = QString("L%1").arg(i).leftJustified(60);
    // Each line is followed by CRLF. The page never runs past line `count`, and a count of 0 gives
    // an empty page.
    auto page = [&](int count, int first, int perPage) { return lessonPage(keys, count, first, perPage); };
    const QString crlf = "\r\n";
    EXPECT_EQ(page(0, 1, 5), "");
    EXPECT_EQ(page(1, 1, 5), keys[0] + crlf + keys[1] + crlf);
    EXPECT_EQ(page(10, 1, 2), keys[1] + crlf + keys[2] + crlf + keys[3] + crlf);
    EXPECT_EQ(page(10, 10, 4), keys[9] + crlf + keys[10] + crlf);
    EXPECT_EQ(page(10, 8, 4), keys[8] + crlf + keys[9] + crlf + keys[10] + crlf);
    // The lines per page step down from 15 to 14 between 3000 and 2999.
    EXPECT_EQ(previewLinesPerPage(3000, 10), 15);
    EXPECT_EQ(previewLinesPerPage(2999, 10), 14);
}

TEST(LayoutClass, ChosenByExactScreenHeights)
{
    // Only the exact heights listed pick Small or Large; every other height, 599 and 601 included,
    // is Standard.
    for (const int h : {600})
        EXPECT_EQ(layoutClassFor(h), LayoutClass::Small) << h;
    for (const int h : {1024, 1050, 1080, 1200, 1400})
        EXPECT_EQ(layoutClassFor(h), LayoutClass::Large) << h;
    for (const int h : {480, 599, 601, 720, 768, 864, 900, 960, 1440, 1600})
        EXPECT_EQ(layoutClassFor(h), LayoutClass::Standard) << h;
}

TEST(LessonDrive, FolderOfThisMachineElseTheStoredDriveElseHome)
{
    // A folder under home gives '~:' unless home is the root. The root folder gives '/:'. A
    // drive-letter folder keeps a stored '/:' but turns 'c:' into '~:'.
    EXPECT_EQ(lessonDriveFor(QDir::homePath() + "/lessons", "/:"), QDir::homePath() == "/" ? "/:" : "~:");
    EXPECT_EQ(lessonDriveFor("/", "~:"), "/:");
    EXPECT_EQ(lessonDriveFor("C:\\Lessons", "/:"), "/:");
    EXPECT_EQ(lessonDriveFor("C:\\Lessons", "c:"), "~:");
}

TEST(ShortNumber, ShortestDecimalForm)
{
    // The result has no trailing zeros and no bare point, and the float 0.1 prints as '0.1'.
    EXPECT_EQ(shortNumber(0.5f), "0.5");
    EXPECT_EQ(shortNumber(20.0f), "20");
    EXPECT_EQ(shortNumber(0.1f), "0.1");
    EXPECT_EQ(shortNumber(200.0), "200");
}

}  // namespace
