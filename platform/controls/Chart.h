// The chart control: one data row (a label and its values) drawn as bars, one series per value column.
#pragma once

#include "platform/controls/Control.h"

#include <QList>
#include <QPixmap>
#include <QString>
#include <QWidget>

class QChart;
class QChartView;
class QBarSeries;
class QPainter;

namespace platform {

// Columns are 1-based. Assigning a data row makes as many columns as it has values; ColumnCount can then
// lower the number of columns plotted without losing the values behind them.
class Chart : public QWidget, public Control<Chart> {
    Q_OBJECT
public:
    explicit Chart(QWidget* parent = nullptr);
    ~Chart() override;

    // ChartData := a row: its label names the one category, each value becomes one column.
    void setChartData(const QString& rowLabel, const QList<double>& values);
    QString RowLabel() const { return rowLabel; }
    double Data(int column) const;  // the value of a column, plotted or not; 0 outside the row

    // DataGrid.ColumnLabel(column, 1): the legend text of a column. Columns without one show "C<n>".
    void setColumnLabel(int column, const QString& text);
    QString ColumnLabel(int column) const;

    void setColumnCount(int count);
    int ColumnCount() const { return columnCount; }

    // Legend.VtFont.Size, in points.
    void setLegendFontSize(double points);
    double LegendFontSize() const;

    // The Qt Charts model as drawn: one bar set per plotted column, each with one value.
    QChart* chart() const { return theChart; }
    QBarSeries* series() const { return barSeries; }
    // The chart's picture at its current size (what the clipboard copy of a chart holds).
    QPixmap picture();
    // Draws the chart into `target` of a painter (a printer's page, say), laid out afresh as if it were
    // `layoutSize` pixels at 96 dpi: text keeps its point size and nothing passes through a bitmap.
    void render(QPainter* painter, const QRectF& target, const QSizeF& layoutSize) const;

private:
    void rebuild();
    void fill(QChart* target, QBarSeries* series) const;

    QChartView* view = nullptr;
    QChart* theChart = nullptr;
    QBarSeries* barSeries = nullptr;
    QString rowLabel;
    QList<double> values;
    QList<QString> labels;
    int columnCount = 0;
};

}  // namespace platform
