// The demo lesson file: headwords and sentence references of the junior course, in code page 932.
#include "tools/demo/DemoData.h"

#include "platform/files/Cp932.h"
#include "platform/files/ProgramPaths.h"
#include "study/database/StudyDb.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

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

// Builds a comment line, then up to 24 JTDIC headwords of level "01" in row order. A second
// comment line follows, then up to 10 sentences whose number starts with '0'. Each sentence line
// is the number, "･", and the plain question. The test reads a key ending in "･" as a sentence
// reference.
QStringList demoLessonLines(const DemoDatabase& db)
{
    QStringList lines{QStringLiteral("*デモ用レッスン：中学１年の基本単語と例文")};
    for (const DemoWordTableRows& table : db.wordTables) {
        // Only the JTDIC table contributes headwords. Rows of any other level are skipped, not
        // counted toward the 24.
        if (table.name != JTDIC)
            continue;
        int taken = 0;
        for (const DemoWordRow& row : table.rows) {
            if (row.level == QStringLiteral("01") && taken < 24) {
                lines << row.english;
                ++taken;
            }
        }
    }
    lines << QStringLiteral("*例文（中学）");
    int taken = 0;
    for (const DemoSentenceRow& row : db.sentences) {
        if (row.number.startsWith(QLatin1Char('0')) && taken < 10) {
            lines << row.number + QStringLiteral("･") + plainQuestion(row.record);
            ++taken;
        }
    }
    return lines;
}

// The folder is created before `write` is called, so `write` runs only once the folder exists. Its
// failure message is prefixed with the path.
bool writeDeliveredText(const QString& path, const std::function<platform::TextFileResult()>& write, QString& error)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        error = QStringLiteral("cannot create the folder of %1").arg(path);
        return false;
    }
    const platform::TextFileResult result = write();
    if (!result.ok()) {
        error = QStringLiteral("%1: %2").arg(path, result.message);
        return false;
    }
    return true;
}

bool writeDemoLesson(const QString& path, const QStringList& lines, QString& error)
{
    // The lines are written in code page 932 through writeCp932Lines. Any failure it reports comes
    // back through writeDeliveredText.
    return writeDeliveredText(path, [&] { return platform::writeCp932Lines(path, lines); }, error);
}

QString demoLessonFile(const QString& lessonFolder)
{
    // The lesson file is always named "デモ中学基本.lxa" inside the folder given.
    return platform::ProgramPaths::join(lessonFolder, QStringLiteral("\\デモ中学基本.lxa"));
}
