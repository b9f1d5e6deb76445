// Feeds arbitrary texts through the pending-lines record of a save and the lines beside the record of
// what the working copies came from (each read back whole or not at all), and two copies of a history
// file through their merge: with no base, every line of either kept as often as the copy that holds it
// more often has it, none made up; from a base, every line each copy added.
#include "fuzz/FuzzCheck.h"
#include "study/saving/CopiedFromLines.h"
#include "study/saving/HistoryLines.h"
#include "study/saving/HistoryMerge.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <vector>

namespace {

// The lines of `bytes` between its '\n's, as QByteArray::split cuts them, each reading `bytes` in place
// (which outlives them): no copy of a line per split.
QList<QByteArray> linesOf(QByteArrayView bytes)
{
    QList<QByteArray> lines;
    lines.reserve(bytes.count('\n') + 1);
    qsizetype start = 0;
    for (qsizetype end; (end = bytes.indexOf('\n', start)) >= 0; start = end + 1)
        lines << QByteArray::fromRawData(bytes.data() + start, end - start);
    lines << QByteArray::fromRawData(bytes.data() + start, bytes.size() - start);
    return lines;
}

// How often each line stands in each of `lists`: counts[k][d] for the list k and the distinct line d.
// The distinct lines are kept in an open table at most half full, keyed by their hashes.
std::vector<std::vector<int>> countsIn(std::initializer_list<const QList<QByteArray>*> lists)
{
    size_t lines = 0;
    for (const auto* list : lists)
        lines += size_t(list->size());
    const size_t mask = std::bit_ceil(2 * lines + 2) - 1;
    std::vector<int> slot(mask + 1, -1);
    std::vector<const QByteArray*> distinct;
    std::vector<int> numbers;
    numbers.reserve(lines);
    for (const auto* list : lists)
        for (const QByteArray& line : *list) {
            size_t at = size_t(qHash(line)) & mask;
            while (slot[at] >= 0 && *distinct[size_t(slot[at])] != line)
                at = (at + 1) & mask;
            if (slot[at] < 0) {
                slot[at] = int(distinct.size());
                distinct.push_back(&line);
            }
            numbers.push_back(slot[at]);
        }
    std::vector<std::vector<int>> counts(lists.size(), std::vector<int>(distinct.size(), 0));
    size_t next = 0;
    for (size_t k = 0; k < lists.size(); ++k)
        for (qsizetype i = 0; i < lists.begin()[k]->size(); ++i)
            ++counts[k][size_t(numbers[next++])];
    return counts;
}

// Whether `whole` holds each line as often as `part` and `rest` together do, and no other.
bool holdsJustThese(const QList<QByteArray>& whole, const QList<QByteArray>& part, const QList<QByteArray>& rest)
{
    const auto counts = countsIn({&whole, &part, &rest});
    for (size_t d = 0; d < counts[0].size(); ++d)
        if (counts[0][d] != counts[1][d] + counts[2][d])
            return false;
    return true;
}

// The lines of `part` stand in `whole` in their order.
bool isInOrderWithin(const QList<QByteArray>& part, const QList<QByteArray>& whole)
{
    qsizetype at = 0;
    for (const QByteArray& line : part) {
        at = whole.indexOf(line, at);
        if (at < 0)
            return false;
        ++at;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));

    // A record that reads packs back to the same text; a record packed reads back whole.
    const QString text = QString::fromUtf8(bytes);
    if (const auto pending = unpackPendingLines(text))
        check(packPendingLines(*pending) == text);
    const qsizetype half = text.size() / 2;
    if (half > 0 && text.size() - half > 0) {
        const PendingLines made{{text.left(half), text.mid(half)}, QStringLiteral("-"), QStringLiteral("?")};
        const auto back = unpackPendingLines(packPendingLines(made));
        check(back && back->lines.history == made.lines.history && back->lines.condition == made.lines.condition);
    }

    // The lines beside the record: what reads whole packs to what reads back the same.
    if (const SharedBases bases = parseSharedBases(bytes); bases.whole) {
        const QByteArray packed = packSharedBases(bases);
        const SharedBases again = parseSharedBases(packed);
        check(again.whole && packSharedBases(again) == packed && again.conditionBytes == bases.conditionBytes);
    }
    // The two copies: the lines before and after the first NUL byte.
    const qsizetype cut = bytes.indexOf('\0');
    const QList<QByteArray> first = linesOf(QByteArrayView(bytes).first(cut < 0 ? bytes.size() : cut));
    const QList<QByteArray> second = cut < 0 ? QList<QByteArray>() : linesOf(QByteArrayView(bytes).sliced(cut + 1));
    const QList<QByteArray> merged = mergeHistoryLines(first, second, studyHistoryLineTime);
    const auto counts = countsIn({&merged, &first, &second});
    for (size_t d = 0; d < counts[0].size(); ++d)
        check(counts[0][d] == std::max(counts[1][d], counts[2][d]));
    check(isInOrderWithin(first, merged));
    // The condition history keeps the newest 100 of the same merge (looked at on copies of a size the
    // condition history has, which is faster to fuzz).
    if (first.size() * second.size() <= 100'000) {
        const QList<QByteArray> whole = mergeHistoryLines(first, second, conditionHistoryLineTime);
        check(mergeHistoryLines(first, second, conditionHistoryLineTime, 100) == whole.mid(std::max<qsizetype>(0, whole.size() - 100)));
    }

    // From a base: the parts between NUL bytes are the base and what each copy added to it.
    QList<QByteArrayView> parts;
    qsizetype start = 0;
    for (qsizetype end; (end = bytes.indexOf('\0', start)) >= 0; start = end + 1)
        parts << QByteArrayView(bytes).sliced(start, end - start);
    parts << QByteArrayView(bytes).sliced(start);
    const QList<QByteArray> base = linesOf(parts[0]);
    const QList<QByteArray> addedFirst = linesOf(parts.value(1)), addedSecond = linesOf(parts.value(2));
    const QList<QByteArray> fromBase = mergeHistoryLines(base + addedFirst, base + addedSecond, studyHistoryLineTime, 0, base);
    check(fromBase.size() == base.size() + addedFirst.size() + addedSecond.size() && fromBase.mid(0, base.size()) == base);
    const QList<QByteArray> added = fromBase.mid(base.size());
    check(holdsJustThese(added, addedFirst, addedSecond));
    check(isInOrderWithin(addedFirst, added) && isInOrderWithin(addedSecond, added));
    // A copy another merge put lines into, among the base's: each of its lines stands, in its order.
    QList<QByteArray> mixed;
    const QList<QByteArray> among = linesOf(parts.value(3));
    mixed.reserve(base.size() + among.size());
    for (qsizetype i = 0; i < std::max(base.size(), among.size()); ++i) {
        if (i < base.size())
            mixed << base[i];
        if (i < among.size())
            mixed << among[i];
    }
    const QList<QByteArray> intoMixed = mergeHistoryLines(mixed, base + addedSecond, studyHistoryLineTime, 0, base);
    check(holdsJustThese(intoMixed, mixed, addedSecond));
    check(isInOrderWithin(mixed, intoMixed) && isInOrderWithin(addedSecond, intoMixed));
    // Each copy kept to its newest 100 as the condition history is: the newest 100 of all its lines.
    const auto newest = [](const QList<QByteArray>& l) { return l.mid(std::max<qsizetype>(0, l.size() - 100)); };
    const QList<QByteArray> capped =
        mergeHistoryLines(newest(base + addedFirst), newest(base + addedSecond), conditionHistoryLineTime, 100, newest(base));
    check(capped.size() == std::min<qsizetype>(100, std::min<qsizetype>(base.size(), 100) + addedFirst.size() + addedSecond.size()));
    return 0;
}
