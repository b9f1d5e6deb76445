// The printed statistics page: which chart goes in which cell, the heading, the four ruled tables and
// their row procedures. Positions are twips from the top left of the printable area.
#pragma once

#include "platform/print/Printer.h"
#include "study/state/StatisticsCounters.h"

#include <QDateTime>
#include <QString>
#include <array>

namespace statisticsprint {
inline constexpr int cellWidth = 3500;
inline constexpr int firstCellX = 800;
inline constexpr int firstCellY = 600;
inline constexpr int pageBottom = 15850;  // the last rule of the last table
inline const QString fontName = QStringLiteral("ＭＳ 明朝");
inline constexpr double fontSize = 10;
}  // namespace statisticsprint

// The heights of the page, from the height of a line of its font. A row holds its line with room above
// and below for the rules (its pitch a whole number of ten twips, never below 200); the four tables end
// on `pageBottom` whatever the pitch, and the chart cells share what is left above them, 300 above the
// first table. A line of 160 twips or less gives the page its first measures: rows 200 apart, the
// tables from 10900, cells 2500 high.
struct StatisticsPageLayout {
    int rowPitch = 200;
    int tableTop = 10900;
    int cellHeight = 2500;
    int textOffset = 0;  // from a row's top rule down to the top of its line
};
StatisticsPageLayout statisticsPageLayout(double lineHeight);

// The chart numbers of the twelve cells, in printing order (row by row, left to right): the upper two
// rows show the 専門 charts while the third tab is selected and the 中学 charts otherwise, the lower
// two always the 高校 charts.
std::array<int, 12> printedCharts(int selectedTab);
// Top-left corner of cell i (0 to 11) in printing order.
int printedCellX(int i);
int printedCellY(int i, const StatisticsPageLayout& layout);

// "―― 2024/05/01 9:05:03―― UID=000     ": the heading line with the time and the 8-character user ID.
QString statisticsHeading(const QDateTime& now, const QString& uid);
void printStatisticsHeading(platform::Printer& p, const QDateTime& now, const QString& uid);

// Row procedures: each text ends 100 twips left of its column line (x1 to x4), its line's top at y.
void printHeadRow(platform::Printer& p, int x1, int x2, int x3, int x4, int y, const QString& title,
                  const QString& head1, const QString& head2, const QString& head3);
void printCountRow(platform::Printer& p, int x1, int x2, int x3, int x4, int y, const std::array<long long, 3>& values,
                   const QString& label);
void printHoursRow(platform::Printer& p, int x1, int x2, int x3, int x4, int y, const std::array<long long, 3>& seconds,
                   const QString& label);
// Draws rows + 1 horizontal rules `pitch` apart from y, and the five column lines from yTop down to the
// last rule; y is left on the last rule.
void drawTableRules(platform::Printer& p, int rows, int x1, int x2, int x3, int x4, int x5, int& y, int yTop,
                    int pitch);

// The texts of the four tables, with the specialist table's name beside the first.
void printStatisticsTables(platform::Printer& p, const StatisticsCounters& c, const QString& specialistTableName,
                           const StatisticsPageLayout& layout);
// The rules of the four tables.
void drawStatisticsRules(platform::Printer& p, const StatisticsPageLayout& layout);
