// Where the character's figure and its word balloon stand on the screen, clear of the areas the
// screens ask them to leave free (the drill's practice log, the listening screen's boxes).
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

enum class BalloonSide { None, LeftOfFigure, BelowFigure, AboveFigure };

struct BalloonPlace {
    QRect rect;
    BalloonSide side = BalloonSide::None;
};

// The balloon's place beside the figure's picture `figure` (screen pixels). `sizeFor` gives the
// balloon's size with its text wrapped at a width and its tail towards the side given; `width` is its
// usual widest. In order: left of the figure, wrapped at the width of the room there (most texts stay
// on one line in the strip above the screens' panes); below it; above it. The first that stays on
// `screen` and clear of every area in `keepClear` wins. When none does, the balloon goes below the
// figure and further down past the areas it would cover; where that leaves the screen, it takes the
// place beside the figure that covers least of them.
BalloonPlace balloonPlace(const QRect& figure, const QRect& screen, const QList<QRect>& keepClear,
                          const std::function<QSize(int maxWidth, BalloonSide side)>& sizeFor, int width);

}  // namespace platform
