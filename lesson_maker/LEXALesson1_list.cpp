// The lesson list on screen: redrawing the lesson grid, the insertion cursor, entries from the entry
// box and the match grids, and deleting the selected rows.
#include "lesson_maker/LEXALesson1.h"

#include "platform/ErrorState.h"
#include "platform/controls/ControlEvents.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/text/VbText.h"

using namespace platform;

namespace {

// Shown in column 0 of the cursor row in place of that row's number; markCursorRow swaps between
// the two.
const QString cursorMark = QStringLiteral("⇒⇒");

}  // namespace

// Row r of the lesson grid gets entry firstEntryIndex + r - 1 with its number in column 0, and
// five spare rows are left below the entries. The cursor row is then marked, and the view scrolls
// down when the cursor lies six or more rows below the top row.
void LEXALesson1::ReDisp()
{
    FlexGrid* grid = MSHFlexGrid1;
    // The top row is read before the rows are reset, because it decides below whether the view
    // scrolls.
    const int t = grid->TopRow();
    grid->setRows(entryCount() + 5);
    for (int i = firstEntryIndex; i <= firstEntryIndex + entryCount() - 1; ++i) {
        const int row = i - firstEntryIndex + 1;
        setCellText(grid, row, 0, QString::number(i));
        setCellText(grid, row, 1, list.lessonEntries.at(i - 1));
    }
    // A cursor beyond the grid's rows is neither marked nor scrolled to. One below 1 is pulled up
    // to row 1 first.
    if (list.insertCursor > grid->Rows())
        return;
    if (list.insertCursor < 1)
        list.insertCursor = 1;
    setCellText(grid, list.insertCursor, 0, cursorMark);
    // Example: top row 3 and cursor 10 give 10 - 3 = 7 ≥ 6, so the top row becomes 4. The view
    // only ever scrolls down here.
    if (list.insertCursor - t >= 6)
        grid->setTopRow(list.insertCursor - 6);
    Err::Clear();
}

void LEXALesson1::markCursorRow(bool marked)
{
    // Callers pass false before moving the cursor and true after it, so the mark does not stay
    // behind on the old row.
    setCellText(MSHFlexGrid1, list.insertCursor, 0, marked ? cursorMark : QString::number(list.insertCursor));
}

bool LEXALesson1::insertAtCursor(const QString& entry)
{
    // When the list is full nothing is inserted and a message box says the lesson file limit is
    // exceeded. A false return lets a caller stop a run of inserts.
    if (!list.insert(entry)) {
        dialogs().MsgBox(QStringLiteral("レッスンファイルの上限を超えました"));
        return false;
    }
    return true;
}

void LEXALesson1::MSHFlexGrid1_MouseUp(int Button, int Shift, double X, double Y)
{
    (void)Button;
    (void)Shift;
    (void)X;
    (void)Y;
    if (busy_)
        return;
    // These rows are kept for Command1_Click to delete. MSHFlexGrid1_Click puts them in order,
    // because a selection dragged upward gives Row greater than RowSel.
    selFirstRow = MSHFlexGrid1->Row();
    selLastRow = MSHFlexGrid1->RowSel();
    Text2->SetFocus();
}

void LEXALesson1::MSHFlexGrid1_Click()
{
    if (busy_ || entryCount() < 1)
        return;
    if (selFirstRow > selLastRow)
        std::swap(selFirstRow, selLastRow);
    markCursorRow(false);
    // A click on a spare row past the last entry puts the cursor after the last entry.
    list.placeCursorAtRow(MSHFlexGrid1->Row());
    markCursorRow(true);
    Err::Clear();
}

void LEXALesson1::Command1_Click()
{
    // Does nothing while busy, or when deleteRows finds no entry in the selected rows.
    if (busy_ || !list.deleteRows(selFirstRow, selLastRow))
        return;
    // Cut and regrow the grid so that no old text stays below the entries.
    if (entryCount() == 0) {
        MSHFlexGrid1->setRows(2);
        MSHFlexGrid1->setRows(5);
        // Row 1 survives the cut to two rows and may still hold deleted text, so its entry cell is
        // emptied.
        setCellText(MSHFlexGrid1, 1, 1, QString());
    } else {
        MSHFlexGrid1->setRows(entryCount() + 1);
        MSHFlexGrid1->setRows(entryCount() + 6);
    }
    ReDisp();
    // The selection collapses onto the cursor, which deleteRows left where the deleted entries
    // began, so another delete takes the entry that now stands there.
    selFirstRow = selLastRow = list.insertCursor;
}

void LEXALesson1::Text3_GotFocus()
{
    // The box is emptied only when the last look-up found a headword.
    if (headwordFound)
        Text3->setText(QString());
    Text3->setFontSize(12);
    // Clearing this flag lets the match grids insert rows again, since insertGridRows returns
    // early while it is set.
    gridHelpShown = false;
}

void LEXALesson1::Text3_KeyDown(int& KeyCode, int Shift)
{
    (void)Shift;
    FlexGrid* grid = MSHFlexGrid1;
    if (KeyCode == vbKeyDown) {
        // The cursor may go no further than count + 1, the place after the last entry.
        if (list.insertCursor > entryCount())
            return;
        if (grid->TopRow() + 1 < grid->Rows())
            grid->setTopRow(grid->TopRow() + 1);
        markCursorRow(false);
        ++list.insertCursor;
        markCursorRow(true);
    } else if (KeyCode == vbKeyUp) {
        // Up scrolls even when the cursor cannot move. The top row stays at 1 or more, and the
        // cursor stays at 1 or more.
        grid->setTopRow(std::max(1, grid->TopRow() - 1));
        if (list.insertCursor < 2)
            return;
        markCursorRow(false);
        --list.insertCursor;
        markCursorRow(true);
    }
    Err::Clear();
}

void LEXALesson1::Text3_KeyPress(int& KeyAscii)
{
    if (KeyAscii != vbKeyReturn)
        return;
    // The box takes no line break from Enter: what is typed is one entry.
    KeyAscii = 0;
    if (busy_)
        return;
    const QString typed = Trim(Text3->Text());
    if (typed.isEmpty())
        return;
    lookUpHeadwords(typed);
    const bool comment = typed.startsWith(u'*');
    // Text starting with "*" is a comment and goes in as typed. Any other text goes in only when
    // the look-up found a headword.
    if (!headwordFound && !comment)
        return;
    Text3->setText(QString());
    // A headword goes in as stored: the drill matches lesson lines with letter case.
    insertAtCursor(comment ? typed : foundHeadword);
    ReDisp();
}

// Each non-blank entry cell of the selected rows goes in at the cursor, top to bottom. Because the
// cursor advances after each insert, the rows keep their order. The first insert refused by a full
// list ends the run.
void LEXALesson1::insertGridRows(FlexGrid* grid)
{
    if (gridHelpShown || busy_)
        return;
    int a = grid->Row(), b = grid->RowSel();
    if (a > b)
        std::swap(a, b);
    // A selection of only the header row (row 0) inserts nothing, and max(a, 1) skips the header
    // in any other selection.
    if (b < 1)
        return;
    a = std::max(a, 1);
    for (int r = a; r <= b; ++r) {
        const QString x = cellText(grid, r, 1);
        if (Trim(x).isEmpty())
            continue;
        if (!insertAtCursor(x))
            break;
    }
    Err::Clear();
    ReDisp();
}

void LEXALesson1::MSHFlexGrid2_MouseUp(int Button, int Shift, double X, double Y)
{
    (void)Button;
    (void)Shift;
    (void)X;
    (void)Y;
    insertGridRows(MSHFlexGrid2);
}

void LEXALesson1::MSHFlexGrid3_MouseUp(int Button, int Shift, double X, double Y)
{
    (void)Button;
    (void)Shift;
    (void)X;
    (void)Y;
    if (gridHelpShown || busy_)
        return;
    insertGridRows(MSHFlexGrid3);
    Text3->SetFocus();
}
