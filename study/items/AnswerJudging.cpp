// The answer judging: exact answer, synonyms and accepted variants, final-mark notes, differing stretch.
#include "study/items/AnswerJudging.h"

#include "study/items/RecordText.h"
#include "study/state/DrillItems.h"
#include "study/state/PracticeConditions.h"
#include "study/state/SharedTables.h"

using recordtext::sliceNumber;

namespace {

bool validPart(int n)
{
    return n >= 0 && n <= CurrentItem::maxParts;
}

// The character at 1-based `i`; -1 beyond the text, which differs from every character.
int at(QStringView s, qsizetype i)
{
    // The -1 sentinel lets the scans below run past the end of the shorter text without a separate
    // bounds test.
    return (i >= 1 && i <= s.size()) ? int(s[i - 1].unicode()) : -1;
}

bool isFinalMark(int c)
{
    return c == u'.' || c == u'?' || c == u'!';
}

QString prepared(const QString& s, const CompareMode& mode)
{
    // The text is lowercased before blanks are stripped, the same order judgeTypedAnswer uses for
    // T, P and A.
    QString out = mode.caseInsensitive ? s.toLower() : s;
    return mode.ignoreSpaces ? stripBlanks(out, mode.ignoreHyphens) : out;
}

// Left and Mid on variant texts that damaged slot positions may push out of range.
QString leftClamped(const QString& s, qsizetype n)
{
    return n <= 0 ? QString() : s.left(n);
}

QString fromClamped(const QString& s, qsizetype start)
{
    // `start` is 1-based, as in Mid. A start of 1 or less keeps the whole text.
    return start <= 1 ? s : s.mid(start - 1);
}

struct Positions {
    int start = 0;
    int end = 0;
};

// Locates the differing stretch of T against the reference R and applies the end rules. `lenT` and
// `lenP` are the lengths of the prepared (stripped) typed answer and answer part.
int locateDifference(QStringView T, QStringView R, bool sentence, bool ignoreSpaces, const QString& preparedT,
                     const QString& preparedP, Positions& pos)
{
    const qsizetype lenT = T.size();
    const qsizetype lenR = R.size();

    const qsizetype m = qMax(lenT, lenR);
    qsizetype j = 1;
    for (qsizetype i = 1; i <= m; ++i) {
        pos.start = int(i);
        if (!ignoreSpaces) {
            if (at(R, i) != at(T, i))
                break;
            continue;
        }
        if (at(R, i) == u' ')
            continue;
        bool endOfTyped = false;
        while (at(T, j) == u' ') {
            ++j;
            if (j > lenT) {
                endOfTyped = true;
                break;
            }
        }
        if (endOfTyped)
            break;
        pos.start = int(j);
        if (at(R, i) != at(T, j))
            break;
        ++j;
        if (j > lenT)
            break;
    }

    qsizetype k = lenR;
    pos.end = int(lenT);
    for (qsizetype i = lenT; i >= 1; --i) {
        pos.end = int(i);
        if (ignoreSpaces && at(T, i) == u' ')
            continue;
        if (ignoreSpaces && at(R, k) == u' ' && k > 1)
            --k;
        // Reaching k = 1 also ends the scan, so a reference used up before T is treated as a
        // difference.
        if (at(R, k) != at(T, i) || k <= 1) {
            if (sentence) {
                const int r = at(R, k);
                const int t = at(T, pos.end);
                // Right but for the final mark, and nothing else: the prepared texts must agree apart
                // from that mark, or the learner would be told that only the mark is missing.
                const bool onlyMarkMissing = !preparedP.isEmpty() && isFinalMark(preparedP.back().unicode())
                    && QStringView(preparedP).chopped(1) == preparedT;
                const bool onlyMarkDiffers = !preparedP.isEmpty() && !preparedT.isEmpty()
                    && isFinalMark(preparedP.back().unicode()) && isFinalMark(preparedT.back().unicode())
                    && preparedP.back() != preparedT.back()
                    && QStringView(preparedP).chopped(1) == QStringView(preparedT).chopped(1);
                if (!ignoreSpaces) {
                    if (pos.start == pos.end && isFinalMark(r) && isFinalMark(t) && onlyMarkDiffers)
                        return judge::OtherFinalMark;
                    if (pos.start == pos.end + 1 && isFinalMark(r)) {
                        if (i != lenT)
                            return judge::Wrong;
                        if (onlyMarkMissing)
                            return judge::MissingFinalMark;
                    }
                } else if (pos.start == pos.end && isFinalMark(r)) {
                    if (preparedP.size() == preparedT.size() + 1) {
                        if (i != lenT)
                            return judge::Wrong;
                        if (onlyMarkMissing)
                            return judge::MissingFinalMark;
                    } else if (isFinalMark(t) && onlyMarkDiffers) {
                        return judge::OtherFinalMark;
                    }
                }
            }
            // Every path that returns Wrong leaves pos.end no smaller than pos.start.
            if (pos.start > pos.end)
                pos.end = pos.start;
            return judge::Wrong;
        }
        if (k > 1)
            --k;
    }
    return judge::Wrong;
}

}  // namespace

QString stripBlanks(const QString& s, bool ignoreHyphens)
{
    QString out;
    out.reserve(s.size());
    for (const QChar c : s) {
        if (c == u' ' || (ignoreHyphens && c == u'-'))
            continue;
        out += c;
    }
    return out;
}

QString stripBlanks(const QString& s)
{
    return stripBlanks(s, practiceConditions.ignoreHyphens);
}

CompareMode currentCompareMode()
{
    CompareMode mode;
    // A stored "2" is the case-insensitive mode with blanks ignored; the drill reads it like "0".
    mode.caseInsensitive = practiceConditions.compareCase == u"0" || practiceConditions.compareCase == u"2";
    mode.ignoreSpaces = practiceConditions.ignoreSpaces;
    mode.ignoreHyphens = practiceConditions.ignoreHyphens;
    return mode;
}

void expandVariants(CurrentItem& ci, int n, const ContractionList& contractions)
{
    // All variant state is cleared first, so nothing from an earlier item or part survives. An
    // invalid n leaves variantCount at 0.
    for (QString& s : ci.指定同意語)
        s.clear();
    ci.altStart.fill(0);
    ci.altEnd.fill(0);
    for (QString& s : ci.altText)
        s.clear();
    for (QString& s : ci.acceptedVariants)
        s.clear();
    ci.variantShift.fill(0);
    for (auto& ends : ci.variantSlotEnds)
        ends.fill(0);
    ci.variantCount = 0;
    if (!validPart(n))
        return;

    const QString& P = ci.正[n];
    const QStringView m = ci.同[n];
    // nA counts the 7-character entries that begin at position 9: a start (2 digits), a length (2)
    // and a 1-based contraction number (3). nB counts the variable-length entries that follow
    // them.
    const int nA = sliceNumber(m, 5, 2);
    const int nB = sliceNumber(m, 7, 2);

    int slot = 0;
    // The bracketed stretch of the part, if there is one, takes slot 1. The coded entries then
    // fill the following slots.
    if (ci.bracketStart[n] >= 1) {
        slot = 1;
        ci.altStart[1] = ci.bracketStart[n];
        ci.altEnd[1] = ci.bracketEnd[n];
    }
    for (int i = 1; i <= nA && slot < CurrentItem::maxSlots; ++i) {
        const int base = 9 + 7 * (i - 1);
        ++slot;
        ci.altStart[slot] = sliceNumber(m, base, 2);
        ci.altEnd[slot] = ci.altStart[slot] + sliceNumber(m, base + 2, 2) - 1;
        const int e = sliceNumber(m, base + 4, 3);
        // A contraction number outside the list gives an empty replacement text.
        ci.altText[slot] = (e >= 1 && e <= int(contractions.size())) ? contractions[e - 1] : QString();
    }
    qsizetype q = 9 + 7 * qsizetype(nA);
    // Each entry holds a start, an end (stored directly, not as a length) and a text length,
    // followed by the text itself; q moves past the 6 digits and the text. Reading stops when q
    // passes the end of 同[n].
    for (int i = 1; i <= nB && slot < CurrentItem::maxSlots && q <= m.size(); ++i) {
        ++slot;
        ci.altStart[slot] = sliceNumber(m, q, 2);
        ci.altEnd[slot] = sliceNumber(m, q + 2, 2);
        const int length = sliceNumber(m, q + 4, 2);
        ci.altText[slot] = recordtext::slice(m, q + 6, length).toString();
        if (i <= CurrentItem::maxDesignated)
            ci.指定同意語[i] = ci.altText[slot];
        q += 6 + length;
    }

    int v = 1;
    const int applied = CurrentItem::maxSlotsPerVariant;
    for (int i = 1; i <= applied && ci.altStart[i] != 0 && v <= CurrentItem::maxVariants; ++i) {
        ci.acceptedVariants[v] = leftClamped(P, ci.altStart[i] - 1) + ci.altText[i] + fromClamped(P, ci.altEnd[i] + 1);
        ci.variantShift[v] = int(ci.altText[i].size()) - (ci.altEnd[i] - ci.altStart[i] + 1);
        ci.variantSlotEnds[v][1] = ci.altEnd[i];
        ++v;
    }
    // Each slot extends every variant already built whose applied slots all end before this slot's
    // start. Its positions are moved by that variant's accumulated shift. Because `last` is taken
    // afresh for each slot, variants made for earlier slots are extended as well. This yields
    // left-to-right, non-overlapping combinations of up to maxSlotsPerVariant slots.
    for (int i = 1; i <= applied && ci.altStart[i] != 0; ++i) {
        const int last = v - 1;
        for (int w = 1; w <= last && v <= CurrentItem::maxVariants; ++w) {
            const auto& ends = ci.variantSlotEnds[w];
            int count = 0;
            bool before = true;
            while (count < CurrentItem::maxSlotsPerVariant && ends[count + 1] != 0) {
                if (ends[count + 1] >= ci.altStart[i])
                    before = false;
                ++count;
            }
            if (!before || count >= CurrentItem::maxSlotsPerVariant)
                continue;
            const QString& from = ci.acceptedVariants[w];
            const int shift = ci.variantShift[w];
            ci.acceptedVariants[v] = leftClamped(from, shift + ci.altStart[i] - 1) + ci.altText[i]
                + fromClamped(from, shift + ci.altEnd[i] + 1);
            ci.variantShift[v] = shift + int(ci.altText[i].size()) - (ci.altEnd[i] - ci.altStart[i] + 1);
            ci.variantSlotEnds[v] = ends;
            ci.variantSlotEnds[v][count + 1] = ci.altEnd[i];
            ++v;
        }
    }
    ci.variantCount = v - 1;
}

void 同意語展開(int n)
{
    expandVariants(currentItem, n, sharedTables.contractionList);
}

int judgeTypedAnswer(CurrentItem& ci, bool sentence, int n, const QString& typed, const CompareMode& mode,
                     const ContractionList& contractions)
{
    ci.typedAnswer = recordtext::trimBlanks(typed);
    const QString part = validPart(n) ? ci.正[n] : QString();

    const QString T0 = mode.caseInsensitive ? ci.typedAnswer.toLower() : ci.typedAnswer;
    const QString T = mode.ignoreSpaces ? stripBlanks(T0, mode.ignoreHyphens) : T0;
    Positions pos;
    int code = judge::Wrong;

    if (!sentence) {
        const QString A0 = mode.caseInsensitive ? ci.curAnswer.toLower() : ci.curAnswer;
        const QString A = mode.ignoreSpaces ? stripBlanks(A0, mode.ignoreHyphens) : A0;
        if (T == A)
            return judge::Exact;
        // For a word, each non-empty 同 entry, up to the first empty one, is a whole accepted
        // answer.
        for (int i = 1; i <= CurrentItem::maxParts && !ci.同[i].isEmpty(); ++i) {
            if (prepared(ci.同[i], mode) == T)
                return judge::Variant;
        }
        code = locateDifference(T0, A0, false, mode.ignoreSpaces, T, A, pos);
    } else {
        const QString P0 = mode.caseInsensitive ? part.toLower() : part;
        const QString P = mode.ignoreSpaces ? stripBlanks(P0, mode.ignoreHyphens) : P0;
        if (T == P)
            return judge::Exact;
        expandVariants(ci, n, contractions);
        for (int v = 1; v <= ci.variantCount; ++v) {
            if (prepared(ci.acceptedVariants[v], mode) != T)
                continue;
            // A matching variant always returns Variant. judgeResult keeps the variant's number
            // only when designated synonyms exist and the prepared typed answer contains one of
            // them; otherwise it is 0. The designated synonyms are replaced in place by their
            // prepared forms.
            ci.judgeResult = v;
            if (ci.指定同意語[1].isEmpty()) {
                ci.judgeResult = 0;
                return judge::Variant;
            }
            for (QString& s : ci.指定同意語) {
                if (!s.isEmpty())
                    s = prepared(s, mode);
            }
            for (int i = 1; i <= CurrentItem::maxDesignated && !ci.指定同意語[i].isEmpty(); ++i) {
                if (T.contains(ci.指定同意語[i]))
                    return judge::Variant;
            }
            ci.judgeResult = 0;
            return judge::Variant;
        }
        code = locateDifference(T0, P0, true, mode.ignoreSpaces, T, P, pos);
    }
    // diffStart and diffEnd change only on this path. After Exact or Variant they keep their
    // earlier values.
    ci.diffStart = pos.start;
    ci.diffEnd = pos.end;
    return code;
}

int judgeAnswer(int item, int n, const AnswerBoxAccess& box)
{
    // Only an item whose kind is "B" is judged as a sentence. An index outside the practice set is
    // judged as a word.
    const bool sentence = item >= 0 && item <= DrillItems::maxItems && drillItems.文単熟[item] == u"B";
    return judgeTypedAnswer(currentItem, sentence, n, box.text(), currentCompareMode(),
                            sharedTables.contractionList);
}
