// Counting a finished item: its practice count, the run's count and this month's statistics.
#include "drill/LEXA3.h"

#include "drill/PracticeCount.h"
#include "study/state/DrillItems.h"
#include "study/state/DrillState.h"
#include "study/state/PracticeConditions.h"
#include "study/state/StatisticsCounters.h"

void LEXA3::回数カウント()
{
    DrillItems& d = drillItems;
    if (d.curItem < 1 || d.curItem > DrillItems::maxItems)
        return;
    const size_t i = size_t(d.curItem);
    countPractice(d.itemPracticeCount[i], drillState.practiceCounter, practiceConditions.中高専, d.文単熟[i],
                  d.itemEnglish[i], statisticsCounters);
}
