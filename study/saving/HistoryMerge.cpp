// Merging two copies of a history file: three ways from the base they share, else by the lines they share.
#include "study/saving/HistoryMerge.h"

#include "platform/files/Cp932.h"

#include <QHash>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

QString charactersOf(const QByteArray& line, qsizetype from, qsizetype count)
{
    // Up to the time a line is mostly single-byte text, whose bytes are its characters.
    const qsizetype end = from + count;
    bool singleByte = line.size() >= end;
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
    return part.trimmed().size() == count ? part : QString();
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

// A longest common subsequence; when both copies gained thousands of lines apart, each line of `a` takes
// the first equal line of `b` after the last one taken.
void matchInOrder(const QList<QByteArray>& a, const QList<QByteArray>& b, Matching& matching)
{
    if ((a.size() + 1) * (b.size() + 1) > tableLimit) {
        QHash<QByteArray, std::vector<qsizetype>> positions;
        for (qsizetype j = 0; j < b.size(); ++j)
            positions[b[j]].push_back(j);
        qsizetype after = -1;
        for (qsizetype i = 0; i < a.size(); ++i) {
            const auto found = positions.constFind(a[i]);
            if (found == positions.cend())
                continue;
            const auto next = std::upper_bound(found->begin(), found->end(), after);
            if (next != found->end())
                matching.pair(i, after = *next);
        }
        return;
    }
    // Each line as a number, the same for equal lines.
    QHash<QByteArray, int> numbers;
    numbers.reserve(a.size() + b.size());
    auto numbered = [&](const QList<QByteArray>& lines) {
        std::vector<int> out;
        out.reserve(size_t(lines.size()));
        for (const QByteArray& line : lines) {
            auto known = numbers.constFind(line);
            out.push_back(known != numbers.cend() ? *known : *numbers.insert(line, int(numbers.size())));
        }
        return out;
    };
    const std::vector<int> allX = numbered(a), allY = numbered(b);
    // A line only one copy has matches nothing: the table is made of the lines both have, which leaves
    // the longest common subsequence as it was.
    std::vector<char> inA(size_t(numbers.size()), 0), inB(size_t(numbers.size()), 0);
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
    // length[i][j]: the longest common subsequence of x[i..] and y[j..]; below the limit the shorter
    // copy has fewer than 2,000 lines.
    std::vector<std::uint16_t> length((n + 1) * (m + 1), 0);
    auto at = [&](size_t i, size_t j) -> std::uint16_t& { return length[i * (m + 1) + j]; };
    for (size_t i = n; i-- > 0;)
        for (size_t j = m; j-- > 0;)
            at(i, j) = x[i] == y[j] ? std::uint16_t(at(i + 1, j + 1) + 1) : std::max(at(i + 1, j), at(i, j + 1));
    for (size_t i = 0, j = 0; i < n && j < m;) {
        if (x[i] == y[j])
            matching.pair(qsizetype(fromX[i++]), qsizetype(fromY[j++]));
        else if (at(i + 1, j) >= at(i, j + 1))
            ++i;
        else
            ++j;
    }
}

// A line both copies have in another order (each took the other's line at its own end): `b`'s stands
// for one of `a`'s left over, so it is not written twice.
void matchTheRest(const QList<QByteArray>& a, const QList<QByteArray>& b, Matching& matching)
{
    QHash<QByteArray, int> spare;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (matching.partnerOfA[size_t(i)] < 0)
            ++spare[a[i]];
    for (qsizetype j = 0; j < b.size(); ++j) {
        if (matching.bMatched[size_t(j)])
            continue;
        const auto left = spare.find(b[j]);
        if (left != spare.end() && *left > 0) {
            --*left;
            matching.bMatched[size_t(j)] = true;
        }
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
    matchInOrder(a, b, matching);
    matchTheRest(a, b, matching);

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
    return charactersOf(line, 35, 15);
}

QString conditionHistoryLineTime(const QByteArray& line)
{
    return charactersOf(line, 0, 10);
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
