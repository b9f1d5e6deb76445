// The drill screen's layout as numbers: classes by screen, the worked 1024×768 example, the look-up box
// widths by course, the note box, wide screens, and the right-edge rule of a resize.
#include "drill_aids/DrillLayout.h"

#include <gtest/gtest.h>

namespace {

DrillLayoutInputs screen(long long w, long long h, const char* course = "0")
{
    DrillLayoutInputs in;
    in.screen.cxScreen = w;
    in.screen.cyScreen = h;
    in.screen.cyMaximized = h - 22;
    in.screen.cyFullScreen = h - 56;
    in.course = QString::fromLatin1(course);
    return in;
}

std::array<long long, 3> boxWidths(const DrillLayout& l)
{
    return {l.Text3[0].width, l.Text3[1].width, l.Text3[2].width};
}

}  // namespace

TEST(DrillLayout, ByScreen)
{
    const struct {
        long long w, h;
        int layoutClass;
        long long list, caption, command4, command11;
        std::array<long long, 3> boxes;  // course 0
        int logFont;
        bool noteCentred;
    } cases[] = {
        {640, 480, 640, 997, 390, 100, 190, {3040, 800, 640}, 8, false},
        {800, 600, 800, 1400, 390, 200, 100, {3800, 2000, 800}, 9, false},
        {1024, 576, 800, 1400, 390, 200, 100, {3800, 2000, 800}, 9, false},
        {1024, 768, 1024, 2425, 390, 350, 350, {4200, 3800, 200}, 10, false},
        {1280, 720, 1024, 1725, 390, 700, 700, {4200, 3800, 3800}, 10, true},
        {1279, 768, 1024, 2425, 390, 350, 350, {4200, 3800, 200}, 10, false},
        {1280, 768, 1024, 2425, 390, 700, 700, {4200, 3800, 3800}, 10, true},
        {1280, 1024, 1280, 3425, 450, 935, 860, {6000, 5000, 300}, 14, true},
        {1680, 1050, 1280, 3425, 450, 935, 860, {6000, 5000, 300}, 14, true},
        {1920, 1200, 1280, 3425, 450, 935, 860, {6000, 5000, 300}, 14, true},
        {1024, 590, 1024, 1725, 390, 350, 350, {4200, 3800, 200}, 10, false},
        {2560, 1600, 1024, 2425, 390, 700, 700, {4200, 3800, 3800}, 10, true},
        {3840, 2160, 1024, 2425, 390, 700, 700, {4200, 3800, 3800}, 10, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        const DrillLayout l = computeDrillLayout(screen(c.w, c.h));
        EXPECT_EQ(l.layoutClass, c.layoutClass);
        EXPECT_EQ(l.fonts.RichTextBox1, c.logFont);
        EXPECT_EQ(boxWidths(l), c.boxes);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(l.RichTextBox3[size_t(i)].height, c.list);
            EXPECT_EQ(l.Label3[size_t(i)].height, c.caption);
            EXPECT_EQ(l.UpDown1[size_t(i)].height, c.caption);
        }
        EXPECT_EQ(l.Command1[4].width, c.command4);
        EXPECT_EQ(l.Command1[11].width, c.command11);

        // The form: 15 twips from the left edge, 30 narrower than the screen, ending 900 below the buttons.
        const long long screenWidth = c.w * 15;
        EXPECT_EQ(l.formFirst, (DrillPlace{25, 0, screenWidth - 30, c.h * 15 - 450}));
        EXPECT_EQ(l.form.left, 15);
        EXPECT_EQ(l.form.width, screenWidth - 30);
        EXPECT_EQ(l.form.height, l.Command1[0].bottom() + 900);

        // The log pane reaches the scroll bar, which stands 100 from the screen's right edge.
        EXPECT_EQ(l.VScroll1.left, screenWidth - 255 - 100);
        EXPECT_EQ(l.RichTextBox1.left, l.Label7.right());
        EXPECT_EQ(l.RichTextBox1.right(), l.VScroll1.left);

        // The note box: left of the count-grid frame, or centred in the answers pane from 1280 pixels.
        const DrillPlace& note = l.RichTextBox6;
        const long long noteLeft = c.noteCentred ? l.RichTextBox2.left + (l.RichTextBox2.width - note.width) / 2
                                                 : l.Frame1.left - note.width;
        EXPECT_EQ(note.left, noteLeft);
        EXPECT_EQ(note.bottom(), l.RichTextBox2.bottom() - 50);
    }
}

TEST(DrillLayout, WorkedExample1024x768)
{
    DrillLayoutInputs in = screen(1024, 768);
    in.screen.cyMaximized = 746;
    in.screen.cyFullScreen = 712;
    const DrillLayout l = computeDrillLayout(in);
    EXPECT_EQ(l.paneWidth, 13930);
    EXPECT_EQ(l.Label3[0], (DrillPlace{20, 280, 300, 390}));
    EXPECT_EQ(l.RichTextBox3[0], (DrillPlace{20, 670, 4755, 2425}));
    EXPECT_EQ(l.Text3[0], (DrillPlace{320, 280, 4200, 390}));
    EXPECT_EQ(l.UpDown1[0], (DrillPlace{4520, 280, 255, 390}));
    EXPECT_EQ(l.Label5, (DrillPlace{4775, -4720, 60, 9865}));
    EXPECT_EQ(l.Label3[1], (DrillPlace{4835, 280, 300, 390}));
    EXPECT_EQ(l.RichTextBox3[1], (DrillPlace{4835, 670, 4355, 2425}));
    EXPECT_EQ(l.Label6, (DrillPlace{9190, -4720, 60, 9865}));
    EXPECT_EQ(l.RichTextBox3[2], (DrillPlace{9250, 670, 755, 2425}));
    EXPECT_EQ(l.UpDown1[2], (DrillPlace{9750, 280, 255, 390}));
    EXPECT_EQ(l.Label7, (DrillPlace{10005, -4720, 60, 9865}));
    EXPECT_EQ(l.RichTextBox5, (DrillPlace{700, 3115, 13930, 630}));
    EXPECT_EQ(l.RichTextBox2, (DrillPlace{700, 3745, 13930, 2730}));
    EXPECT_EQ(l.Label2, (DrillPlace{700, 6495, 330, 630}));
    EXPECT_EQ(l.Text2, (DrillPlace{1030, 6495, 13600, 630}));
    EXPECT_EQ(l.Label1, (DrillPlace{700, 7145, 330, 2730}));
    EXPECT_EQ(l.RichTextBox4, (DrillPlace{1030, 7145, 13600, 2730}));
    const long long lefts[12] = {700, 1800, 3000, 4200, 5459, 5809, 6909, 8424, 10039, 11239, 12789, 14304};
    for (size_t i = 0; i < 12; ++i) {
        EXPECT_EQ(l.Command1[i].left, lefts[i]) << i;
        EXPECT_EQ(l.Command1[i].top, 9915) << i;
        EXPECT_EQ(l.Command1[i].height, 300) << i;
    }
    EXPECT_EQ(l.VScroll1, (DrillPlace{15005, 280, 255, 2815}));
    EXPECT_EQ(l.RichTextBox1, (DrillPlace{10065, 280, 4940, 2815}));
    EXPECT_EQ(l.Picture1, (DrillPlace{20, 3115, 400, 6750}));
    EXPECT_EQ(l.Frame1, (DrillPlace{12210, 4935, 2400, 1500}));
    EXPECT_EQ(l.RichTextBox6, (DrillPlace{7210, 4665, 5000, 1760}));
    // (15 × (768 − 746 + 712) − 11115) / 2 = −52.5: a half goes to the even neighbour.
    EXPECT_EQ(l.form, (DrillPlace{15, -52, 15330, 11115}));

    EXPECT_EQ(l.fonts.Command1, 9);
    EXPECT_FALSE(l.fonts.Label1);
    EXPECT_EQ(l.fonts.Text3, 11);
    EXPECT_EQ(l.fonts.Text3Name, QStringLiteral("ＭＳ ゴシック"));
}

TEST(DrillLayout, OtherClassesSetTheirFonts)
{
    const DrillLayout small = computeDrillLayout(screen(640, 480));
    EXPECT_EQ(small.fonts.Label1, 12);
    EXPECT_EQ(small.fonts.Text2, 10);
    EXPECT_FALSE(small.fonts.Text3Name);
    const DrillLayout large = computeDrillLayout(screen(1280, 1024));
    EXPECT_FALSE(large.fonts.Label1);
    EXPECT_EQ(large.fonts.RichTextBox2, 18);
    EXPECT_EQ(large.RichTextBox2.top, large.RichTextBox5.bottom() - 5);  // the only class that overlaps
}

TEST(DrillLayout, LookUpBoxesFollowTheCourse)
{
    const struct {
        long long w, h;
        const char* course;
        std::array<long long, 3> boxes;
    } cases[] = {
        {800, 600, "1", {2000, 3800, 200}},   {640, 480, "1", {1600, 3040, 160}},
        {640, 480, "2", {800, 1600, 2400}},   {800, 600, "2", {1000, 2000, 3000}},
        {1280, 1024, "1", {5000, 6000, 300}}, {1280, 1024, "2", {2300, 4500, 4500}},
        {1024, 768, "1", {3800, 4200, 200}},  {1280, 768, "1", {3800, 4200, 3800}},
        {1024, 768, "2", {1200, 3200, 3800}}, {1280, 768, "2", {3000, 3200, 3800}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " course " << c.course);
        const DrillLayout l = computeDrillLayout(screen(c.w, c.h, c.course));
        EXPECT_EQ(boxWidths(l), c.boxes);
        // Each column's pane spans its caption, box and spin button; the next column starts after a splitter.
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ(l.RichTextBox3[i].right(), l.UpDown1[i].right());
        EXPECT_EQ(l.Label3[1].left, l.Label5.right());
        EXPECT_EQ(l.Label3[2].left, l.Label6.right());
    }
}

TEST(DrillLayout, SizesOfThePreviousRunAndThePixelGrid)
{
    DrillLayoutInputs in = screen(1024, 768);
    in.upDownWidths = {300, 240, 210};
    in.richTextBox2Height = 1000;
    in.vScrollWidth = 400;
    const DrillLayout l = computeDrillLayout(in);
    EXPECT_EQ(l.RichTextBox3[0].width, 300 + 4200 + 300);
    EXPECT_EQ(l.RichTextBox3[1].width, 300 + 3800 + 240);
    EXPECT_EQ(l.RichTextBox3[2].width, 300 + 200 + 210);
    EXPECT_EQ(l.Label7.height, 390 + 2425 + 1000 + 5000);
    EXPECT_EQ(l.VScroll1.left, 15360 - 400 - 100);
    EXPECT_EQ(l.VScroll1.width, 255);

    // At 12 twips a pixel the spin button holds 21 pixels, and the scroll bar takes that width.
    in.screen.twipsPerPixelX = 12;
    EXPECT_EQ(computeDrillLayout(in).VScroll1.width, 252);
}

TEST(DrillLayout, WideScreensAndHalvesOfTheCentredNote)
{
    // 3840 pixels are 57,600 twips, beyond 16 bits.
    const DrillLayout wide = computeDrillLayout(screen(3840, 2160));
    EXPECT_EQ(wide.VScroll1.left, 57245);
    EXPECT_EQ(wide.form.width, 57570);
    EXPECT_EQ(wide.RichTextBox2.width, 56170);
    // An odd width: (19185 − 1400 − 5000) / 2 = 6392.5, a half to the even neighbour.
    EXPECT_EQ(computeDrillLayout(screen(1281, 768)).RichTextBox6.left, 700 + 6392);
}

TEST(DrillLayout, RightEdgeOfAResize)
{
    DrillRightEdgeInputs in;
    in.formWidth = 15330;
    in.RichTextBox1Left = 10065;
    in.VScroll1Width = 255;
    in.RichTextBox2 = {700, 3745, 13930, 2730};
    in.Label2Width = 330;
    in.Text2Left = 1030;
    // The scroll bar ends beyond the answers pane: the answer box keeps the pane's width.
    EXPECT_EQ(drillRightEdge(in), (DrillRightEdge{14975, 4910, 13600}));

    // Within the pane: the answer box ends where the scroll bar ends.
    in.RichTextBox2.width = 15000;
    EXPECT_EQ(drillRightEdge(in), (DrillRightEdge{14975, 4910, 15230 - 1030}));

    // A form so narrow that the log pane's left + 400 reaches its width: nothing changes.
    in.formWidth = 10465;
    EXPECT_FALSE(drillRightEdge(in));
    in.formWidth = 10466;
    EXPECT_TRUE(drillRightEdge(in));
}
