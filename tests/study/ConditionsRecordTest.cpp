// The practice-conditions record: compare digit, lesson tail, round trip, short records, history file.
#include "platform/Clock.h"
#include "platform/db/Database.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "platform/files/Cp932.h"
#include "platform/files/ProgramPaths.h"
#include "platform/text/VbText.h"
#include "study/SharedState.h"
#include "study/records/ConditionsRecord.h"
#include "study/records/HistoryLineLayout.h"
#include "study/records/StatisticsRecord.h"
#include "study/saving/HistoryMerge.h"
#include "study/saving/SessionSave.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// One line of today's conditions added to the history, as the end of a drill adds it.
void appendTodaysConditions()
{
    // Builds the line from the shared state, passes it through storableHistoryLine, and appends
    // the result to the history file.
    QString line;
    makeConditionHistoryLine(line);
    appendConditionHistoryLine(storableHistoryLine(line));
}

class ConditionsRecordTest : public ::testing::Test {
protected:
    // Each test runs with program and user folders in a temporary directory, user 42 and a fixed
    // clock, so files and dated fields are known in advance.
    void SetUp() override
    {
        resetSharedState();
        // ProgramPaths is redirected before any path is built; the data folder holds the condition
        // history file.
        platform::ProgramPaths::overrideForTests(dir.filePath("program"), dir.filePath("user"));
        QDir().mkpath(dir.filePath("program"));
        QDir().mkpath(dir.filePath("data"));
        // The user ID is eight characters wide, blanks included, as the records store it.
        sessionData.UID = QStringLiteral("42      ");
        sessionData.condFilePathDefault = dir.filePath("data/LexaCond42");
        platform::Clock::setFixedForTests(QDateTime(QDate(2026, 3, 7), QTime(9, 30)));
    }
    void TearDown() override
    {
        // Restoring the clock and paths keeps later tests on their own settings.
        platform::Clock::clearFixedForTests();
        platform::ProgramPaths::clearOverride();
    }

    // A record of the fixed part with the given compare digit and tail.
    static QString record(const QString& digit, const QString& tail)
    {
        // 8 + 2 + 185 + 5 = 200 characters, so the compare digit is character 201 counting from 1
        // and the tail starts at 202. "32121" sits at 196 to 200: review cycle 3 and repeat counts
        // 2, 1, 2, 1.
        return QStringLiteral("42      20") + QString(185, u'0') + QStringLiteral("32121") + digit + tail;
    }

    QTemporaryDir dir;
};

TEST_F(ConditionsRecordTest, CompareModeTurnsIntoItsStoredDigitAndBack)
{
    struct Case {
        const char* compareCase;
        bool ignoreSpaces;
        const char* digit;
    } cases[] = {{"0", false, "0"}, {"1", false, "1"}, {"0", true, "2"}, {"1", true, "3"}};
    for (const Case& c : cases) {
        practiceConditions.compareCase = QString::fromUtf8(c.compareCase);
        practiceConditions.ignoreSpaces = c.ignoreSpaces;
        makeConditionsRecord();
        // Mid counts from 1, so 201 is the character right after the 200 fixed ones.
        EXPECT_EQ(platform::Mid(practiceConditions.condRecord, 201, 1), QString::fromUtf8(c.digit));
        // The stored form stays in compareCase until the next load.
        EXPECT_EQ(practiceConditions.compareCase, QString::fromUtf8(c.digit));
        // Loading splits the digit back into the two settings.
        applyConditionsRecord(practiceConditions.condRecord);
        EXPECT_EQ(practiceConditions.compareCase, QString::fromUtf8(c.compareCase));
        EXPECT_EQ(practiceConditions.ignoreSpaces, c.ignoreSpaces);
    }
}

TEST_F(ConditionsRecordTest, StoredDigitLoadsByItsNumericValue)
{
    struct Case {
        const char* digit;
        const char* compareCase;
        bool ignoreSpaces;
    } cases[] = {{"3", "1", true}, {"7", "1", true}, {" ", "0", false}, {"x", "0", false}, {"2", "0", true}};
    for (const Case& c : cases) {
        // The tail is there only to make the record complete.
        applyConditionsRecord(record(QString::fromUtf8(c.digit), QStringLiteral("/l|a.lxa")));
        EXPECT_EQ(practiceConditions.compareCase, QString::fromUtf8(c.compareCase)) << c.digit;
        EXPECT_EQ(practiceConditions.ignoreSpaces, c.ignoreSpaces) << c.digit;
    }
}

TEST_F(ConditionsRecordTest, TailSplitsIntoLessonFolderAndFile)
{
    struct Case {
        const char* tail;
        const char* folder;  // nullptr: the standard lesson folder
        const char* file;
    } cases[] = {
        {"/home/k/lessons|unit1.lxa", "/home/k/lessons", "unit1.lxa"},
        {"C|x.txt", "C", "x.txt"},
        {"/home/k/lessons|", "/home/k/lessons", ""},
        {"|unit1.lxa", nullptr, ""},
        {"/home/k/lessons", nullptr, ""},
        {"", nullptr, ""},
    };
    // The tail splits at '|': the folder comes before it and the file after it. An empty folder or
    // no '|' gives the standard folder and no file, even when a file follows the '|'.
    for (const Case& c : cases) {
        applyConditionsRecord(record(QStringLiteral("0"), QString::fromUtf8(c.tail)));
        EXPECT_EQ(practiceConditions.lessonFolder, c.folder ? QString::fromUtf8(c.folder) : standardLessonFolder())
            << c.tail;
        EXPECT_EQ(practiceConditions.lessonFileName, QString::fromUtf8(c.file)) << c.tail;
    }
    EXPECT_TRUE(standardLessonFolder().endsWith(QStringLiteral("Lumoraﾚｯｽﾝ")));
}

TEST_F(ConditionsRecordTest, SavedConditionsLoadBackTheSame)
{
    PracticeConditions& c = practiceConditions;
    c.condFlag = "0";
    c.condMethod = "5";
    // The text fields are already as wide as the record stores them ("1500 " in five), so they
    // compare equal after the round trip.
    c.condMaxReadWords = "1500 ";
    c.condMaxReadSentences = "80   ";
    c.condDrive = "c:";
    c.condStartMode = "3";
    // fixedWidth pads the start item to its 50 characters for the same reason.
    c.condStartItem = platform::fixedWidth("take part in", 50);
    c.lastRunFirstItem = platform::fixedWidth("apple", 50);
    c.lastRunFinalItem = platform::fixedWidth("012345", 50);
    c.condMemoryMode = "4";
    c.condLevelFrom = "03";
    c.condLevelTo = "08";
    c.condLevel2From = "00";
    c.condLevel2To = "99";
    c.targetTimeSentenceA = 1.25f;
    c.targetTimeSentenceB = 5;
    c.targetTimeWordA = 0.1f;
    c.targetTimeWordB = 30;
    c.reviewCycle = 9;
    // repeatCounts is a separate global, written into the record and read back from it.
    repeatCounts = {3, 2, 5, 3};
    c.compareCase = "1";
    c.ignoreSpaces = true;
    c.lessonFolder = QStringLiteral("/home/learner/レッスン");
    c.lessonFileName = QStringLiteral("第1課.lxa");
    makeConditionsRecord();
    const QString stored = c.condRecord;
    // Traced from position 184: 1.25 as "1.25", 5 as "05", 0.1 as "0.10" and 30 as "30", in four,
    // two, four and two characters.
    EXPECT_EQ(platform::Mid(stored, 184, 12), QStringLiteral("1.25050.1030"));

    // The copies are taken before both globals are reset, so the load alone must restore every
    // value.
    const PracticeConditions before = c;
    const RepeatCounts repeatsBefore = repeatCounts;
    c = PracticeConditions{};
    repeatCounts = RepeatCounts{};
    applyConditionsRecord(stored);

    // Member pointers compare the text fields one by one.
    for (auto field : {&PracticeConditions::condFlag, &PracticeConditions::condMethod,
                       &PracticeConditions::condMaxReadWords, &PracticeConditions::condMaxReadSentences,
                       &PracticeConditions::condDrive, &PracticeConditions::condStartMode,
                       &PracticeConditions::condStartItem, &PracticeConditions::lastRunFirstItem,
                       &PracticeConditions::lastRunFinalItem, &PracticeConditions::condMemoryMode,
                       &PracticeConditions::condLevelFrom, &PracticeConditions::condLevelTo,
                       &PracticeConditions::condLevel2From, &PracticeConditions::condLevel2To,
                       &PracticeConditions::lessonFolder, &PracticeConditions::lessonFileName})
        EXPECT_EQ(c.*field, before.*field);
    // The numeric limits are parsed from their text fields: "1500 " gives 1500.
    EXPECT_EQ(c.maxReadWords, 1500);
    EXPECT_EQ(c.maxReadSentences, 80);
    EXPECT_FLOAT_EQ(c.targetTimeSentenceA, 1.25f);
    EXPECT_FLOAT_EQ(c.targetTimeSentenceB, 5);
    EXPECT_FLOAT_EQ(c.targetTimeWordA, 0.1f);
    EXPECT_FLOAT_EQ(c.targetTimeWordB, 30);
    EXPECT_EQ(c.reviewCycle, 9);
    EXPECT_EQ(repeatCounts.repeatWord, repeatsBefore.repeatWord);
    EXPECT_EQ(repeatCounts.repeatSentence, repeatsBefore.repeatSentence);
    EXPECT_EQ(repeatCounts.requestRepeatWord, repeatsBefore.requestRepeatWord);
    EXPECT_EQ(repeatCounts.requestRepeatSentence, repeatsBefore.requestRepeatSentence);
    EXPECT_EQ(c.compareCase, "1");
    EXPECT_TRUE(c.ignoreSpaces);
    // lastRunSummary joins condMethod "5", condStartMode "3", the 50-character start item and the
    // lesson file name.
    EXPECT_EQ(c.lastRunSummary, "53" + before.condStartItem + "第1課.lxa");
}

// A factor A of 9.995 rounds to "10.0", not a five-character "10.00", so its width stays four and
// every later field keeps its place.
TEST_F(ConditionsRecordTest, LargeFactorAKeepsEveryLaterPositionInPlace)
{
    struct Case {
        float a;
        const char* text;
        float readBack;
    } cases[] = {{9.99f, "9.99", 9.99f}, {9.995f, "10.0", 10.0f}, {10.0f, "10.0", 10.0f}};
    for (const Case& c : cases) {
        practiceConditions = PracticeConditions{};
        practiceConditions.targetTimeSentenceA = c.a;
        practiceConditions.targetTimeWordA = c.a;
        practiceConditions.targetTimeWordB = 12;
        repeatCounts = {1, 2, 3, 4};
        practiceConditions.compareCase = "1";
        practiceConditions.lessonFolder = "/l";
        practiceConditions.lessonFileName = "f";
        makeConditionsRecord();
        const QString& r = practiceConditions.condRecord;
        // Reading on: 184 and 190 hold the two A factors, 194 the word B, 197 to 201 the repeat
        // counts 1 2 3 4 and the compare digit, and the lesson tail starts at 202.
        EXPECT_EQ(platform::Mid(r, 184, 4), QString::fromUtf8(c.text));
        EXPECT_EQ(platform::Mid(r, 190, 4), QString::fromUtf8(c.text));
        EXPECT_EQ(platform::Mid(r, 194, 2), "12");
        EXPECT_EQ(platform::Mid(r, 197, 5), "12341");
        EXPECT_EQ(platform::Mid(r, 202), "/l|f");
        applyConditionsRecord(r);
        // Only the rounded text was stored, so 9.995 reads back as 10.0.
        EXPECT_FLOAT_EQ(practiceConditions.targetTimeSentenceA, c.readBack);
        EXPECT_FLOAT_EQ(practiceConditions.targetTimeWordA, c.readBack);
        EXPECT_FLOAT_EQ(practiceConditions.targetTimeWordB, 12);
    }
}

TEST_F(ConditionsRecordTest, ShortRecordLoadsBlanksZerosAndTheStandardFolder)
{
    // The record holds the user ID, state "2", flag "0", method "4" and the first character of the
    // word limit. Text fields past the end load as blanks of their width, and numbers load as 0.
    applyConditionsRecord(QStringLiteral("42      2045"));
    const PracticeConditions& c = practiceConditions;
    EXPECT_EQ(c.condFlag, "0");
    EXPECT_EQ(c.condMethod, "4");
    EXPECT_EQ(c.condMaxReadWords, "5    ");
    EXPECT_EQ(c.condStartItem, QString(50, u' '));
    EXPECT_EQ(c.condLevel2To, "  ");
    // The word limit "5    " is read as 5.
    EXPECT_EQ(c.maxReadWords, 5);
    EXPECT_EQ(c.maxReadSentences, 0);
    EXPECT_FLOAT_EQ(c.targetTimeSentenceA, 0);
    EXPECT_EQ(c.reviewCycle, 0);
    EXPECT_EQ(repeatCounts.requestRepeatSentence, 0);
    EXPECT_EQ(c.compareCase, "0");
    EXPECT_FALSE(c.ignoreSpaces);
    // With no tail, the lesson folder falls back to the standard one.
    EXPECT_EQ(c.lessonFolder, standardLessonFolder());
    EXPECT_EQ(c.lessonFileName, "");
}

TEST_F(ConditionsRecordTest, HistoryLineCarriesTheSharedFieldsAndTheSpecialistTable)
{
    practiceConditions.中高専 = "2";
    practiceConditions.condFlag = "0";
    practiceConditions.condMethod = "3";
    practiceConditions.condStartItem = "apple";
    practiceConditions.condLevel2To = "99";
    practiceConditions.specialistTableName = QStringLiteral("IT用語");
    practiceConditions.lessonFolder = "/l";
    practiceConditions.lessonFileName = "a.lxa";
    QString line;
    makeConditionHistoryLine(line);
    // The line starts with the ten-character day, then course "2", flag "0" and method "3". Each
    // shared field sits two places later than in the record, so the start item is at 27 rather
    // than 25.
    EXPECT_EQ(platform::Left(line, 13), "2026/03/0720" "3");
    EXPECT_EQ(platform::Mid(line, 27, 50), platform::fixedWidth("apple", 50));
    EXPECT_EQ(platform::Mid(line, 184, 2), "99");
    // The specialist table takes 25 characters from 186, and the lesson tail follows at 211.
    EXPECT_EQ(platform::Mid(line, 186, 25), platform::fixedWidth(QStringLiteral("IT用語"), 25));
    EXPECT_EQ(platform::Mid(line, 211), "/l|a.lxa");

    // Positions 12 to 185 are the record's positions 10 to 183.
    makeConditionsRecord();
    EXPECT_EQ(platform::Mid(line, 12, 174), platform::Mid(practiceConditions.condRecord, 10, 174));
}

// The writers build by joining fields in turn and the readers look each up by its place: every field
// of the conditions record, the condition line and the study line lies where the layout says.
TEST_F(ConditionsRecordTest, EveryFieldIsWrittenWhereTheLayoutPutsIt)
{
    // Each shared field is set from the table below; then all three writers run, and every field
    // is looked up through the layout constants.
    PracticeConditions& c = practiceConditions;
    namespace shared = sharedConditionFields;
    const struct {
        FieldAt field;
        QString PracticeConditions::*value;
        const char* text;
    } sharedCases[] = {
        {shared::flag, &PracticeConditions::condFlag, "1"},
        {shared::method, &PracticeConditions::condMethod, "4"},
        {shared::maxReadWords, &PracticeConditions::condMaxReadWords, "1500 "},
        {shared::maxReadSentences, &PracticeConditions::condMaxReadSentences, "80   "},
        {shared::drive, &PracticeConditions::condDrive, "d:"},
        {shared::startMode, &PracticeConditions::condStartMode, "3"},
        {shared::startItem, &PracticeConditions::condStartItem, "take part in"},
        {shared::firstItem, &PracticeConditions::lastRunFirstItem, "012345･"},
        {shared::finalItem, &PracticeConditions::lastRunFinalItem, "zebra"},
        {shared::memoryMode, &PracticeConditions::condMemoryMode, "5"},
        {shared::levelFrom, &PracticeConditions::condLevelFrom, "03"},
        {shared::levelTo, &PracticeConditions::condLevelTo, "08"},
        {shared::level2From, &PracticeConditions::condLevel2From, "01"},
        {shared::level2To, &PracticeConditions::condLevel2To, "99"},
    };
    for (const auto& f : sharedCases)
        c.*f.value = QString::fromUtf8(f.text);
    c.targetTimeSentenceA = 1.25f;
    c.targetTimeSentenceB = 5;
    c.targetTimeWordA = 0.1f;
    c.targetTimeWordB = 30;
    c.reviewCycle = 9;
    // In order: repeatWord, repeatSentence, requestRepeatWord and requestRepeatSentence, as the
    // record cases read them back.
    repeatCounts = {3, 2, 5, 4};
    c.compareCase = "1";
    c.ignoreSpaces = true;
    c.中高専 = "2";
    c.specialistTableName = QStringLiteral("IT用語");
    c.lessonFolder = "/l";
    c.lessonFileName = "a.lxa";
    // statsState, the table name and the session clock feed the study line; statsState also feeds
    // the record's state field.
    statisticsCounters.statsState = "2";
    sessionData.wordTableName = "STDIC";
    sessionClock.開始時刻 = QDateTime(QDate(2026, 3, 7), QTime(9, 0));
    sessionClock.終了時刻 = QDateTime(QDate(2026, 3, 7), QTime(9, 30));
    sessionClock.休憩時間 = 42;
    // statsRecord is built before makeHistoryLine, whose statistics field is compared against its
    // tail.
    statisticsCounters.statsRecord =
        statisticsRecordOf(sessionData.UID, statisticsCounters, sessionClock.開始時刻, sessionClock.終了時刻);

    makeConditionsRecord();
    const QString record = c.condRecord;
    QString conditionLine;
    makeConditionHistoryLine(conditionLine);
    const QString studyLine = makeHistoryLine();

    // FieldAt.at counts from 0 here, unlike platform::Mid: the user ID is found at 0.
    auto at = [](const QString& text, FieldAt field) { return text.mid(field.at, field.width); };
    for (const auto& f : sharedCases) {
        // A shared field is written padded to its width, so "take part in" gains blanks up to 50
        // characters.
        const QString written = platform::fixedWidth(QString::fromUtf8(f.text), f.field.width);
        // in() places a shared field within each layout, so one table checks all three lines.
        EXPECT_EQ(at(record, f.field.in(conditionsRecordLayout::shared)), written) << f.text;
        EXPECT_EQ(at(conditionLine, f.field.in(conditionLineLayout::shared)), written) << f.text;
        EXPECT_EQ(at(studyLine, f.field.in(studyLineLayout::shared)), written) << f.text;
    }

    namespace r = conditionsRecordLayout;
    // Numbers are written at fixed width, 5 as "05" and 0.1 as "0.10". Compare mode "3" is case 1
    // with blanks ignored.
    const std::pair<FieldAt, QString> recordCases[] = {
        {r::uid, "42      "},         {r::state, "2"},
        {r::targetSentenceA, "1.25"}, {r::targetSentenceB, "05"},
        {r::targetWordA, "0.10"},     {r::targetWordB, "30"},
        {r::reviewCycle, "9"},        {r::repeatWord, "3"},
        {r::repeatSentence, "2"},     {r::requestRepeatWord, "5"},
        {r::requestRepeatSentence, "4"}, {r::compareMode, "3"},
    };
    for (const auto& [field, text] : recordCases)
        EXPECT_EQ(at(record, field), text) << field.at;
    // The lesson tail is everything from lessonAt on: the folder and the file joined by '|'.
    EXPECT_EQ(record.mid(r::lessonAt), "/l|a.lxa");

    namespace cl = conditionLineLayout;
    EXPECT_EQ(at(conditionLine, cl::day), "2026/03/07");
    EXPECT_EQ(at(conditionLine, cl::course), "2");
    EXPECT_EQ(at(conditionLine, cl::specialistTable),
              platform::fixedWidth(QStringLiteral("IT用語"), cl::specialistTable.width));
    EXPECT_EQ(conditionLine.mid(cl::lessonAt), "/l|a.lxa");

    namespace sl = studyLineLayout;
    const std::pair<FieldAt, QString> studyCases[] = {
        {sl::uid, "42      "},
        {sl::state, "2"},
        {sl::table, "STDIC      "},
        {sl::start, "2026/03/0709:00"},
        {sl::end, "2026/03/0709:30"},
        {sl::rest, "00042"},
        {sl::statistics, statisticsCounters.statsRecord.mid(statisticsRecordLayout::state.end())},
    };
    for (const auto& [field, text] : studyCases)
        EXPECT_EQ(at(studyLine, field), text) << field.at;
    EXPECT_EQ(studyLine.mid(sl::lessonAt), "/l|a.lxa");

    // The merge orders the lines by the times it finds in them.
    QByteArray studyBytes, conditionBytes;
    // The merge reads raw bytes, so both lines are first encoded to code page 932.
    ASSERT_TRUE(platform::encodeCp932(studyLine, studyBytes) && platform::encodeCp932(conditionLine, conditionBytes));
    // A study line is dated by its end time with minutes, a condition line only by its day.
    EXPECT_EQ(studyHistoryLineTime(studyBytes), "2026/03/0709:30");
    EXPECT_EQ(conditionHistoryLineTime(conditionBytes), "2026/03/07");
}

TEST_F(ConditionsRecordTest, HistoryKeepsAtMostOneHundredLinesNewestLast)
{
    struct Case {
        int before;       // -1: no file
        int firstKept;    // number of the first old line kept
        int after;
    } cases[] = {{-1, 0, 1}, {0, 0, 1}, {40, 1, 41}, {100, 2, 100}, {130, 32, 100}};
    const QString path = sessionData.condFilePathDefault;
    for (const Case& c : cases) {
        // Each case starts from a fresh file, or from no file when before is -1.
        QFile::remove(path);
        QStringList old;
        for (int i = 1; i <= c.before; ++i)
            old << QStringLiteral("old %1").arg(i);
        if (c.before >= 0) {
            ASSERT_TRUE(platform::writeCp932Lines(path, old).ok());
        }
        // A name unique to the case shows that the last line is this case's new one.
        practiceConditions.specialistTableName = QStringLiteral("専門%1").arg(c.before);
        appendTodaysConditions();

        QStringList lines;
        ASSERT_TRUE(platform::readCp932Lines(path, lines).ok());
        ASSERT_EQ(lines.size(), c.after) << c.before;
        if (c.firstKept > 0) {
            EXPECT_EQ(lines.first(), QStringLiteral("old %1").arg(c.firstKept));
        }
        // A file edited by hand to more lines keeps its newest.
        if (c.before >= 100) {
            EXPECT_EQ(lines[98], QStringLiteral("old %1").arg(c.before));
        }
        // The new line is always last and starts with the fixed day.
        EXPECT_TRUE(lines.last().startsWith("2026/03/07"));
        EXPECT_TRUE(lines.last().contains(QStringLiteral("専門%1").arg(c.before)));
    }
}

TEST_F(ConditionsRecordTest, HistoryThatCannotBeRewrittenKeepsItsLines)
{
    const QString path = sessionData.condFilePathDefault;
    const QStringList old = {"old 1", "old 2"};
    ASSERT_TRUE(platform::writeCp932Lines(path, old).ok());
    // A lesson file name that code page 932 cannot hold is kept with "?" in its place, and said once.
    platform::ScopedScriptedDialogs dialogs;
    // U+1F600 lies outside code page 932.
    practiceConditions.lessonFileName = QStringLiteral("unit\U0001F600.lxa");
    practiceConditions.lessonFileNow = practiceConditions.lessonFileName;
    appendTodaysConditions();
    appendTodaysConditions();
    QStringList lines;
    ASSERT_TRUE(platform::readCp932Lines(path, lines).ok());
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines.mid(0, 2), old);
    EXPECT_TRUE(lines[2].contains("unit?.lxa")) << lines[2].toStdString();
    EXPECT_EQ(dialogs->messages().size(), 1);
}

// When both the folder and the file hold characters that cannot be stored, the message names the
// folder.
TEST_F(ConditionsRecordTest, TheMessageNamesTheFolderOrTheFileThatCannotBeStored)
{
    struct Case {
        QString folder, file, named;
    } cases[] = {
        {"/l", QStringLiteral("café\U0001F600.lxa"), QStringLiteral("レッスンファイル「café\U0001F600.lxa」の名前")},
        {QStringLiteral("/l/café\U0001F600"), "a.lxa", QStringLiteral("レッスンフォルダ「/l/café\U0001F600」の名前")},
        {QStringLiteral("/l/ø"), QStringLiteral("ø.lxa"), QStringLiteral("レッスンフォルダ「/l/ø」の名前")},
    };
    for (const Case& c : cases) {
        platform::ScopedScriptedDialogs dialogs;
        practiceConditions.lessonFolder = c.folder;
        practiceConditions.lessonFileName = c.file;
        practiceConditions.lessonFileNow = c.file;
        appendTodaysConditions();
        // Exactly one message for the append, naming only that folder or file.
        EXPECT_EQ(dialogs->messages(),
                  QStringList{c.named + "には履歴ファイルに書けない文字があります。履歴にはその文字を「?」に置き換えて記録しました。"});
    }
}

// Bytes that do not decode are kept as they are, and appending still works around them.
TEST_F(ConditionsRecordTest, LinesThatDoNotDecodeAreCarriedAndTheNewLineIsStillAppended)
{
    const QByteArray junk("\x81\x7f junk");
    const QByteArray utf8 = QStringLiteral("過去の条件").toUtf8();
    auto numbered = [](int from, int to) {
        QList<QByteArray> lines;
        for (int i = from; i <= to; ++i)
            lines << "old " + QByteArray::number(i);
        return lines;
    };
    struct Case {
        const char* name;
        QList<QByteArray> before;
    } cases[] = {
        {"junk in the middle", {"old 1", junk, "old 3"}},
        {"another encoding", {utf8, junk}},
        {"junk the oldest of 100", QList<QByteArray>{junk} + numbered(2, 100)},
        {"junk among 100", numbered(1, 49) + QList<QByteArray>{junk} + numbered(51, 100)},
    };
    const QString path = sessionData.condFilePathDefault;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Lines are written with CR LF and a final line end, which the reading below expects.
        file.write(c.before.join("\r\n") + "\r\n");
        file.close();

        appendTodaysConditions();
        appendTodaysConditions();

        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QList<QByteArray> after = file.readAll().split('\n');
        file.close();
        // The final line end leaves an empty last piece; taking it off leaves only the lines.
        ASSERT_EQ(after.takeLast(), "");
        ASSERT_LE(after.size(), 100);
        ASSERT_GE(after.size(), 2);
        // Splitting on '\n' leaves each line's CR, removed here.
        for (QByteArray& line : after)
            line.chop(1);  // the CR
        // Two saves: the oldest lines make room, the others stay byte for byte.
        const qsizetype dropped = std::max<qsizetype>(0, c.before.size() + 2 - 100);
        EXPECT_EQ(after.mid(0, after.size() - 2), c.before.mid(dropped));
        for (const QByteArray& added : after.mid(after.size() - 2))
            EXPECT_TRUE(added.startsWith("2026/03/07")) << added.toStdString();
    }
}

// On an empty word table, loading writes a conditions row with default values and then uses those
// values.
TEST_F(ConditionsRecordTest, NewWordTableGetsItsConditionsRowAndLoadsItBack)
{
    int err = 0;
    auto db = platform::DbEngine::CreateDatabase(dir.filePath("data/LexaDB42.mdb"), "test", err);
    ASSERT_TRUE(db) << err;
    ASSERT_TRUE(platform::DbEngine::executeSchema(*db, platform::schema::createWordTable("JTDIC")));
    auto rs = db->OpenRecordset("JTDIC");
    ASSERT_TRUE(rs);
    // The recordset uses the 英語 index, the column that takes the new row's key.
    rs->setIndex("英語");
    // State "0" before the load shows the load setting it to "2" from the new record.
    statisticsCounters.statsState = "0";

    loadConditionsRecord(rs);
    // The default record: user, state 2, flag 0, method 2, limits 200 and 100, drive, start mode 0
    // and a blank start item. Then come the start and end markers padded to 50, the levels, the
    // target times, review cycle 3, repeat counts 2 1 2 1, compare digit 2, and the standard
    // folder with the default file text.
    const QString expected = "42      " "2" "0" "2" "200  " "100  " "c:" "0" + QString(50, u' ')
        + platform::fixedWidth("- start -", 50) + platform::fixedWidth("-  end  -", 50)
        + "1" "00" "10" "00" "99" "0.50" "20" "0.50" "10" "3" "2" "1" "2" "1" "2"
        + standardLessonFolder() + QStringLiteral("| ｼﾃｲﾅｼ ");
    EXPECT_EQ(practiceConditions.condRecord, expected);
    ASSERT_FALSE(rs->NoMatch());
    EXPECT_EQ(rs->text("英語"), conditionsRowKey);
    EXPECT_EQ(rs->text("発同日コ"), expected);
    EXPECT_EQ(rs->text("レベル"), "00");
    EXPECT_EQ(rs->text("記憶"), "0");
    EXPECT_EQ(rs->text("回数"), "00");
    EXPECT_EQ(statisticsCounters.statsState, "2");
    // As after makeConditionsRecord, the stored digit "2" stays in compareCase until the next
    // load.
    EXPECT_EQ(practiceConditions.compareCase, "2");
    EXPECT_TRUE(practiceConditions.ignoreSpaces);
    EXPECT_EQ(practiceConditions.maxReadWords, 200);
    EXPECT_EQ(practiceConditions.maxReadSentences, 100);
    EXPECT_EQ(practiceConditions.lastRunSummary, "");  // not built for a new row

    // Loading the same table again reads the stored row.
    loadConditionsRecord(rs);
    // Read from the row, digit 2 now loads as compareCase "0" with blanks ignored.
    EXPECT_EQ(practiceConditions.compareCase, "0");
    EXPECT_TRUE(practiceConditions.ignoreSpaces);
    EXPECT_EQ(practiceConditions.lessonFileName, QStringLiteral(" ｼﾃｲﾅｼ "));
    // The summary is method "2", start mode "0", the blank 50-character start item and the file
    // text.
    EXPECT_EQ(practiceConditions.lastRunSummary, "20" + QString(50, u' ') + QStringLiteral(" ｼﾃｲﾅｼ "));
    EXPECT_FLOAT_EQ(practiceConditions.targetTimeSentenceB, 20);
    EXPECT_EQ(practiceConditions.reviewCycle, 3);
    EXPECT_EQ(repeatCounts.requestRepeatWord, 2);
    // The database is closed before the temporary directory is removed.
    db->Close();
}

}  // namespace
