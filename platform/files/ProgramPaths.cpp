// The program's folder, the per-user data folder and the joining of "\" path pieces.
#include "platform/files/ProgramPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace platform {
namespace {

QString gProgramOverride;
QString gUserOverride;

QString folderOfRunningProgram()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(u'/', 0, -2);
}

bool folderIsWritable(const QString& folder)
{
    const QFileInfo info(folder);
    return info.isDir() && info.isWritable();
}

}  // namespace

QString ProgramPaths::programFolder()
{
    return gProgramOverride.isEmpty() ? folderOfRunningProgram() : gProgramOverride;
}

QString ProgramPaths::join(const QString& folder, const QString& backslashPiece)
{
    QString piece = backslashPiece;
    piece.replace(u'\\', u'/');
    while (piece.startsWith(u'/'))
        piece.remove(0, 1);
    if (piece.isEmpty())
        return QDir::cleanPath(folder);
    if (folder.isEmpty())
        return QDir::cleanPath(piece);
    return QDir::cleanPath(folder + u'/' + piece);
}

QString ProgramPaths::shipped(const QString& backslashPiece)
{
    return join(programFolder(), backslashPiece);
}

QString ProgramPaths::writable(const QString& backslashPiece)
{
    const QString folder = programFolder();
    return join(folderIsWritable(folder) ? folder : userDataFolder(), backslashPiece);
}

QString ProgramPaths::userDataFolder()
{
    QString folder = gUserOverride;
    if (folder.isEmpty()) {
        folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        if (folder.isEmpty())
            folder = QDir::homePath() + QStringLiteral("/.local/share");
        folder += QStringLiteral("/Lumora");
    }
    QDir().mkpath(folder);
    return QDir::cleanPath(folder);
}

QString ProgramPaths::canonicalFolder(const QString& folder)
{
    if (folder.isEmpty())
        return {};
    const QFileInfo info(folder);
    QString path = info.exists() ? info.canonicalFilePath() : QString();
    if (path.isEmpty())
        path = QDir::cleanPath(info.absoluteFilePath());
    while (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    return path;
}

bool ProgramPaths::sameFolder(const QString& a, const QString& b)
{
    // Case matters: on this platform two folders that differ only in case are two folders.
    return canonicalFolder(a) == canonicalFolder(b);
}

void ProgramPaths::overrideForTests(const QString& programFolder, const QString& userDataFolder)
{
    gProgramOverride = QDir::cleanPath(programFolder);
    gUserOverride = QDir::cleanPath(userDataFolder);
}

void ProgramPaths::clearOverride()
{
    gProgramOverride.clear();
    gUserOverride.clear();
}

}  // namespace platform
