// The real speaking character: its window on the desktop and its voice from the speech engine.
#pragma once

#include "platform/speech/AgentCharacter.h"
#include "platform/speech/CharacterWindow.h"

#include <QPointer>

namespace platform {

class SpeakingCharacter : public AgentCharacter {
public:
    SpeakingCharacter(const QString& name, const CharacterFrames& frames);
    ~SpeakingCharacter() override;

    void Show() override;
    void Hide() override;
    bool isVisible() const override;
    void MoveTo(int x, int y, int speed = 1000) override;
    void keepClearOf(QWidget* area) override;
    void setBalloonFontSize(int points) override;
    int Speak(const QString& text) override;
    void Stop() override;
    bool isSpeaking() const override;

    CharacterWindow* window() const { return m_window; }

private:
    QPointer<CharacterWindow> m_window;
};

}  // namespace platform
