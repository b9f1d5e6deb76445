// Study databases kept beside the learner's, and the list of those the learner was told of.
#include "study/saving/KeptCopies.h"

#include "platform/Clock.h"
#include "platform/ErrorState.h"
#include "platform/db/Database.h"
#include "platform/files/Cp932.h"
#include "platform/files/ProgramPaths.h"
#include "platform/files/VerifiedCopy.h"
#include "platform/text/VbText.h"
#include "study/database/StudyDb.h"
#include "study/saving/CopyBackMessages.h"
#include "study/saving/DatabaseContents.h"
#include "study/saving/HistoryLines.h"
#include "study/saving/LearnerFiles.h"
#include "study/state/SessionData.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <functional>
#include <optional>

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

// One kept copy in the list of those told.
struct ToldCopy {
    explicit ToldCopy(const QString& name) : name(name) {}
    QString name;
    bool drillsKnown = false;
    QStringList drills;  // "<end yyyyMMddhhmmss-n>:<identity>", the identity "-" for a row without one
    bool goneTold = false;
};

const QString goneWord = QStringLiteral("gone");

QList<ToldCopy> toldList()
{
    QStringList lines;
    if (!platform::readCp932Lines(toldListPath(), lines).ok())
        return {};
    QList<ToldCopy> told;
    for (const QString& line : lines) {
        if (!line.startsWith(QLatin1Char('\t'))) {
            if (!line.isEmpty())
                told.append(ToldCopy(line));
            continue;
        }
        if (told.isEmpty())
            continue;
        ToldCopy& copy = told.last();
        copy.drillsKnown = true;
        for (const QString& word : line.mid(1).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (word == goneWord)
                copy.goneTold = true;
            else
                copy.drills << word;
        }
    }
    return told;
}

QStringList toldLines(const QList<ToldCopy>& told)
{
    QStringList lines;
    for (const ToldCopy& copy : told) {
        lines << copy.name;
        if (copy.drillsKnown || copy.goneTold)
            lines << QLatin1Char('\t') + (copy.drills + (copy.goneTold ? QStringList{goneWord} : QStringList())).join(QLatin1Char(' '));
    }
    return lines;
}

// The drills a kept copy holds, as the list keeps them; none when it does not open.
std::optional<QStringList> drillsIn(const QString& path)
{
    const KeptLines kept = keptLinesOf(path);
    if (!kept.read)
        return std::nullopt;
    static const QRegularExpression identity(QStringLiteral("^[0-9a-f]{32}$"));
    QStringList drills;
    for (qsizetype i = 0; i < kept.keys.size(); ++i)
        drills << kept.keys[i].mid(keptLinesRowPrefix.size()) + QLatin1Char(':')
                + (identity.match(kept.identities[i]).hasMatch() ? kept.identities[i] : QStringLiteral("-"));
    return drills;
}

// The error of opening a study database, 0 when it opens.
int openError(const QString& path)
{
    std::shared_ptr<platform::Database> db;
    int errNo = 0;
    openPersonalDb(path, db, errNo);
    if (db)
        db->Close();
    platform::Err::Clear();
    return errNo;
}

// What the learner's databases other than the kept copy `except` hold: identities and row keys.
struct HeldDrills {
    QSet<QString> identities, ends;
    void add(const KeptLines& kept)
    {
        for (qsizetype i = 0; i < kept.keys.size(); ++i) {
            identities.insert(kept.identities[i]);
            ends.insert(kept.keys[i].mid(keptLinesRowPrefix.size()));
        }
    }
};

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
    QStringList told;
    for (const ToldCopy& copy : toldList())
        told << copy.name;
    const QStringList kept = keptCopyNames();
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

bool noteKeptCopiesTold(const QStringList& kept, const QStringList& goneTold)
{
    const SessionData& s = sessionData;
    if (ProgramPaths::sameFolder(s.dbPath, s.dbPathDefault) || s.dbFilePath.isEmpty())
        return true;
    const QList<ToldCopy> told = toldList();
    const QStringList there = keptCopyNames();
    const QDir folder = QFileInfo(s.dbFilePath).dir();
    QList<ToldCopy> list;
    for (const QString& name : there) {
        auto was = std::find_if(told.begin(), told.end(), [&](const ToldCopy& c) { return c.name == name; });
        if (was == told.end() && !kept.contains(name))
            continue;
        ToldCopy copy = was == told.end() ? ToldCopy(name) : *was;
        copy.goneTold = copy.goneTold || goneTold.contains(name);
        // Read while it still opens: should it go, its drills can still be named.
        if (!copy.drillsKnown && !copy.goneTold)
            if (const auto drills = drillsIn(folder.filePath(name))) {
                copy.drillsKnown = true;
                copy.drills = *drills;
            }
        list << copy;
    }
    // A copy that went stays listed until the learner was told so.
    for (const ToldCopy& copy : told)
        if (!there.contains(copy.name) && !copy.goneTold && !goneTold.contains(copy.name))
            list << copy;
    const QStringList lines = toldLines(list);
    return lines == toldLines(told) || platform::writeCp932Lines(toldListPath(), lines).ok();
}

GoneKeptCopies goneKeptCopies(const KeptLines& working)
{
    const SessionData& s = sessionData;
    if (ProgramPaths::sameFolder(s.dbPath, s.dbPathDefault) || s.dbFilePath.isEmpty())
        return {};
    const QDir folder = QFileInfo(s.dbFilePath).dir();
    QList<ToldCopy> gone;
    for (const ToldCopy& copy : toldList()) {
        if (copy.goneTold)
            continue;
        const QString path = folder.filePath(copy.name);
        // Read whole: a copy that opens but whose pages do not read, or do not fit, holds its drills no
        // more than one that does not open.
        const int error = QFileInfo(path).isFile() ? checkStudyDatabase(path) : platform::dberr::FileNotFound;
        // "Not a database" is also what a wrong key says: it counts only while the key opens the
        // data folder's database.
        if (error == platform::dberr::FileNotFound || error == platform::dberr::Damaged
            || (error == platform::dberr::NotADatabase && openError(s.dbFilePath) == 0))
            gone << copy;
    }
    if (gone.isEmpty())
        return {};
    HeldDrills held;
    held.add(working);
    held.add(keptLinesOf(s.dbFilePath));
    const QString name = QFileInfo(s.dbFilePath).fileName();
    QStringList aside = keptAsideDatabases(folder.path(), name) + keptAsideDatabases(s.dbPathDefault, name);
    for (const QString& database : aside)
        if (std::none_of(gone.begin(), gone.end(), [&](const ToldCopy& copy) { return folder.filePath(copy.name) == database; }))
            held.add(keptLinesOf(database));
    static const QRegularExpression savedIn(QStringLiteral("unmerged-saved-(\\d{8}-\\d{4})"));
    GoneKeptCopies result;
    QStringList sentences;
    for (const ToldCopy& copy : gone) {
        result.gone << copy.name;
        QStringList times;
        for (const QString& drill : copy.drills) {
            const QString end = drill.section(QLatin1Char(':'), 0, 0), identity = drill.section(QLatin1Char(':'), 1);
            if (identity == QLatin1String("-") ? held.ends.contains(end) : held.identities.contains(identity))
                continue;
            times << shownTime(QDateTime::fromString(end.left(14), QStringLiteral("yyyyMMddHHmmss")));
        }
        if (!copy.drillsKnown) {
            const QRegularExpressionMatch m = savedIn.match(copy.name);
            if (m.hasMatch())
                times << shownTime(QDateTime::fromString(m.captured(1), QStringLiteral("yyyyMMdd-HHmm")));
        }
        if (!times.isEmpty())
            sentences << QStringLiteral("データフォルダに残してあった %1 は、消されたか壊れていて開けません。その中にだけあった練習（%2 保存）の"
                                        "結果（記憶状態と練習回数）は、どの学習データベースにも残っていません。")
                             .arg(QDir::toNativeSeparators(folder.filePath(copy.name)), times.join(QStringLiteral("、")));
    }
    result.note = sentences.join(QString());
    return result;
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
