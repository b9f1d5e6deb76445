// Who holds apt's locks: a lock a process really holds, seen in the kernel's lock table, and its holder's
// whole name.
#include "setup/AptLock.h"

#include "setup/SetupText.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <cstdio>
#include <tuple>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

void writeText(const std::string& path, const std::string& text)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr) << path;
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
}

// A lock table in proc (a folder standing in for /proc) that names pid as the holder of the lock file,
// made there too.
bool lockTableNames(const std::string& proc, const std::string& lock, int pid)
{
    writeText(lock, "");
    struct stat info {};
    if (stat(lock.c_str(), &info) != 0)
        return false;
    char device[32];
    std::snprintf(device, sizeof device, "%02x:%02x:%llu", major(info.st_dev), minor(info.st_dev),
                  static_cast<unsigned long long>(info.st_ino));
    writeText(proc + "/locks", "1: POSIX  ADVISORY  WRITE " + std::to_string(pid) + ' ' + device + " 0 EOF\n");
    return true;
}

}  // namespace

TEST(AptLock, ALockAProcessHoldsIsSeenWithItsNameAndFreeAfterIt)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath(QStringLiteral("lock-frontend")).toStdString();
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0640);
    ASSERT_GE(fd, 0);
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t holder = fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        prctl(PR_SET_NAME, "unattended-upgr");
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        const char done = fcntl(fd, F_SETLK, &lock) == 0 ? 'y' : 'n';
        (void)!write(ready[1], &done, 1);
        pause();
        _exit(0);
    }
    char done = 0;
    ASSERT_EQ(read(ready[0], &done, 1), 1);
    ASSERT_EQ(done, 'y');
    EXPECT_EQ(lookAtLocks({dir.filePath(QStringLiteral("missing")).toStdString(), path}),
              (AptLockLook{AptLockLook::Held, "unattended-upgr"}));
    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
    close(ready[0]);
    close(ready[1]);
    close(fd);
    EXPECT_EQ(lookAtLocks({path}), (AptLockLook{AptLockLook::Free, {}}));
    // Files that are not there are locked by no one; a lock table that cannot be read says nothing.
    EXPECT_EQ(lookAtLocks({dir.filePath(QStringLiteral("missing")).toStdString()}), (AptLockLook{AptLockLook::Free, {}}));
    EXPECT_EQ(lookAtLocks({path}, dir.filePath(QStringLiteral("no-proc")).toStdString()), AptLockLook{});
}

// The kernel cuts a program's name to 15 characters; its command line has it whole (for a script, the
// word after its interpreter).
TEST(AptLock, TheHoldersWholeNameComesFromItsCommandLine)
{
    QTemporaryDir dir;
    const std::string proc = dir.path().toStdString();
    const std::string lock = proc + "/lock-frontend";
    ASSERT_TRUE(lockTableNames(proc, lock, 4242));
    const std::string process = proc + "/4242";
    ASSERT_EQ(mkdir(process.c_str(), 0755), 0);
    struct Case {
        const char* title;
        std::string comm;
        std::string cmdline;  // words ended by NUL characters
        std::string whole;
    };
    const Case cases[] = {
        {"a script run by its interpreter", "unattended-upgr\n",
         std::string("/usr/bin/python3\0/usr/bin/unattended-upgrade\0--download-only\0", 61), "unattended-upgrade"},
        {"a program of a short name", "apt-get\n", std::string("apt-get\0install\0x\0", 18), "apt-get"},
        {"a command line that does not name it", "unattended-upgr\n", std::string("/usr/bin/python3\0-c\0pass\0", 25),
         "unattended-upgr"},
        {"no command line (a kernel thread, or gone)", "unattended-upgr\n", "", "unattended-upgr"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        writeText(process + "/comm", c.comm);
        writeText(process + "/cmdline", c.cmdline);
        EXPECT_EQ(lookAtLocks({lock}, proc), (AptLockLook{AptLockLook::Held, c.whole}));
        // apt's words name the process and its cut name.
        EXPECT_EQ(aptLockHolder({"E: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 4242 ("
                                     + std::string(trimmed(c.comm)) + ")"},
                                proc),
                  c.whole);
    }
    EXPECT_EQ(aptLockHolder({"E: Could not get lock /var/lib/dpkg/lock-frontend"}, proc), "");
    // dpkg gives the holder's number only: its name comes from /proc.
    EXPECT_EQ(aptLockHolder({"dpkg: error: dpkg frontend lock was locked by another process with pid 4242"}, proc), "unattended-upgr");
}

// A second LumoraSetup started while the first installs: the lock's holder is the first one's apt-get
// or dpkg, below its helper (pkexec's child), and is named as that installer; a window of that name is
// another LumoraSetup only when it is not this process.
TEST(AptLock, TheAptOfAnotherLumoraSetupIsNamedAsThatInstaller)
{
    QTemporaryDir dir;
    const std::string proc = dir.path().toStdString();
    const std::string lock = proc + "/lock-frontend";
    ASSERT_TRUE(lockTableNames(proc, lock, 400));
    // pid: its name and parent; a name with a blank and a parenthesis, as the kernel allows.
    const auto process = [&](int pid, const std::string& comm, int parent) {
        const std::string folder = proc + '/' + std::to_string(pid);
        mkdir(folder.c_str(), 0755);
        writeText(folder + "/comm", comm + "\n");
        writeText(folder + "/stat", std::to_string(pid) + " (" + comm + ") S " + std::to_string(parent) + " 1 1 0 -1\n");
        writeText(folder + "/cmdline", "");
    };
    struct Case {
        const char* title;
        std::vector<std::tuple<int, std::string, int>> processes;
        std::string holder;
    };
    const Case cases[] = {
        {"dpkg below apt-get below the helper", {{400, "dpkg", 300}, {300, "apt-get", 200}, {200, "LumoraSetupHelp", 100}, {100, "pkexec", 1}},
         "LumoraSetup"},
        {"the helper's own apt-get", {{400, "apt-get", 200}, {200, "LumoraSetupHelp", 1}}, "LumoraSetup"},
        {"another program's apt", {{400, "apt-get", 300}, {300, "bash) S 200 (x", 1}}, "apt-get"},
        {"no parent to be seen", {{400, "apt-get", 0}}, "apt-get"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        for (const auto& [pid, comm, parent] : c.processes)
            process(pid, comm, parent);
        EXPECT_EQ(lookAtLocks({lock}, proc), (AptLockLook{AptLockLook::Held, c.holder}));
        EXPECT_EQ(aptLockHolder({"dpkg: error: dpkg frontend lock was locked by another process with pid 400"}, proc), c.holder);
        for (const auto& [pid, comm, parent] : c.processes)
            QDir(QString::fromStdString(proc + '/' + std::to_string(pid))).removeRecursively();
    }
    process(500, "LumoraSetup", 1);
    EXPECT_FALSE(anotherSetupRuns(500, proc));
    EXPECT_TRUE(anotherSetupRuns(501, proc));
    EXPECT_FALSE(anotherSetupRuns(501, proc + "/none"));
}
