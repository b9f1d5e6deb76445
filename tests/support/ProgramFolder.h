// A temporary program folder for screen tests: the shipped settings (with the study-database password)
// beside it, the per-user folder next to it, and both in use until clearProgramFolder().
#pragma once

#include "platform/Settings.h"
#include "platform/files/ProgramPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// Returns the program folder made inside `root`.
inline QString useTemporaryProgramFolder(const QTemporaryDir& root)
{
    const QString program = root.filePath(QStringLiteral("program"));
    QDir().mkpath(program);
    QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/Lumora.ini"),
                program + QStringLiteral("/Lumora.ini"));
    platform::ProgramPaths::overrideForTests(program, root.filePath(QStringLiteral("user")));
    platform::ProgramSettings::reload();
    return program;
}

inline void clearProgramFolder()
{
    platform::ProgramPaths::clearOverride();
    platform::ProgramSettings::reload();
}
