// Building the practice set of a run in drillItems: the course's word tables, the word-table and
// sentence-table loaders, the lesson-file path, the filter of the practice conditions and the shuffle
// after the start item. Plain procedures on the shared records; the drill screen supplies the turns of
// the message loop and the progress window.
#pragma once

#include "platform/db/Database.h"

#include <QString>
#include <QStringList>

// What a loader needs of the screen while it reads.
class LoadingScreen {
public:
    virtual ~LoadingScreen() = default;
    // A turn of the message loop; false when the screen or the program went away meanwhile, and the
    // loader then stops at once without touching anything of the screen.
    virtual bool yield() = 0;
    // Loads the progress window; drillState.loadMax is set before.
    virtual void showProgress() = 0;
};

enum class LoadOutcome { Finished, Abandoned };

// The first position no practice set goes beyond, and the width of an item key.
inline constexpr int itemKeyWidth = 60;

// Opens the word tables of course `course` on the open study database in the course's search order:
// sessionData.tableNames(1..3), rsTDIC, rsTDIC2, rsTDIC3 (index 英語) and the look-up references,
// which are the same recordsets. Returns the name of the course's own table when that is a specialist
// table the database does not hold (nothing is opened then); "" otherwise.
QString openCourseTables(const QString& course);

// How a memory filter ("0".."5") treats an item or sub-question in `state`: admitted, passed over,
// or the filter is no valid code.
enum class FilterVerdict { Admitted, Passed, UnknownFilter };
FilterVerdict memoryFilterVerdict(const QString& filter, const QString& state);
// The conditions' level range and memory filter applied to one item.
bool passesConditions(const QString& level, const QString& state, const QString& levelFrom,
                      const QString& levelTo, const QString& memoryMode);
// The filter on the item at itemCount: keep is 1 to keep it, 0 to drop it. `position` is the source
// line or row; it plays no part in the decision.
void filterLoadedItem(int& keep, int position);

// Appends the current row of a word table (kind "1".."3") or of BDIC (kind "B") as item itemCount + 1.
// `withKey` also writes the headword into itemKey (the word loader does, the lesson path does not).
void appendWordItem(const platform::Recordset& rs, const QString& kind, bool withKey);
void appendSentenceItem(const platform::Recordset& rs);

// The sentence numbers of a course: where a run "from the beginning" starts and where reading stops.
struct SentenceRange {
    QString startKey;  // "" keeps the start key as it is
    QString endKey;    // "" for no limit of the course
};
SentenceRange sentenceRangeOf(const QString& course);

// The word loader (methods "2" and "3") from the seek to the end of the range: startKey on rsTDIC, at
// most maxReadWords rows, never more than 25,000 items. Leaves loadStop set.
LoadOutcome readWordRange(LoadingScreen& screen);
// The sentence loader (methods "4" and "5"); it may rewrite startKey. Leaves loadStop set.
LoadOutcome readSentenceRange(LoadingScreen& screen);

// The lines of a lesson file as the drill keeps them: comment lines ("*") and "!" lines left out, each
// line cut or filled to 60 characters, at most 25,000. Written into itemKey from 1 with their asked
// flags cleared; returns their number. lookUpPanel.lineBuffer keeps the last line read.
int storeLessonLines(const QStringList& fileLines);
// The kept lesson line (1..count) that holds the start key: a sentence reference ("･" at 7) by its
// first six characters, anything else by the whole line without blanks around it. 1 when no line
// matches or the match is the last line.
int lessonStartLineOf(int count, const QString& startKey);
// Matches the kept lines 1..count against the tables and appends their items; startPos follows the
// start line, or is 1 when loading stopped before it. Stops at 25,000 items and when loadStop is set.
LoadOutcome matchLessonLines(LoadingScreen& screen, int count, int lessonStartLine);

// Puts the items after startPos into random order (methods "1", "3", "5").
void shuffleAfterStart();
