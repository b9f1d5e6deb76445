// Study databases kept beside the learner's, and the list of those the learner was told of.
#include "study/saving/KeptCopies.h"

#include "platform/Clock.h"
#include "platform/files/Cp932.h"
#include "platform/files/ProgramPaths.h"
#include "platform/files/VerifiedCopy.h"
#include "platform/text/VbText.h"
#include "study/saving/DatabaseContents.h"
#include "study/saving/LearnerFiles.h"
#include "study/state/SessionData.h"

#include <QDir>
#include <QFileInfo>

#include <functional>

using platform::ProgramPaths;

namespace {

// `stem`, or `stem` + "-2", "-3" … when that is taken; a taken one that `isSame` accepts instead.
QString freeName(const QString& stem, const std::function<bool(const QString&)>& isSame = {})
{
    QString name = stem;
    for (int n = 2; QFileInfo::exists(name); ++n) {
        if (isSame && isSame(name))
            return name;
        name = stem + QLatin1Char('-') + QString::number(n);
    }
    return name;
}

QString toldListPath() { return signedInLearnerFiles().keptTold; }

// The copies kept in `folder` whose names match `patterns`, by file name; not the side files of one,
// nor the unfinished new file of a copy.
QStringList keptCopyNamesIn(const QDir& folder, const QStringList& patterns)
{
    QStringList kept;
    for (const QString& name : folder.entryList(patterns, QDir::Files)) {
        bool sideFile = false;
        for (const QString& side : platform::databaseSideFiles(QString()))
            sideFile = sideFile || name.endsWith(side);
        if (!sideFile && !platform::isUnfinishedFileName(name))
            kept << name;
    }
    return kept;
}

// The kept copies of two drills beside the data folder's database.
QStringList keptCopyNames()
{
    const QFileInfo database(sessionData.dbFilePath);
    return keptCopyNamesIn(database.dir(), {database.fileName() + QStringLiteral(".unmerged-saved-*")});
}

QStringList toldList()
{
    QStringList told;
    if (!platform::readCp932Lines(toldListPath(), told).ok())
        return {};
    return told;
}

}  // namespace

QString keepDamagedCopy(const QString& path, int* error)
{
    const QString kept =
        freeName(path + QStringLiteral(".damaged-") + platform::Format(platform::Clock::Now(), QStringLiteral("yyyymmdd-hhmmss")));
    const int copied = platform::copyFileVerified(path, kept);
    if (error)
        *error = copied;
    if (copied != platform::copyerr::None)
        return {};
    for (const QString& side : platform::databaseSideFiles(path))
        if (QFileInfo::exists(side))
            platform::copyFileVerified(side, kept + side.mid(path.size()));
    return kept;
}

QString keepUnmergedCopy(const QString& database, const QDateTime& saved, bool& made, int* error)
{
    const QString rows = contentDigestOf(database);
    const QString kept = freeName(sessionData.dbFilePath + QStringLiteral(".unmerged-saved-")
                                      + platform::Format(saved, QStringLiteral("yyyymmdd-hhmm")),
                                  [&](const QString& name) { return !rows.isEmpty() && contentDigestOf(name) == rows; });
    made = !QFileInfo::exists(kept);
    if (error)
        *error = platform::copyerr::None;
    if (!made)
        return kept;
    // The database passed its check just now, which played back any journal.
    const int copied = platform::copyDatabaseVerified(database, kept);
    if (error)
        *error = copied;
    return copied == platform::copyerr::None ? kept : QString();
}

UntoldKeptCopies untoldKeptCopies(const QStringList& alreadyNamed)
{
    const SessionData& s = sessionData;
    if (ProgramPaths::sameFolder(s.dbPath, s.dbPathDefault) || s.dbFilePath.isEmpty())
        return {};
    const QStringList kept = keptCopyNames(), told = toldList();
    QStringList untold;
    const QDir folder = QFileInfo(s.dbFilePath).dir();
    QString database;  // the data folder's database as it stands, stated only when needed
    for (const QString& name : kept) {
        if (told.contains(name) || alreadyNamed.contains(name))
            continue;
        // A copy with the very bytes of the database that goes on holds nothing it lacks.
        const QString path = folder.filePath(name);
        if (QFileInfo(path).size() == QFileInfo(s.dbFilePath).size()) {
            if (database.isEmpty())
                database = fileState(s.dbFilePath);
            if (database.size() == 64 && fileState(path) == database)
                continue;
        }
        untold << QDir::toNativeSeparators(path);
    }
    if (untold.isEmpty())
        return {kept, {}};
    return {kept, QStringLiteral("データフォルダの学習データベースに入っていない練習の結果が、%1 に残してあります。")
                      .arg(untold.join(QStringLiteral(" と ")))};
}

bool noteKeptCopiesTold(const QStringList& kept)
{
    const SessionData& s = sessionData;
    if (ProgramPaths::sameFolder(s.dbPath, s.dbPathDefault) || s.dbFilePath.isEmpty())
        return true;
    const QStringList told = toldList();
    QStringList list;
    for (const QString& name : keptCopyNames())
        if (told.contains(name) || kept.contains(name))
            list << name;
    return list == told || platform::writeCp932Lines(toldListPath(), list).ok();
}

QString keptCopiesNotNotedMessage()
{
    return QStringLiteral("データフォルダの %1 に書き込めなかったので、残してあるファイルのことは、次のサインインか練習の終わりに"
                          "もう一度お知らせします。")
        .arg(QDir::toNativeSeparators(toldListPath()));
}

QStringList keptAsideDatabases(const QString& folder, const QString& databaseName)
{
    const QDir dir(folder);
    QStringList paths;
    for (const QString& name : keptCopyNamesIn(dir, {databaseName + QStringLiteral(".unmerged-saved-*"),
                                                     databaseName + QStringLiteral(".damaged-*")}))
        paths << dir.filePath(name);
    return paths;
}
