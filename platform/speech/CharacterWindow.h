// The character's window on the desktop: the figure, its animations and the word balloon.
#pragma once

#include "platform/speech/CharacterFile.h"
#include "platform/speech/CharacterPlacement.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

class QPropertyAnimation;

namespace platform {

// The word balloon: the shown text in a rounded box with a tail towards the figure.
class CharacterBalloon : public QWidget {
    Q_OBJECT
public:
    CharacterBalloon();

    void setText(const QString& text);
    QString text() const { return m_text; }
    // The balloon's size with its text wrapped at `maxWidth`, with room for its tail on `side`.
    QSize sizeFor(int maxWidth, BalloonSide side) const;
    void place(const BalloonPlace& place, const QRect& figure);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QRect box() const;
    QImage picture() const;
    // Draws the picture once for the mask and the paints to come.
    void redraw();

    QString m_text;
    BalloonSide m_side = BalloonSide::None;
    int m_tailAt = 0;  // where the tail meets the box: y on its right side, x on its top or bottom
    QImage m_shown;    // the picture as painted
    bool m_stale = true;
};

class CharacterWindow : public QWidget {
    Q_OBJECT
public:
    explicit CharacterWindow(const CharacterFrames& frames);
    ~CharacterWindow() override;

    // The figure stands there, by the window of the areas named last: it follows that window's moves and
    // size changes, keeping its place from the window's top right corner.
    void moveFigure(int x, int y, int speedMillis);
    void setBalloonFontSize(int points);
    void play(const QString& animation);
    // The figure and its balloon stay off `area` while it is shown (they shrink or move aside), and off
    // the menus, the status-bar panels and the title-bar buttons of its window.
    void keepClearOf(QWidget* area);
    // How many areas it holds (those of deleted screens included until the next keepClearOf).
    qsizetype areasKeptClear() const { return m_keepClear.size(); }

    // Speech notifications, in the order the audio is output.
    void utteranceStarted(const QString& shown);
    void utteranceEnded();
    void stopped();

    QString balloonText() const;
    bool balloonVisible() const;
    CharacterBalloon* balloon() const { return m_balloon; }
    // The figure's size now against its natural size (1 unless an area below made it shrink).
    double figureScale() const { return m_scale; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void nextFrame();
    QImage currentFrame() const;
    void showFrame();
    void fitFigure();
    void placeBalloon();
    void keepOnTop();
    void followWindow();
    QList<QRect> areasToKeepClear() const;
    QRect pictureOnScreen() const;
    QRect screenRect() const;

    CharacterFrames m_frames;
    QList<QImage> m_scaled;  // the frames at m_scale
    QImage m_shown;          // the current frame as painted
    QRect m_picture;         // the opaque part of every frame, at the natural size
    QPoint m_place;          // where the figure was moved to
    QPoint m_fitted;         // where it stands: m_place, or aside from the areas it would cover
    QPointer<QWidget> m_anchor;  // the window it stands by
    QPoint m_fromCorner;     // m_place from the top right corner of that window's frame
    double m_scale = 1.0;
    QList<int> m_animation;
    int m_step = 0;
    bool m_speaking = false;
    int m_current = 0;
    QTimer m_frameTimer;
    QTimer m_blinkTimer;
    QTimer m_balloonLinger;
    QTimer m_refit;
    QList<QPointer<QWidget>> m_keepClear;
    QPointer<CharacterBalloon> m_balloon;
    QPointer<QPropertyAnimation> m_move;
};

}  // namespace platform
