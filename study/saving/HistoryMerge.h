// Two copies of a history file that went apart (one program folder's drill in each): the lines each
// added since the base they share, every one of them, in the order of the times the lines carry; or,
// with no record of that base, every line of either once.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

// The time a line carries, as text that sorts as the time does ("yyyy/mm/ddhh:mm"); empty when the
// line has none.
using LineTime = std::function<QString(const QByteArray& line)>;

// The end of the drill of a study-history line (its characters 36 to 50).
QString studyHistoryLineTime(const QByteArray& line);
// The date of a condition-history line (its characters 1 to 10).
QString conditionHistoryLineTime(const QByteArray& line);

// With a `base` (the file as it was when both copies last matched) that one copy begins with and the
// other holds, each less the oldest lines it dropped to keep its newest `keepAtMost`: what is left of
// the base (with any lines the other copy holds among it, where a merge put them), then every line each
// copy added since, equal lines of the two included, by their times (the `first` copy's before the
// `second`'s at the same time, each copy's own lines in their order).
// Without a base, or when the copies do not hold it so: lines both copies share (the part they have in
// common, matched in order, and then line for line whatever else both hold) stand once, the others go
// in between by their times as above.
// With `keepAtMost` above 0 only the newest that many lines are kept. Lines are compared as their bytes
// stand. `fromBase` tells whether the merge went from the base.
QList<QByteArray> mergeHistoryLines(const QList<QByteArray>& first, const QList<QByteArray>& second, const LineTime& time,
                                    int keepAtMost = 0, const std::optional<QList<QByteArray>>& base = std::nullopt,
                                    bool* fromBase = nullptr);

// Whether `copy` begins with `base`, less the oldest lines it dropped to keep its newest `keepAtMost`;
// and whether it holds it so, perhaps with lines of its own among the base's (a merge put them there).
bool beginsWithBase(const QList<QByteArray>& copy, const QList<QByteArray>& base, int keepAtMost);
bool holdsBase(const QList<QByteArray>& copy, const QList<QByteArray>& base, int keepAtMost);

// The lines of `kept` (a database's kept lines, oldest first) that `file` lacks, a line counted as often
// as it stands: one kept twice needs two in the file. With `keepAtMost` above 0 and a file that holds
// as many, a line no newer than the file's oldest is one it dropped, not one it lacks.
QList<QByteArray> linesMissingFrom(const QList<QByteArray>& file, const QList<QByteArray>& kept, const LineTime& time,
                                   int keepAtMost = 0);
// `file` with each of `lines` put after the last of its lines no newer than it; then, with `keepAtMost`
// above 0, its newest that many.
QList<QByteArray> withLinesByTime(QList<QByteArray> file, const QList<QByteArray>& lines, const LineTime& time,
                                  int keepAtMost = 0);
