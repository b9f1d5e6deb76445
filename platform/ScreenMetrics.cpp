// Screen metrics from the primary QScreen, overridable in tests, and the display-change notice.
#include "platform/ScreenMetrics.h"

#include <QGuiApplication>
#include <QList>
#include <QScreen>
#include <cmath>
#include <optional>

namespace platform {
namespace {

std::optional<ScreenInfo>& override()
{
    static std::optional<ScreenInfo> o;
    return o;
}

// Caption and frame heights of a standard window; the window system does not report them before a
// window is shown, so the maximized and full-screen heights use the common values.
constexpr int captionHeight = 23;
constexpr int frameThickness = 4;

QList<SysInfo*>& instances()
{
    static QList<SysInfo*> list;
    return list;
}

void watchScreens();

void watchScreen(QScreen* s)
{
    // Qt refuses unique connections to lambdas, so each screen is remembered once here instead.
    static QList<QScreen*> watched;
    if (!s || watched.contains(s))
        return;
    watched.append(s);
    QObject::connect(s, &QObject::destroyed, [s] { watched.removeAll(s); });
    QObject::connect(s, &QScreen::geometryChanged, s, [] { SysInfo::notifyDisplayChanged(); });
    QObject::connect(s, &QScreen::logicalDotsPerInchChanged, s, [] { SysInfo::notifyDisplayChanged(); });
}

void watchScreens()
{
    static bool done = false;
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (done || !app)
        return;
    done = true;
    watchScreen(QGuiApplication::primaryScreen());
    QObject::connect(app, &QGuiApplication::primaryScreenChanged, app, [](QScreen* s) {
        watchScreen(s);
        SysInfo::notifyDisplayChanged();
    });
}

}  // namespace

ScreenInfo ScreenMetrics::current()
{
    if (override())
        return *override();
    ScreenInfo info;
    QScreen* s = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::primaryScreen()
                                                                               : nullptr;
    if (s) {
        info.width = s->geometry().width();
        info.height = s->geometry().height();
        const int available = s->availableGeometry().height();
        info.fullScreenHeight = available - captionHeight;
        info.maximizedHeight = available + 2 * frameThickness;
        const double dpiX = s->logicalDotsPerInchX();
        const double dpiY = s->logicalDotsPerInchY();
        if (dpiX > 0)
            info.twipsPerPixelX = 1440.0 / dpiX;
        if (dpiY > 0)
            info.twipsPerPixelY = 1440.0 / dpiY;
    } else {
        info.fullScreenHeight = info.height - 40 - captionHeight;
        info.maximizedHeight = info.height - 40 + 2 * frameThickness;
    }
    return info;
}

int ScreenMetrics::GetSystemMetrics(int index)
{
    const ScreenInfo i = current();
    switch (index) {
    case SM_CXSCREEN: return i.width;
    case SM_CYSCREEN: return i.height;
    case SM_CYFULLSCREEN: return i.fullScreenHeight;
    case SM_CYMAXIMIZED: return i.maximizedHeight;
    default: return 0;
    }
}

double ScreenMetrics::TwipsPerPixelX() { return current().twipsPerPixelX; }
double ScreenMetrics::TwipsPerPixelY() { return current().twipsPerPixelY; }

int ScreenMetrics::toPixelsX(double twips) { return static_cast<int>(std::lround(twips / TwipsPerPixelX())); }
int ScreenMetrics::toPixelsY(double twips) { return static_cast<int>(std::lround(twips / TwipsPerPixelY())); }
double ScreenMetrics::toTwipsX(int pixels) { return pixels * TwipsPerPixelX(); }
double ScreenMetrics::toTwipsY(int pixels) { return pixels * TwipsPerPixelY(); }

QRect ScreenMetrics::toPixels(double left, double top, double width, double height)
{
    // Edges are rounded, not sizes, so that neighbours placed edge to edge in twips stay edge to edge.
    const int x = toPixelsX(left);
    const int y = toPixelsY(top);
    return QRect(x, y, toPixelsX(left + width) - x, toPixelsY(top + height) - y);
}

void ScreenMetrics::overrideForTests(const ScreenInfo& info) { override() = info; }
void ScreenMetrics::clearOverride() { override().reset(); }

SysInfo::SysInfo(QObject* parent) : QObject(parent)
{
    watchScreens();
    instances().append(this);
}

SysInfo::~SysInfo() { instances().removeAll(this); }

void SysInfo::notifyDisplayChanged()
{
    // A handler may unload a form and with it other SysInfo controls: walk a copy and skip the gone.
    const QList<SysInfo*> snapshot = instances();
    for (SysInfo* s : snapshot)
        if (instances().contains(s))
            emit s->DisplayChanged();
}

}  // namespace platform
