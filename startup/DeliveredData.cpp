// The learner data delivered with the program, copied into the per-user data folder when missing.
#include "startup/DeliveredData.h"

#include "platform/files/ProgramPaths.h"
#include "startup/FileCopy.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

using platform::ProgramPaths;

DeliveredCopy copyMissingFiles(const QString& from, const QString& to)
{
    DeliveredCopy result;
    if (!QFileInfo(from).isDir())
        return result;
    const QDir source(from);
    QDirIterator it(from, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    QStringList files;
    while (it.hasNext())
        files << it.next();
    files.sort();
    for (const QString& file : files) {
        const QString target = QDir(to).filePath(source.relativeFilePath(file));
        if (QFileInfo::exists(target) || QFileInfo(target).isSymLink())
            continue;
        // Written through a new file, so an interrupted copy never leaves a half database that a later
        // start would take for the learner's own.
        const int error = ProgramPaths::makeFolder(QFileInfo(target).path()) ? copyFileOver(file, target) : copyerr::PathNotFound;
        if (error != copyerr::None) {
            result.message = QStringLiteral("配布された学習データ %1 を %2 にコピーできません。（エラー番号 %3）")
                                 .arg(QDir::toNativeSeparators(file), QDir::toNativeSeparators(target))
                                 .arg(error);
            return result;
        }
        result.copied << target;
    }
    return result;
}

DeliveredCopy installDeliveredData()
{
    DeliveredCopy all;
    for (const QString& piece : {QStringLiteral("\\LumoraPersonalData"), QStringLiteral("\\Lumoraﾚｯｽﾝ")}) {
        const QString from = ProgramPaths::shipped(piece);
        if (!QFileInfo(from).isDir())
            continue;
        const QString to = ProgramPaths::writable(piece);
        if (ProgramPaths::sameFolder(from, to))
            continue;
        const DeliveredCopy one = copyMissingFiles(from, to);
        all.copied << one.copied;
        if (!one.message.isEmpty()) {
            all.message = one.message;
            break;
        }
    }
    return all;
}
