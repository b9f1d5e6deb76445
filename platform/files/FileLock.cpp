// Locks on files held by the process: flock on a descriptor kept open until the lock is let go.
#include "platform/files/FileLock.h"

#include <QFile>
#include <QHash>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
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

}  // namespace

FileLockResult takeFileLock(const QString& path)
{
    if (heldLocks().contains(path))
        return FileLockResult::Held;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return FileLockResult::Unavailable;
    int result = 0;
    do
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    while (result != 0 && errno == EINTR);
    if (result != 0) {
        const bool elsewhere = errno == EWOULDBLOCK;
        ::close(fd);
        return elsewhere ? FileLockResult::HeldElsewhere : FileLockResult::Unavailable;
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

}  // namespace platform
