// The layout of the printed statistics page.
#include "statistics/StatisticsPrint.h"

#include "platform/text/VbText.h"
#include "statistics/Achievement.h"

#include <algorithm>
#include <cmath>

using platform::Printer;

namespace {

// Rows of the four tables, the head row included. They have to match the rows
// printStatisticsTables prints, 24 in all, which statisticsPageLayout stacks up from pageBottom.
constexpr int tableRows[4] = {7, 4, 5, 8};
constexpr int tableGap = 50;  // between the bottom rule of a table and the top rule of the next
constexpr int rowRoom = 20;   // above and below a line, so that no rule touches a character
constexpr int chartsToTables = 300;
constexpr int textInset = 100;
// The five vertical rules. Texts are right-aligned against the last four, so the labels fill the
// column from 2900 to 4400.
constexpr int columnLines[5] = {2900, 4400, 5900, 7400, 8900};
constexpr int specialistNameX = 8900 + 50;

// Turns a triple of long into the long long triple the row procedures take.
std::array<long long, 3> widen(const std::array<long, 3>& a) { return {a[0], a[1], a[2]}; }

void printRightAligned(Printer& p, int column, double y, const QString& text)
{
    p.CurrentY = y;
    // The text ends textInset (100) twips left of the column line, measured in the printer's
    // current font.
    p.CurrentX = column - p.TextWidth(text) - textInset;
    p.Print(text);
}

}  // namespace

StatisticsPageLayout statisticsPageLayout(double lineHeight)
{
    using namespace statisticsprint;
    StatisticsPageLayout l;
    // The pitch is the line height plus 20 above and 20 below, rounded up to ten twips, never
    // below 200. A 170-twip line gives 210. The tables then start at 15850 - 210 * 24 - 3 * 50 =
    // 10660, cells are (10660 - 300 - 600) / 4 = 2440 high, and the text sits 20 below each rule.
    l.rowPitch = std::max(200, int(std::ceil((lineHeight + 2 * rowRoom) / 10)) * 10);
    l.tableTop = pageBottom - l.rowPitch * (tableRows[0] + tableRows[1] + tableRows[2] + tableRows[3]) - 3 * tableGap;
    // Integer division, so any remainder of the height is left unused below the last row of cells.
    l.cellHeight = (l.tableTop - chartsToTables - firstCellY) / 4;
    l.textOffset = int(std::floor((l.rowPitch - lineHeight) / 2));
    return l;
}

std::array<int, 12> printedCharts(int selectedTab)
{
    if (selectedTab == 3)
        return {3, 6, 9, 12, 15, 18, 2, 5, 8, 11, 14, 17};
    // Every tab other than 3 gives this set.
    return {1, 4, 7, 10, 13, 16, 2, 5, 8, 11, 14, 17};
}

// Column i % 3 of three 3500-twip columns: cell 4 starts at 800 + 3500 = 4300.
int printedCellX(int i) { return statisticsprint::firstCellX + statisticsprint::cellWidth * (i % 3); }

int printedCellY(int i, const StatisticsPageLayout& layout)
{
    // Row i / 3: with 2500-twip cells, cell 7 starts 600 + 2 * 2500 = 5600 down.
    return statisticsprint::firstCellY + layout.cellHeight * (i / 3);
}

QString statisticsHeading(const QDateTime& now, const QString& uid)
{
    return QStringLiteral("―― ") + platform::Format(now, QStringLiteral("yyyy/mm/dd h:nn:ss")) + QStringLiteral("――")
           + QStringLiteral(" UID=") + platform::fixedWidth(uid, 8);
}

void printStatisticsHeading(Printer& p, const QDateTime& now, const QString& uid)
{
    // The heading sits above the first row of cells, which starts at 600.
    p.CurrentX = 4000;
    p.CurrentY = 500;
    p.Print(statisticsHeading(now, uid));
}

void printHeadRow(Printer& p, int x1, int x2, int x3, int x4, int y, const QString& title, const QString& head1,
                  const QString& head2, const QString& head3)
{
    printRightAligned(p, x1, y, title);
    printRightAligned(p, x2, y, head1);
    printRightAligned(p, x3, y, head2);
    printRightAligned(p, x4, y, head3);
}

void printCountRow(Printer& p, int x1, int x2, int x3, int x4, int y, const std::array<long long, 3>& values,
                   const QString& label)
{
    printHeadRow(p, x1, x2, x3, x4, y, label, formatItemCount(values[0]), formatItemCount(values[1]),
                 formatItemCount(values[2]));
}

void printHoursRow(Printer& p, int x1, int x2, int x3, int x4, int y, const std::array<long long, 3>& seconds,
                   const QString& label)
{
    printHeadRow(p, x1, x2, x3, x4, y, label, formatStudyHours(seconds[0]), formatStudyHours(seconds[1]),
                 formatStudyHours(seconds[2]));
}

void drawTableRules(Printer& p, int rows, int x1, int x2, int x3, int x4, int x5, int& y, int yTop, int pitch)
{
    // One rule at the top of each row, then the closing rule after the loop. y moves on by pitch
    // each time, so the caller's y ends on the last rule.
    for (int i = 0; i < rows; ++i) {
        p.Line(x1, y, x5, y);
        y += pitch;
    }
    p.Line(x1, y, x5, y);
    for (int x : {x1, x2, x3, x4, x5})
        p.Line(x, yTop, x, y);
}

void printStatisticsTables(Printer& p, const StatisticsCounters& c, const QString& specialistTableName,
                           const StatisticsPageLayout& layout)
{
    const int x1 = columnLines[1], x2 = columnLines[2], x3 = columnLines[3], x4 = columnLines[4];
    // y is the top of the line of the row being printed.
    int y = layout.tableTop + layout.textOffset;
    auto head = [&](const QString& title, const QString& h1, const QString& h2, const QString& h3) {
        printHeadRow(p, x1, x2, x3, x4, y, title, h1, h2, h3);
        y += layout.rowPitch;
    };
    auto count = [&](const QString& label, const std::array<long long, 3>& values) {
        printCountRow(p, x1, x2, x3, x4, y, values, label);
        y += layout.rowPitch;
    };
    auto hours = [&](const QString& label, const std::array<long, 3>& seconds) {
        printHoursRow(p, x1, x2, x3, x4, y, widen(seconds), label);
        y += layout.rowPitch;
    };
    // No gap follows the last table, as in drawStatisticsRules.
    auto endTable = [&] { y += tableGap; };
    const QString months[3] = {QStringLiteral("今月"), QStringLiteral("先月"), QStringLiteral("先月まで")};
    const QString total = QStringLiteral("合　　計  ");

    head(QStringLiteral("記憶・ＤＢ別"), QStringLiteral("完全"), QStringLiteral("うろ覚え"), QStringLiteral("全然"));
    count(QStringLiteral("単熟･中学ＤＢ"), widen(c.記憶単熟中学));
    count(QStringLiteral("単熟･高校ＤＢ"), widen(c.記憶単熟高校));
    // The name goes on the specialist row's line, before count moves y on, and right of the last
    // column line; fixedWidth fits it to 25 characters, the width of the name field.
    p.CurrentX = specialistNameX;
    p.CurrentY = y;
    p.Print(platform::fixedWidth(specialistTableName, 25));
    count(QStringLiteral("単熟･専門ＤＢ"), widen(c.記憶単熟専門));
    count(QStringLiteral("文･中学ＤＢ"), widen(c.記憶文中学));
    count(QStringLiteral("文･高校ＤＢ"), widen(c.記憶文高校));
    count(QStringLiteral("文･専門ＤＢ"), widen(c.記憶文専門));
    endTable();

    head(QStringLiteral("時間コース別"), months[0], months[1], months[2]);
    hours(QStringLiteral("中学コース"), c.時間中学);
    hours(QStringLiteral("高校コース"), c.時間高校);
    hours(QStringLiteral("専門コース"), c.時間専門);
    endTable();

    head(QStringLiteral("回数コース別"), months[0], months[1], months[2]);
    count(QStringLiteral("中学コース"), widen(c.回数中学));
    count(QStringLiteral("高校コース"), widen(c.回数高校));
    count(QStringLiteral("専門コース"), widen(c.回数専門));
    count(total, courseTotals(c));
    endTable();

    head(QStringLiteral("回数･ＤＢ別"), months[0], months[1], months[2]);
    count(QStringLiteral("単熟･中学ＤＢ"), widen(c.回数単熟中学));
    count(QStringLiteral("単熟･高校ＤＢ"), widen(c.回数単熟高校));
    count(QStringLiteral("単熟･専門ＤＢ"), widen(c.回数単熟専門));
    count(QStringLiteral("文･中学ＤＢ"), widen(c.回数文中学));
    count(QStringLiteral("文･高校ＤＢ"), widen(c.回数文高校));
    count(QStringLiteral("文･専門ＤＢ"), widen(c.回数文専門));
    count(total, tableTotals(c));
}

void drawStatisticsRules(Printer& p, const StatisticsPageLayout& layout)
{
    const int* x = columnLines;
    int y = layout.tableTop;
    bool first = true;
    for (int rows : tableRows) {
        // Each table after the first starts tableGap below the last rule of the one before, where
        // drawTableRules left y. With the default pitch the last rule lands on 10900 + 24 * 200 +
        // 150 = 15850, pageBottom.
        if (!first)
            y += tableGap;
        first = false;
        drawTableRules(p, rows, x[0], x[1], x[2], x[3], x[4], y, y, layout.rowPitch);
    }
}
