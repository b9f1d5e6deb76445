// The desktop folder: the XDG desktop folder when it exists, else home.
#include "platform/files/DesktopFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class Env {
public:
    Env(const char* name, const QByteArray& value) : m_name(name), m_had(qEnvironmentVariableIsSet(name)), m_old(qgetenv(name))
    {
        qputenv(name, value);
    }
    ~Env()
    {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    const char* m_name;
    bool m_had;
    QByteArray m_old;
};

}  // namespace

TEST(DesktopFolder, XdgDesktopElseHome)
{
    QTemporaryDir root;
    const QString home = root.filePath(QStringLiteral("home"));
    const QString config = root.filePath(QStringLiteral("config"));
    QDir().mkpath(config);
    QFile dirs(config + QStringLiteral("/user-dirs.dirs"));
    ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
    dirs.write("XDG_DESKTOP_DIR=\"$HOME/デスクトップ\"\n");
    dirs.close();
    Env h("HOME", home.toLocal8Bit());
    Env c("XDG_CONFIG_HOME", config.toLocal8Bit());

    QDir().mkpath(home);
    EXPECT_EQ(platform::desktopFolder(), QDir::homePath());  // the desktop folder does not exist
    QDir().mkpath(home + QStringLiteral("/デスクトップ"));
    EXPECT_EQ(platform::desktopFolder(), home + QStringLiteral("/デスクトップ"));

    platform::overrideDesktopFolderForTests(root.path());
    EXPECT_EQ(platform::desktopFolder(), root.path());
    platform::overrideDesktopFolderForTests({});
}
