// The flex grid on QTableWidget: fixed cells shaded like headers, read-only text cells, twips sizes.
#include "platform/controls/FlexGrid.h"

#include "platform/ErrorState.h"
#include "platform/ScreenMetrics.h"
#include "platform/controls/ControlEvents.h"
#include "platform/forms/Forms.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QScrollBar>

namespace platform {

namespace {

// The error number each bad index or count in this file raises.
constexpr int SubscriptOutOfRange = 381;

// True when 0 <= i < count; otherwise raises "Subscript out of range".
bool inRange(qsizetype i, qsizetype count)
{
    if (i >= 0 && i < count)
        return true;
    Err::Raise(SubscriptOutOfRange, QStringLiteral("Subscript out of range"));
    // Returns false in case Err::Raise comes back, so callers return an empty text or 0.
    return false;
}

// A column's alignments are kept on its (hidden) header item so they follow column changes.
constexpr int colAlignmentRole = Qt::UserRole;
// A separate role for the alignment of the column's fixed cells, read by FixedAlignment.
constexpr int fixedAlignmentRole = Qt::UserRole + 1;

Qt::Alignment alignmentFor(QChar c)
{
    // '>' gives right, '^' centre, and '<' or any other character gives left.
    if (c == u'>')
        return Qt::AlignRight;
    if (c == u'^')
        return Qt::AlignHCenter;
    return Qt::AlignLeft;
}

}  // namespace

FlexGrid::FlexGrid(QWidget* parent) : QTableWidget(2, 2, parent)
{
    // Qt's headers are hidden because fixed rows and columns serve as headers.
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Qt's own selection is off; showSelection sets whole-row selections on the selection model
    // directly.
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::StrongFocus);
    relayFocusAndKeys(this);
    // The mouse is watched on the viewport, where the cells are drawn, and positions are mapped to
    // the grid's own coordinates.
    relayMouse(this,
               {.down = [this](int b, int s, double x, double y) { emit MouseDown(b, s, x, y); },
                .up = [this](int b, int s, double x, double y) { emit MouseUp(b, s, x, y); },
                .click = [this] { emit Click(); }},
               viewport());
    setFrameShape(QFrame::NoFrame);
    setWordWrap(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    // Minimum sizes of 1 pixel let setRowHeight and setColWidth make rows and columns very small.
    verticalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setMinimumSectionSize(1);
    restyle();
}

void FlexGrid::setFormatString(const QString& format)
{
    formatString = format;
    // The columns are split by '|', and an optional part after ';' holds row texts. Example:
    // "<Name|>Size;|A|B" gives 2 columns (left, right) headed "Name" and "Size", and 3 rows whose
    // column 0 reads "", "A", "B". The row part's first entry replaces the text in cell (0,0).
    const qsizetype semicolon = format.indexOf(u';');
    const QString columnPart = semicolon < 0 ? format : format.left(semicolon);
    const bool hasRowPart = semicolon >= 0;
    const QStringList columns = columnPart.split(u'|');
    const QStringList rows = hasRowPart ? format.mid(semicolon + 1).split(u'|') : QStringList();

    // An empty column part, as in ";A|B", still splits into one empty entry; the test keeps it
    // from cutting the grid to one column.
    if (!columnPart.isEmpty())
        setCols(int(columns.size()));
    if (hasRowPart)
        setRows(int(rows.size()));
    if (!columnPart.isEmpty()) {
        for (int c = 0; c < columns.size(); ++c) {
            QString text = columns[c];
            if (!text.isEmpty() && QStringLiteral("<^>").contains(text[0])) {
                setColAlignment(c, alignmentFor(text[0]));
                setFixedAlignment(c, alignmentFor(text[0]));
                text.remove(0, 1);
            }
            // With zero rows there is no heading cell, so setTextMatrix, which would raise, is
            // skipped.
            if (Rows() > 0)
                setTextMatrix(0, c, text);
        }
    }
    for (int r = 0; r < rows.size(); ++r)
        if (Cols() > 0)
            setTextMatrix(r, 0, rows[r]);
}

void FlexGrid::setCols(int n)
{
    if (n < 0) {
        Err::Raise(SubscriptOutOfRange, QStringLiteral("Invalid Cols value"));
        return;
    }
    setColumnCount(n);
    // restyle creates items for the new columns in every row.
    restyle();
}

void FlexGrid::setRows(int n)
{
    if (n < 0) {
        Err::Raise(SubscriptOutOfRange, QStringLiteral("Invalid Rows value"));
        return;
    }
    // Growing creates items only for rows from the old count upward; when shrinking, from is at
    // least to and nothing is filled.
    const int before = rowCount();
    setRowCount(n);
    // Only the new rows need cells; a long list grows without restyling what was there.
    fitScrollBars();
    fillRows(before, n);
    // Row and RowSel are clamped into the new range; with zero rows both become 0.
    const int last = std::max(0, n - 1);
    row_ = std::min(row_, last);
    rowSel_ = std::min(rowSel_, last);
    showSelection();
}

void FlexGrid::setFixedRows(int n)
{
    // Negative counts become 0. Every cell is restyled because which cells count as fixed has
    // changed.
    fixedRows = std::max(0, n);
    restyle();
}

void FlexGrid::setFixedCols(int n)
{
    fixedCols = std::max(0, n);
    restyle();
}

bool FlexGrid::validCell(int row, int col) const
{
    // && stops at a bad row, so only one error is raised.
    return inRange(row, rowCount()) && inRange(col, columnCount());
}

QTableWidgetItem* FlexGrid::cell(int row, int col)
{
    // Cells are normally created by fillRows; this also covers a cell without an item.
    QTableWidgetItem* it = item(row, col);
    if (!it) {
        it = new QTableWidgetItem;
        styleItem(it, row, col);
        setItem(row, col, it);
    }
    return it;
}

void FlexGrid::fillRows(int from, int to)
{
    // Items are styled before they join the table, so that no change is reported per cell.
    for (int r = from; r < to; ++r)
        for (int c = 0; c < columnCount(); ++c)
            if (!item(r, c)) {
                auto* it = new QTableWidgetItem;
                styleItem(it, r, c);
                setItem(r, c, it);
            }
}

QString FlexGrid::TextMatrix(int row, int col) const
{
    if (!validCell(row, col))
        return {};
    const QTableWidgetItem* it = item(row, col);
    return it ? it->text() : QString();
}

void FlexGrid::setTextMatrix(int row, int col, const QString& text)
{
    if (!validCell(row, col))
        return;
    cell(row, col)->setText(text);
}

QString FlexGrid::TextArray(int index) const
{
    // Cells are numbered row by row: with 3 columns, index 7 is row 2, column 1. The product is
    // taken as qsizetype so that large grids do not overflow int.
    if (!inRange(index, qsizetype(rowCount()) * columnCount()))
        return {};
    return TextMatrix(index / columnCount(), index % columnCount());
}

void FlexGrid::setTextArray(int index, const QString& text)
{
    if (!inRange(index, qsizetype(rowCount()) * columnCount()))
        return;
    setTextMatrix(index / columnCount(), index % columnCount(), text);
}

Qt::Alignment FlexGrid::ColAlignment(int col) const
{
    // A column with no header item or no stored value reads as left-aligned.
    const QVariant a = horizontalHeaderItem(col) ? horizontalHeaderItem(col)->data(colAlignmentRole) : QVariant();
    return a.isValid() ? Qt::Alignment(a.toInt()) : Qt::AlignLeft;
}

QTableWidgetItem* FlexGrid::columnItem(int col)
{
    // Header items are created on first use; the headers are hidden, so these items only hold the
    // alignment data.
    if (!horizontalHeaderItem(col))
        setHorizontalHeaderItem(col, new QTableWidgetItem);
    return horizontalHeaderItem(col);
}

void FlexGrid::restyleColumn(int col)
{
    // Only existing items are restyled; missing ones get their style when they are created.
    for (int r = 0; r < rowCount(); ++r)
        if (item(r, col))
            styleCell(r, col);
}

void FlexGrid::setColAlignment(int col, Qt::Alignment a)
{
    if (!inRange(col, columnCount()))
        return;
    columnItem(col)->setData(colAlignmentRole, int(a));
    restyleColumn(col);
}

Qt::Alignment FlexGrid::FixedAlignment(int col) const
{
    const QVariant a = horizontalHeaderItem(col) ? horizontalHeaderItem(col)->data(fixedAlignmentRole) : QVariant();
    // Without its own fixed alignment, a column's fixed cells follow its column alignment.
    return a.isValid() ? Qt::Alignment(a.toInt()) : ColAlignment(col);
}

void FlexGrid::setFixedAlignment(int col, Qt::Alignment a)
{
    if (!inRange(col, columnCount()))
        return;
    columnItem(col)->setData(fixedAlignmentRole, int(a));
    restyleColumn(col);
}

double FlexGrid::ColWidth(int col) const
{
    if (!inRange(col, columnCount()))
        return 0;
    return ScreenMetrics::toTwipsX(columnWidth(col));
}

void FlexGrid::setColWidth(int col, double twips)
{
    if (!inRange(col, columnCount()))
        return;
    // Negative widths clamp to 0 pixels; the total width has changed, so the scroll bars are
    // reconsidered.
    setColumnWidth(col, std::max(0, ScreenMetrics::toPixelsX(twips)));
    fitScrollBars();
}

double FlexGrid::RowHeight(int row) const
{
    if (!inRange(row, rowCount()))
        return 0;
    return ScreenMetrics::toTwipsY(rowHeight(row));
}

void FlexGrid::setRowHeight(int row, double twips)
{
    if (!inRange(row, rowCount()))
        return;
    QTableWidget::setRowHeight(row, std::max(0, ScreenMetrics::toPixelsY(twips)));
    fitScrollBars();
}

int FlexGrid::TopRow() const
{
    // The scroll value is added to the count of fixed rows: with 1 fixed row and a value of 5,
    // TopRow is 6.
    return fixedRows + verticalScrollBar()->value();
}

void FlexGrid::setTopRow(int row)
{
    // Only rows that exist and are not fixed can be the top row.
    if (row < fixedRows || row >= rowCount()) {
        Err::Raise(SubscriptOutOfRange, QStringLiteral("Invalid Row value"));
        return;
    }
    updateGeometries();  // the scroll range of a grid not yet shown
    verticalScrollBar()->setValue(row - fixedRows);
}

void FlexGrid::resizeEvent(QResizeEvent* e)
{
    QTableWidget::resizeEvent(e);
    // A change of the grid's own size can add or remove the need for scroll bars.
    fitScrollBars();
}

void FlexGrid::fitScrollBars()
{
    // A grid sized to its cells in twips can come out a pixel short after rounding; that pixel is no
    // reason for scroll bars.
    const int slack = 1;
    // Example: cells 1001 pixels wide in a 1000-pixel grid give 1001 > 1001, false, so the bar
    // stays off.
    setHorizontalScrollBarPolicy(horizontalHeader()->length() > width() + slack ? Qt::ScrollBarAsNeeded
                                                                                 : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(verticalHeader()->length() > height() + slack ? Qt::ScrollBarAsNeeded
                                                                              : Qt::ScrollBarAlwaysOff);
}

void FlexGrid::styleItem(QTableWidgetItem* it, int row, int col) const
{
    // A cell is fixed when it lies in the first fixedRows rows or the first fixedCols columns.
    // Fixed cells take the button colours and the fixed alignment; other cells take the base and
    // text colours.
    const bool fixed = row < fixedRows || col < fixedCols;
    it->setTextAlignment((fixed ? FixedAlignment(col) : ColAlignment(col)) | Qt::AlignVCenter);
    it->setBackground(fixed ? palette().button() : palette().base());
    it->setForeground(fixed ? palette().buttonText() : palette().text());
}

void FlexGrid::styleCell(int row, int col)
{
    if (QTableWidgetItem* it = item(row, col))
        styleItem(it, row, col);
}

void FlexGrid::restyle()
{
    fitScrollBars();
    // Missing items are created first, then every item is restyled, because fixed counts or
    // alignments can change which style an existing cell needs.
    fillRows(0, rowCount());
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c)
            styleCell(r, c);
}

void FlexGrid::Clear()
{
    // Only non-empty texts are reset, so unchanged cells report no change. Items, alignments and
    // sizes stay as they are.
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c)
            if (QTableWidgetItem* it = item(r, c); it && !it->text().isEmpty())
                it->setText(QString());
}

void FlexGrid::setRow(int row)
{
    if (!inRange(row, rowCount()))
        return;
    // Setting Row collapses the range to one row and clears the mouse flag, so a selection made
    // from code shows no highlight until the next mouse press.
    row_ = rowSel_ = row;
    selectedByMouse_ = false;
    showSelection();
}

void FlexGrid::setRowSel(int row)
{
    if (!inRange(row, rowCount()))
        return;
    rowSel_ = row;
    showSelection();
}

void FlexGrid::setHighLight(bool on)
{
    highLight_ = on;
    showSelection();
}

void FlexGrid::showSelection()
{
    if (!selectionModel())
        return;
    // Nothing is highlighted when HighLight is off, when the range was not made with the mouse, or
    // when there are no non-fixed rows or columns.
    if (!highLight_ || !selectedByMouse_ || rowCount() <= fixedRows || columnCount() <= fixedCols) {
        selectionModel()->clearSelection();
        return;
    }
    // Example: with 1 fixed row, Row 4 and RowSel 2, rows 2 to 4 are selected, from the first
    // non-fixed column to the last column.
    const int top = std::max(fixedRows, std::min(row_, rowSel_));
    const int bottom = std::max(row_, rowSel_);
    // This happens when both ends lie inside the fixed rows, raised to fixedRows.
    if (bottom < top) {
        selectionModel()->clearSelection();
        return;
    }
    const QItemSelection rows(model()->index(top, fixedCols), model()->index(bottom, columnCount() - 1));
    selectionModel()->select(rows, QItemSelectionModel::ClearAndSelect);
}

int FlexGrid::rowAtY(int y) const
{
    const int r = rowAt(y);
    // rowAt gives -1 for a y outside the rows.
    if (r >= 0)
        return r;
    // Dragged past either end of the rows in view: the row at that end.
    return y < 0 ? std::max(fixedRows, TopRow() - 1) : rowCount() - 1;
}

void FlexGrid::mousePressEvent(QMouseEvent* e)
{
    // The base class handles the press first. Only a left press on a non-fixed row starts a range;
    // a press on a fixed row or below the last row (-1) leaves the current one.
    QTableWidget::mousePressEvent(e);
    if (Forms::ended() || e->button() != Qt::LeftButton)
        return;
    const int r = rowAt(e->position().toPoint().y());
    if (r >= fixedRows) {
        row_ = rowSel_ = r;
        dragging_ = true;
        selectedByMouse_ = true;
        showSelection();
    }
}

void FlexGrid::mouseMoveEvent(QMouseEvent* e)
{
    QTableWidget::mouseMoveEvent(e);
    if (!dragging_ || !(e->buttons() & Qt::LeftButton))
        return;
    // Dragging above the view takes the row just above TopRow, so the range grows upward one row
    // per move; it is never above the first non-fixed row.
    const int r = std::max(fixedRows, rowAtY(e->position().toPoint().y()));
    if (r != rowSel_ && r < rowCount()) {
        rowSel_ = r;
        showSelection();
    }
}

void FlexGrid::mouseReleaseEvent(QMouseEvent* e)
{
    QTableWidget::mouseReleaseEvent(e);
    // The drag ends on any button release, whichever button it is.
    dragging_ = false;
}

}  // namespace platform
