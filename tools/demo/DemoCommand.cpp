// The LumoraDemoData command: which of the delivered files to make, and where.
#include "platform/Clock.h"
#include "platform/Settings.h"
#include "platform/files/ProgramPaths.h"
#include "tools/demo/DemoData.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace {

// For --help or -h this text goes to `out` with exit code 0. For any argument it does not
// recognise it goes to `err` with exit code 2.
const char* usage =
    "Usage: LumoraDemoData [--when-missing | --force] [--out DIR]\n"
    "  Makes the study databases of the standard learners \"000\" (some practice done, with a few\n"
    "  months of statistics) and \"001\" (nothing practised yet) in LumoraPersonalData, and the demo\n"
    "  lesson file and the demo scan text (Lumoraﾚｯｽﾝ), beside the program, or inside DIR with --out.\n"
    "  --when-missing  make only the files that are missing, silently (the default makes them too,\n"
    "                  and says which files it left as they were)\n"
    "  --force         rebuild both; files already there are first renamed to *.YYYYMMDD-hhmmss.bak\n";


// A rebuild never throws study data away: the old file is kept under a dated name.
bool moveAside(const QString& path, QTextStream& out, QTextStream& err)
{
    if (!QFileInfo::exists(path))
        return true;
    // The kept name adds ".", the current local time as yyyyMMdd-hhmmss, and ".bak" to the full
    // path. Two rebuilds within the same second would therefore produce the same name.
    const QString kept = path + QLatin1Char('.') + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"))
        + QStringLiteral(".bak");
    // When the rename fails, the caller counts a failure and skips building this file, so the
    // existing file stays in place unchanged.
    if (!QFile::rename(path, kept)) {
        err << QStringLiteral("LumoraDemoData: cannot rename %1 out of the way; nothing rebuilt\n").arg(path);
        return false;
    }
    out << QStringLiteral("kept the old file as %1\n").arg(kept);
    return true;
}

}  // namespace

// Works in three stages. First it parses the options. Then it builds every learner's rows in
// memory. Only then does it write the files, so broken demo content stops the run before any file
// is touched.
int runDemoData(const QStringList& args, QTextStream& out, QTextStream& err)
{
    bool whenMissing = false, force = false;
    QString outFolder;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args.at(i);
        if (a == QStringLiteral("--when-missing")) {
            whenMissing = true;
        } else if (a == QStringLiteral("--force")) {
            force = true;
        } else if (a == QStringLiteral("--out") && i + 1 < args.size()) {
            outFolder = args.at(++i);
        } else if (a == QStringLiteral("--help") || a == QStringLiteral("-h")) {
            out << usage;
            return 0;
        } else {
            err << usage;
            return 2;
        }
    }
    if (whenMissing && force) {
        err << "LumoraDemoData: --when-missing and --force exclude each other\n";
        return 2;
    }

    // Without --out, both folders are resolved through ProgramPaths::writable. With --out, both
    // are placed directly under DIR.
    const QString workingFolder = outFolder.isEmpty()
        ? platform::ProgramPaths::writable(QStringLiteral("\\LumoraPersonalData"))
        : platform::ProgramPaths::join(outFolder, QStringLiteral("\\LumoraPersonalData"));
    const QString lessonFolder = outFolder.isEmpty()
        ? platform::ProgramPaths::writable(QStringLiteral("\\Lumoraﾚｯｽﾝ"))
        : platform::ProgramPaths::join(outFolder, QStringLiteral("\\Lumoraﾚｯｽﾝ"));
    const QString lessonFile = demoLessonFile(lessonFolder);

    QString error;
    std::vector<DemoDatabase> databases;
    // Each learner gets the same standard content and differs only in the `practised` flag. A
    // statistics record, taken from that learner's rows and the current time, is added only for a
    // practised learner. databases[i] therefore belongs to demoLearners[i].
    for (const DemoLearner& learner : demoLearners) {
        DemoContent content = standardDemoContent();
        content.practised = learner.practised;
        DemoDatabase& db = databases.emplace_back();
        if (!makeDemoDatabase(content, db, error)) {
            err << QStringLiteral("LumoraDemoData: the demo content is broken: %1\n").arg(error);
            return 1;
        }
        if (learner.practised)
            db.statisticsRecord = demoStatisticsRecord(db, learner.id, platform::Clock::Now());
    }

    int failures = 0;
    // An existing file is left alone unless --force is given, and the message about it is
    // suppressed by --when-missing. With --force the old file is moved aside first. A failed build
    // prints the shared `error` text and counts a failure, and the remaining files are still
    // attempted.
    const auto make = [&](const QString& path, const auto& build) {
        if (QFileInfo::exists(path) && !force) {
            if (!whenMissing)
                out << QStringLiteral("%1 exists; left as it is (use --force to rebuild)\n").arg(path);
            return;
        }
        if (force && !moveAside(path, out, err)) {
            ++failures;
            return;
        }
        if (build(path)) {
            out << QStringLiteral("made %1\n").arg(path);
        } else {
            err << QStringLiteral("LumoraDemoData: %1\n").arg(error);
            ++failures;
        }
    };
    for (size_t i = 0; i < databases.size(); ++i) {
        make(demoDatabaseFile(workingFolder, demoLearners[i].id), [&](const QString& path) {
            return buildDemoDatabase(path, platform::ProgramSettings::studyDbPassword(), databases[i], error);
        });
    }
    // The lesson lines are taken from the first learner's rows, "000". The scan file is written
    // with the same existence and --force rules as the databases.
    make(lessonFile, [&](const QString& path) { return writeDemoLesson(path, demoLessonLines(databases.front()), error); });
    make(demoScanFile(lessonFolder), [&](const QString& path) { return writeDemoScan(path, demoScanText(), error); });
    // Files skipped because they already exist are not failures. The exit code is 1 only when some
    // file could not be moved aside or built.
    return failures ? 1 : 0;
}
