// The verified copy: errors leave the target and its folder as they were, modes and a database's side
// files follow the file replaced, and a copying process killed at any instant leaves the target as the
// old or the new file, never a mixture or a cut-off copy.
#include "platform/files/VerifiedCopy.h"
#include "platform/files/ProgramPaths.h"
#include "platform/files/VerifiedCopyTesting.h"
#include "support/TestFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <sys/stat.h>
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

    // Each failure keeps the system's reason behind it.
    EXPECT_EQ(copyFileVerified(dir.filePath("absent"), target), copyerr::FileNotFound);
    EXPECT_EQ(lastCopyCause(), ENOENT);
    EXPECT_EQ(copyFileVerified(source, dir.filePath("gone/target")), copyerr::PathNotFound);
    EXPECT_EQ(lastCopyCause(), ENOENT);
    QDir().mkpath(dir.filePath("folder"));
    EXPECT_EQ(copyFileVerified(source, dir.filePath("folder")), copyerr::PermissionDenied);
    EXPECT_EQ(lastCopyCause(), EISDIR);
    fillDiskForTests(target);
    EXPECT_EQ(copyFileVerified(source, target), copyerr::DiskFull);
    EXPECT_EQ(lastCopyCause(), ENOSPC);
    clearRefusedWritesForTests();
    EXPECT_EQ(readFile(target), QByteArray(300000, 'n'));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"source", "target"}));
}

int modeOf(const QString& path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
}

// The mode a copy leaves: the replaced file's, else the source's, else owner-only in the per-user folder.
TEST(VerifiedCopy, KeepsTheModeOfTheFileItReplaces)
{
    QTemporaryDir dir;
    ProgramPaths::overrideForTests(dir.filePath("program"), dir.filePath("user"));
    struct Case {
        const char* name;
        QString target;
        int sourceMode;
        int targetMode;  // -1: the target is new
        int expected;
    };
    const Case cases[] = {
        {"a private target stays private", dir.filePath("data/LexaDB000.mdb"), 0644, 0600, 0600},
        {"a shared target stays shared", dir.filePath("data/LexaHistory000"), 0600, 0644, 0644},
        {"a new target takes the source's", dir.filePath("data/LexaCond000"), 0640, -1, 0640},
        {"new in the per-user folder: owner only", dir.filePath("user/LumoraPersonalData/LexaDB000.mdb"), 0644, -1, 0600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString source = dir.filePath("source");
        QFile::remove(source);
        QFile::remove(c.target);
        writeFile(source, "study");
        ASSERT_EQ(::chmod(QFile::encodeName(source).constData(), mode_t(c.sourceMode)), 0);
        QDir().mkpath(QFileInfo(c.target).path());
        if (c.targetMode >= 0) {
            writeFile(c.target, "older");
            ASSERT_EQ(::chmod(QFile::encodeName(c.target).constData(), mode_t(c.targetMode)), 0);
        }
        ASSERT_EQ(copyFileVerified(source, c.target), copyerr::None);
        EXPECT_EQ(readFile(c.target), "study");
        EXPECT_EQ(modeOf(c.target), c.expected);
    }
    ProgramPaths::clearOverride();
}

// A database's journal belongs to the file it was written for: it goes when the file is replaced, and
// stays when the copy fails.
TEST(VerifiedCopy, ADatabaseIsReplacedTogetherWithItsSideFiles)
{
    QTemporaryDir dir;
    const QString source = dir.filePath("new.mdb"), target = dir.filePath("LexaDB000.mdb");
    writeFile(source, QByteArray(8192, 'n'));
    writeFile(target, QByteArray(4096, 'o'));
    for (const QString& side : databaseSideFiles(target))
        writeFile(side, "pages of the old file");
    writeFile(source + "-journal", "the source's own");

    EXPECT_EQ(copyDatabaseVerified(dir.filePath("absent"), target), copyerr::FileNotFound);
    for (const QString& side : databaseSideFiles(target))
        EXPECT_TRUE(QFileInfo::exists(side)) << qPrintable(side);

    EXPECT_EQ(copyDatabaseVerified(source, target), copyerr::None);
    EXPECT_EQ(readFile(target), QByteArray(8192, 'n'));
    for (const QString& side : databaseSideFiles(target))
        EXPECT_FALSE(QFileInfo::exists(side)) << qPrintable(side);
    EXPECT_EQ(readFile(source + "-journal"), "the source's own");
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
