// The speaking character's voice modes.
#include "platform/speech/AgentCharacter.h"

namespace platform {

QString voiceForMode(const QString& ttsModeID)
{
    if (ttsModeID.compare(ttsmode::Japanese, Qt::CaseInsensitive) == 0)
        return QStringLiteral("ja");
    return QStringLiteral("en");
}

}  // namespace platform
