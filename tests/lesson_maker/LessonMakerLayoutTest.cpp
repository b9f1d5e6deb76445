// The lesson-file maker's layout arithmetic: bands by screen height, the 1024 × 768 example, wide screens.
#include "lesson_maker/LessonMakerLayout.h"

#include <gtest/gtest.h>

namespace {

// The maximized height 22 pixels and the full-screen height 52 below the screen.
platform::ScreenInfo screenOf(int cx, int cy) { return {cx, cy, cy - 52, cy - 22, 15, 15}; }

// Heights below 600 fall in band 1, 600 exactly in band 2, 768 and 864 in band 3, and the listed
// heights from 1024 to 1400 in band 4. Others, such as 601, 720, 800, 900 and 1536, fall in band
// 5. In every band the lesson grid is 540 twips shorter than F1.
TEST(LessonMakerLayout, BandsByScreenHeight)
{
    const std::pair<int, int> cases[] = {{480, 1},  {576, 1},  {599, 1},  {600, 2},  {768, 3},  {864, 3},
                                         {1024, 4}, {1050, 4}, {1080, 4}, {1200, 4}, {1400, 4}, {601, 5},
                                         {720, 5},  {800, 5},  {900, 5},  {1536, 5}};
    for (const auto& [h, band] : cases) {
        const LessonMakerLayout l = computeLessonMakerLayout(screenOf(1024, h));
        EXPECT_EQ(l.band, band) << h;
        EXPECT_EQ(l.MSHFlexGrid1.height, l.F1 - 540) << h;
    }
}

TEST(LessonMakerLayout, TheExampleScreenOf1024By768)
{
    // Rectangles read left, top, width, height in twips, and W is 1024 × 15. The lesson grid is Lc
    // − 100 wide and the right-hand grids start at Lc + 20. The buttons step 1150 apart, with a
    // wider gap of 2150 before the fourth.
    const LessonMakerLayout l = computeLessonMakerLayout({1024, 768, 716, 746, 15, 15});
    EXPECT_EQ(l.H, 11070);
    EXPECT_EQ(l.W, 15360);
    EXPECT_EQ(l.window, (LessonRect{384, 554, 14592, 9963}));
    EXPECT_EQ(l.Lc, 9718);
    EXPECT_EQ(l.Rc, 4232);
    EXPECT_EQ(l.F1, 3536);
    EXPECT_EQ(l.F2, 4686);
    EXPECT_EQ(l.S, 4336);
    EXPECT_EQ(l.MSHFlexGrid1, (LessonRect{50, 500, 9618, 2996}));
    EXPECT_EQ(l.G, 4122);
    EXPECT_EQ(l.MSHFlexGrid2, (LessonRect{9738, 390, 4232, 4122}));
    EXPECT_EQ(l.Text2.top, 4602);
    EXPECT_EQ(l.MSHFlexGrid3, (LessonRect{9738, 4972, 4232, 3982}));
    EXPECT_EQ(l.Text3, (LessonRect{50, 3556, 9618, 630}));
    EXPECT_EQ(l.Frame2, (LessonRect{20, 4336, 9718, 4686}));
    EXPECT_EQ(l.Command1.left, 1263);
    EXPECT_EQ(l.Command2.left, 2413);
    EXPECT_EQ(l.Command3.left, 3563);
    EXPECT_EQ(l.Command4.left, 5713);
    EXPECT_EQ(l.Text4, (LessonRect{6863, 200, 2700, 270}));
    EXPECT_FALSE(l.setsLessonGrid);
    EXPECT_EQ(l.text4FontSize, 0);
}

TEST(LessonMakerLayout, BandValuesForTheGridAndTheSmallScreen)
{
    // A screen under 600 high puts the window over the whole screen from the top-left corner. Band
    // 1 sets the lesson grid's columns and a path-box font size of 8.
    const LessonMakerLayout small = computeLessonMakerLayout(screenOf(640, 480));
    EXPECT_EQ(small.window.left, 0);
    EXPECT_EQ(small.window.top, 0);
    EXPECT_EQ(small.Ww, small.W);
    EXPECT_EQ(small.Hw, small.H);
    EXPECT_EQ(small.lessonGridColumn0, 850);
    EXPECT_EQ(small.lessonGridColumn1, 4536);
    EXPECT_EQ(small.text4FontSize, 8);

    const LessonMakerLayout six = computeLessonMakerLayout(screenOf(800, 600));
    EXPECT_EQ(six.lessonGridColumn0, 680);
    EXPECT_EQ(six.lessonGridColumn1, 7258);
    const LessonMakerLayout group = computeLessonMakerLayout(screenOf(1280, 1024));
    EXPECT_EQ(group.lessonGridColumn1, 9866);
}

TEST(LessonMakerLayout, TheButtonRowLeavesTheFrameCaptionAndThePathBoxStaysInTheFrame)
{
    // 1024 × 768: "英語削除" begins at 1263.
    const platform::ScreenInfo screen{1024, 768, 716, 746, 15, 15};
    // With {1200, 255} the button row keeps top 200 and the grid keeps its place. With {1500, 255}
    // the row drops to 255, and the grid starts 55 twips lower and is 55 shorter: 2941 in place of
    // 2996.
    const LessonMakerLayout clear = computeLessonMakerLayout(screen, 270, {1200, 255});
    EXPECT_EQ(clear.Command1.top, 200);
    EXPECT_EQ(clear.MSHFlexGrid1, (LessonRect{50, 500, 9618, 2996}));

    const LessonMakerLayout moved = computeLessonMakerLayout(screen, 270, {1500, 255});
    for (const LessonRect& r : {moved.Command1, moved.Command2, moved.Command3, moved.Command4, moved.Text4})
        EXPECT_EQ(r.top, 255);
    EXPECT_EQ(moved.Command1.left, 1263);
    EXPECT_EQ(moved.MSHFlexGrid1, (LessonRect{50, 555, 9618, 2941}));

    // 640 × 480: the row would end 121 twips past the lesson grid's right edge.
    const LessonMakerLayout small = computeLessonMakerLayout(screenOf(640, 480));
    // On 640 × 480 the path box is narrowed so that its right edge ends 50 twips inside Lc.
    EXPECT_EQ(small.Text4.left + small.Text4.width, small.Lc - 50);
    EXPECT_LT(small.Text4.width, 1700);
}

TEST(LessonMakerLayout, AWideScreenLaysOutPast16Bits)
{
    // Ww is 46080, 0.8 of W, and the window starts at 5760, half of the remaining 11520. The
    // right-hand grid's edge passes 32767, the largest signed 16-bit value.
    const LessonMakerLayout l = computeLessonMakerLayout(screenOf(3840, 2160));
    EXPECT_EQ(l.W, 57600);
    EXPECT_EQ(l.Ww, 46080);
    EXPECT_EQ(l.window.left, 5760);
    EXPECT_EQ(l.Lc, 31334);  // 0.68 × 46080 = 31334.4
    EXPECT_EQ(l.MSHFlexGrid2.left, 20 + 31334);
    EXPECT_GT(l.MSHFlexGrid2.left + l.MSHFlexGrid2.width, 32767);
}

}  // namespace
