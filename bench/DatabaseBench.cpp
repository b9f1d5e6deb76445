// Speed of the study-database layer on a 30,000-row word table: a full scan in index order, random
// Seek ">=", countMemoryStates, the content digest the end of every drill takes with two folders (the
// marker's), the check every copy of a study database makes, the checked copy itself, the state of a
// file that a copy back compares with what the working copy came from, and the merge of two study
// histories that went apart; and what every sign-in does with the history lines a database keeps: read
// them all, and find those the history file lacks.
#include "platform/Settings.h"
#include "platform/db/Database.h"
#include "platform/files/Cp932.h"
#include "study/database/StudyDb.h"
#include "study/saving/HistoryLines.h"
#include "study/saving/HistoryMerge.h"
#include "study/saving/WorkingCopies.h"
#include "study/state/StatisticsCounters.h"
#include "support/BenchData.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <random>

using namespace platform;

namespace {

constexpr int kRows = 30000;

struct BenchDb {
    QTemporaryDir dir;
    std::shared_ptr<Database> db;
    BenchDb()
    {
        int err = 0;
        // The study-database password, so that the checked copy opens it as the program would.
        db = DbEngine::CreateDatabase(path(), ProgramSettings::studyDbPassword(), err);
        if (!db)
            qFatal("cannot create the benchmark database: %d", err);
        DbEngine::executeSchema(*db, schema::createWordTable(JTDIC));
        fillBenchWordTable(*db, JTDIC, kRows);
    }
    QString path() const { return dir.filePath(QStringLiteral("bench.mdb")); }
};

BenchDb& benchDb()
{
    static BenchDb b;
    return b;
}

void BM_FullIndexScan(benchmark::State& state)
{
    auto rs = benchDb().db->OpenRecordset(JTDIC);
    std::int64_t rows = 0;
    for (auto _ : state) {
        rs->setIndex(fld英語);  // also drops what an earlier pass cached
        for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext()) {
            benchmark::DoNotOptimize(rs->text(fld英語));
            benchmark::DoNotOptimize(rs->text(fld発同日コ));
            ++rows;
        }
    }
    state.counters["rows_per_s"] = benchmark::Counter(double(rows), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FullIndexScan)->Unit(benchmark::kMillisecond);

void BM_RandomSeek(benchmark::State& state)
{
    auto rs = benchDb().db->OpenRecordset(JTDIC);
    rs->setIndex(fld英語);
    QStringList keys;
    QRandomGenerator rng(42);
    for (int i = 0; i < 1000; ++i)
        keys << benchHeadword(int(rng.bounded(kRows))).left(int(rng.bounded(3, 10)));
    std::int64_t seeks = 0;
    for (auto _ : state) {
        for (const QString& k : keys) {
            rs->Seek(QStringLiteral(">="), k);
            benchmark::DoNotOptimize(rs->text(fld記憶));
        }
        seeks += keys.size();
    }
    state.counters["seeks_per_s"] = benchmark::Counter(double(seeks), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RandomSeek)->Unit(benchmark::kMillisecond);

void BM_CountMemoryStates(benchmark::State& state)
{
    auto rs = benchDb().db->OpenRecordset(JTDIC);
    std::int64_t rows = 0;
    for (auto _ : state) {
        rs->setIndex(fld英語);
        countMemoryStates(rs, 0);
        rows += kRows;
    }
    const auto& c = statisticsCounters.記憶単熟中学;
    if (c[0] + c[1] + c[2] != kRows)
        state.SkipWithError("countMemoryStates counted the wrong number of rows");
    state.counters["rows_per_s"] = benchmark::Counter(double(rows), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CountMemoryStates)->Unit(benchmark::kMillisecond);

void BM_ContentDigest(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(benchDb().db->ContentDigest());
    state.counters["rows_per_s"] = benchmark::Counter(double(kRows), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ContentDigest)->Unit(benchmark::kMillisecond);

void BM_CheckStudyDatabase(benchmark::State& state)
{
    for (auto _ : state)
        if (checkStudyDatabase(benchDb().path()) != 0)
            state.SkipWithError("the benchmark database fails its check");
    state.counters["rows_per_s"] = benchmark::Counter(double(kRows), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_CheckStudyDatabase)->Unit(benchmark::kMillisecond);

void BM_CheckedCopy(benchmark::State& state)
{
    const QString target = benchDb().dir.filePath(QStringLiteral("copy.mdb"));
    for (auto _ : state)
        if (copyStudyDatabase(benchDb().path(), target) != 0)
            state.SkipWithError("the checked copy failed");
    state.counters["bytes_per_s"] = benchmark::Counter(double(QFileInfo(benchDb().path()).size()),
                                                       benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_CheckedCopy)->Unit(benchmark::kMillisecond);

void BM_FileState(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(fileState(benchDb().path()));
    state.counters["bytes_per_s"] = benchmark::Counter(double(QFileInfo(benchDb().path()).size()),
                                                       benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_FileState)->Unit(benchmark::kMillisecond);

// Years of drills (5,000 lines of 600 characters) in common, and ten drills on each side apart.
void BM_MergeStudyHistories(benchmark::State& state)
{
    QList<QByteArray> first, second;
    auto line = [](int day, int minute, char side) {
        return QByteArray("000     2JTDIC      2020/01/0109:00")
            + QStringLiteral("%1/%2/%3%4:%5").arg(2020 + day / 365).arg(day / 31 % 12 + 1, 2, 10, QLatin1Char('0'))
                  .arg(day % 28 + 1, 2, 10, QLatin1Char('0')).arg(minute / 60 % 24, 2, 10, QLatin1Char('0'))
                  .arg(minute % 60, 2, 10, QLatin1Char('0')).toLatin1()
            + QByteArray(565, side);
    };
    for (int i = 0; i < 5000; ++i)
        first << line(i / 3, i, 'c');
    second = first;
    for (int i = 0; i < 10; ++i) {
        first << line(2000, i * 2, 'a');
        second << line(2000, i * 2 + 1, 'b');
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(mergeHistoryLines(first, second, studyHistoryLineTime));
}
BENCHMARK(BM_MergeStudyHistories)->Unit(benchmark::kMillisecond);

// The time a line carries, looked up on lines whose table name is Japanese (converted) and on lines that
// are single-byte up to their time: the cost per line of ordering a merge by time.
void BM_LineTimes(benchmark::State& state)
{
    QList<QByteArray> lines;
    for (int i = 0; i < 1000; ++i) {
        const QString table = i % 2 ? QStringLiteral("JTDIC      ") : QStringLiteral("専門単語表　　　　　　");
        QByteArray line;
        platform::encodeCp932(QStringLiteral("000     2") + table + QStringLiteral("2020/01/0109:002020/01/01%1:%2")
                                  .arg(i / 60 % 24, 2, 10, QLatin1Char('0')).arg(i % 60, 2, 10, QLatin1Char('0'))
                                  + QString(565, QLatin1Char('c')),
                              line);
        lines << line;
    }
    for (auto _ : state)
        for (const QByteArray& line : lines)
            benchmark::DoNotOptimize(studyHistoryLineTime(line));
    state.counters["ns_per_line"] = benchmark::Counter(double(lines.size()), benchmark::Counter::kIsIterationInvariantRate
                                                                                 | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LineTimes)->Unit(benchmark::kMicrosecond);

// An input of the size the fuzz target of the merge takes (64 KiB of arbitrary bytes, two copies of
// some 1,600 short lines each), merged with no base.
void BM_MergeFuzzSizedCopies(benchmark::State& state)
{
    std::mt19937 chance(59);
    QByteArray bytes(64 << 10, '\0');
    for (char& c : bytes)
        c = std::uniform_int_distribution<int>(0, 19)(chance) == 0 ? '\n' : char(std::uniform_int_distribution<int>(0, 255)(chance));
    const qsizetype cut = bytes.size() / 2;
    const QList<QByteArray> first = bytes.left(cut).split('\n'), second = bytes.mid(cut + 1).split('\n');
    for (auto _ : state)
        benchmark::DoNotOptimize(mergeHistoryLines(first, second, studyHistoryLineTime));
}
BENCHMARK(BM_MergeFuzzSizedCopies)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// Years of drills: 3,000 drills' kept lines in BDIC (each a study line of some 600 characters and a
// condition line), read as each sign-in reads them from the working database and the one that goes on.
struct KeptLinesDb {
    QTemporaryDir dir;
    QList<HistoryLines> drills;
    KeptLinesDb()
    {
        int err = 0;
        auto db = DbEngine::CreateDatabase(path(), ProgramSettings::studyDbPassword(), err);
        if (!db)
            qFatal("cannot create the benchmark database: %d", err);
        DbEngine::executeSchema(*db, schema::createSentenceTable());
        auto rs = db->OpenRecordset(BDIC);
        rs->setIndex(fld文番);
        db->BeginTrans();
        for (int i = 0; i < 3000; ++i) {
            const QDateTime end(QDate(2020, 1, 1).addDays(i / 3), QTime(9 + i % 3 * 4, 0));
            const HistoryLines drill{QStringLiteral("000     2JTDIC      2020/01/0109:00") + end.toString(QStringLiteral("yyyy/MM/ddhh:mm"))
                                         + QString(565, QLatin1Char('c')),
                                     end.toString(QStringLiteral("yyyy/MM/dd")) + QString(240, QLatin1Char('k'))};
            if (!addKeptLinesRow(*rs, drill, end))
                qFatal("cannot add the kept lines");
            drills << drill;
        }
        db->CommitTrans();
        db->Close();
    }
    QString path() const { return dir.filePath(QStringLiteral("kept.mdb")); }
};

KeptLinesDb& keptLinesDb()
{
    static KeptLinesDb k;
    return k;
}

void BM_ReadKeptLinesOfYears(benchmark::State& state)
{
    for (auto _ : state)
        if (keptLinesOf(keptLinesDb().path()).drills.size() != 3000)
            state.SkipWithError("the kept lines did not read back");
}
BENCHMARK(BM_ReadKeptLinesOfYears)->Unit(benchmark::kMillisecond);

// The study history of those years holds every kept line: nothing is missing.
void BM_KeptLinesAHistoryLacks(benchmark::State& state)
{
    QList<QByteArray> file, kept;
    for (const HistoryLines& drill : keptLinesDb().drills) {
        QByteArray line;
        encodeCp932(drill.history, line);
        kept << line;
    }
    file = kept;
    for (auto _ : state)
        if (!linesMissingFrom(file, kept, studyHistoryLineTime).isEmpty())
            state.SkipWithError("lines found missing");
}
BENCHMARK(BM_KeptLinesAHistoryLacks)->Unit(benchmark::kMillisecond);
