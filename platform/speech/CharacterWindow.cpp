// The character's window: figure, animations and word balloon.
#include "platform/speech/CharacterWindow.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPropertyAnimation>
#include <QScreen>

namespace platform {

CharacterWindow::CharacterWindow(const CharacterFrames& frames) : m_frames(frames)
{
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedSize(m_frames.frames.isEmpty() ? QSize(128, 128) : m_frames.frames.first().size());

    m_balloon = new QLabel;
    m_balloon->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    m_balloon->setAttribute(Qt::WA_ShowWithoutActivating);
    m_balloon->setWordWrap(true);
    m_balloon->setMargin(10);
    m_balloon->setStyleSheet(QStringLiteral(
        "QLabel { background: #fffff0; color: black; border: 2px solid #404040; border-radius: 10px; }"));
    m_balloon->setMaximumWidth(420);

    m_frameTimer.setInterval(m_frames.frameMillis);
    connect(&m_frameTimer, &QTimer::timeout, this, &CharacterWindow::nextFrame);
    m_blinkTimer.setInterval(4000);
    connect(&m_blinkTimer, &QTimer::timeout, this, [this] {
        if (!m_speaking && m_animation.isEmpty())
            play(QStringLiteral("Blink"));
    });
    m_blinkTimer.start();
    m_balloonLinger.setSingleShot(true);
    m_balloonLinger.setInterval(1500);
    connect(&m_balloonLinger, &QTimer::timeout, this, [this] {
        if (m_balloon)
            m_balloon->hide();
    });
}

CharacterWindow::~CharacterWindow()
{
    delete m_balloon;
}

void CharacterWindow::moveFigure(int x, int y, int speedMillis)
{
    if (m_move)
        m_move->stop();
    if (speedMillis <= 0 || !isVisible()) {
        move(x, y);
        return;
    }
    auto* anim = new QPropertyAnimation(this, "pos", this);
    anim->setEndValue(QPoint(x, y));
    anim->setDuration(std::min(speedMillis, 1500));
    m_move = anim;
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
    m_animation = m_frames.animations.value(animation);
    m_step = 0;
    if (m_animation.isEmpty())
        return;
    nextFrame();
    m_frameTimer.start();
}

void CharacterWindow::utteranceStarted(const QString& shown)
{
    m_balloonLinger.stop();
    m_speaking = true;
    play(QStringLiteral("Speak"));
    if (!m_balloon)
        return;
    m_balloon->setText(shown);
    if (shown.isEmpty() || !isVisible()) {
        m_balloon->hide();
        return;
    }
    m_balloon->adjustSize();
    placeBalloon();
    m_balloon->show();
}

void CharacterWindow::utteranceEnded()
{
    m_speaking = false;
    m_balloonLinger.start();
}

void CharacterWindow::stopped()
{
    m_speaking = false;
    m_animation.clear();
    m_frameTimer.stop();
    m_current = 0;
    m_balloonLinger.stop();
    if (m_balloon) {
        m_balloon->hide();
        m_balloon->clear();
    }
    update();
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
    m_current = m_animation.value(m_step % m_animation.size());
    ++m_step;
    if (m_step >= m_animation.size() && !m_speaking) {
        m_animation.clear();
        m_frameTimer.stop();
        m_current = 0;
    }
    update();
}

void CharacterWindow::placeBalloon()
{
    if (!m_balloon)
        return;
    QPoint at(x() + width() / 2 - m_balloon->width() / 2, y() - m_balloon->height() - 4);
    if (const QScreen* s = screen()) {
        const QRect r = s->availableGeometry();
        at.setX(std::clamp(at.x(), r.left(), std::max(r.left(), r.right() - m_balloon->width())));
        if (at.y() < r.top())
            at.setY(y() + height() + 4);
    }
    m_balloon->move(at);
}

void CharacterWindow::paintEvent(QPaintEvent*)
{
    if (m_frames.frames.isEmpty())
        return;
    QPainter p(this);
    p.drawImage(0, 0, m_frames.frames.value(m_current, m_frames.frames.first()));
}

void CharacterWindow::moveEvent(QMoveEvent*)
{
    placeBalloon();
}

void CharacterWindow::hideEvent(QHideEvent*)
{
    if (m_balloon)
        m_balloon->hide();
}

}  // namespace platform
