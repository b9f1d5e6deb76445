// The learner's desktop folder, where recordings are saved.
#pragma once

#include <QString>

namespace platform {

// The folder the desktop names as its own (XDG_DESKTOP_DIR of user-dirs.dirs: "~/デスクトップ" under a
// Japanese desktop; ~/Desktop when none is named), whether it exists or not. Reads a small file, no
// program is started.
QString namedDesktopFolder();
// namedDesktopFolder() when it exists, else the home folder. Tests name their own.
QString desktopFolder();
// Whether `folder` is the desktop folder, not the home folder standing in for a missing one.
bool isDesktopFolder(const QString& folder);
void overrideDesktopFolderForTests(const QString& folder);  // empty: the real one again

}  // namespace platform
