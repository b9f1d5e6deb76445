// The learner's working copies and the data folder's: the database and its journal as one unit copied
// only when it passes its check, the damaged copies kept aside, the marker of newer working copies, the
// copy-back and the carry-over at sign-in.
#include "study/saving/WorkingCopies.h"

#include "platform/Clock.h"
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
#include <QRegularExpression>

using platform::ProgramPaths;
namespace copyerr = platform::copyerr;

namespace {

QString native(const QString& path) { return QDir::toNativeSeparators(path); }

// When a file was last written, as the learner reads it.
QString savedAt(const QString& path)
{
    return platform::Format(QFileInfo(path).lastModified(), QStringLiteral("yyyy/mm/dd hh:mm"));
}

using Copier = int (*)(const QString&, const QString&);

// Copies the working files back over the data folder's, the database with `databaseCopier` (none: the
// data folder's database stays), each tried twice; a check that failed once fails again, and one that
// passed need not run again. One line per file that could not be copied.
QStringList copyFilesBack(Copier databaseCopier)
{
    const SessionData& s = sessionData;
    QStringList failures;
    auto copy = [&](const QString& working, const QString& data, Copier copier, Copier again) {
        if (!QFileInfo::exists(working))
            return;
        int error = copier(working, data);
        if (error != copyerr::None && !failedItsCheck(error))
            error = again(working, data);
        if (error == copyerr::None)
            return;
        const QString where = QStringLiteral("%1（エラー番号 %2）\r\n").arg(native(data)).arg(error);
        failures << where
                + (unreadableStudyDatabase(error, working)
                       ? QStringLiteral("　作業フォルダの %1 が壊れていて読めないので、コピーしていません。").arg(native(working))
                       : QStringLiteral("　新しい内容は %1 に残っています。").arg(native(working)));
    };
    if (databaseCopier)
        copy(s.dbFilePathDefault, s.dbFilePath, databaseCopier, platform::copyDatabaseVerified);
    copy(s.historyFilePathDefault, s.historyFilePath, platform::copyFileVerified, platform::copyFileVerified);
    copy(s.condFilePathDefault, s.condFilePath, platform::copyFileVerified, platform::copyFileVerified);
    return failures;
}

// copyFilesBack, and the marker goes once every file is back.
QStringList copyBackAndUnmark(Copier databaseCopier)
{
    const QStringList failures = copyFilesBack(databaseCopier);
    if (failures.isEmpty())
        QFile::remove(copyBackMarkerPath());
    return failures;
}

}  // namespace

int checkStudyDatabase(const QString& path)
{
    std::shared_ptr<platform::Database> db;
    int errNo = 0;
    openPersonalDb(path, db, errNo);
    if (errNo == 0 && db && !db->QuickCheck())
        errNo = platform::dberr::Damaged;
    if (db)
        db->Close();
    platform::Err::Clear();
    return errNo;
}

bool unreadableStudyDatabase(int errNo, const QString& path)
{
    return errNo == platform::dberr::Damaged || (errNo == platform::dberr::NotADatabase && QFileInfo(path).isFile());
}

bool failedItsCheck(int copyError)
{
    // The database engine's numbers; a copy's own are below 100.
    return copyError == platform::dberr::EngineUnavailable || copyError >= platform::dberr::FileNotFound;
}

QString contentDigestOf(const QString& database)
{
    // Pages are encrypted afresh whenever they are written, so the bytes of a file tell nothing about
    // its rows.
    std::shared_ptr<platform::Database> db;
    int errNo = 0;
    openPersonalDb(database, db, errNo);
    const QByteArray digest = db ? db->ContentDigest() : QByteArray();
    if (db)
        db->Close();
    platform::Err::Clear();
    return QString::fromLatin1(digest.toHex());
}

int copyStudyDatabase(const QString& source, const QString& target)
{
    if (QFileInfo(source).isFile())
        if (const int errNo = checkStudyDatabase(source))
            return errNo;
    return platform::copyDatabaseVerified(source, target);
}

bool isStudyDatabaseFile(const QString& fileName)
{
    static const QRegularExpression name(QStringLiteral("^LexaDB[A-Za-z0-9_-]+(\\.mdb)?$"));
    return name.match(fileName).hasMatch();
}

QString keepDamagedCopy(const QString& path)
{
    const QString stem = path + QStringLiteral(".damaged-") + platform::Format(platform::Clock::Now(), QStringLiteral("yyyymmdd-hhmmss"));
    QString kept = stem;
    for (int n = 2; QFileInfo::exists(kept); ++n)
        kept = stem + QLatin1Char('-') + QString::number(n);
    if (platform::copyFileVerified(path, kept) != copyerr::None)
        return {};
    for (const QString& side : platform::databaseSideFiles(path))
        if (QFileInfo::exists(side))
            platform::copyFileVerified(side, kept + side.mid(path.size()));
    return kept;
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
    return copyBackAndUnmark(copyStudyDatabase);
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
    const QString crlf = QStringLiteral("\r\n");
    const int workingCheck = checkStudyDatabase(s.dbFilePathDefault);
    if (unreadableStudyDatabase(workingCheck, s.dbFilePathDefault)) {
        // Both copies failing is told by the sign-in's open of the working copy.
        if (checkStudyDatabase(s.dbFilePath) != 0)
            return {true, true, {}};
        const QString lastSave = savedAt(s.dbFilePathDefault);
        const QString kept = keepDamagedCopy(s.dbFilePathDefault);
        if (kept.isEmpty())
            return {true, true,
                    QStringLiteral("作業フォルダの学習データベース %1 が壊れていますが、それを残しておくコピーを作れなかったので、"
                                   "どのファイルも置き換えていません。").arg(native(s.dbFilePathDefault))};
        QString message = QStringLiteral("作業フォルダの学習データベース %1 が壊れていたので、データフォルダの %2 を使います。"
                                         "前回の練習（%3）の結果はその中にありません。壊れたファイルは %4 として残しました。")
                              .arg(native(s.dbFilePathDefault), native(s.dbFilePath), lastSave, native(kept));
        // The history files hold the last drill's lines, and nothing is wrong with them.
        const QStringList failures = copyFilesBack(nullptr);
        if (failures.isEmpty()) {
            QFile::remove(marker);
            return {false, false, message};
        }
        // Without a digest the copy brought in now cannot pass for "stored nothing" at the next sign-in.
        platform::writeCp932Lines(marker, {QString()});
        return {false, true,
                message + crlf + QStringLiteral("履歴ファイルをデータフォルダにコピーできませんでした。作業フォルダの履歴ファイルはそのままにしてあります。")
                    + crlf + failures.join(crlf)};
    }
    // The check just passed played back any journal: the copy needs no second one.
    const QStringList failures = copyBackAndUnmark(workingCheck == 0 ? platform::copyDatabaseVerified : copyStudyDatabase);
    if (failures.isEmpty())
        return {false, false, QStringLiteral("前回の練習の結果がデータフォルダ %1 にコピーされていなかったので、今コピーしました。")
                                  .arg(native(s.dbPath))};
    return {true, true, QStringLiteral("前回の練習の結果をデータフォルダにコピーできませんでした。") + crlf + failures.join(crlf) + crlf
                            + QStringLiteral("作業フォルダ %1 の新しい学習データのままサインインします。どのファイルも置き換えていません。")
                                  .arg(native(s.dbPathDefault))};
}

QString standInForDamagedDataCopy()
{
    const SessionData& s = sessionData;
    if (!QFileInfo(s.dbFilePathDefault).isFile() || checkStudyDatabase(s.dbFilePathDefault) != 0)
        return {};
    QString message = QStringLiteral("データフォルダの学習データベース %1 が壊れていたので、作業フォルダの %2（%3 保存）を使います。"
                                     "それより後にほかのパソコンで練習した結果は入っていないことがあります。")
                          .arg(native(s.dbFilePath), native(s.dbFilePathDefault), savedAt(s.dbFilePathDefault));
    // The working copy takes the damaged file's place only once that file is kept; its check above
    // played back any journal, so the copy needs no second one.
    const QString kept = keepDamagedCopy(s.dbFilePath);
    if (!kept.isEmpty() && platform::copyDatabaseVerified(s.dbFilePathDefault, s.dbFilePath) == copyerr::None)
        return message + QStringLiteral("壊れたファイルは %1 として残しました。").arg(native(kept));
    if (!kept.isEmpty())
        QFile::remove(kept);
    return message + QStringLiteral("データフォルダの壊れたファイルは、置き換えられなかったのでそのままです。");
}

void removeUnfinishedCopies(const QString& folder, const QString& id)
{
    const QString names[] = {QStringLiteral("LexaDB") + id, QStringLiteral("LexaDB") + id + QStringLiteral(".mdb"),
                             QStringLiteral("LexaDB") + id + QStringLiteral("BackUp"), QStringLiteral("LexaCond") + id,
                             QStringLiteral("LexaHistory") + id, QStringLiteral("LexaCopyBack") + id,
                             QStringLiteral("LexaSaveLines") + id};
    // What a killed replacement (QSaveFile) leaves: the file's name, "." and six letters or digits.
    static const QRegularExpression replacing(QStringLiteral("^\\.[A-Za-z0-9]{6}$"));
    const QDir dir(folder);
    for (const QString& entry : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        for (const QString& name : names) {
            const bool leftover = entry == platform::unfinishedCopyOf(name)
                || (entry.startsWith(name) && replacing.match(QStringView(entry).mid(name.size())).hasMatch());
            if (leftover) {
                QFile::remove(dir.filePath(entry));
                break;
            }
        }
    }
}
