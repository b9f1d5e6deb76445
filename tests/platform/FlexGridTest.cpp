// The flex grid: format strings to rows, columns and header texts; flat-index cells; sizes in twips.
#include "platform/controls/FlexGrid.h"

#include "platform/ErrorState.h"

#include <gtest/gtest.h>

namespace {

// The format string splits columns at '|' and the part after ';' lists the column-zero texts top
// to bottom, with the first one landing in the header cell of column zero. Here the part before
// ';' has four fields (an empty one, then three), giving four columns, and the part after ';' has
// five texts, giving rows 0 to 4.
TEST(FlexGrid, FormatStringGivesHeaderRowColumnZeroAndAlignment)
{
    platform::FlexGrid grid;
    grid.setFormatString(QStringLiteral("|>今月|>先月|>先月まで") + QStringLiteral(";回数・コース別|　中学コース|　高校コース|　専門コース|　　合    計"));
    EXPECT_EQ(grid.Cols(), 4);
    EXPECT_EQ(grid.Rows(), 5);
    const QStringList header{QStringLiteral("回数・コース別"), QStringLiteral("今月"), QStringLiteral("先月"), QStringLiteral("先月まで")};
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(grid.TextMatrix(0, c), header[c]);
    EXPECT_EQ(grid.TextMatrix(4, 0), QStringLiteral("　　合    計"));
    // Column zero's field had no prefix, so it stays left aligned, while the '>' prefix
    // right-aligns both the data cells and the header cell of its column.
    EXPECT_EQ(grid.ColAlignment(0), Qt::AlignLeft);
    for (int c = 1; c < 4; ++c) {
        EXPECT_EQ(grid.ColAlignment(c), Qt::AlignRight);
        EXPECT_TRUE(grid.item(0, c)->textAlignment() & Qt::AlignRight);
    }
    // Flat index 5 with four columns is row 1, column 1 (5 = 1 * 4 + 1); a cell written after the
    // format string still picks up its column's alignment.
    grid.setTextArray(5, QStringLiteral("12"));
    EXPECT_TRUE(grid.item(1, 1)->textAlignment() & Qt::AlignRight);
}

TEST(FlexGrid, AColumnAlignedAfterTheFormatStringKeepsItsHeaderAlignment)
{
    platform::FlexGrid grid;
    grid.setFormatString(QStringLiteral("^No.|^英語|b"));
    grid.setRows(3);
    // Column 1 was centred by '^' in the format string, so the later ColAlignment reaches only its
    // data cells; column 2 had no prefix, so its header follows ColAlignment as well.
    grid.setColAlignment(1, Qt::AlignLeft);
    grid.setColAlignment(2, Qt::AlignRight);
    grid.setTextMatrix(1, 1, QStringLiteral("apple"));
    EXPECT_EQ(grid.FixedAlignment(1), Qt::AlignHCenter);
    EXPECT_EQ(grid.item(0, 1)->textAlignment(), int(Qt::AlignHCenter | Qt::AlignVCenter));
    EXPECT_EQ(grid.item(1, 1)->textAlignment(), int(Qt::AlignLeft | Qt::AlignVCenter));
    // The fixed column follows its own alignment; a column the format string did not align follows
    // ColAlignment in its header too.
    EXPECT_EQ(grid.item(2, 0)->textAlignment(), int(Qt::AlignHCenter | Qt::AlignVCenter));
    EXPECT_EQ(grid.item(0, 2)->textAlignment(), int(Qt::AlignRight | Qt::AlignVCenter));
}

// With four columns, flat index i is row i / 4, column i % 4: 5 gives (1, 1), 11 gives (2, 3), and
// 4 gives (1, 0), which holds "r1" from the column-zero list.
TEST(FlexGrid, TextArrayRunsRowByRow)
{
    platform::FlexGrid grid;
    grid.setFormatString(QStringLiteral("|a|b|c;t|r1|r2"));
    grid.setTextArray(5, QStringLiteral("r1c1"));
    grid.setTextArray(11, QStringLiteral("r2c3"));
    EXPECT_EQ(grid.TextMatrix(1, 1), QStringLiteral("r1c1"));
    EXPECT_EQ(grid.TextMatrix(2, 3), QStringLiteral("r2c3"));
    EXPECT_EQ(grid.TextArray(4), QStringLiteral("r1"));

    platform::Err::Clear();
    // Three rows of four columns make 12 cells, so 12 is one past the last index; the grid reports
    // this as error 381 through Err instead of throwing.
    grid.setTextArray(12, QStringLiteral("past the end"));
    EXPECT_EQ(platform::Err::Number(), 381);
    platform::Err::Clear();
    // An index below zero reads back an empty string and sets the same error.
    EXPECT_EQ(grid.TextArray(-1), QString());
    EXPECT_EQ(platform::Err::Number(), 381);
    platform::Err::Clear();
}

TEST(FlexGrid, SizesInTwipsAndTopRow)
{
    platform::FlexGrid grid;
    grid.setFormatString(QStringLiteral("|a;t|1|2|3|4|5|6|7|8|9"));
    // ColWidth and RowHeight take and return twips, and a value set is read back unchanged.
    grid.setColWidth(1, 1500);
    EXPECT_EQ(grid.ColWidth(1), 1500);
    grid.setRowHeight(0, 300);
    EXPECT_EQ(grid.RowHeight(0), 300);
    EXPECT_GT(grid.RowHeight(1), 0);

    // 300 / 15 = 20, so the widget is 60 pixels tall, too short to show all ten rows at once, and
    // that leaves room for setTopRow(4) to scroll.
    grid.resize(200, int(grid.RowHeight(0) / 15) * 3);
    grid.setTopRow(4);
    EXPECT_EQ(grid.TopRow(), 4);
    platform::Err::Clear();
    // Row 0 is the header row here, so 0 is refused as a top row with error 381.
    grid.setTopRow(0);
    EXPECT_EQ(platform::Err::Number(), 381);
    // The error state is global, so it is cleared to keep it from reaching later tests.
    platform::Err::Clear();
}

}  // namespace
