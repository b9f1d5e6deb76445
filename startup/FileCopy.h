// Copying the learner's files: one file over another through a new file, and a whole folder tree.
#pragma once

#include "platform/files/VerifiedCopy.h"

#include <QString>
#include <functional>

// Error numbers of a failed copy, as the screens test them.
namespace copyerr = platform::copyerr;

// Copies `source` over `target` through platform::copyFileVerified: the target is the old file or the
// whole new one at every instant. Returns 0 or a copyerr number.
int copyFileOver(const QString& source, const QString& target);

struct TreeCopyResult {
    bool ok = false;
    bool cancelled = false;
    QString failedPath;  // the file or folder that could not be copied
    bool unreadable = false;  // it is a study database, damaged or no database, that would have replaced one
};

// Copies the folder `source` with everything below it so that it becomes `destination` (created when
// missing; files already there are replaced, a study database only by one that passes its check). A
// study database goes with its journal. Symbolic links are not followed. `progress` is called
// before each file with the count done so far and the total; returning false cancels.
TreeCopyResult copyFolderTree(const QString& source, const QString& destination,
                              const std::function<bool(int done, int total, const QString& file)>& progress = {});
