// The real speaking character.
#include "platform/speech/SpeakingCharacter.h"

#include "platform/speech/CharacterWindow.h"
#include "platform/speech/SpeechEngine.h"
#include "platform/speech/SpeechTags.h"

#include <QCoreApplication>
#include <QApplication>

namespace platform {

namespace {

// Runs `f` on the window's thread if the window still exists then.
void toWindow(const QPointer<CharacterWindow>& w, std::function<void(CharacterWindow*)> f)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return;
    QMetaObject::invokeMethod(
        app,
        [w, f] {
            if (w)
                f(w);
        },
        Qt::QueuedConnection);
}

}  // namespace

SpeakingCharacter::SpeakingCharacter(const QString& name, const CharacterFrames& frames) : AgentCharacter(name)
{
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        m_window = new CharacterWindow(frames);
}

SpeakingCharacter::~SpeakingCharacter()
{
    delete m_window;
}

void SpeakingCharacter::Show()
{
    if (!m_window || m_window->isVisible())
        return;
    m_window->show();
    m_window->play(QStringLiteral("Greet"));
}

void SpeakingCharacter::Hide()
{
    if (m_window)
        m_window->hide();
}

bool SpeakingCharacter::isVisible() const
{
    return m_window && m_window->isVisible();
}

void SpeakingCharacter::MoveTo(int x, int y, int speed)
{
    if (m_window)
        m_window->moveFigure(x, y, speed);
}

void SpeakingCharacter::keepClearOf(QWidget* area)
{
    if (m_window)
        m_window->keepClearOf(area);
}

void SpeakingCharacter::setBalloonFontSize(int points)
{
    AgentCharacter::setBalloonFontSize(points);
    if (m_window)
        m_window->setBalloonFontSize(points);
}

int SpeakingCharacter::Speak(const QString& text)
{
    SpeechEngine& engine = SpeechEngine::instance();
    if (!engine.available())
        return speakStatus::NoEngine;
    const ParsedSpeech parsed = parseSpeechText(text);
    SpeechEngine::Request r;
    r.spoken = parsed.spokenText();
    r.voice = voiceForMode(TTSModeID());
    r.wordsPerMinute = parsed.speed.value_or(SpeechEngine::defaultSpeed);
    const QPointer<CharacterWindow> w = m_window;
    const QString shown = parsed.shownText();
    r.onStart = [w, shown] { toWindow(w, [shown](CharacterWindow* cw) { cw->utteranceStarted(shown); }); };
    r.onEnd = [w] { toWindow(w, [](CharacterWindow* cw) { cw->utteranceEnded(); }); };
    engine.speak(std::move(r));
    return speakStatus::Queued;
}

void SpeakingCharacter::Stop()
{
    SpeechEngine::instance().stop();
    if (m_window)
        m_window->stopped();
}

bool SpeakingCharacter::isSpeaking() const
{
    return SpeechEngine::instance().busy();
}

}  // namespace platform
