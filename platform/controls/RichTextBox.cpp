// The rich-text box on a QTextEdit, with line breaks counted as CR LF.
#include "platform/controls/RichTextBox.h"

#include "platform/controls/ControlEvents.h"
#include "platform/forms/Forms.h"

#include <QAbstractTextDocumentLayout>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <cmath>

namespace platform {

namespace {

// The text with its CR LF and lone CR line breaks as the document's own.
QString qtLineBreaks(const QString& text)
{
    QString plain = text;
    // CR LF is replaced before lone CR; the other order would turn "a\r\nb" into "a\n\nb", an
    // extra empty line.
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    plain.replace(u'\r', u'\n');
    return plain;
}

}  // namespace

RichTextBox::RichTextBox(QWidget* parent) : QTextEdit(parent)
{
    // Pasted and dropped content goes in as plain text, so only the formats set through the Sel
    // properties reach the document.
    setAcceptRichText(false);
    relayFocusAndKeys(this);
    // The viewport is passed because a QTextEdit receives its mouse presses on its viewport, not
    // on itself.
    relayMouse(this,
               {.down = [this](int b, int s, double x, double y) { emit MouseDown(b, s, x, y); },
                .up = [this](int b, int s, double x, double y) { emit MouseUp(b, s, x, y); }},
               viewport());
    // textChanged also fires for format-only changes; contentsMayHaveChanged compares texts to
    // keep those from raising Change.
    connect(this, &QTextEdit::textChanged, this, &RichTextBox::contentsMayHaveChanged);
}

void RichTextBox::letTrailingBreakTakeNoRoom()
{
    // The flag keeps repeated calls from connecting rangeChanged more than once.
    if (!trailingBreakTakesNoRoom_) {
        trailingBreakTakesNoRoom_ = true;
        // The layout resets the scroll range whenever the text or size changes, so the range is
        // fitted again after each reset.
        connect(verticalScrollBar(), &QScrollBar::rangeChanged, this, &RichTextBox::fitScrollRange);
    }
    fitScrollRange();
}

void RichTextBox::fitScrollRange()
{
    // setRange below emits rangeChanged, which would re-enter here; fittingRange_ stops that
    // recursion.
    if (!trailingBreakTakesNoRoom_ || fittingRange_)
        return;
    const QTextDocument* doc = document();
    const QTextBlock last = doc->lastBlock();
    // Only a text of several lines whose last block is empty (length 1 counts just its separator),
    // as "Hello\r\n" gives, has a trailing break to hide.
    if (!last.isValid() || last == doc->firstBlock() || last.length() > 1)
        return;
    // The text ends where the empty last line begins; the scroll range is what lies beyond the view.
    const double end = doc->documentLayout()->blockBoundingRect(last).top() + doc->documentMargin();
    // Example: the empty line starts at 40 px and the viewport is 30 px high, so 10 px may scroll;
    // with a 50 px viewport the range is 0 and no scroll bar is needed.
    const int beyond = qMax(0, int(std::ceil(end)) - viewport()->height());
    QScrollBar* bar = verticalScrollBar();
    // The range is only ever shrunk, never widened beyond what the layout set.
    if (bar->maximum() <= beyond)
        return;
    fittingRange_ = true;
    bar->setRange(0, beyond);
    fittingRange_ = false;
}

void RichTextBox::connectNotify(const QMetaMethod& signal)
{
    // Text is compared only once something listens to Change; lastText_ starts at the current text
    // so the first edit is measured against it.
    if (signal == QMetaMethod::fromSignal(&RichTextBox::Change) && !trackingText_) {
        trackingText_ = true;
        lastText_ = Text();
    }
    QTextEdit::connectNotify(signal);
}

void RichTextBox::contentsMayHaveChanged()
{
    // Qt reports format changes as well; only a different text is a Change.
    if (!trackingText_ || settingText_)
        return;
    const QString now = Text();
    if (now == lastText_)
        return;
    lastText_ = now;
    // Once Forms::ended() is true, lastText_ still follows the text but no Change is emitted.
    if (!Forms::ended())
        emit Change();
}

void RichTextBox::mousePressEvent(QMouseEvent* e)
{
    // Moving the cursor to the press point clears the selection before the base handler runs, so
    // it sees no selection to drag; Shift-presses keep the selection so they still extend it.
    if (e->button() == Qt::LeftButton && !(e->modifiers() & Qt::ShiftModifier) && textCursor().hasSelection())
        setTextCursor(cursorForPosition(e->position().toPoint()));
    QTextEdit::mousePressEvent(e);
}

bool RichTextBox::canInsertFromMimeData(const QMimeData* source) const
{
    // Refusing both the check and the insertion covers clipboard pastes, middle-button pastes and
    // drops alike.
    return takesPastes_ && QTextEdit::canInsertFromMimeData(source);
}

void RichTextBox::insertFromMimeData(const QMimeData* source)
{
    if (takesPastes_)
        QTextEdit::insertFromMimeData(source);
}

QString RichTextBox::SelText() const
{
    QString selected = textCursor().selectedText();
    // QTextCursor reports line breaks inside a selection as U+2029 paragraph separators.
    selected.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
    return selected;
}

void RichTextBox::setSelText(const QString& text)
{
    QTextCursor c = textCursor();
    // insertText replaces any selection; the cursor copy is written back so the caret ends after
    // the new text.
    c.insertText(qtLineBreaks(text));
    setTextCursor(c);
}

QString RichTextBox::Text() const
{
    // The document's own text holds one paragraph separator between lines and nothing after the last.
    QString out = document()->toRawText();
    out.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
    return out;
}

void RichTextBox::setText(const QString& text)
{
    const QString plain = qtLineBreaks(text);
    // An empty box keeps its insertion format; otherwise the cursor steps past the first
    // character, because charFormat reports the format of the character before the cursor.
    QTextCharFormat keep = currentCharFormat();
    if (!document()->isEmpty()) {
        QTextCursor first(document());
        first.movePosition(QTextCursor::NextCharacter);
        keep = first.charFormat();
    }
    // The format goes in with the text: formatting a long text afterwards would lay it all out at
    // once, while a new text into an empty box is laid out bit by bit as the window idles.
    settingText_ = true;
    // settingText_ is set above so that clear() and setPlainText raise no comparison midway; the
    // single call below compares once, so setting the same text again raises no Change.
    clear();
    setCurrentCharFormat(keep);
    setPlainText(plain);
    // Set again after the text so that typing goes on in the kept format.
    setCurrentCharFormat(keep);
    moveCursor(QTextCursor::Start);
    settingText_ = false;
    contentsMayHaveChanged();
}

int RichTextBox::textLength() const
{
    // characterCount includes the final block separator, hence the -1. Example "ab" and "cd" on
    // two lines: count 6, position 5, which maps to 3 + 1 + 2 = 6 = Len("ab\r\ncd").
    return fromDocumentPosition(document()->characterCount() - 1);
}

QString RichTextBox::caretLine(int& caretInLine) const
{
    const QTextCursor c = textCursor();
    const QTextBlock b = c.block();
    QString line = b.text();
    caretInLine = c.position() - b.position();
    if (b.previous().isValid()) {
        line.prepend(QStringLiteral("\r\n"));
        // The prepended CR LF shifts the caret's place by its two characters.
        caretInLine += 2;
    }
    if (b.next().isValid())
        line += QStringLiteral("\r\n");
    return line;
}

int RichTextBox::toDocumentPosition(int position) const
{
    if (position <= 0)
        return 0;
    int counted = 0;
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) {
        // Length without the block's separator, which counts two here.
        const int length = b.length() - 1;
        if (position <= counted + length)
            return b.position() + (position - counted);
        // Example "ab\r\ncd": position 3 lies between CR and LF, fails 3 <= 2 but 3 < 4, so it
        // maps to 2, the end of "ab"; position 4 maps to 3, the start of "cd".
        if (!b.next().isValid() || position < counted + length + 2)
            return b.position() + length;  // past the end, or between CR and LF
        counted += length + 2;
    }
    return 0;
}

int RichTextBox::fromDocumentPosition(int documentPosition) const
{
    // Every line before the target ends in one separator in the document and in CR LF here.
    const QTextBlock target = document()->findBlock(qMax(0, documentPosition));
    // blockNumber counts the earlier lines, each worth one extra unit; qMin pulls a position past
    // the block's text back to its end.
    return target.position() + target.blockNumber() + qMin(documentPosition - target.position(), target.length() - 1);
}

int RichTextBox::SelStart() const
{
    return fromDocumentPosition(textCursor().selectionStart());
}

void RichTextBox::setSelStart(int position)
{
    QTextCursor c = textCursor();
    // Clamped to 0..textLength; setPosition without KeepAnchor drops any selection.
    c.setPosition(toDocumentPosition(qBound(0, position, textLength())));
    setTextCursor(c);
}

int RichTextBox::SelLength() const
{
    const QTextCursor c = textCursor();
    return fromDocumentPosition(c.selectionEnd()) - fromDocumentPosition(c.selectionStart());
}

void RichTextBox::setSelLength(int length)
{
    const int start = SelStart();
    // A negative length counts as 0. Example: start 3, length 10, textLength 6 gives end 6.
    const int end = qBound(start, start + qMax(0, length), textLength());
    QTextCursor c = textCursor();
    c.setPosition(toDocumentPosition(start));
    // The anchor sits at the start, so the selection always runs forward whatever its earlier
    // direction.
    c.setPosition(toDocumentPosition(end), QTextCursor::KeepAnchor);
    setTextCursor(c);
}

QTextCharFormat RichTextBox::selectionFormat() const
{
    QTextCursor c = textCursor();
    if (c.hasSelection()) {
        // The format of the selection's first character.
        c.setPosition(c.selectionStart());
        c.movePosition(QTextCursor::NextCharacter);
    }
    return c.charFormat();
}

QColor RichTextBox::SelColor() const
{
    const QTextCharFormat f = selectionFormat();
    // Text with no foreground of its own shows in the palette's text colour.
    return f.hasProperty(QTextFormat::ForegroundBrush) ? f.foreground().color() : palette().color(QPalette::Text);
}

void RichTextBox::setSelColor(const QColor& color)
{
    QTextCharFormat f;
    f.setForeground(color);
    // mergeCurrentCharFormat changes the selection, or only the insertion format when nothing is
    // selected.
    mergeCurrentCharFormat(f);
}

bool RichTextBox::SelUnderline() const
{
    return selectionFormat().fontUnderline();
}

void RichTextBox::setSelUnderline(bool on)
{
    QTextCharFormat f;
    f.setFontUnderline(on);
    mergeCurrentCharFormat(f);
}

bool RichTextBox::SelBold() const
{
    // Any weight at or above Bold reads as bold.
    return selectionFormat().fontWeight() >= QFont::Bold;
}

void RichTextBox::setSelBold(bool on)
{
    QTextCharFormat f;
    f.setFontWeight(on ? QFont::Bold : QFont::Normal);
    mergeCurrentCharFormat(f);
}

int RichTextBox::SelAlignment() const
{
    const Qt::Alignment a = textCursor().blockFormat().alignment();
    if (a & Qt::AlignHCenter)
        return rtfCenter;
    // Anything neither centred nor right, justified included, reads as rtfLeft.
    return (a & Qt::AlignRight) ? rtfRight : rtfLeft;
}

void RichTextBox::setSelAlignment(int alignment)
{
    // Any value other than rtfCenter or rtfRight aligns left.
    setAlignment(alignment == rtfCenter ? Qt::AlignHCenter : alignment == rtfRight ? Qt::AlignRight : Qt::AlignLeft);
}

}  // namespace platform
