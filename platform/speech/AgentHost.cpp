// The character host of the program.
#include "platform/speech/AgentHost.h"

#include "platform/files/ProgramPaths.h"
#include "platform/speech/CharacterFile.h"
#include "platform/speech/RecordingCharacter.h"
#include "platform/speech/SpeakingCharacter.h"

#include <QFileInfo>

namespace platform {

AgentHost& AgentHost::instance()
{
    static AgentHost host;
    return host;
}

QString AgentHost::Load(const QString& id, const QString& backslashFile)
{
    // Keys are lower case, so "Peedy" and "peedy" are one character. A name already loaded returns
    // success without looking at the file.
    const QString key = id.toLower();
    if (m_characters.count(key))
        return {};
    const QString path = ProgramPaths::shipped(backslashFile);
    // In recording mode no file is read; its existence is checked only when requireFile is set.
    if (m_recording) {
        if (m_requireFile && !QFileInfo(path).isFile())
            return path + QStringLiteral(": not found");
        m_characters[key] = std::make_unique<RecordingCharacter>(id);
        return {};
    }
    if (!QFileInfo(path).isFile())
        return path + QStringLiteral(": not found");
    CharacterFrames frames;
    QString reason;
    // A file that exists but cannot be read gives the reader's reason after the path.
    if (!readCharacterFile(path, frames, reason))
        return path + QStringLiteral(": ") + reason;
    m_characters[key] = std::make_unique<SpeakingCharacter>(id, frames);
    return {};
}

AgentCharacter* AgentHost::Characters(const QString& id) const
{
    const auto it = m_characters.find(id.toLower());
    // The lookup is lower case too, matching Load.
    return it == m_characters.end() ? nullptr : it->second.get();
}

void AgentHost::Unload(const QString& id)
{
    // Unloading an unknown name does nothing.
    m_characters.erase(id.toLower());
}

void AgentHost::unloadAll()
{
    m_characters.clear();
}

void AgentHost::useRecordingCharacters(bool on, bool requireFile)
{
    m_recording = on;
    m_requireFile = requireFile;
}

ScopedRecordingAgent::ScopedRecordingAgent(bool requireFile)
{
    // Unloading first means the next Load of any name builds a RecordingCharacter instead of
    // finding a real one already loaded.
    AgentHost::instance().unloadAll();
    AgentHost::instance().useRecordingCharacters(true, requireFile);
}

ScopedRecordingAgent::~ScopedRecordingAgent()
{
    AgentHost::instance().unloadAll();
    AgentHost::instance().useRecordingCharacters(false);
}

RecordingCharacter* ScopedRecordingAgent::character(const QString& id)
{
    AgentHost& host = AgentHost::instance();
    if (!host.Characters(id))
        host.Load(id, QStringLiteral("\\PEEDY.acs"));
    // The result is nullptr when the load returned an error.
    return dynamic_cast<RecordingCharacter*>(host.Characters(id));
}

}  // namespace platform
