// Feeds arbitrary texts through the pending-lines record of a save (read back whole or not at all) and
// two copies of a history file through their merge (every line of either kept, none made up).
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
    for (const QByteArray& line : lines)
        ++n[line];
    return n;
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
    check(merged.size() >= std::max(first.size(), second.size()) && merged.size() <= first.size() + second.size());
    const QHash<QByteArray, int> inMerged = counted(merged), inFirst = counted(first), inSecond = counted(second);
    for (auto it = inMerged.begin(); it != inMerged.end(); ++it)
        check(it.value() <= inFirst.value(it.key()) + inSecond.value(it.key()));
    for (const auto* side : {&inFirst, &inSecond})
        for (auto it = side->begin(); it != side->end(); ++it)
            check(inMerged.value(it.key()) >= std::min(it.value(), std::max(inFirst.value(it.key()), inSecond.value(it.key()))));
    // Each copy's own lines keep their order among themselves.
    qsizetype at = 0;
    for (const QByteArray& line : first) {
        at = merged.indexOf(line, at);
        check(at >= 0);
        ++at;
    }
    // The condition history keeps the newest 100 of the same merge.
    const QList<QByteArray> whole = mergeHistoryLines(first, second, conditionHistoryLineTime);
    check(mergeHistoryLines(first, second, conditionHistoryLineTime, 100) == whole.mid(std::max<qsizetype>(0, whole.size() - 100)));
    return 0;
}
