// Feeds arbitrary texts through the pending-lines record of a save (read back whole or not at all) and
// two copies of a history file through their merge: with no base, every line of either kept as often as
// the copy that holds it more often has it, none made up; from a base, every line each copy added.
#include "fuzz/FuzzCheck.h"
#include "study/saving/HistoryLines.h"
#include "study/saving/HistoryMerge.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <cstdint>
#include <cstdlib>

namespace {

QHash<QByteArray, int> counted(const QList<QByteArray>& lines)
{
    QHash<QByteArray, int> n;
    n.reserve(lines.size());
    for (const QByteArray& line : lines)
        ++n[line];
    return n;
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

    // The two copies: the lines before and after the first NUL byte.
    const qsizetype cut = bytes.indexOf('\0');
    const QList<QByteArray> first = bytes.left(cut < 0 ? bytes.size() : cut).split('\n');
    const QList<QByteArray> second = cut < 0 ? QList<QByteArray>() : bytes.mid(cut + 1).split('\n');
    const QList<QByteArray> merged = mergeHistoryLines(first, second, studyHistoryLineTime);
    const QHash<QByteArray, int> inMerged = counted(merged), inFirst = counted(first), inSecond = counted(second);
    for (const auto* side : {&inFirst, &inSecond})
        for (auto it = side->begin(); it != side->end(); ++it)
            check(inMerged.value(it.key()) == std::max(inFirst.value(it.key()), inSecond.value(it.key())));
    for (auto it = inMerged.begin(); it != inMerged.end(); ++it)
        check(inFirst.contains(it.key()) || inSecond.contains(it.key()));
    check(isInOrderWithin(first, merged));
    // The condition history keeps the newest 100 of the same merge (looked at on copies of a size the
    // condition history has, which is faster to fuzz).
    if (first.size() * second.size() <= 100'000) {
        const QList<QByteArray> whole = mergeHistoryLines(first, second, conditionHistoryLineTime);
        check(mergeHistoryLines(first, second, conditionHistoryLineTime, 100) == whole.mid(std::max<qsizetype>(0, whole.size() - 100)));
    }

    // From a base: the parts between NUL bytes are the base and what each copy added to it.
    const QList<QByteArray> parts = bytes.split('\0');
    const QList<QByteArray> base = parts[0].split('\n');
    const QList<QByteArray> addedFirst = parts.value(1).split('\n'), addedSecond = parts.value(2).split('\n');
    const QList<QByteArray> fromBase = mergeHistoryLines(base + addedFirst, base + addedSecond, studyHistoryLineTime, 0, base);
    check(fromBase.size() == base.size() + addedFirst.size() + addedSecond.size() && fromBase.mid(0, base.size()) == base);
    const QList<QByteArray> added = fromBase.mid(base.size());
    check(counted(added) == counted(addedFirst + addedSecond));
    check(isInOrderWithin(addedFirst, added) && isInOrderWithin(addedSecond, added));
    // A copy another merge put lines into, among the base's: each of its lines stands, in its order.
    QList<QByteArray> mixed;
    const QList<QByteArray> among = parts.value(3).split('\n');
    for (qsizetype i = 0; i < std::max(base.size(), among.size()); ++i)
        mixed << base.mid(i, 1) << among.mid(i, 1);
    const QList<QByteArray> intoMixed = mergeHistoryLines(mixed, base + addedSecond, studyHistoryLineTime, 0, base);
    check(counted(intoMixed) == counted(mixed + addedSecond));
    check(isInOrderWithin(mixed, intoMixed) && isInOrderWithin(addedSecond, intoMixed));
    // Each copy kept to its newest 100 as the condition history is: the newest 100 of all its lines.
    const auto newest = [](const QList<QByteArray>& l) { return l.mid(std::max<qsizetype>(0, l.size() - 100)); };
    const QList<QByteArray> capped =
        mergeHistoryLines(newest(base + addedFirst), newest(base + addedSecond), conditionHistoryLineTime, 100, newest(base));
    check(capped.size() == std::min<qsizetype>(100, std::min<qsizetype>(base.size(), 100) + addedFirst.size() + addedSecond.size()));
    return 0;
}
