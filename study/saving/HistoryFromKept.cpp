// The history files made from the kept drills of every database: each drill's line once, in time order.
#include "study/saving/HistoryFromKept.h"

#include "platform/files/Cp932.h"
#include "study/records/HistoryLineLayout.h"
#include "study/saving/DrillConditions.h"
#include "study/saving/HistoryMerge.h"

#include <QHash>
#include <QStringDecoder>

#include <algorithm>
#include <map>
#include <vector>

namespace {

// A line changed by hand in this many bytes at most, its length kept, is still the drill's line.
constexpr int handEditBytes = 4;
// The characters of a study line up to the end of its drill's end.
constexpr qsizetype drillTimesEnd = studyLineLayout::end.end();
// How many times at most the witness goes over the condition lines again until they stay.
constexpr int conditionRounds = 8;
// "yyyy/mm/dd": the day of a line's time.
constexpr qsizetype dayLength = conditionLineLayout::day.width;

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

// The bytes of a study line up to the end of its drill's end: its first characters, of one byte or two
// (a lead byte of code page 932 begins a character of two), however many of them a word table's name
// in double-byte characters takes.
QByteArrayView drillTimesOf(const QByteArray& line)
{
    const qsizetype end = platform::cp932CharactersEnd(line, 0, drillTimesEnd);
    return QByteArrayView(line).first(end < 0 ? line.size() : end);
}

// Of the same length, with the same start and end of the drill, and apart in a hand's edit at most.
bool editedFrom(const QByteArray& line, const QByteArray& kept)
{
    if (line.size() != kept.size() || drillTimesOf(line) != drillTimesOf(kept))
        return false;
    int differing = 0;
    for (qsizetype i = 0; i < line.size() && differing <= handEditBytes; ++i)
        differing += line[i] != kept[i];
    return differing <= handEditBytes;
}

// The lines a study line edited by hand from `line` could be: those of its length and drill times.
QByteArray editKey(const QByteArray& line) { return QByteArray::number(line.size()) + ' ' + drillTimesOf(line).toByteArray(); }

// What a file's lines are to the kept drills.
struct FileLines {
    QList<QByteArray> lines;
    std::vector<QString> times;      // a line without a time has that of the line before it
    std::vector<bool> timeless;
    std::vector<bool> free;          // stands for no kept drill
    QList<QByteArray> drillLine;     // per kept drill: the line that stands for it (its own, or edited)
};

// Each kept drill stands for one line of its bytes, as many lines as there are such drills: the last
// ones of the file, where the kept drills' lines go after the other drills' of their time, so that
// lines already in order stay in their order.
FileLines matchKept(const QList<QByteArray>& file, const QList<KeptDrill>& kept, bool history, const LineTime& time,
                    QList<qsizetype>* lacking)
{
    FileLines f{file, {}, {}, std::vector<bool>(size_t(file.size()), true), {}};
    QString before;
    for (const QByteArray& line : file) {
        const QString t = timeOf(line, time);
        before = t.isEmpty() ? before : t;
        f.times.push_back(before);
        f.timeless.push_back(t.isEmpty());
    }
    QHash<QByteArray, QList<qsizetype>> at;
    for (qsizetype i = 0; i < file.size(); ++i)
        at[file[i]] << i;
    for (qsizetype k = 0; k < kept.size(); ++k) {
        const QByteArray& line = history ? kept[k].history : kept[k].condition;
        f.drillLine << line;
        auto found = at.find(line);
        if (found != at.end() && !found->isEmpty())
            f.free[size_t(found->takeLast())] = false;
        else
            *lacking << k;
    }
    return f;
}

// A drill without its study line whose line was changed by hand keeps the changed one: a free line of
// its length and drill times, a hand's edit apart, that no kept drill's line is. It must be the only
// such line for the drill (so a line the file holds twice is never one) and the drill the only one for
// the line, and end after the first kept drill's minute (a line of that minute or before may be the line
// of a drill saved before drills were kept). Each line is compared only with the drills of its key.
void takeHandEdits(FileLines& f, const QList<KeptDrill>& kept, const QList<qsizetype>& lacking, const QString& first)
{
    QHash<QByteArray, bool> keptLines;
    for (const KeptDrill& k : kept)
        keptLines.insert(k.history, true);
    QHash<QByteArray, QList<qsizetype>> candidates;
    for (qsizetype i = 0; i < f.lines.size(); ++i) {
        const QByteArray& line = f.lines[i];
        if (f.free[size_t(i)] && !f.timeless[size_t(i)] && f.times[size_t(i)] > first && !keptLines.contains(line))
            candidates[editKey(line)] << i;
    }
    std::vector<std::pair<qsizetype, qsizetype>> found;  // drill, line
    QHash<qsizetype, int> drillsOfLine;
    for (const qsizetype k : lacking) {
        const auto of = candidates.constFind(editKey(kept[k].history));
        if (of == candidates.constEnd())
            continue;
        qsizetype line = -1;
        int lines = 0;
        for (const qsizetype i : *of)
            if (editedFrom(f.lines[i], kept[k].history)) {
                line = i;
                ++lines;
            }
        if (lines == 1) {
            found.emplace_back(k, line);
            ++drillsOfLine[line];
        }
    }
    for (const auto& [k, i] : found)
        if (drillsOfLine.value(i) == 1) {
            f.free[size_t(i)] = false;
            f.drillLine[k] = f.lines[i];
        }
}

// The newest day whose condition lines the cap may have cut, as the drills tell it. Each drill wrote one
// line in each history and the cap keeps the newest `conditionCap` condition lines, so the cap reached a
// day's lines only where its drills and the later days' number more than the cap: the study history, in
// time order, counts them (the day of its line before its newest `conditionCap`; a line without a time
// is of the day before it). Empty where the cap can have cut no day.
QString lastDayTheDrillsLetTheCapCut(const QList<QByteArray>& history, int conditionCap)
{
    if (conditionCap <= 0)
        return {};
    QString last;
    for (qsizetype i = history.size() - conditionCap - 1; i >= 0 && last.isEmpty(); --i)
        last = timeOf(history[i], studyHistoryLineTime).left(dayLength);
    return last;
}

// The newest day the cap may have cut: beside the drills' days, the oldest day of a condition file at
// its cap, as lines that stand for no drill (written by hand, or standing twice where the count cannot
// prove one a double) take room too.
QString lastDayTheCapMayHaveCut(const QString& byTheDrills, const FileLines& conditions, int conditionCap)
{
    if (conditionCap <= 0 || conditions.lines.size() < conditionCap)
        return byTheDrills;
    QString oldest;
    for (size_t i = 0; i < conditions.times.size(); ++i)
        if (!conditions.timeless[i] && (oldest.isEmpty() || conditions.times[i] < oldest))
            oldest = conditions.times[i];
    return std::max(byTheDrills, oldest);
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

// Each kept drill's line at its time, and the free lines not in `doubles`.
std::vector<Placed> placeLines(const FileLines& f, const QList<KeptDrill>& kept, const LineTime& time,
                               const std::vector<bool>& doubles)
{
    std::vector<Placed> placed;
    for (qsizetype i = 0; i < f.lines.size(); ++i)
        if (f.free[size_t(i)] && !doubles[size_t(i)])
            placed.push_back({f.times[size_t(i)], f.timeless[size_t(i)] ? 2 : 0, {}, i, f.lines[i]});
    for (qsizetype k = 0; k < kept.size(); ++k)
        placed.push_back({timeOf(f.drillLine[k], time), 1, kept[k].order + QLatin1Char(' ') + kept[k].identity, 0, f.drillLine[k]});
    return placed;
}

// What the witness makes of the condition lines of the days from the first kept drill's on. Every drill
// wrote one study line and one condition line, and the study history tells drills apart; a condition
// line carries only its day, so drills of one day write equal ones. `others` is each day's drills beside
// the kept ones by their study lines (drills saved before drills were kept, by another version, or
// whose database is gone); their lines are the free ones, which cannot come back from anywhere.
// - A day whose free lines outnumber its other drills holds doubles. A line is a double only where no
//   other line of the day could be the extra one: the excess less the lines that could be doubles
//   elsewhere that day (further copies of a kept drill's line, second copies of another line).
// - A day's other drills are each given a free line they could have written (`DrillConditions`: by
//   their study lines, so a line changed by hand stands for none), as many as can be. Drills left
//   without one lack their lines: a kept drill's equal line may have stood for one while its own was
//   lost. Each line such a drill could have written comes back, as many times as drills that could
//   have written it can be without a line at once: a kept drill's line, or a line taken for a double.
//   A drill whose study line tells its conditions could have written only a line of them; where its
//   study line tells less, every line it could be comes back, all but one of them doubles. A day that
//   lacks more lines (by their count) than it has kept drills, its lines not all alike, lacks other
//   drills' lines too, unknown: there only drills whose study lines tell their conditions get lines
//   back. A day up to `lastCutDay` (the cap may have cut it) gets none back, though a line taken there
//   for a double that a drill without one could have written stays.
struct DayLines {
    std::vector<bool> doubles;
    std::vector<Placed> added;
};

DayLines witnessedDays(const FileLines& c, const QList<KeptDrill>& kept, const QString& firstDay,
                       const QHash<QString, QList<QByteArray>>& others, const QString& lastCutDay)
{
    DayLines out{std::vector<bool>(size_t(c.lines.size()), false), {}};
    if (firstDay.isEmpty())
        return out;
    struct Line {
        int keptCopies = 0;
        QList<qsizetype> free;  // in file order: the first go as doubles, before the copies a merge put after them
    };
    struct Day {
        std::map<QByteArray, Line> lines;
        int kept = 0;
    };
    std::map<QString, Day> days;
    for (const KeptDrill& k : kept)
        if (const QString day = timeOf(k.condition, conditionHistoryLineTime); !day.isEmpty() && day >= firstDay) {
            ++days[day].lines[k.condition].keptCopies;
            ++days[day].kept;
        }
    for (qsizetype i = 0; i < c.lines.size(); ++i)
        if (!c.timeless[size_t(i)] && c.times[size_t(i)] >= firstDay) {
            Line& line = days[c.times[size_t(i)]].lines[c.lines[i]];
            if (c.free[size_t(i)])
                line.free << i;
        }
    for (auto& [day, d] : days) {
        const QList<QByteArray> studyLines = others.value(day);
        const DrillConditions drills(studyLines);
        // A line no drill of the day could have written and no kept drill wrote (changed or written by
        // hand) stands for no drill: the day's lines are counted without it (its further copies with),
        // but for as many such lines as drills whose study lines fit no line of the day (their own lines
        // may be those, their study lines changed by hand).
        QList<QByteArray> dayLines;
        qsizetype extra = 0, couldBeDoubles = 0, strays = 0;
        for (const auto& [bytes, line] : d.lines) {
            dayLines << bytes;
            strays += line.keptCopies == 0 && !line.free.isEmpty() && !drills.anyCouldHaveWritten(bytes);
            extra += line.free.size();
            couldBeDoubles += std::max<qsizetype>(0, line.free.size() - (line.keptCopies > 0 ? 0 : 1));
        }
        if (strays > 0)
            extra -= std::max<qsizetype>(0, strays - drills.fittingNone(dayLines));
        const qsizetype excess = extra - studyLines.size();
        if (excess > 0) {
            for (const auto& [bytes, line] : d.lines) {
                const qsizetype here = std::max<qsizetype>(0, line.free.size() - (line.keptCopies > 0 ? 0 : 1));
                const qsizetype proven = std::clamp<qsizetype>(excess - (couldBeDoubles - here), 0, here);
                for (qsizetype n = 0; n < proven; ++n)
                    out.doubles[size_t(line.free[n])] = true;
            }
        }
        if (studyLines.isEmpty() || (d.kept == 0 && excess <= 0))
            continue;
        // The drills beside the kept ones each given a free line they could have written (a line taken for
        // a double where no other is left); the kept lines those left without one could have written come
        // back, but on a day the cap may have cut, where the lines lacking may be the cap's; on a day lacking
        // more lines than it has kept drills, its lines not all alike, only to drills that tell theirs.
        const bool toldOnly = d.lines.size() > 1 && -excess > d.kept;
        const bool mayBeCut = !lastCutDay.isEmpty() && day <= lastCutDay;
        QList<QByteArray> fileLines, spareLines, candidates;
        QList<qsizetype> spareAt;
        for (const auto& [bytes, line] : d.lines) {
            for (const qsizetype i : line.free) {
                (out.doubles[size_t(i)] ? spareLines : fileLines) << bytes;
                if (out.doubles[size_t(i)])
                    spareAt << i;
            }
            if (line.keptCopies > 0 && !mayBeCut)
                candidates << bytes;
        }
        const DrillConditions::Giving given = drills.give(fileLines, spareLines, candidates, toldOnly);
        for (qsizetype k = 0; k < spareAt.size(); ++k)
            if (given.takenBack[k])
                out.doubles[size_t(spareAt[k])] = false;
        for (qsizetype k = 0; k < candidates.size(); ++k)
            for (qsizetype n = 0; n < given.timesEach[k]; ++n)
                out.added.push_back({day, 0, {}, c.lines.size() + qsizetype(out.added.size()), candidates[k]});
    }
    return out;
}

}  // namespace

HistoryFiles historiesFromKept(const HistoryFiles& files, const QList<KeptDrill>& kept, int conditionCap)
{
    if (kept.isEmpty())
        return files;
    QString first;
    QHash<QByteArray, bool> keptHistory;
    for (const KeptDrill& k : kept) {
        const QString t = timeOf(k.history, studyHistoryLineTime);
        if (!t.isEmpty() && (first.isEmpty() || t < first))
            first = t;
        keptHistory.insert(k.history, true);
    }

    // Study lines tell drills apart: a further copy of a kept drill's line is a double.
    QList<qsizetype> lacking;
    FileLines h = matchKept(files.history, kept, true, studyHistoryLineTime, &lacking);
    takeHandEdits(h, kept, lacking, first);
    std::vector<bool> historyDoubles(size_t(h.lines.size()), false);
    for (qsizetype i = 0; i < h.lines.size(); ++i)
        historyDoubles[size_t(i)] = h.free[size_t(i)] && keptHistory.contains(h.lines[i]);
    HistoryFiles out;
    out.history = inTimeOrder(placeLines(h, kept, studyHistoryLineTime, historyDoubles));

    // The drills of each day beside the kept ones, by their lines in the study history now whole.
    QHash<QByteArray, int> keptLines;
    for (const QByteArray& line : h.drillLine)
        ++keptLines[line];
    QHash<QString, QList<QByteArray>> others;
    for (const QByteArray& line : out.history) {
        if (int& k = keptLines[line]; k > 0) {
            --k;
            continue;
        }
        if (const QString t = timeOf(line, studyHistoryLineTime); !t.isEmpty())
            others[t.left(dayLength)] << line;
    }

    // What the witness gives back can change what it finds next (a line brought back for a drill that
    // could be several may make its day's count prove another a double, the cap may cut lines a round
    // put back and make the file's oldest day one it may have cut): it goes again on its own result
    // until that stays, so that the next sign-in leaves the file as this one does.
    const QString cutByTheDrills = lastDayTheDrillsLetTheCapCut(out.history, conditionCap);
    out.conditions = files.conditions;
    for (int round = 0; round < conditionRounds; ++round) {
        lacking.clear();
        const FileLines c = matchKept(out.conditions, kept, false, conditionHistoryLineTime, &lacking);
        DayLines days = witnessedDays(c, kept, first.left(dayLength), others, lastDayTheCapMayHaveCut(cutByTheDrills, c, conditionCap));
        std::vector<Placed> placed = placeLines(c, kept, conditionHistoryLineTime, days.doubles);
        placed.insert(placed.end(), std::make_move_iterator(days.added.begin()), std::make_move_iterator(days.added.end()));
        QList<QByteArray> conditions = inTimeOrder(std::move(placed));
        // Kept drills' lines put back and in time order, nothing gone and nothing added for another
        // drill, nothing cut: the next round would find the same.
        const bool settled = days.added.empty() && std::none_of(days.doubles.begin(), days.doubles.end(), [](bool d) { return d; })
                          && (conditionCap <= 0 || conditions.size() <= conditionCap);
        if (conditionCap > 0 && conditions.size() > conditionCap)
            conditions.remove(0, conditions.size() - conditionCap);
        const bool same = conditions == out.conditions;
        out.conditions = std::move(conditions);
        if (same || settled)
            break;
    }
    return out;
}

QList<QByteArray> historyLinesInOwnEncoding(const QList<QByteArray>& lines, bool* changed)
{
    static const QByteArray bom("\xEF\xBB\xBF");
    if (changed)
        *changed = false;
    const bool marked = !lines.isEmpty() && lines.first().startsWith(bom);
    QList<QByteArray> unmarked = lines;
    if (marked)
        unmarked.first().remove(0, bom.size());
    // The program's own encoding unless the bytes cannot be it: text in it may be valid UTF-8 as well
    // (half-width katakana in pairs), so only a byte-order mark or bytes it does not decode tell UTF-8.
    bool own = !marked, utf8Valid = true;
    for (const QByteArray& line : unmarked) {
        QString text;
        own = own && platform::decodeCp932(line, text);
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        (void)utf8.decode(line);
        utf8Valid = utf8Valid && !utf8.hasError();
    }
    if (own || !utf8Valid)
        return lines;
    QList<QByteArray> encoded;
    for (const QByteArray& line : unmarked) {
        QByteArray bytes;
        // A character the program's encoding lacks: the line stays in UTF-8, as the editor left it.
        encoded << (platform::encodeCp932(QString::fromUtf8(line), bytes) ? bytes : line);
    }
    if (changed)
        *changed = encoded != lines;
    return encoded;
}
