// Combo boxes and list boxes.
#pragma once

#include "platform/controls/Control.h"

#include <QComboBox>
#include <QListWidget>

namespace platform {

class ComboBox : public QComboBox, public Control<ComboBox> {
    Q_OBJECT
public:
    // Style 0 is a drop-down with a text field the learner can type into, 2 a drop-down list only.
    explicit ComboBox(QWidget* parent = nullptr, int style = 2);
    void AddItem(const QString& item, int index = -1);
    void RemoveItem(int index);
    void Clear();
    QString List(int index) const;  // "" outside the list
    int ListCount() const { return count(); }
    int ListIndex() const { return currentIndex(); }  // -1 when nothing is selected
    // Selecting from code runs Click when the selection changes, as a learner's choice does.
    void setListIndex(int index);
    QString Text() const { return currentText(); }
    // Selects the item with that text; in an editable box any text is taken.
    void setText(const QString& text);
    // Whether the drop-down list opens as wide as its longest entry needs (never narrower than the box,
    // within the screen); the box itself keeps its width and place.
    void setListFitsEntries(bool on) { listFitsEntries_ = on; }
    void showPopup() override;

signals:
    void Click();
    void Change();
    void GotFocus();
    void LostFocus();
    void KeyDown(int& KeyCode, int Shift);
    void KeyPress(int& KeyAscii);

private:
    bool listFitsEntries_ = false;
};

class ListBox : public QListWidget, public Control<ListBox> {
    Q_OBJECT
public:
    explicit ListBox(QWidget* parent = nullptr);
    void AddItem(const QString& item, int index = -1);
    void RemoveItem(int index);
    void Clear();
    QString List(int index) const;
    void setList(int index, const QString& text);
    int ListCount() const { return count(); }
    int ListIndex() const { return currentRow(); }
    void setListIndex(int index);  // runs Click when the selection changes
    bool Selected(int index) const;
    void setSelected(int index, bool on);
    int TopIndex() const;
    void setTopIndex(int index);
    QString Text() const;  // the selected item's text

signals:
    void Click();
    void DblClick();
    void GotFocus();
    void LostFocus();
    void KeyDown(int& KeyCode, int Shift);
    void KeyPress(int& KeyAscii);
};

}  // namespace platform
