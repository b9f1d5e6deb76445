// LumoraSetupHelper once its window is gone (killed, or its session ended): it starts nothing more,
// lets what runs end, and removes the window's copy of the package.
#include "SetupFixture.h"

#include <QCoreApplication>
#include <QProcess>

#include <memory>
#include <optional>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>

namespace {

// The wait status of a child of this process once it has ended, or nothing after the seconds.
std::optional<int> waitForEnd(pid_t pid, int seconds)
{
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < limit) {
        int status = 0;
        const pid_t ended = waitpid(pid, &status, WNOHANG);
        if (ended == pid)
            return status;
        if (ended < 0 && errno != EINTR)
            return std::nullopt;
        g_usleep(20000);
    }
    return std::nullopt;
}

// The test helper for the copy of the package, its input the window's end of a socket and its output
// nowhere, as pkexec starts it for the window (with the environment as it is); 0 when it did not start.
pid_t startHelper(const std::string& package, int window)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, window, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    std::string program = LUMORA_TEST_HELPER;
    std::string argument = package;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t helper = 0;
    const int spawned = posix_spawn(&helper, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    return spawned == 0 ? helper : 0;
}

// The helper's wait status once it has ended, or nothing (and it is killed) after the seconds.
std::optional<int> helperEnd(pid_t helper, int seconds)
{
    const std::optional<int> status = waitForEnd(helper, seconds);
    if (!status) {
        ::kill(helper, SIGKILL);
        waitpid(helper, nullptr, 0);
    }
    return status;
}

bool existsFile(const std::string& path)
{
    struct stat info {};
    return stat(path.c_str(), &info) == 0;
}

}  // namespace

using KilledWindow = SetupWindow;

// The child of the test below: LumoraSetup on the pkexec route, its first step waiting for apt's lock
// with a try a minute, killed as soon as it shows the wait. Its folder is named in LUMORA_KILLED_WINDOW.
TEST_F(KilledWindow, Child)
{
    const char* report = std::getenv("LUMORA_KILLED_WINDOW");
    if (!report)
        GTEST_SKIP() << "run by SetupWindow.AWindowKilledInTheLockWaitLeavesNothingInstalledAndNoCopy";
    setenv("LUMORA_TEST_LOCK_RETRY_MS", "60000", 1);
    setenv("LUMORA_TEST_LOCK_LIMIT_MS", "600000", 1);
    aptGet({lockHeld()});
    // pkexec's process becomes the helper's: its number is the helper's.
    pkexec("echo $$ > '" + dir.filePath(QStringLiteral("helper.pid")).toStdString() + "'\nexec \"$@\"");
    putPackage();
    const ScopedSetupSystem scoped(system(false));
    Form1 form;
    ASSERT_TRUE(startUntilTheButtonShows(form));
    dir.setAutoRemove(false);
    writeFile(report, dir.path().toStdString());
    ::kill(::getpid(), SIGKILL);
}

// kill -9 of the window while its helper waits for apt's lock: the helper stops at once rather than
// install with no window a minute later, as PackageKit starts nothing for a client that is gone, and
// the window's copy of the package goes with it.
TEST_F(SetupWindow, AWindowKilledInTheLockWaitLeavesNothingInstalledAndNoCopy)
{
    // The helper, orphaned by the kill, becomes this process's child, which can wait for it.
    ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    const std::string report = dir.filePath(QStringLiteral("killed-window")).toStdString();
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LUMORA_KILLED_WINDOW"), QString::fromStdString(report));
    env.insert(QStringLiteral("LUMORA_SETUP_TEST_DISPLAY"), qEnvironmentVariable("DISPLAY"));
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=KilledWindow.Child")});
    ASSERT_TRUE(child.waitForFinished(60000));
    ASSERT_EQ(child.exitStatus(), QProcess::CrashExit) << child.readAllStandardOutput().toStdString();

    const std::string childDir = readFile(report);
    ASSERT_FALSE(childDir.empty());
    // The child's folder, which its kill left, goes with this test.
    const std::unique_ptr<const std::string, void (*)(const std::string*)> removeChildDir(
        &childDir, [](const std::string* d) { QDir(QString::fromStdString(*d)).removeRecursively(); });
    const pid_t helper = pid_t(std::stoi(readFile(childDir + "/helper.pid")));
    const std::optional<int> status = helperEnd(helper, 15);
    prctl(PR_SET_CHILD_SUBREAPER, 0);
    ASSERT_TRUE(status) << "the helper went on without its window";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 1) << *status;
    // The child's logs and copies, read as this test's own.
    log = childDir + "/steps.log";
    copies = childDir + "/copies";
    EXPECT_EQ(logged(), concat({pkexecLog(), stepLog(0)}));
    EXPECT_TRUE(QDir(QString::fromStdString(copies)).isEmpty());
}

// A window gone while apt works: apt ends its step (stopping it would break the system), and no step
// starts after it. With the window there the helper runs every step and leaves the copy to it.
TEST_F(SetupWindow, AHelperWhoseWindowIsGoneLetsTheRunningStepEndAndStartsNoOther)
{
    const std::string began = dir.filePath(QStringLiteral("began")).toStdString();
    const std::string go = dir.filePath(QStringLiteral("go")).toStdString();
    for (const bool windowGoes : {true, false}) {
        SCOPED_TRACE(windowGoes ? "the window goes" : "the window stays");
        QFile::remove(QString::fromStdString(log));
        QFile::remove(QString::fromStdString(began));
        QFile::remove(QString::fromStdString(go));
        aptGet({"touch '" + began + "'; while [ ! -e '" + go + "' ]; do sleep 0.02; done; echo '--- ended' >> '" + log + "';"});
        const std::string folder = copies + "/lumora-setup-Test01";
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(folder)));
        const std::string package = folder + '/' + productPackageFileName();
        writeFile(package, "!<arch>\n");

        int window[2];
        ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, window), 0);
        const pid_t helper = startHelper(package, window[1]);
        close(window[1]);
        ASSERT_NE(helper, 0);
        ASSERT_TRUE(runUntil([&] { return existsFile(began); }, 20));
        if (windowGoes)
            close(window[0]);
        writeFile(go, "");
        const std::optional<int> status = helperEnd(helper, 20);
        if (!windowGoes)
            close(window[0]);
        ASSERT_TRUE(status);
        EXPECT_EQ(WEXITSTATUS(*status), windowGoes ? 1 : 0);
        const std::vector<std::string> ended{"--- ended"};
        EXPECT_EQ(logged(), windowGoes ? concat({stepLog(0), ended}) : concat({stepLog(0), ended, stepLog(1), stepLog(2)}));
        EXPECT_EQ(existsFile(package), !windowGoes);
        EXPECT_EQ(existsFile(folder), !windowGoes);
        QDir(QString::fromStdString(folder)).removeRecursively();
    }
}

// Under pkexec the helper runs as root and its window as the learner: pkexec names the window's user
// (PKEXEC_UID), whose copy the helper removes once the window is gone, and no one else's. Here the
// helper is started as pkexec starts it, the window's user another than its own.
TEST_F(SetupWindow, AHelperWhoseWindowIsGoneRemovesOnlyTheCopyOfTheUserPkexecNames)
{
    const uid_t me = geteuid();
    struct Case {
        const char* title;
        uid_t owner;  // of the copy's folder
        uid_t named;  // PKEXEC_UID
        bool removed;
    };
    std::vector<Case> cases;
    if (me == 0)
        cases.push_back({"a root helper removes the learner's copy", 65534, 65534, true});
    cases.push_back({"the copy of another user than pkexec names stays", me, me == 0 ? 65534 : me + 1, false});
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        const std::string folder = copies + "/lumora-setup-Pkexe" + std::to_string(++n);
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(folder)));
        const std::string package = folder + '/' + productPackageFileName();
        writeFile(package, "!<arch>\n");
        ASSERT_EQ(chown(folder.c_str(), c.owner, c.owner == me ? getegid() : c.owner), 0);
        ASSERT_EQ(chmod(folder.c_str(), 0711), 0);

        // The window is gone before the helper reads its input: it starts nothing, and removes the copy.
        int window[2];
        ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, window), 0);
        close(window[0]);
        setenv("PKEXEC_UID", std::to_string(c.named).c_str(), 1);
        const pid_t helper = startHelper(package, window[1]);
        unsetenv("PKEXEC_UID");
        close(window[1]);
        ASSERT_NE(helper, 0);
        const std::optional<int> status = helperEnd(helper, 20);
        ASSERT_TRUE(status);
        EXPECT_EQ(WEXITSTATUS(*status), 1);
        EXPECT_TRUE(logged().empty());
        EXPECT_EQ(existsFile(folder), !c.removed);
        QDir(QString::fromStdString(folder)).removeRecursively();
    }
}
