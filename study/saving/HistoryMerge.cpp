// Merging two copies of a history file by the lines they share and the times of the others.
#include "study/saving/HistoryMerge.h"

#include "platform/files/Cp932.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <vector>

namespace {

QString charactersOf(const QByteArray& line, qsizetype from, qsizetype count)
{
    QString text;
    if (!platform::decodeCp932(line, text))
        return {};
    const QString part = text.mid(from, count);
    return part.trimmed().size() == count ? part : QString();
}

// Above this many cells the lines only one copy has are found by their text alone.
constexpr qsizetype tableLimit = 4'000'000;

// For each line of `a` and `b`, whether it is matched in the other (a longest common subsequence).
void matchInOrder(const QList<QByteArray>& a, const QList<QByteArray>& b, std::vector<bool>& aMatched, std::vector<bool>& bMatched)
{
    const size_t n = size_t(a.size()), m = size_t(b.size());
    aMatched.assign(n, false);
    bMatched.assign(m, false);
    if (qsizetype(n + 1) * qsizetype(m + 1) > tableLimit) {
        // Only when both copies gained thousands of lines apart: a line is shared when the other has it.
        const QSet<QByteArray> inA(a.begin(), a.end()), inB(b.begin(), b.end());
        for (size_t i = 0; i < n; ++i)
            aMatched[i] = inB.contains(a[qsizetype(i)]);
        for (size_t j = 0; j < m; ++j)
            bMatched[j] = inA.contains(b[qsizetype(j)]);
        return;
    }
    // length[i][j]: the longest common subsequence of a[i..] and b[j..].
    std::vector<int> length((n + 1) * (m + 1), 0);
    auto at = [&](size_t i, size_t j) -> int& { return length[i * (m + 1) + j]; };
    for (size_t i = n; i-- > 0;)
        for (size_t j = m; j-- > 0;)
            at(i, j) = a[qsizetype(i)] == b[qsizetype(j)] ? at(i + 1, j + 1) + 1 : std::max(at(i + 1, j), at(i, j + 1));
    for (size_t i = 0, j = 0; i < n && j < m;) {
        if (a[qsizetype(i)] == b[qsizetype(j)]) {
            aMatched[i++] = true;
            bMatched[j++] = true;
        } else if (at(i + 1, j) >= at(i, j + 1)) {
            ++i;
        } else {
            ++j;
        }
    }
    // A line both copies have in another order (each took the other's line at its own end): `b`'s
    // stands for one of `a`'s, so it is not written twice.
    QHash<QByteArray, int> spare;
    for (size_t i = 0; i < n; ++i)
        if (!aMatched[i])
            ++spare[a[qsizetype(i)]];
    for (size_t j = 0; j < m; ++j)
        if (!bMatched[j] && spare.value(b[qsizetype(j)]) > 0) {
            --spare[b[qsizetype(j)]];
            bMatched[j] = true;
        }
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
                                    int keepAtMost)
{
    // A history grows at its end: the long part both copies begin with needs no matching.
    qsizetype common = 0;
    while (common < first.size() && common < second.size() && first[common] == second[common])
        ++common;
    const QList<QByteArray> a = first.mid(common), b = second.mid(common);
    std::vector<bool> aMatched, bMatched;
    matchInOrder(a, b, aMatched, bMatched);

    QList<QByteArray> merged = first.mid(0, common);
    // Between two shared lines, the lines of each copy alone go in by their times.
    auto takeApart = [&](qsizetype& i, qsizetype& j) {
        QList<QByteArray> onlyA, onlyB;
        while (i < a.size() && !aMatched[size_t(i)])
            onlyA << a[i++];
        while (j < b.size() && !bMatched[size_t(j)])
            onlyB << b[j++];
        qsizetype x = 0, y = 0;
        while (x < onlyA.size() || y < onlyB.size()) {
            const bool fromA = y == onlyB.size() || (x < onlyA.size() && time(onlyA[x]) <= time(onlyB[y]));
            merged << (fromA ? onlyA[x++] : onlyB[y++]);
        }
    };
    // Every line of `a` is written, and of `b` those not matched in `a`; a matched line of `b` is passed
    // over as the matched line of `a` is written.
    qsizetype i = 0, j = 0;
    while (i < a.size() || j < b.size()) {
        takeApart(i, j);
        if (i < a.size())
            merged << a[i++];
        if (j < b.size())
            ++j;
    }
    if (keepAtMost > 0 && merged.size() > keepAtMost)
        merged.remove(0, merged.size() - keepAtMost);
    return merged;
}
