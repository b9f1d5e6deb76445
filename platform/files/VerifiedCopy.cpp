// The verified copy: new file, flush, read back, compare, rename, flush the folder.
#include "platform/files/VerifiedCopy.h"

#include "platform/files/ProgramPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr qint64 chunkSize = 1 << 20;

bool syncFolder(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// Whether the two files hold the same bytes.
bool sameContent(const QString& a, const QString& b)
{
    QFile fa(a), fb(b);
    if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly) || fa.size() != fb.size())
        return false;
    for (;;) {
        const QByteArray x = fa.read(chunkSize), y = fb.read(chunkSize);
        if (x != y)
            return false;
        if (x.isEmpty())
            return fa.error() == QFileDevice::NoError && fb.error() == QFileDevice::NoError;
    }
}

// The permission bits the new file gets: those of the file it replaces, else owner-only in the
// per-user data folder, else the source's.
mode_t modeOfCopy(const QString& source, const QString& target)
{
    struct stat st {};
    if (::stat(QFile::encodeName(target).constData(), &st) == 0)
        return st.st_mode & 07777;
    if (ProgramPaths::inUserDataFolder(QFileInfo(target).absolutePath()))
        return S_IRUSR | S_IWUSR;
    if (::stat(QFile::encodeName(source).constData(), &st) == 0)
        return st.st_mode & 07777;
    return S_IRUSR | S_IWUSR;
}

int copyVerified(const QString& source, const QString& target, const QStringList& goWithTarget)
{
    QFile in(source);
    if (!QFileInfo(source).isFile() || !in.open(QIODevice::ReadOnly))
        return QFileInfo::exists(source) ? copyerr::PermissionDenied : copyerr::FileNotFound;
    const QFileInfo targetInfo(target);
    if (!targetInfo.dir().exists())
        return copyerr::PathNotFound;
    if (targetInfo.isDir())
        return copyerr::PermissionDenied;
    const bool targetExisted = targetInfo.exists();

    const QString fresh = unfinishedCopyOf(target);
    QFile out(fresh);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return targetExisted ? copyerr::PermissionDenied : copyerr::PathNotFound;
    auto fail = [&](int error) {
        out.close();
        QFile::remove(fresh);
        return error;
    };
    if (::fchmod(out.handle(), modeOfCopy(source, target)) != 0)
        return fail(copyerr::PermissionDenied);
    for (;;) {
        const QByteArray chunk = in.read(chunkSize);
        if (chunk.isEmpty())
            break;
        if (out.write(chunk) != chunk.size())
            return fail(copyerr::PermissionDenied);
    }
    if (in.error() != QFileDevice::NoError || !out.flush() || ::fsync(out.handle()) != 0)
        return fail(copyerr::PermissionDenied);
    out.close();
    if (out.error() != QFileDevice::NoError)
        return fail(copyerr::PermissionDenied);
    if (!sameContent(source, fresh))
        return fail(copyerr::VerifyFailed);
    for (const QString& side : goWithTarget)
        if (QFileInfo::exists(side) && !QFile::remove(side))
            return fail(copyerr::PermissionDenied);
    if (::rename(QFile::encodeName(fresh).constData(), QFile::encodeName(target).constData()) != 0)
        return fail(copyerr::PermissionDenied);
    syncFolder(targetInfo.absolutePath());
    return copyerr::None;
}

}  // namespace

QString unfinishedCopyOf(const QString& target)
{
    return target + QStringLiteral(".new~");
}

int copyFileVerified(const QString& source, const QString& target)
{
    return copyVerified(source, target, {});
}

QStringList databaseSideFiles(const QString& database)
{
    return {database + QStringLiteral("-journal"), database + QStringLiteral("-wal"), database + QStringLiteral("-shm")};
}

int copyDatabaseVerified(const QString& source, const QString& target)
{
    return copyVerified(source, target, databaseSideFiles(target));
}

}  // namespace platform
