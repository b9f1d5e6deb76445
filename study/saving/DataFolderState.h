// How the data folder's copies stand to the working copies: the marker of working copies newer than the
// data folder's, the record of what the working copies came from ("\LexaCopiedFrom" + ID and the lines
// beside it, CopiedFromLines.h) and the base of each history file, and what became of a write into the
// data folder that a copy-back was cut off after.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include "study/saving/LearnerFiles.h"

#include <optional>

// The marker "\LexaCopyBack" + ID in the working folder of the signed-in learner: there while the
// working copies may hold results the data folder lacks. It records a digest of the working database's
// rows as they were before the save, so that a save killed before it stored anything is not taken for
// newer.
QString copyBackMarkerPath();
// Before a save: sets the marker unless one is there already (then the data folder is older still).
void markWorkingCopiesNewer();

// The record "\LexaCopiedFrom" + ID in the working folder: for each of the three files, the state
// (fileState) of the data folder's copy when the working copy last matched it, copied in or copied or
// merged back. A data folder's copy that no longer has that state was changed since by another program
// folder that shares the data folder. Beside it, "\LexaCopiedFrom" + ID + ".lines" (CopiedFromLines.h)
// keeps what the two history files were then, so that a merge keeps every line each copy added since,
// equal lines of two drills included, and each history file's write into the data folder under way, so
// that a copy-back cut off between two writes is finished from what it wrote. For the history files
// that file, written whole at once, is what tells their states.
//
// After a copy that made the working copy of `file` match the data folder's: records the data folder's.
// A history file whose working copy does not hold the same bytes after all is recorded as unknown (the
// next copy-back merges it). When the record or the lines beside it cannot be written, both go, so
// that no stale base is ever merged from (the next merge is one without its base, and says so).
void noteDataFolderCopy(LearnerFile file);

// What the data folder's copy of a file was when the working copy last matched it; empty when nothing
// tells it.
QString recordedState(LearnerFile file);

// How the data folder's copy of a file stands to the working copy.
enum class DataCopy {
    Missing,    // there is none
    Same,       // the same bytes as the working copy
    Unchanged,  // as it was when the working copy came from it
    Changed,    // written since by someone else
    Unknown,    // no record of what the working copy came from
};
DataCopy dataCopyOf(LearnerFile file);

// The condition history keeps its newest 100 lines; the study history every line (0).
int keepAtMostOf(LearnerFile file);

// The lines a history file had when its working copy last matched the data folder's (the base both
// went on from); none when the lines beside the record do not tell it (an earlier version's record, a
// base that does not have its state, a length longer than the working copy).
std::optional<QList<QByteArray>> sharedBaseOf(LearnerFile file);

// Just before a history file written into the data folder takes the old one's place: it is noted as
// the write under way, so that a copy-back cut off before its state is noted knows the file for its
// own. False when the note cannot be written (the write then does not go on).
bool notePendingWrite(LearnerFile file, const QByteArray& bytes, const QString& stamp);

// What became of a write of a history file into the data folder that a copy-back was cut off after:
// it stands there (`landed`), or another copy-back wrote over it and what it wrote is held by what is
// there now (`base`: the lines both went on from); neither when it did not land or nothing tells.
struct EarlierWrite {
    bool landed = false;
    std::optional<QList<QByteArray>> base;
};
EarlierWrite earlierWrite(LearnerFile file, const QByteArray& dataBytes, const QList<QByteArray>& there, int keepAtMost);

// Whether the data folder's files lack what the working copies came from: a history file there does not
// hold the base noted beside the record, and its database is another than the one noted (a data folder
// put back to an earlier state, or another one put in its place). A data folder whose database, or a
// copy kept aside beside it, has the working database's very bytes is not behind: the working copies
// came from it (a copy-in cut off before it was noted). Without the record and its lines nothing
// tells. The databases, the largest files, are read only when a history file lacks its base.
bool dataFolderBehind();

// Whether the record says the data folder's database was there and it is missing now; the sentence
// that tells the learner so, empty when not.
QString lostDatabaseNote();
