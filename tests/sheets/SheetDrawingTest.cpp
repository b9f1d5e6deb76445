// Drawing a test sheet on the recording printer: the line breaker, the marked-line printer and the
// header. The recorder measures half-width characters at 100 twips and others at 200 (10 points), so
// 96 half-width or 48 full-width characters fit the 9639-twip question column.
#include "TestSheetFixture.h"

#include "platform/dialogs/ScriptedDialogs.h"
#include "platform/print/RecordingPrinter.h"
#include "sheets/SheetDrawing.h"
#include "study/printing/MarkedLines.h"

#include <tuple>

namespace {

using platform::RecordingPrinter;

class SheetDrawingTest : public ::testing::Test {
protected:
    // Widths depend on the font size, so every case here is measured at 10 points.
    SheetDrawingTest() { rec.setFontSize(10); }
    QStringList wrap(const QString& line, double width = 9639) { return wrapSheetLines({line}, width, rec); }

    // Message boxes go to the scripted dialogs, which the marked-line test reads back.
    platform::ScopedScriptedDialogs dialogs;
    RecordingPrinter rec;
};

QString times(const QString& s, int n) { return s.repeated(n); }

// One recorded text operation, cut down to its text and flags so that whole runs compare with ==.
struct Printed {
    QString text;
    bool underline, bold;
    friend bool operator==(const Printed&, const Printed&) = default;
};

TEST_F(SheetDrawingTest, LinesBreakByTheSheetsRules)
{
    struct Case {
        const char* what;
        QString line;
        QStringList lines;
    };
    // Continuation lines begin with a four-blank indent that counts toward the width. For example,
    // "word " + 200 z gives a line of indent, blank and 91 z (96 characters), then 4 + 92, then
    // the last 17. A 。 ending the fitting part pulls one more character in, even past the width.
    // An English break carries the blank onto the next line after the indent.
    const std::vector<Case> cases{
        {"Japanese text breaks where it stops fitting", times("あ", 60),
         {times("あ", 48), "    " + times("あ", 12)}},
        {"a line whose last fitting character is 。 takes one more", times("あ", 47) + "。" + times("い", 10),
         {times("あ", 47) + "。い", "    " + times("い", 9)}},
        {"English breaks before the blank of the word that does not fit", times("x", 90) + " " + times("y", 10),
         {times("x", 90), "     " + times("y", 10)}},
        {"an underline cut by the break is closed and opened again", times("a", 90) + "[" + times("b", 10) + "]",
         {times("a", 90) + "[bbbbb]", "    [bbbbb]"}},
        {"and so is a bold stretch", times("a", 90) + "{" + times("b", 10) + "}",
         {times("a", 90) + "{bbbbb}", "    {bbbbb}"}},
        {"a line that starts with [", "[" + times("b", 100) + "]", {"[" + times("b", 95) + "]", "    [bbbbb]"}},
        {"a run of letters wider than the line is cut at the width", "word " + times("z", 200),
         {"word", "     " + times("z", 91), "    " + times("z", 92), "    " + times("z", 17)}},
        {"a number is never split: the break goes before its first digit", times("x", 90) + " □10：yes",
         {times("x", 90) + " □", "    10：yes"}},
        {"a line of only the marks [] is dropped", "[]", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(wrap(c.line), c.lines) << c.what;
}

TEST_F(SheetDrawingTest, BreakingAlwaysMovesOn)
{
    // Marks all the way back to the start of the line, and lines too narrow for their indent.
    const QStringList marks = wrap(times("[", 120));
    EXPECT_GE(marks.size(), 2);
    EXPECT_LE(marks.size(), 4);
    // At 300 twips only three half-width characters fit, so no room is left for an indent and the
    // continuations start at the margin.
    EXPECT_EQ(wrap("abcdefgh", 300), QStringList({"abc", "def", "gh"}));
    const QStringList narrow = wrap(times("x", 30) + " " + times("y", 30), 500);
    // With the blanks removed, the joined lines hold every character once and in order.
    EXPECT_EQ(narrow.join(QString()).remove(u' '), times("x", 30) + times("y", 30));
}

TEST_F(SheetDrawingTest, MarkedLinesUnderlineAndEmbolden)
{
    // Each run starts from cleared operations at x 1134, y 800, so positions compare across runs.
    const auto printed = [&](const QString& line) {
        rec.ops.clear();
        rec.CurrentX = 1134;
        rec.CurrentY = 800;
        printMarkedLine(line, rec);
        std::vector<Printed> out;
        for (const auto& op : rec.texts())
            out.push_back({op.text, op.underline, op.bold});
        return out;
    };
    EXPECT_EQ(printed("a[b]c"), (std::vector<Printed>{{"a", false, false}, {"b", true, false}, {"c", false, false}}));
    // The pitch at 10 points is 200 twips.
    EXPECT_EQ(rec.CurrentY, 1000);  // the line ended
    EXPECT_EQ(printed("a{b}c"), (std::vector<Printed>{{"a", false, false}, {"b", false, true}, {"c", false, false}}));
    EXPECT_TRUE(dialogs->messages().isEmpty());

    EXPECT_EQ(printed("a[b"), (std::vector<Printed>{{"a", false, false}, {"b", true, false}}));
    EXPECT_EQ(rec.CurrentY, 800);  // no line end after a closing or dangling mark
    // Each of "a" and "b" advanced x by 100 twips.
    EXPECT_EQ(rec.CurrentX, 1134 + 200);
    EXPECT_EQ(dialogs->messages(), QStringList{"下線高輝度エラー"});
    // Underline is switched off again after the unbalanced line.
    EXPECT_FALSE(rec.FontUnderline());
}

TEST_F(SheetDrawingTest, HeaderNamesTheChoicesCentredAboveTheRule)
{
    SheetHeader h{"taro    ", QDate(2026, 7, 3), "｢高校｣", "｢レベル指定しない｣", "｢すべて｣", "｢単語と熟語｣", 0, 10, 427, ""};
    printSheetHeader(h, rec);
    ASSERT_EQ(rec.lines().size(), 1);
    const auto rule = rec.lines().first();
    // The rule runs from the 567-twip margin across 10206 twips, at the same height as the margin.
    EXPECT_EQ(std::tuple(rule.x, rule.y, rule.x2, rule.y2), std::tuple(567.0, 567.0, 10773.0, 567.0));
    const QString first = " UID= taro  '26/07/03  ｢高校｣､｢レベル指定しない｣､｢すべて｣､｢単語と熟語｣ 対象数= 427";
    ASSERT_EQ(rec.texts().size(), 1);  // the empty second line prints nothing
    const auto line1 = rec.texts().first();
    EXPECT_EQ(line1.text, first);
    EXPECT_DOUBLE_EQ(line1.y, 247);
    // The header is centred in that width and measured at 8 points.
    EXPECT_DOUBLE_EQ(line1.x, 567 + (10206 - RecordingPrinter::widthOf(first, 8)) / 2);
    EXPECT_EQ(line1.fontSize, 8);
    // The header's 8-point font does not stay on the printer: 10 points is back afterwards.
    EXPECT_EQ(rec.FontSize(), 10);

    // With a level range, and drawn from a lesson file.
    rec.ops.clear();
    h.level = levelLabelOn;
    h.levelFrom = 3;
    h.levelTo = 7;
    h.range = lessonRangeLabel;
    h.secondLine = "/home/taro/week1.lxa";
    printSheetHeader(h, rec);
    ASSERT_EQ(rec.texts().size(), 2);
    EXPECT_TRUE(rec.texts().at(0).text.contains("｢レベル指定する｣ 3～ 7､｢すべて｣､｢ﾚｯｽﾝﾌｧｲﾙを使用｣"));
    EXPECT_EQ(rec.texts().at(1).text, h.secondLine);
    // At 8 points the second line lies 160 twips below the first.
    EXPECT_DOUBLE_EQ(rec.texts().at(1).y, 407);
}

TEST_F(TestSheetScreen, TheWindowsHeaderTakesItsChoicesAndTheLessonFile)
{
    createDb();
    const QString path = lesson("week.lxa", {"apple", "book"});
    LEXATest* f = open();
    f->Option2(0)->setValue(true);
    // The path is queued before the lesson-file option is chosen, because choosing it asks for the
    // file.
    dialogs->queueText(path);
    f->Option1(4)->setValue(true);
    RecordingPrinter rec;
    f->printSheetHeader(rec);
    ASSERT_EQ(rec.texts().size(), 2);
    EXPECT_EQ(rec.texts().at(0).text,
              " UID= taro  '26/07/03  ｢中学｣､｢レベル指定しない｣､｢すべて｣､｢ﾚｯｽﾝﾌｧｲﾙを使用｣ 対象数= 2");
    // The count of 2 comes from the two keys in the lesson file.
    EXPECT_EQ(rec.texts().at(1).text, path);
}

}  // namespace
