// The learner's desktop folder, where recordings are saved.
#pragma once

#include <QString>

namespace platform {

// The folder the desktop names as its own (`xdg-user-dir DESKTOP`: "~/デスクトップ" under a Japanese
// desktop), whether it exists or not; Qt's reading of the same setting when the command is missing.
QString namedDesktopFolder();
// namedDesktopFolder() when it exists, else the home folder. Tests name their own.
QString desktopFolder();
// Whether `folder` is the desktop folder, not the home folder standing in for a missing one.
bool isDesktopFolder(const QString& folder);
void overrideDesktopFolderForTests(const QString& folder);  // empty: the real one again

}  // namespace platform
