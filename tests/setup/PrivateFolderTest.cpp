// The private folder of the checked copy of the package, and the removal of a killed run's leftovers.
#include "setup/PrivateFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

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
