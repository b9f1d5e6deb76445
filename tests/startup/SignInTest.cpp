// Signing in: user IDs, the learner's files and their copies, the password row and the hand-over.
#include "StartupFixture.h"

#include "platform/Clock.h"
#include "platform/ErrorState.h"
#include "platform/files/Cp932.h"
#include "platform/files/FileLock.h"
#include "platform/files/FileLockTesting.h"
#include "platform/files/VerifiedCopy.h"
#include "platform/files/VerifiedCopyTesting.h"
#include "platform/text/VbText.h"
#include "startup/KeySetting.h"
#include "startup/LogonPassword.h"
#include "startup/SignIn.h"
#include "study/database/StudyDb.h"
#include "study/records/ConditionsRecord.h"
#include "study/records/StatisticsRecord.h"
#include "study/saving/HistoryLines.h"
#include "study/saving/HistoryMerge.h"
#include "study/saving/KeptCopies.h"
#include "study/saving/SessionSave.h"
#include "study/saving/WorkingCopies.h"
#include "support/TestFiles.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QSet>
#include <QThread>

#include <algorithm>
#include <csignal>
#include <functional>
#include <optional>
#include <random>
#include <utility>
#include <sys/resource.h>
#include <unistd.h>

namespace mb = platform::mb;

namespace {

struct FakeScreen : SignInScreen {
    QStringList calls;
    QString box;
    bool monthRollsOver = false;
    std::function<void()> whileStatisticsLoad;
    void setUserIdBox(const QString& text) override { box = text; calls << "box"; }
    void focusUserIdBox() override { calls << "focusId"; }
    void focusPasswordBox() override { calls << "focusPassword"; }
    void setHourglass(bool on) override { calls << (on ? "hourglass" : "arrow"); }
    void loadStatisticsScreen() override
    {
        calls << "statistics";
        sessionData.monthChanged = monthRollsOver;
        if (whileStatisticsLoad)
            whileStatisticsLoad();
    }
    void loadEngineHelp() override { calls << "engineHelp"; }
    void unloadStartScreen() override { calls << "unload"; }
};

SentenceRow logonRow(const QVariant& password)
{
    return {logonRowKey, QStringLiteral("0"), QStringLiteral("00"), password};
}

// Damage as a failing disk leaves it: pages after the first zeroed, or the file cut short.
void zeroPagesAfterTheFirst(const QString& path)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_GT(f.size(), 4096 + 1024);
    f.seek(4096);
    f.write(QByteArray(int(f.size()) - 4096 - 1024, '\0'));
}

void cutInHalf(const QString& path)
{
    QFile f(path);
    ASSERT_TRUE(f.resize(f.size() / 2));
}

// Random bytes written over `length` bytes of a file from `at`, as a failing stick leaves some pages.
void scramble(const QString& path, qint64 at, qint64 length)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_LE(at + length, f.size());
    std::mt19937 chance(86);
    QByteArray bytes(int(length), '\0');
    for (char& b : bytes)
        b = char(chance());
    f.seek(at);
    ASSERT_EQ(f.write(bytes), length);
}

// The row that stands for the learner's study in these tests: its 回数 tells which copy survived.
const QString studyKey = QStringLiteral("500001");

SentenceRow studyRow(int count)
{
    return {studyKey, QStringLiteral("1"), QString::number(count), QStringLiteral("record")};
}

// Rows enough to make a copy several times the size of a small one.
std::vector<SentenceRow> withFiller(std::vector<SentenceRow> rows)
{
    for (int i = 0; i < 400; ++i)
        rows.push_back({QStringLiteral("6%1").arg(i, 5, 10, QLatin1Char('0')), QStringLiteral("0"), QStringLiteral("00"),
                        QString(300, QChar(u'文'))});
    return rows;
}

// The 回数 of the study row, -1 when the database does not open or its pages do not all read.
int studyCount(const QString& path)
{
    std::shared_ptr<platform::Database> db;
    int err = 0;
    openPersonalDb(path, db, err);
    if (!db)
        return -1;
    auto rs = db->OpenRecordset(BDIC);
    rs->setIndex(fld文番);
    rs->Seek("=", studyKey);
    const int count = rs->NoMatch() || !db->QuickCheck() ? -1 : rs->text(fld回数).toInt();
    db->Close();
    platform::Err::Clear();
    return count;
}

// The pending-lines row's record in a database, when there is one.
std::optional<QString> pendingLinesRow(const QString& path)
{
    std::shared_ptr<platform::Database> db;
    int err = 0;
    openPersonalDb(path, db, err);
    if (!db)
        return std::nullopt;
    auto rs = db->OpenRecordset(BDIC);
    rs->setIndex(fld文番);
    rs->Seek("=", pendingLinesRowKey);
    const std::optional<QString> record = rs->NoMatch() ? std::nullopt : std::optional(rs->text(fld問正コ));
    db->Close();
    return record;
}

// Sets one field of the BDIC row `key` of a database.
void setBdicField(const QString& path, const QString& key, const QString& field, const QVariant& value)
{
    std::shared_ptr<platform::Database> db;
    int err = 0;
    openPersonalDb(path, db, err);
    ASSERT_TRUE(db);
    auto rs = db->OpenRecordset(BDIC);
    rs->setIndex(fld文番);
    rs->Seek("=", key);
    ASSERT_FALSE(rs->NoMatch());
    ASSERT_TRUE(rs->Edit() && rs->setField(field, value) && rs->Update());
    db->Close();
}

void setStudyCount(const QString& path, int count)
{
    setBdicField(path, studyKey, fld回数, QString::number(count));
}

// Removes the newest `count` rows of kept lines from a database, as if an earlier version had saved those drills.
void removeKeptLines(const QString& path, int count)
{
    std::shared_ptr<platform::Database> db;
    int err = 0;
    openPersonalDb(path, db, err);
    ASSERT_TRUE(db);
    const KeptLines kept = keptLinesOf(path);
    ASSERT_GE(kept.keys.size(), count);
    auto rs = db->OpenRecordset(BDIC);
    rs->setIndex(fld文番);
    for (qsizetype i = kept.keys.size() - count; i < kept.keys.size(); ++i) {
        rs->Seek("=", kept.keys[i]);
        ASSERT_FALSE(rs->NoMatch());
        ASSERT_TRUE(rs->Delete());
    }
    db->Close();
}

// Changes what a database keeps beside its drills' rows: the password row, or the condition line of its
// newest kept drill.
void setLogonPassword(const QString& path, const QVariant& password)
{
    setBdicField(path, logonRowKey, fld問正コ, password);
}

void changeNewestKeptCondition(const QString& path)
{
    const KeptLines kept = keptLinesOf(path);
    ASSERT_FALSE(kept.keys.isEmpty());
    HistoryLines lines = kept.drills.last();
    lines.condition += QStringLiteral(" changed");
    setBdicField(path, kept.keys.last(), fld問正コ, packKeptLines(lines));
}

// The history files' lines of a folder.
QList<QByteArray> linesOf(const QString& path)
{
    QList<QByteArray> lines;
    platform::readLineBytes(path, lines);
    return lines;
}

// A history file of the data folder given another time with the same bytes: copied off the stick and
// back, or touched. The four ways the tests below restamp one.
struct Restamp {
    const char* name;
    const char* file;
    bool copiedOutAndBack;  // else touched
};
const Restamp restamps[] = {
    {"the study history touched", "LexaHistory000", false},
    {"the study history copied out and back", "LexaHistory000", true},
    {"the condition history touched", "LexaCond000", false},
    {"the condition history copied out and back", "LexaCond000", true},
};

void restamp(const QString& file, bool copiedOutAndBack)
{
    if (copiedOutAndBack) {
        const QByteArray bytes = readFile(file);
        ASSERT_TRUE(QFile::remove(file));
        QThread::msleep(20);
        writeFile(file, bytes);
        return;
    }
    QFile touched(file);
    ASSERT_TRUE(touched.open(QIODevice::ReadWrite)
                && touched.setFileTime(QDateTime::currentDateTime().addSecs(3600), QFileDevice::FileModificationTime));
}

// The child of the killed-save test: a save's unit of work on the database, big enough that pages go
// to the file before the commit, and then the process is killed.
TEST(KilledSave, Child)
{
    const QString path = qEnvironmentVariable("LUMORA_KILLED_SAVE");
    if (path.isEmpty())
        GTEST_SKIP() << "run by SignInTest.AKilledSavesJournalIsNeverPlayedBackOntoANewerCopy";
    std::shared_ptr<platform::Database> db;
    int err = 0;
    openPersonalDb(path, db, err);
    ASSERT_TRUE(db);
    ASSERT_TRUE(db->BeginTrans());
    auto rs = db->OpenRecordset(BDIC);
    rs->setIndex(fld文番);
    rs->Seek("=", studyKey);
    ASSERT_TRUE(rs->Edit() && rs->setField(fld回数, QStringLiteral("99")) && rs->Update());
    // More than the connection's page cache holds, so the journal is synced and pages are written.
    for (int i = 0; i < 400; ++i)
        ASSERT_TRUE(rs->AddNew() && rs->setField(fld文番, QStringLiteral("7%1").arg(i, 5, 10, QLatin1Char('0')))
                    && rs->setField(fld問正コ, QString(60000, QChar(u'x'))) && rs->Update());
    ::kill(::getpid(), SIGKILL);
}

// Runs the child test `filter` of this program with `variables` added to its environment, and expects
// it to end killed.
void runChildToItsKill(const char* filter, const QList<std::pair<QString, QString>>& variables)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const auto& [name, value] : variables)
        env.insert(name, value);
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + filter});
    ASSERT_TRUE(child.waitForFinished(120000));
    ASSERT_EQ(child.exitStatus(), QProcess::CrashExit) << child.readAllStandardOutput().toStdString();
}

// Runs the child above on `database`: the save is killed with pages of the file already overwritten.
void killASaveOn(const QString& database)
{
    runChildToItsKill("KilledSave.Child", {{"LUMORA_KILLED_SAVE", database}});
}

// The end of a drill on learner 000's working copy in `folder` up to its save, as the drill screen
// leaves it: the working paths, the database open with its recordsets, and the marker of newer copies.
void openForTheSave(const QString& folder)
{
    SessionData& s = sessionData;
    s.dbPathDefault = folder;
    s.UID = QStringLiteral("000     ");
    s.dbFilePathDefault = folder + "/LexaDB000.mdb";
    s.historyFilePathDefault = folder + "/LexaHistory000";
    s.condFilePathDefault = folder + "/LexaCond000";
    openPersonalDb(s.dbFilePathDefault, s.dbLEXA12K, s.dbErrNo);
    ASSERT_TRUE(s.dbLEXA12K);
    s.rsBDIC = s.dbLEXA12K->OpenRecordset(BDIC);
    s.rsBDIC->setIndex(fld文番);
    s.rsTDIC = s.dbLEXA12K->OpenRecordset(JTDIC);
    s.rsTDIC->setIndex(fld英語);
    markWorkingCopiesNewer();
}

// A save whose unit of work stores `count` in the study row.
SaveRequest storing(int count)
{
    SaveRequest request;
    request.joinUnit = [count] {
        auto& rs = *sessionData.rsBDIC;
        rs.Seek("=", studyKey);
        return rs.Edit() && rs.setField(fld回数, QString::number(count)) && rs.Update();
    };
    return request;
}

// The child of the killed-save-lines test: the drill's end on learner 000's working copy (the marker,
// then the save, whose unit of work stores 32 in the study row), run with a file-size limit that the
// history file named in LUMORA_KILLED_APPEND outgrows, so the process dies at that append, after the
// save's commit.
TEST(KilledSaveLines, Child)
{
    const QString working = qEnvironmentVariable("LUMORA_SAVE_WORKING");
    if (working.isEmpty())
        GTEST_SKIP() << "run by SignInTest.ASaveKilledAfterItsCommitKeepsItsHistoryLines";
    platform::ScopedScriptedDialogs noModalBoxes;
    SessionData& s = sessionData;
    s.dbPath = qEnvironmentVariable("LUMORA_SAVE_DATA");
    s.dbFilePath = s.dbPath + "/LexaDB000.mdb";
    sessionClock.開始時刻 = platform::Clock::Now().addSecs(-600);
    ASSERT_NO_FATAL_FAILURE(openForTheSave(working));

    const rlim_t limit = qEnvironmentVariable("LUMORA_KILLED_APPEND").toULongLong();
    const rlimit noCore{0, 0}, fileSize{limit, limit};
    ASSERT_EQ(::setrlimit(RLIMIT_CORE, &noCore), 0);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &fileSize), 0);
    saveSessionResults(storing(32));
    FAIL() << "the save was not killed at its append";
}

// Learner 000's six paths in a working folder and a data folder, as the sign-in sets them.
void learnerPaths(const QString& working, const QString& data)
{
    SessionData& s = sessionData;
    s.UID = QStringLiteral("000     ");
    s.dbPathDefault = working;
    s.dbPath = data;
    s.dbFilePathDefault = working + "/LexaDB000.mdb";
    s.dbFilePath = data + "/LexaDB000.mdb";
    s.historyFilePathDefault = working + "/LexaHistory000";
    s.historyFilePath = data + "/LexaHistory000";
    s.condFilePathDefault = working + "/LexaCond000";
    s.condFilePath = data + "/LexaCond000";
}

// The child of the killed-copy-back test: learner 000's copy-back from LUMORA_KILL_WORKING to
// LUMORA_KILL_DATA, killed at the LUMORA_KILL_NTH step LUMORA_KILL_STEP (0 the new file made, 1 it
// renamed over its target) of a replacement of the file LUMORA_KILL_FILE.
TEST(KilledCopyBack, Child)
{
    const QString working = qEnvironmentVariable("LUMORA_KILL_WORKING");
    if (working.isEmpty())
        GTEST_SKIP() << "run by SignInTest.EveryKillOfACopyBackKeepsEachDrillsLinesOnce";
    platform::ScopedScriptedDialogs noModalBoxes;
    learnerPaths(working, qEnvironmentVariable("LUMORA_KILL_DATA"));
    const QString file = qEnvironmentVariable("LUMORA_KILL_FILE");
    const auto step = platform::ReplaceStep(qEnvironmentVariableIntValue("LUMORA_KILL_STEP"));
    int left = qEnvironmentVariableIntValue("LUMORA_KILL_NTH");
    const rlimit noCore{0, 0};
    ASSERT_EQ(::setrlimit(RLIMIT_CORE, &noCore), 0);
    platform::setReplaceHookForTests([&](const QString& target, platform::ReplaceStep at) {
        if (at == step && target == file && --left == 0)
            ::kill(::getpid(), SIGKILL);
    });
    copyWorkingCopiesBack();
    FAIL() << "the copy-back was not killed";
}

// Computer A's drill (the fixture's working folder) saved with `count` at `end`, ten minutes long; its
// copy-back is the caller's.
void saveADrillOnA(const QString& working, int count, const QDateTime& end)
{
    sessionData.dbPathDefault = working;
    platform::Clock::setFixedForTests(end);
    sessionClock.開始時刻 = end.addSecs(-600);
    ASSERT_NO_FATAL_FAILURE(openForTheSave(working));
    ASSERT_TRUE(saveSessionResults(storing(count)).stored);
    platform::Clock::clearFixedForTests();
}

// Runs the child above: learner 000's copy-back from `working` to `data`, killed at the `nth` step
// `step` of a replacement of `file`.
void killACopyBackAt(const QString& working, const QString& data, const QString& file, platform::ReplaceStep step, int nth = 1)
{
    runChildToItsKill("KilledCopyBack.Child", {{"LUMORA_KILL_WORKING", working},
                                               {"LUMORA_KILL_DATA", data},
                                               {"LUMORA_KILL_FILE", file},
                                               {"LUMORA_KILL_STEP", QString::number(int(step))},
                                               {"LUMORA_KILL_NTH", QString::number(nth)}});
}

// The child of the told-list test: learner 000's sign-in on the folders LUMORA_TOLD_PROGRAM,
// LUMORA_TOLD_WORKING and LUMORA_TOLD_DATA, killed at the step LUMORA_TOLD_STEP of the replacement of
// the list of kept copies told (or of the file LUMORA_TOLD_TARGET), once it has written what the
// learner was shown by then into LUMORA_TOLD_SHOWN.
TEST(KilledToldList, Child)
{
    const QString program = qEnvironmentVariable("LUMORA_TOLD_PROGRAM");
    if (program.isEmpty())
        GTEST_SKIP() << "run by SignInTest.AKeptCopyIsShownBeforeItIsListedAsToldAndThenNotAgain";
    platform::ScopedScriptedDialogs dialogs;
    platform::ProgramPaths::overrideForTests(program, qEnvironmentVariable("LUMORA_TOLD_USER"));
    platform::ProgramSettings::reload();
    sessionData.dbPathDefault = qEnvironmentVariable("LUMORA_TOLD_WORKING");
    sessionData.dbPath = qEnvironmentVariable("LUMORA_TOLD_DATA");
    const QString told = qEnvironmentVariable("LUMORA_TOLD_TARGET", sessionData.dbPath + "/LexaKeptTold000"),
                  shown = qEnvironmentVariable("LUMORA_TOLD_SHOWN");
    const auto step = platform::ReplaceStep(qEnvironmentVariableIntValue("LUMORA_TOLD_STEP"));
    const rlimit noCore{0, 0};
    ASSERT_EQ(::setrlimit(RLIMIT_CORE, &noCore), 0);
    platform::setReplaceHookForTests([&](const QString& target, platform::ReplaceStep at) {
        if (target != told || at != step)
            return;
        writeFile(shown, dialogs->messages().join("|").toUtf8());
        ::kill(::getpid(), SIGKILL);
    });
    FakeScreen screen;
    signIn("000", "", screen);
    FAIL() << "the sign-in was not killed";
}

// The child of the drill-order tests: learner 000's sign-in on LUMORA_KILLSIGNIN_WORKING and
// LUMORA_KILLSIGNIN_DATA, killed at the LUMORA_KILLSIGNIN_NTH rename over LUMORA_KILLSIGNIN_FILE (or
// at the step LUMORA_KILLSIGNIN_STEP of its replacement).
TEST(KilledSignIn, Child)
{
    const QString program = qEnvironmentVariable("LUMORA_KILLSIGNIN_PROGRAM");
    if (program.isEmpty())
        GTEST_SKIP() << "run by SignInTest.EveryOrderOfStepsGivesEveryDrillsLinesOnce";
    platform::ScopedScriptedDialogs dialogs;
    platform::ProgramPaths::overrideForTests(program, qEnvironmentVariable("LUMORA_KILLSIGNIN_USER"));
    platform::ProgramSettings::reload();
    sessionData.dbPathDefault = qEnvironmentVariable("LUMORA_KILLSIGNIN_WORKING");
    sessionData.dbPath = qEnvironmentVariable("LUMORA_KILLSIGNIN_DATA");
    const QString file = qEnvironmentVariable("LUMORA_KILLSIGNIN_FILE");
    int left = qEnvironmentVariableIntValue("LUMORA_KILLSIGNIN_NTH");
    const auto step = platform::ReplaceStep(qEnvironmentVariableIntValue("LUMORA_KILLSIGNIN_STEP"));
    const rlimit noCore{0, 0};
    ASSERT_EQ(::setrlimit(RLIMIT_CORE, &noCore), 0);
    platform::setReplaceHookForTests([&](const QString& target, platform::ReplaceStep at) {
        if (at == step && target == file && --left == 0)
            ::kill(::getpid(), SIGKILL);
    });
    FakeScreen screen;
    signIn("000", "", screen);
    FAIL() << "the sign-in was not killed";
}

// The child of the second-Lumora test: holds the lock LUMORA_HOLD_LOCK, says so in the file beside it
// and waits to be killed.
TEST(SignedInElsewhere, Child)
{
    const QString lock = qEnvironmentVariable("LUMORA_HOLD_LOCK");
    if (lock.isEmpty())
        GTEST_SKIP() << "run by SignInTest.ASecondLumoraCannotSignInTheSameLearner";
    ASSERT_EQ(platform::takeFileLock(lock), platform::FileLockResult::Held);
    writeFile(lock + ".held", "1");
    for (;;)
        ::pause();
}

class SignInTest : public StartupFixture {
protected:
    // The logon row's stored password in a database file, or "<none>" when the row is missing.
    QVariant storedPassword(const QString& path)
    {
        std::shared_ptr<platform::Database> db;
        int err = 0;
        openPersonalDb(path, db, err);
        EXPECT_EQ(err, 0);
        if (!db)
            return {};
        auto rs = db->OpenRecordset(BDIC);
        rs->setIndex(fld文番);
        rs->Seek("=", logonRowKey);
        const QVariant v = rs->NoMatch() ? QVariant("<none>") : rs->field(fld問正コ);
        db->Close();
        return v;
    }
    void emptyFolders()
    {
        for (const QString& folder : {working, data}) {
            QDir(folder).removeRecursively();
            QDir().mkpath(folder);
        }
    }
    // Learner 000 afresh in the data folder (31 in the study row, one history line), signed in once.
    void signInOnAFreshCopy()
    {
        emptyFolders();
        makeDb(data, "LexaDB000.mdb", {logonRow(QVariant()), studyRow(31)});
        ASSERT_TRUE(platform::writeCp932Lines(data + "/LexaHistory000", {"line 1"}).ok());
        ASSERT_EQ(signIn("000", "", screen), SignInResult::SignedIn);
    }
    // One step of two program folders (two computers, A with the fixture's working folder) sharing the
    // data folder: a sign-in, or a drill whose save stores `count` and ends at `end`, its copy-back
    // refused when `copyBackFails` (the stick pulled a moment early), ended with F7 (the working files
    // kept for the next drill) when `goesOn`. What the learner was told last goes to `told`.
    struct ComputerStep {
        char computer;  // 'A' or 'B'
        int count;      // 0: a sign-in
        QDateTime end;
        bool copyBackFails;
        bool goesOn = false;
    };
    void runComputerStep(const ComputerStep& step, QString& told)
    {
        sessionData.dbPathDefault = step.computer == 'A' ? working : secondWorking();
        dialogs->shown.clear();
        if (step.count == 0) {
            ASSERT_EQ(signIn("000", "", screen), SignInResult::SignedIn);
        } else {
            platform::Clock::setFixedForTests(step.end);
            sessionClock.開始時刻 = step.end.addSecs(-600);
            ASSERT_NO_FATAL_FAILURE(openForTheSave(sessionData.dbPathDefault));
            EXPECT_TRUE(saveSessionResults(storing(step.count)).stored);
            SessionData& s = sessionData;
            if (step.copyBackFails)
                for (const QString& f : {s.dbFilePath, s.historyFilePath, s.condFilePath})
                    platform::refuseWritesForTests(f);
            const CopyBack back = copyWorkingCopiesBack();
            platform::clearRefusedWritesForTests();
            platform::Clock::clearFixedForTests();
            EXPECT_EQ(back.failures.isEmpty(), !step.copyBackFails);
            // As the drill screen does once it has shown the note.
            if (!back.note.isEmpty())
                told = back.note;
            noteKeptCopiesTold(back.keptCopies);
            if (back.failures.isEmpty() && !step.goesOn) {  // the end of the drill removes the copied history files
                QFile::remove(s.historyFilePathDefault);
                QFile::remove(s.condFilePathDefault);
            }
        }
        if (!dialogs->messages().isEmpty())
            told = dialogs->messages().last();
    }
    QString secondWorking() const { return root.filePath("programB/LumoraPersonalData"); }
    // Both working folders empty and learner 000 afresh in the data folder, with one earlier study line.
    void twoComputersAfresh()
    {
        QDir(secondWorking()).removeRecursively();
        emptyFolders();
        QDir().mkpath(secondWorking());
        makeDb(data, "LexaDB000.mdb", {logonRow(QVariant()), studyRow(31)});
        ASSERT_TRUE(platform::writeCp932Lines(data + "/LexaHistory000", {"line 1"}).ok());
    }
    FakeScreen screen;
};

TEST_F(SignInTest, UserIdsThatNameNoFileAreRefusedBeforeAnyFileIsTouched)
{
    struct Case {
        QString box;
        QString message;
    } cases[] = {
        {"123456789", "ユーザーＩＤ \"123456789\" は長すぎます。8文字以下にして下さい。"},
        {" 123456789 ", "ユーザーＩＤ \" 123456789 \" は長すぎます。8文字以下にして下さい。"},
        {"../x", "ユーザーＩＤ \"../x\" は使えません。半角の英字、数字、「-」と「_」で8文字以下にして下さい。"},
        {"a b", "ユーザーＩＤ \"a b\" は使えません。半角の英字、数字、「-」と「_」で8文字以下にして下さい。"},
        {"   ", "ユーザーＩＤ \"   \" は使えません。半角の英字、数字、「-」と「_」で8文字以下にして下さい。"},
        {"学習者", "ユーザーＩＤ \"学習者\" は使えません。半角の英字、数字、「-」と「_」で8文字以下にして下さい。"},
        {"a\\b", "ユーザーＩＤ \"a\\b\" は使えません。半角の英字、数字、「-」と「_」で8文字以下にして下さい。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box.toStdString());
        dialogs->shown.clear();
        EXPECT_EQ(signIn(c.box, "", screen), SignInResult::Stopped);
        EXPECT_EQ(dialogs->messages(), QStringList{c.message});
        EXPECT_TRUE(sessionData.UID.isEmpty());
        EXPECT_TRUE(QDir(working).isEmpty());
    }
}

TEST_F(SignInTest, EmptyBoxBecomes000AndTheSecondPressSignsIn)
{
    makeDb(data, "LexaDB000.mdb", {logonRow(QVariant())});
    EXPECT_EQ(signIn("", "", screen), SignInResult::Stopped);
    EXPECT_EQ(screen.box, "000");
    EXPECT_EQ(sessionData.UID, "000     ");
    EXPECT_TRUE(dialogs->shown.isEmpty());
    EXPECT_EQ(signIn(screen.box, "", screen), SignInResult::SignedIn);
}

TEST_F(SignInTest, BlanksAroundTheIdAreTrimmedBeforeTheIdIsStored)
{
    makeDb(data, "LexaDBabcdefg.mdb", {logonRow(QVariant())});
    makeDb(data, "LexaDBabcdefgh.mdb", {logonRow(QVariant())});
    EXPECT_EQ(signIn(" abcdefg", "", screen), SignInResult::SignedIn);
    EXPECT_EQ(sessionData.UID, "abcdefg ");
    EXPECT_EQ(sessionData.dbFilePathDefault, working + "/LexaDBabcdefg.mdb");
    EXPECT_EQ(sessionData.condFilePathDefault, working + "/LexaCondabcdefg");
    EXPECT_EQ(screen.calls, (QStringList{"hourglass", "arrow", "statistics", "unload"}));
}

TEST_F(SignInTest, FileWithoutExtensionInTheDataFolderNamesBothCopies)
{
    makeDb(data, "LexaDB000", {logonRow(QVariant())});
    makeDb(data, "LexaDB000.mdb", {logonRow("other")});
    EXPECT_EQ(signIn("000", "", screen), SignInResult::SignedIn);
    EXPECT_EQ(sessionData.dbFilePath, data + "/LexaDB000");
    EXPECT_EQ(sessionData.dbFilePathDefault, working + "/LexaDB000");
    EXPECT_TRUE(QFileInfo::exists(working + "/LexaDB000"));
    EXPECT_FALSE(QFileInfo::exists(working + "/LexaDB000.mdb"));
}

TEST_F(SignInTest, MissingDatabaseIsUnregisteredInAnotherFolderAndNotFoundInTheWorkingOne)
{
    EXPECT_EQ(signIn("007", "", screen), SignInResult::Stopped);
    EXPECT_EQ(dialogs->messages(), QStringList{"ユーザーID \"007\" は未登録です。"});

    dialogs->shown.clear();
    sessionData.dbPath = working + "/";  // the same folder written another way
    EXPECT_EQ(signIn("007", "", screen), SignInResult::Stopped);
    EXPECT_EQ(dialogs->messages(),
              QStringList{"ユーザーIDを入れ直してください。\r\n" + working + "/LexaDB007.mdb : not found"});
    EXPECT_EQ(screen.calls.last(), "arrow");
}

TEST_F(SignInTest, PasswordsCompareExactlyAndNullAcceptsAny)
{
    struct Case {
        const char* name;
        QVariant stored;
        QString typed;
        bool signsIn;
    } cases[] = {
        {"hash, right", hashLogonPassword("abc"), "abc", true},
        {"hash, capitals", hashLogonPassword("abc"), "ABC", false},
        {"hash, trailing blank", hashLogonPassword("abc"), "abc ", false},
        {"hash, empty", hashLogonPassword("abc"), "", false},
        {"null, anything", QVariant(), "whatever", true},
        {"null, empty", QVariant(), "", true},
        {"empty text, empty", QString(""), "", true},
        {"empty text, something", QString(""), "x", false},
        {"plain, right", QString("Secret"), "Secret", true},
        {"plain, other case", QString("Secret"), "secret", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetSharedState();
        sessionData.dbPathDefault = working;
        sessionData.dbPath = data;
        dialogs->shown.clear();
        screen.calls.clear();
        makeDb(data, "LexaDB000.mdb", {logonRow(c.stored)});
        EXPECT_EQ(signIn("000", c.typed, screen), c.signsIn ? SignInResult::SignedIn : SignInResult::Stopped);
        if (!c.signsIn) {
            EXPECT_EQ(dialogs->messages(), QStringList{"パスワードを入れ直してください。"});
            EXPECT_EQ(screen.calls.last(), "focusPassword");
        }
    }
}

TEST_F(SignInTest, PlainPasswordSignsInOnceAndIsThenStoredAsAHash)
{
    makeDb(data, "LexaDB000.mdb", {logonRow("Secret")});
    ASSERT_EQ(signIn("000", "Secret", screen), SignInResult::SignedIn);
    for (const QString& path : {working + "/LexaDB000.mdb", data + "/LexaDB000.mdb"}) {
        const QString stored = storedPassword(path).toString();
        EXPECT_TRUE(isHashedLogonPassword(stored)) << qPrintable(stored);
        EXPECT_FALSE(stored.contains("Secret"));
        EXPECT_TRUE(logonPasswordMatches(stored, "Secret"));
    }
}

TEST_F(SignInTest, MissingLogonRowIsCreatedOnYesAndLeftAloneOnNo)
{
    makeDb(data, "LexaDB000.mdb");
    dialogs->queueAnswer(mb::No);
    EXPECT_EQ(signIn("000", "pw", screen), SignInResult::Stopped);
    EXPECT_EQ(dialogs->messages(), QStringList{"パスワードは「pw」です。"});
    EXPECT_EQ(dialogs->shown.first().buttons, mb::YesNo);
    EXPECT_EQ(screen.calls.last(), "focusPassword");
    EXPECT_EQ(storedPassword(data + "/LexaDB000.mdb"), QVariant("<none>"));

    dialogs->queueAnswer(mb::Yes);
    EXPECT_EQ(signIn("000", "pw", screen), SignInResult::SignedIn);
    // The allocated copy holds the new row at once, hashed.
    const QString stored = storedPassword(data + "/LexaDB000.mdb").toString();
    EXPECT_TRUE(isHashedLogonPassword(stored));
    EXPECT_TRUE(logonPasswordMatches(stored, "pw"));
}

TEST_F(SignInTest, RowCreatedWithAnEmptyPasswordAcceptsAnyPasswordLater)
{
    makeDb(data, "LexaDB000.mdb");
    dialogs->queueAnswer(mb::Yes);
    ASSERT_EQ(signIn("000", "", screen), SignInResult::SignedIn);
    EXPECT_TRUE(storedPassword(data + "/LexaDB000.mdb").isNull());
    EXPECT_EQ(signIn("000", "anything", screen), SignInResult::SignedIn);
}

TEST_F(SignInTest, OpenFailuresStopWithTheirMessages)
{
    QFile junk(data + "/LexaDB000.mdb");
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    EXPECT_EQ(signIn("000", "", screen), SignInResult::Stopped);
    ASSERT_EQ(dialogs->messages().size(), 1);
    EXPECT_TRUE(dialogs->messages().first().startsWith(
        "ユーザーIDを入れ直してください。\r\n" + data + "/LexaDB000.mdb : damaged    Err.Number= "));
    EXPECT_EQ(screen.calls.last(), "focusId");
}

TEST_F(SignInTest, DamagedDatabaseIsToldApartFromAMissingOneAndNeverReplacesTheBackup)
{
    struct Case {
        const char* name;
        std::function<void(const QString&)> damage;
        int errNo;
    } cases[] = {
        {"zeroed pages", zeroPagesAfterTheFirst, 3049},
        {"truncated", cutInHalf, 3031},  // the plain open, tried last, finds no database
        {"not a database", [](const QString& path) {
             QFile f(path);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write(QByteArray(4096, 'x'));
         }, 3031},
    };
    const QString backup = data + "/LexaDB000BackUp";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs->shown.clear();
        screen.calls.clear();
        makeDb(data, "LexaDB000.mdb", {logonRow(QVariant())});
        QFile::remove(backup);
        ASSERT_TRUE(QFile::copy(data + "/LexaDB000.mdb", backup));
        c.damage(data + "/LexaDB000.mdb");
        const QByteArray goodBackup = contents(backup);
        screen.monthRollsOver = true;  // a sign-in that got through would refresh the backup

        EXPECT_EQ(signIn("000", "", screen), SignInResult::Stopped);
        ASSERT_EQ(dialogs->messages().size(), 1);
        EXPECT_EQ(dialogs->messages().first().toStdString(),
                  ("ユーザーIDを入れ直してください。\r\n" + data + "/LexaDB000.mdb : damaged    Err.Number= "
                   + QString::number(c.errNo) + "\r\n学習データベースが壊れていて読めません。バックアップは " + backup
                   + " にあります。")
                      .toStdString());
        EXPECT_FALSE(screen.calls.contains("statistics"));
        EXPECT_EQ(contents(backup), goodBackup);
    }

    // Without a backup yet, the line says so.
    QFile::remove(backup);
    dialogs->shown.clear();
    EXPECT_EQ(signIn("000", "", screen), SignInResult::Stopped);
    ASSERT_EQ(dialogs->messages().size(), 1);
    EXPECT_TRUE(dialogs->messages().first().endsWith("バックアップ " + backup + " はまだありません。"));
    EXPECT_FALSE(QFileInfo::exists(backup));
}

TEST_F(SignInTest, ADatabaseDamagedAfterTheOpenIsNotCopiedOverTheBackup)
{
    makeDb(data, "LexaDB000.mdb", {logonRow(QVariant())});
    const QString backup = data + "/LexaDB000BackUp";
    ASSERT_TRUE(QFile::copy(data + "/LexaDB000.mdb", backup));
    const QByteArray goodBackup = contents(backup);
    screen.monthRollsOver = true;
    screen.whileStatisticsLoad = [this] { zeroPagesAfterTheFirst(data + "/LexaDB000.mdb"); };

    EXPECT_EQ(signIn("000", "", screen), SignInResult::SignedIn);
    EXPECT_EQ(contents(backup), goodBackup);
    EXPECT_EQ(dialogs->messages(), QStringList{data + "/LexaDB000.mdb に読めない部分があるため、バックアップ " + backup
                                               + " を更新しませんでした。"});
}

TEST_F(SignInTest, MissingEngineHandsOverToTheHelpScreen)
{
    makeDb(data, "LexaDB000.mdb", {logonRow(QVariant())});
    platform::UserSettings::setValue("engine/sqlcipher_library", root.filePath("nowhere/libsqlcipher.so.0"));
    platform::DbEngine::resetForTests();
    EXPECT_EQ(signIn("000", "", screen), SignInResult::EngineHelp);
    EXPECT_TRUE(screen.calls.contains("engineHelp"));
    EXPECT_FALSE(screen.calls.contains("statistics"));
    EXPECT_TRUE(dialogs->shown.isEmpty());
}

TEST_F(SignInTest, FailedCopyInStopsInsteadOfUsingAnOlderWorkingCopy)
{
    makeDb(data, "LexaDB000.mdb", {logonRow(QVariant())});
    // A working "copy" that can be neither replaced nor deleted.
    QDir().mkpath(working + "/LexaDB000.mdb/inside");
    EXPECT_EQ(signIn("000", "", screen), SignInResult::Stopped);
    ASSERT_EQ(dialogs->messages().size(), 2);
    EXPECT_EQ(dialogs->messages()[0], working + "/LexaDB000.mdb が誤って使用中になっています。消去しました。");
    EXPECT_TRUE(dialogs->messages()[1].contains("コピーできませんでした"));
    EXPECT_FALSE(screen.calls.contains("statistics"));
    EXPECT_EQ(screen.calls.last(), "arrow");
}

TEST_F(SignInTest, HistoryFilesAreCopiedInAndTheBackupFollowsTheMonth)
{
    makeDb(data, "LexaDB000.mdb", {logonRow(QVariant())});
    QFile cond(data + "/LexaCond000");
    ASSERT_TRUE(cond.open(QIODevice::WriteOnly));
    cond.write("conditions\r\n");
    cond.close();
    const QString backup = data + "/LexaDB000BackUp";

    ASSERT_EQ(signIn("000", "", screen), SignInResult::SignedIn);
    EXPECT_EQ(contents(working + "/LexaCond000"), "conditions\r\n");
    EXPECT_FALSE(QFileInfo::exists(working + "/LexaHistory000"));
    EXPECT_EQ(contents(backup), contents(data + "/LexaDB000.mdb"));

    struct Case {
        bool monthRollsOver;
        bool refreshed;
    } cases[] = {{false, false}, {true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.monthRollsOver);
        QFile mark(backup);
        ASSERT_TRUE(mark.open(QIODevice::WriteOnly));
        mark.write("old backup");
        mark.close();
        screen.monthRollsOver = c.monthRollsOver;
        ASSERT_EQ(signIn("000", "", screen), SignInResult::SignedIn);
        EXPECT_EQ(contents(backup) == "old backup", !c.refreshed);
    }
}

TEST_F(SignInTest, SameFolderCopiesNothingIn)
{
    sessionData.dbPath = working;
    makeDb(working, "LexaDB000.mdb", {logonRow(QVariant())});
    ASSERT_EQ(signIn("000", "", screen), SignInResult::SignedIn);
    EXPECT_FALSE(screen.calls.contains("hourglass"));
    EXPECT_TRUE(QFileInfo::exists(working + "/LexaDB000BackUp"));
}

// A save killed in its unit of work leaves a journal beside the working copy. The next copy-in brings
// a newer database from the data folder (another program folder's drill, and a larger file): the old
// journal goes with the file it belongs to, so the newer data survive whole.
TEST_F(SignInTest, AKilledSavesJournalIsNeverPlayedBackOntoANewerCopy)
{
    const QString workingDb = working + "/LexaDB000.mdb";
    struct Case {
        const char* name;
        std::function<void()> leaveJournal;
    } cases[] = {
        {"a killed process", [&] { killASaveOn(workingDb); }},
        {"by hand, from an open write transaction", [&] {
             std::shared_ptr<platform::Database> db;
             int err = 0;
             openPersonalDb(workingDb, db, err);
             ASSERT_TRUE(db && db->BeginTrans());
             auto rs = db->OpenRecordset(BDIC);
             ASSERT_TRUE(rs->AddNew() && rs->setField(fld文番, QStringLiteral("700000")) && rs->Update());
             QByteArray journal = readFile(workingDb + "-journal");
             ASSERT_GT(journal.size(), 28);
             db->Rollback();
             db->Close();
             // The engine writes the journal's magic number when it syncs the journal before the
             // database: from then on a crash leaves a journal that the next open plays back.
             journal.replace(0, 8, QByteArray::fromHex("d9d505f920a163d7"));
             writeFile(workingDb + "-journal", journal);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs->shown.clear();
        makeDb(working, "LexaDB000.mdb", {logonRow(QVariant()), studyRow(31)});
        c.leaveJournal();
        ASSERT_NE(readFile(workingDb + "-journal").left(1), QByteArray(1, '\0'));  // one that is played back
        makeDb(data, "LexaDB000.mdb", withFiller({logonRow(QVariant()), studyRow(32)}));

        EXPECT_EQ(signIn("000", "", screen), SignInResult::SignedIn);
        EXPECT_TRUE(dialogs->messages().isEmpty()) << qPrintable(dialogs->messages().join("|"));
        EXPECT_EQ(studyCount(workingDb), 32);
        EXPECT_EQ(studyCount(data + "/LexaDB000.mdb"), 32);
        EXPECT_FALSE(QFileInfo::exists(workingDb + "-journal"));
    }
}

// A drill stored its results in the working copies (count 32, a second history line), and the copy-back
// to the data folder did not finish. The next sign-in copies the newer working copies back first and
// says so; when it still cannot, the learner signs in on them and nothing replaces them.
TEST_F(SignInTest, NewerWorkingCopiesGoBackToTheDataFolderBeforeAnythingIsCopiedIn)
{
    const QString workingDb = working + "/LexaDB000.mdb", dataDb = data + "/LexaDB000.mdb";
    const QString carried = "前回の練習の結果がデータフォルダ " + data + " にコピーされていなかったので、今コピーしました。";
    const QString kept = "前回の練習の結果をデータフォルダにコピーできませんでした。";
    struct Case {
        const char* name;
        bool saveStored;
        std::function<void()> afterTheSave;
        int dataAfter, workingAfter, historyLines;
        QString message;  // the start of the one message, or none
        bool markerAfter;
    } cases[] = {
        {"the copy-back failed", true, [] {}, 32, 32, 2, carried, false},
        {"killed during the copy-back, some minutes ago", true, [&] {
             ASSERT_EQ(copyStudyDatabase(workingDb, dataDb), 0);
             const QString unfinished = platform::unfinishedFileBeside(data + "/LexaHistory000");
             writeFile(unfinished, "line 1\r\nli");
             QFile left(unfinished);
             ASSERT_TRUE(left.open(QIODevice::ReadWrite)
                         && left.setFileTime(QDateTime::currentDateTime().addSecs(-11 * 60), QFileDevice::FileModificationTime));
         }, 32, 32, 2, carried, false},
        {"the data folder still refuses the database", true, [&] { platform::refuseWritesForTests(dataDb); },
         31, 32, 2, kept, true},
        {"killed before the save stored anything, and another folder's drill stored since", false,
         [&] { setStudyCount(dataDb, 33); }, 33, 33, 1, {}, false},
        {"killed inside the save's unit of work, and another folder's drill stored since", false, [&] {
             killASaveOn(workingDb);
             setStudyCount(dataDb, 33);
         }, 33, 33, 1, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(signInOnAFreshCopy());

        // The end of the drill, as the drill screen runs it, up to where it stopped.
        markWorkingCopiesNewer();
        ASSERT_TRUE(QFileInfo::exists(copyBackMarkerPath()));
        if (c.saveStored) {
            setStudyCount(workingDb, 32);
            ASSERT_TRUE(platform::appendCp932Lines(working + "/LexaHistory000", {"line 2"}).ok());
        }
        c.afterTheSave();

        dialogs->shown.clear();
        EXPECT_EQ(signIn("000", "", screen), SignInResult::SignedIn);
        const QStringList messages = dialogs->messages();
        if (c.message.isEmpty()) {
            EXPECT_TRUE(messages.isEmpty()) << qPrintable(messages.join("|"));
        } else {
            ASSERT_EQ(messages.size(), 1);
            EXPECT_TRUE(messages.first().startsWith(c.message)) << qPrintable(messages.first());
        }
        EXPECT_EQ(studyCount(dataDb), c.dataAfter);
        EXPECT_EQ(studyCount(workingDb), c.workingAfter);
        QStringList history;
        platform::readCp932Lines(working + "/LexaHistory000", history);
        EXPECT_EQ(history.size(), c.historyLines);
        EXPECT_EQ(QFileInfo::exists(copyBackMarkerPath()), c.markerAfter);
        EXPECT_TRUE(QDir(data).entryList({"*.lumora-unfinished-*"}).isEmpty());
        platform::clearRefusedWritesForTests();
    }
}

// A working copy that cannot be checked (here the engine cannot be loaded) is not called damaged: its
// newer content is said to stay where it is.
TEST_F(SignInTest, AWorkingCopyThatCouldNotBeCheckedIsNotToldAsDamaged)
{
    const QString workingDb = working + "/LexaDB000.mdb";
    ASSERT_NO_FATAL_FAILURE(signInOnAFreshCopy());
    markWorkingCopiesNewer();
    setStudyCount(workingDb, 32);
    platform::UserSettings::setValue("engine/sqlcipher_library", root.filePath("nowhere/libsqlcipher.so.0"));
    platform::DbEngine::resetForTests();

    dialogs->shown.clear();
    EXPECT_EQ(signIn("000", "", screen), SignInResult::EngineHelp);
    ASSERT_EQ(dialogs->messages().size(), 1);
    const QString message = dialogs->messages().first();
    EXPECT_TRUE(message.startsWith("前回の練習の結果をデータフォルダにコピーできませんでした。\r\n" + data
                                   + "/LexaDB000.mdb（エラー番号 429）\r\n　新しい内容は " + workingDb + " に残っています。"))
        << qPrintable(message);
    EXPECT_FALSE(message.contains("壊れて"));
    EXPECT_TRUE(QFileInfo::exists(copyBackMarkerPath()));
}

// What killed writes of the learner's files leave goes at sign-in, in both folders (in the data folder
// once it is some minutes old: one just written may be another computer's copy-back under way); a copy a
// person made of a learner file goes nowhere, whatever it is called.
TEST_F(SignInTest, LeftoversOfKilledWritesGoAtSignInAndTheLearnersOwnCopiesStay)
{
    makeDb(data, "LexaDB000.mdb", {logonRow(QVariant())});
    QStringList leftovers;
    for (const QString& name : {data + "/LexaDB000.mdb", data + "/LexaHistory000", data + "/LexaDB000BackUp",
                                working + "/LexaDB000.mdb", working + "/LexaCond000", working + "/LexaCopyBack000",
                                working + "/LexaCopiedFrom000", working + "/LexaCopiedFrom000.lines",
                                data + "/LexaDB000.mdb.damaged-20260601-214030",
                                data + "/LexaDB000.mdb.damaged-20260601-214030-journal",
                                data + "/LexaDB000.mdb.unmerged-saved-20260601-2140"})
        leftovers << platform::unfinishedFileBeside(name);
    QStringList kept;
    for (const QString& folder : {data, working})
        for (const char* name : {"LexaDB000.mdb.backup", "LexaDB000.mdb.241215", "LexaHistory000.backup", "LexaCond000.backup",
                                    "LexaHistory000.Kqmbuw", "LexaDB000.mdb.new~", "LexaCond000.new~"})
            kept << folder + "/" + name;
    kept << data + "/LexaDB000.mdb.damaged-20260601-214030" << platform::unfinishedFileBeside(data + "/LexaDB001.mdb")
         << platform::unfinishedFileBeside(working + "/LexaHistory0001") << platform::unfinishedFileBeside(data + "/notes.txt")
         << working + "/LexaHistory000.lumora-unfinished-Kqmbu~";
    const QString underWay = platform::unfinishedFileBeside(data + "/LexaHistory000");
    kept << underWay;
    for (const QString& f : leftovers + kept) {
        writeFile(f, "half a copy");
        QFile file(f);
        if (f.startsWith(data + "/") && f != underWay) {
            ASSERT_TRUE(file.open(QIODevice::ReadWrite) && file.setFileTime(QDateTime::currentDateTime().addSecs(-11 * 60),
                                                                           QFileDevice::FileModificationTime));
        }
    }
    ASSERT_EQ(signIn("000", "", screen), SignInResult::SignedIn);
    for (const QString& f : leftovers)
        EXPECT_FALSE(QFileInfo::exists(f)) << qPrintable(f);
    for (const QString& f : kept)
        EXPECT_EQ(contents(f), "half a copy") << qPrintable(f);
}

// A copy cut short (a pulled USB stick, a full share, a crash of the machine that holds the share) never
// replaces the good one: the learner signs in on the copy that passes its check, the damaged file is kept
// beside it, and the one message says which copy was used. When both fail, the damaged-database message
// stands and nothing is replaced.
TEST_F(SignInTest, ADamagedCopyNeverReplacesAGoodOne)
{
    const QString workingDb = working + "/LexaDB000.mdb", dataDb = data + "/LexaDB000.mdb";
    const QString dataUsed = "作業フォルダの学習データベース " + workingDb + " が壊れていたので、データフォルダの " + dataDb + " を使います。";
    const QString workingUsed = "データフォルダの学習データベース " + dataDb + " が壊れていたので、作業フォルダの " + workingDb + "（";
    const QString carried = "前回の練習の結果がデータフォルダ " + data + " にコピーされていなかったので、今コピーしました。";
    auto bothFail = [&](const QString& path) {
        return "ユーザーIDを入れ直してください。\r\n" + path + " : damaged    Err.Number= 3031\r\n学習データベースが壊れていて読めません。";
    };
    struct Case {
        const char* name;
        bool lastDrillNotCopiedBack;  // the marker, with 32 and a second history line in the working copies
        bool dataDamaged, workingDamaged;
        SignInResult result;
        QString message;  // the start of the one message
        int dataAfter, workingAfter;
        const QString* keptIn;  // the folder that keeps the damaged file, or none
        int historyLines;
    } cases[] = {
        {"after a finished drill: the data folder's copy", false, true, false, SignInResult::SignedIn, workingUsed, 31, 31, &data, 1},
        {"after a finished drill: the working copy", false, false, true, SignInResult::SignedIn, {}, 31, 31, nullptr, 1},
        {"after a finished drill: both", false, true, true, SignInResult::Stopped, bothFail(dataDb), -1, -1, nullptr, 1},
        {"not copied back: the data folder's copy", true, true, false, SignInResult::SignedIn, carried, 32, 32, &data, 2},
        {"not copied back: the working copy", true, false, true, SignInResult::SignedIn, dataUsed, 31, 31, &working, 2},
        {"not copied back: both", true, true, true, SignInResult::Stopped, bothFail(workingDb), -1, -1, nullptr, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(signInOnAFreshCopy());
        if (c.lastDrillNotCopiedBack) {
            markWorkingCopiesNewer();
            setStudyCount(workingDb, 32);
            ASSERT_TRUE(platform::appendCp932Lines(working + "/LexaHistory000", {"line 2"}).ok());
        }
        if (c.dataDamaged)
            cutInHalf(dataDb);
        if (c.workingDamaged)
            cutInHalf(workingDb);
        const QByteArray damaged = contents(c.dataDamaged ? dataDb : workingDb);
        const QByteArray dataBefore = contents(dataDb), workingBefore = contents(workingDb);

        dialogs->shown.clear();
        EXPECT_EQ(signIn("000", "", screen), c.result);
        const QStringList messages = dialogs->messages();
        if (c.message.isEmpty()) {
            EXPECT_TRUE(messages.isEmpty()) << qPrintable(messages.join("|"));
        } else {
            ASSERT_EQ(messages.size(), 1) << qPrintable(messages.join("|"));
            EXPECT_TRUE(messages.first().startsWith(c.message)) << qPrintable(messages.first());
            EXPECT_FALSE(messages.first().contains("\r\n") && c.result == SignInResult::SignedIn);  // one line
        }
        EXPECT_EQ(studyCount(dataDb), c.dataAfter);
        EXPECT_EQ(studyCount(workingDb), c.workingAfter);
        if (c.result == SignInResult::Stopped) {
            EXPECT_EQ(contents(dataDb), dataBefore);
            EXPECT_EQ(contents(workingDb), workingBefore);
        }
        for (const QString* folder : {&data, &working}) {
            const QStringList kept = QDir(*folder).entryList({"LexaDB000.mdb.damaged-*"}, QDir::Files);
            if (folder != c.keptIn) {
                EXPECT_TRUE(kept.isEmpty()) << qPrintable(*folder);
                continue;
            }
            ASSERT_EQ(kept.size(), 1) << qPrintable(*folder);
            EXPECT_EQ(contents(*folder + "/" + kept.first()), damaged);
            EXPECT_TRUE(messages.first().endsWith("壊れたファイルは " + *folder + "/" + kept.first() + " として残しました。"));
        }
        QStringList history;
        platform::readCp932Lines(data + "/LexaHistory000", history);
        if (c.result == SignInResult::SignedIn) {
            EXPECT_EQ(history.size(), c.historyLines);
        }
    }
}

// A save killed between its commit and its appends: the lines its commit stored with the rows are
// appended at the next sign-in, each to the file that does not have it yet, and the kill's leftover goes.
// With two folders the carry-over then brings rows and lines back together.
TEST_F(SignInTest, ASaveKilledAfterItsCommitKeepsItsHistoryLines)
{
    constexpr qint64 sizeLimit = 1 << 20;
    const QByteArray longLine(3000, 'h'), longCondition(40000, 'c');
    struct Case {
        const char* name;
        bool twoFolders;
        bool killedAtTheConditionHistory;  // else at the study history
    } cases[] = {
        {"two folders, killed at the study history", true, false},
        {"two folders, killed at the condition history", true, true},
        {"one folder, killed at the study history", false, false},
        {"one folder, killed at the condition history", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        emptyFolders();
        sessionData.dbPath = c.twoFolders ? data : working;
        const QString& dataFolder = sessionData.dbPath;
        makeDb(dataFolder, "LexaDB000.mdb", {logonRow(QVariant()), studyRow(31)});
        // The file the kill lands in is larger than the limit; the other is small.
        QStringList history = {"history 1"}, conditions = {"conditions 1"};
        for (int i = 0; c.killedAtTheConditionHistory ? i < 60 : i < 700; ++i)
            (c.killedAtTheConditionHistory ? conditions : history) << (c.killedAtTheConditionHistory ? longCondition : longLine);
        ASSERT_TRUE(platform::writeCp932Lines(dataFolder + "/LexaHistory000", history).ok());
        ASSERT_TRUE(platform::writeCp932Lines(dataFolder + "/LexaCond000", conditions).ok());
        ASSERT_EQ(signIn("000", "", screen), SignInResult::SignedIn);

        ASSERT_NO_FATAL_FAILURE(runChildToItsKill("KilledSaveLines.Child", {{"LUMORA_SAVE_WORKING", working},
                                                                            {"LUMORA_SAVE_DATA", dataFolder},
                                                                            {"LUMORA_KILLED_APPEND", QString::number(sizeLimit)}}));
        // Killed after the commit, inside the append: the rows are stored, the file lacks its line.
        EXPECT_EQ(studyCount(working + "/LexaDB000.mdb"), 32);
        QStringList killedIn;
        platform::readCp932Lines(working + (c.killedAtTheConditionHistory ? "/LexaCond000" : "/LexaHistory000"), killedIn);
        EXPECT_EQ(killedIn, c.killedAtTheConditionHistory ? conditions : history);
        EXPECT_TRUE(pendingLinesRow(working + "/LexaDB000.mdb").has_value());
        // The append's new file, cut off where the kill landed.
        EXPECT_EQ(QDir(working).entryList({"*.lumora-unfinished-*"}, QDir::Files).size(), 1);

        dialogs->shown.clear();
        EXPECT_EQ(signIn("000", "", screen), SignInResult::SignedIn);
        EXPECT_EQ(dialogs->messages().size(), c.twoFolders ? 1 : 0) << qPrintable(dialogs->messages().join("|"));
        for (const QString& folder : QSet<QString>{working, dataFolder}) {
            SCOPED_TRACE(folder.toStdString());
            EXPECT_EQ(studyCount(folder + "/LexaDB000.mdb"), 32);
            QStringList historyAfter, conditionsAfter;
            platform::readCp932Lines(folder + "/LexaHistory000", historyAfter);
            platform::readCp932Lines(folder + "/LexaCond000", conditionsAfter);
            ASSERT_EQ(historyAfter.size(), history.size() + 1);
            EXPECT_EQ(historyAfter.mid(0, history.size()), history);
            EXPECT_TRUE(historyAfter.last().startsWith("000     2")) << qPrintable(historyAfter.last());
            ASSERT_EQ(conditionsAfter.size(), conditions.size() + 1);
            EXPECT_EQ(conditionsAfter.mid(0, conditions.size()), conditions);
            EXPECT_EQ(conditionsAfter.last().left(10), platform::Format(platform::Clock::Now(), "yyyy/mm/dd"));
            EXPECT_TRUE(QDir(folder).entryList({"*.lumora-unfinished-*"}, QDir::Files).isEmpty());
        }
        EXPECT_FALSE(pendingLinesRow(working + "/LexaDB000.mdb").has_value());
        EXPECT_FALSE(QFileInfo::exists(copyBackMarkerPath()));
    }
}

// Two program folders (two computers) share one data folder. Whatever order their drills come in and
// whichever copy-back fails, no drill and no history line is lost: the newer database goes on in the
// data folder, the other is kept beside it under a name that says when it was saved, the history files
// hold both drills' lines once, in time order, and the learner is told in one line where each drill is.
TEST_F(SignInTest, TwoComputersSharingADataFolderLoseNoDrill)
{
    const QString workingA = working, workingB = secondWorking();
    const QString dataDb = data + "/LexaDB000.mdb";
    struct Step {
        char computer;  // 'A' or 'B'
        int count;      // 0: a sign-in, else a drill that stores this count at `hour`:00
        int hour;
        bool copyBackFails;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        int dataAfter, keptCount, keptHour;
        std::vector<int> historyHours;  // the drills' lines in the data folder's history, in order
        QString historyComputers;       // and whose drills they are
    } cases[] = {
        {"A's copy-back fails, then B practises, then A signs in",
         {{'A', 0, 0, false}, {'A', 41, 10, true}, {'B', 0, 0, false}, {'B', 42, 11, false}, {'A', 0, 0, false}},
         42, 41, 10, {10, 11}, "AB"},
        {"B practises while A is signed in, then A's copy-back fails, then A signs in",
         {{'A', 0, 0, false}, {'B', 0, 0, false}, {'B', 42, 10, false}, {'A', 41, 11, true}, {'A', 0, 0, false}},
         41, 42, 10, {10, 11}, "BA"},
        {"both copy back, the second while the first's drill was already in the data folder",
         {{'A', 0, 0, false}, {'B', 0, 0, false}, {'B', 42, 10, false}, {'A', 41, 11, false}},
         41, 42, 10, {10, 11}, "BA"},
        {"B's copy-back fails, A practises, B signs in",
         {{'B', 0, 0, false}, {'B', 42, 10, true}, {'A', 0, 0, false}, {'A', 41, 11, false}, {'B', 0, 0, false}},
         41, 42, 10, {10, 11}, "BA"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(twoComputersAfresh());
        QString told;  // the last thing the learner was told
        for (const Step& step : c.steps) {
            // Each computer's condition lines tell its drills apart.
            practiceConditions.lessonFileNow = step.computer == 'A' ? "A.lxa" : "B.lxa";
            ASSERT_NO_FATAL_FAILURE(runComputerStep(
                {step.computer, step.count, QDateTime(QDate(2026, 12, 10), QTime(step.hour, 0)), step.copyBackFails}, told));
        }

        EXPECT_EQ(studyCount(dataDb), c.dataAfter);
        const QString kept = dataDb + QStringLiteral(".unmerged-saved-20261210-%1").arg(c.keptHour * 100, 4, 10, QLatin1Char('0'));
        EXPECT_EQ(studyCount(kept), c.keptCount);
        EXPECT_EQ(QDir(data).entryList({"LexaDB000.mdb.unmerged-*"}, QDir::Files).size(), 1);
        EXPECT_TRUE(told.contains(kept) && !told.contains("\r\n")) << qPrintable(told);
        QList<QByteArray> history;
        ASSERT_TRUE(platform::readLineBytes(data + "/LexaHistory000", history).ok());
        ASSERT_EQ(history.size(), qsizetype(c.historyHours.size() + 1));
        EXPECT_EQ(history.first(), "line 1");
        for (size_t i = 0; i < c.historyHours.size(); ++i)
            EXPECT_EQ(studyHistoryLineTime(history[qsizetype(i + 1)]),
                      QStringLiteral("2026/12/10%1:00").arg(c.historyHours[i], 2, 10, QLatin1Char('0')));
        QStringList conditions;
        platform::readCp932Lines(data + "/LexaCond000", conditions);
        ASSERT_EQ(conditions.size(), qsizetype(c.historyHours.size()));
        // The condition lines carry the day only: each computer's line stands where its drill does.
        for (size_t i = 0; i < c.historyHours.size(); ++i)
            EXPECT_TRUE(conditions[qsizetype(i)].endsWith(QStringLiteral("%1.lxa").arg(c.historyComputers[i])))
                << qPrintable(conditions[qsizetype(i)]);
        // The next sign-in on either computer goes on with the data folder's copies, and tells nothing.
        for (const QString& folder : {workingA, workingB}) {
            sessionData.dbPathDefault = folder;
            dialogs->shown.clear();
            ASSERT_EQ(signIn("000", "", screen), SignInResult::SignedIn);
            EXPECT_TRUE(dialogs->messages().isEmpty()) << qPrintable(dialogs->messages().join("|"));
            EXPECT_EQ(studyCount(folder + "/LexaDB000.mdb"), c.dataAfter);
            EXPECT_EQ(readFile(folder + "/LexaHistory000"), readFile(data + "/LexaHistory000"));
        }
    }
    sessionData.dbPathDefault = working;
}

// Two drills can write byte-identical lines: the condition history holds only the day and the
// conditions, the study history the minute a drill ended. Whatever the order, the data folder ends with
// one line of each history per drill: the merge keeps what each computer added since its copy came from
// the data folder, equal or not.
TEST_F(SignInTest, TwoComputersDrillingAlikeKeepALineEachPerDrill)
{
    const QDate day(2026, 12, 10);
    struct Case {
        const char* name;
        std::vector<ComputerStep> steps;
        int drills;
        int alike;  // drills whose study lines are alike
    } cases[] = {
        {"A drills once; then A and B drill at once and both copy back",
         {{'A', 0, {}, false}, {'A', 41, QDateTime(day, QTime(9, 0)), false}, {'A', 0, {}, false}, {'B', 0, {}, false},
          {'A', 42, QDateTime(day, QTime(10, 0)), false}, {'B', 43, QDateTime(day, QTime(10, 30)), false}},
         3, 1},
        {"A and B end the same minute alike and both copy-backs fail; then both sign in",
         {{'A', 0, {}, false}, {'B', 0, {}, false}, {'A', 42, QDateTime(day, QTime(11, 30, 5)), true},
          {'B', 42, QDateTime(day, QTime(11, 30, 30)), true}, {'A', 0, {}, false}, {'B', 0, {}, false}},
         2, 2},
        {"both go on drilling (F7); A's clock is behind, so the merge puts its drill before B's; then both end "
         "a drill alike at 11:00",
         {{'A', 0, {}, false}, {'B', 0, {}, false}, {'B', 42, QDateTime(day, QTime(10, 30)), false, true},
          {'A', 43, QDateTime(day, QTime(10, 0)), false, true}, {'A', 44, QDateTime(day, QTime(11, 0)), false, true},
          {'B', 44, QDateTime(day, QTime(11, 0)), false, true}},
         4, 2},
    };
    // The same conditions and the same counters on both computers: their lines of a minute are alike.
    practiceConditions.lessonFileNow = "same.lxa";
    const StatisticsCounters counters = statisticsCounters;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(twoComputersAfresh());
        QString told;
        for (const ComputerStep& step : c.steps) {
            statisticsCounters = counters;
            ASSERT_NO_FATAL_FAILURE(runComputerStep(step, told));
        }
        QList<QByteArray> history, conditions;
        ASSERT_TRUE(platform::readLineBytes(data + "/LexaHistory000", history).ok());
        ASSERT_TRUE(platform::readLineBytes(data + "/LexaCond000", conditions).ok());
        // "line 1" stands for the drills before.
        EXPECT_EQ(history.size(), c.drills + 1);
        EXPECT_EQ(history.first(), "line 1");
        EXPECT_EQ(conditions.size(), c.drills);
        // The drills alike wrote the same lines, and each has its own.
        EXPECT_EQ(QSet<QByteArray>(conditions.begin(), conditions.end()).size(), 1);
        EXPECT_EQ(history.count(history.last()), c.alike);
        // The next sign-in on either computer goes on with the data folder's lines.
        for (const QString& folder : {working, secondWorking()}) {
            sessionData.dbPathDefault = folder;
            ASSERT_EQ(signIn("000", "", screen), SignInResult::SignedIn);
            EXPECT_EQ(readFile(folder + "/LexaHistory000"), readFile(data + "/LexaHistory000"));
            EXPECT_EQ(readFile(folder + "/LexaCond000"), readFile(data + "/LexaCond000"));
        }
    }
    statisticsCounters = counters;
    sessionData.dbPathDefault = working;
}

// A record of the history lines that an earlier version of the program kept in a file beside the working
// copies: appended when it reads whole and its save's rows are there, never in part.
TEST_F(SignInTest, AnEarlierVersionsRecordOfLinesIsAppendedWholeOrNotAtAll)
{
    sessionData.dbPath = working;
    const QString db = working + "/LexaDB000.mdb";
    makeDb(working, "LexaDB000.mdb", {logonRow(QVariant()), studyRow(31)});
    sessionData.UID = "000     ";
    sessionData.dbPathDefault = working;
    const QString rows = contentDigestOf(db);
    const QString history = "000     2JTDIC      2026/12/0109:002026/12/0110:0000000 tail", condition = "2026/12/01 conditions abandon";
    // The study history had a line before that save; the condition history was not there yet.
    const QByteArray earlier = "earlier line\r\n";
    const QString earlierState = QString::fromLatin1(QCryptographicHash::hash(earlier, QCryptographicHash::Sha256).toHex());
    QByteArray whole;
    for (const QString& line : {rows, earlierState, QStringLiteral("-"), history, condition})
        whole += line.toLatin1() + "\r\n";
    struct Case {
        const char* name;
        QByteArray record;
        bool appended;
    };
    std::vector<Case> cases = {{"whole", whole, true}, {"empty", "", false}, {"noise", QByteArray(700, '\x8f'), false},
                               {"another save's rows", QByteArray(whole).replace(0, 4, "0000"), false}};
    // Cut at each line's end and on either side of it, and at every byte of the last line.
    const qsizetype lastLine = whole.lastIndexOf("\r\n", whole.size() - 3) + 2;
    for (qsizetype n = 1; n < whole.size(); ++n)
        if (n >= lastLine || whole.mid(n - 1, 3).contains('\n'))
            cases.push_back({"cut", whole.left(n), false});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.record.size()));
        writeFile(working + "/LexaHistory000", earlier);
        QFile::remove(working + "/LexaCond000");
        writeFile(working + "/LexaSaveLines000", c.record);
        ASSERT_EQ(signIn("000", "", screen), SignInResult::SignedIn);
        QStringList historyAfter, conditionsAfter;
        platform::readCp932Lines(working + "/LexaHistory000", historyAfter);
        platform::readCp932Lines(working + "/LexaCond000", conditionsAfter);
        const QStringList expected = c.appended ? QStringList{"earlier line", history} : QStringList{"earlier line"};
        EXPECT_EQ(historyAfter, expected);
        EXPECT_EQ(conditionsAfter, c.appended ? QStringList{condition} : QStringList{});
        EXPECT_FALSE(QFileInfo::exists(working + "/LexaSaveLines000"));
    }
}

// A Lumora.ini that is there and readable but whose password opens neither the database nor its backup:
// the key is at fault, and the learner is told so, not that the database is damaged. Nothing changes.
TEST_F(SignInTest, AKeyThatOpensNeitherTheDatabaseNorItsBackupIsToldAsTheKey)
{
    struct Case {
        const char* name;
        bool twoFolders;
        bool backup;
    } cases[] = {
        {"two folders", true, true},
        {"one folder", false, true},
        // Without a backup nothing tells a wrong key from a file that is no database.
        {"two folders, no backup yet", true, false},
    };
    const QString ini = program + "/Lumora.ini";
    const QByteArray goodIni = contents(ini);
    auto everyFile = [this] {
        QMap<QString, QByteArray> files;
        for (const QString& folder : {working, data})
            for (const QString& f : QDir(folder).entryList(QDir::Files))
                files[folder + "/" + f] = contents(folder + "/" + f);
        return files;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        emptyFolders();
        writeFile(ini, goodIni);
        platform::ProgramSettings::reload();
        sessionData.dbPath = c.twoFolders ? data : working;
        const QString db = sessionData.dbPath + "/LexaDB000.mdb", backup = sessionData.dbPath + "/LexaDB000BackUp";
        makeDb(sessionData.dbPath, "LexaDB000.mdb", {logonRow(QVariant()), studyRow(31)});
        ASSERT_EQ(signIn("000", "", screen), SignInResult::SignedIn);
        if (!c.backup)
            QFile::remove(backup);

        // One digit of the password changed.
        QByteArray changed = goodIni;
        const qsizetype at = changed.indexOf("password=") + 9;
        changed[at] = changed[at] == '7' ? '8' : '7';
        writeFile(ini, changed);
        platform::ProgramSettings::reload();
        const QMap<QString, QByteArray> before = everyFile();

        dialogs->shown.clear();
        screen.monthRollsOver = true;
        EXPECT_EQ(signIn("000", "", screen), SignInResult::Stopped);
        screen.monthRollsOver = false;
        ASSERT_EQ(dialogs->messages().size(), 1);
        if (c.backup) {
            EXPECT_EQ(dialogs->messages().first(), keyRefusedMessage(db));
            EXPECT_TRUE(dialogs->messages().first().contains(db));
            EXPECT_TRUE(dialogs->messages().first().contains(ini));
            EXPECT_TRUE(dialogs->messages().first().contains("学習データは変更していません。"));
        } else {
            EXPECT_TRUE(dialogs->messages().first().endsWith("バックアップ " + backup + " はまだありません。"));
        }
        EXPECT_EQ(everyFile(), before);
    }
    writeFile(ini, goodIni);
}

// Lumora started twice on one computer (a double-click twice): the second cannot sign the same learner
// in while the first holds them, and touches none of their files; a first Lumora that was killed holds
// nothing.
TEST_F(SignInTest, ASecondLumoraCannotSignInTheSameLearner)
{
    makeDb(data, "LexaDB000.mdb", {logonRow(QVariant()), studyRow(31)});
    const QString lock = signedInLockPath("000");
    QProcess first;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LUMORA_HOLD_LOCK", lock);
    first.setProcessEnvironment(env);
    first.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=SignedInElsewhere.Child"});
    ASSERT_TRUE(first.waitForStarted());
    QElapsedTimer waited;
    waited.start();
    while (!QFileInfo::exists(lock + ".held") && waited.elapsed() < 20000)
        QThread::msleep(5);
    ASSERT_TRUE(QFileInfo::exists(lock + ".held"));

    EXPECT_EQ(signIn("000", "", screen), SignInResult::Stopped);
    EXPECT_EQ(dialogs->messages(), QStringList{"ユーザーID \"000\" は、このパソコンで動いているもう一つの Lumora でサインインしています。\r\n"
                                               "そちらを終了してから、もう一度サインインして下さい。"});
    EXPECT_FALSE(QFileInfo::exists(working + "/LexaDB000.mdb"));
    // Another learner on the same computer is not held.
    makeDb(data, "LexaDB001.mdb", {logonRow(QVariant())});
    EXPECT_EQ(signIn("001", "", screen), SignInResult::SignedIn);

    ::kill(pid_t(first.processId()), SIGKILL);
    first.waitForFinished();
    dialogs->shown.clear();
    EXPECT_EQ(signIn("000", "", screen), SignInResult::SignedIn);
    EXPECT_TRUE(dialogs->messages().isEmpty()) << qPrintable(dialogs->messages().join("|"));
}

// A working history that no longer begins with what it was copied in as (emptied, removed or replaced
// while the drill ran, as a second Lumora on the same working copies did) is merged with the data
// folder's, which keeps every line it had, and the learner is told.
TEST_F(SignInTest, AWorkingHistoryThatLostLinesIsMergedNotCopiedOver)
{
    const QStringList history = {"line 1", "line 2"}, conditions = {"2026/12/01 one", "2026/12/02 two"};
    struct Case {
        const char* name;
        const char* file;
        std::function<void(const QString&)> damage;
    } cases[] = {
        {"the study history emptied", "LexaHistory000", [](const QString& f) { writeFile(f, ""); }},
        {"the study history removed", "LexaHistory000", [](const QString& f) { QFile::remove(f); }},
        {"the study history's first line gone", "LexaHistory000", [](const QString& f) { writeFile(f, "line 2\r\n"); }},
        {"the condition history removed", "LexaCond000", [](const QString& f) { QFile::remove(f); }},
        {"the condition history replaced", "LexaCond000", [](const QString& f) { writeFile(f, "2026/12/03 other\r\n"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        emptyFolders();
        makeDb(data, "LexaDB000.mdb", {logonRow(QVariant()), studyRow(31)});
        ASSERT_TRUE(platform::writeCp932Lines(data + "/LexaHistory000", history).ok());
        ASSERT_TRUE(platform::writeCp932Lines(data + "/LexaCond000", conditions).ok());
        ASSERT_EQ(signIn("000", "", screen), SignInResult::SignedIn);
        const QString damaged = working + "/" + c.file;
        c.damage(damaged);
        QStringList left;
        platform::readCp932Lines(damaged, left);

        sessionClock.開始時刻 = platform::Clock::Now().addSecs(-600);
        ASSERT_NO_FATAL_FAILURE(openForTheSave(working));
        ASSERT_TRUE(saveSessionResults(storing(32)).stored);
        const CopyBack back = copyWorkingCopiesBack();
        EXPECT_TRUE(back.failures.isEmpty());
        EXPECT_EQ(back.note, "作業フォルダの " + damaged + " には、データフォルダからコピーした行の一部がなかったので、"
                                                         "上書きせずにデータフォルダの行と合わせました。");
        for (const char* file : {"LexaHistory000", "LexaCond000"}) {
            SCOPED_TRACE(file);
            const QStringList before = QString(file) == "LexaCond000" ? conditions : history;
            QStringList after;
            platform::readCp932Lines(data + "/" + file, after);
            // Every line the data folder had, the ones left in the damaged copy and the drill's line.
            QStringList expected = before;
            if (QString(file) == c.file)
                for (const QString& line : left)
                    if (!before.contains(line))
                        expected << line;
            ASSERT_EQ(after.size(), expected.size() + 1) << qPrintable(after.join("|"));
            for (const QString& line : expected)
                EXPECT_TRUE(after.contains(line)) << qPrintable(line);
            EXPECT_EQ(readFile(working + "/" + file), readFile(data + "/" + file));
        }
    }
}

// A and B drill alike (the same conditions on one day), and A's copy-back is killed at a write: before
// or after the data folder's history files are replaced, or while the record of what the working copies
// came from is. Whichever ends next, each drill keeps its lines in the data folder once, its rows are in
// the data folder's database or in a kept copy, and the learner is told of every kept copy.
TEST_F(SignInTest, EveryKillOfACopyBackKeepsEachDrillsLinesOnce)
{
    const QDate day(2026, 12, 10);
    using platform::ReplaceStep;
    struct Case {
        std::string name;
        bool bEndsFirst;  // else A is killed first and B ends after
        QString file;
        ReplaceStep step;
        int nth;
    };
    std::vector<Case> cases;
    const QString record = working + "/LexaCopiedFrom000", lines = record + ".lines";
    for (const bool bFirst : {false, true}) {
        const std::string order = bFirst ? "B ended first, " : "B ends after, ";
        for (const char* file : {"LexaCond000", "LexaHistory000"})
            for (const ReplaceStep step : {ReplaceStep::Created, ReplaceStep::Renamed})
                cases.push_back({order + "data " + file + (step == ReplaceStep::Created ? " made" : " renamed"), bFirst,
                                 data + "/" + file, step, 1});
        for (int n = 1; n <= 3; ++n)
            cases.push_back({order + "record renamed " + std::to_string(n), bFirst, record, ReplaceStep::Renamed, n});
        for (int n = 1; n <= 4; ++n)
            cases.push_back({order + "lines renamed " + std::to_string(n), bFirst, lines, ReplaceStep::Renamed, n});
        if (bFirst)
            cases.push_back({order + "working condition history renamed", bFirst, working + "/LexaCond000", ReplaceStep::Renamed, 1});
    }
    practiceConditions.lessonFileNow = "same.lxa";
    const StatisticsCounters counters = statisticsCounters;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(twoComputersAfresh());
        QStringList told;
        auto step = [&](const ComputerStep& s) {
            statisticsCounters = counters;
            QString said;
            runComputerStep(s, said);
            told << said;
        };
        ASSERT_NO_FATAL_FAILURE(step({'A', 0, {}, false}));
        ASSERT_NO_FATAL_FAILURE(step({'A', 41, QDateTime(day, QTime(9, 0)), false}));
        ASSERT_NO_FATAL_FAILURE(step({'A', 0, {}, false}));
        ASSERT_NO_FATAL_FAILURE(step({'B', 0, {}, false}));
        if (c.bEndsFirst) {
            ASSERT_NO_FATAL_FAILURE(step({'B', 43, QDateTime(day, QTime(10, 30)), false}));
        }

        // A's drill is saved, and its copy-back killed.
        statisticsCounters = counters;
        ASSERT_NO_FATAL_FAILURE(saveADrillOnA(working, 42, QDateTime(day, QTime(11, 0))));
        ASSERT_NO_FATAL_FAILURE(killACopyBackAt(working, data, c.file, c.step, c.nth));

        if (!c.bEndsFirst) {
            ASSERT_NO_FATAL_FAILURE(step({'B', 43, QDateTime(day, QTime(11, 30)), false}));
        }
        ASSERT_NO_FATAL_FAILURE(step({'A', 0, {}, false}));

        QList<QByteArray> history, conditionLines;
        ASSERT_TRUE(platform::readLineBytes(data + "/LexaHistory000", history).ok());
        ASSERT_TRUE(platform::readLineBytes(data + "/LexaCond000", conditionLines).ok());
        EXPECT_EQ(history.size(), 4) << history.join("|").left(300).toStdString();
        EXPECT_EQ(conditionLines.size(), 3);
        EXPECT_EQ(QSet<QByteArray>(history.begin() + 1, history.end()).size(), 3);
        EXPECT_EQ(readFile(working + "/LexaHistory000"), readFile(data + "/LexaHistory000"));
        EXPECT_EQ(readFile(working + "/LexaCond000"), readFile(data + "/LexaCond000"));
        // Both drills' rows: one in the data folder's database, the other in a kept copy the learner was
        // told of, kept once however often a copy-back met it.
        QSet<int> counts{studyCount(data + "/LexaDB000.mdb")};
        const QStringList keptCopies = QDir(data).entryList({"LexaDB000.mdb.unmerged-saved-*"}, QDir::Files);
        EXPECT_EQ(keptCopies.size(), 1) << qPrintable(keptCopies.join("|"));
        for (const QString& kept : keptCopies) {
            counts << studyCount(data + "/" + kept);
            EXPECT_TRUE(told.join("|").contains(data + "/" + kept + " ")) << qPrintable(told.join("|"));
        }
        EXPECT_TRUE(counts.contains(42) && counts.contains(43));
    }
    statisticsCounters = counters;
    sessionData.dbPathDefault = working;
}

// A missing or damaged record of the base (the lines beside LexaCopiedFrom000, as an earlier version
// left none, or cut, emptied, garbled, huge, of another learner, naming lines neither copy holds, a
// length far beyond the file's): two drills alike then keep one condition line, and the learner is told
// only what is certain. No damage aborts the copy-back.
TEST_F(SignInTest, WithoutItsBaseTheMergeSaysOnlyWhatIsCertain)
{
    const QDate day(2026, 12, 10);
    const QString lines = working + "/LexaCopiedFrom000.lines";
    struct Case {
        const char* name;
        std::function<void()> damage;
        bool baseKnown;
        bool conditionBaseKnown;
    } cases[] = {
        {"whole", [] {}, true, true},
        {"absent", [&] { QFile::remove(lines); }, false, false},
        {"emptied", [&] { writeFile(lines, ""); }, false, false},
        {"cut short", [&] { writeFile(lines, readFile(lines).chopped(5)); }, false, false},
        {"garbage", [&] { writeFile(lines, QByteArray(3000, '\x8f')); }, false, false},
        {"10 MB", [&] { writeFile(lines, readFile(lines) + QByteArray(10 << 20, 'x')); }, false, false},
        {"CR LF", [&] { writeFile(lines, readFile(lines).replace("\n", "\r\n")); }, false, false},
        {"of another learner", [&] {
             const QByteArray other = "2026/11/01 another learner\r\n";
             const QByteArray digest = QCryptographicHash::hash(other, QCryptographicHash::Blake2b_256).toHex();
             QByteArray bytes = readFile(lines);
             const qsizetype second = bytes.indexOf('\n') + 1;
             bytes = bytes.left(second) + digest + " " + QByteArray::number(other.size()) + "\n-\n" + other;
             writeFile(lines, bytes);
         }, false, false},
        // The study history's length: the file reads whole, and the length is the working copy's to hold.
        {"a study history's length of 12 digits", [&] {
             QByteArray bytes = readFile(lines);
             bytes = bytes.left(bytes.indexOf(' ') + 1) + "999999999999" + bytes.mid(bytes.indexOf('\n'));
             writeFile(lines, bytes);
         }, false, true},
    };
    const QString both = "履歴ファイルには両方の練習の行を入れました。";
    const QString uncertain = "前回コピーした時の記録が無いか読めなかったので、同じ内容の行は一つにしてあります。";
    practiceConditions.lessonFileNow = "same.lxa";
    const StatisticsCounters counters = statisticsCounters;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(twoComputersAfresh());
        // An earlier line, so that the base is one the record alone cannot tell.
        ASSERT_TRUE(platform::writeCp932Lines(data + "/LexaCond000", {"2026/12/01 earlier"}).ok());
        QString told;
        for (const ComputerStep& s : std::vector<ComputerStep>{{'A', 0, {}, false}, {'B', 0, {}, false},
                                                               {'B', 43, QDateTime(day, QTime(10, 0)), false}}) {
            statisticsCounters = counters;
            ASSERT_NO_FATAL_FAILURE(runComputerStep(s, told));
        }
        c.damage();
        statisticsCounters = counters;
        ASSERT_NO_FATAL_FAILURE(runComputerStep({'A', 42, QDateTime(day, QTime(11, 0)), false}, told));
        QList<QByteArray> conditionLines;
        ASSERT_TRUE(platform::readLineBytes(data + "/LexaCond000", conditionLines).ok());
        EXPECT_EQ(conditionLines.size(), c.conditionBaseKnown ? 3 : 2);
        EXPECT_EQ(told.contains(both), c.baseKnown) << qPrintable(told);
        EXPECT_EQ(told.contains(uncertain), !c.baseKnown) << qPrintable(told);
    }
    statisticsCounters = counters;
    sessionData.dbPathDefault = working;
}

// The data folder cannot be reached at sign-in while the last drill's results wait in the working copies
// (their copy-back failed): the learner signs in on them, is told so, and they go back at the next
// sign-in that reaches the data folder.
TEST_F(SignInTest, AMissingDataFolderSignsInOnTheWaitingResults)
{
    const QString workingDb = working + "/LexaDB000.mdb";
    ASSERT_NO_FATAL_FAILURE(signInOnAFreshCopy());
    markWorkingCopiesNewer();
    setStudyCount(workingDb, 32);
    ASSERT_TRUE(platform::appendCp932Lines(working + "/LexaHistory000", {"line 2"}).ok());
    const QString moved = root.filePath("unplugged");
    ASSERT_TRUE(QDir().rename(data, moved));

    dialogs->shown.clear();
    EXPECT_EQ(signIn("000", "", screen), SignInResult::SignedIn);
    EXPECT_EQ(dialogs->messages(), QStringList{"データフォルダ " + data + " が見つからないので、作業フォルダ " + working
                                               + " の新しい学習データのままサインインします。\r\n"
                                                 "前回の練習の結果は、次にデータフォルダが使えるときにコピーします。"});
    EXPECT_EQ(studyCount(workingDb), 32);
    EXPECT_TRUE(QFileInfo::exists(copyBackMarkerPath()));

    ASSERT_TRUE(QDir().rename(moved, data));
    dialogs->shown.clear();
    EXPECT_EQ(signIn("000", "", screen), SignInResult::SignedIn);
    ASSERT_EQ(dialogs->messages().size(), 1);
    EXPECT_TRUE(dialogs->messages().first().startsWith("前回の練習の結果がデータフォルダ " + data)) << qPrintable(dialogs->messages().first());
    EXPECT_EQ(studyCount(data + "/LexaDB000.mdb"), 32);
    EXPECT_EQ(readFile(data + "/LexaHistory000"), "line 1\r\nline 2\r\n");
}

// Two copy-backs in the same minute: the drill saved later goes on in the data folder, whichever
// computer signs in after, by the full times of the files.
TEST_F(SignInTest, OfTwoDrillsSavedInOneMinuteTheLaterGoesOn)
{
    ASSERT_NO_FATAL_FAILURE(twoComputersAfresh());
    QString told;
    const QDate day(2026, 12, 10);
    ASSERT_NO_FATAL_FAILURE(runComputerStep({'A', 0, {}, false}, told));
    ASSERT_NO_FATAL_FAILURE(runComputerStep({'B', 0, {}, false}, told));
    ASSERT_NO_FATAL_FAILURE(runComputerStep({'A', 41, QDateTime(day, QTime(11, 30, 5)), true}, told));
    ASSERT_NO_FATAL_FAILURE(runComputerStep({'B', 42, QDateTime(day, QTime(11, 30, 40)), false}, told));
    // The files carry the times the drills were saved (the test runs faster than a minute).
    const QDateTime aSaved(day, QTime(11, 30, 5)), bSaved(day, QTime(11, 30, 41));
    for (const auto& [file, when] : {std::pair{working + "/LexaDB000.mdb", aSaved}, std::pair{data + "/LexaDB000.mdb", bSaved}}) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite) && f.setFileTime(when, QFileDevice::FileModificationTime));
    }
    ASSERT_NO_FATAL_FAILURE(runComputerStep({'A', 0, {}, false}, told));
    EXPECT_EQ(studyCount(data + "/LexaDB000.mdb"), 42);
    const QStringList kept = QDir(data).entryList({"LexaDB000.mdb.unmerged-saved-*"}, QDir::Files);
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(studyCount(data + "/" + kept.first()), 41);
    sessionData.dbPathDefault = working;
}

// The lock file cannot be used: a folder of its name stops the sign-in with one message that names it
// and says what to do, and nothing is copied. A working folder whose file system takes no locks is told
// once a run, and the learner signs in.
TEST_F(SignInTest, ALockFileThatCannotBeUsedStopsTheSignInAndNoLocksIsToldOnce)
{
    makeDb(data, "LexaDB000.mdb", {logonRow(QVariant()), studyRow(31)});
    const QString lock = signedInLockPath("000");
    ASSERT_TRUE(QDir().mkpath(lock));
    EXPECT_EQ(signIn("000", "", screen), SignInResult::Stopped);
    EXPECT_EQ(dialogs->messages(),
              QStringList{"サインイン中の印にするファイル " + lock + " を開くことも作り直すこともできないので、サインインできません。\r\n"
                          "同じ名前のフォルダがあります。そのフォルダを別の場所に移すか削除してから、もう一度サインインして下さい。\r\n"
                          "学習データは変更していません。"});
    EXPECT_FALSE(QFileInfo::exists(working + "/LexaDB000.mdb"));

    ASSERT_TRUE(QDir(lock).removeRecursively());
    platform::refuseLocksForTests(lock);
    for (int signIns = 0; signIns < 2; ++signIns) {
        SCOPED_TRACE(signIns);
        dialogs->shown.clear();
        EXPECT_EQ(signIn("000", "", screen), SignInResult::SignedIn);
        const QStringList told = {"作業フォルダ " + working + " はファイルをロックできない場所なので、同じ学習者が二つの Lumora で"
                                  "同時にサインインしても止められません。\r\nLumora を同時に二つ起動しないで下さい。"};
        EXPECT_EQ(dialogs->messages(), signIns == 0 ? told : QStringList{});
    }
    platform::clearRefusedLocksForTests();
}

// The data folder is swapped for an empty one while a drill's results wait (another stick, a share made
// anew): the learner is told that its database is gone as they go there. When the real one comes back,
// the copy-in replaces nothing the data folder lacks: the history files take the working copies' lines
// (or the learner is told that a drill ended on the other one has its lines only there), the older
// database is kept beside the newer, and the learner is told where each is. An empty data folder
// without waiting results stops the sign-in and says so.
TEST_F(SignInTest, ADataFolderSwappedForAnEmptyOneAndBackLosesNoDrill)
{
    const QDate day(2026, 12, 10);
    const QString dataDb = data + "/LexaDB000.mdb", real = root.filePath("real"), other = root.filePath("other");
    const QString lost = "データフォルダ " + data + " には、前回あった学習データベース " + dataDb + " がありません。";
    // The database keeps every drill's lines, and the sign-in brings them into the real one's history
    // files; a drill saved by an earlier version (no lines kept) is named with where its lines are.
    struct Case {
        const char* name;
        bool drillEndedOnTheOther, keptByAnEarlierVersion;
        int countAfter, historyLines, conditionLines;
    } cases[] = {
        {"signed in on the other one only", false, false, 42, 2, 1},
        {"a drill ended on the other one", true, false, 43, 3, 2},
        {"a drill ended on the other one, saved by an earlier version", true, true, 43, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(twoComputersAfresh());
        QDir(real).removeRecursively();
        QDir(other).removeRecursively();
        QString told;
        ASSERT_NO_FATAL_FAILURE(runComputerStep({'A', 0, {}, false}, told));
        ASSERT_NO_FATAL_FAILURE(runComputerStep({'A', 42, QDateTime(day, QTime(10, 0)), true}, told));

        ASSERT_TRUE(QDir().rename(data, real));
        ASSERT_TRUE(QDir().mkpath(data));
        dialogs->shown.clear();
        ASSERT_EQ(signIn("000", "", screen), SignInResult::SignedIn);
        EXPECT_EQ(dialogs->messages(), QStringList{lost + "（別のデータフォルダかもしれません。）前回の練習の結果がデータフォルダ " + data
                                                   + " にコピーされていなかったので、今コピーしました。"});
        if (c.drillEndedOnTheOther) {
            ASSERT_NO_FATAL_FAILURE(runComputerStep({'A', 43, QDateTime(day, QTime(11, 0)), false}, told));
        }
        if (c.keptByAnEarlierVersion) {
            ASSERT_NO_FATAL_FAILURE(removeKeptLines(working + "/LexaDB000.mdb", 1));
        }

        // The real one comes back, as it was before the drill.
        ASSERT_TRUE(QDir().rename(data, other));
        ASSERT_TRUE(QDir().rename(real, data));
        QFile realDb(dataDb);
        ASSERT_TRUE(realDb.open(QIODevice::ReadWrite)
                    && realDb.setFileTime(QDateTime(day.addDays(-9), QTime(9, 0)), QFileDevice::FileModificationTime));
        realDb.close();
        dialogs->shown.clear();
        ASSERT_EQ(signIn("000", "", screen), SignInResult::SignedIn);
        ASSERT_EQ(dialogs->messages().size(), 1);
        const QString message = dialogs->messages().first();
        EXPECT_TRUE(message.startsWith("データフォルダ " + data + " の学習データには、このパソコンで前にコピーした練習の結果が入っていませんでした"))
            << qPrintable(message);
        const QString elsewhere = "2026/12/10 11:00 に終えた練習の履歴の行（学習履歴と条件履歴）は作業フォルダに残っていなかったので、"
                                  "その練習を終えたときに " + data + " にあったデータフォルダ（別のUSBメモリなど）の LexaHistory000 と "
                                  "LexaCond000 にだけあります。";
        EXPECT_EQ(message.contains(elsewhere), c.keptByAnEarlierVersion) << qPrintable(message);
        EXPECT_FALSE(message.contains("にだけあります") && !c.keptByAnEarlierVersion) << qPrintable(message);
        EXPECT_EQ(studyCount(dataDb), c.countAfter);
        const QStringList kept = QDir(data).entryList({"LexaDB000.mdb.unmerged-saved-*"}, QDir::Files);
        ASSERT_EQ(kept.size(), 1);
        EXPECT_EQ(studyCount(data + "/" + kept.first()), 31);
        EXPECT_TRUE(message.contains(data + "/" + kept.first() + " ")) << qPrintable(message);
        QList<QByteArray> history, conditions;
        ASSERT_TRUE(platform::readLineBytes(data + "/LexaHistory000", history).ok());
        platform::readLineBytes(data + "/LexaCond000", conditions);
        EXPECT_EQ(history.size(), c.historyLines);
        EXPECT_EQ(history.first(), "line 1");
        EXPECT_EQ(conditions.size(), c.conditionLines);
        EXPECT_TRUE(std::is_sorted(history.begin() + 1, history.end(), [](const QByteArray& a, const QByteArray& b) {
            return studyHistoryLineTime(a) < studyHistoryLineTime(b);
        }));
        EXPECT_EQ(readFile(working + "/LexaHistory000"), readFile(data + "/LexaHistory000"));
        // Then nothing more is told.
        dialogs->shown.clear();
        ASSERT_EQ(signIn("000", "", screen), SignInResult::SignedIn);
        EXPECT_TRUE(dialogs->messages().isEmpty()) << qPrintable(dialogs->messages().join("|"));
    }

    // An empty one again, with nothing waiting: the sign-in stops, and nothing is written there.
    ASSERT_TRUE(QDir().rename(data, real + "2"));
    ASSERT_TRUE(QDir().mkpath(data));
    dialogs->shown.clear();
    EXPECT_EQ(signIn("000", "", screen), SignInResult::Stopped);
    EXPECT_EQ(dialogs->messages(), QStringList{"ユーザーID \"000\" は未登録です。\r\n" + lost
                                               + "データフォルダ（USBメモリなど）が前と同じものか確かめて下さい。\r\n作業フォルダ " + working
                                               + " の学習データは変更していません。"});
    EXPECT_TRUE(QDir(data).isEmpty());
    EXPECT_EQ(studyCount(working + "/LexaDB000.mdb"), 43);
}

// A kept copy the learner has not been told of is shown before it is listed as told: a kill between
// the two names it again at the next sign-in, never not at all; once listed it is not named again.
TEST_F(SignInTest, AKeptCopyIsShownBeforeItIsListedAsToldAndThenNotAgain)
{
    using platform::ReplaceStep;
    struct Case {
        const char* name;
        ReplaceStep step;
        bool namedAgain;
    } cases[] = {
        {"killed before the list took its place", ReplaceStep::Created, true},
        {"killed once it had", ReplaceStep::Renamed, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(signInOnAFreshCopy());
        const QString kept = data + "/LexaDB000.mdb.unmerged-saved-20261210-1000", shown = root.filePath("shown");
        ASSERT_TRUE(QFile::copy(data + "/LexaDB000.mdb", kept));
        ASSERT_NO_FATAL_FAILURE(setStudyCount(kept, 30));
        QFile::remove(shown);
        // The sign-in of another Lumora, as after this one has ended.
        platform::releaseFileLock(signedInLockPath("000"));
        ASSERT_NO_FATAL_FAILURE(runChildToItsKill("KilledToldList.Child", {{"LUMORA_TOLD_PROGRAM", program},
                                                                           {"LUMORA_TOLD_USER", root.filePath("user")},
                                                                           {"LUMORA_TOLD_WORKING", working},
                                                                           {"LUMORA_TOLD_DATA", data},
                                                                           {"LUMORA_TOLD_SHOWN", shown},
                                                                           {"LUMORA_TOLD_STEP", QString::number(int(c.step))}}));
        EXPECT_TRUE(QString::fromUtf8(readFile(shown)).contains(kept + " ")) << readFile(shown).toStdString();

        for (const bool named : {c.namedAgain, false}) {
            dialogs->shown.clear();
            ASSERT_EQ(signIn("000", "", screen), SignInResult::SignedIn);
            EXPECT_EQ(dialogs->messages().join("|").contains(kept), named) << qPrintable(dialogs->messages().join("|"));
        }
    }
}

// The list of the kept copies told cannot be written (a data folder that refuses it): the learner is
// told what that means, and the copy is named again at the next sign-in.
TEST_F(SignInTest, AToldListThatCannotBeWrittenIsSaidAndTheCopyNamedAgain)
{
    ASSERT_NO_FATAL_FAILURE(signInOnAFreshCopy());
    const QString kept = data + "/LexaDB000.mdb.unmerged-saved-20261210-1000", list = data + "/LexaKeptTold000";
    ASSERT_TRUE(QFile::copy(data + "/LexaDB000.mdb", kept));
    ASSERT_NO_FATAL_FAILURE(setStudyCount(kept, 30));
    platform::refuseWritesForTests(list);
    for (int signIns = 0; signIns < 2; ++signIns) {
        SCOPED_TRACE(signIns);
        dialogs->shown.clear();
        ASSERT_EQ(signIn("000", "", screen), SignInResult::SignedIn);
        ASSERT_EQ(dialogs->messages().size(), 2) << qPrintable(dialogs->messages().join("|"));
        EXPECT_TRUE(dialogs->messages()[0].contains(kept + " "));
        EXPECT_EQ(dialogs->messages()[1], "データフォルダの " + list + " に書き込めなかったので、残してあるファイルのことは、"
                                                                  "次のサインインか練習の終わりにもう一度お知らせします。");
    }
    platform::clearRefusedWritesForTests();
}

// A copy-back killed just after a history file took its place in the data folder, the file then given
// another time (touched, or copied off the stick and back): the next sign-in knows the file for its own
// by its bytes, and the drill keeps one line, with nothing said of another computer.
TEST_F(SignInTest, AFileRestampedAfterAKilledCopyBackIsKnownByItsBytes)
{
    const QDate day(2026, 12, 10);
    const StatisticsCounters counters = statisticsCounters;
    for (const Restamp& c : restamps) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(twoComputersAfresh());
        QString told;
        statisticsCounters = counters;
        ASSERT_NO_FATAL_FAILURE(runComputerStep({'A', 0, {}, false}, told));
        ASSERT_NO_FATAL_FAILURE(saveADrillOnA(working, 42, QDateTime(day, QTime(11, 0))));
        const QString file = data + "/" + c.file;
        ASSERT_NO_FATAL_FAILURE(killACopyBackAt(working, data, file, platform::ReplaceStep::Renamed));

        ASSERT_NO_FATAL_FAILURE(restamp(file, c.copiedOutAndBack));
        dialogs->shown.clear();
        ASSERT_EQ(signIn("000", "", screen), SignInResult::SignedIn);
        EXPECT_FALSE(dialogs->messages().join("|").contains("ほかのパソコン")) << qPrintable(dialogs->messages().join("|"));
        QList<QByteArray> history, conditions;
        ASSERT_TRUE(platform::readLineBytes(data + "/LexaHistory000", history).ok());
        ASSERT_TRUE(platform::readLineBytes(data + "/LexaCond000", conditions).ok());
        EXPECT_EQ(history.size(), 2) << history.join("|").left(300).toStdString();
        EXPECT_EQ(conditions.size(), 1);
        EXPECT_EQ(studyCount(data + "/LexaDB000.mdb"), 42);
        EXPECT_TRUE(QDir(data).entryList({"LexaDB000.mdb.unmerged-saved-*"}, QDir::Files).isEmpty());
    }
    statisticsCounters = counters;
}

// The record of what the working copies came from cannot be written after a copy-back: it goes with the
// lines beside it, so that the next copy-back (after F7) takes nothing for another computer's drill.
TEST_F(SignInTest, ARecordThatCannotBeWrittenLeavesNoStaleBase)
{
    const QDate day(2026, 12, 10);
    ASSERT_NO_FATAL_FAILURE(twoComputersAfresh());
    QString told;
    ASSERT_NO_FATAL_FAILURE(runComputerStep({'A', 0, {}, false}, told));
    platform::refuseWritesForTests(working + "/LexaCopiedFrom000");
    ASSERT_NO_FATAL_FAILURE(runComputerStep({'A', 41, QDateTime(day, QTime(10, 0)), false, true}, told));
    platform::clearRefusedWritesForTests();
    EXPECT_FALSE(QFileInfo::exists(working + "/LexaCopiedFrom000.lines"));
    told.clear();
    ASSERT_NO_FATAL_FAILURE(runComputerStep({'A', 42, QDateTime(day, QTime(11, 0)), false}, told));
    EXPECT_TRUE(told.isEmpty()) << qPrintable(told);
    EXPECT_TRUE(QDir(data).entryList({"LexaDB000.mdb.unmerged-saved-*"}, QDir::Files).isEmpty());
    EXPECT_EQ(studyCount(data + "/LexaDB000.mdb"), 42);
    QList<QByteArray> history, conditions;
    ASSERT_TRUE(platform::readLineBytes(data + "/LexaHistory000", history).ok());
    ASSERT_TRUE(platform::readLineBytes(data + "/LexaCond000", conditions).ok());
    EXPECT_EQ(history.size(), 3);
    EXPECT_EQ(conditions.size(), 2);
}

// A working history converted to LF line ends (an editor) goes back to the data folder with CR LF.
TEST_F(SignInTest, HistoryFilesGoBackWithCrLfWhateverTheWorkingCopyHolds)
{
    ASSERT_NO_FATAL_FAILURE(twoComputersAfresh());
    ASSERT_TRUE(platform::writeCp932Lines(data + "/LexaHistory000", {"line 1", "line 2", "line 3"}).ok());
    QString told;
    ASSERT_NO_FATAL_FAILURE(runComputerStep({'A', 0, {}, false}, told));
    writeFile(working + "/LexaHistory000", readFile(working + "/LexaHistory000").replace("\r\n", "\n"));
    ASSERT_NO_FATAL_FAILURE(runComputerStep({'A', 41, QDateTime(QDate(2026, 12, 10), QTime(10, 0)), false}, told));
    const QByteArray written = readFile(data + "/LexaHistory000");
    EXPECT_TRUE(written.startsWith("line 1\r\nline 2\r\nline 3\r\n000     2")) << written.left(40).toStdString();
    EXPECT_FALSE(QByteArray(written).replace("\r\n", "").contains('\n'));
    EXPECT_TRUE(written.endsWith("\r\n"));
}

// A data folder put back to an earlier copy of itself (a backup) after two drills: the sign-in goes on
// with the working database and gives the history files every drill's lines, once and in time order.
// A database there that is only an earlier state of the working one (every drill it keeps is kept in
// the working one) is replaced, not kept aside; one from before any drill's lines were kept is kept
// aside and named, as nothing tells what it holds.
TEST_F(SignInTest, ADataFolderPutBackToABackupGetsEveryDrillsLinesOnce)
{
    const QDate day(2026, 12, 10);
    const QString backup = root.filePath("backup");
    struct Case {
        const char* name;
        bool backupAfterTheFirstDrill;
        int keptCopies;
        void (*changeBackup)(const QString& database) = nullptr;
    } cases[] = {
        {"the backup made after the first drill", true, 0},
        {"the backup made before any drill", false, 1},
        // Then it holds something the working one lacks: no earlier state of it.
        {"the backup after the first drill, its password row since changed", true, 1,
         [](const QString& database) { setLogonPassword(database, QStringLiteral("other")); }},
        {"the backup after the first drill, its drill's condition line since changed", true, 1, changeNewestKeptCondition},
    };
    auto copyFolder = [](const QString& from, const QString& to) {
        QDir(to).removeRecursively();
        QDir().mkpath(to);
        for (const QString& name : QDir(from).entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(from + "/" + name, to + "/" + name));
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(twoComputersAfresh());
        QString told;
        ASSERT_NO_FATAL_FAILURE(runComputerStep({'A', 0, {}, false}, told));
        if (!c.backupAfterTheFirstDrill) {
            ASSERT_NO_FATAL_FAILURE(copyFolder(data, backup));
        }
        ASSERT_NO_FATAL_FAILURE(runComputerStep({'A', 41, QDateTime(day, QTime(10, 0)), false}, told));
        if (c.backupAfterTheFirstDrill) {
            ASSERT_NO_FATAL_FAILURE(copyFolder(data, backup));
        }
        ASSERT_NO_FATAL_FAILURE(runComputerStep({'A', 0, {}, false}, told));
        ASSERT_NO_FATAL_FAILURE(runComputerStep({'A', 42, QDateTime(day, QTime(11, 0)), false}, told));
        const QList<QByteArray> history = linesOf(data + "/LexaHistory000"), conditions = linesOf(data + "/LexaCond000");
        ASSERT_EQ(history.size(), 3);
        ASSERT_EQ(conditions.size(), 2);

        QDir(data).removeRecursively();
        ASSERT_NO_FATAL_FAILURE(copyFolder(backup, data));
        if (c.changeBackup) {
            ASSERT_NO_FATAL_FAILURE(c.changeBackup(data + "/LexaDB000.mdb"));
        }
        // Its database holds no statistics: it is as old as its file.
        QFile restored(data + "/LexaDB000.mdb");
        ASSERT_TRUE(restored.open(QIODevice::ReadWrite)
                    && restored.setFileTime(QDateTime(day.addDays(-9), QTime(9, 0)), QFileDevice::FileModificationTime));
        restored.close();
        dialogs->shown.clear();
        ASSERT_EQ(signIn("000", "", screen), SignInResult::SignedIn);
        const QString message = dialogs->messages().join("|");
        EXPECT_EQ(dialogs->messages().size(), 1) << qPrintable(message);
        EXPECT_EQ(message.contains("unmerged-saved"), c.keptCopies > 0) << qPrintable(message);
        EXPECT_FALSE(message.contains("にだけあります")) << qPrintable(message);
        // Only what happened: nothing kept aside is said to be kept.
        EXPECT_EQ(message.contains("このパソコンの学習データをデータフォルダにコピーしました。"), c.keptCopies == 0) << qPrintable(message);
        EXPECT_EQ(message.contains("残しました"), c.keptCopies > 0) << qPrintable(message);
        EXPECT_EQ(QDir(data).entryList({"LexaDB000.mdb.unmerged-saved-*"}, QDir::Files).size(), c.keptCopies);
        EXPECT_EQ(studyCount(data + "/LexaDB000.mdb"), 42);
        EXPECT_EQ(linesOf(data + "/LexaHistory000"), history);
        EXPECT_EQ(linesOf(data + "/LexaCond000"), conditions);
        EXPECT_EQ(readFile(working + "/LexaHistory000"), readFile(data + "/LexaHistory000"));

        // Then nothing more is told or written.
        dialogs->shown.clear();
        ASSERT_EQ(signIn("000", "", screen), SignInResult::SignedIn);
        EXPECT_TRUE(dialogs->messages().isEmpty()) << qPrintable(dialogs->messages().join("|"));
        EXPECT_EQ(linesOf(data + "/LexaHistory000"), history);
        EXPECT_EQ(linesOf(data + "/LexaCond000"), conditions);
    }
}

// A data folder put back to a backup from before A's drill, then drilled on by B: at A's next sign-in
// B's database goes on over A's working copy, and A's drill, whose history lines only A's working
// database still kept (the drill's end removed A's history files), gets them into the history files.
TEST_F(SignInTest, TheLinesOfTheWorkingDatabaseReplacedAtSignInReachTheHistoryFiles)
{
    const QDate day(2026, 12, 10);
    const QString backup = root.filePath("backup");
    auto copyFolder = [](const QString& from, const QString& to) {
        QDir(to).removeRecursively();
        QDir().mkpath(to);
        for (const QString& name : QDir(from).entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(from + "/" + name, to + "/" + name));
    };
    ASSERT_NO_FATAL_FAILURE(twoComputersAfresh());
    ASSERT_NO_FATAL_FAILURE(copyFolder(data, backup));
    QString told;
    ASSERT_NO_FATAL_FAILURE(runComputerStep({'A', 0, {}, false}, told));
    ASSERT_NO_FATAL_FAILURE(runComputerStep({'A', 41, QDateTime(day, QTime(10, 0)), false}, told));
    const QByteArray drillOfA = linesOf(data + "/LexaHistory000").value(1);
    ASSERT_EQ(studyHistoryLineTime(drillOfA), "2026/12/1010:00");
    ASSERT_FALSE(QFileInfo::exists(working + "/LexaHistory000"));

    QDir(data).removeRecursively();
    ASSERT_NO_FATAL_FAILURE(copyFolder(backup, data));
    ASSERT_NO_FATAL_FAILURE(runComputerStep({'B', 0, {}, false}, told));
    ASSERT_NO_FATAL_FAILURE(runComputerStep({'B', 43, QDateTime(day, QTime(11, 0)), false}, told));

    told.clear();
    ASSERT_NO_FATAL_FAILURE(runComputerStep({'A', 0, {}, false}, told));
    EXPECT_EQ(studyCount(data + "/LexaDB000.mdb"), 43);
    const QList<QByteArray> history = linesOf(data + "/LexaHistory000");
    ASSERT_EQ(history.size(), 3) << qPrintable(told);
    EXPECT_EQ(history[1], drillOfA);
    EXPECT_EQ(studyHistoryLineTime(history[2]), "2026/12/1011:00");
    EXPECT_EQ(linesOf(data + "/LexaCond000").size(), 2);
    EXPECT_EQ(readFile(working + "/LexaHistory000"), readFile(data + "/LexaHistory000"));
}

// Two computers: A's drill end killed as its database took the data folder's place, B's drill ended
// there (A's database kept aside), A's next sign-in killed as the study history it merged took its
// place (or the condition history its merge wrote next), that file then copied out and back or touched:
// the file that stands there with the bytes A wrote, beside the database that was there then, is A's
// write, and every drill keeps one line.
TEST_F(SignInTest, AWriteKilledAtSignInIsKnownByItsBytesWhateverItsStamp)
{
    const QDate day(2026, 12, 10);
    const StatisticsCounters counters = statisticsCounters;
    for (const Restamp& c : restamps) {
        SCOPED_TRACE(c.name);
        statisticsCounters = counters;
        ASSERT_NO_FATAL_FAILURE(twoComputersAfresh());
        QString told;
        ASSERT_NO_FATAL_FAILURE(runComputerStep({'A', 0, {}, false}, told));
        ASSERT_NO_FATAL_FAILURE(runComputerStep({'B', 0, {}, false}, told));
        ASSERT_NO_FATAL_FAILURE(saveADrillOnA(working, 41, QDateTime(day, QTime(10, 0))));
        ASSERT_NO_FATAL_FAILURE(killACopyBackAt(working, data, data + "/LexaDB000.mdb", platform::ReplaceStep::Renamed));
        ASSERT_NO_FATAL_FAILURE(runComputerStep({'B', 42, QDateTime(day, QTime(11, 0)), false}, told));

        sessionData.dbPathDefault = working;
        platform::releaseFileLock(signedInLockPath("000"));
        const QString history = data + "/LexaHistory000", conditions = data + "/LexaCond000", killedAt = data + "/" + c.file;
        ASSERT_NO_FATAL_FAILURE(runChildToItsKill("KilledToldList.Child", {{"LUMORA_TOLD_PROGRAM", program},
                                                                           {"LUMORA_TOLD_USER", root.filePath("user")},
                                                                           {"LUMORA_TOLD_WORKING", working},
                                                                           {"LUMORA_TOLD_DATA", data},
                                                                           {"LUMORA_TOLD_SHOWN", root.filePath("shown")},
                                                                           {"LUMORA_TOLD_TARGET", killedAt},
                                                                           {"LUMORA_TOLD_STEP", QString::number(int(platform::ReplaceStep::Renamed))}}));
        ASSERT_NO_FATAL_FAILURE(restamp(killedAt, c.copiedOutAndBack));
        for (const char computer : {'A', 'B', 'A'})
            ASSERT_NO_FATAL_FAILURE(runComputerStep({computer, 0, {}, false}, told));
        EXPECT_EQ(linesOf(history).size(), 3) << linesOf(history).join("|").left(400).toStdString();
        EXPECT_EQ(linesOf(conditions).size(), 2);
        EXPECT_EQ(studyCount(data + "/LexaDB000.mdb"), 42);
    }
    statisticsCounters = counters;
}

// A kept copy with the very bytes of the data folder's database holds nothing it lacks: it is listed
// as told without being named.
TEST_F(SignInTest, AKeptCopyEqualToTheDataFoldersDatabaseIsNotNamed)
{
    ASSERT_NO_FATAL_FAILURE(signInOnAFreshCopy());
    const QString kept = data + "/LexaDB000.mdb.unmerged-saved-20261210-1000";
    ASSERT_TRUE(QFile::copy(data + "/LexaDB000.mdb", kept));
    dialogs->shown.clear();
    ASSERT_EQ(signIn("000", "", screen), SignInResult::SignedIn);
    EXPECT_TRUE(dialogs->messages().isEmpty()) << qPrintable(dialogs->messages().join("|"));
    QStringList listed;
    ASSERT_TRUE(platform::readCp932Lines(data + "/LexaKeptTold000", listed).ok());
    // The names; below each, a line of its drills.
    listed.removeIf([](const QString& line) { return line.startsWith('\t'); });
    EXPECT_EQ(listed, QStringList{QFileInfo(kept).fileName()});
}

// A copy back that the data folder refuses says what the number means and what to do: the results wait.
TEST_F(SignInTest, ARefusedCopyBackSaysWhatItMeansAndWhatToDo)
{
    struct Case {
        const char* name;
        bool databaseGone;
        bool full;
        const char* meaning;
        const char* advice;
    } cases[] = {
        {"over the database there", false, false, "70：書き込みが許可されていないか、ファイルが使用中です",
         "データフォルダ（USBメモリなど）を差し込んで書き込めるようにしてから、もう一度サインインして下さい。"},
        {"where the database is gone", true, false, "76：フォルダが見つかりません。USBメモリなどが抜かれているかもしれません",
         "データフォルダ（USBメモリなど）を差し込んで書き込めるようにしてから、もう一度サインインして下さい。"},
        {"onto a full stick", false, true, "61：データフォルダ（USBメモリなど）に空きがありません",
         "データフォルダ（USBメモリなど）の要らないファイルを消すか、空きのあるものに替えてから、もう一度サインインして下さい。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(signInOnAFreshCopy());
        markWorkingCopiesNewer();
        setStudyCount(working + "/LexaDB000.mdb", 32);
        if (c.databaseGone) {
            ASSERT_TRUE(QFile::remove(data + "/LexaDB000.mdb"));
        }
        if (c.full)
            platform::fillDiskForTests(data + "/LexaDB000.mdb");
        else
            platform::refuseWritesForTests(data + "/LexaDB000.mdb");
        dialogs->shown.clear();
        ASSERT_EQ(signIn("000", "", screen), SignInResult::SignedIn);
        platform::clearRefusedWritesForTests();
        const QString message = dialogs->messages().join("|");
        EXPECT_TRUE(message.contains(data + "/LexaDB000.mdb（エラー番号 " + c.meaning + "）")) << qPrintable(message);
        EXPECT_TRUE(message.contains(QString(c.advice) + "練習の結果は作業フォルダに安全に残っていて、そのときにコピーします。"))
            << qPrintable(message);
        EXPECT_EQ(studyCount(working + "/LexaDB000.mdb"), 32);
    }
}

// A database kept aside onto a full stick is told as full (61), as every other copy there is: the
// reason comes from the copy that failed, and nothing is replaced.
TEST_F(SignInTest, AKeptCopyThatDoesNotFitIsToldAsAFullStick)
{
    const QString full = "（エラー番号 61：データフォルダ（USBメモリなど）に空きがありません）\r\n　";
    // A drill on `computer` ending at 11:00 whose copy-back finds the copy kept aside `kept` on a full disk.
    auto drillOntoAFullStick = [&](char computer, const QString& kept) {
        sessionData.dbPathDefault = computer == 'A' ? working : secondWorking();
        const QDateTime end(QDate(2026, 12, 10), QTime(11, 0));
        platform::Clock::setFixedForTests(end);
        sessionClock.開始時刻 = end.addSecs(-600);
        openForTheSave(sessionData.dbPathDefault);
        EXPECT_TRUE(saveSessionResults(storing(42)).stored);
        platform::fillDiskForTests(kept);
        const CopyBack back = copyWorkingCopiesBack();
        platform::clearRefusedWritesForTests();
        platform::Clock::clearFixedForTests();
        EXPECT_FALSE(QFileInfo::exists(kept));
        return back.failures.join("|");
    };
    {
        SCOPED_TRACE("another computer's drill kept aside");
        ASSERT_NO_FATAL_FAILURE(twoComputersAfresh());
        QString told;
        ASSERT_NO_FATAL_FAILURE(runComputerStep({'A', 0, {}, false}, told));
        ASSERT_NO_FATAL_FAILURE(runComputerStep({'B', 0, {}, false}, told));
        ASSERT_NO_FATAL_FAILURE(runComputerStep({'A', 41, QDateTime(QDate(2026, 12, 10), QTime(10, 0)), false}, told));
        const QString failures = drillOntoAFullStick('B', data + "/LexaDB000.mdb.unmerged-saved-20261210-1000");
        EXPECT_TRUE(failures.startsWith(data + "/LexaDB000.mdb" + full + "データフォルダの学習データベースにはほかのパソコンでの練習"))
            << qPrintable(failures);
        EXPECT_EQ(studyCount(data + "/LexaDB000.mdb"), 41);
    }
    {
        SCOPED_TRACE("a damaged database kept aside");
        ASSERT_NO_FATAL_FAILURE(twoComputersAfresh());
        QString told;
        ASSERT_NO_FATAL_FAILURE(runComputerStep({'A', 0, {}, false}, told));
        const QByteArray bytes = readFile(data + "/LexaDB000.mdb");
        writeFile(data + "/LexaDB000.mdb", bytes.left(bytes.size() / 2));
        const QString failures = drillOntoAFullStick('A', data + "/LexaDB000.mdb.damaged-20261210-110000");
        EXPECT_TRUE(failures.startsWith(data + "/LexaDB000.mdb" + full + "データフォルダの " + data + "/LexaDB000.mdb は壊れていますが"))
            << qPrintable(failures);
        EXPECT_EQ(readFile(data + "/LexaDB000.mdb").size(), bytes.size() / 2);
    }
    sessionData.dbPathDefault = working;
}

// A drill's end on a data folder that lost its database and study history (removed by hand): nothing
// there to keep, the working copies go there and nothing is said of an earlier state or another drill.
TEST_F(SignInTest, ACopyBackToADataFolderThatLostItsDatabaseCopiesItThere)
{
    ASSERT_NO_FATAL_FAILURE(twoComputersAfresh());
    QString told;
    ASSERT_NO_FATAL_FAILURE(runComputerStep({'A', 0, {}, false}, told));
    ASSERT_TRUE(QFile::remove(data + "/LexaDB000.mdb"));
    ASSERT_TRUE(QFile::remove(data + "/LexaHistory000"));
    told.clear();
    ASSERT_NO_FATAL_FAILURE(runComputerStep({'A', 41, QDateTime(QDate(2026, 12, 10), QTime(10, 0)), false}, told));
    EXPECT_TRUE(told.isEmpty()) << qPrintable(told);
    EXPECT_EQ(studyCount(data + "/LexaDB000.mdb"), 41);
    EXPECT_TRUE(QDir(data).entryList({"LexaDB000.mdb.*"}, QDir::Files).isEmpty());
    EXPECT_EQ(linesOf(data + "/LexaHistory000").size(), 2);
}

// A data folder put back to a backup while the working history is still there (the drill before went
// on with F7): the data folder's history is the base itself, so the merge goes from it and says nothing
// of equal lines kept once.
TEST_F(SignInTest, AHistoryPutBackIsTheBaseOfTheMerge)
{
    const QDate day(2026, 12, 10);
    const QString backup = root.filePath("backup");
    ASSERT_NO_FATAL_FAILURE(twoComputersAfresh());
    QString told;
    ASSERT_NO_FATAL_FAILURE(runComputerStep({'A', 0, {}, false}, told));
    QDir(backup).removeRecursively();
    QDir().mkpath(backup);
    for (const QString& name : QDir(data).entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(data + "/" + name, backup + "/" + name));
    ASSERT_NO_FATAL_FAILURE(runComputerStep({'A', 41, QDateTime(day, QTime(10, 0)), false, true}, told));
    for (const QString& name : QDir(backup).entryList(QDir::Files)) {
        QFile::remove(data + "/" + name);
        ASSERT_TRUE(QFile::copy(backup + "/" + name, data + "/" + name));
    }
    told.clear();
    ASSERT_NO_FATAL_FAILURE(runComputerStep({'A', 42, QDateTime(day, QTime(11, 0)), false}, told));
    EXPECT_TRUE(told.contains("前の状態に戻されたか")) << qPrintable(told);
    EXPECT_FALSE(told.contains("同じ内容の行は一つにしてあります")) << qPrintable(told);
    EXPECT_EQ(linesOf(data + "/LexaHistory000").size(), 3);
    EXPECT_EQ(linesOf(data + "/LexaCond000").size(), 2);
    EXPECT_EQ(studyCount(data + "/LexaDB000.mdb"), 42);
}

// The journal or log beside a kept copy is part of that copy, not a copy of its own: never named.
TEST_F(SignInTest, TheSideFilesOfAKeptCopyAreNeverNamed)
{
    ASSERT_NO_FATAL_FAILURE(signInOnAFreshCopy());
    const QString kept = data + "/LexaDB000.mdb.unmerged-saved-20261210-1000";
    ASSERT_TRUE(QFile::copy(data + "/LexaDB000.mdb", kept));
    ASSERT_NO_FATAL_FAILURE(setStudyCount(kept, 30));
    for (const QString& side : platform::databaseSideFiles(kept))
        writeFile(side, "side");
    dialogs->shown.clear();
    ASSERT_EQ(signIn("000", "", screen), SignInResult::SignedIn);
    const QString message = dialogs->messages().join("|");
    EXPECT_TRUE(message.contains(kept + " ")) << qPrintable(message);
    for (const QString& side : platform::databaseSideFiles(kept))
        EXPECT_FALSE(message.contains(side)) << qPrintable(message);
    QStringList listed;
    ASSERT_TRUE(platform::readCp932Lines(data + "/LexaKeptTold000", listed).ok());
    // The names; below each, a line of its drills.
    listed.removeIf([](const QString& line) { return line.startsWith('\t'); });
    EXPECT_EQ(listed, QStringList{QFileInfo(kept).fileName()});
}

// A study history that lost a drill's line while the data folder refuses the line back: the working
// copy holds it, the learner is told what to do, and the next sign-in that may write puts it there.
TEST_F(SignInTest, KeptLinesTheDataFolderRefusesWaitInTheWorkingCopy)
{
    ASSERT_NO_FATAL_FAILURE(twoComputersAfresh());
    QString told;
    ASSERT_NO_FATAL_FAILURE(runComputerStep({'A', 0, {}, false}, told));
    ASSERT_NO_FATAL_FAILURE(runComputerStep({'A', 41, QDateTime(QDate(2026, 12, 10), QTime(10, 0)), false}, told));
    const QList<QByteArray> whole = linesOf(data + "/LexaHistory000");
    ASSERT_EQ(whole.size(), 2);
    ASSERT_TRUE(platform::writeCp932Lines(data + "/LexaHistory000", {"line 1"}).ok());

    platform::refuseWritesForTests(data + "/LexaHistory000");
    dialogs->shown.clear();
    ASSERT_EQ(signIn("000", "", screen), SignInResult::SignedIn);
    platform::clearRefusedWritesForTests();
    ASSERT_EQ(dialogs->messages().size(), 1) << qPrintable(dialogs->messages().join("|"));
    const QString message = dialogs->messages().first();
    EXPECT_TRUE(message.startsWith("学習データベースに残っていた練習の履歴の行を、データフォルダの履歴ファイルに書き込めませんでした。\r\n" + data
                                   + "/LexaHistory000（エラー番号 70：")) << qPrintable(message);
    EXPECT_TRUE(message.endsWith(copyBackAdvice())) << qPrintable(message);
    EXPECT_EQ(linesOf(working + "/LexaHistory000"), whole);
    EXPECT_EQ(linesOf(data + "/LexaHistory000").size(), 1);

    dialogs->shown.clear();
    ASSERT_EQ(signIn("000", "", screen), SignInResult::SignedIn);
    EXPECT_TRUE(dialogs->messages().isEmpty()) << qPrintable(dialogs->messages().join("|"));
    EXPECT_EQ(linesOf(data + "/LexaHistory000"), whole);
}

// Orders of steps on two computers sharing a data folder, each checked against what the drills made:
// once A and B have signed in after them, the data folder's history files hold every drill's lines
// once, in time order (after the line of the study before drills were kept), and a further sign-in
// changes nothing.
class DrillOrders {
public:
    DrillOrders(FakeScreen& screen, const QString& root, const QString& data, const QString& workingA, const QString& workingB)
        : screen_(screen), root_(root), data_(data), workingA_(workingA), workingB_(workingB)
    {
        QDir(root_ + "/backup").removeRecursively();
        QDir(root_ + "/real").removeRecursively();
    }
    ~DrillOrders()
    {
        practiceConditions.lessonFileNow = lessonBefore_;
        practiceConditions.condMemoryMode = memoryBefore_;
    }
    // A sign-in on computer X; with `readOnly` the data folder's files refuse this computer's writes.
    SignInResult signIn(char x, bool readOnly = false)
    {
        sessionData.dbPathDefault = workingOf(x);
        if (readOnly)
            refuseDataFolder();
        const SignInResult result = ::signIn("000", "", screen_);
        platform::clearRefusedWritesForTests();
        signedIn_[x] = result == SignInResult::SignedIn;
        return result;
    }
    // A drill on X, half an hour after the last; in the same minute as the last, with the same figures
    // (its lines alike), when `alike`. Only on a computer signed in.
    void drill(char x, bool copyBackFails = false, bool alike = false)
    {
        if (!alike)
            minute_ += 30;
        drillEndingAt(x, QDateTime(QDate(2026, 12, 10), QTime(9, 0)).addSecs(60 * minute_), alike ? count_ : ++count_, copyBackFails);
    }
    // A drill on X that ends at `end` and stores `count`, its copy-back refused when `copyBackFails`.
    void drillEndingAt(char x, const QDateTime& end, int count, bool copyBackFails = false)
    {
        if (!signedIn_.value(x)) {
            ++passedOver;
            return;
        }
        practiceConditions.lessonFileNow = lessons_.value(x, lessonBefore_);
        sessionData.dbPathDefault = workingOf(x);
        platform::Clock::setFixedForTests(end);
        sessionClock.開始時刻 = end.addSecs(-600);
        ASSERT_NO_FATAL_FAILURE(openForTheSave(sessionData.dbPathDefault));
        const bool loseConditionLine = std::exchange(loseConditionLine_, false);
        if (loseConditionLine)
            platform::refuseWritesForTests(sessionData.condFilePathDefault);
        ASSERT_TRUE(saveSessionResults(storing(count)).stored);
        platform::clearRefusedWritesForTests();
        ends_ << end.toString("yyyy/MM/ddhh:mm");
        ASSERT_NO_FATAL_FAILURE(noteLinesMade(x, loseConditionLine));
        if (copyBackFails)
            refuseDataFolder();
        const CopyBack back = copyWorkingCopiesBack();
        platform::clearRefusedWritesForTests();
        platform::Clock::clearFixedForTests();
        noteKeptCopiesTold(back.keptCopies);
        if (back.failures.isEmpty()) {
            QFile::remove(sessionData.historyFilePathDefault);
            QFile::remove(sessionData.condFilePathDefault);
        }
    }
    // X's drills from now on under other conditions: their condition lines differ from the others'.
    void otherConditions(char x) { lessons_[x] = QStringLiteral("%1.lxa").arg(x); }
    // The drills from now on practise the items of `mode` (the conditions screen's memory states:
    // "1" 「全然」と「うろ覚え」, "2" 「うろ覚え」).
    void memoryStates(const char* mode) { practiceConditions.condMemoryMode = QString::fromLatin1(mode); }
    // A learner who drilled on A once a day on each of the `days` days before, on this version: every
    // drill's lines in the data folder's history files, and its row in the data folder's database (as
    // every drill is kept for good). The history files hold nothing else.
    void earlierKeptDrills(int days)
    {
        ASSERT_NO_FATAL_FAILURE(earlierDays(0));
        signIn('A');
        for (int d = days; d > 0; --d)
            ASSERT_NO_FATAL_FAILURE(drillEndingAt('A', QDateTime(QDate(2026, 12, 10), QTime(20, 0)).addDays(-d), ++count_));
        // Named apart from the drills the test is about.
        for (Made& m : made_) {
            names_.insert(m.history, QStringLiteral("E") + names_.value(m.history));
            names_.insert(m.condition, QStringLiteral("E") + names_.value(m.condition));
        }
        drillsOn_.clear();
    }
    // The next drill's save cut between its two history writes, as the files are left: its study line
    // is in the working history, its condition line in none (its write refused, the save going on), and
    // no row waits for the line: only the drill's kept row in the databases holds it.
    void loseNextConditionLine() { loseConditionLine_ = true; }
    // A learner who drilled once a day on each of the `days` days before, on a version before drills
    // were kept: the data folder's history files hold those drills' lines (made as the save makes them,
    // under the conditions of A's first drill), and no database keeps them.
    void earlierDays(int days)
    {
        PracticeConditions& pc = practiceConditions;
        pc.lessonFileName = pc.lessonFileNow = lessonBefore_;
        sessionData.UID = QStringLiteral("000     ");
        QStringList history, conditions;
        for (int d = days; d > 0; --d) {
            const QDateTime end = QDateTime(QDate(2026, 12, 10), QTime(20, 0)).addDays(-d);
            platform::Clock::setFixedForTests(end);
            sessionClock.開始時刻 = end.addSecs(-600);
            makeConditionsRecord();
            makeStatisticsRecord();
            QString condition;
            makeConditionHistoryLine(condition);
            history << storableHistoryLine(makeHistoryLine());
            conditions << storableHistoryLine(condition);
        }
        platform::Clock::clearFixedForTests();
        ASSERT_TRUE(platform::writeCp932Lines(data_ + "/LexaHistory000", history).ok());
        ASSERT_TRUE(platform::writeCp932Lines(data_ + "/LexaCond000", conditions).ok());
        earlierHistory_ = linesOf(data_ + "/LexaHistory000");
        earlierConditions_ = linesOf(data_ + "/LexaCond000");
        for (const QByteArray& line : earlierHistory_)
            names_.insert(line, studyHistoryLineTime(line).left(10));
        for (const QByteArray& line : earlierConditions_)
            names_.insert(line, conditionHistoryLineTime(line));
        earlier_ = QSet<QByteArray>(earlierHistory_.cbegin(), earlierHistory_.cend())
            + QSet<QByteArray>(earlierConditions_.cbegin(), earlierConditions_.cend());
    }
    // The data folder's condition history without its `nth` line, removed by hand.
    void removeConditionLine(qsizetype nth)
    {
        QList<QByteArray> lines = linesOf(data_ + "/LexaCond000");
        ASSERT_LT(nth, lines.size());
        lines.removeAt(nth);
        writeFile(data_ + "/LexaCond000", lines.join("\r\n") + "\r\n");
    }
    void backup()
    {
        QDir(root_ + "/backup").removeRecursively();
        copyFiles(data_, root_ + "/backup");
    }
    // The backup's files put back over the data folder's; the copies kept beside them stay.
    void putBack()
    {
        for (const char* name : {"LexaDB000.mdb", "LexaHistory000", "LexaCond000"})
            QFile::remove(data_ + "/" + name);
        copyFiles(root_ + "/backup", data_);
    }
    // The stick swapped for an empty one, and back.
    void standIn()
    {
        QDir().rename(data_, root_ + "/real");
        QDir().mkpath(data_);
    }
    void realBack()
    {
        QDir(data_).removeRecursively();
        QDir().rename(root_ + "/real", data_);
    }
    // A's drill on a stand-in stick while its last copy-back waits, then B's on the real one.
    void standInWhileACopyBackWaitsThenBOnTheRealOne()
    {
        signIn('A');
        drill('A');
        drill('A', true);
        standIn();
        signIn('A');
        drill('A');
        realBack();
        signIn('B');
        drill('B');
    }
    // A's sign-in killed at the `nth` rename of `file` (or at `step` of its replacement).
    void signInKilledAt(const QString& file, int nth = 1, platform::ReplaceStep step = platform::ReplaceStep::Renamed)
    {
        runChildToItsKill("KilledSignIn.Child", {{"LUMORA_KILLSIGNIN_PROGRAM", platform::ProgramPaths::programFolder()},
                                                 {"LUMORA_KILLSIGNIN_USER", root_ + "/user"},
                                                 {"LUMORA_KILLSIGNIN_WORKING", workingA_},
                                                 {"LUMORA_KILLSIGNIN_DATA", data_},
                                                 {"LUMORA_KILLSIGNIN_FILE", file},
                                                 {"LUMORA_KILLSIGNIN_NTH", QString::number(nth)},
                                                 {"LUMORA_KILLSIGNIN_STEP", QString::number(int(step))}});
    }
    // The last drills saved as the version before drills were kept saved them: their rows of kept lines
    // gone from X's working database and the data folder's.
    void forgetKeptLines(char x, int count)
    {
        removeKeptLines(workingOf(x) + "/LexaDB000.mdb", count);
        removeKeptLines(data_ + "/LexaDB000.mdb", count);
    }
    // The last drill saved as the version before drills had identities saved it: its row without one.
    void forgetIdentity(char x)
    {
        for (const QString& path : {workingOf(x) + "/LexaDB000.mdb", data_ + "/LexaDB000.mdb"}) {
            const KeptLines kept = keptLinesOf(path);
            ASSERT_FALSE(kept.keys.isEmpty());
            setBdicField(path, kept.keys.last(), fld読上, QString());
        }
    }
    // The data folder's history files re-saved by an editor with a byte-order mark, their text as it was.
    void markWithBom()
    {
        for (const char* name : {"LexaHistory000", "LexaCond000"})
            writeFile(data_ + "/" + name, "\xEF\xBB\xBF" + readFile(data_ + "/" + name));
    }
    // What became of the copies kept aside in the data folder after the learner was told of them.
    enum class Kept { Removed, CutInHalf, Emptied };
    void spoilKeptCopies(Kept what)
    {
        const QStringList kept = QDir(data_).entryList({"LexaDB000.mdb.unmerged-saved-*"}, QDir::Files);
        ASSERT_FALSE(kept.isEmpty());
        for (const QString& name : kept) {
            const QString path = data_ + "/" + name;
            if (what == Kept::Removed)
                ASSERT_TRUE(QFile::remove(path));
            else if (what == Kept::CutInHalf)
                cutInHalf(path);
            else
                ASSERT_TRUE(QFile(path).resize(0));
        }
    }

    // A and B sign in (on the real data folder); then every drill's lines are there once, in time order,
    // and another sign-in changes nothing.
    void expectEveryDrillOnce(const char* order)
    {
        SCOPED_TRACE(order);
        if (QFileInfo::exists(root_ + "/real"))
            realBack();
        EXPECT_EQ(signIn('A'), SignInResult::SignedIn);
        EXPECT_EQ(signIn('B'), SignInResult::SignedIn);
        const QList<QByteArray> history = linesOf(data_ + "/LexaHistory000"), conditions = linesOf(data_ + "/LexaCond000");
        QStringList times, due = ends_;
        std::sort(due.begin(), due.end());
        for (const QByteArray& line : history.mid(1))
            times << studyHistoryLineTime(line);
        EXPECT_EQ(history.value(0), "line 1");
        EXPECT_EQ(times, due);
        EXPECT_EQ(conditions.size(), ends_.size()) << conditions.join('|').toStdString();
        EXPECT_EQ(signIn('A'), SignInResult::SignedIn);
        EXPECT_EQ(linesOf(data_ + "/LexaHistory000"), history);
        EXPECT_EQ(linesOf(data_ + "/LexaCond000"), conditions);
    }

    // A and B sign in (on the real data folder); then the study history holds the earlier days' lines
    // and every drill's once, in time order, and the condition history the earlier days' lines, none
    // cut, and every drill's once but those of drills whose condition line nothing held, which stay
    // lost; further sign-ins of A and of B change neither file.
    void expectEveryLineOnceButTheLost(const char* order)
    {
        SCOPED_TRACE(order);
        if (QFileInfo::exists(root_ + "/real"))
            realBack();
        EXPECT_EQ(signIn('A'), SignInResult::SignedIn);
        EXPECT_EQ(signIn('B'), SignInResult::SignedIn);
        QList<QByteArray> dueHistory = earlierHistory_, dueConditions = earlierConditions_;
        for (const Made& m : made_) {
            dueHistory << m.history;
            if (!m.conditionLost)
                dueConditions << m.condition;
        }
        if (dueConditions.size() > conditionHistoryLineLimit)
            dueConditions.remove(0, dueConditions.size() - conditionHistoryLineLimit);
        const QList<QByteArray> history = linesOf(data_ + "/LexaHistory000"), conditions = linesOf(data_ + "/LexaCond000");
        // Compared whole, told by the lines' names (the files' bytes would bury them); the condition
        // lines of one day in any order, as they carry only their day.
        EXPECT_TRUE(history == dueHistory) << described(history) << "\ndue: " << described(dueHistory);
        EXPECT_TRUE(byDayThenBytes(conditions) == byDayThenBytes(dueConditions)) << described(conditions) << "\ndue: " << described(dueConditions);
        EXPECT_TRUE(std::is_sorted(conditions.begin(), conditions.end(), [](const QByteArray& a, const QByteArray& b) {
            return conditionHistoryLineTime(a) < conditionHistoryLineTime(b);
        })) << described(conditions);
        for (const char x : {'A', 'B'}) {
            EXPECT_EQ(signIn(x), SignInResult::SignedIn);
            const QList<QByteArray> historyNow = linesOf(data_ + "/LexaHistory000"), conditionsNow = linesOf(data_ + "/LexaCond000");
            EXPECT_TRUE(historyNow == history) << "after a further sign-in of " << x << ": " << described(historyNow);
            EXPECT_TRUE(conditionsNow == conditions) << "after a further sign-in of " << x << ": " << described(conditionsNow);
        }
    }
    // Whether a history file of the learner's folders, or a database there that still opens, holds the
    // condition line of a drill whose line was lost.
    bool lostConditionLineHeld() const
    {
        QSet<QByteArray> lost;
        for (const Made& m : made_)
            if (m.conditionLost)
                lost.insert(m.condition);
        for (const QString& folder : {data_, workingA_, workingB_}) {
            for (const QByteArray& line : linesOf(folder + "/LexaCond000"))
                if (lost.contains(line))
                    return true;
            for (const QString& name : QDir(folder).entryList({"LexaDB000.mdb*"}, QDir::Files))
                for (const HistoryLines& lines : keptLinesOf(folder + "/" + name).drills) {
                    QByteArray bytes;
                    if (platform::encodeCp932(lines.condition, bytes) && lost.contains(bytes))
                        return true;
                }
        }
        return false;
    }

    int passedOver = 0;  // drills on a computer not signed in
    int drills() const { return int(ends_.size()); }

private:
    QString workingOf(char x) const { return x == 'A' ? workingA_ : workingB_; }
    void refuseDataFolder()
    {
        for (const char* name : {"LexaDB000.mdb", "LexaHistory000", "LexaCond000", "LexaKeptTold000"})
            platform::refuseWritesForTests(data_ + "/" + name);
    }
    // The lines the drill just saved on X made (its database's newest kept row), named "A1", "B1", ... by
    // the computer and its count of drills, for the messages of a failed check.
    void noteLinesMade(char x, bool conditionLost)
    {
        const KeptLines kept = keptLinesOf(sessionData.dbFilePathDefault);
        ASSERT_FALSE(kept.drills.isEmpty());
        Made m{{}, {}, conditionLost};
        ASSERT_TRUE(platform::encodeCp932(kept.drills.last().history, m.history)
                    && platform::encodeCp932(kept.drills.last().condition, m.condition));
        const QString name = QString(QChar::fromLatin1(x)) + QString::number(++drillsOn_[x]);
        names_.insert(m.history, name);
        // Drills of one day under the same conditions write equal condition lines: named by them all.
        names_.insert(m.condition, names_.contains(m.condition) ? names_[m.condition] + QLatin1Char('=') + name : name);
        made_ << m;
    }
    // A file's lines by name: the drills' as "A1", "B1", ..., a run of the earlier days' lines by its
    // first and last day and its count.
    std::string described(const QList<QByteArray>& lines) const
    {
        QStringList named;
        for (qsizetype i = 0; i < lines.size();) {
            qsizetype run = i;
            while (run < lines.size() && earlier_.contains(lines[run]))
                ++run;
            if (run > i) {
                named << QStringLiteral("%1..%2 (%3 earlier)").arg(names_[lines[i]], names_[lines[run - 1]]).arg(run - i);
                i = run;
                continue;
            }
            named << names_.value(lines[i], QStringLiteral("?") + QString::fromLatin1(lines[i].left(50)));
            ++i;
        }
        return QStringLiteral("%1 lines: %2").arg(lines.size()).arg(named.join(' ')).toStdString();
    }
    // The condition lines sorted by their day, and the lines of one day by their bytes.
    static QList<QByteArray> byDayThenBytes(QList<QByteArray> lines)
    {
        std::sort(lines.begin(), lines.end(), [](const QByteArray& a, const QByteArray& b) {
            return std::pair(conditionHistoryLineTime(a), a) < std::pair(conditionHistoryLineTime(b), b);
        });
        return lines;
    }
    static void copyFiles(const QString& from, const QString& to)
    {
        QDir().mkpath(to);
        for (const QString& name : QDir(from).entryList(QDir::Files)) {
            QFile::remove(to + "/" + name);
            QFile::copy(from + "/" + name, to + "/" + name);
        }
    }

    FakeScreen& screen_;
    QString root_, data_, workingA_, workingB_;
    QHash<char, bool> signedIn_;
    QHash<char, QString> lessons_;
    const QString lessonBefore_ = practiceConditions.lessonFileNow, memoryBefore_ = practiceConditions.condMemoryMode;
    QStringList ends_;
    int minute_ = 0, count_ = 40;
    struct Made {
        QByteArray history, condition;
        bool conditionLost;
    };
    QList<Made> made_;  // each drill's lines, in the order of the drills
    QHash<char, int> drillsOn_;
    QHash<QByteArray, QString> names_;
    QList<QByteArray> earlierHistory_, earlierConditions_;
    QSet<QByteArray> earlier_;
    bool loseConditionLine_ = false;
};

// The orders that lost or doubled lines before drills had identities (a stand-in stick, a backup put
// back, two computers, the data folder read-only for one, a kill at each rename of the sign-in that
// keeps a database aside, drills of the version before drills were kept, two drills alike in one
// minute): every drill's lines come out once, in time order.
TEST_F(SignInTest, EveryOrderOfStepsGivesEveryDrillsLinesOnce)
{
    const QString workingB = secondWorking();
    struct Order {
        std::string name;
        std::function<void(DrillOrders&)> steps;
    };
    std::vector<Order> orders = {
        {"a backup put back, then a drill on each computer in one minute, alike",
         [](DrillOrders& o) {
             o.signIn('A');
             o.drill('A');
             o.backup();
             o.drill('A');
             o.putBack();
             o.signIn('B');
             o.drill('B', false, true);
         }},
        {"a line doubled: a backup put back, A reads it with the data folder read-only",
         [](DrillOrders& o) {
             o.signIn('A');
             o.drill('A');
             o.backup();
             o.drill('A');
             o.signIn('B');
             o.putBack();
             o.signIn('A', true);
             o.signIn('B');
             o.drill('A');
         }},
        {"drills of the version before drills were kept, then a backup put back",
         [](DrillOrders& o) {
             o.signIn('A');
             o.drill('A');
             o.drill('A');
             o.forgetKeptLines('A', 2);
             o.signIn('A');
             o.backup();
             o.drill('A');
             o.putBack();
         }},
        {"two computers, B's copy-back refused", [](DrillOrders& o) {
             o.signIn('A');
             o.signIn('B');
             o.drill('B', true);
             o.drill('A');
             o.drill('A');
         }},
    };
    // A's database kept aside by B's drill, and the kept copy then deleted, cut short or emptied: A's
    // drill lives on in the history files only.
    const std::pair<const char*, DrillOrders::Kept> spoiled[] = {{"removed", DrillOrders::Kept::Removed},
                                                                 {"cut in half", DrillOrders::Kept::CutInHalf},
                                                                 {"emptied", DrillOrders::Kept::Emptied}};
    for (const auto& [name, what] : spoiled)
        orders.push_back({std::string("the kept copy of A's database ") + name, [what = what](DrillOrders& o) {
                              o.signIn('A');
                              o.drill('A');
                              o.signIn('A');
                              o.signIn('B');
                              o.drill('A');
                              o.drill('B');
                              o.signIn('B');
                              o.signIn('A');
                              o.spoilKeptCopies(what);
                              o.signIn('A');
                          }});
    // Two drills of one day under the same conditions and one under others: no line stands twice. Where
    // the line removed by hand was that of the drill whose kept copy then went, that drill's study line
    // tells which of the day's two lines it was: it comes back.
    orders.push_back({"a backup of a drill of the version before identities put back after a drill on each computer",
                      [](DrillOrders& o) {
                          o.signIn('A');
                          o.drill('A');
                          o.forgetIdentity('A');
                          o.signIn('A');
                          o.backup();
                          o.drill('A');
                          o.signIn('B');
                          o.otherConditions('B');
                          o.drill('B');
                          o.putBack();
                          o.signIn('B');
                          o.signIn('A');
                          o.signIn('B');
                      }});
    // A's drills and B's under different conditions on one day. A's first drill is kept only in the copy
    // of A's database that B's drill kept aside (A's next sign-in takes B's database), and that copy then
    // goes: the drill lives on in the history files, where a backup put back took A's second drill's
    // lines. A's second drill's equal line then stands for the first one's; the day lacks a line, which
    // the first drill's study line tells: A's conditions, not B's.
    for (const auto& [name, what] : spoiled)
        orders.push_back({std::string("a backup put back after A's second drill, then the kept copy of A's database ") + name,
                          [what = what](DrillOrders& o) {
                              o.otherConditions('B');
                              o.signIn('A');
                              o.signIn('B');
                              o.drill('A');
                              o.drill('B');
                              o.backup();
                              o.signIn('A');
                              o.drill('A');
                              o.putBack();
                              o.spoilKeptCopies(what);
                          }});
    for (const auto& [name, what] : spoiled)
        orders.push_back({std::string("a condition line removed by hand, then the kept copy of A's database ") + name,
                          [what = what](DrillOrders& o) {
                              o.signIn('A');
                              o.drill('A');
                              o.signIn('A');
                              o.signIn('B');
                              o.drill('A');
                              o.otherConditions('B');
                              o.drill('B');
                              o.signIn('B');
                              o.signIn('A');
                              o.removeConditionLine(0);
                              o.spoilKeptCopies(what);
                              o.signIn('A');
                          }});
    orders.push_back({"the data folder's histories re-saved with a byte-order mark between two drills", [](DrillOrders& o) {
                          o.signIn('A');
                          o.signIn('B');
                          o.drill('A');
                          o.markWithBom();
                          o.drill('B');
                          o.drill('A');
                      }});
    // B still on a version before drills were kept, or before they had identities, between A's drills.
    for (const bool identityOnly : {false, true})
        orders.push_back({identityOnly ? "B on the version before drills had identities" : "B on the version before drills were kept",
                          [identityOnly](DrillOrders& o) {
                              o.signIn('A');
                              o.drill('A');
                              o.signIn('B');
                              o.drill('B');
                              identityOnly ? o.forgetIdentity('B') : o.forgetKeptLines('B', 1);
                              o.signIn('A');
                              o.drill('A');
                              o.signIn('B');
                              o.drill('B');
                              identityOnly ? o.forgetIdentity('B') : o.forgetKeptLines('B', 1);
                          }});
    // A's drill on a stand-in stick while its last copy-back waits, B's on the real one, and A's
    // sign-in that keeps A's database aside killed at each rename it makes.
    const QString names[] = {working + "/LexaDB000.mdb", working + "/LexaHistory000", working + "/LexaCond000",
                             data + "/LexaHistory000", data + "/LexaCond000", working + "/LexaCopiedFrom000"};
    for (const QString& file : names)
        orders.push_back({"a stand-in, A's sign-in killed at " + file.mid(root.path().size()).toStdString(), [file](DrillOrders& o) {
                              o.standInWhileACopyBackWaitsThenBOnTheRealOne();
                              o.signInKilledAt(file);
                          }});
    for (const Order& order : orders) {
        SCOPED_TRACE(order.name);
        ASSERT_NO_FATAL_FAILURE(twoComputersAfresh());
        DrillOrders o(screen, root.path(), data, working, workingB);
        ASSERT_NO_FATAL_FAILURE(order.steps(o));
        ASSERT_EQ(o.passedOver, 0);
        ASSERT_NO_FATAL_FAILURE(o.expectEveryDrillOnce(order.name.c_str()));
    }
    sessionData.dbPathDefault = working;
}

// A backup put back after A's second drill, then the kept copy of A's database removed, cut in half or
// emptied, on a learner whose condition history already holds 97 lines of earlier days, A's second drill
// under conditions of its own, and A's first drill cut between its save's two history writes. A's first
// drill is kept only in the copy of A's database that B's drill kept aside, and its condition line went
// with the cut: once that copy goes, nothing holds the line. Its study line tells conditions no line of
// the day has (A's second drill's and B's are others), so no other drill's line comes back in its place:
// every other drill's line stands once, and the condition history, one line short of its cap, cuts none
// of the earlier days' lines.
TEST_F(SignInTest, AConditionLineNothingHoldsStaysLostAndNoOtherLineDoublesOrIsCut)
{
    const QString workingB = secondWorking();
    const std::pair<const char*, DrillOrders::Kept> spoiled[] = {{"removed", DrillOrders::Kept::Removed},
                                                                 {"cut in half", DrillOrders::Kept::CutInHalf},
                                                                 {"emptied", DrillOrders::Kept::Emptied}};
    for (const auto& [name, what] : spoiled) {
        const std::string order = std::string("the kept copy of A's database ") + name;
        SCOPED_TRACE(order);
        ASSERT_NO_FATAL_FAILURE(twoComputersAfresh());
        DrillOrders o(screen, root.path(), data, working, workingB);
        ASSERT_NO_FATAL_FAILURE(o.earlierDays(97));
        o.otherConditions('B');
        o.signIn('A');
        o.signIn('B');
        o.loseNextConditionLine();
        ASSERT_NO_FATAL_FAILURE(o.drill('A'));
        ASSERT_NO_FATAL_FAILURE(o.drill('B'));
        o.backup();
        o.signIn('A');
        o.otherConditions('A');
        ASSERT_NO_FATAL_FAILURE(o.drill('A'));
        o.putBack();
        ASSERT_NO_FATAL_FAILURE(o.spoilKeptCopies(what));
        ASSERT_EQ(o.passedOver, 0);
        ASSERT_FALSE(o.lostConditionLineHeld()) << "the order no longer loses A's first condition line";
        ASSERT_NO_FATAL_FAILURE(o.expectEveryLineOnceButTheLost(order.c_str()));
    }
    sessionData.dbPathDefault = working;
}

// A learner past the cap whose every drill is kept (98 earlier drills, one a day): A drills under
// 「全然」と「うろ覚え」 and then under 「うろ覚え」, B's drill keeps A's database aside, the data folder is
// backed up, A drills under 「全然」と「うろ覚え」 again, the backup is put back and the kept copy of A's
// database removed. A's first two drills now live on in the history files only, and A's first
// drill's line equals A's last: the last day's drills number far fewer than the cap, so A's first
// line comes back beside A's last, and the condition history keeps the newest 100 lines.
TEST_F(SignInTest, ALearnerPastTheCapWhoseDrillsAreKeptGetsBackALineItsDayDecides)
{
    ASSERT_NO_FATAL_FAILURE(twoComputersAfresh());
    DrillOrders o(screen, root.path(), data, working, secondWorking());
    ASSERT_NO_FATAL_FAILURE(o.earlierKeptDrills(98));
    o.otherConditions('B');
    o.signIn('B');
    o.memoryStates("1");
    ASSERT_NO_FATAL_FAILURE(o.drill('A'));
    o.memoryStates("2");
    ASSERT_NO_FATAL_FAILURE(o.drill('A'));
    ASSERT_NO_FATAL_FAILURE(o.drill('B'));
    o.backup();
    o.signIn('A');
    o.memoryStates("1");
    ASSERT_NO_FATAL_FAILURE(o.drill('A'));
    o.putBack();
    ASSERT_NO_FATAL_FAILURE(o.spoilKeptCopies(DrillOrders::Kept::Removed));
    ASSERT_EQ(o.passedOver, 0);
    ASSERT_NO_FATAL_FAILURE(o.expectEveryLineOnceButTheLost("A1 A1b B1 A2 after 98 kept drills"));
    sessionData.dbPathDefault = working;
}

// Random orders of the same steps, each checked alike.
TEST_F(SignInTest, RandomOrdersOfStepsGiveEveryDrillsLinesOnce)
{
    std::mt19937 chance(74);
    auto roll = [&](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(chance)); };
    int drills = 0;
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE(round);
        ASSERT_NO_FATAL_FAILURE(twoComputersAfresh());
        DrillOrders o(screen, root.path(), data, working, secondWorking());
        std::string steps = " sign-in A sign-in B";
        o.signIn('A');
        o.signIn('B');
        bool standIn = false, backup = false;
        for (int step = 0; step < 12; ++step) {
            // While a stand-in stick is in, only A works.
            const char x = standIn || roll(2) ? 'A' : 'B';
            switch (roll(8)) {
            case 0:
            case 1:
                steps += std::string(" sign-in ") + x;
                o.signIn(x, roll(5) == 0);
                break;
            case 2:
            case 3:
            case 4:
                steps += std::string(" drill ") + x;
                ASSERT_NO_FATAL_FAILURE(o.drill(x, roll(4) == 0, roll(6) == 0));
                break;
            case 5:
                steps += " backup";
                o.backup();
                backup = true;
                break;
            case 6:
                if (backup) {
                    steps += " put back";
                    o.putBack();
                }
                break;
            case 7:
                steps += standIn ? " real back" : " stand-in";
                standIn ? o.realBack() : o.standIn();
                standIn = !standIn;
                break;
            }
        }
        ASSERT_NO_FATAL_FAILURE(o.expectEveryDrillOnce(steps.c_str()));
        drills += o.drills();
    }
    // The orders drilled enough to mean something.
    EXPECT_GT(drills, 60);
    sessionData.dbPathDefault = working;
}

// A kept copy the learner was told of that no longer opens (removed, cut short or emptied by hand) or
// no longer reads whole (pages of random bytes, whether or not its kept drills still read):
// the next sign-in names the drill that went with it (the one no other database holds) by when it was
// saved, once; a copy that went before the list knew its drills is named by its own save time.
TEST_F(SignInTest, AKeptCopyThatNoLongerOpensNamesTheDrillThatWentWithItOnce)
{
    struct Case {
        const char* name;
        std::function<void(const QString&)> spoil;
        bool listKnowsDrills = true;
        bool rowsStillRead = false;
    };
    // The learner's database holds rows enough that pages in its middle are none of the kept drills'.
    const Case cases[] = {
        {"removed", [](const QString& path) { QFile::remove(path); }},
        {"cut to half its size", [](const QString& path) { writeFile(path, readFile(path).left(readFile(path).size() / 2)); }},
        {"emptied", [](const QString& path) { writeFile(path, ""); }},
        {"removed, listed by an earlier version", [](const QString& path) { QFile::remove(path); }, false},
        {"cut to half its size, listed by an earlier version", [](const QString& path) { cutInHalf(path); }, false},
        {"64 KiB of random bytes a third into it, its kept drills unread",
         [](const QString& path) { scramble(path, QFileInfo(path).size() / 3 / 4096 * 4096, 64 * 1024); }},
        {"64 KiB of random bytes from its 22nd page, its kept drills still read",
         [](const QString& path) { scramble(path, 21 * 4096, 64 * 1024); }, true, true},
    };
    const QString kept = data + "/LexaDB000.mdb.unmerged-saved-20261210-1000";
    const QString wentWith = "データフォルダに残してあった " + kept + " は、消されたか壊れていて開けません。その中にだけあった練習（2026/12/10 10:00 保存）の結果";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(twoComputersAfresh());
        QFile::remove(data + "/LexaDB000.mdb");
        makeDb(data, "LexaDB000.mdb", withFiller({logonRow(QVariant()), studyRow(31)}));
        QString told;
        ASSERT_NO_FATAL_FAILURE(runComputerStep({'A', 0, {}, false}, told));
        ASSERT_NO_FATAL_FAILURE(runComputerStep({'A', 41, QDateTime(QDate(2026, 12, 10), QTime(9, 0)), false}, told));
        ASSERT_NO_FATAL_FAILURE(runComputerStep({'A', 0, {}, false}, told));
        ASSERT_NO_FATAL_FAILURE(runComputerStep({'B', 0, {}, false}, told));
        ASSERT_NO_FATAL_FAILURE(runComputerStep({'A', 42, QDateTime(QDate(2026, 12, 10), QTime(10, 0)), false}, told));
        ASSERT_NO_FATAL_FAILURE(runComputerStep({'B', 43, QDateTime(QDate(2026, 12, 10), QTime(11, 0)), false}, told));
        ASSERT_TRUE(told.contains(kept)) << qPrintable(told);
        ASSERT_NO_FATAL_FAILURE(runComputerStep({'B', 0, {}, false}, told));
        ASSERT_NO_FATAL_FAILURE(runComputerStep({'A', 0, {}, false}, told));
        if (!c.listKnowsDrills)
            ASSERT_TRUE(platform::writeCp932Lines(data + "/LexaKeptTold000", {QFileInfo(kept).fileName()}).ok());
        c.spoil(kept);
        if (c.rowsStillRead) {
            const KeptLines rows = keptLinesOf(kept);
            ASSERT_TRUE(rows.read && rows.keys.size() == 2) << rows.keys.size();
        }

        dialogs->shown.clear();
        ASSERT_NO_FATAL_FAILURE(runComputerStep({'A', 0, {}, false}, told));
        const QString message = dialogs->messages().join("|");
        EXPECT_TRUE(message.contains(wentWith)) << qPrintable(message);
        EXPECT_FALSE(message.contains("09:00")) << qPrintable(message);  // B's database holds that one
        for (char computer : {'B', 'A'}) {
            dialogs->shown.clear();
            ASSERT_NO_FATAL_FAILURE(runComputerStep({computer, 0, {}, false}, told));
            EXPECT_TRUE(dialogs->messages().isEmpty()) << qPrintable(dialogs->messages().join("|"));
        }
        // Once told and gone from the folder (a spoilt copy deleted later too), the list forgets it.
        QFile::remove(kept);
        dialogs->shown.clear();
        ASSERT_NO_FATAL_FAILURE(runComputerStep({'A', 0, {}, false}, told));
        EXPECT_TRUE(dialogs->messages().isEmpty()) << qPrintable(dialogs->messages().join("|"));
        QStringList list;
        ASSERT_TRUE(platform::readCp932Lines(data + "/LexaKeptTold000", list).ok());
        EXPECT_FALSE(list.join("|").contains(QFileInfo(kept).fileName())) << qPrintable(list.join("|"));
    }
}

// The list keeps the drills of each kept copy under its name; a told kept copy that went while another
// database holds every drill of it is not named, and is not named again.
TEST_F(SignInTest, AKeptCopyIsNamedGoneOnlyWhenADrillWentWithIt)
{
    ASSERT_NO_FATAL_FAILURE(twoComputersAfresh());
    QString told;
    ASSERT_NO_FATAL_FAILURE(runComputerStep({'A', 0, {}, false}, told));
    ASSERT_NO_FATAL_FAILURE(runComputerStep({'B', 0, {}, false}, told));
    ASSERT_NO_FATAL_FAILURE(runComputerStep({'A', 42, QDateTime(QDate(2026, 12, 10), QTime(10, 0)), false}, told));
    ASSERT_NO_FATAL_FAILURE(runComputerStep({'B', 43, QDateTime(QDate(2026, 12, 10), QTime(11, 0)), false}, told));
    const QString kept = data + "/LexaDB000.mdb.unmerged-saved-20261210-1000";
    ASSERT_TRUE(QFileInfo::exists(kept));
    QStringList list;
    ASSERT_TRUE(platform::readCp932Lines(data + "/LexaKeptTold000", list).ok());
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0], QFileInfo(kept).fileName());
    EXPECT_TRUE(list[1].startsWith("\t20261210100000-1:")) << qPrintable(list[1]);
    // Another kept copy holds the same drill.
    ASSERT_TRUE(QFile::copy(kept, data + "/LexaDB000.mdb.unmerged-saved-20261210-1200"));
    ASSERT_TRUE(noteKeptCopiesTold({"LexaDB000.mdb.unmerged-saved-20261210-1200"}));
    QFile::remove(kept);
    dialogs->shown.clear();
    ASSERT_NO_FATAL_FAILURE(runComputerStep({'A', 0, {}, false}, told));
    EXPECT_FALSE(dialogs->messages().join("|").contains("開けません")) << qPrintable(dialogs->messages().join("|"));
    ASSERT_TRUE(platform::readCp932Lines(data + "/LexaKeptTold000", list).ok());
    EXPECT_FALSE(list.join("|").contains(QFileInfo(kept).fileName())) << qPrintable(list.join("|"));
}

// A history file of the data folder that lost a line by hand since this computer copied it in, merged
// at a drill's end with another computer's line (B's database did not go there): the note says that the
// data folder's file lacked lines of the last copy, not that the record of it was missing.
TEST_F(SignInTest, AMergeWhoseBaseTheDataFolderLostSaysSo)
{
    ASSERT_NO_FATAL_FAILURE(twoComputersAfresh());
    QString told;
    ASSERT_NO_FATAL_FAILURE(runComputerStep({'A', 0, {}, false}, told));
    ASSERT_NO_FATAL_FAILURE(runComputerStep({'B', 0, {}, false}, told));
    // B's drill: its database refused by the data folder, its history lines there.
    sessionData.dbPathDefault = secondWorking();
    platform::Clock::setFixedForTests(QDateTime(QDate(2026, 12, 10), QTime(10, 0)));
    sessionClock.開始時刻 = QDateTime(QDate(2026, 12, 10), QTime(9, 50));
    ASSERT_NO_FATAL_FAILURE(openForTheSave(sessionData.dbPathDefault));
    ASSERT_TRUE(saveSessionResults(storing(41)).stored);
    platform::refuseWritesForTests(data + "/LexaDB000.mdb");
    EXPECT_EQ(copyWorkingCopiesBack().failures.size(), 1);
    platform::clearRefusedWritesForTests();
    platform::Clock::clearFixedForTests();
    // The line both computers copied in, removed by hand.
    QList<QByteArray> history = linesOf(data + "/LexaHistory000");
    ASSERT_EQ(history.size(), 2);
    history.removeFirst();
    ASSERT_TRUE(platform::writeLineBytes(data + "/LexaHistory000", history).ok());

    told.clear();
    ASSERT_NO_FATAL_FAILURE(runComputerStep({'A', 42, QDateTime(QDate(2026, 12, 10), QTime(11, 0)), false}, told));
    EXPECT_TRUE(told.contains("データフォルダの履歴ファイルに前にコピーした時の行がなかったので、同じ内容の行は一つにしてあります。"))
        << qPrintable(told);
    EXPECT_FALSE(told.contains("記録が無いか読めなかった")) << qPrintable(told);
    EXPECT_FALSE(told.contains("このパソコンで前にコピーした練習の結果が入っていませんでした")) << qPrintable(told);
    EXPECT_EQ(linesOf(data + "/LexaHistory000").size(), 3);
    sessionData.dbPathDefault = working;
}

// A's sign-in that keeps A's database aside (B's drill on the real stick is the newer) and tells of
// it, killed at its copy-in of B's database (the new file made, or renamed over the working database)
// before the record notes it: the data folder held every drill, and the next sign-in neither takes it
// for one that lacks this computer's results nor says anything; every drill keeps its lines.
TEST_F(SignInTest, ASignInKilledAtItsCopyInIsNotTakenForADataFolderPutBack)
{
    for (const auto step : {platform::ReplaceStep::Created, platform::ReplaceStep::Renamed}) {
        SCOPED_TRACE(int(step));
        ASSERT_NO_FATAL_FAILURE(twoComputersAfresh());
        DrillOrders o(screen, root.path(), data, working, secondWorking());
        o.standInWhileACopyBackWaitsThenBOnTheRealOne();
        platform::releaseFileLock(working + "/LexaSignedIn000");
        o.signInKilledAt(working + "/LexaDB000.mdb", 1, step);
        ASSERT_TRUE(QFileInfo::exists(data + "/LexaDB000.mdb.unmerged-saved-20261210-1030"));
        dialogs->shown.clear();
        EXPECT_EQ(o.signIn('A'), SignInResult::SignedIn);
        EXPECT_TRUE(dialogs->messages().isEmpty()) << qPrintable(dialogs->messages().join("|"));
        EXPECT_EQ(studyCount(working + "/LexaDB000.mdb"), studyCount(data + "/LexaDB000.mdb"));
        ASSERT_NO_FATAL_FAILURE(o.expectEveryDrillOnce("after the kill"));
    }
    sessionData.dbPathDefault = working;
}


// A computer whose data folder refuses its writes: the kept lines its history files lack go into the
// working copies only (the next copy-back takes them there), nothing is said of lines not written, and
// the data folder's files stay as they are.
TEST_F(SignInTest, KeptLinesWaitInTheWorkingCopiesWhileTheDataFolderIsNotToBeWritten)
{
    ASSERT_NO_FATAL_FAILURE(twoComputersAfresh());
    QString told;
    ASSERT_NO_FATAL_FAILURE(runComputerStep({'A', 0, {}, false}, told));
    ASSERT_NO_FATAL_FAILURE(runComputerStep({'A', 41, QDateTime(QDate(2026, 12, 10), QTime(10, 0)), true, true}, told));
    // The working study history lost the drill's line (an editor, a disk error).
    QList<QByteArray> history = linesOf(working + "/LexaHistory000");
    ASSERT_EQ(history.size(), 2);
    const QByteArray drill = history.takeLast();
    ASSERT_TRUE(platform::writeLineBytes(working + "/LexaHistory000", history).ok());
    const QByteArray dataHistory = readFile(data + "/LexaHistory000"), dataConditions = readFile(data + "/LexaCond000");

    for (const char* name : {"LexaDB000.mdb", "LexaHistory000", "LexaCond000"})
        platform::refuseWritesForTests(data + "/" + name);
    dialogs->shown.clear();
    ASSERT_EQ(signIn("000", "", screen), SignInResult::SignedIn);
    platform::clearRefusedWritesForTests();
    const QString message = dialogs->messages().join("|");
    EXPECT_FALSE(message.contains("履歴ファイルに書き込めませんでした")) << qPrintable(message);
    EXPECT_EQ(linesOf(working + "/LexaHistory000"), (QList<QByteArray>{"line 1", drill}));
    EXPECT_EQ(readFile(data + "/LexaHistory000"), dataHistory);
    EXPECT_EQ(readFile(data + "/LexaCond000"), dataConditions);
}

// Kept lines the data folder refuses name every drill whose lines wait in the working copies.
TEST_F(SignInTest, KeptLinesTheDataFolderRefusesNameEachDrillThatWaits)
{
    ASSERT_NO_FATAL_FAILURE(twoComputersAfresh());
    QString told;
    ASSERT_NO_FATAL_FAILURE(runComputerStep({'A', 0, {}, false}, told));
    ASSERT_NO_FATAL_FAILURE(runComputerStep({'A', 41, QDateTime(QDate(2026, 12, 10), QTime(10, 0)), false}, told));
    ASSERT_NO_FATAL_FAILURE(runComputerStep({'A', 42, QDateTime(QDate(2026, 12, 10), QTime(11, 0)), false}, told));
    // The data folder's study history lost both drills' lines.
    ASSERT_TRUE(platform::writeCp932Lines(data + "/LexaHistory000", {"line 1"}).ok());
    platform::refuseWritesForTests(data + "/LexaHistory000");
    dialogs->shown.clear();
    ASSERT_EQ(signIn("000", "", screen), SignInResult::SignedIn);
    platform::clearRefusedWritesForTests();
    const QString message = dialogs->messages().join("|");
    EXPECT_TRUE(message.contains("2026/12/10 10:00、2026/12/10 11:00")) << qPrintable(message);
    EXPECT_EQ(linesOf(working + "/LexaHistory000").size(), 3);
}

// A clock set back gives a drill the end, to the second, of one saved before: its row takes the next
// number and an identity of its own, and both drills keep their lines.
TEST_F(SignInTest, ADrillSavedWithTheClockSetBackKeepsItsOwnRowAndLines)
{
    ASSERT_NO_FATAL_FAILURE(twoComputersAfresh());
    QString told;
    const QDateTime end(QDate(2026, 12, 10), QTime(10, 0));
    ASSERT_NO_FATAL_FAILURE(runComputerStep({'A', 0, {}, false}, told));
    ASSERT_NO_FATAL_FAILURE(runComputerStep({'A', 41, end, false}, told));
    ASSERT_NO_FATAL_FAILURE(runComputerStep({'A', 42, end, false}, told));
    const KeptLines kept = keptLinesOf(data + "/LexaDB000.mdb");
    ASSERT_EQ(kept.keys.size(), 2);
    EXPECT_TRUE(kept.keys[0].endsWith("20261210100000-1") && kept.keys[1].endsWith("20261210100000-2"));
    EXPECT_NE(kept.identities[0], kept.identities[1]);
    ASSERT_NO_FATAL_FAILURE(runComputerStep({'A', 0, {}, false}, told));
    EXPECT_EQ(linesOf(data + "/LexaHistory000").size(), 3);
    EXPECT_EQ(linesOf(data + "/LexaCond000").size(), 2);
}

// A study history re-saved as UTF-8 by an editor comes back in the program's encoding with each drill
// once; a line whose figures were changed by hand stays as changed, the drill's own line not beside it.
TEST_F(SignInTest, AHistoryReSavedAsUtf8OrEditedByHandKeepsOneLinePerDrill)
{
    ASSERT_NO_FATAL_FAILURE(twoComputersAfresh());
    practiceConditions.lessonFileNow = "レッスン.lxa";
    QString told;
    ASSERT_NO_FATAL_FAILURE(runComputerStep({'A', 0, {}, false}, told));
    ASSERT_NO_FATAL_FAILURE(runComputerStep({'A', 41, QDateTime(QDate(2026, 12, 10), QTime(10, 0)), false}, told));
    ASSERT_NO_FATAL_FAILURE(runComputerStep({'A', 42, QDateTime(QDate(2026, 12, 10), QTime(11, 0)), false}, told));
    ASSERT_NO_FATAL_FAILURE(runComputerStep({'A', 0, {}, false}, told));
    const QByteArray history = readFile(data + "/LexaHistory000"), conditions = readFile(data + "/LexaCond000");
    ASSERT_EQ(linesOf(data + "/LexaCond000").size(), 2);
    QStringList text;
    ASSERT_TRUE(platform::readCp932Lines(data + "/LexaCond000", text).ok());
    ASSERT_TRUE(text.join("").contains("レッスン"));
    writeFile(data + "/LexaCond000", "\xEF\xBB\xBF" + (text.join("\r\n") + "\r\n").toUtf8());
    QList<QByteArray> lines = linesOf(data + "/LexaHistory000");
    ASSERT_EQ(lines.size(), 3);
    QByteArray& edited = lines[2];
    edited[edited.size() - 1] = edited.back() == '9' ? '8' : '9';
    ASSERT_TRUE(platform::writeLineBytes(data + "/LexaHistory000", lines).ok());

    ASSERT_NO_FATAL_FAILURE(runComputerStep({'A', 0, {}, false}, told));
    EXPECT_EQ(readFile(data + "/LexaCond000").toHex().toStdString(), conditions.toHex().toStdString());
    EXPECT_EQ(linesOf(data + "/LexaHistory000"), lines);
    EXPECT_NE(readFile(data + "/LexaHistory000"), history);
}

// Two drills alike in one minute from one backup, one on each computer: A's sign-in does not take the
// data folder's database (B's drill) for an earlier state of its own, so both drills' rows stay, one
// in the data folder's database and the other in a copy kept beside it that the learner is told of.
TEST_F(SignInTest, TwoDrillsAlikeInOneMinuteAreBothKeptAndTold)
{
    ASSERT_NO_FATAL_FAILURE(twoComputersAfresh());
    DrillOrders o(screen, root.path(), data, working, secondWorking());
    o.signIn('A');
    ASSERT_NO_FATAL_FAILURE(o.drill('A'));
    o.backup();
    ASSERT_NO_FATAL_FAILURE(o.drill('A'));
    o.putBack();
    o.signIn('B');
    ASSERT_NO_FATAL_FAILURE(o.drill('B', false, true));
    dialogs->shown.clear();
    ASSERT_EQ(o.signIn('A'), SignInResult::SignedIn);
    EXPECT_TRUE(dialogs->messages().join("|").contains("unmerged-saved")) << qPrintable(dialogs->messages().join("|"));
    const QStringList kept = QDir(data).entryList({"LexaDB000.mdb.unmerged-saved-*"}, QDir::Files);
    ASSERT_EQ(kept.size(), 1);
    QSet<QString> drills;
    for (const QString& database : {data + "/LexaDB000.mdb", data + "/" + kept.first()})
        for (const QString& identity : keptLinesOf(database).identities)
            drills << identity;
    EXPECT_EQ(drills.size(), 3);
}

}  // namespace
