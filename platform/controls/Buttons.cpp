// Command buttons, option buttons and check boxes with the events the screens handle.
#include "platform/controls/Buttons.h"

#include "platform/controls/ControlEvents.h"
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
    relayFocusAndKeys(this);
    relayMouse(this, {.down = [this](int b, int s, double x, double y) { emit MouseDown(b, s, x, y); },
                      .up = [this](int b, int s, double x, double y) { emit MouseUp(b, s, x, y); }});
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

void CommandButton::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // Enter on a focused button presses it, as on the original platform.
        click();
        return;
    }
    QPushButton::keyPressEvent(e);
}

OptionButton::OptionButton(QWidget* parent, const QString& caption) : QRadioButton(caption, parent)
{
    relayFocus(this, [this] { emit GotFocus(); }, [this] { emit LostFocus(); });
    relayKeys(this, [this](int& c, int s) { emit KeyDown(c, s); });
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

CheckBox::CheckBox(QWidget* parent, const QString& caption) : QCheckBox(caption, parent)
{
    relayFocus(this, [this] { emit GotFocus(); }, [this] { emit LostFocus(); });
    relayKeys(this, [this](int& c, int s) { emit KeyDown(c, s); });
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

}  // namespace platform
