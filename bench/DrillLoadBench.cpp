// Time to open the drill screen with its practice set, on the offscreen platform: (a) the largest read
// limit, 24,990 rows, of a 25,000-row word table; (b) a lesson file of 25,000 lines of headwords and
// sentence references. Prints the time of each load and the peak memory of the process.
#include "drill/LEXA3.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "platform/files/Cp932.h"
#include "platform/forms/Forms.h"
#include "platform/speech/AgentHost.h"
#include "platform/speech/AudioBus.h"
#include "study/SharedState.h"
#include "study/database/StudyDb.h"
#include "platform/Settings.h"
#include "support/BenchData.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include <sys/resource.h>

using namespace platform;

namespace {

constexpr int kWords = 25000;
constexpr int kSentences = 5000;
constexpr int kLessonLines = 25000;

// Multiplying by 7919 modulo the prime 1000003 gives distinct seven-digit numbers for every i
// below 1000003 in no sorted order, e.g. i = 1 gives "word0007919" and i = 2 gives "word0015838";
// 25000 × 7919 still fits in an int.
QString headword(int i) { return QStringLiteral("word%1").arg((i * 7919) % 1000003, 7, 10, QLatin1Char('0')); }
// Six digits for every i here: i = 0 gives "500000" and i = 4999 gives "534993".
QString sentenceNumber(int i) { return QStringLiteral("%1").arg(500000 + i * 7, 6, 10, QLatin1Char('0')); }

// Built once by data(); the temporary directory, and so both files, lasts as long as the static.
struct BenchData {
    QTemporaryDir dir;
    QString dbPath, lessonPath;
    BenchData()
    {
        dbPath = dir.filePath(QStringLiteral("LexaDBbench.mdb"));
        int err = 0;
        auto db = DbEngine::CreateDatabase(dbPath, ProgramSettings::studyDbPassword(), err);
        if (!db)
            qFatal("cannot create the benchmark database: %d", err);
        for (const QString& sql : {schema::createWordTable(JTDIC), schema::createWordTable(STDIC), schema::createSentenceTable()})
            DbEngine::executeSchema(*db, sql);
        // One transaction around both fills, committed and closed before the drill opens the file
        // itself.
        db->BeginTrans();
        fillBenchWordTable(*db, STDIC, kWords, [](long long i) { return headword(int(i)); }, QStringLiteral("03"));
        auto sentences = db->OpenRecordset(BDIC);
        for (int i = 0; i < kSentences; ++i) {
            sentences->AddNew();
            sentences->setField(fld文番, sentenceNumber(i));
            sentences->setField(fld記憶, QStringLiteral("0"));
            sentences->setField(fld回数, QStringLiteral("00"));
            sentences->setField(fld問正コ, QStringLiteral("私は学生です。|0000015I am a student.^|"));
            sentences->Update();
        }
        db->CommitTrans();
        db->Close();

        // Four headwords to a sentence reference, in an order unlike the tables'.
        QStringList lines;
        for (int i = 0; i < kLessonLines; ++i) {
            // The qint64 cast is needed because 24999 × 104729 overflows an int. Trace: i = 1
            // gives n = 4729, a headword line; i = 4 gives n = 18916, so sentence 3916, written as
            // "527412･question".
            const int n = int((qint64(i) * 104729) % kLessonLines);
            lines << (i % 5 == 4 ? sentenceNumber(n % kSentences) + QStringLiteral("･question") : headword(n % kWords));
        }
        lessonPath = dir.filePath(QStringLiteral("bench.lxa"));
        if (!writeCp932Lines(lessonPath, lines).ok())
            qFatal("cannot write the benchmark lesson file");
    }
};

BenchData& data()
{
    static BenchData d;
    return d;
}

// Resets all shared state first, so each load starts from the same conditions; maxReadWords 24990
// stays below the 25,000 rows, which is what the word-table run expects to load.
void conditionsFor(const QString& method)
{
    resetSharedState();
    sessionData.dbFilePathDefault = data().dbPath;
    PracticeConditions& c = practiceConditions;
    c.中高専 = course高校;
    c.condMethod = method;
    c.condMemoryMode = QStringLiteral("5");
    c.condLevelFrom = QStringLiteral("00");
    c.condLevelTo = QStringLiteral("10");
    c.maxReadWords = 24990;
    c.lessonFilePath = data().lessonPath;
    c.lessonFileNow = QStringLiteral("bench.lxa");
    drillItems.startKey = QStringLiteral("000000");
}

long peakMegabytes()
{
    // Zero-initialised so that a failing getrusage leaves 0 rather than garbage.
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    // ru_maxrss is in kilobytes on Linux, so dividing by 1024 gives megabytes.
    return u.ru_maxrss / 1024;
}

void loadDrill(benchmark::State& state, const QString& method, int expectedItems)
{
    // Builds the database and lesson file before the loop, so their creation is never timed.
    data();
    for (auto _ : state) {
        state.PauseTiming();
        conditionsFor(method);
        state.ResumeTiming();
        // Only this get, which opens the drill screen and loads its practice set, runs with the
        // timer on; the check, unload and reset are paused.
        LEXA3* f = Forms::get<LEXA3>();
        state.PauseTiming();
        if (drillItems.itemCount != expectedItems)
            state.SkipWithError(qPrintable(QStringLiteral("loaded %1 items").arg(drillItems.itemCount)));
        Forms::Unload(f);
        // Resets the form registry after each unload, so the next get builds a fresh screen
        // instead of reusing one.
        Forms::resetForTests();
        state.ResumeTiming();
    }
    // Both counters come from the last iteration only.
    state.counters["items"] = double(drillItems.itemCount);
    state.counters["peak_MB"] = double(peakMegabytes());
}

void BM_WordTable24990Rows(benchmark::State& state) { loadDrill(state, QStringLiteral("2"), 24990); }
BENCHMARK(BM_WordTable24990Rows)->Unit(benchmark::kMillisecond)->Iterations(5);

// Method "0" reads the lesson file, so every one of its 25,000 lines, headwords and sentence
// references alike, is expected as an item.
void BM_LessonFile25000Lines(benchmark::State& state) { loadDrill(state, QStringLiteral("0"), kLessonLines); }
BENCHMARK(BM_LessonFile25000Lines)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv)
{
    // Keeps a platform the caller chose and otherwise runs without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    AudioBus::preferSilence(true);
    ScopedScriptedDialogs dialogs;
    ScopedRecordingAgent agent;
    // Modal dialogs do not block, and the program-end handler does nothing, so the benchmarks run
    // on.
    Forms::setModalBlockingForTests(false);
    Forms::setProgramEndHandler([] {});
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("peak memory of the process: %ld MB\n", peakMegabytes());
    return 0;
}
