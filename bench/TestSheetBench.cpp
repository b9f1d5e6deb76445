// Speed of the test-sheet maker: on a 30,000-row 高校 word table the first "テスト問題作成・プレビュー"
// (the set read with its yields, filtered and drawn, the sheet composed) and a second one on the cached
// set; a sheet of 11 sentences of 9 answer parts each composed and drawn on the page, and printed to PDF.
#include "platform/ScreenMetrics.h"
#include "platform/Settings.h"
#include "platform/db/Database.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "platform/files/ProgramPaths.h"
#include "platform/forms/Forms.h"
#include "platform/print/Printer.h"
#include "sheets/LEXATest.h"
#include "sheets/TestCandidates.h"
#include "study/database/StudyDb.h"
#include "study/state/SessionData.h"
#include "support/BenchData.h"
#include "support/BenchMain.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace platform;

namespace {

constexpr int kRows = 30000;

// Fixture shared by every benchmark: it points the program at a temporary folder, builds a
// database with a filled word table and 11 sentences, closes it, then opens the test-sheet maker
// on it.
struct BenchSheet {
    QTemporaryDir dir;
    ScopedScriptedDialogs dialogs;
    LEXATest* form = nullptr;
    QStringList sentenceKeys;  // 11 sentences of 9 answer parts each
    BenchSheet()
    {
        // Paths are overridden before the settings are reloaded, so the settings are read from the
        // temporary user folder and not from the machine's own.
        ProgramPaths::overrideForTests(QCoreApplication::applicationDirPath(), dir.filePath(QStringLiteral("user")));
        ProgramSettings::reload();
        ScreenMetrics::overrideForTests({1366, 768, 715, 746, 15, 15});
        // With modal blocking off and an empty program-end handler, no form can wait for a user or
        // end the benchmark process.
        Forms::setModalBlockingForTests(false);
        Forms::setProgramEndHandler([] {});
        const QString path = dir.filePath(QStringLiteral("LexaDBbench.mdb"));
        int err = 0;
        auto db = DbEngine::CreateDatabase(path, ProgramSettings::studyDbPassword(), err);
        // `err` holds the engine's code when creation fails, and it is shown before aborting.
        if (!db)
            qFatal("cannot create the benchmark database: %d", err);
        DbEngine::executeSchema(*db, schema::createWordTable(JTDIC));
        DbEngine::executeSchema(*db, schema::createWordTable(STDIC));
        DbEngine::executeSchema(*db, schema::createSentenceTable());
        // Only STDIC receives rows; JTDIC and the sentence table start empty.
        fillBenchWordTable(*db, STDIC, kRows);
        auto bdic = db->OpenRecordset(BDIC);
        for (int i = 1; i <= 11; ++i) {
            QString answers;
            for (int k = 1; k <= 9; ++k) {
                const QString a = QStringLiteral("The answer of item %1, part %2, is a sentence.").arg(i).arg(k);
                // Each answer part is "030", the answer's length in three digits, the answer, a
                // fixed tail and "^". For example, "The answer of item 1, part 1, is a sentence."
                // has 44 characters, giving "030044The answer…"; items 10 and 11 give 45.
                answers += QStringLiteral("030") + QStringLiteral("%1").arg(a.size(), 3, 10, QLatin1Char('0')) + a
                    + QStringLiteral("03080001") + QStringLiteral("0305") + QStringLiteral("02he") + QStringLiteral("^");
            }
            bdic->AddNew();
            // Keys run "510001" to "510011".
            bdic->setField(fld文番, QStringLiteral("5100%1").arg(i, 2, 10, QLatin1Char('0')));
            bdic->setField(fld記憶, QStringLiteral("0"));
            // The stored text is the question, the nine parts and a comment, separated by "|".
            bdic->setField(fld問正コ, QStringLiteral("次の日本文を英語にしなさい。％[下線部]に注意すること。|") + answers
                                         + QStringLiteral("|comment"));
            bdic->Update();
            // The pick list holds the same key with a trailing ･.
            sentenceKeys << QStringLiteral("5100%1･").arg(i, 2, 10, QLatin1Char('0'));
        }
        // The database is closed before the form opens the same file through dbFilePathDefault.
        db->Close();
        sessionData.dbFilePathDefault = path;
        form = Forms::get<LEXATest>();
        if (!form->tablesOpen)
            qFatal("the test-sheet maker did not open the benchmark database");
    }
};

BenchSheet& bench()
{
    // Function-static, so the fixture is built by whichever benchmark runs first and then reused
    // by all the others.
    static BenchSheet b;
    return b;
}

void BM_FirstSelection(benchmark::State& state)
{
    LEXATest* f = bench().form;
    for (auto _ : state) {
        // Forgetting the carry-over makes each timed run read the set again, so this measures the
        // first selection.
        testSheetCarryOver.forget();
        f->Command1->setValue(true);
    }
    // The check runs after timing: all 30,000 rows must have matched and 11 sentences must have
    // been picked.
    if (f->tstMatchCount != kRows || f->tstPickCount != 11)
        state.SkipWithError("the selection did not read the whole table");
}
BENCHMARK(BM_FirstSelection)->Unit(benchmark::kMillisecond);

void BM_CachedSelection(benchmark::State& state)
{
    LEXATest* f = bench().form;
    // One untimed selection fills the cache, so the loop times only selections on the cached set.
    f->Command1->setValue(true);
    for (auto _ : state)
        f->Command1->setValue(true);
    if (f->tstMatchCount != kRows || f->tstPickCount != 11)
        state.SkipWithError("the selection did not use the whole set");
}
BENCHMARK(BM_CachedSelection)->Unit(benchmark::kMillisecond);

void BM_ComposeSheet(benchmark::State& state)
{
    LEXATest* f = bench().form;
    for (auto _ : state) {
        // The pick and answers are reset on each pass so every run composes the same 11 sentences
        // from scratch.
        f->tstPick = bench().sentenceKeys;
        f->tstPickCount = 11;
        f->tstAnswers.clear();
        f->composeSheet();
    }
    // A composed sheet must have 11 questions and at least 20 lines per sentence.
    if (f->tstQuestion.size() != 11 || f->tstSheetLine.size() < 11 * 20)
        state.SkipWithError("the sheet was not composed");
}
BENCHMARK(BM_ComposeSheet)->Unit(benchmark::kMillisecond);

void BM_PrintSheetToPdf(benchmark::State& state)
{
    LEXATest* f = bench().form;
    f->tstPick = bench().sentenceKeys;
    f->tstPickCount = 11;
    f->tstAnswers.clear();
    // The sheet is composed once outside the loop, so only printing is timed.
    f->composeSheet();
    const QString pdf = bench().dir.filePath(QStringLiteral("sheet.pdf"));
    for (auto _ : state) {
        // The PDF printer is installed for one pass only, and each pass rewrites the same file.
        ScopedPrinter installed(makePdfPrinter(pdf));
        f->printSheet();
    }
    // A file under 1,000 bytes counts as no sheet printed.
    if (QFileInfo(pdf).size() < 1000)
        state.SkipWithError("no sheet was printed");
}
BENCHMARK(BM_PrintSheetToPdf)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return runQtBenchmarks(argc, argv);
}
