// A sign-in without the key setting "Lumora.ini": its own message, and the study data left as they were.
#include "StartupFixture.h"

#include "startup/SignIn.h"
#include "study/database/StudyDb.h"

#include <functional>

namespace {

// Every screen call does nothing except note a load of the statistics screen, which shows whether
// a sign-in went past its checks.
struct QuietScreen : SignInScreen {
    bool statisticsLoaded = false;
    void setUserIdBox(const QString&) override {}
    void focusUserIdBox() override {}
    void focusPasswordBox() override {}
    void setHourglass(bool) override {}
    void loadStatisticsScreen() override { statisticsLoaded = true; }
    void loadEngineHelp() override {}
    void unloadStartScreen() override {}
};

// The file is closed, and so flushed, when f goes out of scope; a failed open ends only this
// helper.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

using KeySettingTest = StartupFixture;

TEST_F(KeySettingTest, MissingOrUnreadableKeySettingIsToldByNameAndNothingIsCalledDamaged)
{
    const QString ini = program + "/Lumora.ini";
    // The shipped text is kept so that each case can restore a working file.
    const QString shipped = QString::fromUtf8(contents(ini));
    struct Case {
        const char* name;
        std::function<void()> spoil;
        QString firstLine;
    } cases[] = {
        {"missing", [&] { QFile::remove(ini); }, "設定ファイル Lumora.ini が見つかりません。"},
        {"a folder", [&] { QFile::remove(ini); QDir().mkpath(ini); }, "設定ファイル Lumora.ini を読み込めません。"},
        {"no password", [&] { writeFile(ini, "[relocation]\naccess_code=x\n"); },
         "設定ファイル Lumora.ini に学習データベースのパスワード（[database] の password）がありません。"},
    };
    // A one-row database and a backup copy whose bytes are compared after each failed sign-in,
    // proving neither was touched.
    makeDb(data, "LexaDB000.mdb", {{logonRowKey, "0", "00", QVariant()}});
    const QString backup = data + "/LexaDB000BackUp";
    ASSERT_TRUE(QFile::copy(data + "/LexaDB000.mdb", backup));
    const QByteArray database = contents(data + "/LexaDB000.mdb");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs->shown.clear();
        c.spoil();
        QuietScreen screen;
        EXPECT_EQ(signIn("000", "", screen), SignInResult::Stopped);
        ASSERT_EQ(dialogs->messages().size(), 1);
        const QString message = dialogs->messages().first();
        // The message opens with the case's first line and then the ini path, each ending in CRLF.
        EXPECT_TRUE(message.startsWith(c.firstLine + "\r\n" + ini + "\r\n")) << message.toStdString();
        EXPECT_TRUE(message.contains("もう一度サインインしてください。")) << message.toStdString();
        EXPECT_FALSE(message.contains("壊れて")) << message.toStdString();
        EXPECT_FALSE(message.contains("バックアップ")) << message.toStdString();
        EXPECT_FALSE(screen.statisticsLoaded);
        EXPECT_EQ(contents(data + "/LexaDB000.mdb"), database);
        EXPECT_EQ(contents(backup), database);

        // Put back, the file is read at the next press of 次へ without restarting the program.
        QDir(ini).removeRecursively();
        QFile::remove(ini);
        writeFile(ini, shipped.toUtf8());
        dialogs->shown.clear();
        EXPECT_EQ(signIn("000", "", screen), SignInResult::SignedIn);
        EXPECT_TRUE(dialogs->messages().isEmpty());
    }
}

}  // namespace
