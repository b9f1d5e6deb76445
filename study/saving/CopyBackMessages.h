// What the learner is told of copies between the working folder and the data folder: a copy that
// failed and what to do, and the two databases of two drills kept apart.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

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
