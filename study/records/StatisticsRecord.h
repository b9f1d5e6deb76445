// The course row and the statistics record of the study database, with the month roll-over.
#pragma once

#include "study/records/HistoryLineLayout.h"

#include <QDateTime>
#include <QString>

struct StatisticsCounters;
namespace platform {
class Recordset;
}

inline constexpr int statisticsRecordLength = statisticsRecordLayout::width;

// Reads the course and the specialist table of the last drill, creating the course row when missing.
bool loadCourseSetting();
// Reads the statistics row into the counters (recounting and creating it when missing) and rolls the
// months over when a new month has begun since the stored start.
bool refreshStatistics();
// Adds the study time of the current work to this month of the course and builds statsRecord.
void makeStatisticsRecord();

// The record of the counters (state "2") with the start and end of the last saved work.
QString statisticsRecordOf(const QString& uid, const StatisticsCounters& counters, const QDateTime& start,
                           const QDateTime& end);

// The fields of a statistics row being added, beside its key: state "0", count "00" and the record.
bool setNewStatisticsRowFields(platform::Recordset& rs, const QString& record);

// Splits a stored record into the counters and the stored start and end; false when it is shorter than
// its fixed length or its stored start is not a date (what could be read is kept).
bool applyStatisticsRecord(const QString& record);
// The end of the last saved work a stored record holds; invalid when it holds none.
QDateTime lastSavedWorkEnd(const QString& record);
// Calendar months from the month of `from` to the month of `to` (0 within one month, negative backwards).
int monthsBetween(const QDateTime& from, const QDateTime& to);
// Moves the time and practice-count figures on by `months` (1: this month becomes last month; more:
// everything goes to the total up to last month and last month is 0).
void rollStatisticsMonths(int months);
