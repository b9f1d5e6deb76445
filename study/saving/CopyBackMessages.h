// What the learner is told of copies between the working folder and the data folder: a copy that
// failed and what to do, the two databases of two drills kept apart, what a copy-back found changed,
// the results carried over at sign-in, and a working copy standing in for a damaged one.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

// A time as the learner is shown it ("2026/01/31 09:05").
QString shownTime(const QDateTime& t);
// What a copy's error number means, as a message adds it after the number ("：…"); empty for the
// database engine's numbers, whose message says what they mean.
QString copyErrorMeaning(int error);
// What the learner is to do when a copy into the data folder failed (`failures` as a copy-back tells
// them; a full data folder is to be given room): the results wait safely.
QString copyBackAdvice(const QStringList& failures = {});
// One failure of a copy-back: the data folder's file, the error number and its meaning, and `why`.
QString copyFailureLine(const QString& dataFile, int error, const QString& why);
// Where a working file's newer content stays; that a damaged one was not copied.
QString stillInWorking(const QString& working);
QString damagedNotCopied(const QString& working);
// Which drill is in which file once two databases are kept apart: `kept` beside the one that goes on
// (`goesOn`), the working one the newer or not, the data folder behind (put back) or changed by
// another computer.
QString keptApartNote(bool behind, bool workingIsNewer, const QString& kept, const QString& goesOn, const QDateTime& workingSaved,
                      const QDateTime& dataSaved);
// That the data folder's database holds another computer's drill (saved `dataSaved`) and no copy to
// keep it could be made.
QString otherDrillNotKept(const QDateTime& dataSaved);
// The data folder's damaged database `data`: no copy to keep it could be made, or it was kept as `kept`.
QString damagedDataNotKept(const QString& data);
QString damagedDataKept(const QString& kept);
// That the history lines of the drill ended at `end` (or, when not valid, of this computer's last
// drill) are only in the history files of the data folder `dataFolder` of the learner `id`.
QString linesElsewhereText(const QDateTime& end, const QString& dataFolder, const QString& id);

// What a copy-back found changed in the data folder and did about it.
struct CopyBackChanges {
    bool behind = false;         // the data folder's files lacked what the working copies came from
    bool failed = false;         // some copy failed
    QString dataFolder;
    QString damaged;             // keptApart's damaged-database note, or empty
    QString conflict;            // keptApartNote, or empty
    QString linesElsewhere;      // linesElsewhereText, or empty
    QStringList lostLines;       // working history files that did not begin with their base
    bool historiesMerged = false;
    bool withoutBase = false;    // equal lines stand once
    bool baseNotHeld = false;    // the base was known, and the data folder's copy no longer held it
};
// What the learner is told of a copy-back that found the data folder changed; empty when it had not.
QString changesNote(const CopyBackChanges& changes);

// That the data folder `dataFolder` lacks the study database `database` it held before.
QString lostDatabaseText(const QString& dataFolder, const QString& database);
// Added to lostDatabaseText when results wait to be carried over.
QString maybeAnotherDataFolder();
// The working database `working` is damaged and no copy to keep it could be made: nothing replaced.
QString damagedWorkingNotKept(const QString& working);
// The damaged working database (last written `lastSave`) kept as `kept`; the data folder's `data` used.
QString damagedWorkingReplaced(const QString& working, const QString& data, const QDateTime& lastSave, const QString& kept);
// `message`, and that the history files could not be copied (`failures`).
QString historiesNotCopied(const QString& message, const QStringList& failures);
// That the last drill's results, not copied into `dataFolder` before, were copied now.
QString carriedOver(const QString& dataFolder);
// That the last drill's results could not be copied (`failures`) and sign-in goes on with the working
// folder `workingFolder`; `changes` (changesNote) after it.
QString carryOverFailed(const QStringList& failures, const QString& workingFolder, const QString& changes);

// The working copy `working` (last written `saved`) used for the damaged data folder's `data`.
QString standInNote(const QString& data, const QString& working, const QDateTime& saved);
// Added to standInNote: the damaged file kept as `kept`, or left as it was.
QString standInKept(const QString& kept);
QString standInNotReplaced();
