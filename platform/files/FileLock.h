// A lock on a file that this process holds until it ends or lets it go: no other process can take it
// meanwhile, and a process that is killed leaves nothing that stays locked.
#pragma once

#include <QString>

namespace platform {

enum class FileLockResult {
    Held,           // this process holds the lock (took it now, or held it already)
    HeldElsewhere,  // another process holds it
    Unavailable,    // the lock file cannot be made or locked here (a folder that refuses it)
};

// Takes the lock on `path` (created when missing, left in place afterwards) without waiting.
FileLockResult takeFileLock(const QString& path);
// Whether this process holds the lock on `path`.
bool holdsFileLock(const QString& path);
// Lets the lock on `path` go when this process holds it.
void releaseFileLock(const QString& path);

}  // namespace platform
