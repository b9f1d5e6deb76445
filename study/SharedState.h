// Every shared record of the study module, for units that use several of them.
#pragma once

#include "study/state/AutoEndSettings.h"
#include "study/state/AutoPlaySettings.h"
#include "study/state/CurrentItem.h"
#include "study/state/DrillItems.h"
#include "study/state/DrillState.h"
#include "study/state/EudcFontLink.h"
#include "study/state/LookUpPanel.h"
#include "study/state/PracticeConditions.h"
#include "study/state/PrintQueue.h"
#include "study/state/RepeatCounts.h"
#include "study/state/SessionClock.h"
#include "study/state/SessionData.h"
#include "study/state/SharedTables.h"
#include "study/state/SpeechState.h"
#include "study/state/StatisticsCounters.h"

// Puts every shared record back to its start value (tests, and nothing else).
void resetSharedState();
