// Whether every text of a form can be read whole, measured with the fonts and style the program runs with.
#include "support/TextFit.h"

#include "platform/controls/Control.h"
#include "platform/controls/TextBox.h"
#include "platform/controls/TextRoom.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOption>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Overlaps and overhangs of a pixel come from rounding twips to pixels and hide nothing.
constexpr int slack = 1;

// Reads the class name from the meta-object, so it names the most derived class that declares
// Q_OBJECT. The kind tests below compare this text.
QString kindOf(const QWidget* w)
{
    return QString::fromLatin1(w->metaObject()->className());
}

// A widget counts as one of the program's controls only when its class lives in the platform
// namespace. Qt widgets that are not platform classes are left out of every check.
bool isControl(const QWidget* w)
{
    return kindOf(w).startsWith(QLatin1String("platform::"));
}

// This is an exact match on the full name, so "Label" matches platform::Label only and not a class
// whose name merely begins with it.
bool isKind(const QWidget* w, const char* kind)
{
    return kindOf(w) == QLatin1String("platform::") + QLatin1String(kind);
}

bool hasControlChildren(const QWidget* w)
{
    // Looks at direct children only. A picture box whose controls sit deeper, inside a child that
    // is not a control, does not count.
    for (const QObject* o : w->children()) {
        auto* child = qobject_cast<const QWidget*>(o);
        if (child && isControl(child))
            return true;
    }
    return false;
}

// The controls whose text a learner reads. A label without a caption (a coloured bar such as a
// splitter) has none.
bool carriesText(const QWidget* w)
{
    // A label with a picture but no text still passes here. It then takes part in the place and
    // overlap checks, while checkLabel skips it for having no text.
    if (auto* l = qobject_cast<const QLabel*>(w); l && l->text().isEmpty() && l->pixmap().isNull())
        return false;
    // Kinds outside this list, such as picture boxes and tab strips, are neither measured nor
    // placed. They can still be the other side of a reported overlap.
    for (const char* kind : {"Label", "OptionButton", "CheckBox", "CommandButton", "TextBox", "Frame"})
        if (isKind(w, kind))
            return true;
    return false;
}

// Picture boxes that hold controls and the tab strip under its pages are backgrounds, not neighbours.
bool isBackground(const QWidget* w)
{
    // Backgrounds are excluded from the overlap pairs. A background listed above a control's page
    // hides that page in coveredByAnotherPage.
    return isKind(w, "TabStrip") || (isKind(w, "PictureBox") && hasControlChildren(w));
}

QString textOf(const QWidget* w)
{
    if (auto* l = qobject_cast<const QLabel*>(w))
        return l->text();
    if (auto* b = qobject_cast<const QAbstractButton*>(w))
        return b->text();
    if (auto* g = qobject_cast<const QGroupBox*>(w))
        return g->title();
    if (auto* t = qobject_cast<const platform::TextBox*>(w))
        return t->Text();
    return {};
}

QString describe(const QWidget* w)
{
    // Drops the ten-character "platform::" prefix, so a message says "CommandButton" and not the
    // full class name.
    QString s = kindOf(w).mid(10);
    const QString text = textOf(w).simplified();
    // The text is cut at 40 characters plus an ellipsis: a 50-character caption shows its first 40
    // characters, then "…".
    if (!text.isEmpty())
        s += QStringLiteral(" \"%1\"").arg(text.size() > 40 ? text.left(40) + QStringLiteral("…") : text);
    // Walks up through control ancestors only and names the nearest group box that has a title.
    // Untitled frames are passed over, and the walk stops at the first ancestor that is not a
    // platform control.
    for (const QWidget* p = w->parentWidget(); p && isControl(p); p = p->parentWidget()) {
        if (auto* g = qobject_cast<const QGroupBox*>(p); g && !g->title().isEmpty()) {
            s += QStringLiteral(" in \"%1\"").arg(g->title());
            break;
        }
    }
    return s;
}

QString size(const QSize& s)
{
    return QStringLiteral("%1×%2 px").arg(s.width()).arg(s.height());
}

void checkLabel(const QLabel* l, QStringList& out)
{
    const QString text = l->text();
    if (text.trimmed().isEmpty())
        return;
    // The label's contents rect with its margin taken off each side. A 100 px wide contents rect
    // with margin 2 leaves 96 px.
    QRect room = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
    const int flags = int(l->alignment() & Qt::AlignHorizontal_Mask) | (l->wordWrap() ? Qt::TextWordWrap : 0);
    // A height of 1 << 20 px leaves the height unbounded. The result is therefore the full height
    // the wrapped text needs at the room's width, and its width exceeds the room only when a line
    // cannot be broken narrower.
    const QRect needed = l->fontMetrics().boundingRect(QRect(0, 0, room.width(), 1 << 20), flags, text);
    if (needed.width() > room.width() || needed.height() > room.height())
        out << QStringLiteral("%1 needs %2 and has %3").arg(describe(l), size(needed.size()), size(room.size()));
}

void checkButton(const QAbstractButton* b, QStringList& out)
{
    const QString text = b->text();
    if (text.trimmed().isEmpty())
        return;
    // The option is filled as the button fills it for painting, default and auto-default features
    // included, since the style may size the contents rect from them.
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = text;
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    if (auto* push = qobject_cast<const QPushButton*>(b)) {
        if (push->autoDefault())
            opt.features |= QStyleOptionButton::AutoDefaultButton;
        if (push->isDefault())
            opt.features |= QStyleOptionButton::DefaultButton;
    } else {
        // A button that is not a push button is taken as a check box when its class is
        // platform::CheckBox, and as an option button otherwise.
        contents = isKind(b, "CheckBox") ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents;
    }
    QRect room = b->style()->subElementRect(contents, &opt, b);
    if (contents != QStyle::SE_PushButtonContents) {
        // The caption of an option or check box is drawn from the contents' left edge to the control's edges.
        room.setTop(0);
        room.setBottom(b->height() - 1);
        room.setRight(b->width() - 1);
    }
    // TextShowMnemonic measures the caption as it is drawn, with the ampersand that marks a
    // mnemonic not counted.
    const QSize needed = b->fontMetrics().size(Qt::TextShowMnemonic, text);
    if (needed.width() > room.width() || needed.height() > room.height())
        out << QStringLiteral("%1 needs %2 and has %3").arg(describe(b), size(needed), size(room.size()));
}

QRect captionRect(const QGroupBox* g)
{
    return platform::textroom::frameCaptionRect(g);
}

void checkFrame(const QGroupBox* g, QStringList& out)
{
    if (g->title().trimmed().isEmpty())
        return;
    // The caption rect is in the frame's own coordinates. With a 120 px wide frame, a caption
    // whose right edge reaches x = 120 or beyond is reported.
    const QRect caption = captionRect(g);
    if (caption.right() >= g->width() || caption.bottom() >= g->height())
        out << QStringLiteral("%1 needs %2 for its caption and has %3").arg(describe(g), size(caption.size()), size(g->size()));
}

void checkTextBox(const platform::TextBox* t, QStringList& out)
{
    // A text box's editor is either a single-line edit or a plain-text edit; an editor that is
    // neither gets no check.
    auto* line = qobject_cast<const QLineEdit*>(t->editor());
    if (!line) {
        // A box of several lines scrolls; one line must still fit.
        auto* plain = qobject_cast<const QPlainTextEdit*>(t->editor());
        if (plain && plain->fontMetrics().height() > plain->viewport()->height())
            out << QStringLiteral("%1: a line is %2 px high, the box shows %3 px").arg(describe(t)).arg(plain->fontMetrics().height()).arg(plain->viewport()->height());
        return;
    }
    // The room the line edit paints its text in, as it computes it.
    QStyleOptionFrame panel;
    // These settings follow the way a line edit fills its own frame option, so the style returns
    // the contents rect it paints into. A box without a frame gets a frame width of 0.
    panel.initFrom(line);
    panel.rect = line->rect();
    panel.lineWidth = line->hasFrame() ? line->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &panel, line) : 0;
    panel.midLineWidth = 0;
    panel.state |= QStyle::State_Sunken;
    panel.features = QStyleOptionFrame::None;
    QRect room = line->style()->subElementRect(QStyle::SE_LineEditContents, &panel, line).marginsRemoved(line->textMargins());
    constexpr int horizontalMargin = 2;
    room.adjust(horizontalMargin, 0, -horizontalMargin, 0);
    const QFontMetrics fm = line->fontMetrics();
    // Blanks a fixed-width field is filled with show nothing.
    QString shown = line->displayText();
    while (shown.endsWith(u' '))
        shown.chop(1);
    const int width = fm.horizontalAdvance(shown);
    if (width > room.width())
        out << QStringLiteral("%1: its value is %2 px wide, the box shows %3 px").arg(describe(t)).arg(width).arg(room.width());
    if (fm.height() > room.height())
        out << QStringLiteral("%1: a line is %2 px high, the box shows %3 px").arg(describe(t)).arg(fm.height()).arg(room.height());
}

// A control on a page that another page covers (pages of a tab strip stacked in one place) is not seen.
bool coveredByAnotherPage(const QWidget* w, const QWidget& form)
{
    // Climbs from the control to just below the form. At each level, ancestor a is compared with
    // the siblings after it in its parent's children list, which Qt stacks above it.
    for (const QWidget* a = w; a && a != &form; a = a->parentWidget()) {
        const QWidget* parent = a->parentWidget();
        if (!parent)
            break;
        const QObjectList& siblings = parent->children();
        for (qsizetype i = siblings.indexOf(const_cast<QWidget*>(a)) + 1; i < siblings.size(); ++i) {
            auto* above = qobject_cast<const QWidget*>(siblings.at(i));
            if (above && !above->isWindow() && above->isVisibleTo(&form) && isControl(above) && isBackground(above)
                && above->geometry().contains(a->geometry()))
                return true;
        }
    }
    return false;
}

QRect inForm(const QWidget* w, const QWidget& form)
{
    // Controls have different parents, so their geometries are compared in form coordinates. A
    // button at (10,10) inside a frame at (100,50) gives (110,60).
    return QRect(w->mapTo(&form, QPoint(0, 0)), w->size());
}

bool related(const QWidget* a, const QWidget* b)
{
    // A frame and a control inside it always share pixels, so an ancestor and its descendant are
    // never compared.
    return a->isAncestorOf(b) || b->isAncestorOf(a);
}

bool overlaps(const QRect& a, const QRect& b)
{
    // The intersection must be wider and taller than slack. Two rects sharing a 1 px strip pass, a
    // 2×2 intersection is reported, and an empty intersection has zero size.
    const QRect both = a & b;
    return both.width() > slack && both.height() > slack;
}

void checkPlace(const QWidget* w, QStringList& out)
{
    const QWidget* parent = w->parentWidget();
    if (!parent)
        return;
    const QPoint origin = platform::control::containerOrigin(parent);
    // The client area runs from the container's origin to its far edges and is then grown by slack
    // on every side. A 200×100 container with origin (0,16) spans (0,16) to (199,99) before the
    // slack is added.
    const QRect client(origin, QSize(parent->width() - origin.x(), parent->height() - origin.y()));
    if (!client.adjusted(-slack, -slack, slack, slack).contains(w->geometry()))
        out << QStringLiteral("%1 lies partly outside its container").arg(describe(w));
    const QRect caption = qobject_cast<const QGroupBox*>(parent) ? captionRect(qobject_cast<const QGroupBox*>(parent)) : QRect();
    // A control whose geometry is exactly the caption rect is not reported. Any other control that
    // shares more than slack pixels each way with the caption is reported.
    if (!caption.isEmpty() && w->geometry() != caption && overlaps(w->geometry(), caption))
        out << QStringLiteral("%1 lies under its frame's caption").arg(describe(w));
}

void checkMenuBars(const QWidget& form, QStringList& out)
{
    for (const QMenuBar* bar : form.findChildren<const QMenuBar*>()) {
        if (!bar->isVisibleTo(&form))
            continue;
        QStringList folded;
        // An entry is folded when its geometry is not wholly inside the bar's rect; hidden actions
        // are ignored.
        for (QAction* a : bar->actions())
            if (a->isVisible() && !bar->rect().contains(bar->actionGeometry(a)))
                folded << a->text().trimmed();
        const auto* more = bar->findChild<const QToolButton*>(QStringLiteral("qt_menubar_ext_button"));
        // The extension button can show while no entry's geometry falls outside the bar. A
        // placeholder entry then still reports the bar as folded.
        if (more && more->isVisibleTo(bar) && folded.isEmpty())
            folded << QStringLiteral("(entries behind the extension button)");
        if (!folded.isEmpty())
            out << QStringLiteral("the menu bar folds away: %1").arg(folded.join(QStringLiteral(", ")));
    }
}

}  // namespace

QStringList textFitProblems(const QWidget& form)
{
    QStringList out;
    std::vector<const QWidget*> shown;
    for (const QWidget* w : form.findChildren<const QWidget*>()) {
        // Skipped are windows such as dialogs, widgets that are not platform classes, widgets
        // hidden relative to the form, and controls on covered pages.
        if (w->isWindow() || !isControl(w) || !w->isVisibleTo(&form) || coveredByAnotherPage(w, form))
            continue;
        // Every shown control is kept for the overlap pass, even one without text, since a text
        // control may lie under it.
        shown.push_back(w);
        if (!carriesText(w))
            continue;
        if (auto* l = qobject_cast<const QLabel*>(w))
            checkLabel(l, out);
        else if (auto* b = qobject_cast<const QAbstractButton*>(w))
            checkButton(b, out);
        else if (auto* g = qobject_cast<const QGroupBox*>(w))
            checkFrame(g, out);
        else if (auto* t = qobject_cast<const platform::TextBox*>(w))
            checkTextBox(t, out);
        // The place check runs for every control that carries text, whichever measuring check
        // applied to it.
        checkPlace(w, out);
    }
    for (size_t i = 0; i < shown.size(); ++i) {
        // Each unordered pair is compared once, because j starts past i: 10 shown controls give 45
        // pairs.
        for (size_t j = i + 1; j < shown.size(); ++j) {
            const QWidget* a = shown[i];
            const QWidget* b = shown[j];
            // A pair is skipped when neither side carries text, when either side is a background,
            // or when one contains the other.
            if (!(carriesText(a) || carriesText(b)) || isBackground(a) || isBackground(b) || related(a, b))
                continue;
            if (overlaps(inForm(a, form), inForm(b, form)))
                out << QStringLiteral("%1 and %2 overlap").arg(describe(a), describe(b));
        }
    }
    checkMenuBars(form, out);
    return out;
}

void expectEveryTextFits(const QWidget& form, const QString& where)
{
    // ADD_FAILURE does not stop the test, so each problem becomes its own failure and all of them
    // are reported.
    for (const QString& problem : textFitProblems(form))
        ADD_FAILURE() << where.toStdString() << ": " << problem.toStdString();
}

std::string textFitScreenName(const ::testing::TestParamInfo<TextFitScreen>& info)
{
    // A case is named by its size, so the 1024×768 case runs as "1024x768".
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

platform::ScreenInfo textFitScreenInfo(const TextFitScreen& s)
{
    // The other fields come from the height alone or are fixed: for 1024×768 they are 745, 776, 15
    // and 15.
    return platform::ScreenInfo{s.width, s.height, s.height - 23, s.height + 8, 15, 15};
}
