// The review screen's word look-up: type-ahead, the arrows, the word under the caret of a pane, and
// the keys of the look-up box and the panes.
#include "review/LEXA4.h"

#include "platform/controls/ControlEvents.h"
#include "review/ReviewLookUp.h"
#include "study/items/CommentDisplay.h"
#include "study/state/SessionData.h"

using namespace platform;

namespace {

// The drill's recordset on the course's word table, open for the whole practice run.
Recordset* courseWordTable() { return sessionData.rsTDIC.get(); }

// Key codes matched by Text3_KeyDown when Shift is held; either one inserts the full-width tilde
// into the look-up box.
constexpr int keyZero = 48;
constexpr int keyTilde = 222;

}  // namespace

// Type-ahead: each edit of the look-up box seeks its text in the course's word table and shows the
// entry found or the not-found line.
void LEXA4::Text3_Change()
{
    // Raised by stepLookUp while it writes the stepped headword, so that write does not seek a
    // second time from the new text.
    if (lookUpStepping)
        return;
    const QString text = Text3->Text();
    // Text that isSearchableLookUpText refuses leaves the pane showing what it showed before.
    if (!isSearchableLookUpText(text))
        return;
    Recordset* rs = courseWordTable();
    // A missing recordset counts as not found; showLookUpEntry reads lookUpRowFound next.
    lookUpRowFound = rs && seekLookUpHeadword(*rs, text);
    QString lines, entry;
    showLookUpEntry(lines, entry);
}

void LEXA4::UpDown1_UpClick() { stepLookUp(stepToPreviousHeadword); }
void LEXA4::UpDown1_DownClick() { stepLookUp(stepToNextHeadword); }

// Both arrows share this: the step moves the recordset from the current text to the previous or
// next headword, and the headword reached replaces the box's text.
void LEXA4::stepLookUp(bool (*step)(Recordset&, const QString&))
{
    lookUpStepping = true;
    const QString text = Text3->Text();
    if (isSearchableLookUpText(text)) {
        Recordset* rs = courseWordTable();
        lookUpRowFound = rs && step(*rs, text);
        // When the step finds nothing the box keeps its text and the pane gets the not-found line.
        if (lookUpRowFound)
            if (const auto row = readLookUpRow(*rs))
                Text3->setText(row->headword);
        QString lines, entry;
        showLookUpEntry(lines, entry);
    }
    lookUpStepping = false;
}

// A row is read only when the last seek or step found one; on none, both out parameters stay as
// passed and the pane's formatting is cleared before the not-found line is written.
void LEXA4::showLookUpEntry(QString& lines, QString& entry)
{
    std::optional<LookUpRow> row;
    if (lookUpRowFound && courseWordTable())
        row = readLookUpRow(*courseWordTable());
    if (!row) {
        clearFormatting(*RichTextBox3);
        RichTextBox3->setText(lookUpNotFoundLine(Text3->Text()));
        return;
    }
    entry = row->record;
    const ReviewLookUpEntry shown = reviewLookUpEntry(*row);
    lines = shown.lines;
    entry = shown.text;
    if (answerKeepsFocus) {
        // Shown from the top as usual, without taking the focus from the answer box.
        dispComment(*RichTextBox3, entry, QString());
        RichTextBox3->setSelStart(0);
        return;
    }
    // Otherwise the entry is shown from the top and the focus moves to the look-up box.
    dispComment(*RichTextBox3, entry, QStringLiteral("top"));
    Text3->SetFocus();
}

// Writing the picked word into Text3 runs Text3_Change, so a click in any pane looks the word up;
// when no word is picked the target keeps its text.
void LEXA4::lookUpWordAt(RichTextBox* source, TextBox* target)
{
    if (const auto word = pickLookUpWord(source->Text(), source->SelStart(), source->SelLength()))
        target->setText(*word);
}

void LEXA4::RichTextBox2_MouseUp(int, int, double, double) { lookUpWordAt(RichTextBox2, Text3); }
void LEXA4::RichTextBox3_MouseUp(int, int, double, double) { lookUpWordAt(RichTextBox3, Text3); }
void LEXA4::RichTextBox4_MouseUp(int, int, double, double) { lookUpWordAt(RichTextBox4, Text3); }
void LEXA4::RichTextBox5_MouseUp(int, int, double, double) { lookUpWordAt(RichTextBox5, Text3); }

void LEXA4::Text3_KeyDown(int& KeyCode, int Shift)
{
    // Example: caret 3 in "abcde" gives "abc～de" with the caret at 4, just after the inserted
    // character.
    if (Shift == vbShiftMask && (KeyCode == keyZero || KeyCode == keyTilde)) {
        // "~" goes in full-width only; the insertion runs the type-ahead.
        const int caret = Text3->SelStart();
        const QString text = Text3->Text();
        Text3->setText(text.left(caret) + u'～' + text.mid(caret));
        Text3->setSelStart(caret + 1);
        Text3->SetFocus();
    } else if (KeyCode == vbKeyReturn) {
        Text2->SetFocus();
    }
    // KeyCode is left unchanged above, so a function key still presses its button here.
    functionKeysToButtons(KeyCode);
}

void LEXA4::Text3_KeyPress(int& KeyAscii)
{
    // Zeroing drops both characters: the tilde only enters as the full-width one inserted by
    // Text3_KeyDown.
    if (KeyAscii == vbKeyReturn || KeyAscii == u'~')
        KeyAscii = 0;
}

void LEXA4::paneKeyDown(int& KeyCode)
{
    // Every other key is dropped before it could reach the buttons: function keys do nothing here.
    if (KeyCode == vbKeyUp || KeyCode == vbKeyDown)
        return;
    // Enter moves to the answer box, then is dropped like the rest.
    if (KeyCode == vbKeyReturn)
        Text2->SetFocus();
    KeyCode = 0;
}

void LEXA4::RichTextBox2_KeyDown(int& KeyCode, int Shift)
{
    (void)Shift;
    // Read before paneKeyDown zeroes KeyCode, after which Enter could no longer be told apart.
    const bool enter = KeyCode == vbKeyReturn;
    paneKeyDown(KeyCode);
    // Enter in the answers pane also empties the message pane.
    if (enter)
        RichTextBox5->setText({});
}

void LEXA4::RichTextBox3_KeyDown(int& KeyCode, int Shift)
{
    (void)Shift;
    paneKeyDown(KeyCode);
}

void LEXA4::RichTextBox4_KeyDown(int& KeyCode, int Shift)
{
    (void)Shift;
    paneKeyDown(KeyCode);
}

void LEXA4::RichTextBox5_KeyDown(int& KeyCode, int Shift)
{
    (void)Shift;
    paneKeyDown(KeyCode);
}

// F1 gives index 0 and F7 index 6, so the seven keys press Command1(0) to Command1(6);
// setValue(true) runs the button's click as Form_Unload relies on.
void LEXA4::functionKeysToButtons(int& KeyCode)
{
    const int index = KeyCode - vbKeyF1;
    if (index < 0 || index > 6)
        return;
    Command1(index)->setValue(true);
    // F5 (index 4) also writes "終了" into the answer box, after its button was pressed.
    if (KeyCode == vbKeyF1 + 4)
        Text2->setText(QStringLiteral("終了"));
}
