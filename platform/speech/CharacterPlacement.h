// Where the character's figure and its word balloon stand on the screen, clear of the areas the
// screens ask them to leave free (the drill's panes, the listening screen's boxes, the menus, status
// bars and title-bar buttons of their windows).
#pragma once

#include <QList>
#include <QRect>
#include <QSize>
#include <functional>

namespace platform {

// The figure keeps the place it was moved to. Where an area to keep clear starts below that place,
// the figure shrinks (to `smallest` at most) so that its picture ends above the area. `frame` is the
// figure's window at its natural size, `picture` the opaque part of its frames inside it.
double figureScale(const QRect& frame, const QRect& picture, const QList<QRect>& keepClear, double smallest);

// The opaque part `picture` of the figure's frames in its window shrunk to `scale` (whole pixels that
// cover it).
QRect scaledPicture(const QRect& picture, double scale);

struct FigurePlace {
    QPoint topLeft;  // of the figure's window
    double scale = 1.0;
};

// The figure's place near `frame`'s top left: shrunk as `figureScale` says, then, where its picture
// still covers an area (one at its own height, such as a window's title-bar buttons), moved left past
// it as far as `screen` allows. Where no such place is free, the place asked, shrunk.
FigurePlace figurePlace(const QRect& frame, const QRect& picture, const QList<QRect>& keepClear, double smallest,
                        const QRect& screen);

// The buttons of a window's title bar: both ends of the strip between the window's frame and its
// client area, as wide as four times the strip is high (the window manager draws them; their exact
// places are not known). None without a title bar.
QList<QRect> titleBarButtons(const QRect& frame, const QRect& client);

enum class BalloonSide { None, LeftOfFigure, BelowFigure, AboveFigure };

struct BalloonPlace {
    QRect rect;
    BalloonSide side = BalloonSide::None;
};

// The balloon's place beside the figure's picture `figure` (screen pixels). `sizeFor` gives the
// balloon's size with its text wrapped at a width and its tail towards the side given; `width` is its
// usual widest. In order, the first that stays on `screen` and clear of every area in `keepClear`:
// left of the figure, wrapped at the room there up to the nearest area on its left; below it; above
// it; then, without a tail, the free place nearest the figure, wrapped at twice, one and a half times,
// once or half the usual width (the widest that finds room). When none is free, the place beside the
// figure that covers least of the areas.
BalloonPlace balloonPlace(const QRect& figure, const QRect& screen, const QList<QRect>& keepClear,
                          const std::function<QSize(int maxWidth, BalloonSide side)>& sizeFor, int width);

}  // namespace platform
