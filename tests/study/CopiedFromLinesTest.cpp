// The lines beside the record of what the working copies came from: read back whole or not at all, a
// file never read further than its own size holds, and saved with the record or not at all.
#include "study/saving/CopiedFromLines.h"

#include "platform/files/VerifiedCopyTesting.h"
#include "study/saving/WorkingCopies.h"

#include "support/TestFiles.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

SharedBases someBases()
{
    SharedBases bases;
    bases.history = {QString(64, u'a'), 1234};
    bases.conditions = {QString(64, u'b'), 12};
    bases.conditionBytes = "2026/12/01\r\n";
    bases.historyWrite = {true, QString(64, u'c'), QStringLiteral("1765400000.123456789 1300"), true, "line 2\r\n",
                          QString(64, u'd')};
    return bases;
}

TEST(CopiedFromLines, ReadBackWholeOrNotAtAll)
{
    const QByteArray packed = packSharedBases(someBases());
    const SharedBases back = parseSharedBases(packed);
    ASSERT_TRUE(back.whole);
    EXPECT_EQ(packSharedBases(back), packed);
    EXPECT_EQ(back.history.length, 1234);
    EXPECT_EQ(back.historyWrite.stamp, "1765400000.123456789 1300");
    EXPECT_EQ(back.historyWrite.bytes, "line 2\r\n");
    EXPECT_EQ(back.historyWrite.database, QString(64, u'd'));
    EXPECT_FALSE(back.conditionWrite.there);

    // A write noted by the version before, without the database beside it, reads with none.
    QByteArray noDatabase = packed;
    noDatabase.replace(" " + QByteArray(64, 'd') + "\n", "\n");
    const SharedBases before = parseSharedBases(noDatabase);
    ASSERT_TRUE(before.whole);
    EXPECT_TRUE(before.historyWrite.there);
    EXPECT_TRUE(before.historyWrite.database.isEmpty());

    const QByteArray earlier = QByteArray(64, 'a') + " 0\n" + QByteArray(64, 'b') + " 3\nabc";
    QByteArray longLength = packed;
    longLength.replace(" 12\n", " 1234567890123\n");
    struct Case {
        const char* name;
        QByteArray bytes;
        bool whole;
    } cases[] = {
        {"as written", packed, true},
        {"an earlier version's, without the writes under way", earlier, true},
        {"cut short", packed.chopped(1), false},
        {"lengthened", packed + "x", false},
        {"its lines ended by CR LF", QByteArray(packed).replace("\n", "\r\n"), false},
        {"a length of 13 digits", longLength, false},
        {"a database state that is none", QByteArray(packed).replace(QByteArray(64, 'd'), "zz"), false},
        {"empty", "", false},
        {"noise", QByteArray(3000, '\x8f'), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(parseSharedBases(c.bytes).whole, c.whole);
    }
}

// A head that promises more bytes than the file holds (a damaged disk, a hand edit) is not read further.
TEST(CopiedFromLines, AFileShorterThanItsHeadSaysTellsNothing)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("LexaCopiedFrom000.lines");
    writeFile(path, QByteArray(64, 'a') + " 5\n" + QByteArray(64, 'b') + " 999999999999\n-\n-\nshort");
    EXPECT_FALSE(readSharedBases(path).whole);
    ASSERT_TRUE(writeSharedBases(path, someBases()));
    EXPECT_TRUE(readSharedBases(path).whole);
}

// The record and its lines are saved together: when either cannot be written, both go, so that no
// record stands beside a base it was not written with.
TEST(CopiedFromLines, TheRecordAndItsLinesAreSavedBothOrNeither)
{
    QTemporaryDir dir;
    const QString recordPath = dir.filePath("LexaCopiedFrom000"), linesPath = recordPath + ".lines";
    CopiedFromRecord record = CopiedFromRecord::read(recordPath, linesPath);
    EXPECT_TRUE(record.states.isEmpty());
    EXPECT_FALSE(record.bases.whole);
    record.states = QStringList{QString(64, u'e'), QStringLiteral("-"), QStringLiteral("?")};
    record.bases = someBases();
    ASSERT_TRUE(record.save());
    const CopiedFromRecord back = CopiedFromRecord::read(recordPath, linesPath);
    EXPECT_EQ(back.states, record.states);
    EXPECT_EQ(packSharedBases(back.bases), packSharedBases(record.bases));
    EXPECT_EQ(back.stateOf(LearnerFile::Database), QString(64, u'e'));
    EXPECT_EQ(back.stateOf(LearnerFile::History), QString(64, u'a'));

    for (const QString& refused : {recordPath, linesPath}) {
        SCOPED_TRACE(qPrintable(refused));
        ASSERT_TRUE(record.save());
        platform::refuseWritesForTests(refused);
        EXPECT_FALSE(record.save());
        platform::clearRefusedWritesForTests();
        EXPECT_FALSE(QFileInfo::exists(recordPath));
        EXPECT_FALSE(QFileInfo::exists(linesPath));
    }
}

}  // namespace
