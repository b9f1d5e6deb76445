// The answer-time gauge's pixels: the seconds under the bar must read as the seconds above it, inverted.
#pragma once

#include "platform/controls/PictureBox.h"

#include <QImage>
#include <cstdlib>

struct GaugeInversion {
    int worstDifference = 0;  // over red and green, 0 when every pixel is the exact inverse
    int inkPixels = 0;        // dark pixels of the digits on the plain ground
    int whitePixels = 0;      // light pixels inside the bar
};

// Compares the gauge drawn without its bar (`plain`) with the same seconds under the full bar
// (`inverted`): on a white ground blue ink shows white and white ground blue, edges in proportion.
inline GaugeInversion compareGaugeInversion(const QImage& plain, const QImage& inverted)
{
    GaugeInversion out;
    const QImage a = plain.convertToFormat(QImage::Format_RGB32);
    const QImage b = inverted.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < std::min(a.height(), b.height()); ++y)
        for (int x = 0; x < std::min(a.width(), b.width()); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            out.worstDifference = std::max({out.worstDifference, std::abs(qRed(q) - (255 - qRed(p))),
                                            std::abs(qGreen(q) - (255 - qGreen(p)))});
            out.inkPixels += qRed(p) < 128;
            out.whitePixels += qRed(q) > 127;
        }
    return out;
}

inline QImage gaugeImage(platform::PictureBox& gauge) { return gauge.Image().toImage(); }

// The first and last pixel columns that the seconds ink on the plain ground (-1 when none), above the
// bottom rows that a bar too low to see may still touch.
struct GaugeFigure {
    int left = -1;
    int right = -1;
};
inline GaugeFigure gaugeFigure(const QImage& plain)
{
    GaugeFigure out;
    const QImage a = plain.convertToFormat(QImage::Format_RGB32);
    for (int x = 0; x < a.width(); ++x)
        for (int y = 0; y + 2 < a.height(); ++y)
            if (qRed(a.pixel(x, y)) < 128) {
                if (out.left < 0)
                    out.left = x;
                out.right = x;
                break;
            }
    return out;
}
