// Locks on files held by the process: flock on a descriptor kept open until the lock is let go.
#include "platform/files/FileLock.h"

#include "platform/files/LockTable.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// A lock belongs to the open file it was taken on, so a second open in this process would find it
// taken: the process keeps one descriptor per path.
QHash<QString, int>& heldLocks()
{
    static QHash<QString, int> held;
    return held;
}

QSet<QString>& refusedLocks()
{
    static QSet<QString> refused;
    return refused;
}

// The lock file opened for its lock: for writing, created when missing, or, where only reading is
// allowed (an immutable file, a read-only one), for reading, which a lock needs no more than. -1, with
// errno set, when it cannot be opened or is no plain file.
int openLockFile(const QByteArray& name)
{
    int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0600);
    if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS))
        fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        errno = EISDIR;
        return -1;
    }
    return fd;
}

bool cannotOpen(int error) { return error == EACCES || error == EPERM; }

// A lock file this process cannot open (left by a run as another user) is replaced under a lock on its
// folder, so that two processes replacing it at once make one file between them. Not when a process
// holds a lock on it (`heldElsewhere`), as the lock table shows also to those who cannot open it. -1,
// errno set, when it cannot be replaced.
int replaceUnopenable(const QString& path, bool& heldElsewhere)
{
    const QByteArray name = QFile::encodeName(path);
    const int folder = ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return -1;
    // Another process replacing it holds the folder's lock for a moment only; no wait beyond a few
    // seconds keeps the sign-in from answering.
    int locked = -1;
    for (int tries = 0; tries < 500 && locked != 0; ++tries) {
        locked = ::flock(folder, LOCK_EX | LOCK_NB);
        if (locked != 0 && errno != EWOULDBLOCK && errno != EINTR)
            break;
        if (locked != 0)
            ::usleep(10'000);
    }
    // Another process may have replaced it meanwhile.
    int fd = locked == 0 ? openLockFile(name) : -1;
    if (fd < 0 && locked == 0 && cannotOpen(errno)) {
        const int refusal = errno;
        const std::optional<std::string> table = readLockTable();
        const std::optional<LockedFile> file = lockedFileAt(name.toStdString());
        if (table && file && lockingProcess(*table, {*file}).has_value())
            heldElsewhere = true;
        else if (table && file && ::unlink(name.constData()) == 0)
            fd = openLockFile(name);
        else
            errno = refusal;
    }
    const int error = errno;
    ::close(folder);  // lets the folder's lock go
    errno = error;
    return fd;
}

FileLockResult refusal(int error)
{
    if (error == EWOULDBLOCK)
        return FileLockResult::HeldElsewhere;
    // A file system that takes no locks says so in one of these ways.
    if (error == ENOLCK || error == EOPNOTSUPP || error == EINVAL || error == ENOSYS)
        return FileLockResult::NoLocks;
    return FileLockResult::Unusable;
}

}  // namespace

FileLockResult takeFileLock(const QString& path)
{
    if (heldLocks().contains(path))
        return FileLockResult::Held;
    int fd = openLockFile(QFile::encodeName(path));
    if (fd < 0 && cannotOpen(errno)) {
        bool heldElsewhere = false;
        fd = replaceUnopenable(path, heldElsewhere);
        if (heldElsewhere)
            return FileLockResult::HeldElsewhere;
    }
    if (fd < 0)
        return FileLockResult::Unusable;
    int result = 0;
    if (refusedLocks().contains(path)) {
        result = -1;
        errno = ENOLCK;
    } else {
        do
            result = ::flock(fd, LOCK_EX | LOCK_NB);
        while (result != 0 && errno == EINTR);
    }
    if (result != 0) {
        const int error = errno;
        ::close(fd);
        return refusal(error);
    }
    heldLocks().insert(path, fd);
    return FileLockResult::Held;
}

bool holdsFileLock(const QString& path)
{
    return heldLocks().contains(path);
}

void releaseFileLock(const QString& path)
{
    const auto it = heldLocks().find(path);
    if (it == heldLocks().end())
        return;
    ::close(*it);  // closing the only descriptor lets the lock go
    heldLocks().erase(it);
}

void refuseLocksForTests(const QString& path)
{
    refusedLocks().insert(path);
}

void clearRefusedLocksForTests()
{
    refusedLocks().clear();
}

}  // namespace platform
