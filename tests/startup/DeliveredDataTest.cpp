// The delivered learner data copied from the program folder into the per-user data folder.
#include "platform/files/ProgramPaths.h"
#include "startup/DeliveredData.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <sys/stat.h>
#include <unistd.h>

TEST(DeliveredData, MissingFilesAreCopiedAndTheLearnersOwnAreKept)
{
    QTemporaryDir root;
    const QString from = root.filePath(QStringLiteral("program/LumoraPersonalData"));
    const QString to = root.filePath(QStringLiteral("user/LumoraPersonalData"));
    writeFile(from + QStringLiteral("/LexaDB000.mdb"), "delivered 000");
    writeFile(from + QStringLiteral("/LexaDB001.mdb"), "delivered 001");
    writeFile(from + QStringLiteral("/sub/note"), "note");
    writeFile(to + QStringLiteral("/LexaDB000.mdb"), "the learner's own");

    const DeliveredCopy first = copyMissingFiles(from, to);
    EXPECT_TRUE(first.message.isEmpty());
    EXPECT_EQ(first.copied, (QStringList{to + QStringLiteral("/LexaDB001.mdb"), to + QStringLiteral("/sub/note")}));
    EXPECT_EQ(readFile(to + QStringLiteral("/LexaDB000.mdb")), "the learner's own");
    EXPECT_EQ(readFile(to + QStringLiteral("/LexaDB001.mdb")), "delivered 001");
    EXPECT_EQ(readFile(to + QStringLiteral("/sub/note")), "note");
    EXPECT_TRUE(QFileInfo(to + QStringLiteral("/LexaDB001.mdb")).permissions() & QFile::WriteOwner);

    // A later start finds everything in place and copies nothing.
    EXPECT_TRUE(copyMissingFiles(from, to).copied.isEmpty());
    // No delivered folder (a build without demo data): nothing to do.
    EXPECT_TRUE(copyMissingFiles(root.filePath(QStringLiteral("none")), to).copied.isEmpty());
}

TEST(DeliveredData, AFailedCopyIsReportedAndTouchesNothing)
{
    QTemporaryDir root;
    const QString from = root.filePath(QStringLiteral("program/Lumoraﾚｯｽﾝ"));
    writeFile(from + QStringLiteral("/デモ中学基本.lxa"), "lesson");
    const QString blocked = root.filePath(QStringLiteral("user"));
    writeFile(blocked, "a file where the folder should be");

    const DeliveredCopy copy = copyMissingFiles(from, blocked + QStringLiteral("/Lumoraﾚｯｽﾝ"));
    EXPECT_TRUE(copy.copied.isEmpty());
    EXPECT_TRUE(copy.message.startsWith(QStringLiteral("配布された学習データ"))) << copy.message.toStdString();
    EXPECT_TRUE(copy.message.contains(QStringLiteral("デモ中学基本.lxa")));
    EXPECT_EQ(readFile(blocked), "a file where the folder should be");
}

// A read-only or an installed program folder sends the delivered data to the per-user folder, made for
// its owner alone; a writable folder of the learner's own is the working folder itself.
TEST(DeliveredData, AReadOnlyOrInstalledProgramFolderSendsTheDataToTheUserFolder)
{
    QTemporaryDir root;
    const QString program = root.filePath(QStringLiteral("program"));
    const QString user = root.filePath(QStringLiteral("user"));
    writeFile(program + QStringLiteral("/LumoraPersonalData/LexaDB000.mdb"), "delivered");
    writeFile(program + QStringLiteral("/Lumoraﾚｯｽﾝ/デモ中学基本.lxa"), "lesson");
    platform::ProgramPaths::overrideForTests(program, user);

    EXPECT_TRUE(installDeliveredData().copied.isEmpty());
    EXPECT_FALSE(QFile::exists(user + QStringLiteral("/LumoraPersonalData")));

    const QStringList copied = {user + QStringLiteral("/LumoraPersonalData/LexaDB000.mdb"),
                                user + QStringLiteral("/Lumoraﾚｯｽﾝ/デモ中学基本.lxa")};
    auto modeOf = [](const QString& path) {
        struct stat st {};
        return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
    };
    auto expectCopiedPrivately = [&](const DeliveredCopy& copy) {
        EXPECT_TRUE(copy.message.isEmpty());
        EXPECT_EQ(copy.copied, copied);
        for (const QString& file : copied) {
            EXPECT_EQ(modeOf(file), 0600) << qPrintable(file);
            EXPECT_EQ(modeOf(QFileInfo(file).path()), 0700) << qPrintable(file);
        }
        EXPECT_EQ(readFile(program + QStringLiteral("/LumoraPersonalData/LexaDB000.mdb")), "delivered");
        QDir(user).removeRecursively();
    };

    // Installed: never written, also when it could be (root).
    platform::ProgramPaths::overrideInstalledRootForTests(root.path());
    expectCopiedPrivately(installDeliveredData());
    platform::ProgramPaths::clearOverride();
    platform::ProgramPaths::overrideForTests(program, user);

    if (geteuid() != 0) {  // root writes into any folder, so it never sees one read-only
        QFile::setPermissions(program, QFile::ReadOwner | QFile::ExeOwner);
        expectCopiedPrivately(installDeliveredData());
        QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    platform::ProgramPaths::clearOverride();
}
