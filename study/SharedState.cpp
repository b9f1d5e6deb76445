// Start values of the shared records.
#include "study/SharedState.h"

void resetSharedState()
{
    sessionData = SessionData{};
    sessionClock = SessionClock{};
    practiceConditions = PracticeConditions{};
    repeatCounts = RepeatCounts{};
    autoPlaySettings = AutoPlaySettings{};
    autoEndSettings = AutoEndSettings{};
    drillItems = DrillItems{};
    currentItem = CurrentItem{};
    drillState = DrillState{};
    statisticsCounters = StatisticsCounters{};
    speechState = SpeechState{};
    printQueue = PrintQueue{};
    lookUpPanel = LookUpPanel{};
    eudcFontLink = EudcFontLink{};
    // SharedTables are filled once per run and never reset.
}
