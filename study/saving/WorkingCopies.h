// The learner's working copies and the data folder's: a study database copied as one unit with its
// journal, the marker kept while the working copies are newer, and the copies back to the data folder.
#pragma once

#include <QString>
#include <QStringList>

// Copies a study database over another. A journal left beside the source by a killed writer is played
// back first (the database is opened and closed), so the copy is whole; the target's own journal goes
// with the file it replaces. 0, a copyerr number, or the database error that kept the source's journal
// from being played back.
int copyStudyDatabase(const QString& source, const QString& target);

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
// where its newer content stays).
QStringList copyWorkingCopiesBack();

// At sign-in, before anything is copied in: when the marker shows that the working copies are newer,
// they are copied back first. `keepWorkingCopies` is true when that failed: the learner signs in on the
// working copies and nothing is copied in over them.
struct CarryOver {
    bool keepWorkingCopies = false;
    QString message;  // for the learner; empty when there was nothing to carry over
};
CarryOver carryOverNewerWorkingCopies();

// Removes the leftovers of killed copies ("….new~") of learner `id`'s files in `folder`.
void removeUnfinishedCopies(const QString& folder, const QString& id);
