// Copying the learner's files: one file over another through a new file, and a whole folder tree.
#include "startup/FileCopy.h"

#include "platform/files/ProgramPaths.h"
#include "platform/files/VerifiedCopy.h"
#include "study/saving/WorkingCopies.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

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

}  // namespace

TreeCopyResult copyFolderTree(const QString& source, const QString& destination,
                              const std::function<bool(int, int, const QString&)>& progress)
{
    TreeCopyResult result;
    const QDir from(source);
    if (!QFileInfo(source).isDir()) {
        result.failedPath = source;
        return result;
    }
    if (platform::ProgramPaths::isWithin(destination, source)) {
        result.failedPath = destination;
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
    const QDir to(destination);
    if (!platform::ProgramPaths::makeFolder(destination)) {
        result.failedPath = destination;
        return result;
    }
    for (const QString& f : folders) {
        if (!platform::ProgramPaths::makeFolder(to.filePath(f))) {
            result.failedPath = to.filePath(f);
            return result;
        }
    }
    for (int i = 0; i < files.size(); ++i) {
        if (progress && !progress(i, int(files.size()), files[i])) {
            result.cancelled = true;
            return result;
        }
        if (const int error = copyTreeFile(from.filePath(files[i]), to.filePath(files[i])); error != copyerr::None) {
            result.failedPath = from.filePath(files[i]);
            result.unreadable = unreadableStudyDatabase(error, from.filePath(files[i]));
            return result;
        }
    }
    if (progress)
        progress(int(files.size()), int(files.size()), {});
    result.ok = true;
    return result;
}
