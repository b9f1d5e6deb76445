// The look-up panel's splitters as numbers: the six drops that act, each refused by its test, the other
// pairings, and the tops of the first two splitters.
#include "drill_aids/DrillLayout.h"
#include "drill_aids/LookUpSplitters.h"

#include <gtest/gtest.h>

namespace {

SplitterRect rect(const DrillPlace& p) { return {double(p.left), double(p.top), double(p.width), double(p.height)}; }

// The columns as the layout places them on a 1024×768 screen in the 中学 course: look-up boxes of 4200,
// 3800 and 200 twips.
LookUpColumns laidOut()
{
    DrillLayoutInputs in;
    in.screen = {1024, 768, 712, 746, 15, 15};
    const DrillLayout l = computeDrillLayout(in);
    LookUpColumns c;
    for (size_t i = 0; i < 3; ++i) {
        c.Label3[i] = rect(l.Label3[i]);
        c.Text3[i] = rect(l.Text3[i]);
        c.UpDown1[i] = rect(l.UpDown1[i]);
        c.RichTextBox3[i] = rect(l.RichTextBox3[i]);
    }
    c.Label5 = rect(l.Label5);
    c.Label6 = rect(l.Label6);
    c.Label7 = rect(l.Label7);
    c.RichTextBox1 = rect(l.RichTextBox1);
    return c;
}

double right(const SplitterRect& r) { return r.left + r.width; }

// Every column still hangs together: caption, box and spin button side by side, the pane under them,
// the splitter at the pane's right edge and the next column from the splitter's right edge.
void expectColumnsJoined(const LookUpColumns& c)
{
    const SplitterRect* splitters[] = {&c.Label5, &c.Label6, &c.Label7};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(c.Text3[i].left, right(c.Label3[i]));
        EXPECT_EQ(c.UpDown1[i].left, right(c.Text3[i]));
        EXPECT_EQ(right(c.RichTextBox3[i]), right(c.UpDown1[i]));
        EXPECT_EQ(splitters[i]->left, right(c.RichTextBox3[i]));
    }
    EXPECT_EQ(c.Label3[1].left, right(c.Label5));
    EXPECT_EQ(c.RichTextBox3[1].left, right(c.Label5));
    EXPECT_EQ(c.Label3[2].left, right(c.Label6));
    EXPECT_EQ(c.RichTextBox3[2].left, right(c.Label6));
    EXPECT_EQ(c.RichTextBox1.left, right(c.Label7));
}

}  // namespace

TEST(LookUpSplitters, TheSixDropsThatAct)
{
    const LookUpColumns before = laidOut();
    const struct {
        const char* name;
        SplitterLabel splitter;
        DropPane target;
        double x;         // inside the target
        double boundary;  // how far the splitter moves to the right; -1: leftward, by the distance
        size_t narrower;  // the look-up box that loses d (3: the log pane)
    } cases[] = {
        // Pressed 30 twips into the splitter; let go 1000 twips inside the neighbouring pane.
        {"Label5 over column 0", SplitterLabel::Label5, DropPane::Column0, 3000, -1, 0},
        {"Label5 over column 1", SplitterLabel::Label5, DropPane::Column1, 1000, 1000 + 60 - 30, 1},
        {"Label6 over column 1", SplitterLabel::Label6, DropPane::Column1, 3000, -1, 1},
        {"Label6 over column 2", SplitterLabel::Label6, DropPane::Column2, 40, 40 + 60 - 30, 2},
        {"Label7 over column 2", SplitterLabel::Label7, DropPane::Column2, 2000, -1, 2},
        {"Label7 over the log", SplitterLabel::Label7, DropPane::Log, 1000, 1000 + 60 - 30, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LookUpColumns after = before;
        // The box of column 2 is widened first where the case narrows it, so that its test passes.
        if (c.narrower == 2) {
            after.Text3[2].width = 2000;
            after.UpDown1[2].left = right(after.Text3[2]);
            after.RichTextBox3[2].width = 300 + 2000 + 255;
            after.Label7.left = right(after.RichTextBox3[2]);
            after.RichTextBox1.left = right(after.Label7);
            after.RichTextBox1.width = 4000;
        }
        const LookUpColumns start = after;
        ASSERT_TRUE(dropSplitter(after, c.splitter, c.target, c.x, 30));
        expectColumnsJoined(after);
        const double d = c.boundary > 0 ? c.boundary
                                        : (c.splitter == SplitterLabel::Label5   ? start.Label5.left
                                           : c.splitter == SplitterLabel::Label6 ? start.Label6.left
                                                                                 : start.Label7.left)
                + 30 - (start.RichTextBox3[size_t(c.target)].left + c.x);
        // The column on the target's side narrows by d, the other widens by d.
        if (c.narrower < 3)
            EXPECT_EQ(after.Text3[c.narrower].width, start.Text3[c.narrower].width - d);
        else
            EXPECT_EQ(after.RichTextBox1.width, start.RichTextBox1.width - d);
        // Column 0's left edge and the log pane's right edge never move.
        EXPECT_EQ(after.Label3[0].left, start.Label3[0].left);
        EXPECT_EQ(right(after.RichTextBox1), right(start.RichTextBox1));
    }
}

TEST(LookUpSplitters, TestsThatRefuseAndPairingsThatDoNothing)
{
    LookUpColumns c = laidOut();
    // Column 1's box is 3800 twips wide and starts 60 twips right of Label5's left edge + 300.
    const struct {
        const char* name;
        SplitterLabel splitter;
        DropPane target;
        double x;
        bool moves;
    } cases[] = {
        // Label5 pressed at 30, let go so that Text3(1) would keep exactly 300 twips: refused.
        {"box of 300 left", SplitterLabel::Label5, DropPane::Column1, 3500 - 30, false},
        {"box of 301 left", SplitterLabel::Label5, DropPane::Column1, 3499 - 30, true},
        // Column 2's box is 200 twips: never more than 500, so Label6 and Label7 cannot narrow it.
        {"Label7 over a narrow column 2", SplitterLabel::Label7, DropPane::Column2, 10, false},
        {"Label5 over column 2", SplitterLabel::Label5, DropPane::Column2, 10, false},
        {"Label7 over column 0", SplitterLabel::Label7, DropPane::Column0, 10, false},
        {"Label6 over column 0", SplitterLabel::Label6, DropPane::Column0, 10, false},
        {"Label5 over the log", SplitterLabel::Label5, DropPane::Log, 10, false},
        {"another control", SplitterLabel::None, DropPane::Column1, 10, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        LookUpColumns after = c;
        EXPECT_EQ(dropSplitter(after, k.splitter, k.target, k.x, 30), k.moves);
        LookUpColumns expected = c;
        if (k.target != DropPane::Log)
            expected.Label5.top = expected.Label6.top = -5000;
        if (!k.moves) {
            EXPECT_EQ(after, expected);
        }
        EXPECT_EQ(after.Label5.top, k.target == DropPane::Log ? c.Label5.top : -5000);
        EXPECT_EQ(after.Label7.top, c.Label7.top);
    }

    // The log pane keeps more than 500 twips, or nothing moves; its top goes to the captions' top. Pressed
    // at the splitter's right edge, the distance is the drop's x.
    c.RichTextBox1.width = 1000;
    c.RichTextBox1.top = 999;
    LookUpColumns log = c;
    EXPECT_FALSE(dropSplitter(log, SplitterLabel::Label7, DropPane::Log, 500, 60));
    EXPECT_EQ(log, c);
    EXPECT_TRUE(dropSplitter(log, SplitterLabel::Label7, DropPane::Log, 499, 60));
    EXPECT_EQ(log.RichTextBox1.width, 501);
    EXPECT_EQ(log.RichTextBox1.top, c.Label3[0].top);
}

TEST(LookUpSplitters, TheDistanceIsRoundedHalfToEven)
{
    LookUpColumns c = laidOut();
    const double box = c.Text3[1].width;
    // 100.5 twips to the right: 100; 101.5: 102.
    LookUpColumns a = c;
    dropSplitter(a, SplitterLabel::Label5, DropPane::Column1, 100.5 - 60 + 30, 30);
    EXPECT_EQ(a.Text3[1].width, box - 100);
    LookUpColumns b = c;
    dropSplitter(b, SplitterLabel::Label5, DropPane::Column1, 101.5 - 60 + 30, 30);
    EXPECT_EQ(b.Text3[1].width, box - 102);
}
