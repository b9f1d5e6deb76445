// Taking the lock on a file when the file is not as this program left it: another user's that cannot be
// opened (replaced where the folder allows it and nobody holds it), one that may only be read, a folder
// of that name. Another user is played by a child process that runs as "nobody".
#include "platform/files/FileLock.h"

#include "support/TestFiles.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using platform::FileLockResult;
constexpr uid_t nobody = 65534;

// The child: takes the lock on LUMORA_LOCK_PATH (as nobody when LUMORA_LOCK_AS_NOBODY is set), prints
// the result and holds what it took until it is killed.
TEST(FileLockChild, Child)
{
    const QString path = qEnvironmentVariable("LUMORA_LOCK_PATH");
    if (path.isEmpty())
        GTEST_SKIP() << "run by the FileLock tests";
    if (qEnvironmentVariableIsSet("LUMORA_LOCK_AS_NOBODY")) {
        ASSERT_EQ(::setgid(nobody), 0);
        ASSERT_EQ(::setuid(nobody), 0);
    }
    std::printf("lock result %d\n", int(platform::takeFileLock(path)));
    std::fflush(stdout);
    for (;;)
        ::pause();
}

// A child process that takes the lock and holds it while this lives.
class OtherProcess {
public:
    OtherProcess(const QString& path, bool asNobody)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("LUMORA_LOCK_PATH", path);
        if (asNobody)
            env.insert("LUMORA_LOCK_AS_NOBODY", "1");
        process_.setProcessEnvironment(env);
        process_.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=FileLockChild.Child"});
    }
    ~OtherProcess()
    {
        process_.kill();
        process_.waitForFinished();
    }
    // What the child's takeFileLock returned; -1 when it said nothing.
    int result()
    {
        while (!output_.contains("lock result ") || !output_.mid(output_.indexOf("lock result ")).contains('\n')) {
            if (!process_.waitForReadyRead(20000))
                return -1;
            output_ += process_.readAllStandardOutput();
        }
        const qsizetype at = output_.indexOf("lock result ") + 12;
        return output_.mid(at, output_.indexOf('\n', at) - at).toInt();
    }

private:
    QProcess process_;
    QByteArray output_;
};

struct Owner {
    uid_t uid = 0;
    bool exists = false;
};

Owner ownerOf(const QString& path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? Owner{st.st_uid, true} : Owner{};
}

class FileLock : public ::testing::Test {
protected:
    // Another user is played by a child that becomes nobody, which only root's children can.
    static bool mayPlayAnotherUser() { return ::geteuid() == 0; }
    void SetUp() override
    {
        // Another user passes through to the folders below.
        ASSERT_EQ(::chmod(QFile::encodeName(root.path()).constData(), 0755), 0);
    }
    // A folder of the given mode with this user's lock file of the given mode in it.
    QString lockFileIn(const char* folder, mode_t folderMode, mode_t fileMode)
    {
        const QString path = root.filePath(QString(folder) + "/LexaSignedIn000");
        writeFile(path, "");
        EXPECT_EQ(::chmod(QFile::encodeName(root.filePath(folder)).constData(), folderMode), 0);
        EXPECT_EQ(::chmod(QFile::encodeName(path).constData(), fileMode), 0);
        return path;
    }
    QTemporaryDir root;
};

// A lock file another user's run left, which this user cannot open: replaced when the folder lets this
// user replace it and no process holds a lock on it; else never used unguarded.
TEST_F(FileLock, AFileThatCannotBeOpenedIsReplacedOnlyWhereThatIsSafe)
{
    if (!mayPlayAnotherUser())
        GTEST_SKIP() << "the child runs as nobody, which needs root";
    struct Case {
        const char* name;
        mode_t folderMode;
        bool heldByItsOwner;
        FileLockResult result;
        bool replaced;
    } cases[] = {
        {"in a folder this user may write", 0777, false, FileLockResult::Held, true},
        {"held by its owner's process", 0777, true, FileLockResult::HeldElsewhere, false},
        {"in a folder this user may not write", 0755, false, FileLockResult::Unusable, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = lockFileIn(qPrintable(QString("case%1").arg(n++)), c.folderMode, 0600);
        const int held = c.heldByItsOwner ? ::open(QFile::encodeName(path).constData(), O_RDONLY) : -1;
        if (c.heldByItsOwner) {
            ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
        }
        OtherProcess learner(path, true);
        EXPECT_EQ(learner.result(), int(c.result));
        EXPECT_EQ(ownerOf(path).uid, c.replaced ? nobody : 0u);
        if (c.result == FileLockResult::Held) {
            // The new file's lock is a real one.
            OtherProcess second(path, true);
            EXPECT_EQ(second.result(), int(FileLockResult::HeldElsewhere));
        }
        if (held >= 0)
            ::close(held);
    }
}

// Two processes that find the same file they cannot open at the same moment make one new file between
// them, and only one of them holds its lock.
TEST_F(FileLock, TwoReplacingTheSameFileAtOnceHoldOneLock)
{
    if (!mayPlayAnotherUser())
        GTEST_SKIP() << "the children run as nobody, which needs root";
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        const QString path = lockFileIn(qPrintable(QString("round%1").arg(round)), 0777, 0600);
        OtherProcess first(path, true), second(path, true);
        const QList<int> results{first.result(), second.result()};
        EXPECT_EQ(results.count(int(FileLockResult::Held)), 1);
        EXPECT_EQ(results.count(int(FileLockResult::HeldElsewhere)), 1);
    }
}

// A file that may be read but not written (another user's that anyone may read, an immutable one) is
// locked as it is, and the lock holds against a second process. A folder of the lock file's name, and
// a folder that is not there, cannot be used.
TEST_F(FileLock, AFileThatMayOnlyBeReadIsLockedAsItIsAndAFolderIsUnusable)
{
    if (mayPlayAnotherUser()) {
        const QString readable = lockFileIn("readable", 0755, 0644);
        {
            OtherProcess learner(readable, true);
            EXPECT_EQ(learner.result(), int(FileLockResult::Held));
            OtherProcess second(readable, true);
            EXPECT_EQ(second.result(), int(FileLockResult::HeldElsewhere));
        }
        EXPECT_EQ(ownerOf(readable).uid, 0u);
    }

    const QString immutable = lockFileIn("immutable", 0755, 0644);
    if (QProcess::execute("chattr", {"+i", immutable}) == 0) {
        EXPECT_EQ(platform::takeFileLock(immutable), FileLockResult::Held);
        OtherProcess second(immutable, false);
        EXPECT_EQ(second.result(), int(FileLockResult::HeldElsewhere));
        platform::releaseFileLock(immutable);
        QProcess::execute("chattr", {"-i", immutable});
    }

    const QString folder = root.filePath("LexaSignedIn000");
    ASSERT_TRUE(QDir().mkpath(folder + "/inside"));
    EXPECT_EQ(platform::takeFileLock(folder), FileLockResult::Unusable);
    EXPECT_TRUE(QFileInfo(folder + "/inside").isDir());
    EXPECT_EQ(platform::takeFileLock(root.filePath("gone/LexaSignedIn000")), FileLockResult::Unusable);
    EXPECT_FALSE(platform::holdsFileLock(folder));
}

}  // namespace
