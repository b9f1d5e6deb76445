// Path pieces, the program and per-user folders, and folder comparison.
#include "platform/files/ProgramPaths.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

using platform::ProgramPaths;

namespace {

// The per-user folder is a "data" folder that does not exist yet, so the tests can see the code
// create it.
struct PathsFixture : ::testing::Test {
    QTemporaryDir program, user;
    void SetUp() override { ProgramPaths::overrideForTests(program.path(), user.path() + QStringLiteral("/data")); }
    void TearDown() override
    {
        // The read-only test takes write permission from the program folder; restoring it lets
        // QTemporaryDir delete the folder.
        QFile::setPermissions(program.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        ProgramPaths::clearOverride();
    }
};

}  // namespace

TEST(ProgramPaths, JoinTurnsBackslashPiecesIntoPaths)
{
    struct Case { const char16_t* folder; const char16_t* piece; const char16_t* expected; };
    const Case cases[] = {
        {u"/opt/lumora", u"\\LexaAlloc.txt", u"/opt/lumora/LexaAlloc.txt"},
        {u"/opt/lumora/", u"\\Lumoraﾚｯｽﾝ", u"/opt/lumora/Lumoraﾚｯｽﾝ"},
        {u"/home/a/データ", u"\\LexaDB001.mdb", u"/home/a/データ/LexaDB001.mdb"},
        {u"/opt/lumora", u"LexaCond001", u"/opt/lumora/LexaCond001"},
        {u"/opt/lumora", u"\\sub\\f.txt", u"/opt/lumora/sub/f.txt"},
        {u"/opt/lumora", u"", u"/opt/lumora"},
    };
    // A leading backslash is not doubled after a trailing slash, backslashes inside the piece
    // become slashes, a piece with no separator still gets one, and an empty piece gives the
    // folder unchanged.
    for (const Case& c : cases)
        EXPECT_EQ(ProgramPaths::join(QString::fromUtf16(c.folder), QString::fromUtf16(c.piece)),
                  QString::fromUtf16(c.expected));
}

TEST_F(PathsFixture, FilesGoBesideAWritableProgram)
{
    // The folder is compared in cleaned form, so a stray slash or dot in the override does not
    // matter.
    EXPECT_EQ(ProgramPaths::programFolder(), QDir::cleanPath(program.path()));
    EXPECT_EQ(ProgramPaths::shipped(QStringLiteral("\\PEEDY.acs")), program.filePath(QStringLiteral("PEEDY.acs")));
    EXPECT_EQ(ProgramPaths::writable(QStringLiteral("\\LexaAlloc.txt")), program.filePath(QStringLiteral("LexaAlloc.txt")));
    // The fixture only names the data folder, so it is expected to exist once it is asked for.
    EXPECT_TRUE(QDir(ProgramPaths::userDataFolder()).exists());
}

TEST_F(PathsFixture, ReadOnlyProgramFolderSendsWrittenFilesToTheUserFolder)
{
    // The superuser can write even without write permission, so the redirect could not be
    // observed.
    if (geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind the superuser";
    ASSERT_TRUE(QFile::setPermissions(program.path(), QFile::ReadOwner | QFile::ExeOwner));
    EXPECT_EQ(ProgramPaths::writable(QStringLiteral("\\LexaAlloc.txt")),
              user.path() + QStringLiteral("/data/LexaAlloc.txt"));
    // Only written files move; shipped files are still read from the program folder.
    EXPECT_EQ(ProgramPaths::shipped(QStringLiteral("\\PEEDY.acs")), program.filePath(QStringLiteral("PEEDY.acs")));
}

TEST_F(PathsFixture, FoldersCompareInCanonicalForm)
{
    const QString real = program.filePath(QStringLiteral("LumoraPersonalData"));
    ASSERT_TRUE(QDir().mkpath(real));
    const QString link = user.filePath(QStringLiteral("link"));
    ASSERT_TRUE(QFile::link(real, link));
    EXPECT_TRUE(ProgramPaths::sameFolder(real, real + QStringLiteral("/")));
    // The "." and "x/.." pieces cancel out, and "x" need not exist.
    EXPECT_TRUE(ProgramPaths::sameFolder(real, program.path() + QStringLiteral("/./x/../LumoraPersonalData")));
    EXPECT_TRUE(ProgramPaths::sameFolder(real, link));
    // The comparison is case-sensitive: a name that differs only in case is another folder.
    EXPECT_FALSE(ProgramPaths::sameFolder(real, program.filePath(QStringLiteral("lumorapersonaldata"))));
    EXPECT_FALSE(ProgramPaths::sameFolder(real, program.path()));
    // A folder that does not exist still comes back cleaned, without its trailing slash, rather
    // than empty.
    EXPECT_EQ(ProgramPaths::canonicalFolder(QStringLiteral("/no/such/dir/")), QStringLiteral("/no/such/dir"));
}

// An installed program folder is the package's, never a data folder: writable or not, for any user.
TEST(ProgramPaths, AnInstalledProgramFolderIsNeverWrittenEvenWhenWritable)
{
    QTemporaryDir root;
    const QString user = root.filePath(QStringLiteral("user"));
    struct Case {
        const char* name;
        QString program;
        QString installedRoot;  // empty: the system's own
        bool beside;
    } cases[] = {
        {"below the installed tree", root.filePath(QStringLiteral("usr/lib/lumora")), root.filePath(QStringLiteral("usr")), false},
        {"a folder of the system's own installed tree", QStringLiteral("/usr/lib"), {}, false},
        {"a learner's own folder", root.filePath(QStringLiteral("opt/lumora")), root.filePath(QStringLiteral("usr")), true},
        {"a folder named like the tree", root.filePath(QStringLiteral("usrlocal")), root.filePath(QStringLiteral("usr")), true},
    };
    // The "usrlocal" case shows that a folder is inside the installed tree only by whole path
    // components, not by a shared prefix.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // For the system's own folder, mkpath finds it already there, which is harmless.
        QDir().mkpath(c.program);
        ProgramPaths::overrideForTests(c.program, user);
        // Without an override, the system's own installed tree is used.
        if (!c.installedRoot.isEmpty())
            ProgramPaths::overrideInstalledRootForTests(c.installedRoot);
        EXPECT_EQ(ProgramPaths::installedProgramFolder(), !c.beside);
        EXPECT_EQ(ProgramPaths::writable(QStringLiteral("\\LumoraPersonalData")),
                  (c.beside ? c.program : user) + QStringLiteral("/LumoraPersonalData"));
        // Each case clears the override before the next one sets its own paths.
        ProgramPaths::clearOverride();
    }
}

// Folders made in the per-user data folder, and the folder itself, are the owner's alone.
TEST_F(PathsFixture, FoldersMadeInTheUserFolderAreOwnerOnly)
{
    // These paths sit inside the fixture's per-user data folder, so makeFolder has to create the
    // folder itself as well as the two levels below it.
    const QString folder = user.path() + QStringLiteral("/data");
    const QString inside = folder + QStringLiteral("/LumoraPersonalData/sub");
    ASSERT_TRUE(ProgramPaths::makeFolder(inside));
    for (const QString& made : {folder, folder + QStringLiteral("/LumoraPersonalData"), inside}) {
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(made).constData(), &st), 0);
        // Masking with 0777 drops the file-type bits, so only the permission bits are compared.
        EXPECT_EQ(st.st_mode & 0777, 0700u) << qPrintable(made);
    }
}
