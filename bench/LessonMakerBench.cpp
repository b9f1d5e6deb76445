// Speed of the lesson-file maker: its start-up on 5,000 JTDIC and 15,000 STDIC headwords (a fifth of
// them idioms) up to the shown window, dump file included; look-ups of "a" (2,000 rows) and "in" (many
// idiom tails); a redraw of 30,000 entries; "重複除去" on 30,000 entries, half of them repeats.
#include "lesson_maker/LEXALesson1.h"
#include "platform/ScreenMetrics.h"
#include "platform/Settings.h"
#include "platform/db/Database.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "platform/files/ProgramPaths.h"
#include "platform/forms/Forms.h"
#include "study/database/StudyDb.h"
#include "support/BenchData.h"
#include "support/BenchMain.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace platform;

namespace {

const char* stems[] = {"able", "about", "act", "add", "after", "fall", "get", "hold", "in", "jump", "keep", "look",
                       "make", "nod", "open", "put", "quit", "run", "set", "take", "use", "view", "walk", "yield"};
const char* tails[] = {"in", "on", "up", "out of", "in front of", "at all", "by and by", "in time"};

// Headword i of a table: a fifth are idioms, the rest single words, all distinct and in no order.
QString headword(int i, const char* table)
{
    const QString stem = QString::fromLatin1(stems[(i * 7) % 24]);
    const QString word = QStringLiteral("%1%2%3").arg(stem, QString::fromLatin1(table)).arg(i);
    if (i % 5 == 0)
        return QStringLiteral("%1 %2").arg(word, QString::fromLatin1(tails[(i / 5) % 8]));
    return word;
}

struct BenchFolder {
    QTemporaryDir dir;
    platform::ScopedScriptedDialogs dialogs;
    BenchFolder()
    {
        const QString program = dir.filePath(QStringLiteral("program"));
        QDir().mkpath(program + QStringLiteral("/LumoraPersonalData"));
        QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/Lumora.ini"), program + QStringLiteral("/Lumora.ini"));
        ProgramPaths::overrideForTests(program, dir.filePath(QStringLiteral("user")));
        ProgramSettings::reload();
        ScreenMetrics::overrideForTests({1366, 768, 716, 746, 15, 15});
        Forms::setModalBlockingForTests(false);
        Forms::setProgramEndHandler([] {});
        int err = 0;
        auto db = DbEngine::CreateDatabase(program + QStringLiteral("/LumoraPersonalData/LexaDB000"),
                                           ProgramSettings::studyDbPassword(), err);
        if (!db)
            qFatal("cannot create the benchmark database: %d", err);
        DbEngine::executeSchema(*db, schema::createWordTable(JTDIC));
        DbEngine::executeSchema(*db, schema::createWordTable(STDIC));
        DbEngine::executeSchema(*db, schema::createSentenceTable());
        for (const auto& [table, rows] : {std::pair{JTDIC, 5000}, std::pair{STDIC, 15000}}) {
            const char* tag = table == JTDIC ? "j" : "s";
            fillBenchWordTable(*db, table, rows, [tag](long long i) { return headword(int(i), tag); });
        }
        db->Close();
    }
};

BenchFolder& folder()
{
    static BenchFolder f;
    return f;
}

void BM_StartUp(benchmark::State& state)
{
    folder();
    int headwords = 0;
    for (auto _ : state) {
        LEXALesson1* f = Forms::get<LEXALesson1>();
        f->Show();
        headwords = f->index.headwordCount();
        state.PauseTiming();
        Forms::Unload(f);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    if (headwords != 20000)
        state.SkipWithError("the start-up did not read 20,000 headwords");
    state.counters["headwords"] = headwords;
}
BENCHMARK(BM_StartUp)->Unit(benchmark::kMillisecond);

void BM_LookUp(benchmark::State& state, const char* word)
{
    folder();
    LEXALesson1* f = Forms::get<LEXALesson1>();
    f->Show();
    for (auto _ : state)
        f->lookUpHeadwords(QString::fromLatin1(word));
    state.counters["headword_rows"] = f->headMatchCount;
    state.counters["idiom_rows"] = f->MSHFlexGrid3->Rows() - 6;
}
BENCHMARK_CAPTURE(BM_LookUp, a, "a")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LookUp, in, "in")->Unit(benchmark::kMillisecond);

void BM_ReDisp30000(benchmark::State& state)
{
    folder();
    LEXALesson1* f = Forms::get<LEXALesson1>();
    f->Show();
    QStringList entries;
    for (int i = 0; i < 30000; ++i)
        entries << headword(i, "r");
    for (auto _ : state) {
        state.PauseTiming();
        f->list.replace(entries);
        f->MSHFlexGrid1->setRows(2);
        state.ResumeTiming();
        f->ReDisp();
    }
}
BENCHMARK(BM_ReDisp30000)->Unit(benchmark::kMillisecond);

void BM_RemoveRepeats30000(benchmark::State& state)
{
    folder();
    LEXALesson1* f = Forms::get<LEXALesson1>();
    f->Show();
    QStringList entries;
    for (int i = 0; i < 30000; ++i)
        entries << headword(i % 15000, "e");
    for (auto _ : state) {
        state.PauseTiming();
        f->list.replace(entries);
        f->ReDisp();
        state.ResumeTiming();
        f->Command2_Click();  // the question answers Yes
    }
    if (f->entryCount() != 15000)
        state.SkipWithError("the repeats were not removed");
}
BENCHMARK(BM_RemoveRepeats30000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return runQtBenchmarks(argc, argv, [] { Forms::resetForTests(); });
}
