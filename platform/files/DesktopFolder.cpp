// The learner's desktop folder.
#include "platform/files/DesktopFolder.h"

#include "platform/files/ProgramPaths.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace platform {

namespace {
QString gOverride;
}

QString namedDesktopFolder()
{
    // An override is returned exactly as given, without cleanPath.
    if (!gOverride.isEmpty())
        return gOverride;
    return QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
}

QString desktopFolder()
{
    const QString desktop = namedDesktopFolder();
    // A non-empty desktop path that is not an existing folder also falls back to the home path.
    if (!desktop.isEmpty() && QFileInfo(desktop).isDir())
        return desktop;
    return QDir::homePath();
}

bool isDesktopFolder(const QString& folder)
{
    const QString desktop = namedDesktopFolder();
    // Same existence check as desktopFolder, so the home folder standing in for a missing desktop
    // never counts as the desktop.
    return !desktop.isEmpty() && QFileInfo(desktop).isDir() && ProgramPaths::sameFolder(folder, desktop);
}

void overrideDesktopFolderForTests(const QString& folder)
{
    gOverride = folder;
}

}  // namespace platform
