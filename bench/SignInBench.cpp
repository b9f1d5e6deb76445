// What years of drills cost the sign-in and the end of a drill: a sign-in with 100, 1,000 and 10,000
// kept drills in each of five databases (the working one, the data folder's and three kept aside beside
// it), their history files holding every line, and a drill's copy-back of such a database and its
// histories; and the repair of history files a data folder put back to an old backup left without the
// newest drills' lines, or of a learner whose every drill is kept; and moving such a data folder. Each
// grows with the drills in a straight line.
#include "platform/Settings.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "platform/files/Cp932.h"
#include "platform/files/ProgramPaths.h"
#include "startup/AllocationFile.h"
#include "startup/FileCopy.h"
#include "startup/Relocation.h"
#include "startup/SignIn.h"
#include "study/SharedState.h"
#include "study/database/StudyDb.h"
#include "study/saving/HistoryFromKept.h"
#include "study/saving/HistoryLines.h"
#include "study/saving/WorkingCopies.h"
#include "support/BenchMain.h"
#include "support/StudyDbFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>

#include <algorithm>
#include <map>
#include <memory>

namespace {

// The most drills of any run: the keys of their ends are made once.
constexpr int maxDrills = 10000;
constexpr int keptAside = 3;

struct QuietScreen : SignInScreen {
    void setUserIdBox(const QString&) override {}
    void focusUserIdBox() override {}
    void focusPasswordBox() override {}
    void setHourglass(bool) override {}
    void loadStatisticsScreen() override {}
    void loadEngineHelp() override {}
    void unloadStartScreen() override {}
};

HistoryLines drillLines(int i, char side)
{
    const QDateTime end(QDate(2020, 1, 1).addDays(i / 3), QTime(9 + i % 3 * 4, 0));
    return {QStringLiteral("000     2JTDIC      2020/01/0109:00") + end.toString(QStringLiteral("yyyy/MM/ddhh:mm"))
                + QString(565, QLatin1Char(side)),
            end.toString(QStringLiteral("yyyy/MM/dd")) + QString(240, QLatin1Char(side))};
}

QDateTime drillEnd(int i) { return QDateTime(QDate(2020, 1, 1).addDays(i / 3), QTime(9 + i % 3 * 4, 0)); }

// Each drill's end as its kept row's key holds it.
const QStringList& drillEnds()
{
    static const QStringList ends = [] {
        QStringList e;
        for (int i = 0; i <= maxDrills; ++i)
            e << drillEnd(i).toString(QStringLiteral("yyyyMMddhhmmss"));
        return e;
    }();
    return ends;
}

const QHash<QString, int>& drillOfEnd()
{
    static const QHash<QString, int> drills = [] {
        QHash<QString, int> d;
        for (int i = 0; i < drillEnds().size(); ++i)
            d.insert(drillEnds()[i], i);
        return d;
    }();
    return drills;
}

// A study database of learner 000 keeping the lines of drills [0, count), the last `own` of them
// its own (other bytes, and, unless `ownShared`, identities no other database holds).
void makeLearnerDb(const QString& path, int count, int own, bool ownShared)
{
    StudyDbFixture fx;
    if (!fx.create({.bdic = {{logonRowKey, QStringLiteral("0"), QStringLiteral("00"), QVariant()}}}))
        qFatal("cannot create the benchmark database");
    auto db = fx.open();
    auto rs = db->OpenRecordset(BDIC);
    rs->setIndex(fld文番);
    db->BeginTrans();
    for (int i = 0; i < count; ++i)
        if (!addKeptLinesRow(*rs, drillLines(i, i >= count - own ? 'o' : 'c'), drillEnd(i)))
            qFatal("cannot add the kept lines");
    // The drills the databases share are one drill each, under one identity (the row's 読上).
    for (rs->Seek(QStringLiteral(">="), keptLinesRowPrefix); !rs->NoMatch() && !rs->EOF_(); rs->MoveNext()) {
        const QString key = rs->text(fld文番);
        const int i = drillOfEnd().value(key.mid(keptLinesRowPrefix.size(), 14), -1);
        if (i >= 0 && (ownShared || i < count - own) && !(rs->Edit() && rs->setField(fld読上, QStringLiteral("shared-%1").arg(i)) && rs->Update()))
            qFatal("cannot set the identity");
    }
    db->CommitTrans();
    db->Close();
    QFile::remove(path);
    if (!QFile::copy(fx.path(), path))
        qFatal("cannot place the benchmark database");
}

void writeHistories(const QString& folder, int count, int own)
{
    QStringList history, conditions;
    for (int i = 0; i < count; ++i) {
        const HistoryLines lines = drillLines(i, i >= count - own ? 'o' : 'c');
        history << lines.history;
        if (i >= count - 100)
            conditions << lines.condition;
    }
    platform::writeCp932Lines(folder + "/LexaHistory000", history);
    platform::writeCp932Lines(folder + "/LexaCond000", conditions);
}

struct Learner {
    QTemporaryDir root;
    QString program, data, working, templates;
    int drills;
    QuietScreen screen;
    explicit Learner(int count) : drills(count)
    {
        program = root.filePath("program");
        data = root.filePath("data");
        working = program + "/LumoraPersonalData";
        templates = root.filePath("templates");
        for (const QString& folder : {program, data, working, templates})
            QDir().mkpath(folder);
        for (const char* name : {"Lumora.ini", "LexaGaiji.tte"})
            QFile::copy(QCoreApplication::applicationDirPath() + "/" + name, program + "/" + name);
        platform::ProgramPaths::overrideForTests(program, root.filePath("user"));
        platform::ProgramSettings::reload();
        // The data folder's database and the working one hold the same drills, as after a drill's
        // copy-back; each one kept aside holds five drills of its own.
        makeLearnerDb(templates + "/data.mdb", drills, 10, true);
        makeLearnerDb(templates + "/working.mdb", drills, 10, true);
        makeLearnerDb(templates + "/aside.mdb", drills, 5, false);
        writeHistories(templates, drills, 10);
    }
    void placeForSignIn()
    {
        platform::ProgramPaths::overrideForTests(program, root.filePath("user"));
        for (const QString& f : QDir(working).entryList(QDir::Files))
            QFile::remove(working + "/" + f);
        for (const QString& f : QDir(data).entryList(QDir::Files))
            QFile::remove(data + "/" + f);
        QFile::copy(templates + "/data.mdb", data + "/LexaDB000.mdb");
        for (int i = 0; i < keptAside; ++i)
            QFile::copy(templates + "/aside.mdb", data + QStringLiteral("/LexaDB000.mdb.unmerged-saved-2023010%1-0900").arg(i + 1));
        QFile::copy(templates + "/working.mdb", working + "/LexaDB000.mdb");
        QFile::copy(templates + "/LexaHistory000", data + "/LexaHistory000");
        QFile::copy(templates + "/LexaCond000", data + "/LexaCond000");
    }
    SignInResult signInOnce()
    {
        resetSharedState();
        sessionData.dbPathDefault = working;
        sessionData.dbPath = data;
        return signIn(QStringLiteral("000"), QString(), screen);
    }
};

// One learner for each number of drills, made when first asked for.
Learner& learner(int drills)
{
    static std::map<int, std::unique_ptr<Learner>> learners;
    auto& l = learners[drills];
    if (!l)
        l = std::make_unique<Learner>(drills);
    return *l;
}

void BM_SignInWithYearsInFiveDatabases(benchmark::State& state)
{
    platform::ScopedScriptedDialogs dialogs;
    Learner& l = learner(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        l.placeForSignIn();
        state.ResumeTiming();
        if (l.signInOnce() != SignInResult::SignedIn)
            state.SkipWithError("the sign-in did not go through");
    }
}
BENCHMARK(BM_SignInWithYearsInFiveDatabases)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(5);

// The same once the learner was told of the three kept copies: each sign-in reads each of them whole, to
// tell whether it still does.
void BM_SignInWithTheKeptCopiesTold(benchmark::State& state)
{
    platform::ScopedScriptedDialogs dialogs;
    Learner& l = learner(int(state.range(0)));
    const QString told = l.templates + "/LexaKeptTold000";
    if (!QFileInfo::exists(told)) {
        l.placeForSignIn();
        if (l.signInOnce() != SignInResult::SignedIn || !QFile::copy(l.data + "/LexaKeptTold000", told))
            state.SkipWithError("the kept copies were not listed");
    }
    for (auto _ : state) {
        state.PauseTiming();
        l.placeForSignIn();
        QFile::copy(told, l.data + "/LexaKeptTold000");
        state.ResumeTiming();
        if (l.signInOnce() != SignInResult::SignedIn)
            state.SkipWithError("the sign-in did not go through");
    }
}
BENCHMARK(BM_SignInWithTheKeptCopiesTold)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(5);

// After a sign-in, a drill adds its kept row and lines to the working copies; the copy-back then takes
// them to the data folder.
void BM_CopyBackOfYears(benchmark::State& state)
{
    platform::ScopedScriptedDialogs dialogs;
    Learner& l = learner(int(state.range(0)));
    const QString signedIn = l.templates + "/signedIn";
    QDir().mkpath(signedIn);
    l.placeForSignIn();
    if (l.signInOnce() != SignInResult::SignedIn)
        state.SkipWithError("the sign-in did not go through");
    for (const QString& f : QDir(l.working).entryList(QDir::Files))
        QFile::copy(l.working + "/" + f, signedIn + "/w-" + f);
    for (const QString& f : QDir(l.data).entryList(QDir::Files))
        QFile::copy(l.data + "/" + f, signedIn + "/d-" + f);
    const HistoryLines drill = drillLines(l.drills, 'n');
    for (auto _ : state) {
        state.PauseTiming();
        for (const QString& f : QDir(signedIn).entryList(QDir::Files)) {
            const QString target = (f.startsWith("w-") ? l.working : l.data) + "/" + f.mid(2);
            QFile::remove(target);
            QFile::copy(signedIn + "/" + f, target);
        }
        markWorkingCopiesNewer();
        {
            std::shared_ptr<platform::Database> db;
            int err = 0;
            openPersonalDb(sessionData.dbFilePathDefault, db, err);
            auto rs = db->OpenRecordset(BDIC);
            rs->setIndex(fld文番);
            addKeptLinesRow(*rs, drill, drillEnd(l.drills));
            db->Close();
        }
        platform::appendCp932Lines(sessionData.historyFilePathDefault, {drill.history});
        platform::appendCp932Lines(sessionData.condFilePathDefault, {drill.condition});
        state.ResumeTiming();
        if (!copyWorkingCopiesBack().failures.isEmpty())
            state.SkipWithError("the copy-back failed");
    }
}
BENCHMARK(BM_CopyBackOfYears)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(5);

// Moving such a learner's data folder (the database, three kept aside and the history files) with the
// start screen's relocation: onto a free folder, and over a copy of it already there (every database
// checked before it replaces one).
void BM_RelocationOfYears(benchmark::State& state)
{
    platform::ScopedScriptedDialogs dialogs;  // every question answered yes
    Learner& l = learner(int(state.range(0)));
    const bool over = state.range(1) != 0;
    const QString target = l.root.filePath("stick");
    for (auto _ : state) {
        state.PauseTiming();
        l.placeForSignIn();
        QDir(target).removeRecursively();
        if (!rewriteAllocationFile(l.data) || (over && !copyFolderTree(l.data, relocationDestination(target)).ok))
            state.SkipWithError("cannot place the data folder");
        state.ResumeTiming();
        if (relocatePersonalData(target).outcome != RelocationOutcome::Relocated)
            state.SkipWithError("the relocation failed");
    }
}
BENCHMARK(BM_RelocationOfYears)->ArgsProduct({{100, 10000}, {0, 1}})->Unit(benchmark::kMillisecond)->Iterations(5);

// The history files made from the kept drills, timed; every drill's study line must come back.
void repairHistories(benchmark::State& state, const HistoryFiles& files, const QList<KeptDrill>& kept, int drills, int cap = 100)
{
    for (auto _ : state) {
        const HistoryFiles mended = historiesFromKept(files, kept, cap);
        if (mended.history.size() != drills)
            state.SkipWithError("a drill's line is missing");
        // What the repair gives back: every line a drill without one could be, where its study line does
        // not tell which.
        state.counters["condition lines"] = double(mended.conditions.size());
        benchmark::DoNotOptimize(mended);
    }
}

// The history files of a data folder put back to a backup of long ago: the newest three in ten drills'
// lines missing, each a hand's edit apart from no line, beside years of lines of drills no database
// holds any more.
void BM_HistoriesFromKeptAfterAnOldBackup(benchmark::State& state)
{
    const int drills = int(state.range(0));
    HistoryFiles files;
    QList<KeptDrill> kept;
    for (int i = 0; i < drills; ++i) {
        const HistoryLines lines = drillLines(i, 'c');
        KeptDrill drill{QStringLiteral("drill-%1").arg(i), drillEnds()[i] + QStringLiteral("-1"), lines.history.toLatin1(),
                        lines.condition.toLatin1()};
        if (i < drills - drills * 3 / 10) {
            files.history << drill.history;
            files.conditions << drill.condition;
        }
        if (i >= drills / 2)
            kept << drill;
    }
    files.conditions = files.conditions.mid(std::max<qsizetype>(0, files.conditions.size() - 100));
    repairHistories(state, files, kept, drills);
}
BENCHMARK(BM_HistoriesFromKeptAfterAnOldBackup)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Lines as a save writes them: the study line ends in the conditions record (three sets of conditions
// in turn, or `conditions`), which the condition line carries too; the drill ends at `end`, or as the
// `i`th of three a day.
HistoryLines toldLines(int i, int conditions = -1, QDateTime end = {})
{
    if (!end.isValid())
        end = drillEnd(i);
    const QString shared = (QStringLiteral("02  200  100c:0") + QString(50, u' ') + QStringLiteral("- start -").leftJustified(50)
                            + QStringLiteral("item %1").arg(conditions < 0 ? i % 3 : conditions).leftJustified(50) + QStringLiteral("100100099"));
    const QString lesson = QStringLiteral("C:\\lessons|lesson.lxa");
    return {QStringLiteral("000     2JTDIC      2020/01/0109:00") + end.toString(QStringLiteral("yyyy/MM/ddhh:mm"))
                + QStringLiteral("00000") + QString(336, u'0') + shared + QStringLiteral("0.5 200.5 10312110") + lesson,
            end.toString(QStringLiteral("yyyy/MM/dd")) + QStringLiteral("0") + shared + QString(25, u' ') + lesson};
}

// Years of drills, three a day, of which the databases left keep one in three (the others' went): the
// condition history's newest 100 lines with one in five lost, the study history whole. Every day the
// witness reads lacks lines, and the other drills' study lines tell which.
void BM_HistoriesFromKeptOfDaysLackingLines(benchmark::State& state)
{
    const int drills = int(state.range(0));
    HistoryFiles files;
    QList<KeptDrill> kept;
    for (int i = 0; i < drills; ++i) {
        const HistoryLines lines = toldLines(i);
        files.history << lines.history.toLatin1();
        if (i % 5 != 4)
            files.conditions << lines.condition.toLatin1();
        if (i % 3 == 0)
            kept << KeptDrill{QStringLiteral("drill-%1").arg(i), drillEnds()[i] + QStringLiteral("-1"), lines.history.toLatin1(),
                              lines.condition.toLatin1()};
    }
    files.conditions = files.conditions.mid(std::max<qsizetype>(0, files.conditions.size() - 100));
    repairHistories(state, files, kept, drills);
}
BENCHMARK(BM_HistoriesFromKeptOfDaysLackingLines)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// A learner past the cap whose every drill is kept but the last day's drills of a computer whose
// database went: years of drills, three a day, then a day of six, two of the three gone drills without
// their condition lines, each under the conditions of a kept drill of that day. Both lines come back
// (the counter "given back"), and the condition history keeps its newest 100.
void BM_HistoriesFromKeptOfALearnerWhoseDrillsAreKept(benchmark::State& state)
{
    const int drills = int(state.range(0));
    HistoryFiles files;
    QList<KeptDrill> kept;
    const auto add = [&](const HistoryLines& lines, const QString& key, bool keep, bool lost) {
        files.history << lines.history.toLatin1();
        if (!lost)
            files.conditions << lines.condition.toLatin1();
        if (keep)
            kept << KeptDrill{QStringLiteral("drill-%1").arg(key), key, lines.history.toLatin1(), lines.condition.toLatin1()};
    };
    for (int i = 0; i < drills - 6; ++i)
        add(toldLines(i), drillEnds()[i] + QStringLiteral("-1"), true, false);
    const QDate lastDay = drillEnd(drills).date().addDays(1);
    for (int j = 0; j < 6; ++j) {
        const QDateTime end(lastDay, QTime(9 + j, 0));
        add(toldLines(0, j % 3, end), end.toString(QStringLiteral("yyyyMMddhhmm")) + QStringLiteral("-1"), j < 3, j == 3 || j == 5);
    }
    files.conditions = files.conditions.mid(std::max<qsizetype>(0, files.conditions.size() - 100));
    const QByteArray last = lastDay.toString(QStringLiteral("yyyy/MM/dd")).toLatin1();
    const auto ofTheLastDay = [&](const QList<QByteArray>& lines) {
        return std::count_if(lines.begin(), lines.end(), [&](const QByteArray& line) { return line.startsWith(last); });
    };
    for (auto _ : state) {
        const HistoryFiles mended = historiesFromKept(files, kept, 100);
        if (mended.history.size() != drills || mended.conditions.size() != 100)
            state.SkipWithError("a drill's line is missing");
        state.counters["given back"] = double(ofTheLastDay(mended.conditions) - ofTheLastDay(files.conditions));
        benchmark::DoNotOptimize(mended);
    }
}
BENCHMARK(BM_HistoriesFromKeptOfALearnerWhoseDrillsAreKept)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// One day of many drills, each under conditions of its own (its own last item), a tenth of them kept
// and a tenth of the others without their condition lines; the study lines as a save writes them
// (second argument 1) or as an older version's that tell only the word table (0). The condition history
// holds the whole day (no cap), so that the day's giving is what is timed.
void BM_HistoriesFromKeptOfOneDay(benchmark::State& state)
{
    const int drills = int(state.range(0));
    const bool told = state.range(1) != 0;
    HistoryFiles files;
    QList<KeptDrill> kept;
    for (int i = 0; i < drills; ++i) {
        const QDateTime end(QDate(2020, 1, 1), QTime(0, 0).addSecs(60 * (i % 1440)));
        const QString shared = QStringLiteral("02  200  100c:0") + QString(50, u' ') + QStringLiteral("- start -").leftJustified(50)
                             + QStringLiteral("item %1").arg(i).leftJustified(50) + QStringLiteral("100100099");
        const QString lesson = QStringLiteral("C:\\lessons|lesson.lxa");
        const QString statistics = QStringLiteral("%1").arg(i, 336, 10, QLatin1Char('0'));
        const QString study = QStringLiteral("000     2JTDIC      2020/01/0100:00") + end.toString(QStringLiteral("yyyy/MM/ddhh:mm"))
                            + QStringLiteral("00000") + statistics
                            + (told ? shared + QStringLiteral("0.5 200.5 10312110") + lesson : QString());
        const QString condition = QStringLiteral("2020/01/010") + shared + QString(25, u' ') + lesson;
        files.history << study.toLatin1();
        if (i % 10 == 0)
            kept << KeptDrill{QStringLiteral("drill-%1").arg(i), end.toString(QStringLiteral("yyyyMMddhhmm")) + QStringLiteral("-1"),
                              study.toLatin1(), condition.toLatin1()};
        else if (i % 10 != 5)
            files.conditions << condition.toLatin1();
    }
    repairHistories(state, files, kept, drills, 0);
}
BENCHMARK(BM_HistoriesFromKeptOfOneDay)->ArgsProduct({{100, 1000, 10000}, {1, 0}})->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return runQtBenchmarks(argc, argv, [] { platform::ProgramPaths::clearOverride(); });
}
