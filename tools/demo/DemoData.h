// The delivered demo study data: the content as written, the rows it becomes, and the builders that
// write a study database and a lesson file from them (the LumoraDemoData program and test fixtures).
#pragma once

#include "platform/files/Cp932.h"
#include "study/database/StudyDb.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <span>
#include <vector>

class QTextStream;

// One word or idiom as written in the content files. Lists are "/"-separated here; the builder turns
// them into the "^"-terminated lists of the stored record.
struct DemoWord {
    const char* english;
    int level;                       // 0..10, stored as "00".."10"
    const char* pron = "";           // pronunciation field: "ァ" accent note, "発" pronunciation note, else plain
    const char* synonyms = "";       // accepted alternative answers
    const char* meanings = "";       // 1..19 Japanese meanings, each one sub-question
    const char* comment = "";        // text markup: "％" line break, "[...]" underline, "{...}" highlight
    const char* readAloud = nullptr; // Japanese read-aloud text; nullptr leaves the field Null
};

// One answer part of a sentence. The answer is written in a small notation that the builder turns into
// the answer text and its marks:
//   (text)          the optional part, at most one
//   {text=n}        text that contraction-list item n may replace (a contraction slot)
//   [text=alt=...]  text that each alt may replace (free-text slots, the designated synonyms)
struct DemoAnswer {
    int hint;          // leading characters given as a hint
    const char* answer;
};

struct DemoSentence {
    const char* number;              // six-character sentence number
    const char* question;            // Japanese question (text markup)
    std::vector<DemoAnswer> answers; // 1..19 parts, each one sub-question
    const char* comment = "";
    const char* readAloud = nullptr;
};

struct DemoWordTable {
    QString name;
    std::span<const DemoWord> words;
};

struct DemoContent {
    std::vector<DemoWordTable> wordTables;
    std::span<const DemoSentence> sentences;
    // False for a learner who has not practised yet: every item 全然 with no answers counted.
    bool practised = true;
};

// Rows exactly as they are stored.
struct DemoWordRow {
    QString english;
    QString level;     // two digits
    QString state;     // memoryState of the item
    QString count;     // two digits
    QString record;    // wordRecord
    QVariant readAloud;
};

struct DemoSentenceRow {
    QString number;
    QString state;
    QString count;
    QString record;    // sentenceRecord
    QVariant readAloud;
};

struct DemoWordTableRows {
    QString name;
    std::vector<DemoWordRow> rows;
};

struct DemoDatabase {
    std::vector<DemoWordTableRows> wordTables;  // created in this order, after BDIC
    std::vector<DemoSentenceRow> sentences;
    QString statisticsRecord;  // the statistics row's record; empty: no row, the first sign-in counts
};

// The content of the delivered database.
std::span<const DemoWord> juniorWords();      // JTDIC
std::span<const DemoWord> seniorWords();      // STDIC
std::span<const DemoWord> specialistWords();  // the specialist table
std::span<const DemoSentence> demoSentences();
// The specialist table of the delivered database: the one the statistics recount counts for 専門.
inline const QString& demoSpecialistTable = recountSpecialistTable;
DemoContent standardDemoContent();
// The standard learners named on the start screen: "000" with some practice behind them, "001" new.
struct DemoLearner {
    QString id;
    bool practised;
};
inline const DemoLearner demoLearners[] = {{QStringLiteral("000"), true}, {QStringLiteral("001"), false}};

// Answer notation → answer text and markInfo. False with a message when the notation is malformed or
// its positions do not fit the record's two-digit fields.
bool parseAnswerNotation(const QString& notation, QString& answerText, QString& markInfo, QString& error);

// Memory states and counts given to the demo items so that the statistics show something: most items
// were never practised, some are 全然 or うろ覚え after practice, a few 完全. Fixed by the item's key.
struct StudyMarks {
    QStringList subStates;  // one memoryState per sub-question
    QList<int> subCounts;
    int itemCount = 0;
};
StudyMarks planStudyMarks(const QString& key, int subQuestions);
// The item's memoryState from its sub-questions, as the drill derives it when it writes an item back.
QString wordItemState(const QStringList& subStates);
QString sentenceItemState(const QStringList& subStates);

// The statistics record of a learner with a few months of practice: memory states as the rows hold
// them, study time and practice counts of this month, last month and the months before, and the last
// work ended shortly before `now`.
QString demoStatisticsRecord(const DemoDatabase& db, const QString& uid, const QDateTime& now);

// Content → stored rows. False with a message naming the item when an entry breaks the record rules.
bool makeWordRow(const DemoWord& word, DemoWordRow& row, QString& error, bool practised = true);
bool makeSentenceRow(const DemoSentence& sentence, DemoSentenceRow& row, QString& error, bool practised = true);
bool makeDemoDatabase(const DemoContent& content, DemoDatabase& db, QString& error);

// Writes a new study database at `path` with the given password: BDIC, then the word tables, then the
// rows. The file is built beside the target and moved into place only when complete, so an interrupted
// build leaves no half database behind. An existing file at `path` is refused.
bool buildDemoDatabase(const QString& path, const QString& password, const DemoDatabase& db, QString& error);

// The demo lesson file: a comment line, headwords and sentence references.
QStringList demoLessonLines(const DemoDatabase& db);
bool writeDemoLesson(const QString& path, const QStringList& lines, QString& error);

// Writes a delivered text file through `write`, making its folder first; false with a message naming
// the file when either fails.
bool writeDeliveredText(const QString& path, const std::function<platform::TextFileResult()>& write, QString& error);

// The demo scan text (English written from words and idioms of the demo tables), the headwords it
// was written from, and its file beside the demo lesson file (code page 932, written whole).
QString demoScanText();
QStringList demoScanHeadwords();
bool writeDemoScan(const QString& path, const QString& text, QString& error);
QString demoScanFile(const QString& lessonFolder);

// The delivered files inside the working folder "\LumoraPersonalData" and the standard lesson folder.
QString demoDatabaseFile(const QString& workingFolder, const QString& id = QStringLiteral("000"));
QString demoLessonFile(const QString& lessonFolder);

// The command line of LumoraDemoData (without the program name); returns the exit code.
int runDemoData(const QStringList& args, QTextStream& out, QTextStream& err);
