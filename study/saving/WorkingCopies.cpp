// The learner's working copies and the data folder's: the database and its journal as one unit, the
// marker of newer working copies, the copy-back and the carry-over at sign-in.
#include "study/saving/WorkingCopies.h"

#include "platform/ErrorState.h"
#include "platform/files/Cp932.h"
#include "platform/files/ProgramPaths.h"
#include "platform/files/VerifiedCopy.h"
#include "platform/text/VbText.h"
#include "study/database/StudyDb.h"
#include "study/state/SessionData.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

using platform::ProgramPaths;
namespace copyerr = platform::copyerr;

namespace {

// Plays back a journal that a killed writer left beside `database` by opening and closing it; 0, or the
// error number of the open. A database without side files is not opened.
int settleJournal(const QString& database)
{
    const QStringList sides = platform::databaseSideFiles(database);
    if (std::none_of(sides.begin(), sides.end(), [](const QString& f) { return QFileInfo::exists(f); }))
        return 0;
    std::shared_ptr<platform::Database> db;
    int errNo = 0;
    openPersonalDb(database, db, errNo);
    if (db)
        db->Close();
    platform::Err::Clear();
    return errNo;
}

// A digest of the rows of a study database, opened (so a killed save's journal is played back first);
// empty when it cannot be read. Pages are encrypted afresh whenever they are written, so the bytes of
// a file tell nothing about its rows.
QString contentDigestOf(const QString& database)
{
    std::shared_ptr<platform::Database> db;
    int errNo = 0;
    openPersonalDb(database, db, errNo);
    const QByteArray digest = db ? db->ContentDigest() : QByteArray();
    if (db)
        db->Close();
    platform::Err::Clear();
    return QString::fromLatin1(digest.toHex());
}

QString native(const QString& path) { return QDir::toNativeSeparators(path); }

}  // namespace

int copyStudyDatabase(const QString& source, const QString& target)
{
    if (const int errNo = settleJournal(source))
        return errNo;
    return platform::copyDatabaseVerified(source, target);
}

QString copyBackMarkerPath()
{
    const SessionData& s = sessionData;
    return ProgramPaths::join(s.dbPathDefault, QStringLiteral("\\LexaCopyBack") + platform::Trim(s.UID));
}

void markWorkingCopiesNewer()
{
    const SessionData& s = sessionData;
    const QString marker = copyBackMarkerPath();
    if (ProgramPaths::sameFolder(s.dbPath, s.dbPathDefault) || QFileInfo::exists(marker))
        return;
    platform::writeCp932Lines(marker, {contentDigestOf(s.dbFilePathDefault)});
}

QStringList copyWorkingCopiesBack()
{
    const SessionData& s = sessionData;
    QStringList failures;
    auto copy = [&](const QString& working, const QString& data, int (*copier)(const QString&, const QString&)) {
        if (!QFileInfo::exists(working))
            return;
        int error = copier(working, data);
        if (error != copyerr::None)
            error = copier(working, data);
        if (error != copyerr::None)
            failures << QStringLiteral("%1（エラー番号 %2）\r\n　新しい内容は %3 に残っています。")
                            .arg(native(data))
                            .arg(error)
                            .arg(native(working));
    };
    copy(s.dbFilePathDefault, s.dbFilePath, copyStudyDatabase);
    copy(s.historyFilePathDefault, s.historyFilePath, platform::copyFileVerified);
    copy(s.condFilePathDefault, s.condFilePath, platform::copyFileVerified);
    if (failures.isEmpty())
        QFile::remove(copyBackMarkerPath());
    return failures;
}

CarryOver carryOverNewerWorkingCopies()
{
    const SessionData& s = sessionData;
    const QString marker = copyBackMarkerPath();
    if (!QFileInfo::exists(marker))
        return {};
    // A save that never stored anything (killed before its commit, its journal now played back) leaves
    // the rows as the marker recorded them.
    QStringList recorded;
    platform::readCp932Lines(marker, recorded);
    if (ProgramPaths::sameFolder(s.dbPath, s.dbPathDefault) || !QFileInfo::exists(s.dbFilePathDefault)
        || (!recorded.value(0).isEmpty() && recorded.value(0) == contentDigestOf(s.dbFilePathDefault))) {
        QFile::remove(marker);
        return {};
    }
    const QStringList failures = copyWorkingCopiesBack();
    if (failures.isEmpty())
        return {false, QStringLiteral("前回の練習の結果がデータフォルダ %1 にコピーされていなかったので、今コピーしました。")
                           .arg(native(s.dbPath))};
    return {true, QStringLiteral("前回の練習の結果をデータフォルダにコピーできませんでした。\r\n") + failures.join(QStringLiteral("\r\n"))
                      + QStringLiteral("\r\n作業フォルダ %1 の新しい学習データのままサインインします。どのファイルも置き換えていません。")
                            .arg(native(s.dbPathDefault))};
}

void removeUnfinishedCopies(const QString& folder, const QString& id)
{
    for (const QString& name : {QStringLiteral("\\LexaDB") + id, QStringLiteral("\\LexaDB") + id + QStringLiteral(".mdb"),
                                QStringLiteral("\\LexaDB") + id + QStringLiteral("BackUp"), QStringLiteral("\\LexaCond") + id,
                                QStringLiteral("\\LexaHistory") + id}) {
        const QString leftover = platform::unfinishedCopyOf(ProgramPaths::join(folder, name));
        if (QFileInfo(leftover).isFile())
            QFile::remove(leftover);
    }
}
