// The practice-conditions record of a word table and the condition history file.
#pragma once

#include "platform/db/Database.h"
#include "study/database/StudyDb.h"
#include "study/records/HistoryLineLayout.h"

#include <QString>
#include <memory>

// The condition history keeps its newest this many lines.
inline constexpr int conditionHistoryLineLimit = 100;

// Length of the fixed part of the record; the lesson folder and file follow it.
inline constexpr int conditionsFixedLength = conditionsRecordLayout::lessonAt;

// "\Lumoraﾚｯｽﾝ" beside the program, or in the per-user data folder when the program's folder is read-only.
QString standardLessonFolder();

// Loads the conditions of the word table under `rs` (index 英語 set), creating its conditions row with
// the values of a new table when missing; leaves the recordset on that row.
void loadConditionsRecord(std::shared_ptr<platform::Recordset>& rs);
// Splits a stored record into the practice conditions (the existing-row path of the load).
void applyConditionsRecord(const QString& record);
// Builds condRecord from the practice conditions; turns compareCase into its stored digit.
void makeConditionsRecord();
// One line of the condition history from the practice conditions and today's date.
void makeConditionHistoryLine(QString& line);
// Adds a line already made storable to the condition history file, keeping at most 100 lines; false
// when the file could not be written.
bool appendConditionHistoryLine(const QString& line);
// A line of the study history or the condition history as it can be stored in code page 932: each
// character the code page cannot hold becomes "?", and the learner is told once per process which
// lesson folder name could not be kept whole.
QString storableHistoryLine(const QString& line);
