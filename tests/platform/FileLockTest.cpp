// Taking the lock on a file when the file is not as this program left it: another user's that cannot be
// opened (replaced where the folder allows it, nobody holds it and the file system is no network one;
// its owner's run taking it meanwhile), one that may only be read, a folder or a pipe of that name, one
// removed or replaced between its opening and its lock, and a folder whose own lock another process
// keeps. Another user is played by a child process that runs as "nobody".
#include "platform/files/FileLock.h"
#include "platform/files/FileLockTesting.h"

#include "support/TestFiles.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QRandomGenerator>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <sstream>
#include <thread>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using platform::FileLockResult;
constexpr uid_t nobody = 65534;

void becomeNobodyWhenAsked()
{
    if (qEnvironmentVariableIsSet("LUMORA_LOCK_AS_NOBODY")) {
        ASSERT_EQ(::setgid(nobody), 0);
        ASSERT_EQ(::setuid(nobody), 0);
    }
}

enum class Folder { Local, OnNetwork, TakesNoLocks };

// The child: takes the lock on LUMORA_LOCK_PATH (as nobody when LUMORA_LOCK_AS_NOBODY is set, its
// folder played as LUMORA_LOCK_FOLDER says), prints the result and holds what it took until it is
// killed.
TEST(FileLockChild, Child)
{
    const QString path = qEnvironmentVariable("LUMORA_LOCK_PATH");
    if (path.isEmpty())
        GTEST_SKIP() << "run by the FileLock tests";
    becomeNobodyWhenAsked();
    const QString folder = QFileInfo(path).absolutePath();
    switch (Folder(qEnvironmentVariableIntValue("LUMORA_LOCK_FOLDER"))) {
    case Folder::Local:
        break;
    case Folder::OnNetwork:
        platform::treatAsNetworkFileSystemForTests(folder);
        break;
    case Folder::TakesNoLocks:
        platform::refuseLocksForTests(folder);
        break;
    }
    std::printf("lock result %d\n", int(platform::takeFileLock(path)));
    std::fflush(stdout);
    for (;;)
        ::pause();
}

// The child of the race: for each "take <microseconds> <path>" on its input, waits that long, takes the
// lock and prints the result; "release <path>" lets it go again and says "released".
TEST(FileLockChild, Rounds)
{
    if (!qEnvironmentVariableIsSet("LUMORA_LOCK_ROUNDS"))
        GTEST_SKIP() << "run by the FileLock tests";
    becomeNobodyWhenAsked();
    for (std::string line; std::getline(std::cin, line);) {
        std::istringstream words(line);
        std::string command, path;
        long pause = 0;
        if (words >> command; command == "take" && words >> pause >> path) {
            if (pause > 0)
                ::usleep(useconds_t(pause));
            std::printf("result %d\n", int(platform::takeFileLock(QString::fromStdString(path))));
        } else if (command == "release" && words >> path) {
            platform::releaseFileLock(QString::fromStdString(path));
            std::printf("released\n");
        }
        std::fflush(stdout);
    }
}

// A child process of this program that runs one of the FileLockChild cases.
class ChildProcess {
public:
    ChildProcess(const char* test, QProcessEnvironment env, bool asNobody)
    {
        if (asNobody)
            env.insert("LUMORA_LOCK_AS_NOBODY", "1");
        process_.setProcessEnvironment(env);
        process_.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=FileLockChild.") + test});
    }
    ~ChildProcess()
    {
        process_.kill();
        process_.waitForFinished();
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    // The rest of the next line the child printed that starts with `prefix`; none when none came.
    std::optional<QByteArray> line(const QByteArray& prefix)
    {
        for (;;) {
            for (qsizetype end; (end = output_.indexOf('\n')) >= 0;) {
                const QByteArray line = output_.left(end);
                output_.remove(0, end + 1);
                if (line.startsWith(prefix))
                    return line.mid(prefix.size());
            }
            if (!process_.waitForReadyRead(20000))
                return std::nullopt;
            output_ += process_.readAllStandardOutput();
        }
    }
    // Written at once, not when this process next waits for the child.
    void send(const QByteArray& line)
    {
        process_.write(line + '\n');
        process_.waitForBytesWritten(20000);
    }

private:
    QProcess process_;
    QByteArray output_;
};

QProcessEnvironment environmentWith(const char* name, const QString& value)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(name, value);
    return env;
}

// A child process that takes the lock and holds it while this lives.
class OtherProcess : public ChildProcess {
public:
    OtherProcess(const QString& path, bool asNobody, Folder folder = Folder::Local)
        : ChildProcess("Child", environment(path, folder), asNobody)
    {
    }
    // What the child's takeFileLock returned; -1 when it said nothing.
    int result()
    {
        const std::optional<QByteArray> said = line("lock result ");
        return said ? said->toInt() : -1;
    }

private:
    static QProcessEnvironment environment(const QString& path, Folder folder)
    {
        QProcessEnvironment env = environmentWith("LUMORA_LOCK_PATH", path);
        env.insert("LUMORA_LOCK_FOLDER", QString::number(int(folder)));
        return env;
    }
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

// Whether a lock on `path` is held: by another process, or by this one on another open of the file
// (a flock belongs to the open file, so the two exclude each other as two processes do).
bool lockedElsewhere(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return locked;
}

int openDescriptors()
{
    const auto entries = std::filesystem::directory_iterator("/proc/self/fd");
    return int(std::distance(begin(entries), end(entries)));
}

// The lock of a folder as another process taking a lock in it holds it (from opening the lock file to
// seeing its lock hold, or from reading the lock table to locking a file it put in the old one's place).
class HeldFolder {
public:
    explicit HeldFolder(const QString& folder) : fd_(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
        EXPECT_EQ(::flock(fd_, LOCK_EX | LOCK_NB), 0);
    }
    ~HeldFolder() { ::close(fd_); }
    HeldFolder(const HeldFolder&) = delete;
    HeldFolder& operator=(const HeldFolder&) = delete;
    void letGo() { ::flock(fd_, LOCK_UN); }

private:
    int fd_;
};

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
    void TearDown() override { platform::setLockFileOpenedHookForTests({}); }
    QTemporaryDir root;
};

// A lock file another user's run left, which this user cannot open: replaced when the folder lets this
// user replace it, no process holds a lock on it, the lock table could show every such lock (not on a
// network file system, where another computer's lock is in that computer's table only) and this user
// holds the folder's lock meanwhile; else never used unguarded.
TEST_F(FileLock, AFileThatCannotBeOpenedIsReplacedOnlyWhereThatIsSafe)
{
    if (!mayPlayAnotherUser())
        GTEST_SKIP() << "the child runs as nobody, which needs root";
    struct Case {
        const char* name;
        mode_t folderMode;
        bool heldByItsOwner;
        Folder folder;
        FileLockResult result;
        bool replaced;
    } cases[] = {
        {"in a folder this user may write", 0777, false, Folder::Local, FileLockResult::Held, true},
        {"held by its owner's process", 0777, true, Folder::Local, FileLockResult::HeldElsewhere, false},
        {"in a folder this user may not write", 0755, false, Folder::Local, FileLockResult::Unusable, false},
        {"in a folder this user may write but not read, so not lock", 0733, false, Folder::Local, FileLockResult::Unusable, false},
        {"in a folder that cannot be locked", 0777, false, Folder::TakesNoLocks, FileLockResult::Unusable, false},
        {"on a network file system", 0777, false, Folder::OnNetwork, FileLockResult::Unusable, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = lockFileIn(qPrintable(QString("case%1").arg(n++)), c.folderMode, 0600);
        const int held = c.heldByItsOwner ? ::open(QFile::encodeName(path).constData(), O_RDONLY) : -1;
        if (c.heldByItsOwner) {
            ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
        }
        OtherProcess learner(path, true, c.folder);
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

// A root run and a learner's run signing the same learner in at the same moment, over a lock file a
// root run left: the learner's run replaces the file it cannot open while root's run locks it as it is.
// Only one of them may come out holding the lock. Root's run starts a little later each round, so that
// its lock falls anywhere in the learner's replacement.
TEST_F(FileLock, ARootRunAndALearnersRunAtOnceNeverBothHoldTheLock)
{
    if (!mayPlayAnotherUser())
        GTEST_SKIP() << "the learner's run is played by nobody, which needs root";
    const QString path = lockFileIn("race", 0777, 0600);
    const QByteArray name = QFile::encodeName(path);
    ChildProcess rootRun("Rounds", environmentWith("LUMORA_LOCK_ROUNDS", "1"), false);
    ChildProcess learnersRun("Rounds", environmentWith("LUMORA_LOCK_ROUNDS", "1"), true);
    QElapsedTimer clock;
    clock.start();
    int rounds = 0, both = 0, neither = 0;
    for (; rounds < 2000 && clock.elapsed() < 60'000; ++rounds) {
        // The file as a root run leaves it.
        ::unlink(name.constData());
        const int fd = ::open(name.constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
        ASSERT_GE(fd, 0);
        ::close(fd);
        learnersRun.send("take 0 " + name);
        rootRun.send("take " + QByteArray::number(QRandomGenerator::global()->bounded(150)) + ' ' + name);
        const std::optional<QByteArray> root = rootRun.line("result "), learner = learnersRun.line("result ");
        ASSERT_TRUE(root && learner) << "a run stopped answering in round " << rounds;
        const int held = int(root->toInt() == int(FileLockResult::Held)) + int(learner->toInt() == int(FileLockResult::Held));
        both += held == 2;
        neither += held == 0;
        rootRun.send("release " + name);
        learnersRun.send("release " + name);
        ASSERT_TRUE(rootRun.line("released") && learnersRun.line("released"));
    }
    EXPECT_EQ(both, 0) << "both held the lock in " << both << " of " << rounds << " rounds";
    EXPECT_EQ(neither, 0) << "neither held the lock in " << neither << " of " << rounds << " rounds";
    std::printf("%d rounds in %lld ms\n", rounds, static_cast<long long>(clock.elapsed()));
}

// A file that may be read but not written (another user's that anyone may read, an immutable one) is
// locked as it is, and the lock holds against a second process. A folder or a pipe of the lock file's
// name, and a folder that is not there, cannot be used.
TEST_F(FileLock, AFileThatMayOnlyBeReadIsLockedAsItIsAndAFolderOrPipeIsUnusable)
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
    const QString pipe = root.filePath("LexaSignedIn001");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    EXPECT_EQ(platform::takeFileLock(pipe), FileLockResult::Unusable);
    EXPECT_FALSE(platform::holdsFileLock(pipe));
    EXPECT_EQ(platform::takeFileLock(root.filePath("gone/LexaSignedIn000")), FileLockResult::Unusable);
    EXPECT_FALSE(platform::holdsFileLock(folder));
}

// A lock another process holds is refused at once; one this process holds is held once, however often
// it is taken. Nothing of a refused try stays open.
TEST_F(FileLock, ALockIsHeldOncePerProcessAndARefusalLeavesNothingOpen)
{
    const QString path = root.filePath("LexaSignedIn000");
    writeFile(path, "");
    const int descriptors = openDescriptors();
    {
        const int other = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
        EXPECT_EQ(platform::takeFileLock(path), FileLockResult::HeldElsewhere);
        EXPECT_FALSE(platform::holdsFileLock(path));
        EXPECT_EQ(openDescriptors(), descriptors + 1);
        ::close(other);
    }
    EXPECT_EQ(platform::takeFileLock(path), FileLockResult::Held);
    EXPECT_EQ(platform::takeFileLock(path), FileLockResult::Held);
    EXPECT_EQ(openDescriptors(), descriptors + 1);
    EXPECT_TRUE(lockedElsewhere(path));
    platform::releaseFileLock(path);
    EXPECT_FALSE(platform::holdsFileLock(path));
    EXPECT_FALSE(lockedElsewhere(path));
    EXPECT_EQ(openDescriptors(), descriptors);
}

// A lock file removed or put in another's place between its opening and its lock (by a process that
// cannot see this one's lock yet) is let go and the file there now tried, up to 20 times: the lock held
// at the end is on the file the path names. Replaced every time, the lock is given up, and nothing of
// the tries stays open or locked.
TEST_F(FileLock, ALockIsHeldOnlyOnTheFileItsPathStillNames)
{
    struct Case {
        const char* name;
        int changes;  // of the first tries
        bool removed;  // else replaced
        FileLockResult result;
        int tries;
    } cases[] = {
        {"replaced once", 1, false, FileLockResult::Held, 2},
        {"removed once", 1, true, FileLockResult::Held, 2},
        {"replaced on 19 tries", 19, false, FileLockResult::Held, 20},
        {"replaced on every try", 1000, false, FileLockResult::Unusable, 20},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = root.filePath(QString("LexaSignedIn%1").arg(n++));
        writeFile(path, "");
        int tries = 0;
        platform::setLockFileOpenedHookForTests([&](const QString& opened) {
            EXPECT_EQ(opened, path);
            if (++tries > c.changes)
                return;
            if (c.removed) {
                ASSERT_TRUE(QFile::remove(path));
                return;
            }
            writeFile(path + ".new", "");
            ASSERT_EQ(::rename(QFile::encodeName(path + ".new").constData(), QFile::encodeName(path).constData()), 0);
        });
        const int descriptors = openDescriptors();
        EXPECT_EQ(platform::takeFileLock(path), c.result);
        platform::setLockFileOpenedHookForTests({});
        EXPECT_EQ(tries, c.tries);
        const bool held = c.result == FileLockResult::Held;
        EXPECT_EQ(platform::holdsFileLock(path), held);
        EXPECT_EQ(lockedElsewhere(path), held);
        EXPECT_EQ(openDescriptors(), descriptors + int(held));
        platform::releaseFileLock(path);
        EXPECT_FALSE(lockedElsewhere(path));
        EXPECT_EQ(openDescriptors(), descriptors);
    }
}

// A folder's lock that another process keeps is waited for a few seconds. A process keeping it longer
// (stopped between reading the lock table and putting a new file in the old one's place) is taken to
// hold the lock: taking the file's lock without it would let that process lock its new file too.
TEST_F(FileLock, ALockIsNotTakenWhileAnotherKeepsItsFolder)
{
    const QString path = root.filePath("LexaSignedIn000");
    writeFile(path, "");
    QElapsedTimer clock;
    {
        HeldFolder folder(root.path());
        std::thread letGo([&folder] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            folder.letGo();
        });
        clock.start();
        EXPECT_EQ(platform::takeFileLock(path), FileLockResult::Held);
        EXPECT_GE(clock.elapsed(), 250);
        letGo.join();
        platform::releaseFileLock(path);
    }

    HeldFolder replacer(root.path());
    clock.start();
    EXPECT_EQ(platform::takeFileLock(path), FileLockResult::HeldElsewhere);
    EXPECT_GE(clock.elapsed(), 3000) << "the folder's lock is waited for a few seconds";
    EXPECT_FALSE(platform::holdsFileLock(path));
    EXPECT_FALSE(lockedElsewhere(path));
}

}  // namespace
