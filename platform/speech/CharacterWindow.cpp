// The character's window: figure, animations and word balloon, each window cut to its own picture.
#include "platform/speech/CharacterWindow.h"

#include "platform/WindowShape.h"
#include "platform/controls/Common.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QScreen>
#include <QWindow>  // the focus-change signal carries one
#include <cmath>

namespace platform {

namespace {

constexpr int paddingX = 10;
constexpr int paddingY = 5;
constexpr int border = 2;
constexpr int radius = 10;
constexpr int tail = 12;       // how far the tail reaches out of the box
constexpr int tailBase = 8;    // half the tail's width where it meets the box
constexpr int balloonWidth = 420;
// Small enough to stand in the strip of a menu bar and a status bar above a window's panes.
constexpr double smallestFigure = 1.0 / 3;

// The part of the balloon without the tail. The tail strip of `tail` pixels is taken off the side
// facing the figure: the right when left of it, the top when below it, the bottom when above it.
QRect balloonBox(const QRect& all, BalloonSide side)
{
    switch (side) {
    case BalloonSide::LeftOfFigure: return all.adjusted(0, 0, -tail, 0);
    case BalloonSide::BelowFigure: return all.adjusted(0, tail, 0, 0);
    case BalloonSide::AboveFigure: return all.adjusted(0, 0, 0, -tail);
    case BalloonSide::None: break;
    }
    return all;
}

// The text is measured with word wrap in an effectively unbounded height. If the measured width
// still exceeds `width`, some single word is too wide, so wrapping anywhere is added. sizeFor and
// picture both use this, so they wrap alike.
int textFlags(const QFontMetrics& fm, int width, const QString& text)
{
    const int words = Qt::TextWordWrap;
    // A word wider than the balloon is broken inside rather than cut off.
    if (fm.boundingRect(QRect(0, 0, width, 1 << 20), words, text).width() > width)
        return words | Qt::TextWrapAnywhere;
    return words;
}

}  // namespace

// A tooltip window that takes neither focus nor input, so showing the balloon never steals focus
// or clicks.
CharacterBalloon::CharacterBalloon()
{
    setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus
                   | Qt::WindowTransparentForInput);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TranslucentBackground);
}

void CharacterBalloon::setText(const QString& text)
{
    m_text = text;
    redraw();
}

// The frame (2 × (10 + 2) = 24 px) and any sideways tail come off maxWidth before wrapping. For
// example, 420 to the left of the figure wraps at 420 − 24 − 12 = 384 and returns the text width
// plus 36. The max(1, …) keeps the wrap width positive for tiny maxWidth.
QSize CharacterBalloon::sizeFor(int maxWidth, BalloonSide side) const
{
    const int sideways = side == BalloonSide::LeftOfFigure ? tail : 0;
    const int upDown = side == BalloonSide::BelowFigure || side == BalloonSide::AboveFigure ? tail : 0;
    const int frame = 2 * (paddingX + border);
    const int width = std::max(1, maxWidth - frame - sideways);
    const QFontMetrics fm(font());
    const QRect text = fm.boundingRect(QRect(0, 0, width, 1 << 20), textFlags(fm, width, m_text), m_text);
    return {std::min(text.width(), width) + frame + sideways, text.height() + 2 * (paddingY + border) + upDown};
}

// m_tailAt is where the tail meets the box along its edge, relative to the balloon. It aims at the
// figure's centre, clamped to stay radius + tailBase (18 px) clear of the rounded corners. The
// outer max keeps the upper bound at or above the lower one when the box is shorter than 36 px.
void CharacterBalloon::place(const BalloonPlace& at, const QRect& figure)
{
    m_side = at.side;
    const QRect b = balloonBox(QRect(QPoint(0, 0), at.rect.size()), m_side);
    if (m_side == BalloonSide::LeftOfFigure)
        m_tailAt = std::clamp(figure.center().y() - at.rect.top(), b.top() + radius + tailBase,
                              std::max(b.top() + radius + tailBase, b.bottom() - radius - tailBase));
    else
        m_tailAt = std::clamp(figure.center().x() - at.rect.left(), b.left() + radius + tailBase,
                              std::max(b.left() + radius + tailBase, b.right() - radius - tailBase));
    // setGeometry's resize redraws and clears m_stale. If the size did not change, or the balloon
    // is hidden and no resize arrives, the flag is still set and the redraw happens here.
    m_stale = true;
    // A shown balloon draws itself anew in the resize.
    setGeometry(at.rect);
    if (m_stale)
        redraw();
}

QRect CharacterBalloon::box() const
{
    return balloonBox(rect(), m_side);
}

QImage CharacterBalloon::picture() const
{
    QImage image(size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Inset by half the pen width so the whole border stroke falls inside the image.
    const QRectF b = QRectF(box()).adjusted(border / 2.0, border / 2.0, -border / 2.0, -border / 2.0);
    QPainterPath shape;
    shape.addRoundedRect(b, radius, radius);
    QPolygonF pointer;
    switch (m_side) {
    case BalloonSide::LeftOfFigure:
        // The tail's base starts one pixel inside the box so the union below overlaps it and
        // yields a single outline.
        pointer << QPointF(b.right() - 1, m_tailAt - tailBase) << QPointF(b.right() + tail, m_tailAt)
                << QPointF(b.right() - 1, m_tailAt + tailBase);
        break;
    case BalloonSide::BelowFigure:
        pointer << QPointF(m_tailAt - tailBase, b.top() + 1) << QPointF(m_tailAt, b.top() - tail)
                << QPointF(m_tailAt + tailBase, b.top() + 1);
        break;
    case BalloonSide::AboveFigure:
        pointer << QPointF(m_tailAt - tailBase, b.bottom() - 1) << QPointF(m_tailAt, b.bottom() + tail)
                << QPointF(m_tailAt + tailBase, b.bottom() - 1);
        break;
    case BalloonSide::None: break;
    }
    if (!pointer.isEmpty()) {
        QPainterPath t;
        t.addPolygon(pointer);
        t.closeSubpath();
        // Merging gives one border around both box and tail, with no line where they join.
        shape = shape.united(t);
    }
    p.setPen(QPen(QColor(64, 64, 64), border));
    p.setBrush(QColor(255, 255, 240));
    p.drawPath(shape);
    p.setFont(font());
    p.setPen(Qt::black);
    const QRect text = box().adjusted(paddingX + border, paddingY + border, -paddingX - border, -paddingY - border);
    // The same text rectangle and flags as sizeFor measured, so the text fills the size that was
    // computed for it.
    p.drawText(text, textFlags(QFontMetrics(font()), text.width(), m_text), m_text);
    return image;
}

void CharacterBalloon::redraw()
{
    // paintEvent only draws m_shown, so every change of text, side or font must come through here.
    m_shown = shapeWindow(this, picture());
    m_stale = false;
    update();
}

void CharacterBalloon::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(0, 0, m_shown);
}

void CharacterBalloon::resizeEvent(QResizeEvent*)
{
    if (m_stale || m_shown.size() != size())
        redraw();
}

void CharacterBalloon::changeEvent(QEvent* event)
{
    // A new font changes the text's extent, so the picture is rebuilt at once.
    if (event->type() == QEvent::FontChange)
        redraw();
    QWidget::changeEvent(event);
}

CharacterWindow::CharacterWindow(const CharacterFrames& frames) : m_frames(frames)
{
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    // With no frames, a single transparent 128-pixel frame stands in, so first() and the frame
    // lookups below always find an image.
    if (m_frames.frames.isEmpty()) {
        QImage none(128, 128, QImage::Format_ARGB32_Premultiplied);
        none.fill(Qt::transparent);
        m_frames.frames.append(none);
    }
    m_scaled = m_frames.frames;
    for (const QImage& frame : m_frames.frames)
        m_picture |= shapeFromAlpha(frame, true).boundingRect();
    setFixedSize(m_frames.frames.first().size());
    m_place = pos();
    m_fitted = m_place;

    m_balloon = new CharacterBalloon;

    m_frameTimer.setInterval(m_frames.frameMillis);
    connect(&m_frameTimer, &QTimer::timeout, this, &CharacterWindow::nextFrame);
    m_blinkTimer.setInterval(4000);
    // A blink plays every 4 s, but only when idle: not speaking and no animation running.
    connect(&m_blinkTimer, &QTimer::timeout, this, [this] {
        if (!m_speaking && m_animation.isEmpty())
            play(QStringLiteral("Blink"));
    });
    m_blinkTimer.start();
    m_balloonLinger.setSingleShot(true);
    // After speech ends, the balloon stays 1.5 s before it hides.
    m_balloonLinger.setInterval(1500);
    connect(&m_balloonLinger, &QTimer::timeout, this, [this] {
        if (m_balloon)
            m_balloon->hide();
    });
    // Lumora's windows come and go and move: the figure and the balloon find their room again once
    // the window system has settled.
    m_refit.setSingleShot(true);
    // A zero-interval single shot merges every start within one pass of the event loop into one
    // refit. The order matters: followWindow sets m_place, fitFigure places and scales the figure
    // from it, and placeBalloon uses that result.
    m_refit.setInterval(0);
    connect(&m_refit, &QTimer::timeout, this, [this] {
        followWindow();
        fitFigure();
        placeBalloon();
    });
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &CharacterWindow::keepOnTop);
    showFrame();
}

CharacterWindow::~CharacterWindow()
{
    delete m_balloon;
}

void CharacterWindow::moveFigure(int x, int y, int speedMillis)
{
    if (m_move)
        m_move->stop();
    m_place = QPoint(x, y);
    m_anchor = nullptr;
    // The anchor is the window of the most recently added area still alive. m_fromCorner is the
    // offset from that window's top-right corner. For example, a frame with right edge 799 and top
    // 100 and a place of (700, 120) give (−100, 20), which followWindow reapplies when the window
    // moves.
    for (auto area = m_keepClear.crbegin(); area != m_keepClear.crend(); ++area) {
        if (*area) {
            m_anchor = (*area)->window();
            const QRect frame = m_anchor->frameGeometry();
            m_fromCorner = m_place - QPoint(frame.right() + 1, frame.top());
            break;
        }
    }
    // Hidden or with no speed, the figure jumps straight to its fitted place.
    if (speedMillis <= 0 || !isVisible()) {
        fitFigure();
        return;
    }
    auto* anim = new QPropertyAnimation(this, "pos", this);
    m_move = anim;
    // fitFigure runs after m_move is set, so it does not move the window itself. The animation
    // ends at the fitted place, lasting at most 1500 ms.
    fitFigure();
    anim->setEndValue(m_fitted);
    anim->setDuration(std::min(speedMillis, 1500));
    anim->start(QAbstractAnimation::DeleteWhenStopped);
}

void CharacterWindow::setBalloonFontSize(int points)
{
    if (!m_balloon || points <= 0)
        return;
    QFont f = m_balloon->font();
    f.setPointSize(points);
    m_balloon->setFont(f);
    placeBalloon();
}

void CharacterWindow::play(const QString& animation)
{
    // value() gives an empty list for an unknown name. A frame timer still running then stops
    // itself at its next tick in nextFrame.
    m_animation = m_frames.animations.value(animation);
    m_step = 0;
    if (m_animation.isEmpty())
        return;
    nextFrame();
    m_frameTimer.start();
}

void CharacterWindow::keepClearOf(QWidget* area)
{
    // Areas of screens since unloaded are gone: an unloaded form is deleted.
    m_keepClear.removeIf([](const QPointer<QWidget>& w) { return w.isNull(); });
    if (!area || m_keepClear.contains(area))
        return;
    m_keepClear.append(area);
    // Both the area and its window are watched, so moving or resizing either schedules a refit
    // through eventFilter.
    area->installEventFilter(this);
    area->window()->installEventFilter(this);
    m_refit.start();
}

void CharacterWindow::utteranceStarted(const QString& shown)
{
    m_balloonLinger.stop();
    m_speaking = true;
    // Speak repeats while m_speaking is set; see nextFrame.
    play(QStringLiteral("Speak"));
    if (!m_balloon)
        return;
    m_balloon->setText(shown);
    // An empty text, or a hidden figure, hides the balloon rather than showing an empty box.
    if (shown.isEmpty() || !isVisible()) {
        m_balloon->hide();
        return;
    }
    placeBalloon();
    m_balloon->show();
    m_balloon->raise();
    // Clicks on the balloon reach the window under it.
    passClicksThrough(m_balloon);
}

// Only the flag is cleared: the running Speak animation finishes its current round in nextFrame,
// and the linger timer hides the balloon later.
void CharacterWindow::utteranceEnded()
{
    m_speaking = false;
    m_balloonLinger.start();
}

// Unlike utteranceEnded, this ends everything at once: the idle frame shows and the balloon hides
// with its text cleared.
void CharacterWindow::stopped()
{
    m_speaking = false;
    m_animation.clear();
    m_frameTimer.stop();
    m_current = 0;
    m_balloonLinger.stop();
    if (m_balloon) {
        m_balloon->hide();
        m_balloon->setText({});
    }
    showFrame();
}

QString CharacterWindow::balloonText() const
{
    return m_balloon && m_balloon->isVisible() ? m_balloon->text() : QString();
}

bool CharacterWindow::balloonVisible() const
{
    return m_balloon && m_balloon->isVisible();
}

void CharacterWindow::nextFrame()
{
    if (m_animation.isEmpty()) {
        m_frameTimer.stop();
        return;
    }
    // The modulo wraps the step while speaking. For Speak {1, 0}, steps 0, 1, 2, 3 show frames 1,
    // 0, 1, 0. Once the step reaches the length and speech is over, the animation ends on frame 0.
    m_current = m_animation.value(m_step % m_animation.size());
    ++m_step;
    if (m_step >= m_animation.size() && !m_speaking) {
        m_animation.clear();
        m_frameTimer.stop();
        m_current = 0;
    }
    showFrame();
}

QImage CharacterWindow::currentFrame() const
{
    // The fallback to the first frame covers an index outside m_scaled.
    return m_scaled.value(m_current, m_scaled.first());
}

void CharacterWindow::showFrame()
{
    m_shown = shapeWindow(this, currentFrame());
    update();
}

void CharacterWindow::fitFigure()
{
    // Placement always works from the natural size, so repeated fits do not compound the
    // shrinking.
    const QSize natural = m_frames.frames.first().size();
    const FigurePlace place = figurePlace(QRect(m_place, natural), m_picture, areasToKeepClear(), smallestFigure, screenRect());
    const double scale = place.scale;
    m_fitted = place.topLeft;
    // Frames are rescaled only when the scale changes; at 1.0 the originals are used unresampled.
    // For example, 128 px at 1/3 gives lround(42.67) = 43 px.
    if (scale != m_scale) {
        m_scale = scale;
        const QSize size(std::max(1, int(std::lround(natural.width() * scale))),
                         std::max(1, int(std::lround(natural.height() * scale))));
        m_scaled.clear();
        for (const QImage& frame : m_frames.frames)
            m_scaled.append(scale == 1.0 ? frame
                                         : frame.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        setFixedSize(size);
    }
    // A move under way ends there itself.
    if (!m_move && pos() != m_fitted)
        move(m_fitted);
    // The frame is reshaped even when the scale is unchanged.
    showFrame();
}

void CharacterWindow::placeBalloon()
{
    // With no text there is no balloon to place.
    if (!m_balloon || m_balloon->text().isEmpty())
        return;
    const QRect figure = pictureOnScreen();
    const BalloonPlace at = balloonPlace(
        figure, screenRect(), areasToKeepClear(), [this](int maxWidth, BalloonSide side) { return m_balloon->sizeFor(maxWidth, side); },
        balloonWidth);
    m_balloon->place(at, figure);
}

void CharacterWindow::keepOnTop()
{
    // The offscreen platform of the tests has no stacking of windows.
    if (!isVisible() || QGuiApplication::platformName() == QLatin1String("offscreen"))
        return;
    // The balloon is raised after the figure so it stays above it.
    raise();
    if (m_balloon && m_balloon->isVisible())
        m_balloon->raise();
}

void CharacterWindow::followWindow()
{
    // While the anchor is hidden or minimized, m_place stays where it was.
    if (!m_anchor || !m_anchor->isVisible() || m_anchor->isMinimized())
        return;
    const QRect frame = m_anchor->frameGeometry();
    m_place = QPoint(frame.right() + 1, frame.top()) + m_fromCorner;
}

QList<QRect> CharacterWindow::areasToKeepClear() const
{
    QList<QRect> areas;
    QList<QWidget*> windows;
    for (const QPointer<QWidget>& w : m_keepClear) {
        // Areas whose widget is hidden or whose window is minimized are skipped. Each window is
        // gathered once, however many of its areas are listed.
        if (!w || !w->isVisible() || w->window()->isMinimized())
            continue;
        areas.append(QRect(w->mapToGlobal(QPoint(0, 0)), w->size()));
        if (!windows.contains(w->window()))
            windows.append(w->window());
    }
    // The parts of those windows the learner reaches for at any time.
    for (QWidget* window : windows) {
        areas += titleBarButtons(window->frameGeometry(), window->geometry());
        for (const QMenuBar* bar : window->findChildren<QMenuBar*>()) {
            if (!bar->isVisible())
                continue;
            for (QAction* item : bar->actions()) {
                const QRect r = bar->actionGeometry(item);
                if (item->isVisible() && !r.isEmpty())
                    areas.append(QRect(bar->mapToGlobal(r.topLeft()), r.size()));
            }
        }
        for (const StatusBar* bar : window->findChildren<StatusBar*>()) {
            // The status bar's children's rectangle stands for its panels, not the whole bar.
            const QRect panels = bar->childrenRect();
            if (bar->isVisible() && !panels.isEmpty())
                areas.append(QRect(bar->mapToGlobal(panels.topLeft()), panels.size()));
        }
    }
    return areas;
}

QRect CharacterWindow::pictureOnScreen() const
{
    return scaledPicture(m_picture, m_scale).translated(pos());
}

QRect CharacterWindow::screenRect() const
{
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    // With no screen at all, a 1024×768 rectangle is assumed.
    return s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
}

void CharacterWindow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(0, 0, m_shown);
}

void CharacterWindow::moveEvent(QMoveEvent*)
{
    // This also fires at each step of a move animation, so the balloon travels with the figure.
    if (balloonVisible())
        placeBalloon();
}

void CharacterWindow::showEvent(QShowEvent*)
{
    // The figure is fitted on showing, since moveFigure skips the animation while it is hidden.
    fitFigure();
    keepOnTop();
}

void CharacterWindow::hideEvent(QHideEvent*)
{
    if (m_balloon)
        m_balloon->hide();
}

bool CharacterWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Events from the watched areas and their windows that can change free room schedule one
    // refit. Activating a watched window puts the figure back on top.
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::WindowStateChange:
        m_refit.start();
        break;
    case QEvent::WindowActivate:
        keepOnTop();
        break;
    default: break;
    }
    // Events are passed on, never consumed, so the watched widgets behave as before.
    return QWidget::eventFilter(watched, event);
}

}  // namespace platform
