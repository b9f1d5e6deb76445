// The chart control on Qt Charts: a bar chart of one category with a bar set per plotted column.
#include "platform/controls/Chart.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QLegend>
#include <QValueAxis>
#include <QVBoxLayout>
#include <QVariant>

#include <algorithm>

namespace platform {
namespace {

// An empty bar chart with its category and value axes, as every chart of the program looks.
QChart* newBarChart(QBarSeries*& series)
{
    auto* chart = new QChart;
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setMargins(QMargins(2, 2, 2, 2));
    chart->legend()->setAlignment(Qt::AlignBottom);
    series = new QBarSeries;
    chart->addSeries(series);
    auto* categories = new QBarCategoryAxis;
    // The one category's name spans the chart: Qt Charts would shorten it to a share of that width
    // ("記憶単熟…" in a chart with room for the whole name).
    categories->setTruncateLabels(false);
    auto* axisY = new QValueAxis;
    axisY->setLabelFormat(QStringLiteral("%.6g"));  // 20000 as 20000, 1.5 as 1.5
    chart->addAxis(categories, Qt::AlignBottom);
    chart->addAxis(axisY, Qt::AlignLeft);
    series->attachAxis(categories);
    series->attachAxis(axisY);
    return chart;
}

}  // namespace

Chart::Chart(QWidget* parent) : QWidget(parent)
{
    theChart = newBarChart(barSeries);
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

void Chart::render(QPainter* painter, const QRectF& target, const QSizeF& layoutSize) const
{
    QGraphicsScene scene;
    scene.setSceneRect(QRectF(QPointF(0, 0), layoutSize));
    QBarSeries* series = nullptr;
    QChart* copy = newBarChart(series);
    scene.addItem(copy);
    copy->legend()->setFont(theChart->legend()->font());
    copy->setGeometry(scene.sceneRect());
    fill(copy, series);
    // The axes lay out their labels in posted requests; let them settle at this size before drawing.
    for (int pass = 0; pass < 3; ++pass) {
        QCoreApplication::sendPostedEvents();
        copy->layout()->activate();
    }
    scene.render(painter, target, scene.sceneRect(), Qt::IgnoreAspectRatio);
}

void Chart::rebuild() { fill(theChart, barSeries); }

void Chart::fill(QChart* target, QBarSeries* series) const
{
    // The bar sets are changed in place where they are there already: each removal and addition makes
    // the chart lay itself out again, which a screen of eighteen charts feels.
    const QList<QBarSet*> sets = series->barSets();
    const bool sameColumns = sets.size() == columnCount;
    if (!sameColumns)
        series->clear();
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
            series->append(set);
        }
        top = std::max(top, Data(c));
    }
    const QString category = rowLabel.isEmpty() ? QStringLiteral(" ") : rowLabel;
    const auto axes = target->axes();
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
