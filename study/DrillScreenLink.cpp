// Installing and removing the drill screen's parts that the shared procedures use.
#include "study/DrillScreenLink.h"

#include "study/speech/SpeechTexts.h"
#include "study/state/SpeechState.h"

DrillScreenLink::DrillScreenLink(TimePanelsView* panels, std::function<void(const QString&)> messagePane,
                                 platform::AgentCharacter* character)
{
    setTimePanelsView(panels);
    drillMessagePane = std::move(messagePane);
    speechState.agentCharacter = character;
}

DrillScreenLink::~DrillScreenLink()
{
    setTimePanelsView(nullptr);
    drillMessagePane = nullptr;
    speechState.agentCharacter = nullptr;
}
