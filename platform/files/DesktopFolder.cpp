// The learner's desktop folder.
#include "platform/files/DesktopFolder.h"

#include "platform/files/ProgramPaths.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace platform {

namespace {
QString gOverride;
}

QString namedDesktopFolder()
{
    if (!gOverride.isEmpty())
        return gOverride;
    QProcess asked;
    asked.start(QStringLiteral("xdg-user-dir"), {QStringLiteral("DESKTOP")});
    if (asked.waitForFinished(3000) && asked.exitStatus() == QProcess::NormalExit && asked.exitCode() == 0) {
        const QString named = QString::fromLocal8Bit(asked.readAllStandardOutput()).trimmed();
        if (QDir::isAbsolutePath(named))
            return QDir::cleanPath(named);
    } else if (asked.state() != QProcess::NotRunning) {
        asked.kill();
        asked.waitForFinished(1000);
    }
    // Qt reads XDG_DESKTOP_DIR from the same user-dirs.dirs, falling back to ~/Desktop.
    return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
}

QString desktopFolder()
{
    const QString desktop = namedDesktopFolder();
    if (!desktop.isEmpty() && QFileInfo(desktop).isDir())
        return desktop;
    return QDir::homePath();
}

bool isDesktopFolder(const QString& folder)
{
    const QString desktop = namedDesktopFolder();
    return !desktop.isEmpty() && QFileInfo(desktop).isDir() && ProgramPaths::sameFolder(folder, desktop);
}

void overrideDesktopFolderForTests(const QString& folder)
{
    gOverride = folder;
}

}  // namespace platform
