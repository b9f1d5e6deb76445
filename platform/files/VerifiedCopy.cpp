// The verified copy and the whole-file replacement: a new file of its own, flush, (read back, compare,)
// rename, flush the folder.
#include "platform/files/VerifiedCopy.h"

#include "platform/files/ProgramPaths.h"
#include "platform/files/VerifiedCopyTesting.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace platform {

namespace {

constexpr qint64 chunkSize = 1 << 20;
const QString unfinishedMark = QStringLiteral(".lumora-unfinished-");

QSet<QString>& refusedWrites()
{
    static QSet<QString> refused;
    return refused;
}

bool refused(const QString& target)
{
    return !refusedWrites().isEmpty() && refusedWrites().contains(QFileInfo(target).absoluteFilePath());
}

QSet<QString>& fullDisks()
{
    static QSet<QString> full;
    return full;
}

bool onAFullDisk(const QString& target)
{
    return !fullDisks().isEmpty() && fullDisks().contains(QFileInfo(target).absoluteFilePath());
}

// What a failed write, create or flush means by its errno: a full disk (or quota), or a refusal.
int writeError()
{
    return errno == ENOSPC || errno == EDQUOT ? copyerr::DiskFull : copyerr::PermissionDenied;
}

thread_local int causeOfLastFailure = 0;

// `error`, with the system's error number behind it kept for lastCopyCause.
int failedWith(int error, int cause)
{
    causeOfLastFailure = cause;
    return error;
}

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
// per-user data folder, else the source's; -1 keeps what the process creates files with.
int modeOfNewFile(const QString& source, const QString& target)
{
    struct stat st {};
    if (::stat(QFile::encodeName(target).constData(), &st) == 0)
        return int(st.st_mode & 07777);
    if (ProgramPaths::inUserDataFolder(QFileInfo(target).absolutePath()))
        return S_IRUSR | S_IWUSR;
    if (!source.isEmpty() && ::stat(QFile::encodeName(source).constData(), &st) == 0)
        return int(st.st_mode & 07777);
    return -1;
}

// The tests' hook at each step of a replacement (none outside the kill tests).
std::function<void(const QString&, ReplaceStep)>& replaceHook()
{
    static std::function<void(const QString&, ReplaceStep)> hook;
    return hook;
}

void reached(const QString& target, ReplaceStep step)
{
    if (replaceHook())
        replaceHook()(target, step);
}

// A new file beside `target` that did not exist before (no other writer shares it); -1 when none can
// be made.
int createUnfinished(const QString& target, QString& name)
{
    for (int attempt = 0; attempt < 16; ++attempt) {
        name = unfinishedFileBeside(target);
        const int fd = ::open(QFile::encodeName(name).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

bool writeAll(int fd, const char* data, qint64 size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size_t(size));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= n;
    }
    return true;
}

// Writes what `fill` writes into a new file beside `target`, flushes it, lets `check` look at it, and
// renames it over the target, the files of `goWithTarget` removed just before; the new file goes on any
// failure.
template <typename Fill, typename Check>
int replaceThrough(const QString& source, const QString& target, const QStringList& goWithTarget, Fill fill, Check check)
{
    const QFileInfo targetInfo(target);
    if (!targetInfo.dir().exists())
        return failedWith(copyerr::PathNotFound, ENOENT);
    if (targetInfo.isDir())
        return failedWith(copyerr::PermissionDenied, EISDIR);
    const bool targetExisted = targetInfo.exists();
    if (refused(target))
        return failedWith(targetExisted ? copyerr::PermissionDenied : copyerr::PathNotFound, EACCES);

    QString fresh;
    int fd = createUnfinished(target, fresh);
    if (fd < 0) {
        if (errno == ENOSPC || errno == EDQUOT)
            return failedWith(copyerr::DiskFull, errno);
        return failedWith(targetExisted ? copyerr::PermissionDenied : copyerr::PathNotFound, errno);
    }
    reached(target, ReplaceStep::Created);
    // The cause is errno as the failed step left it (none for a differing read-back).
    auto fail = [&](int error) {
        const int cause = error == copyerr::VerifyFailed ? 0 : errno;
        if (fd >= 0)
            ::close(fd);
        QFile::remove(fresh);
        return failedWith(error, cause);
    };
    if (const int mode = modeOfNewFile(source, target); mode >= 0 && ::fchmod(fd, mode_t(mode)) != 0)
        return fail(copyerr::PermissionDenied);
    const bool filled = onAFullDisk(target) ? (errno = ENOSPC, false) : fill(fd);
    if (!filled || ::fsync(fd) != 0)
        return fail(writeError());
    if (::close(std::exchange(fd, -1)) != 0)
        return fail(writeError());
    if (!check(fresh))
        return fail(copyerr::VerifyFailed);
    for (const QString& side : goWithTarget)
        if (QFileInfo::exists(side) && !QFile::remove(side))
            return fail(copyerr::PermissionDenied);
    if (::rename(QFile::encodeName(fresh).constData(), QFile::encodeName(target).constData()) != 0)
        return fail(copyerr::PermissionDenied);
    syncFolder(targetInfo.absolutePath());
    reached(target, ReplaceStep::Renamed);
    return copyerr::None;
}

int copyVerified(const QString& source, const QString& target, const QStringList& goWithTarget)
{
    QFile in(source);
    if (!QFileInfo(source).isFile() || !in.open(QIODevice::ReadOnly))
        return QFileInfo::exists(source) ? failedWith(copyerr::PermissionDenied, errno ? errno : EACCES)
                                         : failedWith(copyerr::FileNotFound, ENOENT);
    auto fill = [&](int fd) {
        for (;;) {
            const QByteArray chunk = in.read(chunkSize);
            if (chunk.isEmpty())
                return in.error() == QFileDevice::NoError;
            if (!writeAll(fd, chunk.constData(), chunk.size()))
                return false;
        }
    };
    return replaceThrough(source, target, goWithTarget, fill, [&](const QString& fresh) { return sameContent(source, fresh); });
}

}  // namespace

QString unfinishedFileBeside(const QString& target)
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString random;
    for (int i = 0; i < 6; ++i)
        random += QLatin1Char(letters[QRandomGenerator::system()->bounded(int(sizeof letters - 1))]);
    return target + unfinishedMark + random + QLatin1Char('~');
}

bool isUnfinishedFileName(const QString& fileName, QString* of)
{
    static const QRegularExpression name(QStringLiteral("^(.+)\\.lumora-unfinished-[A-Za-z0-9]{6}~$"));
    const QRegularExpressionMatch m = name.match(fileName);
    if (of)
        *of = m.hasMatch() ? m.captured(1) : QString();
    return m.hasMatch();
}

int copyFileVerified(const QString& source, const QString& target)
{
    return copyVerified(source, target, {});
}

int lastCopyCause() { return causeOfLastFailure; }

QStringList databaseSideFiles(const QString& database)
{
    return {database + QStringLiteral("-journal"), database + QStringLiteral("-wal"), database + QStringLiteral("-shm")};
}

int copyDatabaseVerified(const QString& source, const QString& target)
{
    return copyVerified(source, target, databaseSideFiles(target));
}

int replaceFileContents(const QString& path, const QByteArray& bytes)
{
    return replaceThrough(
        QString(), path, {}, [&](int fd) { return writeAll(fd, bytes.constData(), bytes.size()); },
        [](const QString&) { return true; });
}

int replaceFileContentsVerified(const QString& path, const QByteArray& bytes,
                                const std::function<bool(const QString& fresh)>& beforeRename)
{
    return replaceThrough(
        QString(), path, {}, [&](int fd) { return writeAll(fd, bytes.constData(), bytes.size()); },
        [&](const QString& fresh) {
            QFile f(fresh);
            return f.open(QIODevice::ReadOnly) && f.readAll() == bytes && f.error() == QFileDevice::NoError
                && (!beforeRename || beforeRename(fresh));
        });
}

QString fileWriteStamp(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return {};
    return QStringLiteral("%1.%2 %3")
        .arg(qint64(st.st_mtim.tv_sec))
        .arg(qint64(st.st_mtim.tv_nsec), 9, 10, QLatin1Char('0'))
        .arg(qint64(st.st_size));
}

void setReplaceHookForTests(std::function<void(const QString& target, ReplaceStep step)> hook)
{
    replaceHook() = std::move(hook);
}

void refuseWritesForTests(const QString& path)
{
    refusedWrites().insert(QFileInfo(path).absoluteFilePath());
}

void clearRefusedWritesForTests()
{
    refusedWrites().clear();
    fullDisks().clear();
}

void fillDiskForTests(const QString& path)
{
    fullDisks().insert(QFileInfo(path).absoluteFilePath());
}

}  // namespace platform
