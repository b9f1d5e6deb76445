// Copying the learner's files: one file over another through a new file, and a whole folder tree.
#include "startup/FileCopy.h"

#include "platform/files/ProgramPaths.h"
#include "platform/files/VerifiedCopy.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

int copyFileOver(const QString& source, const QString& target)
{
    return platform::copyFileVerified(source, target);
}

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
        if (copyFileOver(from.filePath(files[i]), to.filePath(files[i])) != copyerr::None) {
            result.failedPath = from.filePath(files[i]);
            return result;
        }
    }
    if (progress)
        progress(int(files.size()), int(files.size()), {});
    result.ok = true;
    return result;
}
