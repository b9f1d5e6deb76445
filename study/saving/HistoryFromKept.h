// The history files as the kept drills of every study database the learner has make them: each drill's
// line once by its identity, in time order, beside the lines of drills no database keeps (saved before
// drills were kept, by another program version, or whose database is gone), which stay as they are.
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

// The two history files with each of `kept` (one per identity) in them once. A line goes only when it
// is proven a double:
// - A line equal to a kept drill's stands for it; where several drills have equal lines, as many
//   stand as there are drills. A further copy of a kept drill's study line is a double.
// - Every drill wrote one study line and one condition line, and study lines tell drills apart; a
//   condition line carries only its day, so drills of one day write equal ones. From the first kept
//   drill's day on, a day whose condition lines beyond its kept drills' outnumber its other drills in
//   the study history (whichever databases are left) holds doubles: as many go as no other line of
//   the day could be (a further copy of a kept drill's line, a second copy of another). The day's other
//   drills are each given a line they could have written (by their study lines, which carry the
//   conditions, the lesson and the course's word table: `DrillConditions`), so that a line changed by
//   hand stands for none; drills left without one lack lines a kept drill's equal line stood for. Each
//   kept line such a drill could have written comes back as many times as such drills can be without a
//   line at once. A study line that tells its conditions is believed as it stands (also where it was
//   changed by hand): its drill gets back only a kept line of those conditions, lesson and course, and
//   none where the day holds none (its line is gone, and nothing tells what it was). A study line that
//   tells only its course (an older version's) or nothing (too short to read) stands for every kept line
//   of its course, or of the day: every line it could be comes back, all but one of them doubles. A
//   line taken for a double that such a drill could have written stays. A day lacking more lines by the
//   count than it has kept drills, its lines not all alike, gets lines back only for drills whose study
//   lines tell their conditions. The days the cap may have cut get none back: those whose drills in the
//   study history, their own and the later days', number more than `conditionCap`, and the oldest day
//   of a condition history at its cap (lines that stand for no drill take room too). A
//   line no drill of the day could have written and no kept drill wrote stands for no drill when the
//   day's lines are counted, but for as many drills as fit no line of the day. The condition lines
//   are repaired again until they stay, so a second sign-in changes nothing.
// - The other lines stay: those of drills no database keeps, and lines written by hand.
// - A study line that differs from a kept drill's line of the same length and drill times (its first
//   characters, up to the end of the drill, read as characters) in four
//   bytes at most (a digit changed by hand) stands for that drill when the drill's own line is missing,
//   unless it could be another drill's: a kept drill's line, a line of the first kept drill's minute
//   or before, one as near to another missing drill, or one of two such lines (a line the file holds
//   twice among them).
// - Lines go in time order (a line without a time stays after the line before it), the condition
//   history then keeps its newest `conditionCap` lines: a kept line older than those does not come
//   back.
// Files already so come back unchanged. A missing drill's line is compared only with lines of its length
// and drill times.
HistoryFiles historiesFromKept(const HistoryFiles& files, const QList<KeptDrill>& kept, int conditionCap);

// Lines of a history file that an editor re-saved as UTF-8 back in the program's own encoding, the
// byte-order mark dropped: a file is taken for UTF-8 only where it cannot be the program's own encoding
// (a byte-order mark, or bytes code page 932 does not read) and is valid UTF-8; a line with a character
// code page 932 lacks stays as it is. `changed` tells whether any line was.
QList<QByteArray> historyLinesInOwnEncoding(const QList<QByteArray>& lines, bool* changed = nullptr);
