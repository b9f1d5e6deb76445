// The learner's desktop folder, where recordings are saved.
#pragma once

#include <QString>

namespace platform {

// The XDG desktop folder when it exists, else the home folder. Tests name their own.
QString desktopFolder();
void overrideDesktopFolderForTests(const QString& folder);  // empty: the real one again

}  // namespace platform
