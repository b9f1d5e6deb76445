// The study databases kept beside the learner's: a damaged one kept aside before it is replaced, the one
// of two drills that does not go on kept beside the data folder's, and the learner told of each of
// those once.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

struct KeptLines;

// Keeps a study database that failed its check beside itself as `path` + ".damaged-" + the date and
// time, its journal with it. The kept file's path, or empty when it could not be copied (`error` then
// gets the copy's error number: a full disk is told as full, whatever the step).
QString keepDamagedCopy(const QString& path, int* error = nullptr);

// Keeps a study database that passed its check beside the data folder's as
// "LexaDB<ID>.mdb.unmerged-saved-" + when its last work was saved (`saved`). One kept already with the
// same rows (by a copy-back cut off after it) is kept once: its path is given and `made` is false. The
// kept file's path, or empty when it could not be copied (`error` then gets the copy's error number).
QString keepUnmergedCopy(const QString& database, const QDateTime& saved, bool& made, int* error = nullptr);

// The kept copies of two drills in the data folder ("LexaDB<ID>.mdb.unmerged-saved-…") that
// "\LexaKeptTold" + ID there does not list, whenever and wherever they were made.
struct UntoldKeptCopies {
    QStringList kept;  // the file names of every kept copy there now, to be listed once the note is shown
    QString note;      // a sentence naming those not told yet and not among `alreadyNamed`; empty when none
};
// A list that cannot be read counts as telling none, so that each is told rather than never. A kept copy
// with the very bytes of the data folder's database is listed but not named: it holds nothing that
// database lacks.
UntoldKeptCopies untoldKeptCopies(const QStringList& alreadyNamed);
// After the learner has been shown the note: lists `kept` as told, with those listed already, and with
// each the drills it holds (read now, while it opens), so that the drills can still be named should the
// copy go. A listed copy that is gone stays listed until the learner was told so (`goneTold`, from
// goneKeptCopies); one told gone that is still there (damaged) stays marked so. False when the list
// cannot be written: they are named again the next time.
//
// The list is one file name a line, as an earlier version wrote it; below a name, a line that begins
// with a tab holds the drills of that copy (the end of each and its identity, "-" without one), and
// "gone" once the learner was told that the copy no longer opens. An earlier version's list reads as
// copies whose drills are not known.
bool noteKeptCopiesTold(const QStringList& kept, const QStringList& goneTold = {});

// The kept copies the learner was told of that no longer open (removed, emptied, cut short, damaged),
// not yet told so: the note names each and when its drills that no other database of the learner holds
// (the working one before the copy-in, `working`; the data folder's; every other copy kept aside)
// ended, or, for a copy whose drills were never read, when it was saved. A copy all of whose drills
// another database holds is listed without a note: nothing went with it.
struct GoneKeptCopies {
    QStringList gone;  // file names, to be marked told once the note is shown
    QString note;      // empty when nothing is to be told
};
GoneKeptCopies goneKeptCopies(const KeptLines& working);
// What the learner is told when that list cannot be written.
QString keptCopiesNotNotedMessage();

// Every study database kept aside beside the learner's in `folder` (`databaseName` + ".unmerged-saved-…"
// or ".damaged-…"), not their side files nor the unfinished new file of a copy: paths.
QStringList keptAsideDatabases(const QString& folder, const QString& databaseName);
