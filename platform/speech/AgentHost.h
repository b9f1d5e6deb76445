// The character host of the program: loads a character from its file beside the program and hands it
// out by name, to the drill screen and every screen after it.
#pragma once

#include "platform/speech/AgentCharacter.h"

#include <QString>
#include <map>
#include <memory>

namespace platform {

class RecordingCharacter;

class AgentHost {
public:
    static AgentHost& instance();

    // Loads character `id` from `backslashFile` ("\PEEDY.acs") shipped beside the program. Returns ""
    // when the character is loaded (or already was), else the text to show the learner
    // ("<folder>/PEEDY.acs: not found"); then nothing is loaded.
    QString Load(const QString& id, const QString& backslashFile);
    // The loaded character of that name (letter case ignored), or nullptr.
    AgentCharacter* Characters(const QString& id) const;
    void Unload(const QString& id);
    void unloadAll();

    // Tests: characters loaded from now on are RecordingCharacters; `requireFile` keeps the file check.
    void useRecordingCharacters(bool on, bool requireFile = false);

private:
    AgentHost() = default;
    std::map<QString, std::unique_ptr<AgentCharacter>> m_characters;  // key in lower case
    bool m_recording = false;
    bool m_requireFile = true;
};

// For screen tests: loads of the character give a RecordingCharacter while this lives; what was loaded
// is unloaded on both ends, so the real character never meets a test.
class ScopedRecordingAgent {
public:
    explicit ScopedRecordingAgent(bool requireFile = false);
    ~ScopedRecordingAgent();
    // The recording character of that name, loading it when needed.
    RecordingCharacter* character(const QString& id = QStringLiteral("peedy"));
};

}  // namespace platform
