// The practice log's lines and its view, and the count grid's texts, without a window.
#pragma once

#include "study/state/DrillState.h"
#include "study/state/StatisticsCounters.h"

#include <QString>
#include <QStringList>
#include <array>

// Writes `line` at element `index` of the log, growing the log as far as needed: a long day's drill keeps
// every line. A negative index writes nothing.
void storePracticeLogLine(DrillState& state, int index, const QString& line);

// Raises logCount by one and writes `line` there.
void appendPracticeLogLine(DrillState& state, const QString& line);

// The text of the view whose last row is element n, for a pane with room for `rows` rows: rows + 1
// elements ending at n, or, when the log is shorter, blank rows on top and elements 1..n below them.
// The last line break is removed (unless the text has two characters or fewer). Elements past the end
// of the log read as empty.
QString practiceLogView(const QStringList& log, int n, int rows);

// "今回の練習回数＝" with the run's count ("   ##,##0") and " 回".
QString practiceCountText(int practiceCounter);

// The count grid's sixteen cells by row and column: headers, and this month's counts of words and
// idioms, of sentences and their sum for each course ("#,##0").
using CountGridTexts = std::array<std::array<QString, 4>, 4>;
CountGridTexts countGridTexts(const StatisticsCounters& counters);
