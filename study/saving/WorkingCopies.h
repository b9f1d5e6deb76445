// The learner's working copies and the data folder's: a study database copied as one unit with its
// journal and only when it passes its check, the marker kept while the working copies are newer, and the
// copies back to the data folder.
#pragma once

#include <QString>
#include <QStringList>

// Opens a study database with the key (which plays back a journal a killed writer left) and reads every
// page of it; 0, or the database error number. Closed again either way.
int checkStudyDatabase(const QString& path);
// Whether a database error number means that the file is there but is no readable study database.
bool unreadableStudyDatabase(int errNo, const QString& path);
// Whether an error of copyStudyDatabase came from the source's check (nothing was copied).
bool failedItsCheck(int copyError);
// The rows of a study database as a digest, the database opened first; empty when it cannot be read.
QString contentDigestOf(const QString& database);

// Copies a study database over another, only when the source passes checkStudyDatabase: no copy ever
// replaces a file with one that fails it. The check plays back a journal left beside the source, so the
// copy is whole; the target's own journal goes with the file it replaces. 0, a copyerr number, or the
// database error of the source's check.
int copyStudyDatabase(const QString& source, const QString& target);
// Whether a file name is that of a study database or its backup ("LexaDB" + ID, with or without
// ".mdb", or + "BackUp").
bool isStudyDatabaseFile(const QString& fileName);

// Keeps a study database that failed its check beside itself as `path` + ".damaged-" + the date and
// time, its journal with it. The kept file's path, or empty when it could not be copied.
QString keepDamagedCopy(const QString& path);

// The marker "\LexaCopyBack" + ID in the working folder of the signed-in learner: there while the
// working copies may hold results the data folder lacks. It records a digest of the working database's
// rows as they were before the save, so that a save killed before it stored anything is not taken for
// newer.
QString copyBackMarkerPath();
// Before a save: sets the marker unless one is there already (then the data folder is older still).
void markWorkingCopiesNewer();

// Copies the working database, history and condition history over the data folder's, each verified
// and tried twice; a working file that does not exist is passed over. The marker goes once every copy
// is in place. Returns one line per file that could not be copied (the file, the error number, and
// where its newer content stays, or that the working database is damaged).
QStringList copyWorkingCopiesBack();

// At sign-in, before anything is copied in: when the marker shows that the working copies are newer,
// they are copied back first. When that failed the learner signs in on the working copies and nothing
// is copied in over them. A working database that fails its check while the data folder's passes is
// kept aside and not copied back; the history files still are, and the copy-in then brings the data
// folder's database.
struct CarryOver {
    bool keepWorkingDatabase = false;   // nothing is copied in over the working database
    bool keepWorkingHistories = false;  // nor over the working history files
    QString message;                    // for the learner; empty when there was nothing to tell
};
CarryOver carryOverNewerWorkingCopies();

// At sign-in, when the data folder's database failed its check on the copy-in: a working copy that
// passes it is signed in on instead, the damaged file is kept aside and the working copy put in its
// place. The message for the learner, or empty when the working copy is missing or fails too.
QString standInForDamagedDataCopy();

// Removes the leftovers of killed writes of learner `id`'s files in `folder`: copies ("….new~") and
// files that were being replaced (the file's name, "." and six letters or digits).
void removeUnfinishedCopies(const QString& folder, const QString& id);
