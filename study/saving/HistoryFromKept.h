// The history files as the kept drills of every study database the learner has make them: each drill's
// line once by its identity, in time order, beside the lines of drills saved before drills were kept
// (which no database can vouch for, and which stay as they are).
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// One kept drill: its identity and its two lines as the files hold them (CP932), and where it sorts
// among drills that end in the same minute (the end to the second from its row).
struct KeptDrill {
    QString identity;
    QString order;
    QByteArray history, condition;
};

struct HistoryFiles {
    QList<QByteArray> history, conditions;
};

// The two history files with each of `kept` (one per identity) in them once:
// - A line equal to a kept drill's stands for it; where several drills have equal lines, as many
//   stand as there are drills.
// - The other lines are those of drills saved before drills were kept, of another program version,
//   or written by hand: they stay, except a second copy of a kept drill's line from the time drills
//   were kept on (a doubled line). The lines of a day on which the first drills were kept tell the
//   condition lines apart by the study history: as many older condition lines of that day stay as
//   the study history holds older lines of that day.
// - A line that differs from a kept drill's line of the same length in a few bytes only (a digit
//   changed by hand) stands for that drill as it was edited.
// - Lines go in time order (a line without a time stays after the line before it), the condition
//   history then keeps its newest `conditionCap` lines: a kept line older than those does not come
//   back.
// Files already so come back unchanged.
HistoryFiles historiesFromKept(const HistoryFiles& files, const QList<KeptDrill>& kept, int conditionCap);

// Lines of a history file that an editor re-saved as UTF-8 (valid UTF-8 with characters beyond ASCII,
// or a byte-order mark) back in the program's own encoding; other lines as they are. `changed` tells
// whether any was.
QList<QByteArray> historyLinesInOwnEncoding(const QList<QByteArray>& lines, bool* changed = nullptr);
