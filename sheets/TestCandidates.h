// The candidates of a test sheet: which set a course and range read, reading a set from a table or a
// lesson file, the level and memory filter and the random draw. The candidate set read last and the
// lesson file chosen last outlive the test-sheet window.
#pragma once

#include "platform/db/Database.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

struct TestCandidate {
    QString key;    // a headword as stored, or a 文番 followed by "･"
    QString state;  // the first character of 記憶 ("" when empty)
    int level = 0;
};

// Kept from one opening of the test-sheet maker to the next.
struct TestSheetCarryOver {
    QString tstLessonPath;                  // the lesson file chosen last ("" until one is chosen)
    QString tstSetTag;                      // the tag of the set held ("" until a set is read)
    QString setDatabase;                    // the database file the set was read from
    std::vector<TestCandidate> candidates;  // the set, in reading order
    bool holds(const QString& tag, const QString& database) const
    {
        return !tag.isEmpty() && tstSetTag == tag && setDatabase == database;
    }
    void forget()
    {
        tstSetTag.clear();
        setDatabase.clear();
        candidates.clear();
    }
};
inline TestSheetCarryOver testSheetCarryOver;

// The labels of the choices, stored in the window's fields and printed in the sheet's header.
inline const QString levelLabelOn = QStringLiteral("｢レベル指定する｣");
inline const QString levelLabelOff = QStringLiteral("｢レベル指定しない｣");
inline const QString lessonRangeLabel = QStringLiteral("｢ﾚｯｽﾝﾌｧｲﾙを使用｣");
QString courseLabel(int index);  // "｢中学｣", "｢高校｣"
QString rangeLabel(int index);   // ranges 0..3
QString memoryLabel(int index);  // options 0..5
inline const QString noMatchMessage = QStringLiteral("選択条件に合うものがありません。");
inline constexpr int maxTestItems = 11;

enum class CandidateSource { None, WordTable, Sentences, LessonFile };

// The set a course ("中学" or "高校") and a range option (0..4) read, with its cache tag.
struct CandidateSetChoice {
    QString tag;
    CandidateSource source = CandidateSource::None;
    int range = -1;
    bool junior = false;
};
CandidateSetChoice candidateSetChoice(const QString& course, int range);

// Called once per record or line read (and before the first); false stops the reading at once.
using Yield = std::function<bool()>;

// Reads a table set from `rs` (the course's first word table, or BDIC with its 文番 index) into `out`.
// False when the yield stopped it; `out` then holds what was read so far.
bool readTableCandidates(platform::Recordset& rs, const CandidateSetChoice& choice, std::vector<TestCandidate>& out,
                         const Yield& yield);
// The candidates of lesson-file lines: comment lines ("*") skipped, a sentence reference kept when its
// 文番 is in BDIC, any other line kept when it is a headword of the first or else the second word table.
bool readLessonCandidates(const QStringList& lines, platform::Recordset& bdic, platform::Recordset& first,
                          platform::Recordset& second, std::vector<TestCandidate>& out, const Yield& yield);

// Seeks `key` with "=" and, among the rows whose headwords differ from it only in letter case or
// trailing blanks, moves to the one spelt exactly as `key` when there is one. False when none matches.
bool seekExactKey(platform::Recordset& rs, const QString& key);

// The level of a word (the leading digits of レベル) and of a sentence (the first digit of its 文番).
int wordLevel(const QString& stored);
int sentenceLevelNumber(const QString& sentenceNumber);

// The level and memory filter. A range given upside down is put in order first (the swap stays).
bool matchesConditions(const TestCandidate& c, bool levelOn, int& levelFrom, int& levelTo, int memory);

// Number of different keys in `keys`.
int distinctKeyCount(const QStringList& keys);
// Draws min(11, different keys) of `matches` at random without repeats, redrawing a position whose key
// was drawn already (with a yield before each redraw). Empty when the yield stopped it.
QStringList drawTestItems(const QStringList& matches, const Yield& yield);
