// Opening, counting and the texts of a memory-state recount.
#include "statistics/MemoryRecount.h"

#include "platform/ErrorState.h"
#include "study/database/StudyDb.h"
#include "study/state/SessionData.h"
#include "study/state/StatisticsCounters.h"

QString recountFailedText(const QString& table, int errNo)
{
    // An empty table name makes the message about the whole database rather than one table.
    const QString what = table.isEmpty() ? QStringLiteral("学習データベース")
                                         : QStringLiteral("学習データベースの表 %1 ").arg(table);
    return QStringLiteral("%1を読めなかったため、記憶状態を調査できませんでした。（エラー番号 %2）\n"
                          "表示している記憶状態は変えていません。")
        .arg(what)
        .arg(errNo);
}

QStringList recountTableNames(const platform::Database& db)
{
    QStringList out;
    // System tables, the three fixed tables and names longer than the stored field are left out;
    // what remains are the specialist tables the chooser can store.
    for (const QString& name : db.TableNames()) {
        if (name.startsWith(QLatin1String("MSys")) || name.startsWith(QLatin1String("USys")) || name == STDIC
            || name == JTDIC || name == BDIC || name.size() > specialistTableNameLength)
            continue;
        out << name;
    }
    return out;
}

int openRecountDb()
{
    SessionData& s = sessionData;
    // The pointer is reset before opening, so a failed open leaves it null.
    s.dbLEXA12K.reset();
    openPersonalDb(s.dbFilePathDefault, s.dbLEXA12K, s.dbErrNo);
    if (s.dbErrNo == 0 && s.dbLEXA12K)
        return 0;
    s.dbLEXA12K.reset();
    // Locked stands in when the open reports no error but gives no database, so a failure always
    // returns nonzero.
    return s.dbErrNo != 0 ? s.dbErrNo : platform::dberr::Locked;
}

int openRecountTable(const QString& table, const QString& index, std::shared_ptr<platform::Recordset>& rs)
{
    platform::Err::Clear();
    // A missing database yields a null recordset, which takes the failure path.
    rs = sessionData.dbLEXA12K ? sessionData.dbLEXA12K->OpenRecordset(table) : nullptr;
    if (rs && rs->setIndex(index))
        return 0;
    rs.reset();
    const int errNo = platform::Err::Number();
    platform::Err::Clear();
    // NoSuchTable is returned when the failure set no error number.
    return errNo != 0 ? errNo : platform::dberr::NoSuchTable;
}

void closeRecountDb()
{
    // The database is closed but its pointer is kept; the next openRecountDb resets it.
    if (sessionData.dbLEXA12K)
        sessionData.dbLEXA12K->Close();
}

RecountOpenFailure openForRecount(const QString& table, const QString& index,
                                  std::shared_ptr<platform::Recordset>& rs)
{
    if (const int errNo = openRecountDb())
        return {errNo, recountFailedText(QString(), errNo)};
    // If the table fails, the database is closed first, so callers only need closeRecountDb after
    // success.
    if (const int errNo = openRecountTable(table, index, rs)) {
        closeRecountDb();
        return {errNo, recountFailedText(table, errNo)};
    }
    return {};
}

int runRecount(const std::function<void()>& count)
{
    StatisticsCounters& s = statisticsCounters;
    // The snapshot lets a failed count restore the six memory-state counters; the other counters
    // keep whatever the count left in them.
    const StatisticsCounters before = s;
    platform::Err::Clear();
    count();
    const int errNo = platform::Err::Number();
    platform::Err::Clear();
    if (errNo != 0) {
        for (auto member : {&StatisticsCounters::記憶単熟中学, &StatisticsCounters::記憶単熟高校,
                            &StatisticsCounters::記憶単熟専門, &StatisticsCounters::記憶文中学,
                            &StatisticsCounters::記憶文高校, &StatisticsCounters::記憶文専門})
            s.*member = before.*member;
    }
    return errNo;
}
