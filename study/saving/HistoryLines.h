// The two history lines of a save (study history and condition history). The save writes them into a
// control row of the study database in the same unit of work as the drill's rows, so that whatever the
// database holds, its lines can be finished: they are appended after the commit and the row is then
// removed; a save killed in between gets its lines at the next sign-in.
#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace platform {
class Recordset;
}

struct HistoryLines {
    QString history;    // one line of LexaHistory<ID>
    QString condition;  // one line of LexaCond<ID>
};

// What the row keeps: the lines, and the two history files as the save found them (fileState), so that a file that already got its line
// never gets it twice.
struct PendingLines {
    HistoryLines lines;
    QString historyBefore, conditionBefore;
};
// The row's text, and the row's text read back: whole, or nothing (a text cut short, lengthened or
// garbled is refused).
QString packPendingLines(const PendingLines& pending);
std::optional<PendingLines> unpackPendingLines(const QString& text);

// The pending-lines row's record (its 問正コ) for a save's lines, the history files as they stand now.
QString pendingLinesRecord(const HistoryLines& lines);
// After the commit, the database still open: appends both lines (the condition history kept to its
// newest 100) and removes the row.
void appendHistoryLines(platform::Recordset& rs, const HistoryLines& lines);

// Every drill's two lines also stay in the study database that holds its rows, one row per drill (its
// key keptLinesRowPrefix, the end of the drill and a number), written in the same unit of work: a data
// folder put back to an earlier state, or one that stood in for another, may lack them whenever it
// meets the database again, so no history file is ever known to hold them for good.
QString packKeptLines(const HistoryLines& lines);
std::optional<HistoryLines> unpackKeptLines(const QString& text);
// Adds the row of a save's lines; false when it cannot be stored (the save's unit then fails).
bool addKeptLinesRow(platform::Recordset& rs, const HistoryLines& lines, const QDateTime& end);

// The kept lines of a study database, oldest drill first; a row that does not read whole is passed
// over. `read` is false when the database cannot be read.
struct KeptLines {
    bool read = false;
    QList<HistoryLines> drills;
    QStringList keys;  // the row of each
};
KeptLines keptLinesOf(const QString& database);
// Two databases' kept lines as one: a drill both hold (the two went on from one copy) counts once.
QList<HistoryLines> keptLinesOfBoth(const QList<HistoryLines>& first, const QList<HistoryLines>& second);

// At sign-in, before the working copies are carried over or replaced: when the working database holds a
// pending-lines row (a save killed after its commit), appends each line to the file that does not have
// it yet and removes the row. A record file "\LexaSaveLines" + ID that an earlier version of the program
// left beside the working copies is finished the same way when it reads whole and its rows are there,
// and then goes.
void finishRecordedHistoryLines();
