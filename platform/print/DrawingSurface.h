// What the printer and a picture box share as places to draw on: a font, a current position in twips,
// text measured and printed at that position, and straight lines. Code that lays out a page once for
// the screen and for paper draws on a DrawingSurface.
#pragma once

#include <QString>

namespace platform {

class DrawingSurface {
public:
    struct FontSpec {
        QString name = QStringLiteral("ＭＳ ゴシック");
        double size = 10.5;
        bool bold = false;
        bool underline = false;
    };

    virtual ~DrawingSurface() = default;

    QString FontName() const { return fontSpec().name; }
    void setFontName(const QString& name) { changeFont([&](FontSpec& f) { f.name = name; }); }
    double FontSize() const { return fontSpec().size; }
    void setFontSize(double points) { changeFont([&](FontSpec& f) { f.size = points; }); }
    bool FontBold() const { return fontSpec().bold; }
    void setFontBold(bool on) { changeFont([&](FontSpec& f) { f.bold = on; }); }
    bool FontUnderline() const { return fontSpec().underline; }
    void setFontUnderline(bool on) { changeFont([&](FontSpec& f) { f.underline = on; }); }

    double CurrentX = 0;
    double CurrentY = 0;

    double TextWidth(const QString& text) const { return measure(text, fontSpec()); }
    double TextHeight() const { return lineHeight(fontSpec()); }

    // Prints at the current position; without a line end the position moves to the end of the text,
    // with one it moves to the left edge of the next line.
    void Print(const QString& text, bool lineEnd = true);
    // A straight black line; the current position moves to its end.
    void Line(double x1, double y1, double x2, double y2);

protected:
    // The font in force; a surface whose font lives elsewhere (a control's own font) overrides both.
    virtual FontSpec fontSpec() const { return font; }
    virtual void setFontSpec(const FontSpec& f) { font = f; }

    virtual double measure(const QString& text, const FontSpec& f) const = 0;
    virtual double lineHeight(const FontSpec& f) const = 0;
    // Each returns false when the device failed.
    virtual bool drawText(double x, double y, const QString& text, const FontSpec& f) = 0;
    virtual bool drawLine(double x1, double y1, double x2, double y2) = 0;
    // Asked before anything is drawn; false draws nothing (a printer whose document cannot start).
    virtual bool readyToDraw() { return true; }
    // Told when a drawing call failed.
    virtual void drawingFailed() {}

    FontSpec font;

private:
    template <class Change>
    void changeFont(Change change)
    {
        FontSpec f = fontSpec();
        change(f);
        setFontSpec(f);
    }
};

}  // namespace platform
