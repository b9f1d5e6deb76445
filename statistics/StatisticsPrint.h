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
inline constexpr int cellHeight = 2500;
inline constexpr int firstCellX = 800;
inline constexpr int firstCellY = 600;
inline constexpr int tableTop = firstCellY + 4 * cellHeight + 300;  // 10900
inline const QString fontName = QStringLiteral("ＭＳ 明朝");
inline constexpr double fontSize = 10;
}  // namespace statisticsprint

// The chart numbers of the twelve cells, in printing order (row by row, left to right): the upper two
// rows show the 専門 charts while the third tab is selected and the 中学 charts otherwise, the lower
// two always the 高校 charts.
std::array<int, 12> printedCharts(int selectedTab);
// Top-left corner of cell i (0 to 11) in printing order.
int printedCellX(int i);
int printedCellY(int i);

// "―― 2024/05/01 9:05:03―― UID=000     ": the heading line with the time and the 8-character user ID.
QString statisticsHeading(const QDateTime& now, const QString& uid);
void printStatisticsHeading(platform::Printer& p, const QDateTime& now, const QString& uid);

// Row procedures: each text ends 100 twips left of its column line (x1 to x4) on row y.
void printHeadRow(platform::Printer& p, int x1, int x2, int x3, int x4, int y, const QString& title,
                  const QString& head1, const QString& head2, const QString& head3);
void printCountRow(platform::Printer& p, int x1, int x2, int x3, int x4, int y, const std::array<long long, 3>& values,
                   const QString& label);
void printHoursRow(platform::Printer& p, int x1, int x2, int x3, int x4, int y, const std::array<long long, 3>& seconds,
                   const QString& label);
// Draws rows + 1 horizontal rules 200 apart from y, and the five column lines from yTop down to the
// last rule; y is left on the last rule.
void drawTableRules(platform::Printer& p, int rows, int x1, int x2, int x3, int x4, int x5, int& y, int yTop);

// The texts of the four tables, with the specialist table's name beside the first.
void printStatisticsTables(platform::Printer& p, const StatisticsCounters& c, const QString& specialistTableName);
// The rules of the four tables.
void drawStatisticsRules(platform::Printer& p);
