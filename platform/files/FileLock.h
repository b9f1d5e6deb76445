// A lock on a file that this process holds until it ends or lets it go: no other process can take it
// meanwhile, and a process that is killed leaves nothing that stays locked.
#pragma once

#include <QString>

namespace platform {

enum class FileLockResult {
    Held,           // this process holds the lock (took it now, or held it already)
    HeldElsewhere,  // another process holds it, or keeps the lock of its folder for more than a few seconds
    NoLocks,        // the file is there, but its file system takes no locks (some network shares)
    Unusable,       // the lock file can neither be opened nor replaced (a folder of that name, a file of
                    // another user's that the folder keeps or that is on a network file system), or the
                    // folder cannot be written
};

// Takes the lock on `path` (created when missing, left in place afterwards) without waiting. A file
// this process may read but not write (an immutable one) is locked as it is; one it cannot open at all
// (left by a run as another user) is replaced when the folder allows it and no process holds a lock on
// it, but never on a network file system, where a lock held by another computer cannot be seen. The
// lock is held only on the file that `path` names once it is taken: a file replaced meanwhile is let go
// and the new one tried. Every taker holds the lock of the file's folder from opening the file to
// seeing its lock hold, and one who replaces the file holds it throughout.
FileLockResult takeFileLock(const QString& path);
// Whether this process holds the lock on `path`.
bool holdsFileLock(const QString& path);
// Lets the lock on `path` go when this process holds it.
void releaseFileLock(const QString& path);

}  // namespace platform
