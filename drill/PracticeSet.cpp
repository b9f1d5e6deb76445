// The practice set of a run: course tables, loaders, lesson path, filter and shuffle.
#include "drill/PracticeSet.h"

#include "drill/Reshuffle.h"

#include "platform/Clock.h"
#include "platform/text/VbText.h"
#include "study/database/StudyDb.h"
#include "study/state/DrillItems.h"
#include "study/state/DrillState.h"
#include "study/state/LookUpPanel.h"
#include "study/state/PracticeConditions.h"
#include "study/state/SessionData.h"

#include <algorithm>
#include <utility>

using platform::fixedWidth;
using platform::Mid;
using platform::Trim;
using platform::Val;

namespace {

// When a lesson line or start key has this mark as its seventh character, it is a sentence number,
// and its first six characters are looked up in the sentence table.
const QString referenceMark = QStringLiteral("･");

// Returns null unless the word database is open and holds the table. An opened table is indexed on
// the headword, so Seek finds rows by their English.
std::shared_ptr<platform::Recordset> openWordTable(const QString& name)
{
    SessionData& s = sessionData;
    if (!s.dbLEXA12K || !s.dbLEXA12K->isOpen() || !s.dbLEXA12K->hasTable(name))
        return nullptr;
    auto rs = s.dbLEXA12K->OpenRecordset(name);
    if (rs)
        rs->setIndex(fld英語);
    return rs;
}

// Counts are read through Val and clamped to the 16-bit range, so a stored 40000 becomes 32767.
int storedCount(const QVariant& v)
{
    const double n = Val(v.isValid() ? v.toString() : QString());
    return int(std::clamp(n, -32768.0, 32767.0));
}

QString storedText(const platform::Recordset& rs, const QString& field)
{
    return rs.text(field);
}

// Every loader stops once this is true. Item slots run from 1 to maxItems.
bool full() { return drillItems.itemCount >= DrillItems::maxItems; }

// Keeps the item just appended, or gives its slot back.
void filterLast(int position)
{
    // filterLoadedItem judges the item at itemCount, which is the one just appended. Dropping it
    // lowers itemCount, so the next append reuses the slot.
    int keep = 1;
    filterLoadedItem(keep, position);
    if (keep == 0)
        --drillItems.itemCount;
}

}  // namespace

// Sets a course's word tables in the order lesson matching tries them, and fills the look-up
// panel's slots: slot 0 gets the JTDIC table, slot 1 the STDIC table and slot 2 the specialist
// table. A failure is reported only when a specialist table cannot be opened; the result is then
// its trimmed name, and the previous tables stay in place. Every other case returns empty, and an
// unknown course changes nothing.
QString openCourseTables(const QString& course)
{
    SessionData& s = sessionData;
    LookUpPanel& look = lookUpPanel;
    if (course == course中学 || course == course高校) {
        const QString first = course == course中学 ? JTDIC : STDIC;
        const QString second = course == course中学 ? STDIC : JTDIC;
        s.tableNames[1] = first;
        s.tableNames[2] = second;
        s.tableNames[3].clear();
        s.rsTDIC = openWordTable(first);
        s.rsTDIC2 = openWordTable(second);
        s.rsTDIC3.reset();
        look.rsLookup0 = course == course中学 ? s.rsTDIC : s.rsTDIC2;
        look.rsLookup1 = course == course中学 ? s.rsTDIC2 : s.rsTDIC;
        look.rsLookup2.reset();
        return {};
    }
    if (course != course専門)
        return {};
    PracticeConditions& c = practiceConditions;
    const QString specialist = Trim(c.specialistTableName);
    // The stored name is padded to its fixed width, while the trimmed name is the one that is
    // checked and opened.
    c.specialistTableName = fixedWidth(specialist, specialistTableNameLength);
    // Only a table of the database's own list is opened.
    const bool held = s.dbLEXA12K && s.dbLEXA12K->isOpen() && specialistTableNames(*s.dbLEXA12K).contains(specialist);
    std::shared_ptr<platform::Recordset> own = held ? openWordTable(specialist) : nullptr;
    if (!own)
        return specialist;
    s.tableNames[1] = specialist;
    s.tableNames[2] = STDIC;
    s.tableNames[3] = JTDIC;
    s.rsTDIC = own;
    s.rsTDIC2 = openWordTable(STDIC);
    s.rsTDIC3 = openWordTable(JTDIC);
    look.rsLookup2 = s.rsTDIC;
    look.rsLookup1 = s.rsTDIC2;
    look.rsLookup0 = s.rsTDIC3;
    return {};
}

// Levels compare as text, which matches numeric order for the two-digit levels appendWordItem
// writes. For example, "03" passes a range of "01" to "05", with both ends included.
bool passesConditions(const QString& level, const QString& state, const QString& levelFrom,
                      const QString& levelTo, const QString& memoryMode)
{
    return levelFrom <= level && level <= levelTo && memoryFilterVerdict(memoryMode, state) == FilterVerdict::Admitted;
}

// Each filter admits a list of memory states; filter "1", for example, admits states "0" and "1",
// and filter "5" admits every state. A state outside the list gives Passed, and an unknown filter
// gives UnknownFilter; passesConditions treats both as not admitted.
FilterVerdict memoryFilterVerdict(const QString& filter, const QString& state)
{
    auto admitted = [&](std::initializer_list<const char16_t*> states) {
        for (const char16_t* s : states)
            if (state == QStringView(s))
                return FilterVerdict::Admitted;
        return FilterVerdict::Passed;
    };
    if (filter == u"0")
        return admitted({u"0"});
    if (filter == u"1")
        return admitted({u"0", u"1"});
    if (filter == u"2")
        return admitted({u"1"});
    if (filter == u"3")
        return admitted({u"2"});
    if (filter == u"4")
        return admitted({u"1", u"2"});
    if (filter == u"5")
        return FilterVerdict::Admitted;
    return FilterVerdict::UnknownFilter;
}

void filterLoadedItem(int& keep, int position)
{
    (void)position;
    const DrillItems& d = drillItems;
    const PracticeConditions& c = practiceConditions;
    const size_t n = size_t(d.itemCount);
    // The item at itemCount is the one just appended, and it is judged against the run's level
    // range and memory filter.
    keep = passesConditions(d.itemLevel[n], d.itemState[n], c.condLevelFrom, c.condLevelTo, c.condMemoryMode) ? 1 : 0;
}

void appendWordItem(const platform::Recordset& rs, const QString& kind, bool withKey)
{
    DrillItems& d = drillItems;
    // itemCount is raised first, so items occupy slots starting from 1.
    const size_t n = size_t(++d.itemCount);
    const QString english = storedText(rs, fld英語);
    d.文単熟[n] = kind;
    d.itemEnglish[n] = fixedWidth(english, itemKeyWidth);
    // Without withKey, itemKey is left alone. During lesson matching it holds the lesson lines,
    // and the current line is read through a reference to it.
    if (withKey)
        d.itemKey[n] = d.itemEnglish[n];
    // Levels are rewritten as two digits, so "3" becomes "03" and passesConditions can compare
    // them as text.
    d.itemLevel[n] = platform::Format(Val(storedText(rs, fldレベル)), QStringLiteral("00"));
    d.itemState[n] = storedText(rs, fld記憶);
    d.itemPracticeCount[n] = storedCount(rs.field(fld回数));
    d.itemRecord[n] = storedText(rs, fld発同日コ);
    d.itemReadAloud[n] = storedText(rs, fld読上);
    d.itemAsked[n] = false;
}

void appendSentenceItem(const platform::Recordset& rs)
{
    DrillItems& d = drillItems;
    const size_t n = size_t(++d.itemCount);
    const QString number = storedText(rs, fld文番);
    // Sentences are marked "B" and keyed by their number, and their level is worked out from that
    // number.
    d.文単熟[n] = QStringLiteral("B");
    d.itemEnglish[n] = fixedWidth(number, itemKeyWidth);
    d.itemLevel[n] = sentenceLevel(number);
    d.itemState[n] = storedText(rs, fld記憶);
    d.itemPracticeCount[n] = storedCount(rs.field(fld回数));
    d.itemRecord[n] = storedText(rs, fld問正コ);
    d.itemReadAloud[n] = storedText(rs, fld読上);
    d.itemAsked[n] = false;
}

// Gives the range of sentence numbers for each course; the loader excludes the end key. An unknown
// course gives empty keys, which means no course limit.
SentenceRange sentenceRangeOf(const QString& course)
{
    if (course == course中学)
        return {QStringLiteral("000000"), QStringLiteral("500000")};
    if (course == course高校)
        return {QStringLiteral("500000"), QStringLiteral("900000")};
    if (course == course専門)
        return {QStringLiteral("900000"), QStringLiteral("Z00000")};
    return {};
}

namespace {

// The loop of both table loaders: at most `limit` rows from the current row of `rs` on, in index order,
// a turn of the message loop every 500 rows (1, 501, 1001 ...), each row appended and filtered; the rows
// the filter drops use up the limit too. Stops at the end of the table, at `atEnd`, at 25,000 items and
// when loadStop is set, which it sets at its end.
template <class AtEnd, class Append>
LoadOutcome readRows(LoadingScreen& screen, platform::Recordset* rs, int limit, AtEnd atEnd, Append append)
{
    DrillState& st = drillState;
    // Only loads of more than 1000 rows show the progress window, which reads loadPosition against
    // loadMax.
    if (limit > 1000) {
        st.loadMax = limit;
        screen.showProgress();
    }
    for (int k = 1; rs && k <= limit; ++k) {
        if (st.loadStop || full())
            break;
        // If a turn is refused, the load is abandoned at once and loadStop is left as it is. A
        // finished load sets loadStop, which also closes the progress window.
        if (k % 500 == 1 && !screen.yield())
            return LoadOutcome::Abandoned;
        st.loadPosition = k;
        // The end test runs before appending, so the first row past the range is never loaded.
        if (rs->EOF_() || atEnd(*rs))
            break;
        append(*rs);
        filterLast(k);
        rs->MoveNext();
    }
    st.loadStop = true;
    return LoadOutcome::Finished;
}

}  // namespace

LoadOutcome readWordRange(LoadingScreen& screen)
{
    platform::Recordset* rs = sessionData.rsTDIC.get();
    // Reading starts at the first headword that is not below the trimmed start key.
    if (rs)
        rs->Seek(QStringLiteral(">="), Trim(drillItems.startKey));
    return readRows(
        screen, rs, practiceConditions.maxReadWords,
        [](const platform::Recordset& row) { return row.text(fld英語) >= wordEndKey; },
        [](const platform::Recordset& row) { appendWordItem(row, QStringLiteral("1"), true); });
}

LoadOutcome readSentenceRange(LoadingScreen& screen)
{
    DrillItems& d = drillItems;
    const PracticeConditions& c = practiceConditions;
    const SentenceRange range = sentenceRangeOf(c.中高専);
    // In methods 4 and 5, the default start number is moved to the course's first number, for
    // example 500000 for the 高校 course.
    if (d.startKey == u"000000" && (c.condMethod == u"4" || c.condMethod == u"5") && !range.startKey.isEmpty())
        d.startKey = range.startKey;
    platform::Recordset* rs = sessionData.rsBDIC.get();
    if (rs)
        rs->Seek(QStringLiteral(">="), d.startKey.left(6));
    return readRows(
        screen, rs, c.maxReadSentences,
        [&range](const platform::Recordset& row) {
            const QString number = row.text(fld文番);
            // A sentence read ends at the general end key or at the course's end, whichever comes
            // first. With the 高校 course, the first number at or above 900000 stops the read.
            return number >= sentenceEndKey || (!range.endKey.isEmpty() && number >= range.endKey);
        },
        [](const platform::Recordset& row) { appendSentenceItem(row); });
}

int storeLessonLines(const QStringList& fileLines)
{
    DrillItems& d = drillItems;
    int kept = 0;
    // lineBuffer holds the last line read, including a skipped one. Lines starting with * or ! are
    // not counted, so the kept lines fill itemKey from slot 1 with no gaps.
    for (const QString& line : fileLines) {
        if (kept >= DrillItems::maxItems)
            break;
        lookUpPanel.lineBuffer = line;
        if (line.startsWith(u'*') || line.startsWith(u'!'))
            continue;
        ++kept;
        d.itemKey[size_t(kept)] = fixedWidth(line, itemKeyWidth);
        d.itemAsked[size_t(kept)] = false;
    }
    return kept;
}

int lessonStartLineOf(int count, const QString& startKey)
{
    // A start key with the mark as its seventh character matches a line by its six-digit number.
    // Otherwise, the trimmed line must equal the key exactly.
    const bool byNumber = Mid(startKey, 7, 1) == referenceMark;
    for (int p = 1; p <= count; ++p) {
        const QString& line = drillItems.itemKey[size_t(p)];
        const bool match = byNumber ? line.left(6) == startKey.left(6) : Trim(line) == startKey;
        if (match)
            return p == count ? 1 : p;
    }
    return 1;
}

namespace {

// Appends the first row of `rs` whose headword is the line exactly (letter case included), walking on
// over the rows that differ from it only in letter case. `walked` tells whether any row was looked at.
bool appendExactHeadword(platform::Recordset& rs, const QString& line, const QString& kind, bool& walked)
{
    walked = false;
    // A failed Seek leaves walked false, so the caller gives no extra turn.
    rs.Seek(QStringLiteral("="), line);
    if (rs.NoMatch())
        return false;
    walked = true;
    while (!rs.EOF_()) {
        const QString english = fixedWidth(rs.text(fld英語), itemKeyWidth);
        if (english == line) {
            appendWordItem(rs, kind, false);
            return true;
        }
        // A row that equals the line except in letter case is skipped. The first row that differs
        // in any other way ends the search.
        if (english.compare(line, Qt::CaseInsensitive) != 0)
            return false;
        rs.MoveNext();
    }
    return false;
}

}  // namespace

LoadOutcome matchLessonLines(LoadingScreen& screen, int count, int lessonStartLine)
{
    DrillItems& d = drillItems;
    DrillState& st = drillState;
    SessionData& s = sessionData;
    const bool specialist = practiceConditions.中高専 == course専門;
    // Tables are tried in the order openCourseTables set, each with its kind from "1" to "3". The
    // third table is tried only for the specialist course.
    const std::pair<platform::Recordset*, QString> tables[3] = {
        {s.rsTDIC.get(), QStringLiteral("1")},
        {s.rsTDIC2.get(), QStringLiteral("2")},
        {specialist ? s.rsTDIC3.get() : nullptr, QStringLiteral("3")}};
    for (int i = 1; i <= count; ++i) {
        if (full())
            break;
        if ((i - 1) % 500 == 1 && !screen.yield())
            return LoadOutcome::Abandoned;
        if (st.loadStop)
            break;
        st.loadPosition = i;
        const QString& line = d.itemKey[size_t(i)];
        bool appended = false;
        // A sentence line is looked up by its first six characters in the sentence table. Any
        // other line goes through the word tables until one of them takes it.
        if (Mid(line, 7, 1) == referenceMark) {
            if (platform::Recordset* rs = s.rsBDIC.get()) {
                rs->Seek(QStringLiteral("="), line.left(6));
                if (!rs->NoMatch()) {
                    appendSentenceItem(*rs);
                    appended = true;
                }
            }
        } else {
            for (int t = 0; t < 3 && !appended; ++t) {
                if (!tables[t].first)
                    continue;
                bool walked = false;
                appended = appendExactHeadword(*tables[t].first, line, tables[t].second, walked);
                // A walk over rows that differ only in case gives the learner a turn before the next table.
                if (!appended && walked && t < 2 && !screen.yield())
                    return LoadOutcome::Abandoned;
            }
        }
        if (appended)
            filterLast(i);
        if (i == lessonStartLine)
            d.startPos = d.itemCount > 0 ? d.itemCount : 1;
    }
    // Stopped before the start line: the run starts at the first item.
    if (d.startPos > d.itemCount)
        d.startPos = 1;
    return LoadOutcome::Finished;
}

void shuffleAfterStart()
{
    DrillItems& d = drillItems;
    const int start = d.startPos;
    // When there is at most one item after the start, nothing is shuffled.
    if (d.itemCount <= start + 1)
        return;
    const int n = d.itemCount - start;
    for (int i = start + 1; i <= d.itemCount; ++i) {
        // j is start plus n × Rnd, truncated. With start 3, itemCount 10 and Rnd 0.5, n is 7 and j
        // is 6. A j equal to start is skipped and i begins after start, so the item at startPos
        // never moves.
        const int j = start + int(platform::Random::Rnd() * n);
        if (j == start)
            continue;
        swapDrillItems(d, size_t(i), size_t(j));
    }
}
