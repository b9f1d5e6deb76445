// The printed lesson list on the recording printer (half-width characters 100 twips wide at 10 points,
// others 200): packing into three columns, breaking, paging and the header line.
#include "lesson_maker/LessonPrint.h"

#include "platform/print/RecordingPrinter.h"
#include "support/QtPrinting.h"

#include <gtest/gtest.h>

namespace {

using platform::RecordingPrinter;

// One printed entry: its text, its position in twips and its 1-based page, all compared by the
// defaulted ==.
struct Printed {
    QString text;
    double x, y;
    int page;
    bool operator==(const Printed&) const = default;
};
// Lets gtest show a Printed in failure messages.
void PrintTo(const Printed& p, std::ostream* os) { *os << p.text.toStdString() << " @" << p.x << "," << p.y << " p" << p.page; }

// A fixed print day, so every header reads "26/12/14".
const QDate day(2026, 12, 14);

// The entries printed (header lines left out).
QList<Printed> printLines(const QStringList& lines, RecordingPrinter& printer, int& page)
{
    // Only texts in "ＭＳ 明朝" are kept, which leaves out the header, since headers print in "ＭＳ
    // ゴシック".
    LessonListPrint sheet(printer, page, QStringLiteral("list.lxa"), day);
    EXPECT_TRUE(sheet.printPageHeader());
    EXPECT_EQ(sheet.printLines(lines), LessonListPrint::Outcome::Done);
    QList<Printed> out;
    for (const RecordingPrinter::Op& op : printer.texts())
        if (op.fontName == QStringLiteral("ＭＳ 明朝"))
            out << Printed{op.text, op.x, op.y, op.page};
    return out;
}

QList<Printed> printLines(const QStringList& lines)
{
    RecordingPrinter printer;
    int page = 0;
    return printLines(lines, printer, page);
}

QString a(int n, char c = 'a') { return QString(n, QLatin1Char(c)); }

// Columns start at x 100, 3969 and 7938, and rows start at y 567 in steps of 200. At 100 twips a
// character, "001 " with 40 letters (4000 twips) takes two columns. Forty characters no longer fit
// the third column, so that entry starts the next row and the entry after it takes the third
// column. A cut line holds 112 characters, and the rest follows under a four-space indent.
TEST(LessonPrint, EntriesPackIntoColumnsAndRows)
{
    struct Case {
        const char* name;
        QStringList lines;
        QList<Printed> printed;
    } cases[] = {
        {"three in a row, the fourth on the next",
         {"001 apple", "002 bank", "003 cat", "004 dog"},
         {{"001 apple", 100, 567, 1}, {"002 bank", 3969, 567, 1}, {"003 cat", 7938, 567, 1}, {"004 dog", 100, 767, 1}}},
        {"an entry over two columns",
         {"001 " + a(40), "002 b"},
         {{"001 " + a(40), 100, 567, 1}, {"002 b", 7938, 567, 1}}},
        {"an entry that does not fit the rest of the row moves to the next",
         {"001 a", "002 b", "003 " + a(36), "004 x"},
         {{"001 a", 100, 567, 1}, {"002 b", 3969, 567, 1}, {"003 " + a(36), 100, 767, 1}, {"004 x", 7938, 767, 1}}},
        {"a line-break mark breaks the text, the rest goes on indented",
         {"001 " + a(60) + "％" + a(60, 'b')},
         {{"001 " + a(60) + "％", 100, 567, 1}, {"    " + a(60, 'b'), 100, 767, 1}}},
        {"without a mark, the row ends and the text breaks at a blank on the next",
         {"001 " + a(70) + " " + a(70, 'b')},
         {{"001 " + a(70) + " ", 100, 767, 1}, {"    " + a(70, 'b'), 100, 967, 1}}},
        {"a text no rule can break is cut after its last fitting character",
         {"001 " + a(200, 'x'), "002 y"},
         {{"001 " + a(108, 'x'), 100, 767, 1}, {"    " + a(92, 'x'), 100, 967, 1}, {"002 y", 100, 1167, 1}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(printLines(c.lines), c.printed) << c.name;
}

TEST(LessonPrint, The79thRowBeginsPage2UnderItsHeader)
{
    QStringList lines;
    // Each 84-character entry is too wide to share a row. Page 1 holds 78 rows, from y 567 to 567
    // + 200 × 77, so the 79th entry starts page 2 at y 567.
    for (int i = 1; i <= 79; ++i)
        lines << lessonPrintNumber(i) + " " + a(80);
    RecordingPrinter printer;
    int page = 0;
    const QList<Printed> printed = printLines(lines, printer, page);
    ASSERT_EQ(printed.size(), 79);
    EXPECT_EQ(printed[77], (Printed{lines[77], 100, 567 + 200 * 77, 1}));
    EXPECT_EQ(printed[78], (Printed{lines[78], 100, 567, 2}));
    EXPECT_EQ(page, 2);
    EXPECT_EQ(printer.count(QStringLiteral("NewPage")), 1);
    const RecordingPrinter::Op header = printer.texts()[1 + 78];  // after the first header and 78 entries
    EXPECT_EQ(header.page, 2);
    EXPECT_EQ(header.fontName, QStringLiteral("ＭＳ ゴシック"));
    EXPECT_EQ(header.fontSize, 9);
    EXPECT_EQ(header.x, 100);
    EXPECT_EQ(header.y, 200);
    EXPECT_TRUE(header.text.contains(QStringLiteral("26/12/14  ﾍﾟｰｼﾞ 2  "))) << header.text.toStdString();
}

TEST(LessonPrint, AnEmptyListPrintsTheHeaderAlone)
{
    RecordingPrinter printer;
    int page = 0;
    // Printing the header alone advances page from 0 to 1 and records exactly one text.
    EXPECT_TRUE(printLines({}, printer, page).isEmpty());
    ASSERT_EQ(printer.texts().size(), 1);
    EXPECT_EQ(printer.texts()[0].text, lessonPageHeader(QStringLiteral("list.lxa"), day, 1));
    EXPECT_EQ(page, 1);
}

TEST(LessonPrint, PrinterFailureEndsThePrinting)
{
    RecordingPrinter printer;
    int page = 0;
    LessonListPrint sheet(printer, page, QString(), day);
    EXPECT_TRUE(sheet.printPageHeader());
    // Operations fail from failFromOp 4 on, so printLines reports PrinterFailed before the header
    // and all four entries have been printed.
    printer.failFromOp = 4;
    EXPECT_EQ(sheet.printLines({"001 a", "002 b", "003 c", "004 d"}), LessonListPrint::Outcome::PrinterFailed);
    EXPECT_LT(printer.texts().size(), 5);
}

TEST(LessonPrint, HeaderLines)
{
    const QString title = QStringLiteral("デモ中学基本.lxa");  // 10 characters: 42 hyphens each side
    EXPECT_EQ(lessonPageHeader(title, day, 1),
              QString(42, u'-') + " " + title + "  26/12/14  ﾍﾟｰｼﾞ 1  " + QString(42, u'-'));
    EXPECT_EQ(lessonPageHeader(a(7), day, 3).count(u'-'), 2 * 44);  // (94 − 7) / 2 = 43.5, to the even 44
    const QString longTitle = a(100);
    // A 100-character title leaves no room for hyphens, so the header is the title and date part
    // alone.
    EXPECT_EQ(lessonPageHeader(longTitle, day, 1), " " + longTitle + "  26/12/14  ﾍﾟｰｼﾞ 1  ");
    // The title is what follows the last "/" or "\"; a path with neither gives an empty title.
    EXPECT_EQ(lessonPrintTitle(QStringLiteral("/home/u/Lumoraﾚｯｽﾝ/デモ.lxa")), QStringLiteral("デモ.lxa"));
    EXPECT_EQ(lessonPrintTitle(QStringLiteral("C:\\lessons\\a.lxa")), QStringLiteral("a.lxa"));
    EXPECT_EQ(lessonPrintTitle(QStringLiteral("noseparator")), QString());
}

TEST(LessonPrint, PrintedTextsOfTheEntries)
{
    QStringList entries{"apple", "*comment", "012345･shown only to the editor", "654321･", "!skipped", "999999･x"};
    // With 1001 entries the number wraps: entry 1000 prints "000" and entry 1001 prints "001".
    while (entries.size() < 1001)
        entries << "w";
    const auto find = [](const QString& number) -> std::optional<QString> {
        if (number == "012345")
            return QStringLiteral("彼は[学生]です。％改行|0030009He is a student.^|comment");
        if (number == "654321")
            return QStringLiteral("|starts with a bar");
        if (number == "999999")
            return QStringLiteral("全角の｜で区切る｜x");
        return std::nullopt;
    };
    // Plain, comment and skipped entries print as written. A reference prints its digits, the "･"
    // and the found text up to and including its first "|" or "｜", but a bar at the very start
    // cuts nothing. A reference with no sentence prints " : NoMatch" in place of its own text.
    const QStringList lines = makePrintLines(entries, find);
    EXPECT_EQ(lines[0], QStringLiteral("001 apple"));
    EXPECT_EQ(lines[1], QStringLiteral("002 *comment"));
    EXPECT_EQ(lines[2], QStringLiteral("003 012345･彼は[学生]です。％改行|"));
    EXPECT_EQ(lines[3], QStringLiteral("004 654321･|starts with a bar"));
    EXPECT_EQ(lines[4], QStringLiteral("005 !skipped"));
    EXPECT_EQ(lines[5], QStringLiteral("006 999999･全角の｜"));
    EXPECT_EQ(lines[998], QStringLiteral("999 w"));
    EXPECT_EQ(lines[999], QStringLiteral("000 w"));
    EXPECT_EQ(lines[1000], QStringLiteral("001 w"));
    EXPECT_EQ(makePrintLines({"123456･?"}, {}), QStringList({"001 123456･ : NoMatch"}));
}

}  // namespace
