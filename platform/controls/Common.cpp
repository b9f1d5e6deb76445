// Scroll bars, timers, menus, spin buttons, status bar, progress bar and tab strip.
#include "platform/controls/Common.h"

#include "platform/ScreenMetrics.h"
#include "platform/controls/TextBox.h"
#include "platform/forms/Form.h"
#include "platform/forms/Forms.h"
#include "platform/text/VbText.h"

#include <QAction>
#include <QCursor>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace platform {

ScrollBar::ScrollBar(Qt::Orientation o, QWidget* parent) : QScrollBar(o, parent)
{
    connect(this, &QScrollBar::valueChanged, this, [this] {
        if (Forms::ended())
            return;
        if (isSliderDown())
            emit Scroll();
        else
            emit Change();
    });
    // Values that changed while the slider was held raised only Scroll, so the release raises one
    // Change to close the drag. It fires on every release, even when the value ended where it
    // started.
    connect(this, &QScrollBar::sliderReleased, this, [this] {
        if (!Forms::ended())
            emit Change();
    });
}

Timer::Timer(QObject* parent, int intervalMs, bool enabled) : QObject(parent), interval_(intervalMs), enabled_(enabled)
{
    // Once Forms::ended() reports true, the first timeout stops the QTimer, so no further Tick is
    // raised and the timer no longer fires.
    connect(&timer_, &QTimer::timeout, this, [this] {
        if (Forms::ended()) {
            timer_.stop();
            return;
        }
        emit Tick();
    });
    // The timer starts at once only when the constructor's enabled flag is true and the interval
    // is above 0.
    apply();
}

void Timer::setInterval(int ms)
{
    // A negative interval is stored as 0, which apply() treats as stopped.
    interval_ = qMax(0, ms);
    apply();
}

void Timer::setEnabled(bool on)
{
    enabled_ = on;
    apply();
}

void Timer::apply()
{
    // QTimer::start restarts a running timer from now. So setting the interval or Enabled on a
    // running timer begins a full new interval: a 1000 ms timer set to 500 next fires 500 ms after
    // the call.
    if (enabled_ && interval_ > 0 && !Forms::ended())
        timer_.start(interval_);
    else
        timer_.stop();
}

namespace {

// The caption as the screen set it; the text shown may have shorter runs of blanks (below).
const char* const captionProperty = "lumoraCaption";

bool isBlank(QChar c)
{
    // Both the ASCII space and the ideographic space U+3000 count as blanks.
    return c == u' ' || c == QChar(0x3000);
}

// Keeps the first `most` blanks of each run and drops the rest, while any other character resets
// the count. With most 2, "File␣␣␣␣Edit" becomes "File␣␣Edit". With most 0, every blank is
// removed.
QString capBlankRuns(const QString& text, int most)
{
    QString out;
    int run = 0;
    for (const QChar c : text) {
        run = isBlank(c) ? run + 1 : 0;
        if (run <= most)
            out += c;
    }
    return out;
}

// Counts consecutive blanks and keeps the largest count. "A␣␣B␣␣␣C" gives 3.
int longestBlankRun(const QString& text)
{
    int run = 0, longest = 0;
    for (const QChar c : text) {
        run = isBlank(c) ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

// Menu-bar captions spread their entries with runs of blanks. Where the bar is too narrow for every
// entry (the window toolkit would fold the last ones away behind a button), the runs are shortened,
// all alike, just enough for every entry to show.
class MenuBarFit : public QObject {
public:
    static constexpr const char* name = "lumoraMenuBarFit";

    // Parented to the bar, so it is deleted with it. The event filter lets the bar's size and font
    // changes trigger a refit.
    explicit MenuBarFit(QMenuBar* bar) : QObject(bar), bar_(bar)
    {
        setObjectName(QLatin1String(name));
        bar->installEventFilter(this);
    }

    void fit()
    {
        // fitting_ stops re-entry, because setText below may lead to events that call fit() again.
        // A bar of zero width has not been laid out yet, so there is nothing to fit against.
        if (fitting_ || bar_->width() <= 0)
            return;
        fitting_ = true;
        QList<QAction*> actions;
        QStringList captions;
        int longest = 0;
        for (QAction* a : bar_->actions()) {
            if (!a->isVisible() || a->isSeparator())
                continue;
            // Each pass starts from the stored full caption, not the text shown, so a wider bar
            // gets its blanks back. Hidden items and separators are left out of both the measure
            // and the rewrite.
            const QVariant stored = a->property(captionProperty);
            actions << a;
            captions << (stored.isValid() ? stored.toString() : a->text());
            longest = std::max(longest, longestBlankRun(captions.last()));
        }
        int most = longest;
        if (neededWidth(captions, most) > bar_->width()) {
            // Binary search for the largest cap that fits: lo is the best cap kept so far and hi
            // is known not to fit. With longest 8 and a bar that fits cap 3 but not cap 4: mid 4
            // sets hi=4, mid 2 sets lo=2, mid 3 sets lo=3, and the search ends with 3.
            int lo = 0, hi = longest;  // the answer lies in [lo, hi); 0 when nothing fits
            while (hi - lo > 1) {
                const int mid = (lo + hi) / 2;
                (neededWidth(captions, mid) <= bar_->width() ? lo : hi) = mid;
            }
            most = lo;
        }
        for (qsizetype i = 0; i < actions.size(); ++i) {
            const QString shown = capBlankRuns(captions.at(i), most);
            // Only captions whose shown text would change are rewritten, which avoids needless
            // relayouts of the bar.
            if (actions.at(i)->text() != shown)
                actions.at(i)->setText(shown);
        }
        fitting_ = false;
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        // Each of these events changes either the space available or the width every entry needs.
        // Returning false lets the bar handle the event as usual.
        if (e->type() == QEvent::Resize || e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange)
            fit();
        return false;
    }

private:
    // The bar's width with every entry shown, as the bar lays its items out.
    int neededWidth(const QStringList& captions, int most) const
    {
        const QStyle* st = bar_->style();
        const int frame = st->pixelMetric(QStyle::PM_MenuBarPanelWidth, nullptr, bar_);
        const int margin = st->pixelMetric(QStyle::PM_MenuBarHMargin, nullptr, bar_);
        const int spacing = st->pixelMetric(QStyle::PM_MenuBarItemSpacing, nullptr, bar_);
        // Frame and margin count on both sides. Each item adds its style-computed size plus the
        // item spacing, and TextShowMnemonic measures the text as it is drawn, with '&' marking
        // rather than occupying a character.
        int width = 2 * (frame + margin);
        for (const QString& caption : captions) {
            QStyleOptionMenuItem opt;
            opt.initFrom(bar_);
            opt.menuItemType = QStyleOptionMenuItem::Normal;
            opt.text = capBlankRuns(caption, most);
            const QSize text = bar_->fontMetrics().size(Qt::TextShowMnemonic, opt.text);
            width += st->sizeFromContents(QStyle::CT_MenuBarItem, &opt, text, bar_).width() + spacing;
        }
        return width;
    }

    QMenuBar* bar_;
    bool fitting_ = false;
};

// Each bar gets at most one fitter, found among its direct children by object name and created on
// first use. Every call refits the bar straight away.
void fitMenuBar(QMenuBar* bar)
{
    // No meta-object of its own, so it is found by name.
    auto* fit = static_cast<MenuBarFit*>(bar->findChild<QObject*>(QLatin1String(MenuBarFit::name), Qt::FindDirectChildrenOnly));
    if (!fit)
        fit = new MenuBarFit(bar);
    fit->fit();
}

}  // namespace

Menu::Menu(Form* form, const QString& caption) : QObject(form)
{
    init(caption);
    // The new title is added to the form's menu bar, and the bar is refitted so it still shows
    // every title.
    form->menuBar()->addAction(action_);
    fitMenuBar(form->menuBar());
}

Menu::Menu(Menu* parent, const QString& caption) : QObject(parent)
{
    init(caption);
    // parent->menu() creates the parent's sub-menu on first use, which turns the parent into a
    // sub-menu title.
    parent->menu()->addAction(action_);
}

void Menu::init(const QString& caption)
{
    // The action is a child of this Menu, so Qt deletes it with the Menu.
    action_ = new QAction(this);
    connect(action_, &QAction::triggered, this, [this] {
        // The check mark is the screen's to set in its Click handler; undo Qt's own toggle first.
        if (action_->isCheckable()) {
            // Qt has already toggled a checkable action before triggered arrives. The blocker
            // stops the revert from emitting signals, so a click leaves the mark as it was until
            // the Click handler calls setChecked.
            const QSignalBlocker block(action_);
            action_->setChecked(!action_->isChecked());
        }
        if (!Forms::ended())
            emit Click();
    });
    setCaption(caption);
}

Menu::~Menu()
{
    // The sub-menu made in menu() has no parent, so it is deleted here with its item.
    delete action_->menu();
}

QString Menu::Caption() const
{
    // The stored caption is returned rather than the text shown, because a menu bar may show it
    // with shortened blank runs.
    return action_->isSeparator() ? QStringLiteral("-") : action_->property(captionProperty).toString();
}

void Menu::setCaption(const QString& caption)
{
    action_->setSeparator(caption == QLatin1String("-"));
    // The property is stored before setText, so any refit triggered reads the new full caption.
    action_->setProperty(captionProperty, caption);
    action_->setText(caption);
    // Every menu bar showing this action is refitted, since a longer or shorter caption changes
    // the width the bar needs.
    for (QObject* o : action_->associatedObjects())
        if (auto* bar = qobject_cast<QMenuBar*>(o))
            fitMenuBar(bar);
}

bool Menu::Checked() const { return action_->isChecked(); }

void Menu::setChecked(bool on)
{
    // QAction ignores setChecked on an action that is not checkable, so the first setChecked makes
    // it checkable.
    action_->setCheckable(true);
    action_->setChecked(on);
}

bool Menu::Enabled() const { return action_->isEnabled(); }
void Menu::setEnabled(bool on) { action_->setEnabled(on); }
bool Menu::Visible() const { return action_->isVisible(); }
void Menu::setVisible(bool on) { action_->setVisible(on); }
void Menu::setShortcut(const QKeySequence& key) { action_->setShortcut(key); }

QMenu* Menu::menu()
{
    if (!action_->menu()) {
        auto* m = new QMenu;
        // Opening a title runs its Click first, so that the screen can set up the items.
        connect(m, &QMenu::aboutToShow, this, [this] {
            if (!Forms::ended())
                emit Click();
        });
        action_->setMenu(m);
    }
    return action_->menu();
}

void Menu::Popup()
{
    if (Forms::ended())
        return;
    // exec blocks until the pop-up closes.
    menu()->exec(QCursor::pos());
}

UpDown::UpDown(QWidget* parent, Qt::Orientation o) : QWidget(parent), orientation_(o)
{
    up_ = new QToolButton(this);
    down_ = new QToolButton(this);
    // A horizontal control puts "up" on the right. Auto-repeat repeats clicked while a button is
    // held, and NoFocus keeps keyboard focus on the buddy.
    up_->setArrowType(o == Qt::Vertical ? Qt::UpArrow : Qt::RightArrow);
    down_->setArrowType(o == Qt::Vertical ? Qt::DownArrow : Qt::LeftArrow);
    for (QToolButton* b : {up_, down_}) {
        b->setAutoRepeat(true);
        b->setFocusPolicy(Qt::NoFocus);
    }
    connect(up_, &QToolButton::clicked, this, &UpDown::pressUp);
    connect(down_, &QToolButton::clicked, this, &UpDown::pressDown);
}

void UpDown::setValue(int v)
{
    // The bounds are ordered first, so Min greater than Max still works. With Min 10 and Max 0, 15
    // becomes 10. An unchanged value raises no Change and leaves the buddy as it is.
    v = qBound(qMin(min_, max_), v, qMax(min_, max_));
    if (v == value_)
        return;
    value_ = v;
    if (buddy_)
        buddy_->setProperty("text", QString::number(v));
    if (!Forms::ended())
        emit Change();
}

void UpDown::setBuddy(QWidget* buddy)
{
    // Any earlier buddy stops being followed. Only a TextBox is watched, so any other buddy is
    // written to but not read back on its own.
    disconnect(buddyWatch_);
    buddy_ = buddy;
    if (auto* box = qobject_cast<TextBox*>(buddy))
        buddyWatch_ = connect(box, &TextBox::Change, this, &UpDown::followBuddy);
}

bool UpDown::buddyNumber(long long& number) const
{
    if (!buddy_)
        return false;
    const QString shown = buddy_->property("text").toString();
    if (!IsNumeric(shown))
        return false;
    const double v = Val(shown);
    // Text that is not finite or is above 1e15 in magnitude is refused, which keeps the rounded
    // value well inside long long.
    if (!std::isfinite(v) || std::fabs(v) > 1e15)
        return false;
    number = roundHalfEven(v);
    return true;
}

void UpDown::followBuddy()
{
    long long shown = 0;
    if (buddyNumber(shown))
        value_ = int(std::clamp<long long>(shown, qMin(min_, max_), qMax(min_, max_)));
}

void UpDown::step(int direction)
{
    long long from = value_;
    // A readable number in the buddy replaces value_ as the starting point. Otherwise from keeps
    // value_.
    buddyNumber(from);
    const int lo = qMin(min_, max_);
    const int hi = qMax(min_, max_);
    long long next = from + static_cast<long long>(direction) * increment_;
    // Wrapping jumps straight to the other end without carrying the overshoot. With range 0..10,
    // Increment 3 and value 9, up gives 12, which becomes 0.
    if (wrap_ && next > hi) {
        next = lo;
    } else if (wrap_ && next < lo) {
        next = hi;
    } else {
        // Without wrap, a step is clamped to the range. With the value at 10 and Max 10, up gives
        // 13, which clamps to 10 and does not move past from, so nothing happens. From a box
        // showing 25, down clamps to 10 and goes ahead.
        next = std::clamp<long long>(next, lo, hi);
        // At or past the end in the direction pressed: nothing moves.
        if ((direction > 0 && next <= from) || (direction < 0 && next >= from))
            return;
    }
    // moved compares with value_, not from, because a box showing an out-of-range number can make
    // from differ from value_.
    const bool moved = int(next) != value_;
    value_ = int(next);
    // The box is written even when the value stays: it may show a number outside the range.
    if (buddy_ && buddy_->property("text").toString() != QString::number(value_))
        buddy_->setProperty("text", QString::number(value_));
    else if (!moved)
        return;
    if (!Forms::ended())
        emit Change();
}

void UpDown::pressUp()
{
    if (Forms::ended())
        return;
    // When Min is greater than Max, the direction is reversed so that the up button still moves
    // toward Max. UpClick is raised even when the step did not move.
    step(min_ <= max_ ? 1 : -1);
    emit UpClick();
}

void UpDown::pressDown()
{
    if (Forms::ended())
        return;
    step(min_ <= max_ ? -1 : 1);
    emit DownClick();
}

void UpDown::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    if (orientation_ == Qt::Vertical) {
        // An odd size gives the extra pixel to the second button. A height of 21 makes the up
        // button 10 pixels and the down button 11.
        const int half = height() / 2;
        up_->setGeometry(0, 0, width(), half);
        down_->setGeometry(0, half, width(), height() - half);
    } else {
        const int half = width() / 2;
        down_->setGeometry(0, 0, half, height());
        up_->setGeometry(half, 0, width() - half, height());
    }
}

QString StatusBar::Panel::Text() const { return label->text(); }
void StatusBar::Panel::setText(const QString& text)
{
    label->setText(text);
    // Only a panel sized to its text needs a relayout when its text changes.
    if (autoSize == sbrContents)
        if (auto* bar = qobject_cast<StatusBar*>(label->parentWidget()))
            bar->layoutPanels();
}
// Reports the label's actual width, which can differ from the width set, since the last panel
// stretches and a text-sized panel follows its text.
double StatusBar::Panel::Width() const { return ScreenMetrics::toTwipsX(label->width()); }
void StatusBar::Panel::setWidth(double twips)
{
    // The width is stored in pixels on the label, where layoutPanels reads it for panels not sized
    // to their text.
    label->setProperty("panelWidth", ScreenMetrics::toPixelsX(twips));
    if (auto* bar = qobject_cast<StatusBar*>(label->parentWidget()))
        bar->layoutPanels();
}
void StatusBar::Panel::setAlignment(int alignment)
{
    // Any value other than right or centre justify gives left alignment.
    const Qt::Alignment h = alignment == vbRightJustify ? Qt::AlignRight
                            : alignment == vbCenter     ? Qt::AlignHCenter
                                                        : Qt::AlignLeft;
    label->setAlignment(h | Qt::AlignVCenter);
}

void StatusBar::Panel::setAutoSize(int mode)
{
    autoSize = mode;
    if (auto* bar = qobject_cast<StatusBar*>(label->parentWidget()))
        bar->layoutPanels();
}

void StatusBar::Panel::setBevel(int bevel)
{
    // Any bevel other than sbrRaised is drawn sunken.
    label->setFrameStyle(QFrame::Panel | (bevel == sbrRaised ? QFrame::Raised : QFrame::Sunken));
}

StatusBar::StatusBar(QWidget* parent, int panels) : QWidget(parent)
{
    setAutoFillBackground(true);
    for (int i = 0; i < panels; ++i)
        AddPanel();
    // The parent is watched so that the bar moves and stretches with each resize or show of its
    // form.
    if (parent)
        parent->installEventFilter(this);
    setFixedHeight(fontMetrics().height() + 8);
    align();
}

// Panels are not QObjects, so they are deleted here. Their labels are children of the bar and go
// with it.
StatusBar::~StatusBar() { qDeleteAll(panels_); }

StatusBar::Panel& StatusBar::Panels(int index)
{
    // Missing panels up to index are added: Panels(3) on a one-panel bar adds two. An index below
    // 1 returns the first panel.
    while (panels_.size() < index)
        AddPanel();
    return *panels_.at(qMax(1, index) - 1);
}

void StatusBar::AddPanel(double widthTwips)
{
    auto* p = new Panel;
    p->label = new QLabel(this);
    p->label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    p->label->setProperty("panelWidth", ScreenMetrics::toPixelsX(widthTwips));
    p->label->installEventFilter(this);
    p->label->show();
    panels_.append(p);
    layoutPanels();
}

QString StatusBar::SimpleText() const { return panels_.isEmpty() ? QString() : panels_.first()->Text(); }

// Panels sit 2 pixels in from the left with 2-pixel gaps. A text-sized panel is its text's advance
// plus 12. On a 400-pixel bar with two 100-pixel panels, the first sits at x=2, and the last
// starts at 104 and widens to 400-104-2 = 294.
void StatusBar::layoutPanels()
{
    int x = 2;
    for (int i = 0; i < panels_.size(); ++i) {
        QLabel* l = panels_.at(i)->label;
        const bool fitsText = panels_.at(i)->autoSize == sbrContents;
        int w = fitsText ? l->fontMetrics().horizontalAdvance(l->text()) + 12 : l->property("panelWidth").toInt();
        // The last panel takes the rest of the bar, unless it is as wide as its text.
        if (i == panels_.size() - 1 && !fitsText)
            w = qMax(w, width() - x - 2);
        l->setGeometry(x, 2, w, height() - 4);
        x += w + 2;
    }
}

void StatusBar::align()
{
    QWidget* p = parentWidget();
    if (!p)
        return;
    // At the top, the bar sits at the container's client origin, which for a form is below its
    // menu bar. At the bottom it sits on the parent's lower edge. raise() keeps it above the
    // form's other controls.
    if (align_ == vbAlignTop)
        setGeometry(0, control::containerOrigin(p).y(), p->width(), height());
    else
        setGeometry(0, p->height() - height(), p->width(), height());
    layoutPanels();
    raise();
}

void StatusBar::setAlign(int align)
{
    align_ = align;
    this->align();
}

bool StatusBar::eventFilter(QObject* watched, QEvent* e)
{
    // A mouse release on a panel's label raises PanelClick with that panel's 1-based number.
    if (e->type() == QEvent::MouseButtonRelease && !Forms::ended())
        for (int i = 0; i < panels_.size(); ++i)
            if (watched == panels_.at(i)->label)
                emit PanelClick(i + 1);
    if (watched == parentWidget() && (e->type() == QEvent::Resize || e->type() == QEvent::Show))
        align();
    return QWidget::eventFilter(watched, e);
}

ProgressBar::ProgressBar(QWidget* parent) : QProgressBar(parent)
{
    // The defaults are a 0..100 range starting at 0, with no percentage text.
    setRange(0, 100);
    setValue(0);
    setTextVisible(false);
}

TabStrip::TabStrip(QWidget* parent) : QWidget(parent)
{
    bar_ = new QTabBar(this);
    bar_->setExpanding(false);
    // Every change of the current tab raises Click, including one made by setSelectedIndex.
    connect(bar_, &QTabBar::currentChanged, this, [this](int) {
        if (!Forms::ended())
            emit Click();
    });
}

void TabStrip::AddTab(const QString& caption)
{
    // Adding the first tab makes it current, which would raise Click. The blocker keeps AddTab
    // silent, and the tab row is resized to its new preferred height.
    const QSignalBlocker block(bar_);
    bar_->addTab(caption);
    bar_->resize(width(), bar_->sizeHint().height());
}

int TabStrip::TabCount() const { return bar_->count(); }
QString TabStrip::TabCaption(int index) const { return bar_->tabText(index - 1); }
// With no tabs the current index is -1, so SelectedIndex returns 0.
int TabStrip::SelectedIndex() const { return bar_->currentIndex() + 1; }

void TabStrip::setSelectedIndex(int index)
{
    // Indexes outside 1..TabCount are ignored.
    if (index >= 1 && index <= bar_->count())
        bar_->setCurrentIndex(index - 1);
}

double TabStrip::ClientLeft() const { return Left() + ScreenMetrics::toTwipsX(2); }
// The client area starts 2 pixels below the tab row and keeps a 2-pixel border on each side. Width
// and height are clamped at 0 for a strip smaller than its borders.
double TabStrip::ClientTop() const { return Top() + ScreenMetrics::toTwipsY(bar_->sizeHint().height() + 2); }
double TabStrip::ClientWidth() const { return qMax(0.0, Width() - ScreenMetrics::toTwipsX(4)); }
double TabStrip::ClientHeight() const
{
    return qMax(0.0, Height() - ScreenMetrics::toTwipsY(bar_->sizeHint().height() + 4));
}

void TabStrip::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    bar_->setGeometry(0, 0, width(), bar_->sizeHint().height());
}

}  // namespace platform
