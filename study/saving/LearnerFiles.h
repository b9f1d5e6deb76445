// The learner's files: every name built from the learner's ID, in the data folder and the working folder,
// made in one place; the three files that travel between the two folders; a file's state as the records
// of the copies give it; and the clean-up of what killed writes of these files left.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

// The learner's files that travel between the data folder and the working folder.
enum class LearnerFile { Database, History, Conditions };

// Every file of one learner. The database's name depends on what the data folder holds ("\LexaDB" + ID
// without extension when such a file is there, else with ".mdb"), so the one sign-in chose is kept in
// sessionData for the rest of the run.
struct LearnerFiles {
    QString id;
    QString database, workingDatabase;      // the study database in the data folder and the working folder
    QString history, workingHistory;        // the study history
    QString conditions, workingConditions;  // the condition history
    QString backup;                         // the data folder's backup of the database
    QString keptTold;                       // data folder: the kept copies the learner was told of
    QString lock;                           // working folder: the lock of the signed-in learner
    QString copyBack;                       // working folder: the marker of working copies newer than the data folder's
    QString copiedFrom;                     // working folder: the record of what the working copies came from
    QString copiedFromLines;                // beside it: the history files' bases and writes under way
    QString saveLines;                      // working folder: an earlier version's record of a save's lines
};
LearnerFiles learnerFilesOf(const QString& dataFolder, const QString& workingFolder, const QString& id);
// The signed-in learner's: sessionData's folders and ID.
LearnerFiles signedInLearnerFiles();
// "\LexaDB" + id, without extension when such a file exists in `dbPath`, else with ".mdb".
QString personalDbFileName(const QString& dbPath, const QString& id);

// One of the signed-in learner's three travelling files in the working folder and the data folder.
struct FilePaths {
    QString working, data;
};
FilePaths pathsOf(LearnerFile file);

// A file as it stands: a digest of its bytes, "-" when there is none, "?" when it cannot be read.
QString fileState(const QString& path);
// A digest of bytes, as fileState states a file that holds them.
QString bytesState(const QByteArray& bytes);
// A file's bytes (none when it is missing, `there` false); false when it is there and cannot be read.
bool readWhole(const QString& path, QByteArray& bytes, bool& there);

// Removes what killed writes of learner `id`'s files left in `folder`: the new files of replacements
// that never finished (platform::isUnfinishedFileName) of the learner's files and of the copies kept
// beside them, those last written before `writtenBefore` when it is given (another computer may be
// writing one in a shared folder right now). Nothing else is removed, whatever its name.
void removeUnfinishedCopies(const QString& folder, const QString& id, const QDateTime& writtenBefore = {});
