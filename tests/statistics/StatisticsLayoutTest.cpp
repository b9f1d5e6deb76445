// The statistics screen's layout arithmetic for a table of screen sizes.
#include "statistics/StatisticsLayout.h"

#include <gtest/gtest.h>

namespace {

// A tab strip whose client area lies 30 twips in at the sides and 400 below its top.
TwipsRect clientOf(const TwipsRect& tab)
{
    return {tab.left + 30, tab.top + 400, tab.width - 60, tab.height - 430};
}

// Typical metrics: the maximized height 22 pixels and the full-screen height 53 below the screen.
StatisticsScreenSize screenOf(long long cx, long long cy)
{
    return {cx, cy, cy - 53, cy - 22, 15, 15};
}

StatisticsLayout layoutOf(long long cx, long long cy, double text = 1500, std::array<double, 4> rows = {240, 240, 240, 240})
{
    return computeStatisticsLayout(screenOf(cx, cy), clientOf, text, rows);
}

TEST(StatisticsLayout, ScreenSizesGiveTheButtonAndChartPositions)
{
    struct Case {
        long long cx, cy;
        double TW;
        long long bw, nextLeft, cw, T, buttonTop, buttonHeight, ch, x2, x3, y2, noteTop;
    };
    // The note stands at T - 50, where the charts end; with the low buttons of a screen 600 pixels
    // high or less the charts end lower, and the note below them.
    const Case cases[] = {
        {640, 480, 9550, 775, 4805, 3143, 4835, 4975, 450, 2418, 3138, 6271, 2438, 4856},
        {800, 600, 11950, 1975, 6005, 3943, 6635, 6775, 450, 3318, 3938, 7871, 3338, 6656},
        {801, 601, 11965, 1982, 6012, 3948, 6650, 6720, 600, 3290, 3943, 7881, 3310, 6600},
        {1024, 768, 15310, 3655, 7685, 5063, 9155, 9225, 600, 4542, 5058, 10111, 4562, 9105},
        {1280, 1024, 19150, 5575, 9605, 6343, 12995, 13065, 600, 6462, 6338, 12671, 6482, 12945},
        {2560, 1440, 38350, 15175, 19205, 12743, 19235, 19305, 600, 9582, 12738, 25471, 9602, 19185},
        // Past the 16-bit range: x3 and the button tops keep their true values.
        {3840, 2160, 57550, 24775, 28805, 19143, 30035, 30105, 600, 14982, 19138, 38271, 15002, 29985},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cx << "x" << c.cy);
        const StatisticsLayout l = layoutOf(c.cx, c.cy);
        EXPECT_EQ(l.form, (TwipsRect{0, 0, c.cx * 15.0, (c.cy - 31) * 15.0}));
        EXPECT_EQ(l.tabStrip, (TwipsRect{0, 20, c.TW, (c.cy - 31) * 15.0 - 680}));
        EXPECT_EQ(l.TW, c.TW);
        EXPECT_EQ(l.bw, c.bw);
        EXPECT_EQ(l.T, c.T);
        EXPECT_EQ(l.exitButton, (TwipsRect{4000, double(c.buttonTop), double(c.bw), double(c.buttonHeight)}));
        EXPECT_EQ(l.nextButton, (TwipsRect{double(c.nextLeft), double(c.buttonTop), double(c.bw), double(c.buttonHeight)}));
        EXPECT_EQ(l.note, (TwipsRect{100, double(c.noteTop), 3400, 600}));
        EXPECT_EQ(l.cw, c.cw);
        EXPECT_EQ(l.ch, c.ch);
        EXPECT_EQ(l.x2, c.x2);
        EXPECT_EQ(l.x3, c.x3);
        EXPECT_EQ(l.y2, c.y2);
    }
}

TEST(StatisticsLayout, ANoteTallerThanItsRoomGrowsDownOrMovesUpAboveThePageEnd)
{
    // Room enough below: the note grows down from its place, the charts stay.
    StatisticsLayout l = computeStatisticsLayout(screenOf(1024, 768), clientOf, 1500, {240, 240, 240, 240}, 720);
    EXPECT_EQ(l.note, (TwipsRect{100, 9105, 3400, 720}));
    EXPECT_EQ(l.ch, 4542);

    // A low screen: the page ends first, so the note moves up and the charts end above it.
    l = computeStatisticsLayout(screenOf(800, 600), clientOf, 1500, {240, 240, 240, 240}, 1200);
    const double pageEnd = l.page.height - 20;
    EXPECT_EQ(l.note.top + l.note.height, pageEnd);
    EXPECT_LE(double(l.y2 + l.ch), l.note.top);
    EXPECT_LT(l.ch, 3318);
}

TEST(StatisticsLayout, ScreensBelowTheSmallestLayOutAsTheSmallest)
{
    const StatisticsScreenSize small = atLeastMinimumScreen(screenOf(640, 480));
    EXPECT_EQ(small.cxScreen, 800);
    EXPECT_EQ(small.cyScreen, 600);
    EXPECT_EQ(small.cyFullScreen, 600 - 53);
    EXPECT_EQ(small.cyMaximized, 600 - 22);
    const StatisticsScreenSize wide = atLeastMinimumScreen(screenOf(1366, 768));
    EXPECT_EQ(wide.cxScreen, 1366);
    EXPECT_EQ(wide.cyScreen, 768);
}

TEST(StatisticsLayout, PagesFillTheTabStripsClientArea)
{
    const StatisticsLayout l = layoutOf(1024, 768);
    EXPECT_EQ(l.page, (TwipsRect{0, 420, 15250, l.tabStrip.height - 430}));
}

TEST(StatisticsLayout, ChartsStandTwoRowsOfThreeOverlappingByTenTwips)
{
    const StatisticsLayout l = layoutOf(1024, 768);
    const double cw = double(l.cw), ch = double(l.ch);
    for (int c = 1; c <= 3; ++c) {
        SCOPED_TRACE(c);
        const int order[6] = {c, c + 3, c + 6, c + 9, c + 12, c + 15};
        const double lefts[3] = {5, double(l.x2), double(l.x3)};
        for (int k = 0; k < 6; ++k) {
            EXPECT_EQ(statisticsChartPage(order[k]), c - 1);
            EXPECT_EQ(l.charts[order[k] - 1], (TwipsRect{lefts[k % 3], k < 3 ? 0.0 : double(l.y2), cw, ch}));
        }
    }
    EXPECT_EQ(l.charts[0].left + l.charts[0].width - l.charts[3].left, 10);
    EXPECT_EQ(l.charts[9].top - (l.charts[0].top + l.charts[0].height), 20);
}

TEST(StatisticsLayout, GridBandFollowsTheScreenHeight)
{
    struct Case {
        long long cy, top, gap;
    };
    const Case cases[] = {{480, 0, 0},      {599, 0, 0},      {600, 100, 50},   {601, 600, 300},
                          {768, 600, 300},  {900, 600, 300},  {1024, 1000, 300}, {1050, 1000, 300},
                          {1080, 1000, 300}, {1200, 1000, 300}, {1400, 1000, 300}, {1440, 600, 300},
                          {2160, 600, 300}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cy);
        const GridBand b = statisticsGridBand(c.cy);
        EXPECT_EQ(b.top, c.top);
        EXPECT_EQ(b.gap, c.gap);
    }
}

TEST(StatisticsLayout, GridsFormOneCentredColumnExactlyAsHighAsTheirRows)
{
    const StatisticsLayout l = layoutOf(1024, 768, 1500.4, {255, 240, 240, 270});
    EXPECT_EQ(l.columnWidth, 1500);
    EXPECT_EQ(l.grids[0], (TwipsRect{4655, 600, 6000, 7 * 255}));
    EXPECT_EQ(l.specialistBox, (TwipsRect{10655, 600 + 3 * 255, 2000, 255}));
    EXPECT_EQ(l.grids[1], (TwipsRect{4655, 600 + 1785 + 300, 6000, 4 * 240}));
    EXPECT_EQ(l.grids[2], (TwipsRect{4655, 2685 + 960 + 300, 6000, 5 * 240}));
    EXPECT_EQ(l.grids[3], (TwipsRect{4655, 3945 + 1200 + 300, 6000, 8 * 270}));

    const StatisticsLayout small = layoutOf(640, 480, 1500, {240, 240, 240, 240});
    EXPECT_EQ(small.grids[0].top, 0);
    for (int g = 1; g < 4; ++g)
        EXPECT_EQ(small.grids[g].top, small.grids[g - 1].top + small.grids[g - 1].height);
}

TEST(StatisticsLayout, IntegerValuesRoundHalfToEven)
{
    // 1.5 steps: (11965 - 8000) / 2 = 1982.5 gives 1982; a column text of 1500.5 gives 1500, 1501.5 gives 1502.
    EXPECT_EQ(layoutOf(801, 601).bw, 1982);
    EXPECT_EQ(layoutOf(1024, 768, 1500.5).columnWidth, 1500);
    EXPECT_EQ(layoutOf(1024, 768, 1501.5).columnWidth, 1502);
}

}  // namespace
