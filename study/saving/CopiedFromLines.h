// The lines beside the record of what the working copies came from ("\LexaCopiedFrom" + ID + ".lines"):
// what the two history files were when their working copies last matched the data folder's (the base
// both go on from), each history file's write into the data folder that is under way, and the bytes
// these need. Written whole at once, read whole or not at all.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "study/saving/LearnerFiles.h"

// A history file as it was when its working copy last matched the data folder's: its state (fileState)
// and its length in bytes. The study history only grows at its end, so its first that many bytes, when
// they have that state, are what it was; the condition history drops its oldest lines beyond 100, so
// only its lines themselves (a few kilobytes, kept in the file) tell which of them a copy still begins
// with.
struct SharedBase {
    QString state = QStringLiteral("?");
    qsizetype length = 0;
};

// A history file written into the data folder whose state is not noted yet: the state it was written
// with, its write stamp (platform::fileWriteStamp), noted just before it took the file's place, and its
// bytes: those after the base when it began with the base (`afterBase`), else all of them; and the state
// of the data folder's database beside it then: while that database is still there, no other copy-back
// has written the data folder since, and bytes that stand there are this write's, whatever their stamp.
struct PendingWrite {
    bool there = false;
    QString state, stamp;
    bool afterBase = false;
    QByteArray bytes;
    QString database;  // empty when not known (an earlier version's note)
};

struct SharedBases {
    bool whole = false;  // read whole; else nothing of it tells
    SharedBase history, conditions;
    PendingWrite historyWrite, conditionWrite;
    QByteArray conditionBytes;  // the condition history's base

    SharedBase& of(LearnerFile file);
    const SharedBase& of(LearnerFile file) const;
    PendingWrite& writeOf(LearnerFile file);
    const PendingWrite& writeOf(LearnerFile file) const;
};

// The file's bytes: for each history file a line of its base's state and length, for each a line of
// its write under way ("-" when none), then the condition history's base and the writes' bytes.
QByteArray packSharedBases(const SharedBases& bases);
// Read back whole, or not `whole`: cut short, lengthened, garbled, or with a length its bytes do not
// hold. One of an earlier version has no lines of the writes under way.
SharedBases parseSharedBases(const QByteArray& bytes);

// The file at `path`; one whose lengths do not add up to its size is not read further.
SharedBases readSharedBases(const QString& path);
bool writeSharedBases(const QString& path, const SharedBases& bases);

// The record of what the working copies came from ("\\LexaCopiedFrom" + ID: the state of each of the
// three files, one line each) and the lines beside it (`linesPath`, the record's name + ".lines"), as
// one: read together, and saved together, both or neither, so that no record ever stands beside a base
// it was not written with.
class CopiedFromRecord {
public:
    // Both as they stand: `states` empty when the record does not read whole, `bases.whole` false when
    // the lines do not.
    static CopiedFromRecord read(const QString& recordPath, const QString& linesPath);

    QStringList states;  // per LearnerFile: a digest, "-" or "?"
    SharedBases bases;

    // The lines' bases, or, where the lines do not read whole (none yet, an earlier version's record),
    // the record's states of the history files with no base.
    SharedBases currentBases() const;
    // The state of the data folder's copy of `file` when the working copy last matched it (for a
    // history file the lines tell it where they read whole); empty when nothing tells.
    QString stateOf(LearnerFile file) const;

    // Writes the lines and then the record (none while `states` is empty); when either cannot be
    // written both go (the next merge is then one without its base, and says so). False then.
    bool save() const;
    // Only the lines, when nothing but a write under way changed in them: the record's states stay
    // true as they are. False (both as they were) when the lines cannot be written.
    bool saveWriteUnderWay() const;

private:
    QString recordPath_, linesPath_;
};
