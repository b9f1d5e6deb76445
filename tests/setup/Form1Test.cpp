// LumoraSetup from its start: the question, the release check and the steps, run against os-release
// fixtures and stand-in programs that log their arguments and end as each test asks.
#include "support/FormsFixture.h"
#include "setup/Form1.h"
#include "setup/SetupSystem.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using platform::mb::No;

// Readable texts in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

const QString question = QStringLiteral("英語学習ソフト Lumora（for Debian 12）をインストールする？");
const QString refusal = QStringLiteral("Debian 12 以外にはインストールできません。");

class SetupRun : public FormsFixture {
protected:
    void SetUp() override
    {
        FormsFixture::SetUp();
        bin = dir.filePath(QStringLiteral("bin"));
        QDir().mkpath(bin);
        release = dir.filePath(QStringLiteral("release"));
        QDir().mkpath(release);
        log = dir.filePath(QStringLiteral("steps.log"));
        writeOsRelease("NAME=\"Debian GNU/Linux\"\nVERSION_ID=\"12\"\n");
    }

    void writeOsRelease(const QByteArray& text)
    {
        QFile file(dir.filePath(QStringLiteral("os-release")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }

    // The product's package in the release folder, as the build names it.
    void putPackage() { QFile(QDir(release).filePath(productPackageFileName())).open(QIODevice::WriteOnly); }

    // pkexec, env and apt-get stand-ins. Each logs "--- name" and its arguments one a line; the n-th
    // start overall ends as endings[n-1] says: an exit code, "crash" (killed by a signal), or
    // "vanish" (exit 0 and remove the stand-ins, so that the next start cannot find its program).
    void standIns(const QStringList& endings)
    {
        QString script = QStringLiteral("#!/bin/sh\nlog='%1'\n{ echo \"--- $(basename \"$0\")\"; printf '%s\\n' \"$@\"; } >> \"$log\"\n"
                                        "n=$(grep -c '^--- ' \"$log\")\ncase $n in\n")
                             .arg(log);
        for (qsizetype i = 0; i < endings.size(); ++i) {
            const QString& e = endings.at(i);
            const QString action = e == u"crash"    ? QStringLiteral("kill -SEGV $$")
                                   : e == u"vanish" ? QStringLiteral("rm -f '%1'/*; exit 0").arg(bin)
                                                    : QStringLiteral("exit ") + e;
            script += QStringLiteral("%1) %2 ;;\n").arg(i + 1).arg(action);
        }
        script += QStringLiteral("esac\nexit 0\n");
        for (const char* name : {"pkexec", "env", "apt-get"}) {
            QFile file(QDir(bin).filePath(QString::fromLatin1(name)));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(script.toUtf8());
            file.close();
            file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
    }

    SetupSystem system(bool asRoot)
    {
        SetupSystem s;
        s.osReleaseFiles = {dir.filePath(QStringLiteral("os-release"))};
        s.readFile = [this](const QString& path) {
            reads << path;
            return readWholeFile(path);
        };
        s.setupFolder = release;
        s.asRoot = asRoot;
        s.programs = {QDir(bin).filePath(QStringLiteral("pkexec")), QDir(bin).filePath(QStringLiteral("env")),
                      QStringLiteral("/usr/bin/apt-get")};
        return s;
    }

    QStringList logged() const
    {
        QFile file(log);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
        lines.removeLast();
        return lines;
    }

    // The log a step started through pkexec (or env as root) writes.
    QStringList stepLog(bool asRoot, const QStringList& items) const
    {
        QStringList lines{asRoot ? QStringLiteral("--- env") : QStringLiteral("--- pkexec")};
        if (!asRoot)
            lines << QDir(bin).filePath(QStringLiteral("env"));
        lines << QStringLiteral("DEBIAN_FRONTEND=noninteractive") << QStringLiteral("/usr/bin/apt-get")
              << QStringLiteral("install") << QStringLiteral("-y") << QStringLiteral("--no-install-recommends") << items;
        return lines;
    }
    QStringList firstSteps(bool asRoot, int n) const
    {
        const QStringList steps[] = {
            stepLog(asRoot, {QDir(release).filePath(productPackageFileName())}),
            stepLog(asRoot, {QStringLiteral("libespeak-ng1"), QStringLiteral("espeak-ng-data")}),
            stepLog(asRoot, {QStringLiteral("libkakasi2"), QStringLiteral("kakasi-dic")}),
        };
        QStringList lines;
        for (int i = 0; i < n; ++i)
            lines << steps[i];
        return lines;
    }
    QStringList allSteps(bool asRoot) const { return firstSteps(asRoot, 3); }

    QTemporaryDir dir;
    QString bin, release, log;
    QStringList reads;
};

}  // namespace

TEST_F(SetupRun, NoEndsWithoutReadingOrStartingAnything)
{
    standIns({});
    putPackage();
    const ScopedSetupSystem scoped(system(false));
    dialogs->queueAnswer(No);
    EXPECT_FALSE(startSetup());
    EXPECT_EQ(dialogs->messages(), QStringList{question});
    EXPECT_TRUE(reads.isEmpty());
    EXPECT_TRUE(logged().isEmpty());
    EXPECT_EQ(programEnds, 1);
}

TEST_F(SetupRun, OtherReleasesAndUnreadableFilesAreRefused)
{
    standIns({});
    putPackage();
    for (const QByteArray& text : {QByteArray("NAME=\"Debian GNU/Linux\"\nVERSION_ID=\"13\"\n"),
                                   QByteArray("NAME=\"Ubuntu\"\nVERSION_ID=\"22.04\"\n"), QByteArray("\x01\x02garbage")}) {
        SCOPED_TRACE(text.toStdString());
        platform::Forms::resetForTests();
        dialogs->shown.clear();
        writeOsRelease(text);
        const ScopedSetupSystem scoped(system(false));
        EXPECT_FALSE(startSetup());
        EXPECT_EQ(dialogs->messages(), (QStringList{question, refusal}));
    }
    EXPECT_TRUE(logged().isEmpty());
    EXPECT_EQ(programEnds, 3);
}

TEST_F(SetupRun, StepsRunInOrderBehindTheAdministratorPromptOrPlainAsRoot)
{
    for (const bool asRoot : {false, true}) {
        SCOPED_TRACE(asRoot ? "root" : "user");
        platform::Forms::resetForTests();
        dialogs->shown.clear();
        QFile::remove(log);
        standIns({"0", "0", "0"});
        putPackage();
        const ScopedSetupSystem scoped(system(asRoot));
        EXPECT_FALSE(startSetup());
        EXPECT_EQ(dialogs->messages(), QStringList{question});
        EXPECT_EQ(logged(), allSteps(asRoot));
    }
    EXPECT_EQ(programEnds, 2);
}

TEST_F(SetupRun, APackageFolderWithBlanksAndQuotesReachesAptAsOneArgument)
{
    release = dir.filePath(QStringLiteral("my \"release\" 'folder' $(x) ; y"));
    QDir().mkpath(release);
    standIns({"0", "0", "0"});
    putPackage();
    const ScopedSetupSystem scoped(system(false));
    EXPECT_FALSE(startSetup());
    EXPECT_EQ(logged(), allSteps(false));
}

TEST_F(SetupRun, AStepThatFailsStopsTheSequenceWithItsNameAndCode)
{
    struct Case {
        const char* title;
        QStringList endings;
        bool asRoot;
        int stepsRun;
        QString message;
    };
    const InstallStep speech = installSequence(QStringLiteral("Debian GNU/Linux 12")).at(1);
    const InstallStep product = installSequence(QStringLiteral("Debian GNU/Linux 12")).at(0);
    const Case cases[] = {
        {"apt fails", {"0", "100", "0"}, false, 2, stepFailedMessage(speech, 100, false)},
        {"the prompt is dismissed", {"126"}, false, 1, stepFailedMessage(product, 126, false)},
        {"the prompt is refused", {"0", "127"}, false, 2, stepFailedMessage(speech, 127, false)},
        {"env cannot run apt as root", {"127"}, true, 1, stepFailedMessage(product, 127, true)},
        {"the next step cannot start", {"vanish", "0"}, false, 1, QStringLiteral("ShellExecuteEx Error")},
        {"a step crashes", {"0", "crash", "0"}, false, 2, QStringLiteral("WaitForSingleObject Error")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        platform::Forms::resetForTests();
        dialogs->shown.clear();
        QFile::remove(log);
        standIns(c.endings);
        putPackage();
        const ScopedSetupSystem scoped(system(c.asRoot));
        EXPECT_TRUE(startSetup());  // the empty window stays until the user closes it
        EXPECT_EQ(dialogs->messages(), (QStringList{question, c.message}));
        EXPECT_EQ(logged(), firstSteps(c.asRoot, c.stepsRun));
        ASSERT_TRUE(platform::Forms::isLoaded<Form1>());
        EXPECT_TRUE(platform::Forms::get<Form1>()->Visible());
        EXPECT_EQ(platform::Forms::get<Form1>()->Caption(), QStringLiteral("Form1"));
    }
    EXPECT_EQ(programEnds, 0);
}

TEST_F(SetupRun, AMissingPackageFileCannotBeStarted)
{
    standIns({"0", "0", "0"});
    const ScopedSetupSystem scoped(system(false));
    EXPECT_TRUE(startSetup());
    EXPECT_EQ(dialogs->messages(), (QStringList{question, QStringLiteral("ShellExecuteEx Error")}));
    EXPECT_TRUE(logged().isEmpty());
}

TEST(SetupMessages, StepFailureNamesTheStepAndTheCode)
{
    const QList<InstallStep> steps = installSequence(QStringLiteral("Debian GNU/Linux 12"));
    ASSERT_EQ(steps.size(), 3);
    EXPECT_EQ(stepFailedMessage(steps.at(2), 100, false),
              QStringLiteral("日本語の読み（漢字かな変換）（libkakasi2 kakasi-dic）のインストールに失敗しました。（終了コード 100）\r\n"
                             "インストールを中止します。"));
    EXPECT_EQ(stepFailedMessage(steps.at(0), 126, false),
              QStringLiteral("管理者の認証が取り消されたか、認められなかったため、英語学習ソフト Lumora（%1）をインストールできませんでした。"
                             "（終了コード 126）\r\nインストールを中止します。")
                  .arg(productPackageFileName()));
}
