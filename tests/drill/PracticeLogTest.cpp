// The practice log of finished items and its view in the log pane, and the count grid: the lines an
// item leaves, the rows that fit the pane, the view switched off and on and scrolled back, a log longer
// than ten thousand lines, and this month's counts.
#include "DrillRun.h"

#include "drill/PracticeLog.h"
#include "drill/QuestionTexts.h"
#include "study/state/StatisticsCounters.h"
#include "support/QtPrinting.h"

#include <QScrollBar>
#include <QTextCursor>

#include <gtest/gtest.h>

namespace {

// Rows of the log view are joined with CR LF.
const QString crlf = QStringLiteral("\r\n");

// Returns last + 1 elements, "L0" to "Llast", so element i holds "Li" and a log count of last
// points at the final one.
QStringList numberedLog(int last)
{
    QStringList log;
    for (int i = 0; i <= last; ++i)
        log << QStringLiteral("L%1").arg(i);
    return log;
}

// n line breaks: with text after them they give n empty rows above it, and on their own they make
// n + 1 empty rows.
QString blankRows(int n) { return crlf.repeated(n); }

}  // namespace

// Separators pad the item number to four digits and grow wider beyond that, and counts get
// thousands separators. The grid counts only the first value of each counter: 中学 has 1234 words
// and 7 sentences, so its total is 1,241.
TEST(PracticeLogText, SeparatorsAndCountTextsAndGrid)
{
    EXPECT_EQ(practiceLogSeparator(1), "-------------- 0001 -------------");
    EXPECT_EQ(practiceLogSeparator(5), "-------------- 0005 -------------");
    EXPECT_EQ(practiceLogSeparator(12345), "-------------- 12345 -------------");
    EXPECT_EQ(practiceCountText(0), "今回の練習回数＝   0 回");
    EXPECT_EQ(practiceCountText(1234), "今回の練習回数＝   1,234 回");

    StatisticsCounters c;
    c.回数単熟中学 = {1234, 9, 9};
    c.回数文中学 = {7, 9, 9};
    c.回数文高校 = {999, 0, 0};
    c.回数単熟専門 = {1000000, 0, 0};
    const CountGridTexts grid = countGridTexts(c);
    EXPECT_EQ(grid[0], (std::array<QString, 4>{"中/高/専", "   単熟", "    文", "   合計"}));
    EXPECT_EQ(grid[1], (std::array<QString, 4>{"  中学DB", "1,234", "7", "1,241"}));
    EXPECT_EQ(grid[2], (std::array<QString, 4>{"  高校DB", "0", "999", "999"}));
    EXPECT_EQ(grid[3], (std::array<QString, 4>{"  専門DB", "1,000,000", "0", "1,000,000"}));
}

TEST(PracticeLogText, ViewOfTenRows)
{
    // Thirteen elements, L0 to L12.
    const QStringList log = numberedLog(12);
    struct Case {
        const char* name;
        int n;
        QString view;
    } cases[] = {
        {"a short log fills from the bottom", 4, blankRows(6) + "L1" + crlf + "L2" + crlf + "L3" + crlf + "L4"},
        {"a log as long as the pane shows eleven elements from 0",
         10, QStringList(log.mid(0, 11)).join(crlf)},
        {"a view ending earlier", 12, QStringList(log.mid(2, 11)).join(crlf)},
        {"nothing logged yet", 0, blankRows(9)},
    };
    // With 10 rows, n = 4 puts L1 to L4 under 6 blank rows and leaves element 0 out; n = 10 and n
    // = 12 show the 11 elements ending at element n; n = 0 gives 9 line breaks, which is ten empty
    // rows.
    for (const Case& c : cases)
        EXPECT_EQ(practiceLogView(log, c.n, 10), c.view) << c.name;
}

TEST(PracticeLogText, LinesPastTenThousandAreKept)
{
    DrillState st;
    st.practiceLog = QStringList(DrillState::maxLogLines + 1);
    // The count starts just below 32767, the largest signed 16-bit value, so the three appends
    // cross it: 32766 + 3 = 32769.
    st.logCount = 32766;
    for (const char* line : {"a", "b", "c"})
        appendPracticeLogLine(st, QString::fromLatin1(line));
    EXPECT_EQ(st.logCount, 32769);  // no 16-bit stall
    EXPECT_EQ(st.practiceLog.value(32769), "c");
    // Two rows show three elements, 32767 to 32769, which hold "a", "b" and "c".
    EXPECT_TRUE(practiceLogView(st.practiceLog, 32769, 2).endsWith("a" + crlf + "b" + crlf + "c"));
    // A fresh run's state starts the log at element 1.
    EXPECT_EQ(DrillState{}.logCount, 0);
}

namespace {

class PracticeLog : public DrillRun {
protected:
    // A log pane with room for ten rows (140 pixels, a little over 10 rows of 200 twips).
    void tenRowPane()
    {
        drillState.layoutClass = 1024;  // the class whose log font is 10 points
        f->RichTextBox1->setFontSize(10);
        // 2100 twips is 10.5 rows of 200 twips, so ten whole rows fit.
        f->RichTextBox1->setHeight(2100);
    }
    QString pane() const { return f->RichTextBox1->Text(); }
    // Elements first to first + count - 1 of the practice log, read straight from the drill state.
    QStringList logFrom(int first, int count) const { return drillState.practiceLog.mid(first, count); }
};

}  // namespace

struct LoggedItem {
    const char* name;
    bool sentence;
    QString english;  // headword or sentence number
    QString record;
    QStringList typed;
    QStringList lines;  // after the separator
};

class LogLines : public PracticeLog, public ::testing::WithParamInterface<LoggedItem> {};

TEST_P(LogLines, OfAFinishedItem)
{
    const LoggedItem& c = GetParam();
    runItem(c.sentence, c.english, c.record);
    // The finished item's lines are expected right after the count as it stood before answering.
    const int before = drillState.logCount;
    for (const QString& t : c.typed)
        answer(t);
    ASSERT_TRUE(drillState.学習完了);
    // The first item finished in the run carries separator number 1, followed by the item's own
    // lines.
    const QStringList expected = QStringList{practiceLogSeparator(1)} + c.lines;
    EXPECT_EQ(logFrom(before + 1, int(expected.size())), expected);
    EXPECT_EQ(drillState.logCount, before + expected.size());
    // The scroll bar's range and position both follow the count, so the view stays on the newest
    // line.
    EXPECT_EQ(f->VScroll1->Max(), drillState.logCount);
    EXPECT_EQ(f->VScroll1->Value(), drillState.logCount);
}

// One log element may hold two rows, because synonyms and meaning share an element split by CR LF.
// Pronunciation follows the headword in ［ ］, and a sentence's English shows its optional part in
// parentheses.
INSTANTIATE_TEST_SUITE_P(
    Items, LogLines,
    ::testing::Values(
        LoggedItem{"WordWithoutSynonyms", false, "apple", wordRecord("", {}, {{"りんご"}}), {"apple"}, {"apple", "りんご"}},
        LoggedItem{"WordWithSynonymsAndPronunciation", false, "big", wordRecord("bíg", {"large", "huge"}, {{"大きい"}}),
                   {"big"}, {"big［ bíg ］", " ( ＝ large ＝ huge )" + crlf + "大きい"}},
        LoggedItem{"SentenceWhoseOptionalPartStartsIt", true, "500001",
                   sentenceRecord("猫が座った。", {{"The cat sat.", 0, "0", "01040000"}}), {"The cat sat."},
                   {"猫が座った。", "(The )cat sat."}},
        LoggedItem{"SentenceWhoseOptionalPartEndsIt", true, "500001",
                   sentenceRecord("彼は速く走る。％彼女は歩く。", {{"He runs fast.", 0, "0", "09130000"}, {"She walks."}}),
                   {"He runs fast.", "She walks."}, {"彼は速く走る。％彼女は歩く。", "He runs (fast.)", "She walks."}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PracticeLog, TheFirstDrillAfterStartUpWritesFromElementOne)
{
    runWords({{"apple", "01", "0", "00", wordRecord("", {}, {{"りんご"}})}, {"bird", "01", "0", "00", wordRecord("", {}, {{"鳥"}})}});
    // With the count at 0, the item's lines start at element 1 and element 0 stays empty.
    drillState.logCount = 0;  // as at program start, no lesson file read since
    answer("apple");
    EXPECT_EQ(logFrom(0, 4), (QStringList{"", practiceLogSeparator(1), "apple", "りんご"}));
}

TEST_F(PracticeLog, SwitchingAndScrollingTheView)
{
    runWords({{"apple", "01", "0", "00", wordRecord("", {}, {{"りんご"}})}, {"bird", "01", "0", "00", wordRecord("", {}, {{"鳥"}})}});
    tenRowPane();
    // L0 to L20 with the count on the last, so the newest view is the 11 elements from 10 to 20.
    drillState.practiceLog = numberedLog(20);
    drillState.logCount = 20;
    f->VScroll1->setMax(20);
    f->VScroll1->setValue(20);
    const QString newest = QStringList(drillState.practiceLog.mid(10, 11)).join(crlf);
    EXPECT_EQ(pane(), newest);

    // Scrolled back: the view ends at the scroll bar's value.
    f->VScroll1->setValue(4);
    // Ending at element 4 gives the short-log layout: 6 blank rows, then L1 to L4.
    EXPECT_EQ(pane(), blankRows(6) + "L1" + crlf + "L2" + crlf + "L3" + crlf + "L4");

    // Off empties the pane; on shows the newest lines wherever the bar stands.
    f->menu3->action()->trigger();
    // menu3 toggles the view: logViewOn is -1 when off and 1 when on.
    EXPECT_EQ(drillState.logViewOn, -1);
    EXPECT_EQ(pane(), "");
    f->VScroll1->setValue(12);  // scrolling while off changes nothing
    EXPECT_EQ(pane(), "");
    f->menu3->action()->trigger();
    EXPECT_EQ(drillState.logViewOn, 1);
    EXPECT_EQ(pane(), newest);

    // While off, a finished item is still logged and the bar still moves to it; the pane stays empty.
    f->menu3->action()->trigger();
    // The finished word adds a separator, "apple" and りんご, taking the count from 20 to 23.
    answer("apple");
    EXPECT_EQ(drillState.logCount, 23);
    EXPECT_EQ(f->VScroll1->Value(), 23);
    EXPECT_EQ(pane(), "");
}

TEST_F(PracticeLog, ThePaneShowsOneScrollBarAndTheNewestRow)
{
    runWords({{"apple", "01", "0", "00", wordRecord("", {}, {{"りんご"}})}, {"bird", "01", "0", "00", wordRecord("", {}, {{"鳥"}})}});
    drillState.practiceLog = numberedLog(60);
    drillState.logCount = 60;
    f->VScroll1->setMax(60);
    f->VScroll1->setValue(60);
    // Lets layout and scrolling finish before visibility is checked.
    settle();
    ASSERT_TRUE(f->VScroll1->isVisible());
    // Only the screen's own VScroll1 scrolls the log, and the pane's built-in bar stays hidden.
    EXPECT_FALSE(f->RichTextBox1->verticalScrollBar()->isVisible());
    QTextCursor end(f->RichTextBox1->document());
    end.movePosition(QTextCursor::End);
    // The end of the document lies inside the viewport, so the newest row is on screen.
    EXPECT_TRUE(f->RichTextBox1->viewport()->rect().contains(f->RichTextBox1->cursorRect(end)));
}

TEST_F(PracticeLog, TheNewestLineIsShownPastTenThousandLines)
{
    runWords({{"apple", "01", "0", "00", wordRecord("", {}, {{"りんご"}})}, {"bird", "01", "0", "00", wordRecord("", {}, {{"鳥"}})}});
    tenRowPane();
    // 12001 elements with the count on the last, well past ten thousand lines.
    drillState.practiceLog = numberedLog(12000);
    drillState.logCount = 12000;
    answer("apple");
    EXPECT_EQ(drillState.logCount, 12003);
    // The view still reaches the item's three new lines after L12000.
    EXPECT_TRUE(pane().endsWith("L12000" + crlf + practiceLogSeparator(1) + crlf + "apple" + crlf + "りんご")) << pane().right(80).toStdString();
}

TEST_F(PracticeLog, ASentencesViewEndsWithAnEmptyRowPastTenThousandLines)
{
    runSentences({{"500001", "0", "00", sentenceRecord("彼は走る。", {{"He runs."}})},
                  {"500002", "0", "00", sentenceRecord("彼女は歩く。", {{"She walks."}})}});
    tenRowPane();
    // Only the count is set, and the log's elements below it are left as they are.
    drillState.logCount = 15000;
    answer("He runs.");
    EXPECT_EQ(drillState.logCount, 15003);
    // The view of a sentence ends with an empty row after the answer line.
    EXPECT_TRUE(pane().endsWith("彼は走る。" + crlf + "He runs." + crlf)) << pane().right(80).toStdString();
}

TEST_F(PracticeLog, CountGridShowsThisMonthAndTheRun)
{
    runWords({{"apple", "01", "0", "00", wordRecord("", {}, {{"りんご"}})}, {"bird", "01", "0", "00", wordRecord("", {}, {{"鳥"}})}});
    statisticsCounters.回数単熟高校 = {1234, 5, 6};
    statisticsCounters.回数文高校 = {1, 0, 0};
    // The count grid's frame starts hidden.
    EXPECT_FALSE(f->Frame1->Visible());

    // Before the first finished item.
    f->menu_DispKaisuu->action()->trigger();
    EXPECT_TRUE(f->Frame1->Visible());
    EXPECT_EQ(f->Text1->Text(), "今回の練習回数＝   0 回");
    // The 高校 row has 1,234 words and 1 sentence, which total 1,235.
    const QStringList row2{"  高校DB", "1,234", "1", "1,235"};
    for (int col = 0; col < 4; ++col)
        EXPECT_EQ(f->MSFlexGrid1->TextMatrix(2, col), row2[col]);
    EXPECT_EQ(f->MSFlexGrid1->TextMatrix(0, 1), "   単熟");

    // The grid keeps its numbers until it is shown again; the count has moved on then.
    drillState.practiceCounter = 1233;
    answer("apple");
    // While they are visible, the grid and count text keep their numbers when an item is finished.
    EXPECT_EQ(f->Text1->Text(), "今回の練習回数＝   0 回");
    f->menu_DispKaisuu->action()->trigger();
    EXPECT_FALSE(f->Frame1->Visible());
    f->menu_DispKaisuu->action()->trigger();
    // Shown again, the run count reads 1,234, and the 高校 word count has gone from 1,234 to 1,235
    // for the finished word.
    EXPECT_EQ(f->Text1->Text(), "今回の練習回数＝   1,234 回");
    EXPECT_EQ(f->MSFlexGrid1->TextMatrix(2, 1), "1,235");
}
