// The built demo database opens with the study-database password and holds the rows as written;
// the lesson file is code page 932 with CR LF; the command never throws an existing file away.
#include "platform/Clock.h"
#include "platform/db/Database.h"
#include "platform/files/Cp932.h"
#include "platform/files/ProgramPaths.h"
#include "study/SharedState.h"
#include "study/database/StudyDb.h"
#include "study/records/StatisticsRecord.h"
#include "study/state/SessionClock.h"
#include "study/state/SessionData.h"
#include "study/state/StatisticsCounters.h"
#include "tools/demo/DemoData.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QSet>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

// One password for every build and open in this file, so a database built here opens only when the
// same text is passed back.
const QString password = QStringLiteral("0123456789x");

// Builds a two-word, two-sentence database into JTDIC and BDIC. It uses EXPECT rather than ASSERT
// because gtest's ASSERT macros only work in functions that return void. A failed build still
// returns the partly filled result, and the test goes on with it.
DemoDatabase smallFixture()
{
    // Only the first row gives a read-aloud text ("きろく"). The second row stops one field short,
    // and the first test checks that its read-aloud field is stored as Null.
    static const DemoWord words[] = {
        {"record", 3, "ァre′cord", "register", "記録/録音する", "名詞は[re′cord]。", "きろく"},
        {"take part in", 5, "", "participate in", "～に参加する", ""},
    };
    // Two sentences, numbered "010001" and "910001". Only the second gives a read-aloud text.
    static const DemoSentence sentences[] = {
        {"010001", "私は学生です。", {{0, "{I am =1}a student."}}, ""},
        {"910001", "次の英文に誤りがあれば訂正しなさい。％％He [go] there.", {{0, "He goes there."}}, "三単現", "かれは"},
    };
    DemoDatabase db;
    QString error;
    // STDIC is passed with no rows so that the built file still has that table, as the expected
    // table list at 70 needs.
    EXPECT_TRUE(makeDemoDatabase({{{QStringLiteral("JTDIC"), words}, {QStringLiteral("STDIC"), {}}}, sentences}, db, error))
        << error.toStdString();
    return db;
}

// A table that fails to open gives back the null recordset unchanged. Callers must check it before
// use; ASSERT_TRUE does this at each call site.
std::shared_ptr<platform::Recordset> openIndexed(platform::Database& db, const QString& table, const QString& index)
{
    auto rs = db.OpenRecordset(table);
    if (rs)
        rs->setIndex(index);
    return rs;
}

}  // namespace

TEST(DemoDatabase, OpensWithThePasswordAndHoldsEveryRowAsWritten)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("LexaDB000.mdb"));
    const DemoDatabase rows = smallFixture();
    QString error;
    // The build must not leave the path plus ".building" behind once it has succeeded; only the
    // finished file should remain.
    ASSERT_TRUE(buildDemoDatabase(path, password, rows, error)) << error.toStdString();
    EXPECT_FALSE(QFile::exists(path + QStringLiteral(".building")));

    int errNo = -1;
    // A wrong password and no password must both return nullptr. The test reads errNo only to
    // report the correct open.
    EXPECT_EQ(platform::DbEngine::OpenDatabase(path, QStringLiteral("wrong"), errNo), nullptr);
    EXPECT_EQ(platform::DbEngine::OpenDatabase(path, QString(), errNo), nullptr) << "the file is not readable without the password";
    auto db = platform::DbEngine::OpenDatabase(path, password, errNo);
    ASSERT_TRUE(db) << errNo;
    EXPECT_EQ(db->TableNames(), QStringList({"BDIC", "JTDIC", "STDIC"}));

    auto words = openIndexed(*db, QStringLiteral("JTDIC"), QStringLiteral("英語"));
    ASSERT_TRUE(words);
    EXPECT_EQ(words->RecordCount(), 2);
    // A Seek with "=" on the 英語 index finds a row by its headword. NoMatch is checked before any
    // field is read, because after a miss the fields would belong to no row.
    words->Seek(QStringLiteral("="), QStringLiteral("record"));
    ASSERT_FALSE(words->NoMatch());
    EXPECT_EQ(words->text(QStringLiteral("発同日コ")), rows.wordTables[0].rows[0].record);
    // The level 3 from the fixture is stored as the two-digit text "03".
    EXPECT_EQ(words->text(QStringLiteral("レベル")), QStringLiteral("03"));
    EXPECT_EQ(words->text(QStringLiteral("記憶")), rows.wordTables[0].rows[0].state);
    EXPECT_EQ(words->text(QStringLiteral("回数")), rows.wordTables[0].rows[0].count);
    EXPECT_EQ(words->text(QStringLiteral("読上")), QStringLiteral("きろく"));
    words->Seek(QStringLiteral("="), QStringLiteral("take part in"));
    ASSERT_FALSE(words->NoMatch());
    // An invalid QVariant here means the field is Null. Storing an empty string instead would make
    // this check fail.
    EXPECT_FALSE(words->field(QStringLiteral("読上")).isValid()) << "no read-aloud text is Null, not \"\"";

    auto sentences = openIndexed(*db, QStringLiteral("BDIC"), QStringLiteral("文番"));
    ASSERT_TRUE(sentences);
    EXPECT_EQ(sentences->RecordCount(), 2);
    sentences->Seek(QStringLiteral("="), QStringLiteral("910001"));
    ASSERT_FALSE(sentences->NoMatch());
    EXPECT_EQ(sentences->text(QStringLiteral("問正コ")), rows.sentences[1].record);
    // A new learner's database has no control rows: the program makes them at the first sign-in.
    sentences->Seek(QStringLiteral("="), QStringLiteral("zzzzz0"));
    EXPECT_TRUE(sentences->NoMatch());
    // The database is closed before the QTemporaryDir is removed at the end of the scope.
    db->Close();
}

// The file at the path holds bytes that are not a database. The build must fail with a message and
// leave those bytes as they were.
TEST(DemoDatabase, NeverReplacesAnExistingFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("LexaDB000.mdb"));
    QFile existing(path);
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("study data");
    existing.close();

    QString error;
    EXPECT_FALSE(buildDemoDatabase(path, password, smallFixture(), error));
    EXPECT_FALSE(error.isEmpty());
    QFile check(path);
    ASSERT_TRUE(check.open(QIODevice::ReadOnly));
    EXPECT_EQ(check.readAll(), QByteArray("study data"));

    // An empty password is refused before any file is created at the new path.
    EXPECT_FALSE(buildDemoDatabase(dir.filePath(QStringLiteral("other.mdb")), QString(), smallFixture(), error))
        << "no database is made without a password";
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("other.mdb"))));
}

TEST(DemoDatabase, TheStandardDatabaseHoldsEveryTableWhole)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("LexaDB000.mdb"));
    DemoDatabase rows;
    QString error;
    ASSERT_TRUE(makeDemoDatabase(standardDemoContent(), rows, error)) << error.toStdString();
    ASSERT_TRUE(buildDemoDatabase(path, password, rows, error)) << error.toStdString();

    int errNo = 0;
    auto db = platform::DbEngine::OpenDatabase(path, password, errNo);
    ASSERT_TRUE(db) << errNo;
    // The standard content adds the specialist table after the three fixed tables.
    EXPECT_EQ(db->TableNames(), QStringList({"BDIC", "JTDIC", "STDIC", demoSpecialistTable}));
    for (const DemoWordTableRows& table : rows.wordTables) {
        auto rs = openIndexed(*db, table.name, QStringLiteral("英語"));
        ASSERT_TRUE(rs) << table.name.toStdString();
        // Walk the index as the drill does: every headword comes back, each with its record.
        QHash<QString, QString> stored;
        // The loop walks the index from MoveFirst until EOF_. Keying the hash by headword means
        // that a lost row, or two rows with one headword, makes the sizes at 139 differ.
        for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext())
            stored.insert(rs->text(QStringLiteral("英語")), rs->text(QStringLiteral("発同日コ")));
        ASSERT_EQ(stored.size(), qsizetype(table.rows.size())) << table.name.toStdString();
        for (const DemoWordRow& row : table.rows)
            EXPECT_EQ(stored.value(row.english), row.record) << row.english.toStdString();
    }
    auto rs = openIndexed(*db, QStringLiteral("BDIC"), QStringLiteral("文番"));
    ASSERT_TRUE(rs);
    // For sentences only the row count is compared; their contents are checked in the first test.
    EXPECT_EQ(rs->RecordCount(), qint64(rows.sentences.size()));
    db->Close();
}

TEST(DemoLesson, IsCodePage932WithCrLfAndNamesItemsOfTheDatabase)
{
    QTemporaryDir dir;
    DemoDatabase rows;
    QString error;
    ASSERT_TRUE(makeDemoDatabase(standardDemoContent(), rows, error));
    // The lesson file's path is made inside the given folder, which QTemporaryDir removes along
    // with the rest.
    const QString path = demoLessonFile(dir.filePath(QStringLiteral("Lumoraﾚｯｽﾝ")));
    ASSERT_TRUE(writeDemoLesson(path, demoLessonLines(rows), error)) << error.toStdString();

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    ASSERT_TRUE(bytes.endsWith("\r\n"));
    // Equal counts of "\n" and "\r\n" mean that no line ends with a bare LF.
    EXPECT_EQ(bytes.count("\n"), bytes.count("\r\n")) << "every line ends with CR LF";
    QString text;
    // The decode fails on bytes that are not valid code page 932, so the later checks only ever
    // see decoded text.
    ASSERT_TRUE(platform::decodeCp932(bytes, text));
    EXPECT_TRUE(bytes.contains('\xA5')) << "the sentence-reference mark is the single byte A5";

    QSet<QString> headwords, numbers;
    // Only headwords of the first word table are accepted on word lines.
    for (const DemoWordRow& row : rows.wordTables[0].rows)
        headwords.insert(row.english);
    for (const DemoSentenceRow& row : rows.sentences)
        numbers.insert(row.number);
    const QStringList lines = text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // The first line must be a '*' header. Lines starting with '*' are skipped below, but they
    // still count toward the 60-character limit.
    ASSERT_TRUE(lines.first().startsWith(QLatin1Char('*')));
    int words = 0, references = 0;
    for (const QString& line : lines) {
        EXPECT_LE(line.size(), 60) << line.toStdString();
        if (line.startsWith(QLatin1Char('*')))
            continue;
        // A reference line is a six-character sentence number followed by the mark at index 6. For
        // example, "010001･…" gives left(6) "010001". Any other line must be a whole headword.
        if (line.size() >= 7 && line[6] == QStringLiteral("･")[0]) {
            EXPECT_TRUE(numbers.contains(line.left(6))) << line.toStdString();
            ++references;
        } else {
            EXPECT_TRUE(headwords.contains(line)) << line.toStdString();
            ++words;
        }
    }
    EXPECT_GE(words, 10);
    EXPECT_GE(references, 5);
}

TEST(DemoCommand, MakesWhatIsMissingAndKeepsWhatExists)
{
    QTemporaryDir dir;
    QString out, err;
    QTextStream outStream(&out), errStream(&err);
    const QString db = demoDatabaseFile(dir.filePath(QStringLiteral("LumoraPersonalData")));
    const QString lesson = demoLessonFile(dir.filePath(QStringLiteral("Lumoraﾚｯｽﾝ")));

    // An unknown option, and --force together with --when-missing, both exit with 2 and create no
    // database.
    EXPECT_EQ(runDemoData({QStringLiteral("--bogus")}, outStream, errStream), 2);
    EXPECT_EQ(runDemoData({QStringLiteral("--force"), QStringLiteral("--when-missing")}, outStream, errStream), 2);
    EXPECT_FALSE(QFile::exists(db));

    ASSERT_EQ(runDemoData({QStringLiteral("--when-missing"), QStringLiteral("--out"), dir.path()}, outStream, errStream), 0)
        << err.toStdString();
    ASSERT_TRUE(QFile::exists(db));
    ASSERT_TRUE(QFile::exists(lesson));
    // The program opens it as it opens every learner's database, and its recount finds the specialist table.
    std::shared_ptr<platform::Database> opened;
    int errNo = -1;
    // openPersonalDb reports success by setting errNo to 0, which is why errNo starts at -1.
    openPersonalDb(db, opened, errNo);
    ASSERT_EQ(errNo, 0);
    ASSERT_TRUE(opened);
    EXPECT_EQ(specialistTableNames(*opened), QStringList{demoSpecialistTable});
    auto words = opened->OpenRecordset(JTDIC);
    ASSERT_TRUE(words);
    words->setIndex(fld英語);
    // countMemoryStates writes into the shared statisticsCounters. Because counts is a reference
    // into it, counts also shows the recount made at 235.
    countMemoryStates(words, 0);
    const auto& counts = statisticsCounters.記憶単熟中学;
    EXPECT_GT(counts[2], counts[1]) << "most words 全然";
    EXPECT_GT(counts[1], 0);
    EXPECT_GT(counts[0], 0);
    // Each row falls into exactly one of the three states, so the states add up to the junior word
    // list's size.
    EXPECT_EQ(counts[0] + counts[1] + counts[2], long(juniorWords().size()));
    opened->Close();
    opened.reset();

    // The second standard learner "001" has the same tables and has practised nothing yet.
    const QString db001 = demoDatabaseFile(dir.filePath(QStringLiteral("LumoraPersonalData")), QStringLiteral("001"));
    openPersonalDb(db001, opened, errNo);
    ASSERT_EQ(errNo, 0);
    EXPECT_EQ(opened->TableNames(), QStringList({"BDIC", "JTDIC", "STDIC", demoSpecialistTable}));
    words = opened->OpenRecordset(JTDIC);
    ASSERT_TRUE(words);
    words->setIndex(fld英語);
    EXPECT_EQ(words->RecordCount(), qint64(juniorWords().size()));
    countMemoryStates(words, 0);
    // All of learner 001's words are in state 2, matching the check at 238 that no word has been
    // practised.
    EXPECT_EQ(counts, (StatisticsCounters::States{0, 0, long(juniorWords().size())}));
    for (words->MoveFirst(); !words->EOF_(); words->MoveNext())
        ASSERT_EQ(words->text(fld回数), QStringLiteral("00")) << words->text(fld英語).toStdString();
    opened->Close();
    opened.reset();

    // The learner has studied: a second run must leave the database alone, and only the lost lesson is made again.
    const QDateTime before = QFileInfo(db).lastModified();
    ASSERT_TRUE(QFile::remove(lesson));
    ASSERT_EQ(runDemoData({QStringLiteral("--when-missing"), QStringLiteral("--out"), dir.path()}, outStream, errStream), 0);
    // An unchanged modification time shows that the second run did not rewrite the database.
    EXPECT_EQ(QFileInfo(db).lastModified(), before);
    EXPECT_TRUE(QFile::exists(lesson));

    // --force rebuilds, keeping the old files under a dated name.
    ASSERT_EQ(runDemoData({QStringLiteral("--force"), QStringLiteral("--out"), dir.path()}, outStream, errStream), 0)
        << err.toStdString();
    // Exactly one backup must match the pattern; a second one, or none, fails the check.
    const QStringList kept = QDir(QFileInfo(db).path()).entryList({QStringLiteral("LexaDB000.mdb.*.bak")});
    EXPECT_EQ(kept.size(), 1);
    EXPECT_TRUE(QFile::exists(db));
}

TEST(DemoCommand, Learner000HasMonthsOfStatisticsForEveryChartAnd001None)
{
    QTemporaryDir dir;
    QString out, err;
    QTextStream outStream(&out), errStream(&err);
    // The fixed clock makes the built statistics, and the times compared at 278, the same on every
    // run.
    const QDateTime built(QDate(2026, 3, 14), QTime(19, 30));
    platform::Clock::setFixedForTests(built);
    const auto unfix = qScopeGuard([] { platform::Clock::clearFixedForTests(); });  // also after a failed ASSERT
    // Without --when-missing the command builds both learners' databases in the temporary folder.
    ASSERT_EQ(runDemoData({QStringLiteral("--out"), dir.path()}, outStream, errStream), 0) << err.toStdString();
    const QString working = dir.filePath(QStringLiteral("LumoraPersonalData"));

    // The first statistics screen of 000, later in the month the data was made: the stored row as it stands.
    resetSharedState();
    // Two days after the build, in the same month, so monthChanged must stay false.
    platform::Clock::setFixedForTests(built.addDays(2));
    // The UID is given padded to eight characters.
    sessionData.UID = QStringLiteral("000     ");
    sessionData.dbFilePathDefault = demoDatabaseFile(working);
    sessionClock.開始時刻 = platform::Clock::Now();
    ASSERT_TRUE(loadCourseSetting());
    ASSERT_TRUE(refreshStatistics());
    EXPECT_FALSE(sessionData.monthChanged);
    // The stored counters are copied now, because the recounts at 301 and 303 overwrite the shared
    // statisticsCounters.
    const StatisticsCounters stored = statisticsCounters;
    EXPECT_EQ(stored.前回の終了時刻, built.addSecs(-20 * 60));
    using Months = StatisticsCounters::Months;
    // Pointers to members let one loop check all twelve charted series.
    const Months StatisticsCounters::* const charted[] = {
        &StatisticsCounters::時間中学, &StatisticsCounters::時間高校, &StatisticsCounters::時間専門,
        &StatisticsCounters::回数中学, &StatisticsCounters::回数高校, &StatisticsCounters::回数専門,
        &StatisticsCounters::回数単熟中学, &StatisticsCounters::回数単熟高校, &StatisticsCounters::回数単熟専門,
        &StatisticsCounters::回数文中学, &StatisticsCounters::回数文高校, &StatisticsCounters::回数文専門};
    for (const auto member : charted) {
        const Months& m = stored.*member;
        EXPECT_GT(m[0], 0);
        EXPECT_GT(m[1], 0);
        EXPECT_GT(m[2], m[1]) << "the months before hold more than one month";
    }
    // A course's count is its words and sentences, as the drill counts them.
    EXPECT_EQ(stored.回数高校[1], stored.回数単熟高校[1] + stored.回数文高校[1]);

    // The memory states are those of the tables, as the recount of a new row would find them.
    std::shared_ptr<platform::Database> opened;
    int errNo = -1;
    openPersonalDb(sessionData.dbFilePathDefault, opened, errNo);
    ASSERT_TRUE(opened) << errNo;
    // Each table is paired with its course index: 0 for JTDIC, 1 for STDIC and 2 for the
    // specialist table.
    const std::pair<QString, int> tables[] = {{JTDIC, 0}, {STDIC, 1}, {demoSpecialistTable, 2}};
    for (const auto& [table, course] : tables) {
        countMemoryStates(openIndexed(*opened, table, fld英語), course);
    }
    countSentenceStates(openIndexed(*opened, BDIC, fld文番));
    opened->Close();
    for (const auto member : {&StatisticsCounters::記憶単熟中学, &StatisticsCounters::記憶単熟高校,
                              &StatisticsCounters::記憶単熟専門, &StatisticsCounters::記憶文中学,
                              &StatisticsCounters::記憶文高校, &StatisticsCounters::記憶文専門}) {
        EXPECT_EQ(stored.*member, statisticsCounters.*member);
        // Index 0 plus index 1 greater than 0 means that each chart has practised items.
        EXPECT_GT((stored.*member)[0] + (stored.*member)[1], 0) << "something practised in every chart";
    }

    // 001 has practised nothing: its first sign-in counts its tables and starts its own row.
    openPersonalDb(demoDatabaseFile(working, QStringLiteral("001")), opened, errNo);
    ASSERT_TRUE(opened) << errNo;
    auto rows = openIndexed(*opened, BDIC, fld文番);
    // Learner 001 must have no statistics row under statisticsRowKey; it is made only at its first
    // sign-in.
    rows->Seek(QStringLiteral("="), statisticsRowKey);
    EXPECT_TRUE(rows->NoMatch());
    opened->Close();
}
