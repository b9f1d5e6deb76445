// The flex grid: a table of text cells with fixed header rows and columns, set up by a format string.
#pragma once

#include "platform/controls/Control.h"

#include <QString>
#include <QTableWidget>

namespace platform {

// The grid takes the focus by a click or Tab. Cells are addressed by row and column from 0, or by one
// flat index row × Cols + column (TextArray).
// Row 0 and column 0 are fixed (header) cells by default. A bad row, column or index raises error 381
// in Err and changes nothing.
class FlexGrid : public QTableWidget, public Control<FlexGrid> {
    Q_OBJECT
public:
    explicit FlexGrid(QWidget* parent = nullptr);

    // "|>a|>b;title|r1|r2": the part before ";" gives the header row (one column per "|" item, a
    // leading "<", "^" or ">" aligns that column and its fixed cells left, centre or right), the part
    // after it gives the texts of column 0 from row 0 down. Sets Cols and Rows to the item counts of
    // the parts it has.
    void setFormatString(const QString& format);
    QString FormatString() const { return formatString; }

    int Cols() const { return columnCount(); }
    void setCols(int n);
    int Rows() const { return rowCount(); }
    void setRows(int n);
    int FixedRows() const { return fixedRows; }
    void setFixedRows(int n);
    int FixedCols() const { return fixedCols; }
    void setFixedCols(int n);

    QString TextArray(int index) const;
    void setTextArray(int index, const QString& text);
    QString TextMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString& text);

    // Alignment of a whole column: Qt::AlignLeft, Qt::AlignHCenter or Qt::AlignRight.
    Qt::Alignment ColAlignment(int col) const;
    void setColAlignment(int col, Qt::Alignment a);
    // Alignment of a column's fixed cells (its header); until set, they follow ColAlignment. A later
    // ColAlignment leaves it alone, so a header centred by the format string stays centred.
    Qt::Alignment FixedAlignment(int col) const;
    void setFixedAlignment(int col, Qt::Alignment a);

    // Widths and heights in twips.
    double ColWidth(int col) const;
    void setColWidth(int col, double twips);
    double RowHeight(int row) const;
    void setRowHeight(int row, double twips);

    // The first scrollable row shown below the fixed rows.
    int TopRow() const;
    void setTopRow(int row);

    // The current row (where the last click went down, the first row below the fixed rows at first)
    // and the other end of the rows selected by dragging (RowSel, equal to Row after a plain click).
    // Setting Row also sets RowSel; a row outside the grid raises 381.
    int Row() const { return row_; }
    void setRow(int row);
    int RowSel() const { return rowSel_; }
    void setRowSel(int row);
    // Shows the rows from Row to RowSel as selected once the learner has clicked or dragged over them
    // (off by default; a Row set from code shows no selection).
    bool HighLight() const { return highLight_; }
    void setHighLight(bool on);
    // Empties the text of every cell, fixed cells included; rows and columns stay.
    void Clear();

signals:
    // As every focusable control: focus events follow the form's active control, keys reach
    // KeyDown, KeyPress and KeyUp first, mouse positions are in twips from the grid's top left corner.
    void Click();
    void GotFocus();
    void LostFocus();
    void KeyDown(int& KeyCode, int Shift);
    void KeyPress(int& KeyAscii);
    void KeyUp(int& KeyCode, int Shift);
    void MouseDown(int Button, int Shift, double X, double Y);
    void MouseUp(int Button, int Shift, double X, double Y);

protected:
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void fitScrollBars();
    bool validCell(int row, int col) const;
    QTableWidgetItem* columnItem(int col);
    void restyleColumn(int col);
    QTableWidgetItem* cell(int row, int col);
    void styleItem(QTableWidgetItem* it, int row, int col) const;
    void styleCell(int row, int col);
    void fillRows(int from, int to);
    void restyle();
    int rowAtY(int y) const;
    void showSelection();

    QString formatString;
    int fixedRows = 1;
    int fixedCols = 1;
    int row_ = 1;
    int rowSel_ = 1;
    bool highLight_ = false;
    bool dragging_ = false;
    bool selectedByMouse_ = false;
};

}  // namespace platform
