// Who holds apt's locks: a lock a process really holds, seen in the kernel's lock table, and its holder's
// whole name.
#include "setup/AptLock.h"

#include "setup/SetupText.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cstdio>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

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
    const auto write = [](const std::string& path, const std::string& text) {
        FILE* file = std::fopen(path.c_str(), "wb");
        ASSERT_NE(file, nullptr) << path;
        std::fwrite(text.data(), 1, text.size(), file);
        std::fclose(file);
    };
    write(lock, "");
    struct stat info {};
    ASSERT_EQ(stat(lock.c_str(), &info), 0);
    char device[32];
    std::snprintf(device, sizeof device, "%02x:%02x:%llu", major(info.st_dev), minor(info.st_dev),
                  static_cast<unsigned long long>(info.st_ino));
    write(proc + "/locks", std::string("1: POSIX  ADVISORY  WRITE 4242 ") + device + " 0 EOF\n");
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
        write(process + "/comm", c.comm);
        write(process + "/cmdline", c.cmdline);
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
