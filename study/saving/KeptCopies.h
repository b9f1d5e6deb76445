// The study databases kept beside the learner's: a damaged one kept aside before it is replaced, the one
// of two drills that does not go on kept beside the data folder's, and the learner told of each of
// those once.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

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
// After the learner has been shown the note: lists `kept` as told, with those listed already that are
// still there. False when the list cannot be written: they are named again the next time.
bool noteKeptCopiesTold(const QStringList& kept);
// What the learner is told when that list cannot be written.
QString keptCopiesNotNotedMessage();

// Every study database kept aside beside the learner's in `folder` (`databaseName` + ".unmerged-saved-…"
// or ".damaged-…"), not their side files nor the unfinished new file of a copy: paths.
QStringList keptAsideDatabases(const QString& folder, const QString& databaseName);
