// A speaking character for tests: it logs every call and speaks nothing.
#pragma once

#include "platform/speech/AgentCharacter.h"

#include <QList>
#include <QPoint>
#include <QStringList>

namespace platform {

class RecordingCharacter : public AgentCharacter {
public:
    struct Call {
        QString op;        // "Speak", "Stop", "Show", "Hide", "MoveTo", "BalloonFontSize", "LanguageID", "TTSModeID"
        QString text;      // the Speak text, or the value set
        QString ttsModeID; // the mode in force at the call
        int languageID = 0;
    };

    explicit RecordingCharacter(const QString& name = QStringLiteral("peedy")) : AgentCharacter(name) {}

    void Show() override;
    void Hide() override;
    bool isVisible() const override { return visible; }
    void MoveTo(int x, int y, int speed = 1000) override;
    void keepClearOf(QWidget* area) override { keptClear.append(area); }
    void setBalloonFontSize(int points) override;
    void setLanguageID(int id) override;
    void setTTSModeID(const QString& id) override;
    int Speak(const QString& text) override;
    void Stop() override;
    // Speaking is instant for the double; tests that need a busy character set this.
    bool isSpeaking() const override { return speaking; }

    QStringList spoken() const;  // the Speak texts since the last clear, in order
    // What the character would still have to say: the Speak texts after the last Stop (since the last
    // clear), in order.
    QStringList queue() const;
    QList<Call> speakCalls() const;
    void clear() { calls.clear(); }

    QList<Call> calls;
    bool visible = false;
    QPoint position;
    QList<QWidget*> keptClear;  // the areas the screens asked to keep clear, in order
    bool speaking = false;
    int speakResult = speakStatus::Queued;  // what Speak returns
};

}  // namespace platform
