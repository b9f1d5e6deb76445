// The sign-in's texts: why an ID or a password is refused, what became of the copies into the working
// folder, and what the learner is to do.
#pragma once

#include <QString>
#include <QStringList>

// Why an ID typed in the box is refused: too long, or characters it may not have.
QString userIdTooLongMessage(const QString& userIdBox);
QString userIdNotAllowedMessage(const QString& userIdBox);
// The learner's database `path` does not open (error errNo): not found, or damaged with `damagedLine`
// (non-empty) saying where its backup lies.
QString databaseNotOpenedMessage(const QString& path, int errNo, const QString& damagedLine);
// The learner's lock: held by another Lumora on this computer; a working folder whose file system takes
// no locks; a lock file that can be neither opened nor made (missing: the folder refuses writes, or a
// folder of that name stands there).
QString signedInElsewhereMessage(const QString& id);
QString noFileLocksMessage(const QString& workingFolder);
QString lockUnusableMessage(const QString& lockPath, const QString& workingFolder, bool missing, bool isFolder);
// The data folder holds no database of the ID (as typed in the box).
QString unregisteredMessage(const QString& userIdBox);
// Added to it when the data folder held the learner's database when the working copies came from it.
QString unregisteredLostLine(const QString& lostNote, const QString& workingFolder);
// The data folder cannot be found while results wait in the working copies.
QString dataFolderGoneMessage(const QString& dataFolder, const QString& workingFolder);
// The working copy was in use during the copy-in and was removed.
QString workingCopyInUseMessage(const QString& workingCopy);
// A file of the data folder could not be copied into the working folder: the sign-in stops.
QString copyInFailedMessage(const QString& source, const QString& workingFolder);
// No working copy of the database.
QString workingCopyMissingMessage(const QString& workingCopy);
// The first sign-in of a database without a password row asks whether the typed password is the one.
QString passwordQuestion(const QString& passwordBox);
QString wrongPasswordMessage();
QString logonRowUnreadableMessage(const QString& workingCopy);
QString passwordNotStoredLine();
// The table BDIC of the working copy does not open.
QString tableUnopenableMessage(const QString& workingCopy, int errNo);
// The data folder's database has pages that do not read: the backup is kept as it was.
QString backupNotUpdatedMessage(const QString& database, const QString& backup);
// The lines a database kept that the history files lacked could not be written into the data folder's
// (the working copies hold them): the failures, each saying where they are, every drill whose lines
// wait there (when it ended), and what to do.
QString keptLinesNotCopiedMessage(const QStringList& failures, const QStringList& waitingDrills, const QString& workingFolder);
