// Labels and frames with their click and mouse events.
#include "platform/controls/Label.h"

#include "platform/controls/ControlEvents.h"
#include "platform/forms/Forms.h"

#include <QPainter>

namespace platform {

// Captions are shown as plain text, so markup-like characters appear as typed. Word wrap is on by
// default and is turned off by AutoSize or ShrinksToFit.
Label::Label(QWidget* parent, const QString& caption) : QLabel(caption, parent)
{
    relayMouse(this, {.down = [this](int b, int s, double x, double y) { emit MouseDown(b, s, x, y); },
                      .move = [this](int b, int s, double x, double y) { emit MouseMove(b, s, x, y); },
                      .up = [this](int b, int s, double x, double y) { emit MouseUp(b, s, x, y); },
                      .click = [this] { emit Click(); },
                      .dblClick = [this] { emit DblClick(); }});
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    // This calls the int overload below, not QLabel's, so alignment_ and the Qt alignment start
    // out consistent.
    setAlignment(vbLeftJustify);
}

void Label::setCaption(const QString& c)
{
    setText(c);
    // Only an auto-sized label resizes to a new caption; other labels keep their size and wrap or
    // clip the text.
    if (autoSize_)
        adjustSize();
}

void Label::setAlignment(int alignment)
{
    alignment_ = alignment;
    // Any value other than vbRightJustify or vbCenter falls back to left alignment.
    const Qt::Alignment h = alignment == vbRightJustify ? Qt::AlignRight
                            : alignment == vbCenter     ? Qt::AlignHCenter
                                                        : Qt::AlignLeft;
    // AlignTop keeps wrapped captions starting at the top edge.
    QLabel::setAlignment(h | Qt::AlignTop);
}

void Label::setAutoSize(bool on)
{
    autoSize_ = on;
    if (on) {
        // Wrapping is switched off first, so adjustSize grows the width to fit the caption on one
        // line rather than wrapping it. Turning AutoSize off again does not restore wrapping.
        setWordWrap(false);
        adjustSize();
    }
}

void Label::setShrinksToFit(bool on)
{
    shrinksToFit_ = on;
    // The shrunk caption is drawn on a single line, so wrapping is off while shrinking and back on
    // when it stops.
    setWordWrap(!on);
    update();
}

QFont Label::shownFont() const
{
    QFont f = font();
    if (!shrinksToFit_ || text().isEmpty())
        return f;
    // room is the contents width less the margin on both sides. When it is zero or negative, the
    // loop below never runs and the font is left as it is.
    const int room = contentsRect().width() - 2 * margin();
    double points = f.pointSizeF();
    // The size steps down by half a point until the text fits, and never goes below 4 points.
    // Starting from 10 pt, it tries 9.5, 9, and so on. A font set in pixels reports pointSizeF as
    // -1, so it is returned unchanged.
    while (points > 4 && room > 0 && QFontMetricsF(f).horizontalAdvance(text()) > room) {
        points -= 0.5;
        f.setPointSizeF(points);
    }
    return f;
}

void Label::paintEvent(QPaintEvent* e)
{
    if (!shrinksToFit_) {
        QLabel::paintEvent(e);
        return;
    }
    QPainter p(this);
    p.setFont(shownFont());
    // This paints in place of QLabel, so the disabled colour has to be chosen here.
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
    // Only the horizontal part of the stored alignment is kept. The text is centred vertically on
    // one line, replacing the AlignTop used when the label is not shrinking.
    p.drawText(contentsRect().marginsRemoved({margin(), margin(), margin(), margin()}),
               int((QLabel::alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter) | Qt::TextSingleLine, text());
}

// Any nonzero style makes the label opaque.
void Label::setBackStyle(int style) { setAutoFillBackground(style != 0); }

Frame::Frame(QWidget* parent, const QString& caption) : QGroupBox(parent)
{
    // Going through setCaption means a multi-line caption given at construction gets the extra
    // label straight away.
    setCaption(caption);
}

void Frame::setCaption(const QString& c)
{
    caption_ = c;
    // A one-line caption uses the group box's own title. The extra label is hidden, not deleted,
    // so it can be reused later.
    if (!c.contains(u'\n')) {
        setTitle(c);
        if (lines_)
            lines_->hide();
        return;
    }
    // The title is cleared so the style draws no caption under the label. The label is created
    // once and reused for later multi-line captions.
    setTitle({});
    if (!lines_) {
        lines_ = new QLabel(this);
        lines_->setTextFormat(Qt::PlainText);
        // Over the frame's top line, as a one-line caption is.
        lines_->setAutoFillBackground(true);
    }
    // Removing CR turns each CR LF into a single line break.
    lines_->setText(QString(c).remove(u'\r'));
    placeCaptionLines();
    lines_->show();
}

void Frame::placeCaptionLines()
{
    if (!lines_)
        return;
    lines_->setFont(font());
    lines_->adjustSize();
    // The label is indented by one average character width at the top edge and is resized to its
    // text on every font change.
    lines_->move(fontMetrics().averageCharWidth(), 0);
}

void Frame::changeEvent(QEvent* e)
{
    QGroupBox::changeEvent(e);
    if (e->type() == QEvent::FontChange)
        placeCaptionLines();
}

void Frame::mouseReleaseEvent(QMouseEvent* e)
{
    QGroupBox::mouseReleaseEvent(e);
    // Click is raised only for the left button and never after the forms have ended.
    if (!Forms::ended() && e->button() == Qt::LeftButton)
        emit Click();
}

void Frame::mouseDoubleClickEvent(QMouseEvent* e)
{
    QGroupBox::mouseDoubleClickEvent(e);
    if (!Forms::ended())
        emit DblClick();
}

}  // namespace platform
