// Writes the demo rows into a new password-protected study database.
#include "tools/demo/DemoData.h"

#include "platform/db/Database.h"
#include "platform/files/ProgramPaths.h"
#include "study/database/StudyDb.h"
#include "study/records/StatisticsRecord.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Adds a record, sets the fields in the order given, then saves with Update. It returns false at
// the first step that fails, without trying the remaining fields or the Update.
bool store(platform::Recordset& rs, const std::vector<std::pair<QString, QVariant>>& fields)
{
    if (!rs.AddNew())
        return false;
    for (const auto& [name, value] : fields) {
        if (!rs.setField(name, value))
            return false;
    }
    return rs.Update();
}

// Writes in a fixed order: every sentence row into BDIC, then the statistics row (also in BDIC),
// then each word table in the order of db.wordTables. The first failure stops the whole write,
// with a message naming the table or item.
bool writeRows(platform::Database& database, const DemoDatabase& db, QString& error)
{
    auto sentences = database.OpenRecordset(BDIC);
    if (!sentences) {
        error = QStringLiteral("cannot open BDIC");
        return false;
    }
    for (const DemoSentenceRow& row : db.sentences) {
        if (!store(*sentences, {{fld文番, row.number}, {fld記憶, row.state},
                                {fld回数, row.count}, {fld問正コ, row.record},
                                {fld読上, row.readAloud}})) {
            error = QStringLiteral("cannot store sentence %1").arg(row.number);
            return false;
        }
    }
    // The statistics row is written only when a record is present. It uses statisticsRowKey in
    // place of a sentence number, and setNewStatisticsRowFields fills the rest of its fields.
    if (!db.statisticsRecord.isEmpty()
        && !(sentences->AddNew() && sentences->setField(fld文番, statisticsRowKey)
             && setNewStatisticsRowFields(*sentences, db.statisticsRecord) && sentences->Update())) {
        error = QStringLiteral("cannot store the statistics row");
        return false;
    }
    // The sentence recordset is closed before any word table is opened, so only one recordset is
    // open at a time.
    sentences->Close();
    for (const DemoWordTableRows& table : db.wordTables) {
        auto words = database.OpenRecordset(table.name);
        if (!words) {
            error = QStringLiteral("cannot open %1").arg(table.name);
            return false;
        }
        for (const DemoWordRow& row : table.rows) {
            if (!store(*words, {{fld英語, row.english}, {fldレベル, row.level},
                                {fld記憶, row.state}, {fld回数, row.count},
                                {fld発同日コ, row.record}, {fld読上, row.readAloud}})) {
                error = QStringLiteral("cannot store %1 in %2").arg(row.english, table.name);
                return false;
            }
        }
        words->Close();
    }
    return true;
}

}  // namespace

bool buildDemoDatabase(const QString& path, const QString& password, const DemoDatabase& db, QString& error)
{
    if (password.isEmpty()) {
        error = QStringLiteral("no study-database password is set");
        return false;
    }
    if (QFileInfo::exists(path)) {
        error = QStringLiteral("%1 already exists").arg(path);
        return false;
    }
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        error = QStringLiteral("cannot create the folder of %1").arg(path);
        return false;
    }
    const QString building = path + QStringLiteral(".building");
    // A file left at the ".building" name is deleted first, so CreateDatabase always starts on a
    // new file and never on an older partial one.
    QFile::remove(building);

    int errNo = 0;
    auto database = platform::DbEngine::CreateDatabase(building, password, errNo);
    if (!database) {
        error = QStringLiteral("cannot create %1 (error %2)").arg(building).arg(errNo);
        return false;
    }
    // BDIC is created first, then one table per entry of db.wordTables. The `ok &&` chain skips
    // every later step once one fails.
    bool ok = platform::DbEngine::executeSchema(*database, platform::schema::createSentenceTable());
    for (const DemoWordTableRows& table : db.wordTables)
        ok = ok && platform::DbEngine::executeSchema(*database, platform::schema::createWordTable(table.name));
    // This message is set before the transaction steps. The check on an empty error further down
    // then keeps it, so a failed table creation is not reported as failed rows.
    if (!ok)
        error = QStringLiteral("cannot create the tables");
    ok = ok && database->BeginTrans();
    ok = ok && writeRows(*database, db, error);
    ok = ok && database->CommitTrans();
    // writeRows sets its own message, so this fallback only covers BeginTrans or CommitTrans
    // failing.
    if (!ok && error.isEmpty())
        error = QStringLiteral("cannot store the rows");
    // The database is closed and its handle dropped before the rename, so the file is no longer
    // held open when it is moved.
    database->Close();
    database.reset();
    if (ok && !QFile::rename(building, path)) {
        ok = false;
        error = QStringLiteral("cannot move the new database to %1").arg(path);
    }
    // After any failure the partial ".building" file is deleted, and the target path is never
    // created.
    if (!ok)
        QFile::remove(building);
    return ok;
}

// The id is placed between "LexaDB" and ".mdb" under the working folder. For example, id "001"
// gives "…\LumoraPersonalData\LexaDB001.mdb" when the working folder ends in that name.
QString demoDatabaseFile(const QString& workingFolder, const QString& id)
{
    return platform::ProgramPaths::join(workingFolder, QStringLiteral("\\LexaDB") + id + QStringLiteral(".mdb"));
}
