// The allocation file that names the learner's data folder, its history, and the working folder.
#include "startup/AllocationFile.h"

#include "platform/files/Cp932.h"
#include "platform/files/ProgramPaths.h"

#include <QFileInfo>

using platform::ProgramPaths;

QString workingDataFolder()
{
    return ProgramPaths::writable(QStringLiteral("\\LumoraPersonalData"));
}

QString allocationFilePath()
{
    return ProgramPaths::writable(QStringLiteral("\\LexaAlloc.txt"));
}

QString allocationHistoryFilePath()
{
    return ProgramPaths::writable(QStringLiteral("\\LexaAllocHisto.txt"));
}

bool rewriteAllocationFile(const QString& folder)
{
    return platform::writeCp932Lines(allocationFilePath(), {folder}).ok();
}

bool appendAllocationHistory(const QString& folder)
{
    return platform::appendCp932Lines(allocationHistoryFilePath(), {folder}).ok();
}

AllocationRead readAllocationFile(const QString& dbPathDefault)
{
    const QString path = allocationFilePath();
    AllocationRead result;
    // A missing file is created empty, so the read below finds an empty first line and the default
    // is then written into it.
    if (!QFileInfo::exists(path))
        platform::writeCp932Lines(path, {});
    QStringList lines;
    const platform::TextFileResult read = platform::readCp932Lines(path, lines);
    if (read.error == platform::TextFileError::BadBytes) {
        // The folder may well be right, only written in another encoding: keep the file for the learner.
        result.dbPath = dbPathDefault;
        result.message = QStringLiteral("個人データの配置ファイル %1 を読み込めません。\r\n%2\r\n"
                                        "ファイルはそのままにして、今回は %3 を使います。")
                             .arg(path, read.message, dbPathDefault);
        return result;
    }
    // Any other read failure is treated like an empty file: the first line counts as missing.
    const QString first = read.ok() && !lines.isEmpty() ? lines.first() : QString();
    // A first line of fewer than two characters counts as no folder; e.g. "C" falls back to the
    // default, which is then written as the new first line.
    if (first.size() >= 2) {
        result.dbPath = first;
        return result;
    }
    result.dbPath = dbPathDefault;
    // When the write fails, the default is still used for this run, and only the message reports
    // the failure.
    if (!rewriteAllocationFile(dbPathDefault))
        result.message = QStringLiteral("個人データの配置ファイル %1 に書き込めません。\r\n今回は %2 を使います。")
                             .arg(path, dbPathDefault);
    return result;
}
