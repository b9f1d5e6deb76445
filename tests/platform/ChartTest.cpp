// The chart control read back through its Qt Charts model.
#include "platform/controls/Chart.h"

#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QLegend>

#include <gtest/gtest.h>

namespace {

// Holds what the chart actually draws: one label and one value per bar set, in the series' order,
// so a test can compare it with plain lists.
struct Plotted {
    QStringList labels;
    QList<double> values;
};

// Reads every bar set of the chart's series and expects each set to hold exactly one value,
// because a data row is one category with each value as its own series.
Plotted plotted(const platform::Chart& chart)
{
    Plotted p;
    for (const QBarSet* set : chart.series()->barSets()) {
        p.labels << set->label();
        EXPECT_EQ(set->count(), 1);
        p.values << set->at(0);
    }
    return p;
}

// Columns are 1-based. The default labels C1 to C3 follow position, setColumnLabel(1, ...) renames
// the first set, and cutting ColumnCount to 2 drops the third set from the plot while Data(3)
// still returns 2.0.
TEST(Chart, DataRowGivesOneCategoryAndOneSeriesPerValue)
{
    platform::Chart chart;
    chart.setChartData(QStringLiteral("時間中学"), {1.5, 0.5, 2.0});
    EXPECT_EQ(chart.RowLabel(), QStringLiteral("時間中学"));
    EXPECT_EQ(chart.ColumnCount(), 3);
    EXPECT_EQ(plotted(chart).labels, (QStringList{"C1", "C2", "C3"}));
    EXPECT_EQ(plotted(chart).values, (QList<double>{1.5, 0.5, 2.0}));

    chart.setColumnLabel(1, QStringLiteral("今月"));
    chart.setColumnLabel(2, QStringLiteral("先月"));
    chart.setColumnCount(2);
    EXPECT_EQ(plotted(chart).labels, (QStringList{"今月", "先月"}));
    EXPECT_EQ(plotted(chart).values, (QList<double>{1.5, 0.5}));
    // The unplotted value is still held.
    EXPECT_EQ(chart.Data(3), 2.0);
}

// A new row resets ColumnCount to the row's length (3 after being cut to 2). It keeps the label
// set on column 3 and leaves the other labels at their defaults.
TEST(Chart, NewRowKeepsLabelsAndShowsEveryColumnAgain)
{
    platform::Chart chart;
    chart.setChartData(QStringLiteral("a"), {1, 2, 3});
    chart.setColumnLabel(3, QStringLiteral("全然"));
    chart.setColumnCount(2);
    chart.setChartData(QStringLiteral("b"), {4, 5, 6});
    EXPECT_EQ(chart.ColumnCount(), 3);
    EXPECT_EQ(plotted(chart).labels, (QStringList{"C1", "C2", "全然"}));
    EXPECT_EQ(plotted(chart).values, (QList<double>{4, 5, 6}));
}

// The font size is checked on the Qt legend itself. picture() gives a non-null image once the
// chart has a size and a data row, even when every value is zero.
TEST(Chart, LegendFontSizeAndPicture)
{
    platform::Chart chart;
    chart.setLegendFontSize(9);
    EXPECT_EQ(chart.LegendFontSize(), 9);
    EXPECT_EQ(chart.chart()->legend()->font().pointSizeF(), 9);
    chart.resize(300, 200);
    chart.setChartData(QStringLiteral("x"), {0, 0, 0});
    EXPECT_FALSE(chart.picture().isNull());
}

}  // namespace
