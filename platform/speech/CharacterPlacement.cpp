// Where the character's figure and its word balloon stand on the screen.
#include "platform/speech/CharacterPlacement.h"

#include <algorithm>

namespace platform {

namespace {

constexpr int gap = 4;

bool clearOf(const QRect& r, const QList<QRect>& keepClear)
{
    return std::none_of(keepClear.begin(), keepClear.end(), [&](const QRect& k) { return k.intersects(r); });
}

// `r` moved the least way into `screen` (its top left corner wins when it is larger).
QRect inside(QRect r, const QRect& screen)
{
    r.moveLeft(std::max(screen.left(), std::min(r.left(), screen.right() + 1 - r.width())));
    r.moveTop(std::max(screen.top(), std::min(r.top(), screen.bottom() + 1 - r.height())));
    return r;
}

}  // namespace

double figureScale(const QRect& frame, const QRect& picture, const QList<QRect>& keepClear, double smallest)
{
    const QRect shown = picture.translated(frame.topLeft());
    const int height = picture.bottom() + 1;
    double scale = 1.0;
    for (const QRect& k : keepClear) {
        // Only an area that starts below the figure's top can be left free by shrinking.
        if (!k.intersects(shown) || k.top() <= frame.top() || height <= 0)
            continue;
        scale = std::min(scale, double(k.top() - frame.top()) / height);
    }
    return std::clamp(scale, smallest, 1.0);
}

BalloonPlace balloonPlace(const QRect& figure, const QRect& screen, const QList<QRect>& keepClear,
                          const std::function<QSize(int, BalloonSide)>& sizeFor, int width)
{
    QList<BalloonPlace> beside;
    const int room = figure.left() - gap - screen.left();
    if (room > 0) {
        const QSize s = sizeFor(room, BalloonSide::LeftOfFigure);
        const QRect r(QPoint(figure.left() - gap - s.width(), std::max(screen.top(), figure.top())), s);
        if (screen.contains(r))
            beside.append({r, BalloonSide::LeftOfFigure});
    }
    const QSize sb = sizeFor(width, BalloonSide::BelowFigure);
    const QRect below = inside(QRect(QPoint(figure.right() + 1 - sb.width(), figure.bottom() + 1 + gap), sb), screen);
    if (below.top() > figure.bottom())
        beside.append({below, BalloonSide::BelowFigure});
    const QSize sa = sizeFor(width, BalloonSide::AboveFigure);
    const QRect above = inside(QRect(QPoint(figure.right() + 1 - sa.width(), figure.top() - gap - sa.height()), sa), screen);
    if (above.bottom() < figure.top())
        beside.append({above, BalloonSide::AboveFigure});
    for (const BalloonPlace& p : beside)
        if (clearOf(p.rect, keepClear))
            return p;

    // Away from the figure the balloon has no tail.
    const QRect start = inside(QRect(below.topLeft(), sizeFor(width, BalloonSide::None)), screen);
    QRect r = start;
    for (bool moved = true; moved;) {
        moved = false;
        for (const QRect& k : keepClear) {
            if (k.intersects(r)) {
                r.moveTop(k.bottom() + 1 + gap);
                moved = true;
            }
        }
    }
    if (r.bottom() <= screen.bottom())
        return {r, BalloonSide::None};

    // No room clear of them all: the place beside the figure that covers least of them.
    auto covered = [&](const QRect& rect) {
        qint64 area = 0;
        for (const QRect& k : keepClear) {
            const QRect both = k.intersected(rect);
            area += qint64(both.width()) * both.height();
        }
        return area;
    };
    BalloonPlace best{start, BalloonSide::None};
    for (const BalloonPlace& p : beside)
        if (covered(p.rect) < covered(best.rect))
            best = p;
    return best;
}

}  // namespace platform
