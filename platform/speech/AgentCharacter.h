// The speaking character as the screens use it: show, move, balloon, language, voice mode, Speak, Stop.
#pragma once

#include <QString>

class QWidget;

namespace platform {

// The text-to-speech mode identifiers the screens set; compared without regard to letter case.
namespace ttsmode {
inline const QString English = QStringLiteral("{CA141FD0-AC7F-11D1-97A3-006008273001}");
inline const QString Japanese = QStringLiteral("{A778E060-A936-11d1-B17B-0020AFED142E}");
}  // namespace ttsmode

inline constexpr int japaneseLanguageID = 1041;
inline constexpr int englishLanguageID = 1033;

// The engine voice ("en" or "ja") of a mode identifier; an unknown identifier keeps English.
QString voiceForMode(const QString& ttsModeID);

// Status values of Speak.
namespace speakStatus {
inline constexpr int Queued = 0;
inline constexpr int NoEngine = 429;  // the speech engine could not be started
}  // namespace speakStatus

class AgentCharacter {
public:
    virtual ~AgentCharacter() = default;

    QString name() const { return m_name; }

    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual bool isVisible() const = 0;
    // Screen pixels; speed 0 moves at once.
    virtual void MoveTo(int x, int y, int speed = 1000) = 0;
    // The figure and its balloon stay off `area` (a control of a screen) while it is shown.
    virtual void keepClearOf(QWidget* area) = 0;

    virtual void setBalloonFontSize(int points) { m_balloonFontSize = points; }
    int balloonFontSize() const { return m_balloonFontSize; }
    virtual void setLanguageID(int id) { m_languageID = id; }
    int LanguageID() const { return m_languageID; }
    // The voice of every later Speak follows this identifier alone.
    virtual void setTTSModeID(const QString& id) { m_ttsModeID = id; }
    QString TTSModeID() const { return m_ttsModeID; }

    // Queues one utterance and returns at once: speakStatus::Queued or an error number. Mode, language
    // and speed are taken now; utterances are spoken one after another in the order given.
    virtual int Speak(const QString& text) = 0;
    // Ends the current utterance and drops every queued one.
    virtual void Stop() = 0;
    // True while an utterance is queued or being spoken.
    virtual bool isSpeaking() const = 0;

protected:
    explicit AgentCharacter(const QString& name) : m_name(name) {}

private:
    QString m_name;
    int m_balloonFontSize = 12;
    int m_languageID = englishLanguageID;
    QString m_ttsModeID = ttsmode::English;
};

}  // namespace platform
