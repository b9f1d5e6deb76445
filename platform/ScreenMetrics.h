// Screen size, twips per pixel and the display-change notice, read by every screen's layout.
#pragma once

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace platform {

// Indexes of the system metrics the layouts read.
inline constexpr int SM_CXSCREEN = 0;
inline constexpr int SM_CYSCREEN = 1;
inline constexpr int SM_CYFULLSCREEN = 17;
inline constexpr int SM_CYMAXIMIZED = 62;

struct ScreenInfo {
    int width = 1024;             // pixels of the primary screen
    int height = 768;
    int fullScreenHeight = 0;     // client height of a full-screen window (below a caption)
    int maximizedHeight = 0;      // outer height of a maximized window
    double twipsPerPixelX = 15;   // 1440 twips to the inch, so 15 at 96 dpi
    double twipsPerPixelY = 15;
};

class ScreenMetrics {
public:
    // The primary screen as the window system reports it, or the values a test installed.
    static ScreenInfo current();
    // Pixels for one of the SM_ indexes above; 0 for an index the layouts never read.
    static int GetSystemMetrics(int index);
    static double TwipsPerPixelX();
    static double TwipsPerPixelY();

    // Twips to pixels and back. Every widget boundary converts through these four.
    static int toPixelsX(double twips);
    static int toPixelsY(double twips);
    static double toTwipsX(int pixels);
    static double toTwipsY(int pixels);
    static QRect toPixels(double left, double top, double width, double height);

    static void overrideForTests(const ScreenInfo& info);
    static void clearOverride();
};

// The system-information control: put one on a form and connect its DisplayChanged to the form's
// handler. Every instance raises it when the primary screen's geometry or resolution changes.
class SysInfo : public QObject {
    Q_OBJECT
public:
    explicit SysInfo(QObject* parent = nullptr);
    ~SysInfo() override;

    // Raises DisplayChanged on every instance, as a display change does (tests call it after
    // installing new metrics).
    static void notifyDisplayChanged();

signals:
    void DisplayChanged();
};

}  // namespace platform
