// The drill screen laid out for the display: the controls where the layout puts them, a display change
// in and out of the normal window state, the splitters dragged on the real screen, and every text
// fitting its control from 640 × 480 to 3840 × 2160.
#include "DrillRun.h"

#include "drill_aids/DrillLayout.h"
#include "platform/controls/ManualDrag.h"
#include "study/state/AutoPlaySettings.h"
#include "support/TextFit.h"

#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

using namespace platform;

namespace {

const std::vector<WordRow> words{
    {"apple", "01", "0", "00", "|fruit^|000りんご^|an apple"},
    {"book", "01", "0", "00", "||000本^|"},
    {"zebra", "04", "0", "00", "||000しまうま^|"},
    {conditionsRowKey},
};

class DrillScreenLayout : public DrillRun {
protected:
    // Lets go of the splitter `pressed` twips inside it, over `target` at `x` twips inside.
    void dragSplitter(Label* splitter, double pressed, QWidget* target, double x)
    {
        QTest::mousePress(splitter, Qt::LeftButton, {}, QPoint(ScreenMetrics::toPixelsX(pressed), 5));
        ASSERT_EQ(draggedControl(), splitter);
        QTest::mouseRelease(splitter, Qt::LeftButton, {}, QPoint(ScreenMetrics::toPixelsX(pressed), 5));
        dropDraggedControl(target->mapToGlobal(QPoint(ScreenMetrics::toPixelsX(x), 10)));
    }
    std::array<double, 3> boxWidths() const
    {
        return {f->Text3(0)->Width(), f->Text3(1)->Width(), f->Text3(2)->Width()};
    }
};

}  // namespace

TEST_F(DrillScreenLayout, TheControlsStandWhereTheLayoutPutsThem)
{
    screen = {1024, 768, 712, 746, 15, 15};
    ScreenMetrics::overrideForTests(screen);
    runWords(words);
    EXPECT_EQ(drillState.layoutClass, 1024);
    EXPECT_EQ(f->StatusBar1->Align(), vbAlignTop);
    // The form: 15 twips from the left, as wide as the screen less 30, fitted to the button row.
    EXPECT_EQ(f->Left(), 15);
    EXPECT_EQ(f->Width(), 15360 - 30);
    // Places in twips come back whole pixels of 15 twips.
    EXPECT_NEAR(f->Height(), f->Command1(0)->Top() + f->Command1(0)->Height() + 900, 15);
    // The 高校 course gives the 高校 column the widest box.
    const std::array<double, 3> widths{3800, 4200, 200};
    for (size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(boxWidths()[i], widths[i], 15);
    EXPECT_EQ(f->Label3(1)->Left(), f->Label5->Left() + f->Label5->Width());
    EXPECT_EQ(f->Label5->Width(), 60);
    EXPECT_NEAR(f->Label5->Top(), f->Text3(0)->Top() - 5000, 15);
    // The log pane ends at its scroll bar, which stands against the form's right edge.
    EXPECT_EQ(f->RichTextBox1->Left(), f->Label7->Left() + f->Label7->Width());
    EXPECT_EQ(f->RichTextBox1->Left() + f->RichTextBox1->Width(), f->VScroll1->Left());
    EXPECT_EQ(f->RichTextBox1->FontSize(), 10);
    EXPECT_EQ(f->Text3(0)->FontName(), "ＭＳ ゴシック");
}

TEST_F(DrillScreenLayout, ADisplayChangeLaysOutAgainOnlyInTheNormalWindowState)
{
    screen = {1024, 768, 712, 746, 15, 15};
    ScreenMetrics::overrideForTests(screen);
    runWords(words);
    const double log = f->RichTextBox1->FontSize();
    for (int state : {vbMinimized, vbMaximized}) {
        f->setWindowState(state);
        ScreenMetrics::overrideForTests({1920, 1200, 1150, 1178, 15, 15});
        f->SysInfo1_DisplayChanged();
        EXPECT_EQ(drillState.layoutClass, 1024) << state;
        EXPECT_EQ(f->RichTextBox1->FontSize(), log);
        ScreenMetrics::overrideForTests(screen);
    }
    f->setWindowState(vbNormal);
    ScreenMetrics::overrideForTests({1920, 1200, 1150, 1178, 15, 15});
    f->SysInfo1_DisplayChanged();
    EXPECT_EQ(drillState.layoutClass, 1280);
    EXPECT_EQ(f->RichTextBox1->FontSize(), 14);
    EXPECT_NEAR(f->RichTextBox3(0)->Height(), 3425, 15);
}

TEST_F(DrillScreenLayout, SplittersDraggedOnTheScreen)
{
    screen = {1024, 768, 712, 746, 15, 15};
    ScreenMetrics::overrideForTests(screen);
    runWords(words);
    const std::array<double, 3> laidOut = boxWidths();
    const double logRight = f->RichTextBox1->Left() + f->RichTextBox1->Width();

    // Label5 pressed 30 twips in and let go 990 twips into column 1: 1020 twips further right.
    dragSplitter(f->Label5, 30, f->RichTextBox3(1), 990);
    EXPECT_EQ(boxWidths(), (std::array<double, 3>{laidOut[0] + 1020, laidOut[1] - 1020, laidOut[2]}));
    EXPECT_NEAR(f->Label5->Top(), -5000, 15);
    EXPECT_NEAR(f->Label6->Top(), -5000, 15);

    // Label7 let go 600 twips into the log pane: the log narrows, its right edge stays.
    dragSplitter(f->Label7, 30, f->RichTextBox1, 600);
    EXPECT_EQ(f->Text3(2)->Width(), laidOut[2] + 630);
    EXPECT_EQ(f->RichTextBox1->Left() + f->RichTextBox1->Width(), logRight);
    EXPECT_EQ(f->RichTextBox1->Left(), f->Label7->Left() + f->Label7->Width());

    // Let go anywhere but a pane: nothing moves.
    const std::array<double, 3> now = boxWidths();
    dragSplitter(f->Label6, 30, f->Text2, 100);
    EXPECT_EQ(boxWidths(), now);

    // During the automatic play nothing at all changes, not even the splitters' tops.
    f->Label5->setTop(-105);
    autoPlaySettings.autoPlayOn = true;
    dragSplitter(f->Label6, 30, f->RichTextBox3(2), 10);
    EXPECT_EQ(boxWidths(), now);
    EXPECT_EQ(f->Label5->Top(), -105);
    autoPlaySettings.autoPlayOn = false;

    // A display change brings back the layout's widths.
    f->SysInfo1_DisplayChanged();
    EXPECT_EQ(boxWidths(), laidOut);
    EXPECT_NEAR(f->Label5->Top(), f->Text3(0)->Top() - 5000, 15);
}

TEST_F(DrillScreenLayout, AResizeKeepsTheLogAgainstTheRightEdge)
{
    screen = {1024, 768, 712, 746, 15, 15};
    ScreenMetrics::overrideForTests(screen);
    runWords(words);
    f->setWidth(14000);
    EXPECT_NEAR(f->VScroll1->Left(), f->Width() - f->VScroll1->Width() - 100, 15);
    EXPECT_EQ(f->RichTextBox1->Left() + f->RichTextBox1->Width(), f->VScroll1->Left());
    // A form too narrow for the log pane changes nothing.
    const double scroll = f->VScroll1->Left();
    f->setWidth(f->RichTextBox1->Left() + 300);
    EXPECT_EQ(f->VScroll1->Left(), scroll);
}

TEST_F(DrillScreenLayout, TheLearnerCannotResizeTheWindowItsLayoutSized)
{
    screen = {1024, 768, 712, 746, 15, 15};
    ScreenMetrics::overrideForTests(screen);
    runWords(words);
    const QSize laidOut = f->size();
    EXPECT_EQ(f->minimumSize(), laidOut);
    EXPECT_EQ(f->maximumSize(), laidOut);
    f->resize(laidOut - QSize(300, 200));
    EXPECT_EQ(f->size(), laidOut);
    // A display change lays the window out again at its new size, fixed again.
    ScreenMetrics::overrideForTests({1920, 1080, 1030, 1058, 15, 15});
    f->SysInfo1_DisplayChanged();
    EXPECT_GT(f->width(), laidOut.width());
    EXPECT_EQ(f->minimumSize(), f->size());
    EXPECT_EQ(f->maximumSize(), f->size());
}

TEST_F(DrillScreenLayout, TheSpecialistColumnTakesInputOnlyInTheSpecialistCourse)
{
    screen = {1920, 1080, 1030, 1058, 15, 15};
    ScreenMetrics::overrideForTests(screen);
    createDb({.jtdic = words, .stdic = words, .specialist = {{"Marlith", words}}});
    for (const QString& course : {course中学, course高校, course専門}) {
        practiceConditions.中高専 = course;
        practiceConditions.specialistTableName = "Marlith";
        run();
        const bool specialist = course == course専門;
        EXPECT_EQ(f->Text3(2)->isEnabled(), specialist) << course.toStdString();
        EXPECT_EQ(f->UpDown1(2)->isEnabled(), specialist) << course.toStdString();
        EXPECT_TRUE(f->Text3(0)->isEnabled() && f->Text3(1)->isEnabled()) << course.toStdString();
        platform::Forms::resetForTests();
        settle();
    }
}

using DrillTextFit = TextFitAt<DrillRun>;

TEST_P(DrillTextFit, EveryTextFitsItsControl)
{
    const QString where = this->where(QStringLiteral("drill screen"));
    createDb({.jtdic = words, .stdic = words});
    run();
    f->Text3(0)->setText("apple");
    f->Text3(1)->setText("book");
    expectEveryTextFits(*f, where);
}

TEST_P(DrillTextFit, EveryTextFitsInTheJuniorCourse)
{
    const QString where = QStringLiteral("%1x%2 drill screen, 中学").arg(GetParam().width).arg(GetParam().height);
    practiceConditions.中高専 = course中学;
    createDb({.jtdic = words, .stdic = words});
    run();
    f->Text3(0)->setText("apple");
    f->Text3(1)->setText("book");
    expectEveryTextFits(*f, where);
}

TEST_P(DrillTextFit, TheRulePaneShowsEveryRowFromItsFirstShowing)
{
    createDb({.stdic = {{"run", "01", "0", "00", wordRecord("", {}, {{"走る", "1"}, {"経営する", "2"}})},
                        {"sit", "01", "0", "00", wordRecord("", {}, {{"座る"}})}}});
    run();
    for (const char* known : {"うろ", "完全"}) {
        SCOPED_TRACE(known);
        settle();
        RichTextBox* note = f->RichTextBox6;
        ASSERT_TRUE(note->isVisible());
        ASSERT_TRUE(note->Text().contains(QString::fromUtf8(known)));
        EXPECT_FALSE(note->verticalScrollBar()->isVisible());
        EXPECT_LE(note->document()->size().height(), note->viewport()->height());
        for (QTextBlock b = note->document()->begin(); b.isValid(); b = b.next())
            EXPECT_EQ(b.layout()->lineCount(), 1) << b.text().toStdString();
        answer("run");
    }
}

TEST_P(DrillTextFit, AOneLineMessageShowsNoScrollBar)
{
    createDb({.stdic = {{"run", "01", "0", "00", wordRecord("", {}, {{"走る"}, {"経営する"}})},
                        {"sit", "01", "0", "00", wordRecord("", {}, {{"座る"}})}}});
    run();
    answer("run");
    answer("run");  // the second meaning: no promotion, the plain message and its line break
    settle();
    RichTextBox* line = f->RichTextBox5;
    ASSERT_EQ(line->Text(), "○　正解です。\r\n");
    EXPECT_FALSE(line->verticalScrollBar()->isVisible());
    EXPECT_EQ(line->verticalScrollBar()->value(), 0) << "the message stays in sight";
    // A message that does not fit the line still scrolls.
    line->setText("○　正解です。\r\n二行目\r\n三行目\r\n");
    settle();
    EXPECT_TRUE(line->verticalScrollBar()->isVisible());
}

// From 800 × 600 on: on a 640-pixel screen the class's own button row (9,908 twips from the form's left
// edge) is wider than the form.
const std::vector<TextFitScreen> drillScreens(std::begin(textFitScreens) + 1, std::end(textFitScreens));
INSTANTIATE_TEST_SUITE_P(Sizes, DrillTextFit, ::testing::ValuesIn(drillScreens), textFitScreenName);
