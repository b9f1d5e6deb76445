// The release check's reading of SHA256SUMS as sha256sum -c reads it, the private folder of the
// checked copy and the removal of a killed run's leftovers, and the lock wait's countdown.
#include "setup/LockWait.h"
#include "setup/PackageCheck.h"
#include "setup/PrivateFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <fstream>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const std::string digest(64, 'a');
const std::string other = std::string(63, 'b') + 'c';
const std::string name = "lumora_1.0.0_amd64.deb";

bool exists(const std::string& path)
{
    struct stat info {};
    return lstat(path.c_str(), &info) == 0;
}

}  // namespace

TEST(PackageCheck, TheSumsListIsReadAsSha256sumCheckReadsIt)
{
    struct Case {
        const char* title;
        std::string sums;
        std::vector<std::string> listed;
    };
    const Case cases[] = {
        {"text mode", digest + "  " + name + "\n", {digest}},
        {"binary mode", digest + " *" + name + "\n", {digest}},
        {"one blank", digest + " " + name + "\n", {digest}},
        {"a tab", digest + "\t" + name + "\n", {digest}},
        {"written from another folder's view", digest + "  ./" + name + "\n", {digest}},
        {"./ twice and a doubled slash", digest + "  ././/" + name + "\n", {digest}},
        {"upper-case digits, Windows line ends", std::string(64, 'A') + "  " + name + "\r\n", {digest}},
        {"leading blanks", "  " + digest + "  " + name + "\n", {digest}},
        {"sha256sum --tag", "SHA256 (" + name + ") = " + digest + "\n", {digest}},
        {"--tag without blanks", "SHA256(" + name + ")=" + digest + "\n", {digest}},
        {"an escaped line", "\\" + digest + "  " + name + "\n", {digest}},
        {"among other files, no line break at the end", digest + "  other.deb\n" + other + "  " + name, {other}},
        {"two lines for it", digest + "  " + name + "\n" + other + " *./" + name + "\n", {digest, other}},
        {"another folder's file of the name", digest + "  sub/" + name + "\n", {}},
        {"another name beginning alike", digest + "  " + name + ".old\n", {}},
        {"a digest too short", digest.substr(1) + "  " + name + "\n", {}},
        {"another algorithm's tag", "SHA512 (" + name + ") = " + digest + "\n", {}},
        {"a comment", "# " + digest + "  " + name + "\n", {}},
        {"empty", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        EXPECT_EQ(listedSha256s(c.sums, name), c.listed);
    }
}

TEST(PackageCheck, APrivateFolderIsTheOwnersAndGoesWithItsCopy)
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
TEST(PackageCheck, OnlyLeftoverCopiesNoRunHoldsAreRemoved)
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

// Each try of a wait says the seconds left rounded up, as it saw them; its word may come late.
TEST(LockWaitCountdown, CountsFromTheSoonestDeadlineAndTicksAsTheFigureChanges)
{
    using namespace std::chrono;
    const LockCountdown::Clock::time_point t0{};
    LockCountdown countdown;
    EXPECT_EQ(countdown.secondsLeft(t0), 0);
    countdown.report(300, t0);
    struct Case {
        int atMs;
        int reported;  // a try's word at that moment (0: none)
        int shown;
        int nextChangeMs;
    };
    const Case cases[] = {
        {0, 0, 300, 1000},
        {1, 0, 300, 999},
        {999, 0, 300, 1},
        {1000, 0, 299, 1000},
        {1700, 0, 299, 300},
        // A try 5.4 s in says 295 (its own 294.6 rounded up): the deadline stays the sooner one.
        {5400, 295, 295, 600},
        // A try's word that came 0.8 s late says 296: the figure does not go back up.
        {6000, 296, 294, 1000},
        {299999, 0, 1, 1},
        {300000, 0, 0, 1000},
        {400000, 0, 0, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.atMs);
        const auto now = t0 + milliseconds(c.atMs);
        if (c.reported)
            countdown.report(c.reported, now);
        EXPECT_EQ(countdown.secondsLeft(now), c.shown);
        EXPECT_EQ(countdown.msToNextChange(now), c.nextChangeMs);
    }
    // A new wait forgets the old one's deadline.
    countdown.reset();
    countdown.report(300, t0 + seconds(500));
    EXPECT_EQ(countdown.secondsLeft(t0 + seconds(500)), 300);
}
