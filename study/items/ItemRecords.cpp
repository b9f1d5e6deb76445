// Splitting and packing of the word and sentence records that every item keeps beside its key.
#include "study/items/ItemRecords.h"

#include "study/items/RecordText.h"

using recordtext::slice;
using recordtext::sliceNumber;

namespace {

// Parsing reads and packing writes at most 19 list elements, so element indices run from 1 to 19.
constexpr int maxListElements = 19;

// The views point into the caller's record and are valid only while it lives. `separators` tells
// how many fields were really present.
struct Fields {
    QStringView f[4];
    int separators = 0;
};

// The fields between the first `wanted` - 1 "|"; the last field runs to the end of the record.
Fields splitFields(QStringView record, int wanted)
{
    Fields out;
    qsizetype from = 0;
    int field = 0;
    // At most `wanted` - 1 separators are consumed, so any further "|" stays inside the last
    // field. A comment holding "|" stays whole.
    while (field < wanted - 1) {
        const qsizetype p = record.indexOf(u'|', from);
        if (p < 0)
            break;
        out.f[field++] = record.mid(from, p - from);
        ++out.separators;
        from = p + 1;
    }
    // With too few separators the remainder lands in the next field and later fields stay empty.
    // "a|b" with 4 wanted gives "a", "b" and one separator.
    out.f[field] = record.mid(from);
    return out;
}

// Calls `take` for each "^"-terminated element (at most 19); text after the last "^" is no element.
template <typename Take>
int forEachElement(QStringView list, Take take)
{
    int n = 0;
    qsizetype from = 0;
    // Indices are 1-based because `n` is incremented before `take`. Elements past the 19th are
    // neither passed on nor counted.
    while (n < maxListElements) {
        const qsizetype p = list.indexOf(u'^', from);
        if (p < 0)
            break;
        take(++n, list.mid(from, p - from));
        from = p + 1;
    }
    return n;
}

// Entries 0 to maxParts inclusive are cleared. hintLen and the bracket positions are not touched
// here; parseSentence sets them for each part it reads.
void clearLists(CurrentItem& item)
{
    for (int i = 0; i <= CurrentItem::maxParts; ++i) {
        item.記[i].clear();
        item.jpMeaning[i].clear();
        item.小問回数[i] = 0;
        item.正[i].clear();
        item.同[i].clear();
    }
    item.synonymCount = 0;
    item.partCount = 0;
}

// The layout is pronunciation | synonyms | parts | comment. A part element "x07meaning" gives
// state "x", count 7 and meaning "meaning". The pronunciation is taken only if at least one "|"
// exists, and the lists are read even from an out-of-format record.
void parseWord(CurrentItem& item, QStringView record)
{
    const Fields fields = splitFields(record, 4);
    if (fields.separators < 3) {
        // Outside the format: show everything as the comment and take what the fields hold.
        item.curComment = record.toString();
    } else {
        item.curComment = fields.f[3].toString();
    }
    item.curPron = fields.separators >= 1 ? fields.f[0].toString() : QString();
    item.synonymCount = forEachElement(fields.f[1], [&](int i, QStringView e) { item.同[i] = e.toString(); });
    item.partCount = forEachElement(fields.f[2], [&](int i, QStringView e) {
        item.記[i] = slice(e, 1, 1).toString();
        item.小問回数[i] = sliceNumber(e, 2, 2);
        item.jpMeaning[i] = slice(e, 4).toString();
    });
}

// The layout is question | parts | comment. For a part "05x004this0304": hint length 5, state "x",
// answer length 4, answer "this". The rest, "0304", is kept whole in 同 and read as bracket start 3
// and end 4.
void parseSentence(CurrentItem& item, QStringView record)
{
    const Fields fields = splitFields(record, 3);
    item.questionText = fields.f[0].toString();
    item.curComment = fields.separators >= 2 ? fields.f[2].toString() : QString();
    item.partCount = forEachElement(fields.f[1], [&](int n, QStringView e) {
        item.hintLen[n] = sliceNumber(e, 1, 2);
        item.記[n] = slice(e, 3, 1).toString();
        const int length = sliceNumber(e, 4, 3);
        item.正[n] = slice(e, 7, length).toString();
        const QStringView marks = slice(e, 7 + length);
        item.同[n] = marks.toString();
        item.bracketStart[n] = sliceNumber(marks, 1, 2);
        item.bracketEnd[n] = sliceNumber(marks, 3, 2);
    });
}

// An empty state packs as a blank so the fixed column width is kept. A longer state packs only its
// first character.
QString stateChar(const QString& state)
{
    return state.isEmpty() ? QStringLiteral(" ") : state.left(1);
}

}  // namespace

void parseItemRecordInto(CurrentItem& item, const QString& record, const QString& key, const QString& kind,
                         QString& answer)
{
    // Clearing first means a record with fewer elements leaves no entries from the previous item.
    // For a sentence `answer` is left unchanged.
    clearLists(item);
    if (kind == u"B") {
        parseSentence(item, record);
    } else {
        answer = recordtext::trimBlanks(key);
        parseWord(item, record);
    }
}

// Positions are 1-based. "abcdef" with start 2 and end 3 gives "a(bc)def". A start below 1 means
// there is no optional part.
QString answerPartDisplay(const CurrentItem& item, int part)
{
    const QString& answer = item.正[size_t(part)];
    const int from = item.bracketStart[size_t(part)];
    const int to = item.bracketEnd[size_t(part)];
    if (from < 1)
        return answer;
    return answer.left(from - 1) + u'(' + answer.mid(from - 1, std::max(0, to - from + 1)) + u')'
        + answer.mid(std::min<qsizetype>(to, answer.size()));
}

void parseItemRecord(const QString& record, const QString& key, const QString& kind, QString& answer)
{
    parseItemRecordInto(currentItem, record, key, kind, answer);
}

// Each "′" or "’" is wrapped in braces together with the character before it, for dispComment's
// highlight. "ab′c" gives "a{b′}c". `shift` counts the two braces each earlier wrap inserted.
// Marks in the first or last position are not examined.
QString pronunciationNote(const QString& pron)
{
    if (pron.isEmpty())
        return {};
    const qsizetype n = pron.size() - 1;
    QString text = pron;
    qsizetype shift = 0;
    for (qsizetype i = 2; i <= n; ++i) {
        const QChar c = pron[i - 1];
        if (c != u'′' && c != u'’')
            continue;
        const qsizetype at = i + shift;  // 1-based position of the mark in the marked-up text
        text = text.left(at - 2) + u'{' + text.mid(at - 2, 2) + u'}' + text.mid(at);
        shift += 2;
    }
    // A leading "ァ" or "発" flag is replaced by a highlighted label and is not shown itself.
    if (text.startsWith(u'ァ'))
        return QStringLiteral("  {アクセント注意}［ ") + text.mid(1) + QStringLiteral(" ］");
    if (text.startsWith(u'発'))
        return QStringLiteral("  {発音注意}［ ") + text.mid(1) + QStringLiteral(" ］");
    return QStringLiteral("［ ") + text + QStringLiteral(" ］");
}

void makePronunciationNote(const QString& pron)
{
    currentItem.pronNote = pronunciationNote(pron);
}

void parseDisplayRecord(const QString& record)
{
    LookUpPanel& panel = lookUpPanel;
    const Fields fields = splitFields(record, 4);
    if (fields.separators >= 1 && !fields.f[0].isEmpty()) {
        makePronunciationNote(fields.f[0].toString());
        panel.lookPron = currentItem.pronNote;
    } else {
        panel.lookPron.clear();
    }
    panel.lineBuffer = fields.f[1].toString();
    panel.partBuffer = fields.f[2].toString();
    // After each list, the entry following the last one read is cleared. That entry is then empty
    // instead of left over from an earlier record.
    const int synonyms = forEachElement(fields.f[1], [&](int i, QStringView e) { panel.lookSynonyms[i] = e.toString(); });
    panel.lookSynonyms[synonyms + 1].clear();
    // Only the meaning, from character 4 on, is kept; the state and count columns are skipped.
    const int meanings = forEachElement(fields.f[2], [&](int i, QStringView e) { panel.lookMeanings[i] = slice(e, 4).toString(); });
    panel.lookMeanings[meanings + 1].clear();
    // As in parseWord, fewer than three separators make the whole record the comment. Trailing
    // half-width blanks are then cut off.
    QString comment = fields.separators >= 3 ? fields.f[3].toString() : record;
    qsizetype end = comment.size();
    while (end > 0 && comment[end - 1] == u' ')
        --end;
    comment.truncate(end);
    panel.lookComment = comment;
}

// Three separators are always written. Counts are clamped to 19 elements and each count to 0–99.
// State "x", count 7 and meaning "m" pack as "x07m^".
QString packWordRecord(const CurrentItem& item)
{
    QString out = item.curPron + u'|';
    for (int i = 1; i <= qMin(item.synonymCount, maxListElements); ++i)
        out += item.同[i] + u'^';
    out += u'|';
    for (int i = 1; i <= qMin(item.partCount, maxListElements); ++i)
        out += stateChar(item.記[i]) + recordtext::fixedDigits(item.小問回数[i], 2) + item.jpMeaning[i] + u'^';
    out += u'|';
    out += item.curComment;
    return out;
}

QString packSentenceRecord(const CurrentItem& item)
{
    QString out = item.questionText + u'|';
    for (int n = 1; n <= qMin(item.partCount, maxListElements); ++n) {
        // The answer is capped at 999 characters so its length fits the three-digit column. 同
        // follows it unchanged, carrying the bracket digits parseSentence reads back.
        const QString answer = item.正[n].left(999);
        out += recordtext::fixedDigits(item.hintLen[n], 2) + stateChar(item.記[n])
            + recordtext::fixedDigits(int(answer.size()), 3) + answer + item.同[n] + u'^';
    }
    out += u'|';
    out += item.curComment;
    return out;
}

QString packItemRecordText(const CurrentItem& item, const QString& kind)
{
    // The same "B" test as parseItemRecordInto picks the layout, so both directions agree.
    return kind == u"B" ? packSentenceRecord(item) : packWordRecord(item);
}
