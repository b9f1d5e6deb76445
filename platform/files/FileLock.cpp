// Locks on files held by the process: flock on a descriptor kept open until the lock is let go.
#include "platform/files/FileLock.h"

#include "platform/files/FileLockTesting.h"
#include "platform/files/LockTable.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>
#include <utility>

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

QSet<QString>& networkFolders()
{
    static QSet<QString> folders;
    return folders;
}

std::function<void(const QString&)>& lockFileOpenedHook()
{
    static std::function<void(const QString&)> hook;
    return hook;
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

// The lock on the file or folder open at `fd`, without waiting; or the refusal a test asked for.
int lockNow(int fd, const QString& path)
{
    if (refusedLocks().contains(path)) {
        errno = ENOLCK;
        return -1;
    }
    return ::flock(fd, LOCK_EX | LOCK_NB);
}

// The lock on the lock file's folder, held for a moment by every process that takes a lock on a file in
// it: from opening the file to seeing that its lock holds, or through replacing it. So a process never
// replaces a file that another has just opened for its lock, and the lock table it reads before
// replacing shows every lock on that file.
class FolderLock {
public:
    explicit FolderLock(const QString& folder) : folder_(folder)
    {
        fd_ = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        // Another process holds it for a moment only; no wait beyond a few seconds keeps the sign-in
        // from answering. One that keeps it longer is taken to be stopped in the middle of a replacement.
        // A folder this process cannot open or lock goes without: then nothing in it is replaced.
        for (int tries = 0; fd_ >= 0 && tries < 500; ++tries) {
            if (lockNow(fd_, folder_) == 0) {
                held_ = true;
                return;
            }
            if (errno != EWOULDBLOCK && errno != EINTR)
                return;
            ::usleep(10'000);
        }
        keptElsewhere_ = fd_ >= 0;
    }
    ~FolderLock()
    {
        if (fd_ >= 0) {
            const int error = errno;
            ::close(fd_);  // lets the lock go
            errno = error;
        }
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    bool held() const { return held_; }
    // Whether another process kept it through the whole wait.
    bool keptElsewhere() const { return keptElsewhere_; }
    // Whether the lock table shows every lock on the folder's files. Not on a network file system: a
    // lock that another computer holds is in that computer's table only. Nor where the file system
    // cannot be told.
    bool lockTableShowsEveryLock() const
    {
        struct statfs fs {};
        if (networkFolders().contains(folder_) || ::fstatfs(fd_, &fs) != 0)
            return false;
        switch (static_cast<std::uint32_t>(fs.f_type)) {
        case NFS_SUPER_MAGIC:
        case SMB_SUPER_MAGIC:
        case CIFS_SUPER_MAGIC:
        case SMB2_SUPER_MAGIC:
        case V9FS_MAGIC:
        case CEPH_SUPER_MAGIC:
        case AFS_SUPER_MAGIC:
        case AFS_FS_MAGIC:
        case CODA_SUPER_MAGIC:
        case NCP_SUPER_MAGIC:
        case OCFS2_SUPER_MAGIC:
        case FUSE_SUPER_MAGIC:  // sshfs, and other file systems run by a program that may keep its files elsewhere
        case 0x01161970:        // GFS2
        case 0x0BD00BD0:        // Lustre
        case 0x47504653:        // GPFS
        case 0x19830326:        // BeeGFS
        case 0x20030528:        // OrangeFS
            return false;
        default:
            return true;
        }
    }

private:
    QString folder_;
    int fd_ = -1;
    bool held_ = false;
    bool keptElsewhere_ = false;
};

// A lock file this process cannot open (left by a run as another user) is replaced under the folder's
// lock, so that no other process opens it meanwhile and two replacing it at once make one file between
// them. Not when a process holds a lock on it (`heldElsewhere`), as the lock table shows also to those
// who cannot open it, nor where that table cannot show every lock. -1, errno set, when it cannot be
// replaced.
int replaceUnopenable(const QByteArray& name, const FolderLock& folder, bool& heldElsewhere)
{
    const int refusal = errno;
    if (!folder.held() || !folder.lockTableShowsEveryLock()) {
        errno = refusal;
        return -1;
    }
    const std::optional<std::string> table = readLockTable();
    const std::optional<LockedFile> file = lockedFileAt(name.toStdString());
    if (table && file && lockingProcess(*table, {*file}).has_value()) {
        heldElsewhere = true;
        return -1;
    }
    if (!table || !file || ::unlink(name.constData()) != 0) {
        errno = refusal;
        return -1;
    }
    return openLockFile(name);
}

// Whether `name` still names the file open at `fd`: a lock taken on a file that was removed or replaced
// meanwhile guards nothing.
bool stillNamedBy(int fd, const QByteArray& name)
{
    struct stat locked {}, named {};
    return ::fstat(fd, &locked) == 0 && ::stat(name.constData(), &named) == 0 && locked.st_dev == named.st_dev
        && locked.st_ino == named.st_ino;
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
    const QByteArray name = QFile::encodeName(path);
    // The path names another file only when something else than this program removed or replaced it
    // at that moment: a few tries are plenty.
    for (int tries = 0; tries < 20; ++tries) {
        const FolderLock folder(QFileInfo(path).absolutePath());
        // That process may be about to put a new file in this one's place and lock it: a lock taken on
        // this one now would not keep it out.
        if (folder.keptElsewhere())
            return FileLockResult::HeldElsewhere;
        int fd = openLockFile(name);
        if (fd < 0 && cannotOpen(errno)) {
            bool heldElsewhere = false;
            fd = replaceUnopenable(name, folder, heldElsewhere);
            if (heldElsewhere)
                return FileLockResult::HeldElsewhere;
        }
        if (fd < 0)
            return FileLockResult::Unusable;
        if (lockFileOpenedHook())
            lockFileOpenedHook()(path);
        int result = 0;
        do
            result = lockNow(fd, path);
        while (result != 0 && errno == EINTR);
        if (result != 0) {
            const int error = errno;
            ::close(fd);
            return refusal(error);
        }
        if (stillNamedBy(fd, name)) {
            heldLocks().insert(path, fd);
            return FileLockResult::Held;
        }
        ::close(fd);
    }
    return FileLockResult::Unusable;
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

void treatAsNetworkFileSystemForTests(const QString& folder)
{
    networkFolders().insert(QFileInfo(folder).absoluteFilePath());
}

void clearNetworkFileSystemsForTests()
{
    networkFolders().clear();
}

void setLockFileOpenedHookForTests(std::function<void(const QString& path)> hook)
{
    lockFileOpenedHook() = std::move(hook);
}

}  // namespace platform
