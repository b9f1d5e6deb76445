// Installing and removing the drill screen's parts that the shared procedures use.
#include "study/DrillScreenLink.h"

#include "study/speech/SpeechTexts.h"
#include "study/state/SpeechState.h"

namespace {

// The link in force; a link that was replaced by a newer one removes nothing when it goes.
const DrillScreenLink* current = nullptr;

}  // namespace

DrillScreenLink::DrillScreenLink(TimePanelsView* panels, std::function<void(const QString&)> messagePane,
                                 platform::AgentCharacter* character)
{
    current = this;
    setTimePanelsView(panels);
    drillMessagePane = std::move(messagePane);
    speechState.agentCharacter = character;
}

DrillScreenLink::~DrillScreenLink()
{
    if (current != this)
        return;
    current = nullptr;
    setTimePanelsView(nullptr);
    drillMessagePane = nullptr;
    speechState.agentCharacter = nullptr;
}
