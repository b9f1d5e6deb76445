// Feeds small pictures of any pixels through the window shape taken from their alpha and the picture a
// shaped window draws without a compositor.
#include "fuzz/FuzzCheck.h"
#include "platform/WindowShape.h"

#include <QImage>
#include <QRegion>
#include <cstdint>
#include <cstdlib>

// Byte 0 and 1: width and height (1 to 48); byte 2: the picture's format; then four bytes a pixel (ARGB,
// missing ones transparent).
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 3)
        return 0;
    const int width = 1 + data[0] % 48, height = 1 + data[1] % 48;
    const QImage::Format formats[] = {QImage::Format_ARGB32, QImage::Format_ARGB32_Premultiplied,
                                      QImage::Format_RGB32, QImage::Format_RGBA8888};
    QImage argb(width, height, QImage::Format_ARGB32);
    std::size_t at = 3;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x, at += 4) {
            QRgb pixel = 0;
            for (std::size_t i = at; i < at + 4 && i < size; ++i)
                pixel = pixel << 8 | data[i];
            argb.setPixel(x, y, pixel);
        }
    const QImage picture = argb.convertToFormat(formats[data[2] % 4]);
    // The alpha each pixel has in the picture as given (a premultiplied one rounds its colours only).
    const QImage alphaOf = picture.convertToFormat(QImage::Format_ARGB32);

    const QRegion hard = platform::shapeFromAlpha(picture, false);
    const QRegion soft = platform::shapeFromAlpha(picture, true);
    check(picture.rect().contains(soft.boundingRect()) || soft.isEmpty());
    check((hard - soft).isEmpty());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int alpha = qAlpha(alphaOf.pixel(x, y));
            check(hard.contains(QPoint(x, y)) == (alpha >= 128));
            check(soft.contains(QPoint(x, y)) == (alpha > 0));
        }

    check(platform::pictureForShape(picture, true) == picture);
    const QImage solid = platform::pictureForShape(picture, false);
    check(solid.size() == picture.size());
    const QImage solidArgb = solid.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // What the shape shows is opaque; what it leaves out is not drawn over at all.
            const QRgb before = alphaOf.pixel(x, y), after = solidArgb.pixel(x, y);
            check(qAlpha(before) == 0 ? after == before : qAlpha(after) == 255);
        }
    return 0;
}
