// Window shapes from a picture's alpha, and whether a compositing manager runs (X11: the owner of the
// _NET_WM_CM_Sn selection).
#include "platform/WindowShape.h"

#include <QGuiApplication>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>
#include <vector>

#include <xcb/xcb.h>

namespace platform {

namespace {

std::optional<bool>& compositorOverride()
{
    static std::optional<bool> o;
    return o;
}

bool x11CompositorRunning()
{
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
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
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return false;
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

void shapeWindow(QWidget* window, const QImage& picture)
{
    if (!window)
        return;
    QRegion shape = shapeFromAlpha(picture, compositorRunning());
    // An empty mask would show the whole window: a wholly transparent picture shows nothing instead.
    if (shape.isEmpty())
        shape = QRegion(-1, -1, 1, 1);
    if (shape != window->mask())
        window->setMask(shape);
}

}  // namespace platform
