// The speaking character and the speech segments of the current item.
#pragma once

#include <QString>
#include <array>

namespace platform { class AgentCharacter; }

struct SpeechState {
    platform::AgentCharacter* agentCharacter = nullptr;  // set once the drill screen loaded it
    std::array<QString, 51> arraySPEECH;                 // slot 0 is never spoken
    int speechCount = 0;
    bool pronFound = false;
};

inline SpeechState speechState;
