// A lock on a file that this process holds until it ends or lets it go: no other process can take it
// meanwhile, and a process that is killed leaves nothing that stays locked.
#pragma once

#include <QString>

namespace platform {

enum class FileLockResult {
    Held,           // this process holds the lock (took it now, or held it already)
    HeldElsewhere,  // another process holds it
    NoLocks,        // the file is there, but its file system takes no locks (some network shares)
    Unusable,       // the lock file can neither be opened nor replaced (a folder of that name, a file of
                    // another user's that the folder keeps), or the folder cannot be written
};

// Takes the lock on `path` (created when missing, left in place afterwards) without waiting. A file
// this process may read but not write (an immutable one) is locked as it is; one it cannot open at all
// (left by a run as another user) is replaced when the folder allows it and no process holds a lock on
// it.
FileLockResult takeFileLock(const QString& path);
// Whether this process holds the lock on `path`.
bool holdsFileLock(const QString& path);
// Lets the lock on `path` go when this process holds it.
void releaseFileLock(const QString& path);

// Tests: a lock on `path` fails as on a file system that takes none, until the refusals are cleared.
void refuseLocksForTests(const QString& path);
void clearRefusedLocksForTests();

}  // namespace platform
