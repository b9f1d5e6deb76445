// The statistics screen's figures from given counters: chart rows, grid texts, totals and the page.
#include "statistics/Achievement.h"

#include <gtest/gtest.h>

namespace {

QString cellOf(const QList<AchievementCell>& cells, int grid, int row, int col)
{
    for (const AchievementCell& c : cells)
        if (c.grid == grid && c.row == row && c.col == col)
            return c.text;
    ADD_FAILURE() << "no cell " << grid << "/" << row << "/" << col;
    return {};
}

TEST(Achievement, NumberFormats)
{
    struct Case {
        long long v;
        const char* count;
        const char* hours;
    };
    const Case cases[] = {{0, "0", "0.00 時間"},
                          {1, "1", "0.00 時間"},
                          {1234, "1,234", "0.34 時間"},
                          {5400, "5,400", "1.50 時間"},
                          {1200000, "1,200,000", "333.33 時間"},
                          {3600000, "3,600,000", "1,000.00 時間"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.v);
        EXPECT_EQ(formatItemCount(c.v), QString::fromUtf8(c.count));
        EXPECT_EQ(formatPracticeCount(c.v), QString::fromUtf8(c.count));
        EXPECT_EQ(formatStudyHours(c.v), QString::fromUtf8(c.hours));
    }
}

TEST(Achievement, ChartsFollowTheGroupAndCourseRule)
{
    StatisticsCounters c;
    c.記憶単熟中学 = {3, 2, 1};
    c.記憶文専門 = {30, 20, 10};
    c.時間中学 = {5400, 1800, 7200};
    c.時間専門 = {1, 0, 0};
    c.回数文高校 = {7, 8, 9};
    const auto charts = achievementCharts(c);

    const char* labels[18] = {"記憶単熟中学", "記憶単熟高校", "記憶単熟専門", "記憶文中学", "記憶文高校", "記憶文専門",
                              "時間中学", "時間高校", "時間専門", "回数中学", "回数高校", "回数専門",
                              "回数単熟中学DB", "回数単熟高校DB", "回数単熟専門DB", "回数文中学DB", "回数文高校DB", "回数文専門DB"};
    for (int n = 1; n <= 18; ++n) {
        SCOPED_TRACE(n);
        const AchievementChart& chart = charts[n - 1];
        EXPECT_EQ(chart.label, QString::fromUtf8(labels[n - 1]));
        if (n <= 6) {
            EXPECT_EQ(chart.columnCount, 3);
            EXPECT_EQ(chart.columnLabels, (std::array<QString, 3>{"完全", "うろ", "全然"}));
        } else {
            EXPECT_EQ(chart.columnCount, 2);
            EXPECT_EQ(chart.columnLabels[0], QStringLiteral("今月"));
            EXPECT_EQ(chart.columnLabels[1], QStringLiteral("先月"));
        }
    }
    EXPECT_EQ(charts[0].values, (std::array<double, 3>{3, 2, 1}));
    EXPECT_EQ(charts[5].values, (std::array<double, 3>{30, 20, 10}));
    EXPECT_EQ(charts[6].values, (std::array<double, 3>{1.5, 0.5, 2.0}));
    EXPECT_EQ(charts[8].values[0], 1.0 / 3600);
    EXPECT_EQ(charts[16].values, (std::array<double, 3>{7, 8, 9}));
    EXPECT_EQ(charts[1].values, (std::array<double, 3>{0, 0, 0}));
}

TEST(Achievement, GridCellsAndTotals)
{
    StatisticsCounters c;
    c.記憶単熟専門 = {1234, 0, 5};
    c.時間中学 = {5400, 1800, 7200};
    c.回数中学 = {1, 2, 3};
    c.回数高校 = {10, 20, 30};
    c.回数専門 = {100, 200, 1200000};
    c.回数単熟中学 = {1, 1, 1};
    c.回数文専門 = {2, 2, 2147483647};
    const QList<AchievementCell> cells = achievementCells(c);
    EXPECT_EQ(cells.size(), 3 * 18 + 6);
    // Written column by column: the first 18 cells are column 1.
    for (int k = 0; k < 18; ++k)
        EXPECT_EQ(cells[k].col, 1);

    EXPECT_EQ(cellOf(cells, 1, 3, 1), QStringLiteral("1,234"));
    EXPECT_EQ(cellOf(cells, 1, 3, 2), QStringLiteral("0"));
    EXPECT_EQ(cellOf(cells, 2, 1, 1), QStringLiteral("1.50 時間"));
    EXPECT_EQ(cellOf(cells, 2, 1, 2), QStringLiteral("0.50 時間"));
    EXPECT_EQ(cellOf(cells, 2, 1, 3), QStringLiteral("2.00 時間"));
    EXPECT_EQ(cellOf(cells, 2, 2, 1), QStringLiteral("0.00 時間"));
    EXPECT_EQ(cellOf(cells, 3, 3, 3), QStringLiteral("1,200,000"));
    EXPECT_EQ(cellOf(cells, 3, 4, 1), QStringLiteral("111"));
    EXPECT_EQ(cellOf(cells, 3, 4, 2), QStringLiteral("222"));
    EXPECT_EQ(cellOf(cells, 3, 4, 3), QStringLiteral("1,200,033"));
    EXPECT_EQ(cellOf(cells, 4, 7, 1), QStringLiteral("3"));
    // A total past the 32-bit range shows its true value.
    EXPECT_EQ(cellOf(cells, 4, 7, 3), QStringLiteral("2,147,483,648"));
}

TEST(Achievement, AllZeroCountersShowZeros)
{
    const QList<AchievementCell> cells = achievementCells(StatisticsCounters{});
    for (const AchievementCell& c : cells)
        EXPECT_EQ(c.text, c.grid == 2 ? QStringLiteral("0.00 時間") : QStringLiteral("0")) << c.grid << "/" << c.row;
}

TEST(Achievement, PageByCourseOrRecount)
{
    struct Case {
        bool recountDone;
        int recountTab;
        const char* course;
        int page;
    };
    const Case cases[] = {{false, 0, "0", 0}, {false, 3, "1", 1}, {false, 0, "2", 2}, {false, 1, "", -1},
                          {false, 1, "3", -1}, {true, 1, "2", 0}, {true, 2, "0", 1},  {true, 3, "0", 2},
                          {true, 0, "1", -1},  {true, 4, "1", -1}};
    for (const Case& c : cases)
        EXPECT_EQ(achievementPage(c.recountDone, c.recountTab, QString::fromUtf8(c.course)), c.page)
            << c.recountDone << " " << c.recountTab << " " << c.course;
}

}  // namespace
