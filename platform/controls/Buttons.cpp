// Command buttons, option buttons and check boxes with the events the screens handle.
#include "platform/controls/Buttons.h"

#include "platform/ScreenMetrics.h"
#include "platform/controls/ControlEvents.h"
#include "platform/controls/MouseEvents.h"
#include "platform/forms/Forms.h"

#include <QKeyEvent>
#include <QShortcut>

namespace platform {

namespace {
// The keys press the button wherever the focus is on its form (Default and Cancel buttons); `role`
// names the shortcuts so that switching the role off removes them.
void pressOnKeys(CommandButton* b, const char* role, bool on, std::initializer_list<Qt::Key> keys)
{
    qDeleteAll(b->findChildren<QShortcut*>(QLatin1String(role), Qt::FindDirectChildrenOnly));
    if (!on)
        return;
    for (Qt::Key k : keys) {
        auto* s = new QShortcut(QKeySequence(k), b, nullptr, nullptr, Qt::WindowShortcut);
        s->setObjectName(QLatin1String(role));
        QObject::connect(s, &QShortcut::activated, b, [b] {
            if (b->isVisible() && b->isEnabled())
                b->setValue(true);
        });
    }
}
}  // namespace


CommandButton::CommandButton(QWidget* parent, const QString& caption) : QPushButton(caption, parent)
{
    setProperty(previewsKeysProperty, true);
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] {
        if (!Forms::ended())
            emit Click();
    });
}

void CommandButton::setValue(bool pressed)
{
    if (pressed && !Forms::ended())
        emit Click();
}

void CommandButton::setDefault(bool on)
{
    QPushButton::setDefault(on);
    pressOnKeys(this, "lumoraDefaultKey", on, {Qt::Key_Return, Qt::Key_Enter});
}

void CommandButton::setCancel(bool on)
{
    cancel_ = on;
    pressOnKeys(this, "lumoraCancelKey", on, {Qt::Key_Escape});
}

void CommandButton::focusInEvent(QFocusEvent* e)
{
    QPushButton::focusInEvent(e);
    emit GotFocus();
}

void CommandButton::focusOutEvent(QFocusEvent* e)
{
    QPushButton::focusOutEvent(e);
    emit LostFocus();
}

void CommandButton::keyPressEvent(QKeyEvent* e)
{
    const KeyOutcome k = dispatchKeyPress(
        this, e, [this](int& c, int s) { emit KeyDown(c, s); }, [this](int& a) { emit KeyPress(a); });
    if (k.consumed)
        return;
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // Enter on a focused button presses it, as on the original platform.
        click();
        return;
    }
    QPushButton::keyPressEvent(e);
}

void CommandButton::mousePressEvent(QMouseEvent* e)
{
    emitMouseEvent(this, e, &CommandButton::MouseDown);
    QPushButton::mousePressEvent(e);
}

void CommandButton::mouseReleaseEvent(QMouseEvent* e)
{
    emitMouseEvent(this, e, &CommandButton::MouseUp);
    QPushButton::mouseReleaseEvent(e);
}

OptionButton::OptionButton(QWidget* parent, const QString& caption) : QRadioButton(caption, parent)
{
    setProperty(previewsKeysProperty, true);
    connect(this, &QRadioButton::clicked, this, [this] {
        if (!Forms::ended())
            emit Click();
    });
}

void OptionButton::setValue(bool selected)
{
    if (!selected) {
        // Qt keeps one button of a group checked; clearing the last one needs the group lifted.
        const bool exclusive = autoExclusive();
        setAutoExclusive(false);
        setChecked(false);
        setAutoExclusive(exclusive);
        return;
    }
    setChecked(true);
    if (!Forms::ended())
        emit Click();
}

void OptionButton::focusInEvent(QFocusEvent* e)
{
    QRadioButton::focusInEvent(e);
    emit GotFocus();
}

void OptionButton::focusOutEvent(QFocusEvent* e)
{
    QRadioButton::focusOutEvent(e);
    emit LostFocus();
}

void OptionButton::keyPressEvent(QKeyEvent* e)
{
    if (dispatchKeyPress(this, e, [this](int& c, int s) { emit KeyDown(c, s); }, {}).consumed)
        return;
    QRadioButton::keyPressEvent(e);
}

CheckBox::CheckBox(QWidget* parent, const QString& caption) : QCheckBox(caption, parent)
{
    setProperty(previewsKeysProperty, true);
    connect(this, &QCheckBox::clicked, this, [this] {
        if (!Forms::ended())
            emit Click();
    });
}

int CheckBox::Value() const
{
    switch (checkState()) {
    case Qt::Checked: return vbChecked;
    case Qt::PartiallyChecked: return vbGrayed;
    default: return vbUnchecked;
    }
}

void CheckBox::setValue(int value)
{
    if (value == Value())
        return;
    if (value == vbGrayed)
        setTristate(true);
    setCheckState(value == vbChecked ? Qt::Checked : value == vbGrayed ? Qt::PartiallyChecked : Qt::Unchecked);
    if (!Forms::ended())
        emit Click();
}

void CheckBox::focusInEvent(QFocusEvent* e)
{
    QCheckBox::focusInEvent(e);
    emit GotFocus();
}

void CheckBox::focusOutEvent(QFocusEvent* e)
{
    QCheckBox::focusOutEvent(e);
    emit LostFocus();
}

void CheckBox::keyPressEvent(QKeyEvent* e)
{
    if (dispatchKeyPress(this, e, [this](int& c, int s) { emit KeyDown(c, s); }, {}).consumed)
        return;
    QCheckBox::keyPressEvent(e);
}

}  // namespace platform
