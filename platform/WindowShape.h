// Windows cut to the shape of their picture, so that they show only the picture on every desktop.
#pragma once

#include <QImage>
#include <QRegion>
#include <optional>

class QWidget;

namespace platform {

// True while a compositing manager runs on the desktop, so that a window's translucent pixels blend
// with what lies under it. Without one (or off X11) they would show over black.
bool compositorRunning();
// Tests: a fixed answer, or the desktop's again with nullopt.
void overrideCompositorForTests(std::optional<bool> running);

// The pixels of `picture` that a window shaped by it shows: with `translucentEdges` every pixel the
// picture touches at all, else only those at least half opaque (a hard edge, as a shape without a
// compositor needs).
QRegion shapeFromAlpha(const QImage& picture, bool translucentEdges);

// Cuts `window` to the shape of `picture` (drawn at the window's top left), taking the desktop's
// compositor into account, and returns the picture as the window must draw it (pictureForShape). The
// mask changes only when the shape does.
QImage shapeWindow(QWidget* window, const QImage& picture);

// `picture` as a window shaped by it draws it: without a compositor the pixels the shape keeps are
// made opaque in their own colour (a half-transparent edge would show over black there).
QImage pictureForShape(const QImage& picture, bool compositor);

// Clicks on `window` go through it to what lies beneath (X11: an empty input shape). Call it once the
// window is shown; moves and resizes keep it.
void passClicksThrough(QWidget* window);
// The area of `window` that takes clicks, as the window system holds it; nullopt where it cannot be
// asked (off X11, or a window not created yet).
std::optional<QRegion> inputShape(const QWidget* window);

}  // namespace platform
