// The history files made from the kept drills of every database: each drill's line once, in time order.
#include "study/saving/HistoryFromKept.h"

#include "platform/files/Cp932.h"
#include "study/saving/HistoryMerge.h"

#include <QHash>
#include <QStringDecoder>

#include <algorithm>
#include <vector>

namespace {

// A line changed by hand in this many bytes at most, its length kept, is still the drill's line.
constexpr int handEditBytes = 4;
// The bytes of a study line up to the end of its drill's end (single-byte up to there in a line
// whose times can be read alike).
constexpr qsizetype drillTimesEnd = 50;
// "yyyy/mm/dd": the day of a line's time.
constexpr qsizetype dayLength = 10;

// Of the same length, with the same start and end of the drill.
// The time a line carries when it reads as one ("yyyy/mm/dd", with "hh:mm" after it in a study line);
// else empty.
QString timeOf(const QByteArray& line, const LineTime& time)
{
    const QString t = time(line);
    static constexpr char16_t form[] = u"9999/99/9999:99";
    if (t.size() != dayLength && t.size() != qsizetype(std::size(form) - 1))
        return {};
    for (qsizetype i = 0; i < t.size(); ++i)
        if (form[i] == u'9' ? !t[i].isDigit() || t[i].unicode() > 0x7F : t[i] != QChar(form[i]))
            return {};
    return t;
}

bool editedFrom(const QByteArray& line, const QByteArray& kept)
{
    if (line.size() != kept.size() || line == kept || timeOf(line, studyHistoryLineTime) != timeOf(kept, studyHistoryLineTime)
        || line.left(drillTimesEnd) != kept.left(drillTimesEnd))
        return false;
    int differing = 0;
    for (qsizetype i = 0; i < line.size() && differing <= handEditBytes; ++i)
        differing += line[i] != kept[i];
    return differing <= handEditBytes;
}

// What a file's lines are to the kept drills.
struct FileLines {
    QList<QByteArray> lines;
    std::vector<QString> times;      // a line without a time has that of the line before it
    std::vector<bool> timeless;
    std::vector<bool> free;          // stands for no kept drill
    QList<QByteArray> drillLine;     // per kept drill: the line that stands for it (its own, or edited)
};

// `older`: lines known to be older drills' whatever their bytes, which stand for no kept drill.
FileLines matchKept(const QList<QByteArray>& file, const QList<KeptDrill>& kept, bool history, const LineTime& time,
                    const std::vector<bool>& older = {})
{
    FileLines f{file, {}, {}, std::vector<bool>(size_t(file.size()), true), {}};
    QString before;
    for (const QByteArray& line : file) {
        const QString t = timeOf(line, time);
        before = t.isEmpty() ? before : t;
        f.times.push_back(before);
        f.timeless.push_back(t.isEmpty());
    }
    auto keptLine = [&](const KeptDrill& k) -> const QByteArray& { return history ? k.history : k.condition; };
    // A line stands for one drill of its bytes, as many as there are such drills.
    QHash<QByteArray, QList<qsizetype>> at;
    for (qsizetype i = 0; i < file.size(); ++i)
        if (older.empty() || !older[size_t(i)])
            at[file[i]] << i;
    QList<qsizetype> lacking;
    for (qsizetype k = 0; k < kept.size(); ++k) {
        f.drillLine << keptLine(kept[k]);
        auto found = at.find(keptLine(kept[k]));
        if (found != at.end() && !found->isEmpty())
            f.free[size_t(found->takeFirst())] = false;
        else
            lacking << k;
    }
    // A drill without its study line whose line was changed by hand keeps the changed one. (A condition
    // line carries only its day: one changed by hand cannot be told from another drill's that day.)
    for (const qsizetype k : history ? lacking : QList<qsizetype>{})
        for (qsizetype i = 0; i < file.size(); ++i)
            if (f.free[size_t(i)] && editedFrom(file[i], keptLine(kept[k]))) {
                f.free[size_t(i)] = false;
                f.drillLine[k] = file[i];
                break;
            }
    return f;
}

struct Placed {
    QString time;
    int group;  // the lines of drills not kept before the kept ones of the same time, lines without a time after
    QString order;
    qsizetype at;
    QByteArray line;
};

QList<QByteArray> inTimeOrder(std::vector<Placed> placed)
{
    std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
        if (a.time != b.time)
            return a.time < b.time;
        if (a.group != b.group)
            return a.group < b.group;
        return a.group == 1 ? a.order < b.order : a.at < b.at;
    });
    QList<QByteArray> lines;
    lines.reserve(qsizetype(placed.size()));
    for (Placed& p : placed)
        lines << std::move(p.line);
    return lines;
}

// Each kept drill's line at its time, and the free lines `stays` keeps.
template <typename Stays>
std::vector<Placed> placeLines(const FileLines& f, const QList<KeptDrill>& kept, const LineTime& time, Stays stays)
{
    std::vector<Placed> placed;
    for (qsizetype i = 0; i < f.lines.size(); ++i)
        if (f.free[size_t(i)] && stays(i))
            placed.push_back({f.times[size_t(i)], f.timeless[size_t(i)] ? 2 : 0, {}, i, f.lines[i]});
    for (qsizetype k = 0; k < kept.size(); ++k)
        placed.push_back({timeOf(f.drillLine[k], time), 1, kept[k].order + QLatin1Char(' ') + kept[k].identity, 0, f.drillLine[k]});
    return placed;
}

}  // namespace

HistoryFiles historiesFromKept(const HistoryFiles& files, const QList<KeptDrill>& kept, int conditionCap)
{
    if (kept.isEmpty())
        return files;
    // From the first kept drill on every drill is kept: a second copy of a kept line after it is a double.
    QString first;
    QHash<QByteArray, bool> keptHistory, keptCondition;
    for (const KeptDrill& k : kept) {
        const QString t = timeOf(k.history, studyHistoryLineTime);
        if (!t.isEmpty() && (first.isEmpty() || t < first))
            first = t;
        keptHistory.insert(k.history, true);
        keptCondition.insert(k.condition, true);
    }
    const QString firstDay = first.left(dayLength);

    const FileLines h = matchKept(files.history, kept, true, studyHistoryLineTime);
    int olderOnFirstDay = 0;
    auto historyStays = [&](qsizetype i) {
        const QString own = timeOf(h.lines[i], studyHistoryLineTime);
        if (keptHistory.contains(h.lines[i]) && !own.isEmpty() && own >= first)
            return false;
        olderOnFirstDay += !own.isEmpty() && own < first && own.left(dayLength) == firstDay;
        return true;
    };
    HistoryFiles out;
    out.history = inTimeOrder(placeLines(h, kept, studyHistoryLineTime, historyStays));

    // A condition line carries only its day. On the first kept drill's day the older drills' lines came
    // first, as many as the study history holds older lines of that day, less those the cap dropped.
    const QList<QByteArray>& conditions = files.conditions;
    int onFirstDay = 0, keptOnFirstDay = 0;
    QString oldestDay;
    for (const QByteArray& line : conditions) {
        const QString day = timeOf(line, conditionHistoryLineTime);
        onFirstDay += day == firstDay;
        if (!day.isEmpty() && (oldestDay.isEmpty() || day < oldestDay))
            oldestDay = day;
    }
    for (const KeptDrill& k : kept)
        keptOnFirstDay += timeOf(k.condition, conditionHistoryLineTime) == firstDay;
    // The cap drops the oldest day's lines first.
    const bool capped = conditionCap > 0 && conditions.size() >= conditionCap && oldestDay == firstDay;
    const int dropped = capped ? std::max(0, olderOnFirstDay + keptOnFirstDay - onFirstDay) : 0;
    std::vector<bool> older(size_t(conditions.size()), false);
    for (qsizetype i = 0, left = olderOnFirstDay - dropped; i < conditions.size() && left > 0; ++i)
        if (timeOf(conditions[i], conditionHistoryLineTime) == firstDay) {
            older[size_t(i)] = true;
            --left;
        }
    const FileLines c = matchKept(conditions, kept, false, conditionHistoryLineTime, older);
    auto conditionStays = [&](qsizetype i) {
        const QString day = timeOf(c.lines[i], conditionHistoryLineTime);
        return older[size_t(i)] || !keptCondition.contains(c.lines[i]) || day.isEmpty() || day < firstDay;
    };
    out.conditions = inTimeOrder(placeLines(c, kept, conditionHistoryLineTime, conditionStays));
    if (conditionCap > 0 && out.conditions.size() > conditionCap)
        out.conditions.remove(0, out.conditions.size() - conditionCap);
    return out;
}

QList<QByteArray> historyLinesInOwnEncoding(const QList<QByteArray>& lines, bool* changed)
{
    static const QByteArray bom("\xEF\xBB\xBF");
    bool beyondAscii = false;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    for (const QByteArray& line : lines) {
        beyondAscii = beyondAscii || std::any_of(line.begin(), line.end(), [](char c) { return (static_cast<unsigned char>(c)) >= 0x80; });
        (void)utf8.decode(line);
        if (utf8.hasError())
            break;
    }
    const bool marked = !lines.isEmpty() && lines.first().startsWith(bom);
    if (changed)
        *changed = false;
    // Text in the program's own encoding with letters beyond ASCII is hardly ever valid UTF-8 as well.
    if (utf8.hasError() || (!beyondAscii && !marked))
        return lines;
    QList<QByteArray> own;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QByteArray line = i == 0 && marked ? lines[i].mid(bom.size()) : lines[i];
        QByteArray encoded;
        if (!platform::encodeCp932(QString::fromUtf8(line), encoded))
            return lines;  // a character the program's encoding lacks: the file is left as it is
        own << encoded;
    }
    if (changed)
        *changed = own != lines;
    return own;
}
