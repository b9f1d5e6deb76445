// Writes the demo rows into a new password-protected study database, and the demo lesson file.
#include "tools/demo/DemoData.h"

#include "platform/db/Database.h"
#include "platform/files/Cp932.h"
#include "platform/files/ProgramPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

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

bool writeRows(platform::Database& database, const DemoDatabase& db, QString& error)
{
    auto sentences = database.OpenRecordset(QStringLiteral("BDIC"));
    if (!sentences) {
        error = QStringLiteral("cannot open BDIC");
        return false;
    }
    for (const SentenceRow& row : db.sentences) {
        if (!store(*sentences, {{QStringLiteral("文番"), row.number}, {QStringLiteral("記憶"), row.state},
                                {QStringLiteral("回数"), row.count}, {QStringLiteral("問正コ"), row.record},
                                {QStringLiteral("読上"), row.readAloud}})) {
            error = QStringLiteral("cannot store sentence %1").arg(row.number);
            return false;
        }
    }
    sentences->Close();
    for (const WordTableRows& table : db.wordTables) {
        auto words = database.OpenRecordset(table.name);
        if (!words) {
            error = QStringLiteral("cannot open %1").arg(table.name);
            return false;
        }
        for (const WordRow& row : table.rows) {
            if (!store(*words, {{QStringLiteral("英語"), row.english}, {QStringLiteral("レベル"), row.level},
                                {QStringLiteral("記憶"), row.state}, {QStringLiteral("回数"), row.count},
                                {QStringLiteral("発同日コ"), row.record}, {QStringLiteral("読上"), row.readAloud}})) {
                error = QStringLiteral("cannot store %1 in %2").arg(row.english, table.name);
                return false;
            }
        }
        words->Close();
    }
    return true;
}

// The question as one plain line for the human reader of a sentence reference.
QString plainQuestion(const QString& record)
{
    QString question = record.section(QLatin1Char('|'), 0, 0);
    question.replace(QStringLiteral("％"), QStringLiteral(" "));
    question.remove(QRegularExpression(QStringLiteral("[\\[\\]{}]")));
    question = question.simplified();
    return question.left(40);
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
    QFile::remove(building);

    int errNo = 0;
    auto database = platform::DbEngine::CreateDatabase(building, password, errNo);
    if (!database) {
        error = QStringLiteral("cannot create %1 (error %2)").arg(building).arg(errNo);
        return false;
    }
    bool ok = platform::DbEngine::executeSchema(*database, platform::schema::createSentenceTable());
    for (const WordTableRows& table : db.wordTables)
        ok = ok && platform::DbEngine::executeSchema(*database, platform::schema::createWordTable(table.name));
    if (!ok)
        error = QStringLiteral("cannot create the tables");
    ok = ok && database->BeginTrans();
    ok = ok && writeRows(*database, db, error);
    ok = ok && database->CommitTrans();
    if (!ok && error.isEmpty())
        error = QStringLiteral("cannot store the rows");
    database->Close();
    database.reset();
    if (ok && !QFile::rename(building, path)) {
        ok = false;
        error = QStringLiteral("cannot move the new database to %1").arg(path);
    }
    if (!ok)
        QFile::remove(building);
    return ok;
}

QStringList demoLessonLines(const DemoDatabase& db)
{
    QStringList lines{QStringLiteral("*デモ用レッスン：中学１年の基本単語と例文")};
    for (const WordTableRows& table : db.wordTables) {
        if (table.name != QStringLiteral("JTDIC"))
            continue;
        int taken = 0;
        for (const WordRow& row : table.rows) {
            if (row.level == QStringLiteral("01") && taken < 24) {
                lines << row.english;
                ++taken;
            }
        }
    }
    lines << QStringLiteral("*例文（中学）");
    int taken = 0;
    for (const SentenceRow& row : db.sentences) {
        if (row.number.startsWith(QLatin1Char('0')) && taken < 10) {
            lines << row.number + QStringLiteral("･") + plainQuestion(row.record);
            ++taken;
        }
    }
    return lines;
}

bool writeDemoLesson(const QString& path, const QStringList& lines, QString& error)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        error = QStringLiteral("cannot create the folder of %1").arg(path);
        return false;
    }
    const platform::TextFileResult result = platform::writeCp932Lines(path, lines);
    if (!result.ok()) {
        error = QStringLiteral("%1: %2").arg(path, result.message);
        return false;
    }
    return true;
}

QString demoDatabaseFile(const QString& workingFolder)
{
    return platform::ProgramPaths::join(workingFolder, QStringLiteral("\\LexaDB000.mdb"));
}

QString demoLessonFile(const QString& lessonFolder)
{
    return platform::ProgramPaths::join(lessonFolder, QStringLiteral("\\デモ中学基本.lxa"));
}
