// Scroll bars, timers, menus, spin buttons, status bar, progress bar and tab strip.
#pragma once

#include "platform/controls/Control.h"

#include <QList>
#include <QProgressBar>
#include <QScrollBar>
#include <QTimer>

class QAction;
class QLabel;
class QMenu;
class QTabBar;
class QToolButton;

namespace platform {

class Form;

// Change runs when the value changes (from code, a click or the end of a drag); Scroll while the
// thumb is dragged.
class ScrollBar : public QScrollBar, public Control<ScrollBar> {
    Q_OBJECT
public:
    ScrollBar(Qt::Orientation o, QWidget* parent);
    int Min() const { return minimum(); }
    void setMin(int v) { setMinimum(v); }
    int Max() const { return maximum(); }
    void setMax(int v) { setMaximum(v); }
    int Value() const { return value(); }
    void setValue(int v) { QScrollBar::setValue(v); }
    int SmallChange() const { return singleStep(); }
    void setSmallChange(int v) { setSingleStep(v); }
    int LargeChange() const { return pageStep(); }
    void setLargeChange(int v) { setPageStep(v); }

signals:
    void Change();
    void Scroll();
};

class VScrollBar : public ScrollBar {
    Q_OBJECT
public:
    explicit VScrollBar(QWidget* parent = nullptr) : ScrollBar(Qt::Vertical, parent) {}
};

class HScrollBar : public ScrollBar {
    Q_OBJECT
public:
    explicit HScrollBar(QWidget* parent = nullptr) : ScrollBar(Qt::Horizontal, parent) {}
};

// A timer control. Its event is the signal Tick (a member cannot share the class's name); the
// screens connect it to their `Timer1_Timer` handlers. Interval 0 stops it, as does Enabled false.
class Timer : public QObject {
    Q_OBJECT
public:
    explicit Timer(QObject* parent = nullptr, int intervalMs = 0, bool enabled = true);
    int Interval() const { return interval_; }
    void setInterval(int ms);
    bool Enabled() const { return enabled_; }
    void setEnabled(bool on);  // enabling restarts the interval from now

signals:
    void Tick();

private:
    void apply();
    QTimer timer_;
    int interval_ = 0;
    bool enabled_ = true;
};

// A menu item. Made on a form it is a title of the form's menu bar; made on another menu it is an
// item of that menu, which then opens as a sub-menu. The caption "-" makes a separator.
class Menu : public QObject {
    Q_OBJECT
public:
    Menu(Form* form, const QString& caption);
    Menu(Menu* parent, const QString& caption);
    ~Menu() override;
    QString Caption() const;
    void setCaption(const QString& caption);
    bool Checked() const;
    void setChecked(bool on);
    bool Enabled() const;
    void setEnabled(bool on);
    bool Visible() const;
    void setVisible(bool on);
    void setShortcut(const QKeySequence& key);
    QAction* action() const { return action_; }
    // The sub-menu of this item (made on first use).
    QMenu* menu();
    // Opens this menu's items as a pop-up at the mouse position (PopupMenu).
    void Popup();

signals:
    void Click();

private:
    void init(const QString& caption);
    QAction* action_ = nullptr;
};

// Spin buttons. UpClick and DownClick run for each press; with a buddy text box the value is
// written into it and Change runs. The buddy leads: a press moves on from the number the box shows,
// and whatever changes the box's text (typing, code) sets the value without writing the box back.
class UpDown : public QWidget, public Control<UpDown> {
    Q_OBJECT
public:
    explicit UpDown(QWidget* parent = nullptr, Qt::Orientation o = Qt::Vertical);
    int Value() const { return value_; }
    void setValue(int v);
    int Min() const { return min_; }
    void setMin(int v) { min_ = v; }
    int Max() const { return max_; }
    void setMax(int v) { max_ = v; }
    int Increment() const { return increment_; }
    void setIncrement(int v) { increment_ = v; }
    bool Wrap() const { return wrap_; }
    void setWrap(bool on) { wrap_ = on; }
    // A text box (or any widget with a "text" property) that shows the value.
    void setBuddy(QWidget* buddy);
    // Presses from code, as the learner's click does.
    void pressUp();
    void pressDown();

signals:
    void UpClick();
    void DownClick();
    void Change();

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void step(int direction);
    // The whole number the buddy shows; false when there is no buddy or its text is not a number.
    bool buddyNumber(long long& number) const;
    void followBuddy();
    QMetaObject::Connection buddyWatch_;
    QToolButton* up_;
    QToolButton* down_;
    Qt::Orientation orientation_;
    QWidget* buddy_ = nullptr;
    int value_ = 0;
    int min_ = 0;
    int max_ = 10;
    int increment_ = 1;
    bool wrap_ = false;
};

// Where a status bar sits on its form, how a panel sizes itself and how its edge is drawn.
inline constexpr int vbAlignTop = 1;
inline constexpr int vbAlignBottom = 2;
inline constexpr int sbrNoAutoSize = 0;
inline constexpr int sbrContents = 2;
inline constexpr int sbrInset = 1;
inline constexpr int sbrRaised = 2;

// The status bar, along the bottom of its form (or its top, see setAlign), with panels counted from 1.
class StatusBar : public QWidget, public Control<StatusBar> {
    Q_OBJECT
public:
    class Panel {
    public:
        QString Text() const;
        void setText(const QString& text);
        double Width() const;
        void setWidth(double twips);
        void setAlignment(int alignment);  // vbLeftJustify, vbRightJustify, vbCenter
        // sbrContents: the panel is as wide as its text; sbrNoAutoSize keeps the width set.
        void setAutoSize(int mode);
        void setBevel(int bevel);  // sbrInset or sbrRaised

    private:
        friend class StatusBar;
        QLabel* label = nullptr;
        int autoSize = sbrNoAutoSize;
    };

    explicit StatusBar(QWidget* parent = nullptr, int panels = 1);
    ~StatusBar() override;
    Panel& Panels(int index);  // 1-based; panels up to the index are made on demand
    int PanelCount() const { return int(panels_.size()); }
    void AddPanel(double widthTwips = 1440);
    QString SimpleText() const;
    int Align() const { return align_; }
    void setAlign(int align);  // vbAlignTop: below the form's menu bar; vbAlignBottom (the default)

signals:
    // A click on panel `index` (counted from 1).
    void PanelClick(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void align();
    void layoutPanels();
    QList<Panel*> panels_;
    int align_ = vbAlignBottom;
};

class ProgressBar : public QProgressBar, public Control<ProgressBar> {
    Q_OBJECT
public:
    explicit ProgressBar(QWidget* parent = nullptr);
    int Min() const { return minimum(); }
    void setMin(int v) { setMinimum(v); }
    int Max() const { return maximum(); }
    void setMax(int v) { setMaximum(v); }
    int Value() const { return value(); }
    // Values outside Min..Max are held at the nearest end.
    void setValue(int v) { QProgressBar::setValue(qBound(minimum(), v, maximum())); }
};

// Tabs with captions over a client area; tab indexes count from 1.
class TabStrip : public QWidget, public Control<TabStrip> {
    Q_OBJECT
public:
    explicit TabStrip(QWidget* parent = nullptr);
    void AddTab(const QString& caption);
    int TabCount() const;
    QString TabCaption(int index) const;
    int SelectedIndex() const;
    // Selecting from code runs Click when the selection changes.
    void setSelectedIndex(int index);
    // The area below the tabs, in twips of the strip's container.
    double ClientLeft() const;
    double ClientTop() const;
    double ClientWidth() const;
    double ClientHeight() const;

signals:
    void Click();

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    QTabBar* bar_;
};

}  // namespace platform
