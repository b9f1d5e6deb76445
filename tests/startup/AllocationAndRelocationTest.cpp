// The allocation file's rules at load, and relocating the learner's data folder.
#include "StartupFixture.h"

#include "platform/files/Cp932.h"
#include "platform/files/VerifiedCopyTesting.h"
#include "startup/AllocationFile.h"
#include "startup/Relocation.h"

#include <QDirIterator>
#include <QFileInfo>

#include <cerrno>

namespace mb = platform::mb;

namespace {

class AllocationTest : public StartupFixture {
protected:
    QString alloc() const { return program + "/LexaAlloc.txt"; }
    void writeRaw(const QByteArray& bytes)
    {
        QFile f(alloc());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
};

TEST_F(AllocationTest, FirstLineRules)
{
    struct Case {
        const char* name;
        const char* bytes;  // nullptr: no file
        QString dbPath;     // "" : the working folder
        const char* after;  // the file afterwards
    } cases[] = {
        {"missing", nullptr, "", "<working>\r\n"},
        {"empty", "", "", "<working>\r\n"},
        {"one character", "C\r\n", "", "<working>\r\n"},
        {"two characters", "C:\r\n", "C:", "C:\r\n"},
        {"only the first line counts", "/data/one\r\n/data/two\r\n", "/data/one", "/data/one\r\n/data/two\r\n"},
        {"no line end", "/data/one", "/data/one", "/data/one"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(alloc());
        if (c.bytes)
            writeRaw(c.bytes);
        const AllocationRead r = readAllocationFile(working);
        EXPECT_EQ(r.dbPath, c.dbPath.isEmpty() ? working : c.dbPath);
        EXPECT_TRUE(r.message.isEmpty());
        EXPECT_EQ(contents(alloc()), QString(c.after).replace("<working>", working).toUtf8());
    }
}

TEST_F(AllocationTest, UndecodableFileIsKeptAndReported)
{
    writeRaw("/home/\x82\r\n");  // a lead byte without its trail byte
    const AllocationRead r = readAllocationFile(working);
    EXPECT_EQ(r.dbPath, working);
    EXPECT_TRUE(r.message.contains("読み込めません"));
    EXPECT_EQ(contents(alloc()), QByteArray("/home/\x82\r\n"));
}

TEST_F(AllocationTest, FailedRewriteKeepsTheOldFile)
{
    writeRaw("/data/old\r\n");
    // A folder where the new file should be moved over it cannot be replaced.
    QDir().mkpath(program + "/LexaAlloc.txt.blocked");
    QFile::remove(alloc());
    QDir().rename(program + "/LexaAlloc.txt.blocked", alloc());
    EXPECT_FALSE(rewriteAllocationFile("/data/new"));
    EXPECT_TRUE(QFileInfo(alloc()).isDir());
    const AllocationRead r = readAllocationFile(working);
    EXPECT_EQ(r.dbPath, working);
    EXPECT_FALSE(r.message.isEmpty());
}

TEST(RelocationCode, TheCodeWithItsLastLetterInEitherCase)
{
    const QString code = "0123456789K";
    EXPECT_TRUE(relocationCodeAccepted("0123456789K", code));
    EXPECT_TRUE(relocationCodeAccepted("0123456789k", code));
    for (const char* wrong : {"0123456789K ", " 0123456789K", "0123456789", "0123456789KK", "", "0123456789X"})
        EXPECT_FALSE(relocationCodeAccepted(wrong, code)) << wrong;
    EXPECT_FALSE(relocationCodeAccepted("", ""));
    EXPECT_FALSE(relocationCodeAccepted("x", ""));
}

TEST(RelocationCode, DestinationHasOneSeparator)
{
    EXPECT_EQ(relocationDestination("/"), "/LumoraPersonalData");
    EXPECT_EQ(relocationDestination("/mnt/usb/"), "/mnt/usb/LumoraPersonalData");
    EXPECT_EQ(relocationDestination("/mnt/usb"), "/mnt/usb/LumoraPersonalData");
}

class RelocationTest : public StartupFixture {
protected:
    void SetUp() override
    {
        StartupFixture::SetUp();
        source = data + "/LumoraPersonalData";
        QDir().mkpath(source + "/sub");
        writeFile(source + "/LexaDB000.mdb", "database");
        writeFile(source + "/sub/note", "note");
        ASSERT_TRUE(rewriteAllocationFile(source));
    }
    static void writeFile(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QStringList historyLines() const
    {
        QStringList lines;
        platform::readCp932Lines(program + "/LexaAllocHisto.txt", lines);
        return lines;
    }
    QString source;
};

TEST_F(RelocationTest, SuccessCopiesTheWholeFolderAndRewritesTheAllocation)
{
    const QString target = root.filePath("usb");
    QDir().mkpath(target);
    const RelocationResult r = relocatePersonalData(target);
    EXPECT_EQ(r.outcome, RelocationOutcome::Relocated);
    const QString dest = target + "/LumoraPersonalData";
    EXPECT_EQ(contents(dest + "/LexaDB000.mdb"), "database");
    EXPECT_EQ(contents(dest + "/sub/note"), "note");
    EXPECT_EQ(allocated(), dest);
    EXPECT_EQ(historyLines(), QStringList{dest});
    EXPECT_EQ(dialogs->messages(), QStringList{dest + " に個人用ベータベースを配置しました。"});
    EXPECT_EQ(contents(source + "/LexaDB000.mdb"), "database");
}

TEST_F(RelocationTest, SameFolderOrAFolderInsideIsRefusedWithoutAnyChange)
{
    struct Case {
        QString chosen;
        RelocationOutcome outcome;
        QString message;
    } cases[] = {
        {data, RelocationOutcome::SameFolder, "コピーできません。送り側と受け側のフォルダが同じです。"},
        {data + "/./", RelocationOutcome::SameFolder, "コピーできません。送り側と受け側のフォルダが同じです。"},
        {source + "/sub", RelocationOutcome::InsideSource, "コピーできません。受け側のフォルダが送り側のフォルダの中にあります。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen.toStdString());
        dialogs->shown.clear();
        EXPECT_EQ(relocatePersonalData(c.chosen).outcome, c.outcome);
        EXPECT_EQ(dialogs->messages(), QStringList{c.message});
        EXPECT_EQ(allocated(), source);
        EXPECT_TRUE(historyLines().isEmpty());
    }
}

TEST_F(RelocationTest, FailedOrCancelledCopyKeepsTheAllocation)
{
    // A destination file that is a folder cannot be replaced by the copy.
    const QString target = root.filePath("usb");
    QDir().mkpath(target + "/LumoraPersonalData/LexaDB000.mdb/x");
    dialogs->queueAnswer(mb::Yes);  // overwrite what is there
    RelocationResult r = relocatePersonalData(target);
    EXPECT_EQ(r.outcome, RelocationOutcome::CopyFailed);
    EXPECT_EQ(allocated(), source);
    EXPECT_EQ(historyLines(), QStringList{r.destination});
    EXPECT_TRUE(dialogs->messages().last().startsWith(source + "/LexaDB000.mdb をコピーできませんでした。\r\n（エラー番号 70："))
        << qPrintable(dialogs->messages().last());

    dialogs->shown.clear();
    dialogs->queueAnswer(mb::No);
    r = relocatePersonalData(target);
    EXPECT_EQ(r.outcome, RelocationOutcome::CopyFailed);
    EXPECT_EQ(dialogs->messages().size(), 1);
    EXPECT_EQ(allocated(), source);

    const QString other = root.filePath("other");
    r = relocatePersonalData(other, {[](int, int, const QString&) { return false; }, {}});
    EXPECT_EQ(r.outcome, RelocationOutcome::CopyFailed);
    EXPECT_EQ(allocated(), source);
}

// A study database that fails its check is never copied over one at the destination (where nothing is
// there it is carried as it stands, as above). Only a check that found it damaged says so: without the
// engine nothing is known of the file.
TEST_F(RelocationTest, ADamagedDatabaseNeverReplacesOneAtTheDestination)
{
    const QString target = root.filePath("usb");
    const QString dest = target + "/LumoraPersonalData";
    struct Case {
        const char* name;
        bool engineMissing;
        QString message;
    } cases[] = {
        {"damaged", false, source + "/LexaDB000.mdb が壊れていて読めないので、" + dest
                               + " にある同じ名前のファイルを置き換えませんでした。配置場所は " + source + " のままです。"},
        {"the engine missing", true, source + "/LexaDB000.mdb をコピーできませんでした。\r\n（エラー番号 429）\r\n配置場所は " + source + " のままです。"},
    };
    QDir().mkpath(dest);
    makeDb(dest, "LexaDB000.mdb");
    const QByteArray good = contents(dest + "/LexaDB000.mdb");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.engineMissing) {
            platform::UserSettings::setValue("engine/sqlcipher_library", root.filePath("nowhere/libsqlcipher.so.0"));
            platform::DbEngine::resetForTests();
        }
        dialogs->queueAnswer(mb::Yes);  // overwrite what is there
        EXPECT_EQ(relocatePersonalData(target).outcome, RelocationOutcome::CopyFailed);
        EXPECT_EQ(contents(dest + "/LexaDB000.mdb"), good);
        EXPECT_EQ(allocated(), source);
        EXPECT_EQ(dialogs->messages().last(), c.message) << qPrintable(dialogs->messages().last());
    }
}

// A journal left at the destination without its database belongs to no file there: played back onto
// the new copy it would damage it.
TEST_F(RelocationTest, AJournalAtTheDestinationDoesNotStayBesideTheNewCopy)
{
    const QString target = root.filePath("usb");
    const QString dest = target + "/LumoraPersonalData";
    QDir().mkpath(dest);
    writeFile(dest + "/LexaDB000.mdb-journal", "stale journal");
    dialogs->queueAnswer(mb::Yes);  // overwrite what is there
    EXPECT_EQ(relocatePersonalData(target).outcome, RelocationOutcome::Relocated);
    EXPECT_EQ(contents(dest + "/LexaDB000.mdb"), "database");
    EXPECT_FALSE(QFileInfo::exists(dest + "/LexaDB000.mdb-journal"));
}

// A copy that fails says why, as the rest of the program says it (a full stick as full), and what to
// do; it takes away everything it made, even folders above the destination, and leaves what was there.
TEST_F(RelocationTest, AFailedCopySaysWhyAndLeavesNothingItMade)
{
    QDir().mkpath(source + "/sub/deeper");
    for (int i = 0; i < 5; ++i)
        writeFile(source + QString("/sub/deeper/file%1").arg(i), "x");
    writeFile(source + "/LexaDB000.mdb-journal", "journal");  // goes with its database
    const QString stay = "\r\n配置場所は " + source + " のままです。\r\n";
    struct Case {
        const char* name;
        QString chosen;
        bool full;
        QString reason;
        QString advice;
    } cases[] = {
        {"a full stick", root.filePath("usb"), true, "（エラー番号 61：データフォルダ（USBメモリなど）に空きがありません）",
         "コピー先（USBメモリなど）の要らないファイルを消すか、空きのあるものに替えてから、もう一度「実行」して下さい。"},
        {"a refused write, below folders made for it", root.filePath("usb/new/deeper"), false,
         "（エラー番号 76：フォルダが見つかりません。USBメモリなどが抜かれているかもしれません）\r\nシステムからの理由："
             + qt_error_string(EACCES),
         "コピー先（USBメモリなど）を差し込んで書き込めるようにしてから、もう一度「実行」して下さい。"},
    };
    QDir().mkpath(root.filePath("usb"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs->shown.clear();
        const QString dest = relocationDestination(c.chosen);
        // The stick fills up at the last of the eight files, after the others went in whole; a refusal
        // comes at the note.
        QString failing = dest + "/sub/note";
        int made = 0;
        platform::setReplaceHookForTests([&](const QString& target, platform::ReplaceStep step) {
            if (c.full && step == platform::ReplaceStep::Created && ++made == 8) {
                failing = target;
                platform::fillDiskForTests(target);
            }
        });
        if (!c.full)
            platform::refuseWritesForTests(failing);
        const RelocationResult r = relocatePersonalData(c.chosen);
        platform::setReplaceHookForTests({});
        platform::clearRefusedWritesForTests();
        EXPECT_EQ(r.outcome, RelocationOutcome::CopyFailed);
        const QString failedSource = source + failing.mid(dest.size());
        EXPECT_EQ(dialogs->messages(), QStringList{failedSource + " をコピーできませんでした。\r\n" + c.reason + stay + c.advice});
        EXPECT_EQ(QDir(root.filePath("usb")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{})
            << "left behind";
        EXPECT_EQ(allocated(), source);
        EXPECT_EQ(contents(source + "/LexaDB000.mdb"), "database");
    }
}

// A place where the folder cannot be made (a file of that name on the way) says so, with the system's
// reason, and the file stays.
TEST_F(RelocationTest, AFolderThatCannotBeMadeIsToldSo)
{
    const QString chosen = root.filePath("usb");
    writeFile(chosen, "a file");
    EXPECT_EQ(relocatePersonalData(chosen).outcome, RelocationOutcome::CopyFailed);
    EXPECT_EQ(dialogs->messages(), QStringList{chosen + "/LumoraPersonalData を作れませんでした。\r\n（エラー番号 70：書き込みが許可されていないか、"
                                               "ファイルが使用中です）\r\nシステムからの理由："
                                               + qt_error_string(ENOTDIR) + "\r\n配置場所は " + source
                                               + " のままです。\r\nコピー先（USBメモリなど）を差し込んで書き込めるようにしてから、もう一度「実行」して下さい。"});
    EXPECT_EQ(contents(chosen), "a file");
    EXPECT_EQ(allocated(), source);
}

// A place reached through a link to a folder that is gone (a stick no longer there) is told as a path
// not found, not as a refused write.
TEST_F(RelocationTest, AFolderBehindALinkToNothingIsToldAsNotFound)
{
    const QString chosen = root.filePath("stick");
    ASSERT_TRUE(QFile::link(root.filePath("pulled"), chosen));
    EXPECT_EQ(relocatePersonalData(chosen + "/lessons").outcome, RelocationOutcome::CopyFailed);
    ASSERT_EQ(dialogs->messages().size(), 1);
    EXPECT_TRUE(dialogs->messages()[0].startsWith(chosen + "/lessons/LumoraPersonalData を作れませんでした。\r\n（エラー番号 76："))
        << dialogs->messages()[0].toStdString();
    EXPECT_EQ(allocated(), source);
}

// The side files that go with a database go again when one of them does not fit.
TEST_F(RelocationTest, AFailedCopyTakesAwayADatabasesSideFilesToo)
{
    writeFile(source + "/LexaDB000.mdb-journal", "journal");
    writeFile(source + "/LexaDB000.mdb-wal", "log");
    const QString target = root.filePath("usb");
    QDir().mkpath(target);
    platform::fillDiskForTests(relocationDestination(target) + "/LexaDB000.mdb-wal");
    EXPECT_EQ(relocatePersonalData(target).outcome, RelocationOutcome::CopyFailed);
    platform::clearRefusedWritesForTests();
    EXPECT_EQ(QDir(target).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{});
}

// Onto a folder that holds files: the files there stay, a failed copy takes away only what it made.
TEST_F(RelocationTest, AFailedCopyOntoAUsedFolderKeepsWhatWasThere)
{
    const QString target = root.filePath("usb");
    const QString dest = target + "/LumoraPersonalData";
    QDir().mkpath(dest + "/mine");
    writeFile(dest + "/mine/keep", "keep");
    writeFile(dest + "/sub-not-in-source", "keep too");
    platform::fillDiskForTests(dest + "/sub/note");
    dialogs->queueAnswer(mb::Yes);
    EXPECT_EQ(relocatePersonalData(target).outcome, RelocationOutcome::CopyFailed);
    platform::clearRefusedWritesForTests();
    QStringList left;
    for (QDirIterator it(dest, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();)
        left << QDir(dest).relativeFilePath(it.next());
    left.sort();
    EXPECT_EQ(left, (QStringList{"mine", "mine/keep", "sub-not-in-source"}));
    EXPECT_EQ(contents(dest + "/mine/keep"), "keep");
    EXPECT_EQ(allocated(), source);
}

}  // namespace
