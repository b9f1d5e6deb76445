// Combo and list boxes: indexes from 0, Click on every change of the selection.
#include "platform/controls/Lists.h"

#include "platform/controls/ControlEvents.h"
#include "platform/forms/Forms.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QScreen>

#include <algorithm>

namespace platform {

// Only style 0 is editable; every other style gives a pick-only list.
ComboBox::ComboBox(QWidget* parent, int style) : QComboBox(parent)
{
    relayFocus(this, [this] { emit GotFocus(); }, [this] { emit LostFocus(); });
    relayKeys(this, [this](int& c, int s) { emit KeyDown(c, s); }, [this](int& a) { emit KeyPress(a); });
    setEditable(style == 0);
    // NoInsert stops Enter in the text field from adding the typed text as a new item.
    setInsertPolicy(QComboBox::NoInsert);
    // currentIndexChanged fires for changes from code as well as from the learner, so setListIndex
    // raises Click too. Methods that must stay silent block signals.
    connect(this, &QComboBox::currentIndexChanged, this, [this](int) {
        if (!Forms::ended())
            emit Click();
    });
    if (isEditable()) {
        // textEdited fires only for typing, not for setEditText, so setText raises Change itself.
        connect(lineEdit(), &QLineEdit::textEdited, this, [this] {
            if (!Forms::ended())
                emit Change();
        });
        // A text longer than the box shows from its start, as one set from code does.
        connect(this, &QComboBox::activated, this, [this] { lineEdit()->setCursorPosition(0); });
    }
}

// The signal blocker keeps insertion from raising Click. QComboBox selects the first item added to
// an empty box. If nothing was selected before (before is -1 and currentIndex becomes 0), the
// selection is reset to -1 under the same blocker.
void ComboBox::AddItem(const QString& item, int index)
{
    // Adding items never selects one; only code or the learner does.
    const QSignalBlocker block(this);
    const int before = currentIndex();
    // An index outside 0 to count-1 appends. With 3 items, an index of 5 puts the item at position
    // 3.
    if (index < 0 || index >= count())
        addItem(item);
    else
        insertItem(index, item);
    if (before < 0 && currentIndex() >= 0)
        setCurrentIndex(-1);
}

void ComboBox::RemoveItem(int index)
{
    // An index outside the list is ignored without an error.
    if (index >= 0 && index < count())
        removeItem(index);
}

void ComboBox::Clear()
{
    // Clears without raising Click. In an editable box the typed text is emptied as well.
    const QSignalBlocker block(this);
    clear();
    if (isEditable())
        setEditText({});
}

// Returns an empty string for an index outside the list.
QString ComboBox::List(int index) const { return (index >= 0 && index < count()) ? itemText(index) : QString(); }

// An out-of-range index clears the selection. No signals are blocked here, so Click fires if the
// index actually changes.
void ComboBox::setListIndex(int index) { setCurrentIndex(index >= 0 && index < count() ? index : -1); }

// An editable box takes any text and shows it from its first character, then raises Change itself.
// A drop-down list selects only an item whose text matches exactly; otherwise it keeps its
// selection.
void ComboBox::setText(const QString& text)
{
    if (isEditable()) {
        setEditText(text);
        lineEdit()->setCursorPosition(0);
        if (!Forms::ended())
            emit Change();
        return;
    }
    const int i = findText(text);
    if (i >= 0)
        setCurrentIndex(i);
}

// The popup is widened only after the base class has shown it, and it is never made narrower.
void ComboBox::showPopup()
{
    QComboBox::showPopup();
    QAbstractItemView* list = view();
    QWidget* popup = list->window();
    // Nothing is done when fitting is off or the popup did not become visible.
    if (!listFitsEntries_ || !popup->isVisible())
        return;
    // The frame, margins and scroll bar around the entries stay as the popup has them.
    const int needed = list->sizeHintForColumn(0) + popup->width() - list->viewport()->width();
    // Worked example: a popup 120 px wide with a 100 px viewport has 20 px of frame. Entries
    // needing 180 px give a needed width of 200, so the popup widens from 120 to 200.
    if (needed <= popup->width())
        return;
    const QRect area = screen()->availableGeometry();
    QRect g = popup->geometry();
    g.setWidth(std::min(needed, area.width()));
    // The width is already capped at the screen's width, so shifting right and then left always
    // leaves the popup fully on screen.
    if (g.right() > area.right())
        g.moveRight(area.right());
    if (g.left() < area.left())
        g.moveLeft(area.left());
    popup->setGeometry(g);
}

ListBox::ListBox(QWidget* parent) : QListWidget(parent)
{
    relayFocus(this, [this] { emit GotFocus(); }, [this] { emit LostFocus(); });
    relayKeys(this, [this](int& c, int s) { emit KeyDown(c, s); }, [this](int& a) { emit KeyPress(a); });
    // Only one row can be selected at a time.
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Fires for changes from code and from the learner alike, so setListIndex raises Click when
    // the row changes.
    connect(this, &QListWidget::currentRowChanged, this, [this](int) {
        if (!Forms::ended())
            emit Click();
    });
    // Raised only for a double click on an item, not on empty space in the list.
    connect(this, &QListWidget::itemDoubleClicked, this, [this] {
        if (!Forms::ended())
            emit DblClick();
    });
}

void ListBox::AddItem(const QString& item, int index)
{
    // Blocked, so adding items never raises Click. An index outside the list appends.
    const QSignalBlocker block(this);
    if (index < 0 || index >= count())
        addItem(item);
    else
        insertItem(index, item);
}

void ListBox::RemoveItem(int index)
{
    // takeItem hands ownership back to the caller, so the item is deleted here. An index outside
    // the list is ignored.
    if (index >= 0 && index < count())
        delete takeItem(index);
}

void ListBox::Clear()
{
    // Empties the list without raising Click.
    const QSignalBlocker block(this);
    clear();
}

QString ListBox::List(int index) const
{
    // item returns nullptr outside the list, which gives an empty string.
    const QListWidgetItem* i = item(index);
    return i ? i->text() : QString();
}

void ListBox::setList(int index, const QString& text)
{
    // An index outside the list is ignored.
    if (QListWidgetItem* i = item(index))
        i->setText(text);
}

void ListBox::setListIndex(int index)
{
    // An out-of-range index clears the current row.
    setCurrentRow(index >= 0 && index < count() ? index : -1);
}

bool ListBox::Selected(int index) const
{
    // Returns false for an index outside the list.
    const QListWidgetItem* i = item(index);
    return i && i->isSelected();
}

void ListBox::setSelected(int index, bool on)
{
    if (QListWidgetItem* i = item(index))
        i->setSelected(on);
}

int ListBox::TopIndex() const
{
    // The row under the viewport point (1,1) is the first visible row. An empty list, or empty
    // space at that point, gives 0.
    const QModelIndex i = indexAt(QPoint(1, 1));
    return i.isValid() ? i.row() : 0;
}

void ListBox::setTopIndex(int index)
{
    // The item is scrolled to the top of the view. An index outside the list is ignored.
    if (QListWidgetItem* i = item(index))
        scrollToItem(i, QAbstractItemView::PositionAtTop);
}

QString ListBox::Text() const
{
    // Uses the current item, and gives an empty string when there is none.
    const QListWidgetItem* i = currentItem();
    return i ? i->text() : QString();
}

}  // namespace platform
