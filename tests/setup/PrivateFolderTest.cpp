// The private folder of the checked copy of the package, and the removal of a killed run's leftovers.
#include "setup/PrivateFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <chrono>
#include <dlfcn.h>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace {

// Runs once right after the next folder mkdtemp makes, as another program would at that moment.
std::function<void()> afterMkdtemp;

}  // namespace

// mkdtemp as the C library's, with afterMkdtemp in between its making the folder and its caller's
// next step.
extern "C" char* mkdtemp(char* pattern) noexcept
{
    using Real = char* (*)(char*);
    static const Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "mkdtemp"));
    char* made = real(pattern);
    if (made && afterMkdtemp)
        std::exchange(afterMkdtemp, nullptr)();
    return made;
}

namespace {

const std::string name = "lumora_1.0.0_amd64.deb";

bool exists(const std::string& path)
{
    struct stat info {};
    return lstat(path.c_str(), &info) == 0;
}

}  // namespace

TEST(PrivateFolder, IsTheOwnersAndGoesWithItsCopy)
{
    QTemporaryDir base;
    std::string path;
    {
        const PrivateFolder folder(base.path().toStdString());
        path = folder.path();
        ASSERT_FALSE(path.empty()) << folder.error();
        EXPECT_EQ(path.substr(0, path.size() - 6), base.path().toStdString() + "/lumora-setup-");
        struct stat info {};
        ASSERT_EQ(stat(path.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, 0711u);
        std::ofstream(path + "/" + name) << "!<arch>\n";
    }
    EXPECT_FALSE(exists(path));
    const PrivateFolder missing(base.path().toStdString() + "/no-such-folder");
    EXPECT_EQ(missing.path(), "");
    EXPECT_EQ(missing.error(), "No such file or directory");
}

// A killed run's copy is removed at the next start; a folder a run still holds (the window's, or the
// helper's once its window is gone) stays, as does anything that is not such a folder.
TEST(PrivateFolder, OnlyLeftoverCopiesNoRunHoldsAreRemoved)
{
    QTemporaryDir base;
    const std::string b = base.path().toStdString();
    for (const char* folder : {"lumora-setup-Ab12Cd", "lumora-setup-HELPER", "lumora-setup-x", "other"}) {
        ASSERT_EQ(mkdir((b + '/' + folder).c_str(), 0711), 0);
        std::ofstream(b + '/' + folder + '/' + name) << "!<arch>\n";
    }
    QTemporaryDir elsewhere;
    ASSERT_EQ(symlink(elsewhere.path().toStdString().c_str(), (b + "/lumora-setup-Link01").c_str()), 0);
    std::ofstream(b + "/lumora-setup-File01") << "a file\n";
    const PrivateFolder running(b);
    const int helper = holdFolder(b + "/lumora-setup-HELPER");
    ASSERT_GE(helper, 0);

    removeLeftoverFolders(b);
    EXPECT_FALSE(exists(b + "/lumora-setup-Ab12Cd"));
    for (const std::string& kept : {running.path(), b + "/lumora-setup-HELPER/" + name, b + "/lumora-setup-x/" + name,
                                    b + "/other/" + name, b + "/lumora-setup-Link01", b + "/lumora-setup-File01"})
        EXPECT_TRUE(exists(kept)) << kept;
    EXPECT_TRUE(QDir(elsewhere.path()).exists());

    close(helper);
    removeLeftoverFolders(b);
    EXPECT_FALSE(exists(b + "/lumora-setup-HELPER"));
    EXPECT_TRUE(exists(running.path()));
}

// A second LumoraSetup starting as this one makes its folder removes the private folders no run holds:
// this run's folder, made a moment before, survives it (made again when removed before its hold).
TEST(PrivateFolder, ASecondStartAtTheSameMomentLeavesTheNewFolder)
{
    QTemporaryDir base;
    const std::string b = base.path().toStdString();
    afterMkdtemp = [&] { removeLeftoverFolders(b); };
    const PrivateFolder folder(b);
    EXPECT_FALSE(afterMkdtemp);
    ASSERT_FALSE(folder.path().empty()) << folder.error();
    EXPECT_TRUE(exists(folder.path()));
    removeLeftoverFolders(b);
    EXPECT_TRUE(exists(folder.path()));
    struct stat info {};
    ASSERT_EQ(stat(folder.path().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0711u);
}

// The second start had locked the new folder to remove it as this run opened it: the hold this run then
// gets is on a folder no longer there, and a folder is made again.
TEST(PrivateFolder, AFolderRemovedUnderItsHoldIsMadeAgain)
{
    QTemporaryDir base;
    const std::string b = base.path().toStdString();
    std::thread remover;
    afterMkdtemp = [&] {
        const QStringList made = QDir(base.path()).entryList({QStringLiteral("lumora-setup-*")}, QDir::Dirs);
        ASSERT_EQ(made.size(), 1);
        const std::string path = b + '/' + made.front().toStdString();
        const int folder = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ASSERT_EQ(flock(folder, LOCK_EX), 0);
        remover = std::thread([folder, path] {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            rmdir(path.c_str());
            close(folder);
        });
    };
    const PrivateFolder folder(b);
    if (remover.joinable())
        remover.join();
    ASSERT_FALSE(folder.path().empty()) << folder.error();
    EXPECT_TRUE(exists(folder.path()));
}

// The helper removes its own folder by its path once its window is gone: only a private folder of the
// window's user that no run holds. Another user's is played by nobody's (root only).
TEST(PrivateFolder, OneLeftoverIsRemovedByItsPathOnlyWhenItIsTheUsersAndFree)
{
    QTemporaryDir base;
    const std::string b = base.path().toStdString();
    const uid_t me = geteuid();
    const uid_t nobody = 65534;
    struct Case {
        const char* folder;
        uid_t owner;       // of the folder
        uid_t windowUser;  // the helper's
        bool held;
        bool removed;
    };
    std::vector<Case> cases = {
        {"lumora-setup-Free01", me, me, false, true},
        {"lumora-setup-Held01", me, me, true, false},
        {"lumora-setup-x", me, me, false, false},
        {"not-lumora-setup", me, me, false, false},
    };
    if (me == 0) {
        cases.push_back({"lumora-setup-Other1", nobody, me, false, false});
        cases.push_back({"lumora-setup-Other2", nobody, nobody, false, true});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        const std::string path = b + '/' + c.folder;
        ASSERT_EQ(mkdir(path.c_str(), 0711), 0);
        std::ofstream(path + '/' + name) << "!<arch>\n";
        ASSERT_EQ(chown(path.c_str(), c.owner, c.owner), 0);
        const int hold = c.held ? holdFolder(path) : -1;
        removeLeftoverFolder(path, c.windowUser, 0);
        EXPECT_EQ(exists(path), !c.removed);
        if (hold >= 0)
            close(hold);
    }
    // A killed window lets go of its folder as its process ends, a moment after its helper saw it go.
    const std::string going = b + "/lumora-setup-Going1";
    ASSERT_EQ(mkdir(going.c_str(), 0711), 0);
    const int windowHold = holdFolder(going);
    std::thread windowEnds([windowHold] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        close(windowHold);
    });
    removeLeftoverFolder(going, me, 5000);
    windowEnds.join();
    EXPECT_FALSE(exists(going));

    QTemporaryDir elsewhere;
    ASSERT_EQ(symlink(elsewhere.path().toStdString().c_str(), (b + "/lumora-setup-Link01").c_str()), 0);
    removeLeftoverFolder(b + "/lumora-setup-Link01", me, 0);
    EXPECT_TRUE(exists(b + "/lumora-setup-Link01"));
    EXPECT_TRUE(QDir(elsewhere.path()).exists());
    EXPECT_EQ(holdFolder(b + "/lumora-setup-Gone01"), -1);
}

// A run killed as another user left its folder where this user's LumoraSetup starts: it stays.
TEST(PrivateFolder, AnotherUsersLeftoverStaysAtTheStart)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "the folder is given to nobody, which needs root";
    QTemporaryDir base;
    const std::string path = base.path().toStdString() + "/lumora-setup-Other1";
    ASSERT_EQ(mkdir(path.c_str(), 0711), 0);
    std::ofstream(path + '/' + name) << "!<arch>\n";
    ASSERT_EQ(chown(path.c_str(), 65534, 65534), 0);
    removeLeftoverFolders(base.path().toStdString());
    EXPECT_TRUE(exists(path + '/' + name));
}
