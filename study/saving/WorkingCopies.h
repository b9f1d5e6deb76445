// The learner's working copies and the data folder's: a study database copied as one unit with its
// journal and only when it passes its check, the copies back to the data folder, and what is done when
// another program folder sharing the data folder (another computer) stored a drill there in the
// meantime.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include "study/database/StudyDb.h"
#include "study/saving/CopyBackMessages.h"
#include "study/saving/DataFolderState.h"
#include "study/saving/DatabaseContents.h"
#include "study/saving/HistoryLines.h"
#include "study/saving/LearnerFiles.h"

struct KeptDrill;

// Whether a database error number means that the file is there but is no readable study database.
bool unreadableStudyDatabase(int errNo, const QString& path);
// Whether an error of copyStudyDatabase came from the source's check (nothing was copied).
bool failedItsCheck(int copyError);

// Copies a study database over another, only when the source passes checkStudyDatabase: no copy ever
// replaces a file with one that fails it. The check plays back a journal left beside the source, so the
// copy is whole; the target's own journal goes with the file it replaces. 0, a copyerr number, or the
// database error of the source's check.
int copyStudyDatabase(const QString& source, const QString& target);
// Whether a file name is that of a study database or its backup ("LexaDB" + ID, with or without
// ".mdb", or + "BackUp").
bool isStudyDatabaseFile(const QString& fileName);

// The end of a drill: copies the working database, history and condition history over the data
// folder's, each verified and tried twice; a working file that does not exist is passed over. A data
// folder's copy that changed since the working copy came from it is not simply replaced: its database
// (the drill stored there) is kept beside it as "LexaDB<ID>.mdb.unmerged-saved-<when it was saved>", a
// damaged one as "….damaged-…", and the two history files each take the lines the other added. The
// marker goes once every file is in place. The note names every kept copy the learner was not told of;
// once it is shown, `keptCopies` go into the list of those told (noteKeptCopiesTold), so that a kill
// before that tells one twice, never not at all.
struct CopyBack {
    QStringList failures;    // per file not copied: the file, the error number, where its newer content stays
    QString note;            // one line for the learner: which drill is in which file; empty when nothing changed
    QStringList keptCopies;  // the kept copies to list as told once the note is shown
};
CopyBack copyWorkingCopiesBack();

// At sign-in, before anything is copied in: when the marker shows that the working copies are newer,
// they go back first as at a drill's end, except that of two databases that each hold a drill the
// other lacks the newer one (by the end of its last saved work) is the one the learner goes on with.
// When the working database could not go back the learner signs in on the working copies and nothing is
// copied in over them. A working database that fails its check while the data folder's passes is kept
// aside and not copied back; the history files still are, and the copy-in then brings the data folder's
// database. Without the marker the same is done when the data folder's files lack what the working
// copies came from (a data folder put back to an earlier state, or another one in its place), so that
// the copy-in never replaces results the data folder does not hold: a drill the working database keeps
// (`workingKept`, read before anything is copied) that the data folder's does not.
struct CarryOver {
    bool keepWorkingDatabase = false;   // nothing is copied in over the working database
    bool keepWorkingHistories = false;  // nor over the working history files
    QString message;                    // for the learner; empty when there was nothing to tell
    QStringList keptNamed;              // the kept copies the message names (file names)
    KeptLines dataFolderKept;           // when nothing was carried over: the data folder's database's kept
                                        // lines as read, those of the copy-in's database (else not `read`)
};
CarryOver carryOverNewerWorkingCopies(const KeptLines& workingKept);

// At sign-in, once the database that goes on is the working copy and the history files are in place:
// the history files made to hold each of `kept` (the drills of every database the learner has,
// HistoryLines.h) once, in time order (HistoryFromKept.h), a file an editor re-saved as UTF-8 back in
// the program's encoding; into the data folder's copy and the working copy alike when the working
// copies came from it (`intoDataFolder`), else into the working copy, whose next copy-back takes them
// there. The failures, per file, as a copy-back tells them; with failures, `waiting` gets when each
// drill whose line the data folder's study history lacks ended ("yyyy/mm/dd hh:mm").
QStringList bringKeptLines(const QList<KeptDrill>& kept, bool intoDataFolder, QStringList* waiting = nullptr);

// At sign-in, when the data folder's database failed its check on the copy-in: a working copy that
// passes it is signed in on instead, the damaged file is kept aside and the working copy put in its
// place. The message for the learner, or empty when the working copy is missing or fails too.
QString standInForDamagedDataCopy();

