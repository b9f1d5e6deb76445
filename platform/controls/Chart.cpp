// The chart control on Qt Charts: a bar chart of one category with a bar set per plotted column.
#include "platform/controls/Chart.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QLegend>
#include <QValueAxis>
#include <QVBoxLayout>
#include <QVariant>

#include <algorithm>

namespace platform {

Chart::Chart(QWidget* parent) : QWidget(parent)
{
    theChart = new QChart;
    theChart->setAnimationOptions(QChart::NoAnimation);
    theChart->setMargins(QMargins(2, 2, 2, 2));
    theChart->legend()->setAlignment(Qt::AlignBottom);
    barSeries = new QBarSeries;
    theChart->addSeries(barSeries);
    auto* categories = new QBarCategoryAxis;
    auto* axisY = new QValueAxis;
    axisY->setLabelFormat(QStringLiteral("%.4g"));
    theChart->addAxis(categories, Qt::AlignBottom);
    theChart->addAxis(axisY, Qt::AlignLeft);
    barSeries->attachAxis(categories);
    barSeries->attachAxis(axisY);
    setLegendFontSize(9);

    view = new QChartView(theChart, this);
    view->setRenderHint(QPainter::Antialiasing);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view);
}

Chart::~Chart() = default;

void Chart::setChartData(const QString& label, const QList<double>& row)
{
    rowLabel = label;
    values = row;
    columnCount = int(values.size());
    if (labels.size() < values.size())
        labels.resize(values.size());
    rebuild();
}

double Chart::Data(int column) const
{
    return column >= 1 && column <= values.size() ? values[column - 1] : 0.0;
}

void Chart::setColumnLabel(int column, const QString& text)
{
    if (column < 1)
        return;
    if (labels.size() < column)
        labels.resize(column);
    labels[column - 1] = text;
    rebuild();
}

QString Chart::ColumnLabel(int column) const
{
    if (column >= 1 && column <= labels.size() && !labels[column - 1].isNull())
        return labels[column - 1];
    return QStringLiteral("C%1").arg(column);
}

void Chart::setColumnCount(int count)
{
    columnCount = std::max(0, count);
    rebuild();
}

void Chart::setLegendFontSize(double points)
{
    QFont f = theChart->legend()->font();
    f.setPointSizeF(points);
    theChart->legend()->setFont(f);
}

double Chart::LegendFontSize() const
{
    return theChart->legend()->font().pointSizeF();
}

QPixmap Chart::picture()
{
    return view->grab();
}

void Chart::rebuild()
{
    // The bar sets are changed in place where they are there already: each removal and addition makes
    // the chart lay itself out again, which a screen of eighteen charts feels.
    const QList<QBarSet*> sets = barSeries->barSets();
    const bool sameColumns = sets.size() == columnCount;
    if (!sameColumns)
        barSeries->clear();
    double top = 0;
    for (int c = 1; c <= columnCount; ++c) {
        if (sameColumns) {
            QBarSet* set = sets.at(c - 1);
            if (set->label() != ColumnLabel(c))
                set->setLabel(ColumnLabel(c));
            if (set->count() != 1) {
                set->remove(0, set->count());
                set->append(Data(c));
            } else if (set->at(0) != Data(c)) {
                set->replace(0, Data(c));
            }
        } else {
            auto* set = new QBarSet(ColumnLabel(c));
            set->append(Data(c));
            barSeries->append(set);
        }
        top = std::max(top, Data(c));
    }
    const QString category = rowLabel.isEmpty() ? QStringLiteral(" ") : rowLabel;
    const auto axes = theChart->axes();
    for (QAbstractAxis* axis : axes) {
        if (auto* categories = qobject_cast<QBarCategoryAxis*>(axis)) {
            if (categories->categories() != QStringList{category}) {
                categories->clear();
                categories->append(category);
            }
        } else if (auto* valueAxis = qobject_cast<QValueAxis*>(axis)) {
            // The range asked for is remembered on the axis: the nice numbers widen it.
            const double max = top > 0 ? top : 1;
            const QVariant asked = valueAxis->property("lumoraAskedMax");
            if (!asked.isValid() || asked.toDouble() != max) {
                valueAxis->setRange(0, max);
                valueAxis->applyNiceNumbers();
                valueAxis->setProperty("lumoraAskedMax", max);
            }
        }
    }
}

}  // namespace platform
