// The character's window on the desktop: the figure, its animations and the word balloon.
#pragma once

#include "platform/speech/CharacterFile.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

class QLabel;
class QPropertyAnimation;

namespace platform {

class CharacterWindow : public QWidget {
    Q_OBJECT
public:
    explicit CharacterWindow(const CharacterFrames& frames);
    ~CharacterWindow() override;

    void moveFigure(int x, int y, int speedMillis);
    void setBalloonFontSize(int points);
    void play(const QString& animation);

    // Speech notifications, in the order the audio is output.
    void utteranceStarted(const QString& shown);
    void utteranceEnded();
    void stopped();

    QString balloonText() const;
    bool balloonVisible() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void nextFrame();
    void placeBalloon();

    CharacterFrames m_frames;
    QList<int> m_animation;
    int m_step = 0;
    bool m_speaking = false;
    int m_current = 0;
    QTimer m_frameTimer;
    QTimer m_blinkTimer;
    QTimer m_balloonLinger;
    QPointer<QLabel> m_balloon;
    QPointer<QPropertyAnimation> m_move;
};

}  // namespace platform
