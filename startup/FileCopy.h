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
    QString failedPath;  // the file that could not be copied, or the folder that could not be made
    bool folderNotMade = false;  // failedPath is a folder of the destination
    int error = 0;       // its copyerr number
    int cause = 0;       // the system's error number behind it, 0 when none is known
    bool unreadable = false;  // it is a study database, damaged or no database, that would have replaced one
};

// What a screen shows of a tree copy: `step` before each file with the count done so far and the
// total (false cancels), and `ended` once the copy is over, however it ended.
struct CopyProgress {
    std::function<bool(int done, int total, const QString& file)> step;
    std::function<void()> ended;
};

// Copies the folder `source` with everything below it so that it becomes `destination` (created when
// missing; files already there are replaced, a study database only by one that passes its check). A
// study database goes with its journal. Symbolic links are not followed. A copy that fails or is
// cancelled takes away every file and folder it made; the files it replaced stay replaced, each one
// whole.
TreeCopyResult copyFolderTree(const QString& source, const QString& destination, const CopyProgress& progress = {});
