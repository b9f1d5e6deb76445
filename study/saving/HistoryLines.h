// The two history lines of a save (study history and condition history). The save writes them into a
// control row of the study database in the same unit of work as the drill's rows, so that whatever the
// database holds, its lines can be finished: they are appended after the commit and the row is then
// removed; a save killed in between gets its lines at the next sign-in.
#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include "study/saving/HistoryFromKept.h"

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
// meets the database again, so no history file is ever known to hold them for good. The row's 読上
// holds the drill's identity, drawn at random when it is saved: two computers may end drills in the
// same second with equal lines, and each copy of the database holds the drill under the same identity.
QString packKeptLines(const HistoryLines& lines);
std::optional<HistoryLines> unpackKeptLines(const QString& text);
// A new drill's identity: 32 hexadecimal digits.
QString newDrillIdentity();
// Adds the row of a save's lines under `identity`; false when it cannot be stored (the save's unit then
// fails). A key already taken (a clock set back) gets the next number.
bool addKeptLinesRow(platform::Recordset& rs, const HistoryLines& lines, const QDateTime& end,
                     const QString& identity = newDrillIdentity());

// The kept lines of a study database, oldest drill first; a row that does not read whole is passed
// over. `read` is false when the database cannot be read. A row saved before drills had an identity
// is known by its key and lines, which every copy of the database holds alike.
struct KeptLines {
    bool read = false;
    QList<HistoryLines> drills;
    QStringList keys;        // the row of each
    QStringList identities;  // the drill of each
    bool holds(const QString& identity) const { return identities.contains(identity); }
};
KeptLines keptLinesOf(const QString& database);
// The same of a database open on BDIC (its index is set to 文番).
KeptLines keptLinesIn(platform::Recordset& rs);
// The drills of several databases' kept lines, each identity once, in the program's encoding; a drill
// whose lines that encoding cannot hold is passed over.
QList<KeptDrill> keptDrillsOf(const QList<KeptLines>& databases);

// At sign-in, before the working copies are carried over or replaced: when the working database holds a
// pending-lines row (a save killed after its commit), appends each line to the file that does not have
// it yet and removes the row. A record file "\LexaSaveLines" + ID that an earlier version of the program
// left beside the working copies is finished the same way when it reads whole and its rows are there,
// and then goes.
void finishRecordedHistoryLines();
