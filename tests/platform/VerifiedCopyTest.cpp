// The verified copy: errors leave the target and its folder as they were, and a copying process killed
// at any instant leaves the target as the old or the new file, never a mixture or a cut-off copy.
#include "platform/files/VerifiedCopy.h"
#include "support/TestFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>
#include <random>

using namespace platform;

namespace {

TEST(VerifiedCopy, ReplacesTheTargetOrLeavesItAsItWas)
{
    QTemporaryDir dir;
    const QString source = dir.filePath("source"), target = dir.filePath("target");
    writeFile(source, QByteArray(300000, 'n'));
    writeFile(target, "old");
    EXPECT_EQ(copyFileVerified(source, target), copyerr::None);
    EXPECT_EQ(readFile(target), QByteArray(300000, 'n'));

    EXPECT_EQ(copyFileVerified(dir.filePath("absent"), target), copyerr::FileNotFound);
    EXPECT_EQ(copyFileVerified(source, dir.filePath("gone/target")), copyerr::PathNotFound);
    QDir().mkpath(dir.filePath("folder"));
    EXPECT_EQ(copyFileVerified(source, dir.filePath("folder")), copyerr::PermissionDenied);
    EXPECT_EQ(readFile(target), QByteArray(300000, 'n'));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"source", "target"}));
}

// The child: copies the two versions over the target, turn about, until it is killed.
TEST(VerifiedCopyKill, Child)
{
    const QString folder = qEnvironmentVariable("LUMORA_COPY_CHILD");
    if (folder.isEmpty())
        GTEST_SKIP() << "run by VerifiedCopyKill.TargetIsOldOrNewAtEveryInstant";
    const QDir dir(folder);
    writeFile(dir.filePath("started"), "1");
    for (int i = 0;; ++i)
        copyFileVerified(dir.filePath(i % 2 ? "old" : "new"), dir.filePath("target"));
}

TEST(VerifiedCopyKill, TargetIsOldOrNewAtEveryInstant)
{
    QTemporaryDir dir;
    const QByteArray older(2 << 20, 'o'), newer((2 << 20) + 4096, 'n');
    writeFile(dir.filePath("old"), older);
    writeFile(dir.filePath("new"), newer);
    writeFile(dir.filePath("target"), older);
    std::mt19937 chance(16);
    for (int round = 0; round < 12; ++round) {
        QFile::remove(dir.filePath("started"));
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("LUMORA_COPY_CHILD", dir.path());
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=VerifiedCopyKill.Child"});
        ASSERT_TRUE(child.waitForStarted());
        QElapsedTimer waited;
        waited.start();
        while (!QFile::exists(dir.filePath("started")) && waited.elapsed() < 20000)
            QThread::msleep(5);
        QThread::msleep(std::uniform_int_distribution<int>(1, 120)(chance));
        ::kill(pid_t(child.processId()), SIGKILL);
        child.waitForFinished();
        const QByteArray now = readFile(dir.filePath("target"));
        EXPECT_TRUE(now == older || now == newer) << "round " << round << ": " << now.size() << " bytes";
    }
}

}  // namespace
