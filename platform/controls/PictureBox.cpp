// PictureBox: drawing kept in an image the size of the box, painted over the picture.
#include "platform/controls/PictureBox.h"

#include "platform/ScreenMetrics.h"
#include "platform/controls/ControlEvents.h"
#include "platform/forms/Forms.h"

#include <QFontMetricsF>
#include <QPainter>
#include <optional>

namespace platform {

// Adapts the box to DrawingSurface. Font style is read from and written to the box's own font.
// Sizes are converted from pixels into the box's scale units. Text and lines are drawn into image_
// and then a repaint is scheduled.
class PictureBox::Surface : public DrawingSurface {
public:
    explicit Surface(PictureBox* box) : box(box) {}

protected:
    FontStyle fontStyle() const override
    {
        const QFont f = box->font();
        return {f.family(), f.pointSizeF(), f.bold(), f.underline()};
    }
    void setFontStyle(const FontStyle& style) override
    {
        // Writing through the box's setters means Print's font changes become the box's font.
        box->setFontName(style.name);
        box->setFontSize(style.size);
        box->setFontBold(style.bold);
        box->setFontUnderline(style.underline);
    }
    double measure(const QString& text, const FontStyle& f) const override
    {
        // The width in pixels is converted to twips, or left as pixels under vbPixels.
        return box->fromPxX(metrics(f).horizontalAdvance(text));
    }
    double lineHeight(const FontStyle& f) const override { return box->fromPxY(metrics(f).height()); }
    // y is the top of the text line, so the baseline sits one ascent lower. With y at 0 and a 12
    // px ascent, the baseline is at 12 px.
    bool drawText(double x, double y, const QString& text, const FontStyle& f) override
    {
        box->ensureImage();
        QPainter p(&box->image_);
        const QFont font = qtFont(f);
        p.setFont(font);
        p.setPen(box->ForeColor());
        p.drawText(QPointF(box->toPxX(x), box->toPxY(y) + QFontMetricsF(font).ascent()), text);
        box->update();
        return true;
    }
    bool drawLine(double x1, double y1, double x2, double y2) override
    {
        box->ensureImage();
        QPainter p(&box->image_);
        // Lines drawn through the surface are always black, unlike Line, which uses ForeColor.
        p.setPen(QColor(Qt::black));
        p.drawLine(QPointF(box->toPxX(x1), box->toPxY(y1)), QPointF(box->toPxX(x2), box->toPxY(y2)));
        box->update();
        return true;
    }

private:
    // Measuring is frequent (line breaking measures every head it tries): the metrics of the last font
    // are kept.
    const QFontMetricsF& metrics(const FontStyle& f) const
    {
        const QFont font = qtFont(f);
        // The metrics are rebuilt only when the requested font differs from the last one. The
        // returned reference stays valid until a call with a different font.
        if (!cachedMetrics || cachedFont != font) {
            cachedFont = font;
            cachedMetrics.emplace(font);
        }
        return *cachedMetrics;
    }
    QFont qtFont(const FontStyle& f) const
    {
        QFont font = box->font();
        font.setFamily(f.name);
        // A size of zero or less keeps the box's own point size.
        if (f.size > 0)
            font.setPointSizeF(f.size);
        font.setBold(f.bold);
        font.setUnderline(f.underline);
        return font;
    }
    PictureBox* box;
    mutable QFont cachedFont;
    mutable std::optional<QFontMetricsF> cachedMetrics;
};

// Defined here, where Surface is a complete type, because std::unique_ptr needs the complete type
// to destroy it.
PictureBox::~PictureBox() = default;

DrawingSurface& PictureBox::surface() { return *surface_; }
// The current position lives on the surface, so Print, Line and these accessors share it.
double PictureBox::CurrentX() const { return surface_->CurrentX; }
double PictureBox::CurrentY() const { return surface_->CurrentY; }
void PictureBox::setCurrentX(double x) { surface_->CurrentX = x; }
void PictureBox::setCurrentY(double y) { surface_->CurrentY = y; }

PictureBox::PictureBox(QWidget* parent) : QWidget(parent), surface_(std::make_unique<Surface>(this))
{
    relayMouse(this, {.down = [this](int b, int s, double x, double y) { emit MouseDown(b, s, x, y); },
                      .move = [this](int b, int s, double x, double y) { emit MouseMove(b, s, x, y); },
                      .up = [this](int b, int s, double x, double y) { emit MouseUp(b, s, x, y); },
                      .click = [this] { emit Click(); },
                      .dblClick = [this] { emit DblClick(); }});
    relayFocusAndKeys(this);
    // The background is filled with the back colour, and the drawing image, transparent where
    // nothing is drawn, is painted over it.
    setAutoFillBackground(true);
    // The image starts at 1×1 and grows to the box's size on the first drawing (see ensureImage).
    image_ = QImage(1, 1, QImage::Format_ARGB32_Premultiplied);
    image_.fill(Qt::transparent);
}

// Units are twips unless ScaleMode is vbPixels. At 15 twips per pixel, 1440 twips becomes 96 px.
double PictureBox::toPxX(double v) const { return scaleMode_ == vbPixels ? v : v / ScreenMetrics::TwipsPerPixelX(); }
double PictureBox::toPxY(double v) const
{
    // A user ScaleHeight replaces the mode for y. With the box 200 px high and ScaleHeight 100, y
    // = 50 maps to 100 px.
    if (userScaleHeight_ > 0)
        return v * height() / userScaleHeight_;
    return scaleMode_ == vbPixels ? v : v / ScreenMetrics::TwipsPerPixelY();
}
double PictureBox::fromPxX(double px) const { return scaleMode_ == vbPixels ? px : px * ScreenMetrics::TwipsPerPixelX(); }
double PictureBox::fromPxY(double px) const
{
    // A box of zero height gives 0 rather than dividing by zero.
    if (userScaleHeight_ > 0)
        return height() > 0 ? px * userScaleHeight_ / height() : 0;
    return scaleMode_ == vbPixels ? px : px * ScreenMetrics::TwipsPerPixelY();
}

double PictureBox::ScaleWidth() const { return fromPxX(width()); }
double PictureBox::ScaleHeight() const { return userScaleHeight_ > 0 ? userScaleHeight_ : fromPxY(height()); }

// Zero or a negative value drops the user scale and returns to ScaleMode.
void PictureBox::setScaleHeight(double units) { userScaleHeight_ = units > 0 ? units : 0; }

// Cls clears only the drawing. The picture set with setPicture stays, and the current position
// returns to 0,0.
void PictureBox::Cls()
{
    image_.fill(Qt::transparent);
    surface_->CurrentX = 0;
    surface_->CurrentY = 0;
    update();
}

// The surface's second argument is the opposite of keepLine, so it is true when Print should move
// to a new line.
void PictureBox::Print(const QString& text, bool keepLine) { surface_->Print(text, !keepLine); }

double PictureBox::TextWidth(const QString& text) const { return surface_->TextWidth(text); }

double PictureBox::TextHeight(const QString& text) const
{
    // Counts newline-separated lines, so "a\nb" is 2 lines, each one box-font line high.
    const int lines = int(text.count(QLatin1Char('\n'))) + 1;
    return fromPxY(QFontMetricsF(font()).height() * lines);
}

void PictureBox::Line(double x1, double y1, double x2, double y2, const QColor& color, bool box, bool fill)
{
    ensureImage();
    QPainter p(&image_);
    // An invalid colour means "use ForeColor".
    const QColor c = color.isValid() ? color : ForeColor();
    p.setPen(c);
    const QPointF a(toPxX(x1), toPxY(y1));
    const QPointF b(toPxX(x2), toPxY(y2));
    if (drawMode_ == vbNotXorPen) {
        // The painter on image_ is ended before drawNotXor writes image_'s pixels directly.
        p.end();
        drawNotXor(a, b, c, box, fill);
    } else if (box) {
        // Normalizing lets the two corners be given in any order.
        const QRectF r = QRectF(a, b).normalized();
        if (fill)
            p.fillRect(r, c);
        else
            p.drawRect(r);
    } else {
        p.drawLine(a, b);
    }
    // The current position moves to the end point, in scale units, for every kind of shape.
    surface_->CurrentX = x2;
    surface_->CurrentY = y2;
    update();
}

void PictureBox::drawNotXor(const QPointF& a, const QPointF& b, const QColor& pen, bool box, bool fill)
{
    // Where the shape falls, each pixel becomes NOT (pen XOR the colour shown there now).
    QImage mask(image_.size(), QImage::Format_ARGB32);
    mask.fill(Qt::transparent);
    QPainter m(&mask);
    m.setPen(Qt::white);
    if (box && fill)
        m.fillRect(QRectF(a, b).normalized(), Qt::white);
    else if (box)
        m.drawRect(QRectF(a, b).normalized());
    else
        m.drawLine(a, b);
    m.end();
    const QRgb back = palette().color(backgroundRole()).rgb();
    const QRgb penRgb = pen.rgb();
    // What is shown is the drawing over the back colour: the soft edges of text, half ink and half
    // ground, are inverted as what they show, so inverted digits keep their whole shape.
    const auto over = [back](QRgb drawn) {
        const int a = qAlpha(drawn);
        const auto channel = [a](int ink, int ground) { return ink + (ground * (255 - a) + 127) / 255; };
        return qRgb(channel(qRed(drawn), qRed(back)), channel(qGreen(drawn), qGreen(back)),
                    channel(qBlue(drawn), qBlue(back)));
    };
    for (int y = 0; y < mask.height(); ++y) {
        const QRgb* mr = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
        QRgb* ir = reinterpret_cast<QRgb*>(image_.scanLine(y));
        for (int x = 0; x < mask.width(); ++x) {
            if (qAlpha(mr[x]) == 0)
                continue;
            // The result is opaque. Example: a black pen over white gives black, and over black
            // gives white.
            ir[x] = 0xFF000000u | (~(penRgb ^ over(ir[x])) & 0x00FFFFFFu);
        }
    }
}

void PictureBox::PaintPicture(const QPixmap& picture, double x, double y, double w, double h, const QRect& source,
                              QPainter::CompositionMode mode)
{
    if (picture.isNull())
        return;
    // A null source rectangle means the whole picture. A negative width or height keeps the
    // source's size in pixels; otherwise it is converted from scale units.
    const QRect src = source.isNull() ? picture.rect() : source;
    const double pw = w < 0 ? src.width() : toPxX(w);
    const double ph = h < 0 ? src.height() : toPxY(h);
    ensureImage();
    QPainter p(&image_);
    p.setCompositionMode(mode);
    p.drawPixmap(QRectF(toPxX(x), toPxY(y), pw, ph), picture, src);
    update();
}

void PictureBox::setPicture(const QPixmap& picture)
{
    // The picture is kept apart from the drawing and painted under it, so Cls leaves it in place.
    picture_ = picture;
    update();
}

QPixmap PictureBox::Image() const
{
    // The result is exactly the box's size: back colour, then picture, then drawing. Any part of a
    // drawing larger than the box is cut off.
    QPixmap out(size());
    out.fill(palette().color(backgroundRole()));
    QPainter p(&out);
    if (!picture_.isNull())
        p.drawPixmap(0, 0, picture_);
    p.drawImage(0, 0, image_);
    return out;
}

void PictureBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (!picture_.isNull())
        p.drawPixmap(0, 0, picture_);
    // The picture and the drawing both sit at the top left corner. The back colour under them
    // comes from the auto-filled background.
    p.drawImage(0, 0, image_);
}

void PictureBox::ensureImage()
{
    // The kept drawing grows with the box when something is drawn (a box only shown, or showing a
    // picture, never needs one its size) and is never cut when the box shrinks and grows again.
    const QSize need = image_.size().expandedTo(size());
    if (need != image_.size()) {
        QImage bigger(need, QImage::Format_ARGB32_Premultiplied);
        bigger.fill(Qt::transparent);
        QPainter p(&bigger);
        p.drawImage(0, 0, image_);
        p.end();
        image_ = bigger;
    }
}

}  // namespace platform
