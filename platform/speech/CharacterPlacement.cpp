// Where the character's figure and its word balloon stand on the screen.
#include "platform/speech/CharacterPlacement.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>

namespace platform {

namespace {

constexpr int gap = 4;
constexpr int narrowest = 40;  // a balloon beside the figure needs at least this much room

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

// The square of the distance between the nearest points of two rectangles (0 when they touch).
qint64 distance(const QRect& a, const QRect& b)
{
    const qint64 dx = std::max({0, b.left() - a.right(), a.left() - b.right()});
    const qint64 dy = std::max({0, b.top() - a.bottom(), a.top() - b.bottom()});
    return dx * dx + dy * dy;
}

qint64 covered(const QRect& rect, const QList<QRect>& keepClear)
{
    qint64 area = 0;
    for (const QRect& k : keepClear) {
        const QRect both = k.intersected(rect);
        area += qint64(both.width()) * both.height();
    }
    return area;
}

// Left of the figure, its top level with the figure's, wrapped at the room up to the nearest area on
// its left; nullopt when the room left is too narrow or the balloon too tall for the screen.
std::optional<QRect> leftOfFigure(const QRect& figure, const QRect& screen, const QList<QRect>& keepClear,
                                  const std::function<QSize(int, BalloonSide)>& sizeFor)
{
    const int top = std::max(screen.top(), figure.top());
    int bound = screen.left();
    for (;;) {
        const int room = figure.left() - gap - bound;
        if (room < narrowest)
            return std::nullopt;
        const QSize s = sizeFor(room, BalloonSide::LeftOfFigure);
        const QRect r(QPoint(figure.left() - gap - s.width(), top), s);
        if (!screen.contains(r))
            return std::nullopt;
        int blocked = INT_MIN;
        for (const QRect& k : keepClear)
            if (k.intersects(r))
                blocked = std::max(blocked, k.right() + 1 + gap);
        if (blocked == INT_MIN)
            return r;
        if (blocked <= bound)
            return std::nullopt;
        bound = blocked;
    }
}

// The free place of size `s` nearest the figure: its corners and edges line up with the screen's,
// the figure's or an area's; nullopt when there is none.
std::optional<QRect> nearestFreePlace(const QSize& s, const QRect& figure, const QRect& screen,
                                      const QList<QRect>& blocked)
{
    QList<int> xs{figure.right() + 1 - s.width(), figure.left() - gap - s.width(), figure.right() + 1 + gap,
                  screen.left(), screen.right() + 1 - s.width()};
    QList<int> ys{figure.top(), figure.bottom() + 1 + gap, figure.top() - gap - s.height(), screen.top(),
                  screen.bottom() + 1 - s.height()};
    for (const QRect& k : blocked) {
        xs << k.right() + 1 + gap << k.left() - gap - s.width();
        ys << k.bottom() + 1 + gap << k.top() - gap - s.height();
    }
    std::optional<QRect> best;
    qint64 bestDistance = 0;
    for (int y : ys) {
        for (int x : xs) {
            const QRect r(QPoint(x, y), s);
            if (!screen.contains(r) || !clearOf(r, blocked))
                continue;
            const qint64 d = distance(r, figure);
            if (!best || d < bestDistance) {
                best = r;
                bestDistance = d;
            }
        }
    }
    return best;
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

QRect scaledPicture(const QRect& picture, double scale)
{
    return QRect(QPoint(int(std::floor(picture.left() * scale)), int(std::floor(picture.top() * scale))),
                 QPoint(int(std::ceil((picture.right() + 1) * scale)) - 1,
                        int(std::ceil((picture.bottom() + 1) * scale)) - 1));
}

FigurePlace figurePlace(const QRect& frame, const QRect& picture, const QList<QRect>& keepClear, double smallest,
                        const QRect& screen)
{
    const FigurePlace asked{frame.topLeft(), figureScale(frame, picture, keepClear, smallest)};
    QRect at = frame;
    for (int tries = 0; tries <= keepClear.size(); ++tries) {
        const double scale = figureScale(at, picture, keepClear, smallest);
        const QRect shown = scaledPicture(picture, scale).translated(at.topLeft());
        const auto hit = std::find_if(keepClear.begin(), keepClear.end(), [&](const QRect& k) { return k.intersects(shown); });
        if (hit == keepClear.end())
            return {at.topLeft(), scale};
        const int dx = hit->left() - gap - 1 - shown.right();
        if (shown.left() + dx < screen.left())
            break;
        at.translate(dx, 0);
    }
    return asked;
}

QList<QRect> titleBarButtons(const QRect& frame, const QRect& client)
{
    const int height = client.top() - frame.top();
    if (height <= 0 || frame.width() <= 0)
        return {};
    const int width = std::min(4 * height, frame.width() / 2);
    return {QRect(frame.left(), frame.top(), width, height), QRect(frame.right() + 1 - width, frame.top(), width, height)};
}

BalloonPlace balloonPlace(const QRect& figure, const QRect& screen, const QList<QRect>& keepClear,
                          const std::function<QSize(int, BalloonSide)>& sizeFor, int width)
{
    if (const auto left = leftOfFigure(figure, screen, keepClear, sizeFor))
        return {*left, BalloonSide::LeftOfFigure};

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
        if (p.side != BalloonSide::LeftOfFigure && clearOf(p.rect, keepClear))
            return p;

    // Away from the figure the balloon has no tail, and it leaves the figure itself free as well.
    QList<QRect> blocked = keepClear;
    blocked.append(figure);
    for (int w : {2 * width, 3 * width / 2, width, width / 2})
        if (const auto free = nearestFreePlace(sizeFor(w, BalloonSide::None), figure, screen, blocked))
            return {*free, BalloonSide::None};

    // No room clear of them all: the place beside the figure that covers least of them.
    BalloonPlace best{inside(QRect(below.topLeft(), sizeFor(width, BalloonSide::None)), screen), BalloonSide::None};
    for (const BalloonPlace& p : beside)
        if (covered(p.rect, keepClear) < covered(best.rect, keepClear))
            best = p;
    return best;
}

}  // namespace platform
