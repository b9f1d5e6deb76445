// Window shapes from a picture's alpha, whether a compositing manager runs (X11: the owner of the
// _NET_WM_CM_Sn selection), and windows that let clicks through (X11 input shapes).
#include "platform/WindowShape.h"

#include <QGuiApplication>
#include <QWindow>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>
#include <cstdlib>
#include <vector>

#include <xcb/shape.h>
#include <xcb/xcb.h>

namespace platform {

namespace {

std::optional<bool>& compositorOverride()
{
    static std::optional<bool> o;
    return o;
}

xcb_connection_t* x11Connection()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// The X window of a widget that has one already (none is made for the asking). It is asked of the
// window's platform window: Qt makes a new X window when a window's flags call for it at its first show,
// and the widget's own id may still name the first one.
xcb_window_t x11Window(const QWidget* window)
{
    const QWindow* handle = window ? window->windowHandle() : nullptr;
    return handle && handle->handle() ? xcb_window_t(handle->winId()) : xcb_window_t(XCB_WINDOW_NONE);
}

bool x11CompositorRunning()
{
    xcb_connection_t* c = x11Connection();
    if (!c)
        return false;
    static xcb_atom_t selection = XCB_ATOM_NONE;
    if (selection == XCB_ATOM_NONE) {
        // Qt's windows live on the X screen of the display's default screen number.
        const QByteArray display = qgetenv("DISPLAY");
        const int dot = display.lastIndexOf('.');
        const int colon = display.lastIndexOf(':');
        const int screen = dot > colon ? display.mid(dot + 1).toInt() : 0;
        const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(screen);
        xcb_intern_atom_reply_t* atom =
            xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(name.size()), name.constData()), nullptr);
        if (!atom)
            return false;
        selection = atom->atom;
        free(atom);
    }
    xcb_get_selection_owner_reply_t* owner =
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selection), nullptr);
    const bool running = owner && owner->owner != XCB_WINDOW_NONE;
    free(owner);
    return running;
}

}  // namespace

bool compositorRunning()
{
    if (compositorOverride())
        return *compositorOverride();
    return x11CompositorRunning();
}

void overrideCompositorForTests(std::optional<bool> running)
{
    compositorOverride() = running;
}

QRegion shapeFromAlpha(const QImage& picture, bool translucentEdges)
{
    if (picture.isNull())
        return {};
    if (!picture.hasAlphaChannel())
        return QRegion(picture.rect());
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    const int least = translucentEdges ? 1 : 128;
    // Rows with the same runs as the row above extend its rectangles down instead of adding new ones.
    QRegion shape;
    std::vector<QRect> band, runs;
    auto flush = [&] {
        for (const QRect& r : band)
            shape += r;
        band.clear();
    };
    for (int y = 0; y < argb.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        runs.clear();
        for (int x = 0; x < argb.width();) {
            if (qAlpha(line[x]) < least) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < argb.width() && qAlpha(line[x]) >= least)
                ++x;
            runs.emplace_back(start, y, x - start, 1);
        }
        const bool same = runs.size() == band.size()
                          && std::equal(runs.begin(), runs.end(), band.begin(), [](const QRect& a, const QRect& b) {
                                 return a.left() == b.left() && a.width() == b.width();
                             });
        if (same && !band.empty() && band.front().bottom() == y - 1) {
            for (QRect& r : band)
                r.setBottom(y);
            continue;
        }
        flush();
        band = runs;
    }
    flush();
    return shape;
}

QImage shapeWindow(QWidget* window, const QImage& picture)
{
    // One question to the window system serves the mask and the picture.
    const bool compositor = compositorRunning();
    if (window) {
        QRegion shape = shapeFromAlpha(picture, compositor);
        // An empty mask would show the whole window: a wholly transparent picture shows nothing instead.
        if (shape.isEmpty())
            shape = QRegion(-1, -1, 1, 1);
        if (shape != window->mask())
            window->setMask(shape);
    }
    return pictureForShape(picture, compositor);
}

QImage pictureForShape(const QImage& picture, bool compositor)
{
    if (compositor || picture.isNull() || !picture.hasAlphaChannel())
        return picture;
    // Unpremultiplied, a soft edge keeps the colour it was drawn in; made opaque, it shows that colour
    // instead of its share of it over black.
    QImage solid = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < solid.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(solid.scanLine(y));
        for (int x = 0; x < solid.width(); ++x)
            if (qAlpha(line[x]) > 0)
                line[x] |= 0xff000000u;
    }
    return solid;
}

void passClicksThrough(QWidget* window)
{
    xcb_connection_t* c = x11Connection();
    const xcb_window_t w = x11Window(window);
    if (!c || w == XCB_WINDOW_NONE)
        return;
    xcb_shape_rectangles(c, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_INPUT, XCB_CLIP_ORDERING_UNSORTED, w, 0, 0, 0, nullptr);
    xcb_flush(c);
}

std::optional<QRegion> inputShape(const QWidget* window)
{
    xcb_connection_t* c = x11Connection();
    const xcb_window_t w = x11Window(window);
    if (!c || w == XCB_WINDOW_NONE)
        return std::nullopt;
    xcb_shape_get_rectangles_reply_t* reply =
        xcb_shape_get_rectangles_reply(c, xcb_shape_get_rectangles(c, w, XCB_SHAPE_SK_INPUT), nullptr);
    if (!reply)
        return std::nullopt;
    QRegion shape;
    const xcb_rectangle_t* rects = xcb_shape_get_rectangles_rectangles(reply);
    for (int i = 0; i < xcb_shape_get_rectangles_rectangles_length(reply); ++i)
        shape += QRect(rects[i].x, rects[i].y, rects[i].width, rects[i].height);
    std::free(reply);
    return shape;
}

}  // namespace platform
