// The program's folder, the per-user data folder and the joining of "\" path pieces.
#include "platform/files/ProgramPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace platform {
namespace {

// Test overrides of the three folders; an empty string means no override, and each getter below
// then falls back to the real location.
QString gProgramOverride;
QString gUserOverride;
QString gInstalledRootOverride;

QString folderOfRunningProgram()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    // Without an application object, the folder is taken from the resolved executable path with
    // its last segment cut off, e.g. "/opt/lumora/bin/app" gives "/opt/lumora/bin".
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(u'/', 0, -2);
}

bool folderIsWritable(const QString& folder)
{
    const QFileInfo info(folder);
    return info.isDir() && info.isWritable();
}

// Returns the path only and does not create it, so inUserDataFolder can use it without making
// folders; userDataFolder is the creating variant.
QString userDataFolderPath()
{
    if (!gUserOverride.isEmpty())
        return gUserOverride;
    QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // With no writable generic data location, the folder falls back to "~/.local/share", and
    // "/Lumora" is appended either way.
    if (folder.isEmpty())
        folder = QDir::homePath() + QStringLiteral("/.local/share");
    return QDir::cleanPath(folder + QStringLiteral("/Lumora"));
}

}  // namespace

QString ProgramPaths::programFolder()
{
    return gProgramOverride.isEmpty() ? folderOfRunningProgram() : gProgramOverride;
}

// Backslashes become slashes and leading slashes are dropped so the piece stays relative:
// "/opt/app" joined with "\LexaAlloc.txt" gives "/opt/app/LexaAlloc.txt"; an empty piece gives the
// cleaned folder alone.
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
    // A program run from below /usr goes to the per-user folder even when its folder is writable,
    // as it is for root.
    const bool beside = folderIsWritable(folder) && !installedProgramFolder();
    return join(beside ? folder : userDataFolder(), backslashPiece);
}

bool ProgramPaths::installedProgramFolder()
{
    const QString root = gInstalledRootOverride.isEmpty() ? QStringLiteral("/usr") : gInstalledRootOverride;
    return isWithin(programFolder(), root);
}

QString ProgramPaths::userDataFolder()
{
    const QString folder = userDataFolderPath();
    makeFolder(folder);
    return folder;
}

// Uses the uncreated path, so asking about a path never creates the per-user folder.
bool ProgramPaths::inUserDataFolder(const QString& path)
{
    return isWithin(path, userDataFolderPath());
}

bool ProgramPaths::makeFolder(const QString& folder)
{
    // Gathers the missing ancestors from the deepest up, stopping at the first existing one or
    // "/", and prepends each so the list runs shallowest first.
    QStringList missing;
    for (QString f = QDir::cleanPath(QFileInfo(folder).absoluteFilePath()); !QFileInfo::exists(f) && f != u"/";
         f = QFileInfo(f).path())
        missing.prepend(f);
    if (!QDir().mkpath(folder))
        return false;
    // Only folders this call created get owner-only rights, and only inside the per-user folder
    // (itself included, since isWithin accepts equality); made parents such as ~/.local/share keep
    // the default mode.
    for (const QString& made : missing)
        if (inUserDataFolder(made))
            QFile::setPermissions(made, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return true;
}

QString ProgramPaths::canonicalFolder(const QString& folder)
{
    if (folder.isEmpty())
        return {};
    const QFileInfo info(folder);
    // A folder that does not exist cannot be canonicalised, so it falls back to the cleaned
    // absolute path.
    QString path = info.exists() ? info.canonicalFilePath() : QString();
    if (path.isEmpty())
        path = QDir::cleanPath(info.absoluteFilePath());
    // The size check keeps the root "/" intact while stripping any trailing separator elsewhere.
    while (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    return path;
}

bool ProgramPaths::isWithin(const QString& inner, const QString& outer)
{
    const QString a = canonicalFolder(inner);
    const QString b = canonicalFolder(outer);
    if (a.isEmpty() || b.isEmpty())
        return false;
    // The separator is appended before the prefix test so "/usr2" is not within "/usr"; only the
    // root "/" already ends with one.
    return a == b || a.startsWith(b.endsWith(u'/') ? b : b + u'/');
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

void ProgramPaths::overrideInstalledRootForTests(const QString& root)
{
    gInstalledRootOverride = QDir::cleanPath(root);
}

void ProgramPaths::clearOverride()
{
    gProgramOverride.clear();
    gUserOverride.clear();
    gInstalledRootOverride.clear();
}

}  // namespace platform
