// Counting one practice of a finished item: its own count, the run's count and this month's counts.
#pragma once

#include "study/state/StatisticsCounters.h"

#include <QString>

// Raises `itemCount` (capped at 99) and `runCounter`, then this month's count of the course and of the
// item's word table (by its kind in the course's table order) or sentence range (by the first digit of
// its number, whatever the course). A course or kind without a counter counts nothing more.
void countPractice(int& itemCount, int& runCounter, const QString& course, const QString& kind,
                   const QString& english, StatisticsCounters& s);
