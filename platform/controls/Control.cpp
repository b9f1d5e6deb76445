// Twips geometry, fonts, colours and tab order of controls.
#include "platform/controls/Control.h"

#include "platform/ScreenMetrics.h"
#include "platform/forms/Form.h"

#include <algorithm>

namespace platform::control {
namespace {
// The name of the dynamic property holding a control's tab position. A widget without it has never
// been given a TabIndex.
constexpr char tabIndexProperty[] = "lumoraTabIndex";
}

QPoint containerOrigin(const QWidget* container)
{
    // For a form, the client area starts below its menu bar. Any other container counts from its
    // own top-left corner.
    if (auto* f = qobject_cast<const Form*>(container))
        return f->clientOrigin();
    return {};
}

double left(const QWidget* w)
{
    return ScreenMetrics::toTwipsX(w->x() - containerOrigin(w->parentWidget()).x());
}

double top(const QWidget* w)
{
    return ScreenMetrics::toTwipsY(w->y() - containerOrigin(w->parentWidget()).y());
}

double width(const QWidget* w) { return ScreenMetrics::toTwipsX(w->width()); }
double height(const QWidget* w) { return ScreenMetrics::toTwipsY(w->height()); }

void move(QWidget* w, double l, std::optional<double> t, std::optional<double> wd, std::optional<double> ht)
{
    // Values not given are read back from the widget in twips, then converted together with the
    // new ones.
    const double tp = t ? *t : top(w);
    const double wt = wd ? *wd : width(w);
    const double hg = ht ? *ht : height(w);
    QRect r = ScreenMetrics::toPixels(l, tp, wt, hg);
    // A size not given keeps its pixels exactly, whatever the rounding of the new edges.
    if (!wd)
        r.setWidth(w->width());
    if (!ht)
        r.setHeight(w->height());
    r.translate(containerOrigin(w->parentWidget()));
    // Negative sizes become 0.
    w->setGeometry(r.x(), r.y(), qMax(0, r.width()), qMax(0, r.height()));
}

namespace {
template <class Change>
void editFont(QWidget* w, Change change)
{
    // font() returns a copy, so each setter edits the copy and sets it back.
    QFont f = w->font();
    change(f);
    w->setFont(f);
}
}  // namespace

QString fontName(const QWidget* w) { return w->font().family(); }
void setFontName(QWidget* w, const QString& name) { editFont(w, [&](QFont& f) { f.setFamily(name); }); }
double fontSize(const QWidget* w) { return w->font().pointSizeF(); }
void setFontSize(QWidget* w, double points)
{
    // A size of 0 or less is ignored.
    if (points > 0)
        editFont(w, [&](QFont& f) { f.setPointSizeF(points); });
}
bool fontBold(const QWidget* w) { return w->font().bold(); }
void setFontBold(QWidget* w, bool on) { editFont(w, [&](QFont& f) { f.setBold(on); }); }
bool fontItalic(const QWidget* w) { return w->font().italic(); }
void setFontItalic(QWidget* w, bool on) { editFont(w, [&](QFont& f) { f.setItalic(on); }); }
bool fontUnderline(const QWidget* w) { return w->font().underline(); }
void setFontUnderline(QWidget* w, bool on) { editFont(w, [&](QFont& f) { f.setUnderline(on); }); }

QColor foreColor(const QWidget* w) { return w->palette().color(w->foregroundRole()); }
void setForeColor(QWidget* w, const QColor& c)
{
    QPalette p = w->palette();
    // Three roles are set so that labels, text fields and buttons all draw their text in the
    // colour.
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(role, c);
    w->setPalette(p);
}
QColor backColor(const QWidget* w) { return w->palette().color(w->backgroundRole()); }
void setBackColor(QWidget* w, const QColor& c)
{
    QPalette p = w->palette();
    for (auto role : {QPalette::Window, QPalette::Base, QPalette::Button})
        p.setColor(role, c);
    w->setPalette(p);
    // Without automatic background fill, a plain widget would not paint its Window colour.
    w->setAutoFillBackground(true);
}

int tabIndex(const QWidget* w)
{
    const QVariant v = w->property(tabIndexProperty);
    return v.isValid() ? v.toInt() : 0;
}

// Collects the window's other widgets that have a tab index and sorts them stably by it. It then
// inserts w at index, clamped to 0..count, and renumbers from 0. With a=0, b=1, c=2, setting c to
// 0 gives c=0, a=1, b=2. Widgets never given an index stay out of the chain.
void setTabIndex(QWidget* w, int index)
{
    QWidget* top = w->window();
    QList<QWidget*> ordered;
    for (QWidget* c : top->findChildren<QWidget*>())
        if (c != w && c->property(tabIndexProperty).isValid())
            ordered.append(c);
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](QWidget* a, QWidget* b) { return tabIndex(a) < tabIndex(b); });
    ordered.insert(qBound(0, index, int(ordered.size())), w);
    for (int i = 0; i < ordered.size(); ++i)
        ordered[i]->setProperty(tabIndexProperty, i);
    for (int i = 1; i < ordered.size(); ++i)
        QWidget::setTabOrder(ordered[i - 1], ordered[i]);
}

}  // namespace platform::control
