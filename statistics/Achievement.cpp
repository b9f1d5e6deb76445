// The figures of the statistics screen from the shared counters: chart rows, grid texts, the page.
#include "statistics/Achievement.h"

#include "platform/text/VbText.h"

namespace {

using Counter = std::array<long, 3> StatisticsCounters::*;

// Kind picks the formatter in cellText, and in achievementCharts it decides two things: whether
// values are converted from seconds to hours, and whether the legend has three columns or two.
enum class Kind { States, Hours, Count };

// Each group feeds three consecutive charts, one per course in byCourse order, so group g and
// course k give chart 3 × g + k + 1; all three share one kind.
struct Group {
    Kind kind;
    std::array<Counter, 3> byCourse;  // 中学, 高校, 専門
    // labels[course] becomes the label of that course's chart, in the same order as byCourse.
    std::array<const char16_t*, 3> labels;
};

// Chart n = 3 × group + course + 1.
const std::array<Group, 6> chartGroups{{
    {Kind::States, {&StatisticsCounters::記憶単熟中学, &StatisticsCounters::記憶単熟高校, &StatisticsCounters::記憶単熟専門},
     {u"記憶単熟中学", u"記憶単熟高校", u"記憶単熟専門"}},
    {Kind::States, {&StatisticsCounters::記憶文中学, &StatisticsCounters::記憶文高校, &StatisticsCounters::記憶文専門},
     {u"記憶文中学", u"記憶文高校", u"記憶文専門"}},
    {Kind::Hours, {&StatisticsCounters::時間中学, &StatisticsCounters::時間高校, &StatisticsCounters::時間専門},
     {u"時間中学", u"時間高校", u"時間専門"}},
    {Kind::Count, {&StatisticsCounters::回数中学, &StatisticsCounters::回数高校, &StatisticsCounters::回数専門},
     {u"回数中学", u"回数高校", u"回数専門"}},
    {Kind::Count, {&StatisticsCounters::回数単熟中学, &StatisticsCounters::回数単熟高校, &StatisticsCounters::回数単熟専門},
     {u"回数単熟中学DB", u"回数単熟高校DB", u"回数単熟専門DB"}},
    {Kind::Count, {&StatisticsCounters::回数文中学, &StatisticsCounters::回数文高校, &StatisticsCounters::回数文専門},
     {u"回数文中学DB", u"回数文高校DB", u"回数文専門DB"}},
}};

// Each entry ties one grid row to the counter whose three elements fill that row's columns 1 to 3.
struct GridRow {
    int grid;
    int row;
    Kind kind;
    Counter counter;
};

// Grid 1 gets rows 1 to 6, grid 2 and grid 3 rows 1 to 3, and grid 4 rows 1 to 6; achievementCells
// appends grid 3 row 4 and grid 4 row 7, the totals, separately.
const std::array<GridRow, 18> gridRows{{
    {1, 1, Kind::States, &StatisticsCounters::記憶単熟中学},
    {1, 2, Kind::States, &StatisticsCounters::記憶単熟高校},
    {1, 3, Kind::States, &StatisticsCounters::記憶単熟専門},
    {1, 4, Kind::States, &StatisticsCounters::記憶文中学},
    {1, 5, Kind::States, &StatisticsCounters::記憶文高校},
    {1, 6, Kind::States, &StatisticsCounters::記憶文専門},
    {2, 1, Kind::Hours, &StatisticsCounters::時間中学},
    {2, 2, Kind::Hours, &StatisticsCounters::時間高校},
    {2, 3, Kind::Hours, &StatisticsCounters::時間専門},
    {3, 1, Kind::Count, &StatisticsCounters::回数中学},
    {3, 2, Kind::Count, &StatisticsCounters::回数高校},
    {3, 3, Kind::Count, &StatisticsCounters::回数専門},
    {4, 1, Kind::Count, &StatisticsCounters::回数単熟中学},
    {4, 2, Kind::Count, &StatisticsCounters::回数単熟高校},
    {4, 3, Kind::Count, &StatisticsCounters::回数単熟専門},
    {4, 4, Kind::Count, &StatisticsCounters::回数文中学},
    {4, 5, Kind::Count, &StatisticsCounters::回数文高校},
    {4, 6, Kind::Count, &StatisticsCounters::回数文専門},
}};

// Count leaves the switch and is handled by the return after it, so the function returns a text on
// every path.
QString cellText(Kind kind, long long v)
{
    switch (kind) {
    case Kind::States: return formatItemCount(v);
    case Kind::Hours: return formatStudyHours(v);
    case Kind::Count: break;
    }
    return formatPracticeCount(v);
}

}  // namespace

QString formatItemCount(long long n)
{
    return platform::Format(double(n), QStringLiteral("###,##0"));
}

QString formatPracticeCount(long long n)
{
    return platform::Format(double(n), QStringLiteral("#,###,##0"));
}

// The division is done in double, so 5400 seconds gives 1.5 before formatting.
QString formatStudyHours(long long seconds)
{
    return platform::Format(double(seconds) / 3600, QStringLiteral("#,##0.00 時間"));
}

// Group g and course give the array index 3 × g + course; for example, group 2 (Hours) with course
// 1 fills index 7, which is chart 8 labelled 時間高校.
std::array<AchievementChart, 18> achievementCharts(const StatisticsCounters& c)
{
    std::array<AchievementChart, 18> charts;
    for (int g = 0; g < 6; ++g) {
        const Group& group = chartGroups[g];
        for (int course = 0; course < 3; ++course) {
            AchievementChart& chart = charts[3 * g + course];
            chart.label = QString::fromUtf16(group.labels[course]);
            const auto& counter = c.*group.byCourse[course];
            // Hours values are plotted in hours, like the grid text; other kinds are plotted as
            // the raw counts.
            for (int i = 0; i < 3; ++i)
                chart.values[i] = group.kind == Kind::Hours ? double(counter[i]) / 3600 : double(counter[i]);
            // Memory-state charts get three named columns. The others get columnCount 2, so
            // DispAchieve cuts them to two columns; their empty third label is skipped there.
            if (group.kind == Kind::States) {
                chart.columnLabels = {QStringLiteral("完全"), QStringLiteral("うろ"), QStringLiteral("全然")};
                chart.columnCount = 3;
            } else {
                chart.columnLabels = {QStringLiteral("今月"), QStringLiteral("先月"), QString()};
                chart.columnCount = 2;
            }
        }
    }
    return charts;
}

// Columns are the outer loop, so every grid's column 1 comes before any column 2. That gives 18 ×
// 3 row cells plus 3 + 3 total cells, 60 in all.
QList<AchievementCell> achievementCells(const StatisticsCounters& c)
{
    QList<AchievementCell> cells;
    for (int i = 0; i < 3; ++i)
        for (const GridRow& r : gridRows)
            cells.append({r.grid, r.row, i + 1, cellText(r.kind, (c.*r.counter)[i])});
    // The course totals fill grid 3 row 4, and the table totals fill grid 4 row 7.
    const PracticeTotals byCourse = courseTotals(c);
    for (int i = 0; i < 3; ++i)
        cells.append({3, 4, i + 1, formatPracticeCount(byCourse[size_t(i)])});
    const PracticeTotals byTable = tableTotals(c);
    for (int i = 0; i < 3; ++i)
        cells.append({4, 7, i + 1, formatPracticeCount(byTable[size_t(i)])});
    return cells;
}

// Casting the first term makes each whole sum 64-bit, so three large long counts can't overflow
// where long is 32 bits.
PracticeTotals courseTotals(const StatisticsCounters& c)
{
    PracticeTotals sum{};
    for (size_t i = 0; i < 3; ++i)
        sum[i] = (long long)c.回数中学[i] + c.回数高校[i] + c.回数専門[i];
    return sum;
}

PracticeTotals tableTotals(const StatisticsCounters& c)
{
    PracticeTotals sum{};
    for (size_t i = 0; i < 3; ++i)
        sum[i] = (long long)c.回数単熟中学[i] + c.回数単熟高校[i] + c.回数単熟専門[i] + c.回数文中学[i] + c.回数文高校[i]
                 + c.回数文専門[i];
    return sum;
}

// With recountDone set, tabs 1 to 3 map to pages 0 to 2 and any other tab gives -1. Otherwise only
// the course strings "0", "1" and "2" give a page. For -1, bringPageForward changes nothing.
int achievementPage(bool recountDone, int recountTab, const QString& course)
{
    if (recountDone)
        return recountTab >= 1 && recountTab <= 3 ? recountTab - 1 : -1;
    if (course == u"0")
        return 0;
    if (course == u"1")
        return 1;
    if (course == u"2")
        return 2;
    return -1;
}
