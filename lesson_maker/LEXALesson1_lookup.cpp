// The lesson-file maker's word pick in the scan pane, the look-up that fills the two match grids, and
// the scan pane's copy and paste menu.
#include "lesson_maker/LEXALesson1.h"
#include "lesson_maker/WordPick.h"

#include "platform/Clipboard.h"
#include "platform/controls/ControlEvents.h"
#include "platform/text/VbText.h"

using namespace platform;

void LEXALesson1::RichTextBox1_MouseUp(int Button, int Shift, double X, double Y)
{
    (void)Shift;
    (void)X;
    (void)Y;
    if (Button == vbRightButton) {
        PopUpMenu1->Popup();
        return;
    }
    QString word;
    wordAtCaret(RichTextBox1, word);
    if (Trim(word).isEmpty())
        return;
    lookUpHeadwords(word);
    gridHelpShown = false;
}

bool LEXALesson1::wordAtCaret(RichTextBox* rtb, QString& word) const
{
    // A word never runs over a line break, so the caret's line or the selection is all the pick
    // needs to read; a long scan text is never copied whole for a click.
    if (rtb->textCursor().hasSelection()) {
        const QString selected = rtb->SelText();
        return ::wordAtCaret(selected, 0, int(selected.size()), word);
    }
    int caret = 0;
    const QString line = rtb->caretLine(caret);
    return ::wordAtCaret(line, caret, 0, word);
}

void LEXALesson1::fillMatchGrid(FlexGrid* grid, const QStringList& rows)
{
    // The header stays; earlier results go with the rows below it.
    grid->setRows(1);
    grid->setRows(int(rows.size()) + 6);
    for (int r = 1; r <= rows.size(); ++r) {
        setCellText(grid, r, 1, rows.at(r - 1));
        setCellText(grid, r, 0, QString::number(r));
    }
    grid->setRow(1);
    grid->setTopRow(1);
}

void LEXALesson1::lookUpHeadwords(const QString& word)
{
    const HeadwordLookUp found = lookUpWord(index, word);
    headwordFound = found.headwordFound;
    foundHeadword = found.storedHeadword;

    headMatchCount = found.headMatchCount;
    fillMatchGrid(MSHFlexGrid2, found.headRows);
    Text1->setText(word + QStringLiteral(" : ") + QString::number(headMatchCount) + QStringLiteral(" 個"));

    phraseMatches = found.phraseMatches;
    phraseMatchCount = found.tailMatchCount;
    if (phraseMatchCount == 0) {
        fillMatchGrid(MSHFlexGrid3, {});
        Text2->setText(word + QStringLiteral(" : 0 個"));
        return;
    }
    phraseMatchCount = int(phraseMatches.size());
    fillMatchGrid(MSHFlexGrid3, phraseMatches);
    Text2->setText(word + QStringLiteral(" : ") + QString::number(phraseMatchCount) + QStringLiteral(" 個　"));
}

void LEXALesson1::PopCopy1_Click()
{
    Clipboard::SetText(RichTextBox1->SelText());
}

void LEXALesson1::PopPaste1_Click()
{
    RichTextBox1->setSelText(Clipboard::GetText());
}
