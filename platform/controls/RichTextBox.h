// The rich-text box the screens write marked-up study text into, on a QTextEdit.
#pragma once

#include "platform/controls/Control.h"

#include <QColor>
#include <QString>
#include <QTextEdit>

namespace platform {

// Paragraph alignments of SelAlignment.
inline constexpr int rtfLeft = 0;
inline constexpr int rtfRight = 1;
inline constexpr int rtfCenter = 2;

// ZOrder, Visible, SetFocus and the geometry come with every control. Keys reach KeyDown, KeyPress and
// KeyUp first (a code set to 0 is not processed by the box); mouse positions are in twips from the
// box's top left corner; GotFocus and LostFocus follow the form's active control. Positions (SelStart, SelLength)
// count a line break as two characters (CR LF), as the stored texts and the markup positions do; the
// box maps them to its document in one place.
class RichTextBox : public QTextEdit, public Control<RichTextBox> {
    Q_OBJECT
public:
    explicit RichTextBox(QWidget* parent = nullptr);

    // The text with CR LF between lines. A new text takes the format of the old first character (or of
    // the insertion point of an empty box), as the original control does; any line break (CR LF, CR
    // or LF) becomes one line break. The caret goes to the start.
    QString Text() const;
    void setText(const QString& text);

    // Len(Text()), without building the text.
    int textLength() const;
    // The caret's line (a paragraph, not a wrapped row) with the CR LF before it unless it is the first
    // line and the CR LF after it unless it is the last, and the caret's place in that text: what a
    // look at the characters around the caret needs, without the whole text of a long box.
    QString caretLine(int& caretInLine) const;

    int SelStart() const;
    void setSelStart(int position);   // caret there, nothing selected
    int SelLength() const;
    void setSelLength(int length);    // selects from SelStart on
    // The selected text (line breaks as CR LF); setting it replaces the selection, or inserts at the
    // caret when nothing is selected, and leaves the caret after the new text.
    QString SelText() const;
    void setSelText(const QString& text);

    // Formatting of the selection (of the caret's insertion point when nothing is selected).
    QColor SelColor() const;
    void setSelColor(const QColor& color);
    bool SelUnderline() const;
    void setSelUnderline(bool on);
    bool SelBold() const;
    void setSelBold(bool on);
    // Alignment of the paragraphs the selection touches (the caret's paragraph when nothing is selected).
    int SelAlignment() const;
    void setSelAlignment(int alignment);

    // Whether pastes and drops put text into the box (they do unless refused). A pane that only shows
    // text refuses them as its key handler refuses keys: the middle button's paste of the selection,
    // a paste from the clipboard and text dropped on it change nothing.
    void setTakesPastes(bool on) { takesPastes_ = on; }

    // Conversions between the box's positions (CR LF counted as two) and the document's.
    int toDocumentPosition(int position) const;
    int fromDocumentPosition(int documentPosition) const;

    // A pane of one message line: a line break that ends its text takes no room, so that a message of
    // one line followed by its line break shows no scroll bar and the view never moves to the empty
    // line after it. Text that does not fit scrolls as before.
    void letTrailingBreakTakeNoRoom();

signals:
    // Runs once for every change of the text, typed or set from code (a change of format alone is
    // no change of the text).
    void Change();
    void GotFocus();
    void LostFocus();
    void KeyDown(int& KeyCode, int Shift);
    void KeyPress(int& KeyAscii);
    void KeyUp(int& KeyCode, int Shift);
    void MouseDown(int Button, int Shift, double X, double Y);
    void MouseUp(int Button, int Shift, double X, double Y);

protected:
    // A press inside the selection places the caret there (as a click elsewhere does) instead of
    // starting to drag the selected text away.
    void mousePressEvent(QMouseEvent* e) override;
    void connectNotify(const QMetaMethod& signal) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    QTextCharFormat selectionFormat() const;
    void contentsMayHaveChanged();
    void fitScrollRange();

    QString lastText_;  // the text at the last Change, while Change has receivers
    bool trackingText_ = false;
    bool settingText_ = false;  // setText compares once, after its last step
    bool takesPastes_ = true;
    bool trailingBreakTakesNoRoom_ = false;
    bool fittingRange_ = false;
};

}  // namespace platform
