// Speed of the test-sheet maker on a 30,000-row 高校 word table: the first "テスト問題作成・プレビュー"
// (the set read with its yields, filtered and drawn, the sheet composed) and a second one on the cached set.
#include "platform/ScreenMetrics.h"
#include "platform/Settings.h"
#include "platform/db/Database.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "platform/files/ProgramPaths.h"
#include "platform/forms/Forms.h"
#include "sheets/LEXATest.h"
#include "sheets/TestCandidates.h"
#include "study/database/StudyDb.h"
#include "study/state/SessionData.h"
#include "support/BenchData.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

using namespace platform;

namespace {

constexpr int kRows = 30000;

struct BenchSheet {
    QTemporaryDir dir;
    ScopedScriptedDialogs dialogs;
    LEXATest* form = nullptr;
    BenchSheet()
    {
        ProgramPaths::overrideForTests(QCoreApplication::applicationDirPath(), dir.filePath(QStringLiteral("user")));
        ProgramSettings::reload();
        ScreenMetrics::overrideForTests({1366, 768, 715, 746, 15, 15});
        Forms::setModalBlockingForTests(false);
        Forms::setProgramEndHandler([] {});
        const QString path = dir.filePath(QStringLiteral("LexaDBbench.mdb"));
        int err = 0;
        auto db = DbEngine::CreateDatabase(path, ProgramSettings::studyDbPassword(), err);
        if (!db)
            qFatal("cannot create the benchmark database: %d", err);
        DbEngine::executeSchema(*db, schema::createWordTable(JTDIC));
        DbEngine::executeSchema(*db, schema::createWordTable(STDIC));
        DbEngine::executeSchema(*db, schema::createSentenceTable());
        fillBenchWordTable(*db, STDIC, kRows);
        db->Close();
        sessionData.dbFilePathDefault = path;
        form = Forms::get<LEXATest>();
        if (!form->tablesOpen)
            qFatal("the test-sheet maker did not open the benchmark database");
    }
};

BenchSheet& bench()
{
    static BenchSheet b;
    return b;
}

void BM_FirstSelection(benchmark::State& state)
{
    LEXATest* f = bench().form;
    for (auto _ : state) {
        testSheetCarryOver.forget();
        f->Command1->setValue(true);
    }
    if (f->tstMatchCount != kRows || f->tstPickCount != 11)
        state.SkipWithError("the selection did not read the whole table");
}
BENCHMARK(BM_FirstSelection)->Unit(benchmark::kMillisecond);

void BM_CachedSelection(benchmark::State& state)
{
    LEXATest* f = bench().form;
    f->Command1->setValue(true);
    for (auto _ : state)
        f->Command1->setValue(true);
    if (f->tstMatchCount != kRows || f->tstPickCount != 11)
        state.SkipWithError("the selection did not use the whole set");
}
BENCHMARK(BM_CachedSelection)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
