// Measuring texts against the controls that show them, with the style's own frames and margins.
#include "platform/controls/TextRoom.h"

#include "platform/ScreenMetrics.h"
#include "platform/controls/Label.h"
#include "platform/controls/TextBox.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOption>
#include <QTextDocument>
#include <QTextEdit>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace platform::textroom {
namespace {

// Copies the control's own font and changes only its size, so the measurement uses the family and
// style the control shows. Passing the control makes the metrics follow that widget's paint device
// resolution.
QFontMetrics metricsAt(const QWidget* control, double points)
{
    QFont f = control->font();
    f.setPointSizeF(points);
    return QFontMetrics(f, control);  // at the control's own resolution
}

// The style's frame of a one-line editor.
int editorFrame(const QWidget* box)
{
    // A TextBox is measured through its inner Qt editor: the style option is filled from that
    // editor and the pixel metric is asked for it. Any other widget is measured as itself.
    const QWidget* editor = box;
    if (auto* t = qobject_cast<const TextBox*>(box))
        editor = t->editor();
    QStyleOptionFrame opt;
    opt.initFrom(editor);
    return editor->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, editor);
}

// A line edit keeps two pixels either side of its text; one more for the caret at the end.
constexpr int editorMargin = 2;

// A line's height with the fonts that stand in for the first font's missing characters: Japanese
// text is drawn from a fallback font whose line may be taller.
int linePixels(const QFontMetrics& fm)
{
    // Takes the larger of the font's own height and the one-line height of a sample string, so a
    // taller fallback font can only raise the result, never lower it.
    return std::max(fm.height(), fm.size(Qt::TextSingleLine, QStringLiteral("漢あアAgy")).height());
}

}  // namespace

double lineHeight(const QWidget* control, double points)
{
    // The pixel height from linePixels becomes vertical twips through ScreenMetrics.
    return ScreenMetrics::toTwipsY(linePixels(metricsAt(control, points)));
}

double textWidth(const QWidget* control, double points, const QString& text)
{
    // With TextShowMnemonic an ampersand that marks an access key adds no width, and "&&" counts
    // as one ampersand, as in a shown caption.
    return ScreenMetrics::toTwipsX(metricsAt(control, points).size(Qt::TextShowMnemonic, text).width());
}

double wrappedHeight(const QWidget* control, double points, double width, const QString& text)
{
    // The width is turned into pixels, and the height of 1 << 20 (1,048,576 pixels) means only the
    // width limits wrapping. The height of the returned rect covers every wrapped line.
    const QRect r = metricsAt(control, points).boundingRect(QRect(0, 0, ScreenMetrics::toPixelsX(width), 1 << 20),
                                                             Qt::TextWordWrap, text);
    return ScreenMetrics::toTwipsY(r.height());
}

QSizeF paneSize(const QTextEdit* pane, double points, const QString& text)
{
    // A separate document with the pane's font at `points` and the pane's own document margin, so
    // the pane's own document is left untouched.
    QTextDocument doc;
    QFont f = pane->font();
    f.setPointSizeF(points);
    doc.setDefaultFont(f);
    doc.setDocumentMargin(pane->document()->documentMargin());
    doc.setPlainText(text);
    // Laid out without wrapping: the widest row gives the width, the rows the height.
    const QSizeF inside = doc.size();
    // The frame is counted on both sides. The width gets one pixel more, the height none: inside
    // 120.3 wide with a frame width of 1 gives 121 + 2 + 1 = 124 pixels.
    const int frame = 2 * pane->frameWidth();
    return {ScreenMetrics::toTwipsX(int(std::ceil(inside.width())) + frame + 1),
            ScreenMetrics::toTwipsY(int(std::ceil(inside.height())) + frame)};
}

double boxHeight(const QWidget* box, double points)
{
    // One line plus the editor frame at top and bottom: a 16-pixel line with a 2-pixel frame gives
    // 20 pixels.
    return ScreenMetrics::toTwipsY(linePixels(metricsAt(box, points)) + 2 * editorFrame(box));
}

double boxWidth(const QWidget* box, double points, const QString& widest)
{
    const int text = metricsAt(box, points).horizontalAdvance(widest);
    // The text's advance plus frame and margin on both sides plus one pixel for the caret: an
    // 80-pixel advance with a 2-pixel frame gives 80 + 2 × 4 + 1 = 89 pixels.
    return ScreenMetrics::toTwipsX(text + 2 * (editorFrame(box) + editorMargin) + 1);
}

double optionWidth(const QWidget* option, double points, const QString& caption)
{
    QStyleOptionButton opt;
    opt.initFrom(option);
    // A large nominal rect, so the style places the contents without clipping them.
    // contents.left() is then the room the indicator and its spacing take before the caption.
    opt.rect = QRect(0, 0, 1000, 100);
    // Decided by class name, so a QCheckBox and its subclasses take the check-box element and
    // every other widget the radio-button one.
    const bool check = option->inherits("QCheckBox");
    const QRect contents = option->style()->subElementRect(
        check ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &opt, option);
    return ScreenMetrics::toTwipsX(contents.left() + metricsAt(option, points).size(Qt::TextShowMnemonic, caption).width() + 1);
}

double buttonWidth(const QWidget* button, double points, const QString& caption)
{
    QStyleOptionButton opt;
    opt.initFrom(button);
    opt.rect = QRect(0, 0, 1000, 100);
    const QRect contents = button->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, button);
    // 1000 - contents.width() is the part of a 1000-pixel button that the style keeps for bevel
    // and padding on both sides. Contents 980 wide give 20 pixels plus the caption.
    return ScreenMetrics::toTwipsX(1000 - contents.width() + metricsAt(button, points).size(Qt::TextShowMnemonic, caption).width());
}

double buttonHeight(const QWidget* button, double points)
{
    QStyleOptionButton opt;
    opt.initFrom(button);
    opt.rect = QRect(0, 0, 1000, 100);
    const QRect contents = button->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, button);
    // The same for height: what the style keeps out of 100 pixels, plus one line of the caption
    // font.
    return ScreenMetrics::toTwipsY(100 - contents.height() + linePixels(metricsAt(button, points)));
}

QRect frameCaptionRect(const QWidget* frame)
{
    // A Frame with visible caption lines uses their geometry as laid out. A hidden or absent
    // caption falls through to the group-box case.
    if (auto* f = qobject_cast<const Frame*>(frame); f && f->captionLines() && !f->captionLines()->isHidden())
        return f->captionLines()->geometry();
    auto* g = qobject_cast<const QGroupBox*>(frame);
    // With no group box or no title the rect is empty, and belowFrameCaption then gives 0.
    if (!g || g->title().isEmpty())
        return {};
    QStyleOptionGroupBox opt;
    opt.initFrom(g);
    opt.text = g->title();
    opt.lineWidth = 1;
    opt.midLineWidth = 0;
    opt.textAlignment = g->alignment();
    // The option is filled the way a group box is painted, so the label rect the style returns
    // matches where the title is drawn.
    opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    opt.features = g->isFlat() ? QStyleOptionFrame::Flat : QStyleOptionFrame::None;
    return g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
}

double belowFrameCaption(const QWidget* frame)
{
    const QRect caption = frameCaptionRect(frame);
    // bottom() is the caption's last pixel row, so +2 leaves a one-pixel gap. A caption from 0
    // with height 15 has bottom 14 and gives 16 pixels.
    return caption.isEmpty() ? 0 : ScreenMetrics::toTwipsY(caption.bottom() + 2);
}

}  // namespace platform::textroom
