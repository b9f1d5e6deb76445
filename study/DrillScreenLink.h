// What the shared procedures reach of the drill screen while it is loaded: its status-bar time panels,
// its message pane and the speaking character it loaded. One link is made when the drill screen loads
// and dropped when it unloads, so no shared procedure ever calls into a drill screen that is gone.
#pragma once

#include "study/items/AnswerBox.h"

#include <QString>
#include <functional>

namespace platform { class AgentCharacter; }

class DrillScreenLink {
public:
    // Installs the three: setTimePanelsView, drillMessagePane and speechState.agentCharacter (which
    // stays unset when `character` is null).
    DrillScreenLink(TimePanelsView* panels, std::function<void(const QString&)> messagePane,
                    platform::AgentCharacter* character);
    // Removes all three, unless a newer link replaced this one.
    ~DrillScreenLink();
    DrillScreenLink(const DrillScreenLink&) = delete;
    DrillScreenLink& operator=(const DrillScreenLink&) = delete;
};
