// What a study database holds, as far as the copies between the data folder and the working folder ask:
// its rows as a digest, its statistics and password rows, the drills it keeps, and how two databases'
// drills compare.
#include "study/saving/DatabaseContents.h"

#include "platform/ErrorState.h"
#include "platform/db/Database.h"
#include "study/database/StudyDb.h"
#include "study/records/HistoryLineLayout.h"
#include "study/records/StatisticsRecord.h"
#include "study/saving/KeptCopies.h"
#include "study/saving/LearnerFiles.h"

#include <QFileInfo>
#include <QHash>

namespace {

// What tells of a database's drills: its kept lines and its control rows, read in one opening.
struct DrillsHeld {
    KeptLines kept;
    ControlRows rows;
};

DrillsHeld drillsHeldBy(const QString& database)
{
    DrillsHeld held;
    withStudyTable(database, BDIC, [&](platform::Recordset& rs) {
        held.kept = keptLinesIn(rs);
        held.rows = controlRowsIn(rs);
    });
    return held;
}

}  // namespace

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

ControlRows controlRowsIn(platform::Recordset& rs)
{
    ControlRows rows;
    if (rs.setIndex(fld文番)) {
        rs.Seek(QStringLiteral("="), statisticsRowKey);
        if (!rs.NoMatch())
            rows.statistics = rs.text(fld問正コ);
        rs.Seek(QStringLiteral("="), logonRowKey);
        rows.password = rs.NoMatch() ? QVariant(QStringLiteral("<none>")) : rs.field(fld問正コ);
    }
    return rows;
}

ControlRows controlRowsOf(const QString& database)
{
    ControlRows rows;
    withStudyTable(database, BDIC, [&](platform::Recordset& rs) { rows = controlRowsIn(rs); });
    return rows;
}


QDateTime lastSavedWork(const QString& database)
{
    const QDateTime end = lastSavedWorkEnd(controlRowsOf(database).statistics);
    return end.isValid() ? end : QFileInfo(database).lastModified();
}

bool earlierStateOf(const QString& older, const QString& newer)
{
    const DrillsHeld was = drillsHeldBy(older), is = drillsHeldBy(newer);
    if (!was.kept.read || !is.kept.read || was.kept.drills.isEmpty() || was.kept.drills.size() > is.kept.drills.size())
        return false;
    QHash<QString, qsizetype> drillAt;
    for (qsizetype i = 0; i < is.kept.identities.size(); ++i)
        drillAt.insert(is.kept.identities[i], i);
    for (qsizetype i = 0; i < was.kept.drills.size(); ++i) {
        const qsizetype at = drillAt.value(was.kept.identities[i], -1);
        if (at < 0 || is.kept.drills[at].history != was.kept.drills[i].history
            || is.kept.drills[at].condition != was.kept.drills[i].condition)
            return false;
    }
    // The statistics row's record from its state's end on, as the newest study line carries it.
    const QString statistics = was.rows.statistics.mid(statisticsRecordLayout::state.end());
    return !statistics.isEmpty()
        && was.kept.drills.last().history.mid(studyLineLayout::statistics.at, statistics.size()) == statistics
        && was.rows.password == is.rows.password;
}

bool dataFolderLacksDrillsOf(const KeptLines& working, KeptLines& data)
{
    const QString database = pathsOf(LearnerFile::Database).data;
    data = keptLinesOf(database);
    if (!working.read || working.identities.isEmpty() || !data.read)
        return false;
    QStringList lacking;
    for (const QString& identity : working.identities)
        if (!data.holds(identity))
            lacking << identity;
    const QFileInfo info(database);
    for (const QString& aside : lacking.isEmpty() ? QStringList() : keptAsideDatabases(info.path(), info.fileName())) {
        const KeptLines kept = keptLinesOf(aside);
        lacking.removeIf([&](const QString& identity) { return kept.holds(identity); });
    }
    return !lacking.isEmpty();
}
