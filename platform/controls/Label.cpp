// Labels and frames with their click and mouse events.
#include "platform/controls/Label.h"

#include "platform/controls/MouseEvents.h"
#include "platform/forms/Forms.h"

namespace platform {

Label::Label(QWidget* parent, const QString& caption) : QLabel(caption, parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setAlignment(vbLeftJustify);
}

void Label::setCaption(const QString& c)
{
    setText(c);
    if (autoSize_)
        adjustSize();
}

void Label::setAlignment(int alignment)
{
    alignment_ = alignment;
    const Qt::Alignment h = alignment == vbRightJustify ? Qt::AlignRight
                            : alignment == vbCenter     ? Qt::AlignHCenter
                                                        : Qt::AlignLeft;
    QLabel::setAlignment(h | Qt::AlignTop);
}

void Label::setAutoSize(bool on)
{
    autoSize_ = on;
    if (on) {
        setWordWrap(false);
        adjustSize();
    }
}

void Label::setBackStyle(int style) { setAutoFillBackground(style != 0); }

void Label::mousePressEvent(QMouseEvent* e)
{
    if (!Forms::ended())
        emitMouseEvent(this, e, &Label::MouseDown);
    QLabel::mousePressEvent(e);
}

void Label::mouseMoveEvent(QMouseEvent* e)
{
    if (!Forms::ended())
        emitMouseEvent(this, e, &Label::MouseMove);
    QLabel::mouseMoveEvent(e);
}

void Label::mouseReleaseEvent(QMouseEvent* e)
{
    if (Forms::ended())
        return;
    emitMouseEvent(this, e, &Label::MouseUp);
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        emit Click();
}

void Label::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (!Forms::ended())
        emit DblClick();
    QLabel::mouseDoubleClickEvent(e);
}

Frame::Frame(QWidget* parent, const QString& caption) : QGroupBox(caption, parent) {}

void Frame::mouseReleaseEvent(QMouseEvent* e)
{
    QGroupBox::mouseReleaseEvent(e);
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
