// The desktop folder: the one the desktop names when it exists, else home.
#include "platform/files/DesktopFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Sets an environment variable for its own lifetime, then on destruction puts back the value it
// had or removes it if it was unset.
class Env {
public:
    // Whether the variable was set, and its old value, are read before qputenv below overwrites
    // them.
    Env(const char* name, const QByteArray& value) : m_name(name), m_had(qEnvironmentVariableIsSet(name)), m_old(qgetenv(name))
    {
        qputenv(name, value);
    }
    ~Env()
    {
        // An unset variable is removed rather than set to the empty value qgetenv returned for it.
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    // Points at the caller's string, so that string must outlive the Env; literals do.
    const char* m_name;
    bool m_had;
    QByteArray m_old;
};

}  // namespace

TEST(DesktopFolder, TheFolderTheDesktopNamesElseHome)
{
    QTemporaryDir root;
    const QString home = root.filePath(QStringLiteral("home"));
    const QString config = root.filePath(QStringLiteral("config"));
    QDir().mkpath(config);
    QDir().mkpath(home);
    // Pointing HOME and XDG_CONFIG_HOME into the temporary folder keeps the user's real folders
    // and settings out of the test; both are restored before root removes the folder.
    Env h("HOME", home.toLocal8Bit());
    Env c("XDG_CONFIG_HOME", config.toLocal8Bit());
    const QString japanese = home + QStringLiteral("/デスクトップ");

    // No setting: the desktop names ~/Desktop; while it does not exist the home folder stands in.
    EXPECT_EQ(platform::namedDesktopFolder(), home + QStringLiteral("/Desktop"));
    EXPECT_EQ(platform::desktopFolder(), QDir::homePath());
    EXPECT_FALSE(platform::isDesktopFolder(home));

    QFile dirs(config + QStringLiteral("/user-dirs.dirs"));
    ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
    // $HOME in the value stands for the home set above, so the named folder becomes japanese.
    dirs.write("XDG_DESKTOP_DIR=\"$HOME/デスクトップ\"\n");
    dirs.close();
    EXPECT_EQ(platform::namedDesktopFolder(), japanese);
    EXPECT_EQ(platform::desktopFolder(), QDir::homePath());  // named, but not made yet
    QDir().mkpath(japanese);
    EXPECT_EQ(platform::desktopFolder(), japanese);
    // A trailing slash still names the same folder.
    EXPECT_TRUE(platform::isDesktopFolder(japanese + u'/'));
    EXPECT_FALSE(platform::isDesktopFolder(home));

    platform::overrideDesktopFolderForTests(root.path());
    EXPECT_EQ(platform::desktopFolder(), root.path());
    EXPECT_TRUE(platform::isDesktopFolder(root.path()));
    // Clearing the override lets later tests see the real lookup again.
    platform::overrideDesktopFolderForTests({});
}
