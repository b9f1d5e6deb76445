// Merging two copies of a history file: three ways from the base they share, else by the lines they share.
#include "study/saving/HistoryMerge.h"

#include "platform/files/Cp932.h"
#include "study/records/HistoryLineLayout.h"

#include <QHash>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

namespace {

QString charactersOf(const QByteArray& line, qsizetype from, qsizetype count)
{
    // A character takes a byte at least: a line shorter than its time in bytes has no time.
    const qsizetype end = from + count;
    if (line.size() < end)
        return {};
    // Up to the time a line is mostly single-byte text, whose bytes are its characters.
    bool singleByte = true;
    for (qsizetype i = 0; singleByte && i < end; ++i)
        singleByte = static_cast<unsigned char>(line[i]) < 0x80;
    QString part;
    if (singleByte) {
        part = QString::fromLatin1(line.constData() + from, count);
    } else {
        // A character takes one or two bytes: twice as many bytes hold the characters asked for, and
        // one more completes a character cut in two.
        QString text;
        if (!platform::decodeCp932(line.left(2 * end), text) && !platform::decodeCp932(line.left(2 * end + 1), text))
            return {};
        part = text.mid(from, count);
    }
    return QStringView(part).trimmed().size() == count ? part : QString();
}

// Lines only one copy has, after `merged` by their times: `a`'s first at the same time, each copy's in
// its order. Each line's time is looked up once.
void byTime(const QList<QByteArray>& a, const QList<QByteArray>& b, const LineTime& time, QList<QByteArray>& merged)
{
    if (a.isEmpty() || b.isEmpty()) {
        merged << a << b;
        return;
    }
    auto timesOf = [&](const QList<QByteArray>& lines) {
        std::vector<QString> times;
        times.reserve(size_t(lines.size()));
        for (const QByteArray& line : lines)
            times.push_back(time(line));
        return times;
    };
    const std::vector<QString> ta = timesOf(a), tb = timesOf(b);
    qsizetype x = 0, y = 0;
    while (x < a.size() || y < b.size()) {
        const bool fromA = y == b.size() || (x < a.size() && ta[size_t(x)] <= tb[size_t(y)]);
        merged << (fromA ? a[x++] : b[y++]);
    }
}

// Where the base is in a copy: how many of its first lines the copy dropped (to keep its newest
// `keepAtMost`), and where the lines the copy added since begin. The copy begins with the rest of the
// base (`atStart`), or holds it with lines of its own between (a merge put an older line among them).
struct BaseInCopy {
    qsizetype dropped = 0;
    qsizetype end = 0;
    bool atStart = true;
};

// The index after the last line of base[dropped..] in `copy`, its lines matched as early as they can.
std::optional<qsizetype> endOfBase(const QList<QByteArray>& copy, const QList<QByteArray>& base, qsizetype dropped,
                                   bool atStart)
{
    qsizetype at = 0;
    for (qsizetype i = dropped; i < base.size(); ++i, ++at) {
        while (!atStart && at < copy.size() && copy[at] != base[i])
            ++at;
        if (at == copy.size() || copy[at] != base[i])
            return std::nullopt;
    }
    return at;
}

// Lines are dropped only from a copy that is full; as few as make the copy hold the rest of the base.
std::optional<BaseInCopy> baseIn(const QList<QByteArray>& copy, const QList<QByteArray>& base, int keepAtMost,
                                 bool onlyAtStart = false)
{
    const qsizetype most = keepAtMost > 0 && copy.size() >= keepAtMost ? base.size() : 0;
    for (const bool atStart : {true, false})
        for (qsizetype dropped = 0; dropped <= most && (atStart || !onlyAtStart); ++dropped)
            if (const std::optional<qsizetype> end = endOfBase(copy, base, dropped, atStart))
                return BaseInCopy{dropped, *end, atStart};
    return std::nullopt;
}

std::optional<QList<QByteArray>> mergeSinceBase(const QList<QByteArray>& base, const QList<QByteArray>& first,
                                                const QList<QByteArray>& second, const LineTime& time, int keepAtMost)
{
    const std::optional<BaseInCopy> inFirst = baseIn(first, base, keepAtMost), inSecond = baseIn(second, base, keepAtMost);
    // One copy at least begins with the base: only the lines after it are that copy's own.
    if (!inFirst || !inSecond || !(inFirst->atStart || inSecond->atStart))
        return std::nullopt;
    // The other copy's lines up to the base's end stand as they are there; of two that begin with the
    // base, the one that dropped more, so that a line either dropped stays dropped.
    const bool firstStands = !inFirst->atStart || (inSecond->atStart && inFirst->dropped >= inSecond->dropped);
    QList<QByteArray> merged = firstStands ? first.mid(0, inFirst->end) : second.mid(0, inSecond->end);
    byTime(first.mid(inFirst->end), second.mid(inSecond->end), time, merged);
    return merged;
}

// The lines of `a` and `b` matched one to one: in order (partnerOfA: the line of `b` each line of `a`
// stands with, -1 for none), and then any other line of `b` with an equal line of `a` left over
// (bMatched holds both kinds).
struct Matching {
    std::vector<qsizetype> partnerOfA;
    std::vector<bool> bMatched;

    void pair(qsizetype i, qsizetype j)
    {
        partnerOfA[size_t(i)] = j;
        bMatched[size_t(j)] = true;
    }
};

// Above this many cells the lines matched in order are found without a table.
constexpr qsizetype tableLimit = 4'000'000;

// The table of longest common subsequences of the ends of two sequences, a bit a cell: row r is the
// last r lines of `rows`, and of its bits the first k tell the length with the last k lines of
// `columns` (a clear bit where the length grows). Each row is made from the one before a word at a time.
class EndsInCommon {
public:
    EndsInCommon(const std::vector<int>& rows, const std::vector<int>& columns, size_t values)
        : words_((columns.size() + 63) / 64), bits_((rows.size() + 1) * words_, ~std::uint64_t(0))
    {
        // Where each line of `rows` stands among the columns, counted from the end.
        std::vector<int> maskOf(values, -1);
        int masks = 0;
        for (const int v : rows)
            if (maskOf[size_t(v)] < 0)
                maskOf[size_t(v)] = masks++;
        std::vector<std::uint64_t> at(size_t(masks) * words_, 0);
        for (size_t k = 0; k < columns.size(); ++k)
            if (const int mask = maskOf[size_t(columns[columns.size() - 1 - k])]; mask >= 0)
                at[size_t(mask) * words_ + k / 64] |= std::uint64_t(1) << (k % 64);
        for (size_t r = 1; r <= rows.size(); ++r) {
            const std::uint64_t* match = &at[size_t(maskOf[size_t(rows[rows.size() - r])]) * words_];
            const std::uint64_t* before = &bits_[(r - 1) * words_];
            std::uint64_t* row = &bits_[r * words_];
            std::uint64_t carry = 0;
            for (size_t w = 0; w < words_; ++w) {
                const std::uint64_t v = before[w], u = v & match[w];
                const std::uint64_t sum = v + u, total = sum + carry;
                carry = (sum < v) | (total < sum);
                row[w] = total | (v & ~u);
            }
        }
    }

    // The length for the last r rows and the last k columns. The two rows asked for last are kept with
    // their lengths, so that a walk through the table counts each row's bits about once.
    int length(size_t r, size_t k)
    {
        Known* known = kept_[0].row == r ? &kept_[0] : kept_[1].row == r ? &kept_[1] : nullptr;
        if (!known) {
            known = &kept_[older_];
            *known = Known{r, 0, 0};
        }
        older_ = known == &kept_[0] ? 1 : 0;
        if (k < known->columns)
            known->length -= grownIn(r, k, known->columns);
        else
            known->length += grownIn(r, known->columns, k);
        known->columns = k;
        return known->length;
    }

private:
    // The clear bits of row r from bit `from` to before bit `to`.
    int grownIn(size_t r, size_t from, size_t to) const
    {
        const std::uint64_t* row = &bits_[r * words_];
        int clear = int(to - from);
        while (from < to) {
            const size_t w = from / 64, low = from % 64, high = std::min<size_t>(64, to - w * 64);
            const std::uint64_t below = high == 64 ? ~std::uint64_t(0) : (std::uint64_t(1) << high) - 1;
            clear -= std::popcount(row[w] & below >> low << low);
            from = w * 64 + high;
        }
        return clear;
    }

    struct Known {
        size_t row = size_t(-1);
        size_t columns = 0;
        int length = 0;
    };
    size_t words_;
    std::vector<std::uint64_t> bits_;
    Known kept_[2];
    int older_ = 0;
};

// The lines of two copies as numbers, the same for equal lines: one look-up a line, and the matching
// after works on the numbers.
struct Numbered {
    std::vector<int> a, b;
    size_t values = 0;
};

Numbered numbered(const QList<QByteArray>& a, const QList<QByteArray>& b)
{
    // An open table of the distinct lines, at most half full, each slot the number of the line it holds;
    // it grows as they come, as a history often repeats its lines.
    std::vector<int> slot(64, -1);
    std::vector<const QByteArray*> lineOf;
    std::vector<size_t> hashOf;
    auto slotFor = [&](size_t hash, const QByteArray* line) {
        size_t at = hash & (slot.size() - 1);
        while (slot[at] >= 0 && (!line || *lineOf[size_t(slot[at])] != *line))
            at = (at + 1) & (slot.size() - 1);
        return at;
    };
    auto numbersOf = [&](const QList<QByteArray>& lines) {
        std::vector<int> out;
        out.reserve(size_t(lines.size()));
        for (const QByteArray& line : lines) {
            const size_t hash = qHash(line);
            size_t at = slotFor(hash, &line);
            if (slot[at] < 0) {
                if (2 * (lineOf.size() + 1) > slot.size()) {
                    slot.assign(2 * slot.size(), -1);
                    for (size_t v = 0; v < lineOf.size(); ++v)
                        slot[slotFor(hashOf[v], nullptr)] = int(v);
                    at = slotFor(hash, nullptr);
                }
                slot[at] = int(lineOf.size());
                lineOf.push_back(&line);
                hashOf.push_back(hash);
            }
            out.push_back(slot[at]);
        }
        return out;
    };
    Numbered n;
    n.a = numbersOf(a);
    n.b = numbersOf(b);
    n.values = lineOf.size();
    return n;
}

// A longest common subsequence; when both copies gained thousands of lines apart, each line of `a` takes
// the first equal line of `b` after the last one taken.
void matchInOrder(const Numbered& lines, Matching& matching)
{
    const std::vector<int>&allX = lines.a, &allY = lines.b;
    if (qsizetype(allX.size() + 1) * qsizetype(allY.size() + 1) > tableLimit) {
        // Where each number stands in `b`, in order: positions[start[v]..start[v + 1]).
        std::vector<size_t> start(lines.values + 1, 0);
        for (const int v : allY)
            ++start[size_t(v) + 1];
        for (size_t v = 0; v < lines.values; ++v)
            start[v + 1] += start[v];
        std::vector<qsizetype> positions(allY.size());
        std::vector<size_t> filled(start.begin(), start.end() - 1);
        for (size_t j = 0; j < allY.size(); ++j)
            positions[filled[size_t(allY[j])]++] = qsizetype(j);
        qsizetype after = -1;
        for (size_t i = 0; i < allX.size(); ++i) {
            const auto from = positions.begin() + qsizetype(start[size_t(allX[i])]);
            const auto to = positions.begin() + qsizetype(start[size_t(allX[i]) + 1]);
            const auto next = std::upper_bound(from, to, after);
            if (next != to)
                matching.pair(qsizetype(i), after = *next);
        }
        return;
    }
    // A line only one copy has matches nothing: the table is made of the lines both have, which leaves
    // the longest common subsequence as it was.
    std::vector<char> inA(lines.values, 0), inB(lines.values, 0);
    for (const int v : allX)
        inA[size_t(v)] = 1;
    for (const int v : allY)
        inB[size_t(v)] = 1;
    std::vector<int> x, y;
    std::vector<size_t> fromX, fromY;
    for (size_t i = 0; i < allX.size(); ++i)
        if (inB[size_t(allX[i])]) {
            x.push_back(allX[i]);
            fromX.push_back(i);
        }
    for (size_t j = 0; j < allY.size(); ++j)
        if (inA[size_t(allY[j])]) {
            y.push_back(allY[j]);
            fromY.push_back(j);
        }
    const size_t n = x.size(), m = y.size();
    // length(i, j): the longest common subsequence of x[i..] and y[j..], the shorter as the rows.
    const bool xRows = n <= m;
    EndsInCommon table = xRows ? EndsInCommon(x, y, lines.values) : EndsInCommon(y, x, lines.values);
    auto length = [&](size_t i, size_t j) { return xRows ? table.length(n - i, m - j) : table.length(m - j, n - i); };
    for (size_t i = 0, j = 0; i < n && j < m;) {
        if (x[i] == y[j])
            matching.pair(qsizetype(fromX[i++]), qsizetype(fromY[j++]));
        else if (length(i + 1, j) >= length(i, j + 1))
            ++i;
        else
            ++j;
    }
}

// A line both copies have in another order (each took the other's line at its own end): `b`'s stands
// for one of `a`'s left over, so it is not written twice.
void matchTheRest(const Numbered& lines, Matching& matching)
{
    std::vector<int> spare(lines.values, 0);
    for (size_t i = 0; i < lines.a.size(); ++i)
        if (matching.partnerOfA[i] < 0)
            ++spare[size_t(lines.a[i])];
    for (size_t j = 0; j < lines.b.size(); ++j)
        if (!matching.bMatched[j] && spare[size_t(lines.b[j])] > 0) {
            --spare[size_t(lines.b[j])];
            matching.bMatched[j] = true;
        }
}

QList<QByteArray> mergeByMatching(const QList<QByteArray>& first, const QList<QByteArray>& second, const LineTime& time)
{
    // A history grows at its end: the long part both copies begin with needs no matching.
    qsizetype common = 0;
    while (common < first.size() && common < second.size() && first[common] == second[common])
        ++common;
    const QList<QByteArray> a = first.mid(common), b = second.mid(common);
    Matching matching{std::vector<qsizetype>(size_t(a.size()), -1), std::vector<bool>(size_t(b.size()), false)};
    const Numbered lines = numbered(a, b);
    matchInOrder(lines, matching);
    matchTheRest(lines, matching);

    // Every line of `a` is written, and of `b` those that stand for none of `a`; between two lines
    // matched in order, the lines of each copy alone go in by their times.
    QList<QByteArray> merged = first.mid(0, common), onlyA, onlyB;
    qsizetype j = 0;
    for (qsizetype i = 0; i <= a.size(); ++i) {
        const qsizetype partner = i < a.size() ? matching.partnerOfA[size_t(i)] : b.size();
        if (partner < 0) {
            onlyA << a[i];
            continue;
        }
        for (; j < partner; ++j)
            if (!matching.bMatched[size_t(j)])
                onlyB << b[j];
        byTime(onlyA, onlyB, time, merged);
        onlyA.clear();
        onlyB.clear();
        if (i < a.size()) {
            merged << a[i];
            ++j;
        }
    }
    return merged;
}

}  // namespace

QString studyHistoryLineTime(const QByteArray& line)
{
    return charactersOf(line, studyLineLayout::end.at, studyLineLayout::end.width);
}

QString conditionHistoryLineTime(const QByteArray& line)
{
    return charactersOf(line, conditionLineLayout::day.at, conditionLineLayout::day.width);
}

QList<QByteArray> mergeHistoryLines(const QList<QByteArray>& first, const QList<QByteArray>& second, const LineTime& time,
                                    int keepAtMost, const std::optional<QList<QByteArray>>& base, bool* fromBase)
{
    std::optional<QList<QByteArray>> merged;
    if (base)
        merged = mergeSinceBase(*base, first, second, time, keepAtMost);
    if (fromBase)
        *fromBase = merged.has_value();
    if (!merged)
        merged = mergeByMatching(first, second, time);
    if (keepAtMost > 0 && merged->size() > keepAtMost)
        merged->remove(0, merged->size() - keepAtMost);
    return *merged;
}

bool beginsWithBase(const QList<QByteArray>& copy, const QList<QByteArray>& base, int keepAtMost)
{
    return baseIn(copy, base, keepAtMost, true).has_value();
}

bool holdsBase(const QList<QByteArray>& copy, const QList<QByteArray>& base, int keepAtMost)
{
    return baseIn(copy, base, keepAtMost).has_value();
}

QList<QByteArray> linesMissingFrom(const QList<QByteArray>& file, const QList<QByteArray>& kept, const LineTime& time, int keepAtMost)
{
    QHash<QByteArray, int> there;
    for (const QByteArray& line : file)
        ++there[line];
    // A full condition history dropped its oldest lines: one no newer than its oldest is one of those.
    const bool full = keepAtMost > 0 && file.size() >= keepAtMost;
    const QString oldest = full ? time(file.first()) : QString();
    QList<QByteArray> missing;
    for (const QByteArray& line : kept) {
        if (int& left = there[line]; left > 0)
            --left;
        else if (!full || time(line) > oldest)
            missing << line;
    }
    return missing;
}

QList<QByteArray> withLinesByTime(QList<QByteArray> file, const QList<QByteArray>& lines, const LineTime& time, int keepAtMost)
{
    std::vector<QString> times;
    times.reserve(size_t(file.size() + lines.size()));
    for (const QByteArray& line : file)
        times.push_back(time(line));
    for (const QByteArray& line : lines) {
        // After the last line no newer than it, looked for from the end.
        const QString at = time(line);
        qsizetype i = qsizetype(times.size());
        while (i > 0 && times[size_t(i - 1)] > at)
            --i;
        file.insert(i, line);
        times.insert(times.begin() + i, at);
    }
    if (keepAtMost > 0 && file.size() > keepAtMost)
        file.remove(0, file.size() - keepAtMost);
    return file;
}
