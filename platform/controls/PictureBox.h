// The picture box: a drawing surface that keeps what was drawn (AutoRedraw), text output at the
// current position, lines, pictures, and room for child controls. Its surface() is the same place as a
// DrawingSurface, with the box's own font and current position, so a page laid out for the printer
// can be drawn on it unchanged.
#pragma once

#include "platform/controls/Control.h"
#include "platform/print/DrawingSurface.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QWidget>
#include <memory>

namespace platform {

inline constexpr int vbTwips = 1;
inline constexpr int vbPixels = 3;
// DrawMode values: the pen as it is, or the inverse of pen XOR what is shown (drawing twice erases).
inline constexpr int vbNotXorPen = 10;
inline constexpr int vbCopyPen = 13;

class PictureBox : public QWidget, public Control<PictureBox> {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);
    ~PictureBox() override;

    // Drawing coordinates: twips (the default) or pixels.
    int ScaleMode() const { return scaleMode_; }
    void setScaleMode(int mode) { scaleMode_ = mode; }
    double ScaleWidth() const;
    double ScaleHeight() const;
    // A scale of `units` over the box's height: y coordinates count in those units from then on.
    void setScaleHeight(double units);
    int DrawMode() const { return drawMode_; }
    void setDrawMode(int mode) { drawMode_ = mode; }
    bool AutoRedraw() const { return true; }
    // Drawing is always kept; the property is accepted for the screens that set it.
    void setAutoRedraw(bool) {}

    // Clears the drawing to the back colour and returns the current position to (0, 0).
    void Cls();
    // Prints a line of text at the current position, then moves to the start of the next line.
    // With `keepLine` the position stays after the text on the same line (the ";" form).
    void Print(const QString& text = {}, bool keepLine = false);
    double TextWidth(const QString& text) const;
    double TextHeight(const QString& text) const;
    double CurrentX() const;
    double CurrentY() const;
    void setCurrentX(double x);
    void setCurrentY(double y);
    // The box as a DrawingSurface: its font is the box's font, its position the box's CurrentX/Y.
    DrawingSurface& surface();
    // A line, or with `box` a rectangle (filled with `fill`), in the colour given (ForeColor when
    // invalid). The current position moves to the end point.
    void Line(double x1, double y1, double x2, double y2, const QColor& color = {}, bool box = false,
              bool fill = false);
    // Draws a picture scaled into the rectangle; a source rectangle picks part of it (pixels of the
    // picture). Width or height below 0 keep the picture's own size.
    void PaintPicture(const QPixmap& picture, double x, double y, double width = -1, double height = -1,
                      const QRect& source = {}, QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver);
    // The picture shown under the drawing (LoadPicture); a null pixmap removes it.
    void setPicture(const QPixmap& picture);
    const QPixmap& Picture() const { return picture_; }
    // The kept drawing, for painting code of the screens (start-screen animation, masks).
    QImage& image()
    {
        ensureImage();
        return image_;
    }
    // What the box shows now: back colour, picture and the drawing.
    QPixmap Image() const;

signals:
    void Click();
    void DblClick();
    // Focus and key events reach a picture box that takes the focus (a screen sets its focus
    // policy; by default it does not).
    void GotFocus();
    void LostFocus();
    void KeyDown(int& KeyCode, int Shift);
    void KeyPress(int& KeyAscii);
    void KeyUp(int& KeyCode, int Shift);
    void MouseDown(int Button, int Shift, double X, double Y);
    void MouseMove(int Button, int Shift, double X, double Y);
    void MouseUp(int Button, int Shift, double X, double Y);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    class Surface;
    void ensureImage();
    double toPxX(double v) const;
    double toPxY(double v) const;
    double fromPxX(double px) const;
    double fromPxY(double px) const;
    void drawNotXor(const QPointF& a, const QPointF& b, const QColor& pen, bool box, bool fill);
    int scaleMode_ = vbTwips;
    double userScaleHeight_ = 0;  // > 0 once setScaleHeight chose a scale of its own
    int drawMode_ = vbCopyPen;
    std::unique_ptr<Surface> surface_;
    QImage image_;
    QPixmap picture_;
};

}  // namespace platform
