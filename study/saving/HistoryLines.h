// The two history lines of a save (study history and condition history), recorded beside the working
// copies before the save's commit, so that a save killed between its commit and its appends still gets
// its lines at the next sign-in.
#pragma once

#include <QString>

namespace platform {
class Database;
}

struct HistoryLines {
    QString history;    // one line of LexaHistory<ID>
    QString condition;  // one line of LexaCond<ID>
};

// "\LexaSaveLines" + ID in the working folder: there from just before a save's commit until its lines are
// appended.
QString historyLinesRecordPath();

// Before the commit, with the rows written in `db`'s open unit of work: records the lines, a digest of
// the rows as the commit leaves them and the two history files as they stand. A record that cannot be
// written is passed over, as the save's other file steps are.
void recordHistoryLines(platform::Database& db, const HistoryLines& lines);
// After the commit: appends both lines (the condition history kept to its newest 100) and drops the record.
void appendHistoryLines(const HistoryLines& lines);
// A save that stored nothing: its record goes.
void dropHistoryLinesRecord();

// At sign-in, before the working copies are carried over or replaced: when a save was killed after it
// committed (the working database holds the rows its record names), appends each line its file does not
// have yet; then the record goes. A record whose save never committed just goes.
void finishRecordedHistoryLines();
