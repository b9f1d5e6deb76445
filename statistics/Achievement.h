// What the statistics screen shows for a set of counters: the chart rows, the grid cells and the page.
#pragma once

#include "study/state/StatisticsCounters.h"

#include <QList>
#include <QString>
#include <array>

// One chart's data row and legend: the label names the one category, each value is one column.
struct AchievementChart {
    QString label;
    std::array<double, 3> values{};
    std::array<QString, 3> columnLabels;  // "" where the column keeps its own label
    int columnCount = 3;                  // columns plotted
};

// One grid cell: grid 1 to 4, row and column from 0, and its formatted text.
struct AchievementCell {
    int grid = 0;
    int row = 0;
    int col = 0;
    QString text;
};

// Charts 1 to 6 and grid 1 show the memory states; the others study time and practice counts.
inline bool isMemoryStateChart(int n) { return n >= 1 && n <= 6; }
inline constexpr int memoryStateGrid = 1;

// Charts 1 to 18 at indexes 0 to 17.
std::array<AchievementChart, 18> achievementCharts(const StatisticsCounters& c);
// Every data cell of the four grids, in the order they are written: for each column the rows of the
// grids in turn, then the two total rows.
QList<AchievementCell> achievementCells(const StatisticsCounters& c);
// The page (0 to 2) to bring forward, or -1 for none: the recount's tab while recountDone is set,
// otherwise the course's.
int achievementPage(bool recountDone, int recountTab, const QString& course);

// The two 合計 rows, per period, summed in 64 bits: the practice counts of the three courses, and of
// the six tables.
using PracticeTotals = std::array<long long, 3>;
PracticeTotals courseTotals(const StatisticsCounters& c);
PracticeTotals tableTotals(const StatisticsCounters& c);

QString formatItemCount(long long n);       // "###,##0"
QString formatPracticeCount(long long n);   // "#,###,##0"
QString formatStudyHours(long long seconds);  // "#,##0.00 時間"
