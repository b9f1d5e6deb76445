// Copying the learner's files: one file over another through a new file, and a whole folder tree.
#include "startup/FileCopy.h"

#include "platform/files/ProgramPaths.h"
#include "platform/files/VerifiedCopy.h"
#include "study/saving/WorkingCopies.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

int copyFileOver(const QString& source, const QString& target)
{
    return platform::copyFileVerified(source, target);
}

namespace {

// Copies one file of a tree. A study database that would replace a file is copied only when it passes
// its check (its journal played back into it first); otherwise it goes with its journal as it stands,
// and a journal left at the target without its database goes first.
int copyTreeFile(const QString& source, const QString& target)
{
    if (!isStudyDatabaseFile(QFileInfo(source).fileName()))
        return copyFileOver(source, target);
    if (QFileInfo(target).isFile())
        return copyStudyDatabase(source, target);
    int error = platform::copyDatabaseVerified(source, target);
    for (const QString& side : platform::databaseSideFiles(source))
        if (error == copyerr::None && QFileInfo::exists(side))
            error = copyFileOver(side, target + side.mid(source.size()));
    return error;
}

// Whether `file` is the journal or log of a study database of the list (copied with it).
bool sideFileOfListedDatabase(const QString& file, const QStringList& files)
{
    // The side files of an empty name are the suffixes alone.
    for (const QString& side : platform::databaseSideFiles(QString()))
        if (file.endsWith(side) && files.contains(file.chopped(side.size()))
            && isStudyDatabaseFile(QFileInfo(file.chopped(side.size())).fileName()))
            return true;
    return false;
}

// The files and folders a tree copy made, in the order it made them, taken away again (the last made
// first) when the copy does not finish. A folder goes only when it is empty again.
class MadeByCopy {
public:
    // Notes `path` before the copy makes it, when nothing is there yet.
    void noteIfMissing(const QString& path)
    {
        const QFileInfo info(path);
        if (!info.exists() && !info.isSymLink())
            made << path;
    }
    void takeAway() const
    {
        for (auto it = made.crbegin(); it != made.crend(); ++it) {
            const QFileInfo info(*it);
            if (info.isDir() && !info.isSymLink())
                QDir().rmdir(*it);
            else if (info.exists() || info.isSymLink())
                QFile::remove(*it);
        }
    }
private:
    QStringList made;
};

// The copyerr number of a folder that could not be made, by the system's error number.
int folderError(int cause)
{
    if (cause == ENOSPC || cause == EDQUOT)
        return copyerr::DiskFull;
    return cause == ENOENT ? copyerr::PathNotFound : copyerr::PermissionDenied;
}

}  // namespace

TreeCopyResult copyFolderTree(const QString& source, const QString& destination, const CopyProgress& progress)
{
    struct Ended {
        const CopyProgress& progress;
        ~Ended()
        {
            if (progress.ended)
                progress.ended();
        }
    } ended{progress};
    TreeCopyResult result;
    const QDir from(source);
    if (!QFileInfo(source).isDir()) {
        result.failedPath = source;
        result.error = copyerr::PathNotFound;
        result.cause = ENOENT;
        return result;
    }
    if (platform::ProgramPaths::isWithin(destination, source)) {
        result.failedPath = destination;
        result.error = copyerr::PermissionDenied;
        return result;
    }
    QStringList folders;
    QStringList files;
    const auto filters = QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System;
    QDirIterator it(source, filters, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info = it.nextFileInfo();
        if (info.isSymLink())
            continue;
        const QString relative = from.relativeFilePath(info.filePath());
        if (info.isDir())
            folders << relative;
        else if (info.isFile())
            files << relative;
    }
    files.removeIf([&](const QString& f) { return sideFileOfListedDatabase(f, files); });

    MadeByCopy made;
    const auto failed = [&](const QString& path, int error, int cause) {
        made.takeAway();
        result.failedPath = path;
        result.error = error;
        result.cause = cause;
        return result;
    };
    QStringList missingParents;
    for (QString f = QFileInfo(destination).absolutePath(); !QFileInfo::exists(f) && !QFileInfo(f).isSymLink();
         f = QFileInfo(f).absolutePath())
        missingParents.prepend(f);
    for (const QString& f : missingParents)
        made.noteIfMissing(f);
    const QDir to(destination);
    QStringList destinationFolders{destination};
    for (const QString& f : folders)
        destinationFolders << to.filePath(f);
    for (const QString& folder : destinationFolders) {
        made.noteIfMissing(folder);
        if (!platform::ProgramPaths::makeFolder(folder)) {
            const int cause = errno;
            result.folderNotMade = true;
            return failed(folder, folderError(cause), cause);
        }
    }
    for (int i = 0; i < files.size(); ++i) {
        if (progress.step && !progress.step(i, int(files.size()), files[i])) {
            made.takeAway();
            result.cancelled = true;
            return result;
        }
        const QString target = to.filePath(files[i]);
        made.noteIfMissing(target);
        if (isStudyDatabaseFile(QFileInfo(target).fileName()))
            for (const QString& side : platform::databaseSideFiles(target))
                made.noteIfMissing(side);
        if (const int error = copyTreeFile(from.filePath(files[i]), target); error != copyerr::None) {
            // A database's check that failed copied nothing: no system error stands behind it.
            const int cause = failedItsCheck(error) ? 0 : platform::lastCopyCause();
            result.unreadable = unreadableStudyDatabase(error, from.filePath(files[i]));
            return failed(from.filePath(files[i]), error, cause);
        }
    }
    result.ok = true;
    return result;
}
