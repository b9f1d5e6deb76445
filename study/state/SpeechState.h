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
    QString speechWord;  // the English of the record the listening play reads; the drill never sets it
};

inline SpeechState speechState;
