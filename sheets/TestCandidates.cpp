// Reading, filtering and drawing the candidates of a test sheet.
#include "sheets/TestCandidates.h"

#include "platform/Clock.h"
#include "platform/db/KeyOrder.h"
#include "platform/text/VbText.h"
#include "sheets/SheetComposition.h"
#include "study/database/StudyDb.h"

#include <QSet>

using platform::Left;
using platform::Mid;

namespace {

// Gives the label at `index`, or an empty string for a negative index or one past the end, so the
// label functions below accept any option number; e.g. courseLabel(2) gives "".
QString labelOf(const QStringList& labels, int index)
{
    return index >= 0 && index < labels.size() ? labels.at(index) : QString();
}

// Builds a candidate from the current row of `rs`. The caller supplies the key and level, and the
// state is only the first character of the row's 記憶 field, so the memory filter compares single
// characters such as "0", "1" or "2".
TestCandidate candidateOf(const platform::Recordset& rs, const QString& key, int level)
{
    return {key, Left(rs.text(fld記憶), 1), level};
}

// A headword starting with "zzz" marks the end of the word rows; the table reader stops there and
// never reads the rows after it.
bool endsWordSet(const QString& key) { return Left(key, 3) == u"zzz"; }

// For 中学 the set ends at the first 文番 whose first character sorts at or above "5", which keeps the
// numbers beginning 0 to 4. For 高校 it ends at a number beginning "zzz". The comparison is between
// strings, so any first character sorting after "5" also ends a 中学 set.
bool endsSentenceSet(const CandidateSetChoice& choice, const QString& number)
{
    if (choice.junior)
        return Left(number, 1) >= u"5";
    return Left(number, 3) == u"zzz";
}

// A blank in the key marks an idiom: range 0 skips idioms, range 1 skips single words, and every
// other range keeps both. E.g. "look up" is skipped in range 0 and kept in range 1.
bool skipsHeadword(int range, const QString& key)
{
    const bool idiom = key.contains(u' ');
    return (range == 0 && idiom) || (range == 1 && !idiom);
}

}  // namespace

QString courseLabel(int index) { return labelOf({QStringLiteral("｢中学｣"), QStringLiteral("｢高校｣")}, index); }

QString rangeLabel(int index)
{
    return labelOf({QStringLiteral("｢単語のみ｣"), QStringLiteral("｢熟語のみ｣"), QStringLiteral("｢単語と熟語｣"),
                    QStringLiteral("｢文・問題｣")},
                   index);
}

QString memoryLabel(int index)
{
    return labelOf({QStringLiteral("｢すべて｣"), QStringLiteral("｢全然｣"), QStringLiteral("｢うろ｣"),
                    QStringLiteral("｢全然とうろ｣"), QStringLiteral("｢完全｣"), QStringLiteral("｢完全とうろ｣")},
                   index);
}

// A course other than the two, or a range outside 0..4, gives the default choice with source None
// and an empty tag. Ranges 0..2 read the word table with tags such as "高熟" for 高校 and range 1;
// range 3 reads the sentences; range 4 reads the lesson file, whose tag carries the whole course
// name.
CandidateSetChoice candidateSetChoice(const QString& course, int range)
{
    const bool junior = course == u"中学";
    if ((!junior && course != u"高校") || range < 0 || range > 4)
        return {};
    static const QStringList wordTags{QStringLiteral("単"), QStringLiteral("熟"), QStringLiteral("単熟")};
    const QString prefix = junior ? QStringLiteral("中") : QStringLiteral("高");
    if (range <= 2)
        return {prefix + wordTags.at(range), CandidateSource::WordTable, range, junior};
    if (range == 3)
        return {prefix + QStringLiteral("文"), CandidateSource::Sentences, range, junior};
    return {course + QStringLiteral("レッスン"), CandidateSource::LessonFile, range, junior};
}

// Text without leading digits gives level 0, which any level range starting above 0 then leaves
// out.
int wordLevel(const QString& stored) { return leadingNumber(stored); }

int sentenceLevelNumber(const QString& sentenceNumber) { return wordLevel(sentenceLevel(sentenceNumber)); }

bool readTableCandidates(platform::Recordset& rs, const CandidateSetChoice& choice, std::vector<TestCandidate>& out,
                         const Yield& yield)
{
    // `out` is emptied first, so after a stop it holds only rows read in this call.
    out.clear();
    const bool sentences = choice.source == CandidateSource::Sentences;
    if (sentences && !choice.junior) {
        // The 高校 sentences begin after every 中学 number (those beginning 0 to 4).
        rs.Seek(QStringLiteral(">="), QStringLiteral("4zzzzz"));
    } else {
        if (!yield())
            return false;
        rs.MoveFirst();
    }
    // Rows are read in index order until the end of the recordset or the set's end marker, and the
    // marker row itself is not added.
    while (!rs.EOF_()) {
        if (!yield())
            return false;
        if (sentences) {
            const QString number = rs.text(fld文番);
            if (endsSentenceSet(choice, number))
                break;
            // A sentence key is its 文番 followed by "･", the same form readLessonCandidates gives a
            // sentence reference.
            out.push_back(candidateOf(rs, number + QStringLiteral("･"), sentenceLevelNumber(number)));
        } else {
            const QString headword = rs.text(fld英語);
            if (endsWordSet(headword))
                break;
            if (!skipsHeadword(choice.range, headword))
                out.push_back(candidateOf(rs, headword, wordLevel(rs.text(fldレベル))));
        }
        rs.MoveNext();
    }
    return true;
}

bool seekExactKey(platform::Recordset& rs, const QString& key)
{
    rs.Seek(QStringLiteral("="), key);
    if (rs.NoMatch())
        return false;
    // The index's own field is compared, because Seek matches in the index's key order, which can
    // take differently spelt keys as equal.
    const QString field = rs.Index();
    if (rs.text(field) == key)
        return true;
    // Rows equal in the index order follow each other; come back to the first when none is spelt alike.
    for (rs.MoveNext(); !rs.EOF_() && platform::compareKeys(rs.text(field), key) == 0; rs.MoveNext()) {
        if (rs.text(field) == key)
            return true;
    }
    // When no row is spelt alike, Seek runs again so the recordset stands on the first equal row
    // rather than where the loop stopped.
    rs.Seek(QStringLiteral("="), key);
    return !rs.NoMatch();
}

bool readLessonCandidates(const QStringList& lines, platform::Recordset& bdic, platform::Recordset& first,
                          platform::Recordset& second, std::vector<TestCandidate>& out, const Yield& yield)
{
    out.clear();
    for (const QString& line : lines) {
        if (!yield())
            return false;
        if (line.startsWith(u'*'))
            continue;
        // A line whose seventh character is "･" is a sentence reference, and its first six
        // characters are the 文番; it is dropped when BDIC has no such number.
        if (Mid(line, 7, 1) == u"･") {
            const QString number = Left(line, 6);
            bdic.Seek(QStringLiteral("="), number);
            if (!bdic.NoMatch())
                out.push_back(candidateOf(bdic, number + QStringLiteral("･"), sentenceLevelNumber(number)));
            continue;
        }
        // The first table is tried before the second and the loop stops at the first exact match,
        // so a headword in both tables is taken once, from the first.
        for (platform::Recordset* table : {&first, &second}) {
            if (seekExactKey(*table, line)) {
                out.push_back(candidateOf(*table, line, wordLevel(table->text(fldレベル))));
                break;
            }
        }
    }
    // Only a stop by the yield returns false; a line that matches nothing is simply left out.
    return true;
}

bool matchesConditions(const TestCandidate& c, bool levelOn, int& levelFrom, int& levelTo, int memory)
{
    // The swap writes back through the references, so the caller's range stays in order for later
    // candidates; e.g. 7..3 becomes 3..7.
    if (levelFrom > levelTo)
        std::swap(levelFrom, levelTo);
    // With the level filter on, both bounds are inclusive; with it off, the level is ignored.
    if (levelOn && (c.level < levelFrom || c.level > levelTo))
        return false;
    const QString& s = c.state;
    // The options follow memoryLabel: 0 takes everything, 1 state "0", 2 state "1", 3 either of
    // these, 4 state "2", and 5 "1" or "2". Any other option, and an empty state under options 1
    // to 5, matches nothing.
    switch (memory) {
    case 0:
        return true;
    case 1:
        return s == u"0";
    case 2:
        return s == u"1";
    case 3:
        return s == u"0" || s == u"1";
    case 4:
        return s == u"2";
    case 5:
        return s == u"1" || s == u"2";
    default:
        return false;
    }
}

int distinctKeyCount(const QStringList& keys) { return int(QSet<QString>(keys.begin(), keys.end()).size()); }

QStringList drawTestItems(const QStringList& matches, const Yield& yield)
{
    // The count is capped at the number of different keys, so the loop can always fill up; an
    // empty list gives 0 and returns at once.
    const int pickCount = std::min(maxTestItems, distinctKeyCount(matches));
    // A key that a long list holds only once may take many redraws; past this many the position is
    // drawn among the keys not yet drawn, so the draw always ends.
    constexpr int redrawLimit = 10000;
    QStringList picks;
    const auto n = double(matches.size());
    while (picks.size() < pickCount) {
        // Positions are drawn over the whole list, repeats included, so a key listed twice is
        // twice as likely to come up.
        QString pick = matches.at(qsizetype(n * platform::Random::Rnd()));
        // A key already picked is drawn again. Each redraw first yields, and a false yield throws
        // away every pick.
        for (int redraws = 0; picks.contains(pick); ++redraws) {
            if (!yield())
                return {};
            if (redraws >= redrawLimit) {
                // Collects each key not yet picked once and draws among them, which ends the loop.
                // The picks are still fewer than the different keys, so this list is never empty
                // here.
                QStringList rest;
                for (const QString& key : matches)
                    if (!picks.contains(key) && !rest.contains(key))
                        rest << key;
                pick = rest.at(qsizetype(double(rest.size()) * platform::Random::Rnd()));
                break;
            }
            pick = matches.at(qsizetype(n * platform::Random::Rnd()));
        }
        picks << pick;
    }
    return picks;
}
