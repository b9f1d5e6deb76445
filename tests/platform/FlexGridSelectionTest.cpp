// The flex grid's current row and the other end of a drag, its MouseUp and Click, and Clear.
#include "platform/controls/FlexGrid.h"

#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QPoint rowPoint(platform::FlexGrid& g, int row) { return g.visualRect(g.model()->index(row, 1)).center(); }

TEST(FlexGridSelection, PressAndDragSetRowAndRowSelThenMouseUpAndClick)
{
    platform::FlexGrid grid;
    grid.setFormatString(QStringLiteral("^No.|^英語"));
    grid.setRows(8);
    grid.resize(300, 300);
    grid.setHighLight(true);
    grid.show();
    EXPECT_EQ(grid.Row(), 1);
    QStringList events;
    QObject::connect(&grid, &platform::FlexGrid::MouseUp, [&](int button, int, double, double) {
        events << QStringLiteral("MouseUp %1 %2-%3").arg(button).arg(grid.Row()).arg(grid.RowSel());
    });
    QObject::connect(&grid, &platform::FlexGrid::Click, [&] { events << QStringLiteral("Click"); });

    QWidget* v = grid.viewport();
    QTest::mousePress(v, Qt::LeftButton, {}, rowPoint(grid, 5));
    const QPoint end = rowPoint(grid, 2);
    QMouseEvent move(QEvent::MouseMove, end, v->mapToGlobal(end), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(v, &move);
    QTest::mouseRelease(v, Qt::LeftButton, {}, end);
    EXPECT_EQ(events, QStringList({"MouseUp 1 5-2", "Click"}));
    EXPECT_EQ(grid.selectedItems().size(), 4 * 1);  // rows 2 to 5 of the one scrollable column

    // A press on the header row leaves the current row; the right button raises no Click.
    events.clear();
    QTest::mouseClick(v, Qt::RightButton, {}, rowPoint(grid, 0));
    EXPECT_EQ(events, QStringList({"MouseUp 2 5-2"}));

    grid.setRow(3);
    EXPECT_EQ(grid.RowSel(), 3);
    EXPECT_TRUE(grid.selectedItems().isEmpty());  // set from code: nothing shown as selected
    grid.setRows(3);
    EXPECT_EQ(grid.Row(), 2);
}

TEST(FlexGridSelection, ClearEmptiesEveryCellAndKeepsTheShape)
{
    platform::FlexGrid grid;
    grid.setFormatString(QStringLiteral("a|b;t|r1|r2"));
    grid.setTextMatrix(2, 1, QStringLiteral("x"));
    grid.Clear();
    EXPECT_EQ(grid.Rows(), 3);
    EXPECT_EQ(grid.Cols(), 2);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 2; ++c)
            EXPECT_TRUE(grid.TextMatrix(r, c).isEmpty());
}

}  // namespace
