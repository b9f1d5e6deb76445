// Where every control of the statistics screen goes, computed in twips from the screen metrics alone.
#pragma once

#include "study/ScreenClass.h"

#include "platform/forms/TwipsRect.h"

#include <QString>

#include <array>
#include <functional>

using StatisticsScreenSize = LayoutScreenSize;

// The whole layout. Positions are relative to the container: the form for the tab strip and the pages,
// the page for everything on a page. Chart n is charts[n - 1], grid n is grids[n - 1].
struct StatisticsLayout {
    TwipsRect form;
    TwipsRect tabStrip;
    TwipsRect page;           // each of the four pages
    TwipsRect exitButton;     // "終了", the same on every page
    TwipsRect nextButton;     // "次へ", the same on every page
    TwipsRect note;           // the notes of pages 0 and 1
    std::array<TwipsRect, 18> charts{};
    std::array<TwipsRect, 4> grids{};
    TwipsRect specialistBox;  // beside the specialist-table row of the first grid
    double columnWidth = 0;   // every grid column
    static constexpr double buttonFontSize = 14;
    static constexpr double noteFontSize = 10;

    // The intermediate values, kept for the tests and the printout. Wide integers: a 3840-pixel screen
    // lays out as fully as a 1024-pixel one.
    double W = 0, H = 0, TW = 0;
    long long bw = 0, T = 0, cw = 0, ch = 0, x2 = 0, x3 = 0, y2 = 0;
    long long gridTop = 0, gridGap = 0;
};

// The grid band: the first grid's top and the gap between grids for a screen height in pixels.
struct GridBand {
    long long top;
    long long gap;
};
GridBand statisticsGridBand(long long cyScreen);

// The page number (0, 1, 2) that holds chart n (1 to 18).
int statisticsChartPage(int chart);

// The inputs that only the widgets know:
//   clientArea   the tab strip's area below its tabs, for the tab strip placed at the given rectangle;
//   columnText   the width of "時間・コース別       " in the form's font, in twips;
//   rowHeights   the height of row 0 of each grid, in twips;
//   noteHeight   the height of a note's wrapped text, in twips.
// A note taller than its 600 twips grows down; where the page ends too soon for it (on low screens),
// it moves up and the second row of charts ends above it.
StatisticsLayout computeStatisticsLayout(const StatisticsScreenSize& screen,
                                         const std::function<TwipsRect(const TwipsRect&)>& clientArea,
                                         double columnText, const std::array<double, 4>& rowHeights,
                                         double noteHeight = 600);

// The smallest screen the statistics screen lays itself out for: on a smaller one the screen keeps
// this size and overhangs it, as the conditions screen does, so that every grid and note still shows.
inline constexpr long long statisticsMinimumWidth = 800;
inline constexpr long long statisticsMinimumHeight = 600;
StatisticsScreenSize atLeastMinimumScreen(const StatisticsScreenSize& screen);

// The text whose width sets the grids' column width: seven characters and seven blanks.
inline constexpr char16_t statisticsColumnText[] = u"時間・コース別       ";

// The format string of grid n (1 to 4): its header row of right-aligned titles, then the texts of
// column 0 from the title in the corner down.
QString statisticsGridFormat(int grid);
