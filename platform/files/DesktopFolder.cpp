// The learner's desktop folder.
#include "platform/files/DesktopFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace platform {

namespace {
QString gOverride;
}

QString desktopFolder()
{
    if (!gOverride.isEmpty())
        return gOverride;
    // Qt reads XDG_DESKTOP_DIR from the user's user-dirs.dirs, falling back to ~/Desktop.
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    if (!desktop.isEmpty() && QFileInfo(desktop).isDir())
        return desktop;
    return QDir::homePath();
}

void overrideDesktopFolderForTests(const QString& folder)
{
    gOverride = folder;
}

}  // namespace platform
