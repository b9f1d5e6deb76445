// TextBox over QLineEdit or QPlainTextEdit; keys pass through the form's preview and KeyDown/KeyPress.
#include "platform/controls/TextBox.h"

#include "platform/ScreenMetrics.h"
#include "platform/controls/ControlEvents.h"
#include "platform/forms/Forms.h"

#include <QKeyEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QInputMethod>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace platform {

// Only one of line_ and plain_ is created, the other stays null; every method branches on line_ to
// pick the editor.
TextBox::TextBox(QWidget* parent, bool multiLine) : QWidget(parent)
{
    QWidget* ed = nullptr;
    if (multiLine) {
        plain_ = new QPlainTextEdit(this);
        plain_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        // Tab moves the focus on instead of typing a tab into the multi-line box.
        plain_->setTabChangesFocus(true);
        connect(plain_, &QPlainTextEdit::textChanged, this, &TextBox::typed);
        ed = plain_;
    } else {
        line_ = new QLineEdit(this);
        connect(line_, &QLineEdit::textChanged, this, &TextBox::typed);
        ed = line_;
    }
    ed->installEventFilter(this);
    // A QPlainTextEdit gets its mouse events on its viewport, so the filter sits there too.
    if (plain_)
        plain_->viewport()->installEventFilter(this);
    ed->setProperty(previewsKeysProperty, true);
    // Focus given to the box goes straight to its editor.
    setFocusProxy(ed);
    setFocusPolicy(Qt::StrongFocus);
    relayFocus(this, [this] { emit GotFocus(); }, [this] { emit LostFocus(); });
    ed->setGeometry(rect());
}

QWidget* TextBox::editor() const { return line_ ? static_cast<QWidget*>(line_) : plain_; }

QString TextBox::Text() const
{
    if (line_)
        return line_->text();
    // Line breaks as the screens write and compare them.
    return plain_->toPlainText().replace(QLatin1Char('\n'), QLatin1String("\r\n"));
}

void TextBox::setText(const QString& text)
{
    QString t = text;
    // QPlainTextEdit has no length limit of its own, so the multi-line text is cut here; CR LF
    // counts two towards the limit.
    if (maxLength_ > 0 && t.size() > maxLength_)
        t.truncate(maxLength_);
    settingText_ = true;
    if (line_) {
        line_->setText(t);
    } else {
        QString shown = t;
        // CR LF is converted before lone CR so that a pair becomes one line break, not two.
        shown.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
        plain_->setPlainText(shown);
    }
    settingText_ = false;
    // One comparison after the text is in place: setting the same text again raises no Change.
    typed();
}

void TextBox::typed()
{
    if (settingText_)
        return;
    const QString now = Text();
    // Only a text different from the one at the last Change counts.
    if (now == lastText_)
        return;
    lastText_ = now;
    if (!Forms::ended())
        emit Change();
}

int TextBox::SelStart() const
{
    // Without a selection the cursor position is the start.
    if (line_)
        return line_->hasSelectedText() ? line_->selectionStart() : line_->cursorPosition();
    const QTextCursor c = plain_->textCursor();
    // Each line break counts two units (CR LF), as in Text().
    const int pos = c.selectionStart();
    // The block number counts the line breaks before the position, each one unit more in Text().
    // Example "ab\r\ncd": document position 4 (the "d") is block 1, giving 5.
    return pos + c.document()->findBlock(pos).blockNumber();
}

namespace {
// Position in the document for a position in Text() (CR LF counted as two).
int docPosition(const QPlainTextEdit* p, int textPos)
{
    const QString t = p->toPlainText();
    int units = 0;
    for (int i = 0; i < t.size(); ++i) {
        const int width = t.at(i) == QLatin1Char('\n') ? 2 : 1;
        // Example "ab\ncd": text position 3, between CR and LF, stops at i = 2, the break;
        // position 4 gives 3, the "c".
        if (units + width > textPos)
            return i;
        units += width;
    }
    // Positions at or past the end map to the document's end.
    return int(t.size());
}
}  // namespace

void TextBox::setSelStart(int start)
{
    // Clamped against Text(), in which CR LF counts two.
    start = qBound(0, start, int(Text().size()));
    if (line_) {
        // Deselecting first leaves the caret alone with nothing selected.
        line_->deselect();
        line_->setCursorPosition(start);
        return;
    }
    QTextCursor c = plain_->textCursor();
    c.setPosition(docPosition(plain_, start));
    plain_->setTextCursor(c);
}

int TextBox::SelLength() const
{
    if (line_)
        return int(line_->selectedText().size());
    // SelText converts breaks to CR LF, so each counts two.
    return int(SelText().size());
}

void TextBox::setSelLength(int length)
{
    const int start = SelStart();
    const int end = qBound(start, start + qMax(0, length), int(Text().size()));
    if (line_) {
        line_->setSelection(start, end - start);
        return;
    }
    QTextCursor c = plain_->textCursor();
    c.setPosition(docPosition(plain_, start));
    c.setPosition(docPosition(plain_, end), QTextCursor::KeepAnchor);
    plain_->setTextCursor(c);
}

QString TextBox::SelText() const
{
    if (line_)
        return line_->selectedText();
    QString s = plain_->textCursor().selectedText();
    // U+2029 is the separator QTextCursor uses for line breaks in selected text.
    s.replace(QChar(0x2029), QLatin1String("\r\n"));
    return s;
}

void TextBox::setSelText(const QString& text)
{
    if (line_) {
        line_->insert(text);
        return;
    }
    QString shown = text;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    plain_->textCursor().insertText(shown);
}

bool TextBox::Locked() const { return line_ ? line_->isReadOnly() : plain_->isReadOnly(); }

void TextBox::setLocked(bool on)
{
    if (line_)
        line_->setReadOnly(on);
    else
        plain_->setReadOnly(on);
}

void TextBox::setMaxLength(int length)
{
    maxLength_ = qMax(0, length);
    if (line_)
        line_->setMaxLength(maxLength_ > 0 ? maxLength_ : 32767);
}

void TextBox::setAlignment(int alignment)
{
    alignment_ = alignment;
    // Unknown values align left.
    const Qt::Alignment a = alignment == vbRightJustify ? Qt::AlignRight
                            : alignment == vbCenter     ? Qt::AlignHCenter
                                                        : Qt::AlignLeft;
    if (line_) {
        // A single-line box keeps its text centred vertically.
        line_->setAlignment(a | Qt::AlignVCenter);
    } else {
        QTextOption o = plain_->document()->defaultTextOption();
        o.setAlignment(a);
        plain_->document()->setDefaultTextOption(o);
    }
}

void TextBox::setPasswordChar(const QString& ch)
{
    if (line_)
        line_->setEchoMode(ch.isEmpty() ? QLineEdit::Normal : QLineEdit::Password);
}

void TextBox::setIMEMode(int mode)
{
    imeMode_ = mode;
    QWidget* ed = editor();
    ed->setAttribute(Qt::WA_InputMethodEnabled, mode != imeDisable);
    // The input method reads ImEnabled again only when asked, so a focused editor is told at once.
    if (ed->hasFocus())
        QGuiApplication::inputMethod()->update(Qt::ImEnabled);
}

void TextBox::setScrollBars(int bars)
{
    if (!plain_)
        return;
    // Bit 1 is the horizontal bar, bit 2 the vertical; bars = 3 turns both on.
    plain_->setHorizontalScrollBarPolicy((bars & 1) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    plain_->setVerticalScrollBarPolicy((bars & 2) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
    if (bars & 1)
        plain_->setLineWrapMode(QPlainTextEdit::NoWrap);
}

void TextBox::insertCharacter(QChar c)
{
    // A locked box types nothing, even a character a KeyPress handler substituted.
    if (Locked())
        return;
    if (line_)
        line_->insert(QString(c));
    else
        plain_->insertPlainText(QString(c));
}

bool TextBox::eventFilter(QObject* watched, QEvent* e)
{
    // After the forms end, keys and mouse presses are swallowed before any event is raised.
    if (Forms::ended() && (e->type() == QEvent::KeyPress || e->type() == QEvent::MouseButtonPress))
        return true;
    switch (e->type()) {
    case QEvent::KeyPress: {
        auto* ke = static_cast<QKeyEvent*>(e);
        const KeyOutcome k = dispatchKeyPress(
            this, ke, [this](int& c, int s) { emit KeyDown(c, s); }, [this](int& a) { emit KeyPress(a); });
        // A consumed key never reaches the editor.
        if (k.consumed)
            return true;
        if (k.replaced) {
            // The original event is dropped and the substituted character typed instead; codes
            // below 32 type nothing.
            if (k.keyAscii >= 32)
                insertCharacter(QChar(k.keyAscii));
            return true;
        }
        // Typed characters are refused once the text minus the selection is at the limit. Example:
        // limit 10, 10 characters, 2 selected: 8 < 10, so the key replaces the selection.
        if (maxLength_ > 0 && plain_ && k.keyAscii >= 32 && Text().size() - SelLength() >= maxLength_)
            return true;
        // Enter in a single-line box only raises the events; it types nothing.
        if (line_ && (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter)) {
            ke->ignore();
        } else {
            ke->accept();
            // Calling the editor here instead of returning false lets isAccepted below tell
            // whether it used the key.
            watched->event(ke);  // the editor's own handling, now, so that its outcome is known here
        }
        // A key the editor leaves goes on to the form, past this box.
        if (!ke->isAccepted())
            passedOn_ = ke;
        // Returning true while the event stays unaccepted lets Qt carry it to this box's parents,
        // where keyPressEvent meets it first.
        return true;
    }
    case QEvent::KeyRelease:
        return relayKeyUp(static_cast<QKeyEvent*>(e), [this](int& c, int s) { emit KeyUp(c, s); });
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
    case QEvent::MouseButtonDblClick: {
        auto* me = static_cast<QMouseEvent*>(e);
        // The watched object is the editor or its viewport; the point is mapped into the box
        // before conversion to twips.
        const QPoint p = static_cast<QWidget*>(watched)->mapTo(this, me->position().toPoint());
        const double x = ScreenMetrics::toTwipsX(p.x());
        const double y = ScreenMetrics::toTwipsY(p.y());
        const int shift = vbShift(me->modifiers());
        if (e->type() == QEvent::MouseButtonPress) {
            emit MouseDown(vbButton(me->button()), shift, x, y);
        } else if (e->type() == QEvent::MouseButtonRelease) {
            emit MouseUp(vbButton(me->button()), shift, x, y);
            // Click only follows a left release that is still inside the box.
            if (me->button() == Qt::LeftButton && rect().contains(p))
                emit Click();
        } else if (e->type() == QEvent::MouseMove) {
            // During a move, buttons() gives the buttons held, not the one that changed.
            emit MouseMove(vbButton(me->buttons()), shift, x, y);
        } else {
            emit DblClick();
        }
        // The editor still gets every mouse event.
        return false;
    }
    default: return false;
    }
}

void TextBox::keyPressEvent(QKeyEvent* e)
{
    // The key the editor left arrives here on its way up; ignoring it lets it go on to the form
    // without a second pass through the editor.
    if (e == passedOn_) {
        passedOn_ = nullptr;
        e->ignore();
        return;
    }
    // Keys sent to the box itself (not through the focus) go to its editor, as the learner's would.
    QKeyEvent copy(e->type(), e->key(), e->modifiers(), e->text(), e->isAutoRepeat(), ushort(e->count()));
    // The copy goes through the editor's filter above, so KeyDown and KeyPress run as for a typed
    // key; the original is accepted and goes no further.
    QCoreApplication::sendEvent(editor(), &copy);
    e->accept();
}

void TextBox::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // The editor always fills the whole box.
    editor()->setGeometry(rect());
}

}  // namespace platform
