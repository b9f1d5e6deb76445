// The database engine's help screen: the steps by hand, the automatic registration and its failures.
#include "StartupFixture.h"

#include "platform/db/SqlCipherApi.h"
#include "platform/forms/Forms.h"
#include "startup/Err429.h"

#include <QFileInfo>

#include <dlfcn.h>

namespace mb = platform::mb;
using platform::Forms;

namespace {

// Each test runs with Err429's process starter swapped for a recorder, so no real program is
// launched and every start attempt can be checked afterwards.
class EngineHelpTest : public StartupFixture {
protected:
    void SetUp() override
    {
        StartupFixture::SetUp();
        paths = engineHelpPaths();
        // Each start is kept as one string, the program then its arguments joined by spaces, and
        // answers with startResult; the failure cases show that 0 is reported as a failed start.
        Err429::starter() = [this](const QString& program, const QStringList& args) -> qint64 {
            started << program + " " + args.join(" ");
            return startResult;
        };
    }
    void TearDown() override
    {
        // Puts back the real starter, so a later test never calls a lambda that captures this
        // fixture after it is destroyed.
        Err429::starter() = startDetachedProcess;
        StartupFixture::TearDown();
    }
    // A shell-script header plus the owner execute bit is enough for the file to count as the
    // registration program; an ASSERT failure here only leaves this helper.
    static void writeExecutable(const QString& path)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n");
        f.close();
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    }
    // The real engine library (the file the system loader found), placed where the test wants it.
    static void placeEngine(const QString& path)
    {
        // dladdr on sqlite3_open_v2 names the library file the loader actually mapped, so the copy
        // is a real engine that loads. This needs the engine to be available on the test machine.
        const auto api = platform::sqlcipher::load(platform::DbEngine::engineLibraryPath());
        ASSERT_TRUE(api);
        Dl_info info{};
        ASSERT_NE(dladdr(reinterpret_cast<void*>(api->sqlite3_open_v2), &info), 0);
        QDir().mkpath(QFileInfo(path).absolutePath());
        ASSERT_TRUE(QFile::copy(QString::fromLocal8Bit(info.dli_fname), path));
    }

    EngineHelpPaths paths;
    QStringList started;
    qint64 startResult = 4242;
};

TEST_F(EngineHelpTest, NoLeavesTheStepsOnScreenUntilOk)
{
    // The queued No answers the question about automatic registration checked further down.
    dialogs->queueAnswer(mb::No);
    Err429* help = Forms::get<Err429>();
    EXPECT_TRUE(help->Visible());
    EXPECT_EQ(help->Timer1->Interval(), 500);
    const QString text = help->Text1->Text();
    // This platform's way: a terminal and the command, no Start menu, run box or registry.
    EXPECT_EQ(text, "アプリケーションの一覧から「端末」（ターミナル）を開く\r\n端末のコマンド行（$ の後）に\r\n\""
                        + paths.registrarFirst + "\" \"" + paths.sharedLibrary
                        + "\"\r\nを入力して（又はコピー・貼り付けして）Enter キーを押して下さい。");
    EXPECT_FALSE(help->Label1->Caption().contains("レジストリ"));
    EXPECT_EQ(dialogs->messages(), QStringList{"libsqlcipher.so.0 の登録を、自動でしますか。"});
    EXPECT_EQ(programEnds, 0);
    EXPECT_TRUE(started.isEmpty());

    // Loaded again while open: nothing new happens.
    Forms::get<Err429>();
    // A second get while the form is loaded shows no new box, so the count stays at the single
    // question.
    EXPECT_EQ(dialogs->shown.size(), 1);

    // Only the click on Command1 ends the program, so the steps stay on screen until then.
    help->Command1->click();
    EXPECT_EQ(programEnds, 1);
}

TEST_F(EngineHelpTest, YesWithTheLibraryInPlaceStartsTheRegistrationAndEnds)
{
    ASSERT_TRUE(platform::DbEngine::engineAvailable());
    placeEngine(paths.sharedLibrary);
    writeExecutable(paths.registrarFirst);
    dialogs->queueAnswer(mb::Yes);
    Forms::get<Err429>();
    // The registrar is started with the shared library's path as its one argument.
    EXPECT_EQ(started, QStringList{paths.registrarFirst + " " + paths.sharedLibrary});
    EXPECT_EQ(dialogs->messages().last(), "正常に登録しました。終了後再度実行して下さい。");
    EXPECT_EQ(programEnds, 1);
}

TEST_F(EngineHelpTest, MissingLibraryIsCopiedFromBesideTheProgramOnce)
{
    // Only the library beside the program exists, so the missing-library message comes first, then
    // the copy, then a successful registration.
    placeEngine(paths.shippedLibrary);
    writeExecutable(paths.registrarFirst);
    registerEngineAutomatically(paths, Err429::starter());
    EXPECT_EQ(dialogs->messages(), (QStringList{paths.sharedLibrary + " が見つかりません。",
                                                "正常に登録しました。終了後再度実行して下さい。"}));
    EXPECT_TRUE(QFileInfo(paths.sharedLibrary).isFile());
}

TEST_F(EngineHelpTest, FailuresAreReportedAndNeverTakenForSuccess)
{
    struct Case {
        const char* name;
        bool shipped;          // the library beside the program
        bool registrar;        // the registration program beside the program
        qint64 startResult;
        QString last;
    } cases[] = {
        {"nothing to copy", false, true, 1, "登録に失敗しました。手動で登録して下さい。"},
        {"no registration program", true, false, 1,
         "LumoraRegisterEngine が /usr/libexec/lumora にありません。手動で登録して下さい。"},
        {"did not start", true, true, 0, "登録に失敗しました。手動で登録して下さい。"},
    };
    // Removing all three files before each case keeps one case's files from leaking into the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(paths.sharedLibrary);
        QFile::remove(paths.shippedLibrary);
        QFile::remove(paths.registrarFirst);
        if (c.shipped)
            placeEngine(paths.shippedLibrary);
        if (c.registrar)
            writeExecutable(paths.registrarFirst);
        startResult = c.startResult;
        // Clearing the shown boxes makes last() refer to this case's final message.
        dialogs->shown.clear();
        registerEngineAutomatically(paths, Err429::starter());
        EXPECT_EQ(dialogs->messages().last(), c.last);
    }

    // A file that is not the engine is not registered.
    dialogs->shown.clear();
    started.clear();
    // A file at the expected name that is not a loadable library must not be handed to the
    // registrar.
    paths.sharedLibrary = root.filePath("junk/libsqlcipher.so.0");
    QDir().mkpath(root.filePath("junk"));
    QFile junk(paths.sharedLibrary);
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a library");
    junk.close();
    registerEngineAutomatically(paths, Err429::starter());
    EXPECT_TRUE(started.isEmpty());
    EXPECT_EQ(dialogs->messages().last(), "登録に失敗しました。手動で登録して下さい。");
}

TEST_F(EngineHelpTest, RegistrationRecordsOnlyALibraryThatLoads)
{
    QString why;
    // A path that does not load gives 1 and writes nothing to the settings; why receives the
    // reason.
    EXPECT_EQ(recordEngineLibrary(root.filePath("missing.so"), why), 1);
    EXPECT_FALSE(platform::UserSettings::contains("engine/sqlcipher_library"));

    placeEngine(paths.sharedLibrary);
    EXPECT_EQ(recordEngineLibrary(paths.sharedLibrary, why), 0) << qPrintable(why);
    EXPECT_EQ(platform::UserSettings::value("engine/sqlcipher_library").toString(), paths.sharedLibrary);
    // Clearing the cached engine shows that the recorded setting is what engineLibraryPath now
    // returns.
    platform::DbEngine::resetForTests();
    EXPECT_EQ(platform::DbEngine::engineLibraryPath(), paths.sharedLibrary);
}

}  // namespace
