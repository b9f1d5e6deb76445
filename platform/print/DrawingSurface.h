// What the printer and a picture box share as places to draw on: a font, a current position in twips,
// text measured and printed at that position, and straight lines. Code that lays out a page once for
// the screen and for paper draws on a DrawingSurface.
#pragma once

#include <QString>

namespace platform {

class DrawingSurface {
public:
    struct FontStyle {
        QString name = QStringLiteral("ＭＳ ゴシック");
        double size = 10.5;
        bool bold = false;
        bool underline = false;
    };

    virtual ~DrawingSurface() = default;

    QString FontName() const { return fontStyle().name; }
    void setFontName(const QString& name) { changeFont([&](FontStyle& f) { f.name = name; }); }
    double FontSize() const { return fontStyle().size; }
    void setFontSize(double points) { changeFont([&](FontStyle& f) { f.size = points; }); }
    bool FontBold() const { return fontStyle().bold; }
    void setFontBold(bool on) { changeFont([&](FontStyle& f) { f.bold = on; }); }
    bool FontUnderline() const { return fontStyle().underline; }
    void setFontUnderline(bool on) { changeFont([&](FontStyle& f) { f.underline = on; }); }

    double CurrentX = 0;
    double CurrentY = 0;

    double TextWidth(const QString& text) const { return measure(text, fontStyle()); }
    double TextHeight() const { return lineHeight(fontStyle()); }

    // Prints at the current position; without a line end the position moves to the end of the text,
    // with one it moves to the left edge of the next line.
    void Print(const QString& text, bool lineEnd = true);
    // A straight black line; the current position moves to its end.
    void Line(double x1, double y1, double x2, double y2);

protected:
    // The font in force; a surface whose font lives elsewhere (a control's own font) overrides both.
    virtual FontStyle fontStyle() const { return font; }
    virtual void setFontStyle(const FontStyle& f) { font = f; }

    virtual double measure(const QString& text, const FontStyle& f) const = 0;
    virtual double lineHeight(const FontStyle& f) const = 0;
    // Each returns false when the device failed.
    virtual bool drawText(double x, double y, const QString& text, const FontStyle& f) = 0;
    virtual bool drawLine(double x1, double y1, double x2, double y2) = 0;
    // Asked before anything is drawn; false draws nothing (a printer whose document cannot start).
    virtual bool readyToDraw() { return true; }
    // Told when a drawing call failed.
    virtual void drawingFailed() {}

    FontStyle font;

private:
    template <class Change>
    void changeFont(Change change)
    {
        FontStyle f = fontStyle();
        change(f);
        setFontStyle(f);
    }
};

}  // namespace platform
