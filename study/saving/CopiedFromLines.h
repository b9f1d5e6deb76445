// The lines beside the record of what the working copies came from ("\LexaCopiedFrom" + ID + ".lines"):
// what the two history files were when their working copies last matched the data folder's (the base
// both go on from), each history file's write into the data folder that is under way, and the bytes
// these need. Written whole at once, read whole or not at all.
#pragma once

#include <QByteArray>
#include <QString>

enum class LearnerFile;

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
// bytes: those after the base when it began with the base (`afterBase`), else all of them.
struct PendingWrite {
    bool there = false;
    QString state, stamp;
    bool afterBase = false;
    QByteArray bytes;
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
