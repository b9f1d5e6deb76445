// Layout arithmetic of the statistics screen, with the rounding of the integer layout values.
#include "statistics/StatisticsLayout.h"

#include "platform/text/VbText.h"

#include <algorithm>
#include <cmath>

using platform::roundHalfEven;

// Only the heights listed get their own band. Any other height from 601 up, such as 720 or 1440,
// takes {600, 300}, and every height below 600 takes {0, 0}, so the first grid then sits at the
// page top with no gap.
GridBand statisticsGridBand(long long cyScreen)
{
    if (cyScreen < 600)
        return {0, 0};
    if (cyScreen == 600)
        return {100, 50};
    if (cyScreen == 768)
        return {600, 300};
    if (cyScreen == 1024 || cyScreen == 1050 || cyScreen == 1080 || cyScreen == 1200 || cyScreen == 1400)
        return {1000, 300};
    return {600, 300};
}

// Consecutive chart numbers go to consecutive pages: chart 1 is on page 0, 2 on page 1, 3 on page
// 2, 4 back on page 0, and 18 on page 2.
int statisticsChartPage(int chart)
{
    return (chart - 1) % 3;
}

// The maximized and full-screen heights rise by the same lift as the screen height, so their
// difference, which the layout uses to get H, is unchanged. For a 1024 by 540 screen the lift is
// 60, and the width stays as it is.
StatisticsScreenSize atLeastMinimumScreen(const StatisticsScreenSize& screen)
{
    StatisticsScreenSize s = screen;
    s.cxScreen = std::max(s.cxScreen, statisticsMinimumWidth);
    if (s.cyScreen < statisticsMinimumHeight) {
        const long long lift = statisticsMinimumHeight - s.cyScreen;
        s.cyScreen += lift;
        s.cyFullScreen += lift;
        s.cyMaximized += lift;
    }
    return s;
}

StatisticsLayout computeStatisticsLayout(const StatisticsScreenSize& screen,
                                         const std::function<TwipsRect(const TwipsRect&)>& clientArea,
                                         double columnText, const std::array<double, 4>& rowHeights,
                                         double noteHeight)
{
    StatisticsLayout l;
    l.W = double(screen.cxScreen) * screen.twipsPerPixelX;
    // H is the screen height less the maximized height plus the full-screen client height: with
    // 768, 740 and 720 pixels it is 748 pixels, 11220 twips at 15 twips a pixel.
    l.H = double(screen.cyScreen - screen.cyMaximized + screen.cyFullScreen) * screen.twipsPerPixelY;
    l.form = {0, 0, l.W, l.H};

    l.tabStrip = {0, 20, l.W - 50, l.H - 680};
    l.TW = l.tabStrip.width;
    // The widget reports the client area once, for the strip's own rectangle; the page keeps that
    // top and size but starts at left 0.
    const TwipsRect client = clientArea(l.tabStrip);
    l.page = {0, client.top, client.width, client.height};

    // The two buttons share what the tab width leaves after 4000 twips on each side: a 15310-twip
    // strip gives (15310 - 8000) / 2 = 3655. roundHalfEven rounds an exact half to the even
    // neighbour.
    l.bw = roundHalfEven((l.TW - 2 * 4000) / 2);
    l.T = roundHalfEven(l.H - 1900);
    // Screens taller than 600 pixels get 600-twip buttons 70 below T; at 600 pixels or less they
    // are 450 high and 140 below T.
    const bool tall = screen.cyScreen > 600;
    const double buttonTop = double(l.T + (tall ? 70 : 140));
    const double buttonHeight = tall ? 600 : 450;
    l.exitButton = {4000, buttonTop, double(l.bw), buttonHeight};
    l.nextButton = {double(4000 + l.bw + 30), buttonTop, double(l.bw), buttonHeight};
    // Each chart takes a third of the tab width less 40, and half of the height above the buttons
    // less 100, less 20 more for the gap between the two rows.
    l.cw = roundHalfEven(l.TW / 3 - 40);
    l.ch = roundHalfEven((l.exitButton.top - 100) / 2 - 20);

    // The note starts where the charts end (they end lower than T - 50 when the buttons are low), and
    // moves up when the page ends before its text does; the charts then end above it.
    const double chartsEnd = double(2 * l.ch + 20);
    l.note = {100, std::max(double(l.T - 50), chartsEnd), 3400, std::max(600.0, noteHeight)};
    const double pageEnd = l.page.height - 20;
    if (l.note.top + l.note.height > pageEnd)
        l.note.top = pageEnd - l.note.height;
    // floor keeps the two rows plus their 20-twip gap at or above the note: a note top of 9001
    // gives ch = 4490, so the lower row starts at 4510 and ends at 9000.
    if (l.note.top < chartsEnd)
        l.ch = static_cast<long long>(std::floor((l.note.top - 20) / 2));
    const long long x1 = 5;
    // Each column starts 10 twips before the previous chart ends, so neighbouring charts overlap
    // by 10.
    l.x2 = x1 + l.cw - 10;
    l.x3 = l.x2 + l.cw - 10;
    l.y2 = 0 + l.ch + 20;
    const long long lefts[3] = {x1, l.x2, l.x3};
    for (int c = 1; c <= 3; ++c) {
        for (int col = 0; col < 3; ++col) {
            // Chart n lands on page (n - 1) % 3, the page statisticsChartPage gives, so every page
            // puts its charts at the same places: page 0 shows 1, 4, 7 in the top row and 10, 13,
            // 16 below.
            l.charts[c + 3 * col - 1] = {double(lefts[col]), 0, double(l.cw), double(l.ch)};
            l.charts[c + 9 + 3 * col - 1] = {double(lefts[col]), double(l.y2), double(l.cw), double(l.ch)};
        }
    }

    const long long w = roundHalfEven(columnText);
    l.columnWidth = double(w);
    const GridBand band = statisticsGridBand(screen.cyScreen);
    l.gridTop = band.top;
    l.gridGap = band.gap;
    const double gridWidth = double(4 * w);
    // The four equal columns are centred on the tab strip's width.
    const double gridLeft = (l.TW - gridWidth) / 2;
    // Row counts, header included, match the column-0 texts of statisticsGridFormat. Each grid is
    // that many of its row-0 heights, and the next grid starts gridGap below it.
    const int rows[4] = {7, 4, 5, 8};
    double top = double(l.gridTop);
    for (int g = 0; g < 4; ++g) {
        l.grids[g] = {gridLeft, top, gridWidth, rows[g] * rowHeights[g]};
        top = l.grids[g].top + l.grids[g].height + double(l.gridGap);
    }
    const TwipsRect& g1 = l.grids[0];
    // Three row heights down is row 3 of grid 1, its specialist-table row; the 2000-twip box sits
    // just right of the grid.
    l.specialistBox = {g1.left + g1.width, g1.top + 3 * rowHeights[0], 2000, rowHeights[0]};
    return l;
}

QString statisticsGridFormat(int grid)
{
    // The blanks inside the row texts are a mix of ideographic and ASCII spaces, kept as they are.
    switch (grid) {
    case 1:
        return QStringLiteral("|>完全|>うろ覚え|>全然")
               + QStringLiteral(";　記憶・DB別|単熟・中学DB|単熟・高校DB|単熟・専門DB|　 文・中学DB|　 文・高校DB|　 文・専門DB");
    case 2:
        return QStringLiteral("|>今月|>先月|>先月まで") + QStringLiteral(";時間・コース別|　中学コース|　高校コース |　専門コース ");
    case 3:
        return QStringLiteral("|>今月|>先月|>先月まで")
               + QStringLiteral(";回数・コース別|　中学コース|　高校コース|　専門コース|　　合    計");
    case 4:
        return QStringLiteral("|>今月|>先月|>先月まで")
               + QStringLiteral(";　回数・DB別| 単熟・中学DB| 単熟・高校DB|単熟・専門DB|　 文・中学DB|　 文・高校DB|　 文・専門DB|　　合    計");
    }
    // Grid numbers outside 1 to 4 get an empty format.
    return {};
}
