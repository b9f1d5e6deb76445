// The condition lines a day's drills could have written, by their study lines.
#include "study/saving/DrillConditions.h"

#include "platform/files/Cp932.h"

#include <QHash>

#include <algorithm>

namespace {

// A condition line: its day, its course, the fields from the flag to the second level range, the
// specialist table's name, then the lesson folder, "|" and the lesson file.
constexpr qsizetype courseAt = 10;
constexpr qsizetype sharedAt = 11;
constexpr qsizetype sharedLength = 174;
constexpr qsizetype specialistLength = 25;
// A study line: the word table's name after the learner's ID and the record's state; its conditions
// record ends in the shared fields, the target times, the repeat counts and the compare mode (digits),
// and the lesson. Both lines are compared as the same encoder wrote them, byte for byte, their fields
// found by characters.
constexpr qsizetype tableAt = 9;
constexpr qsizetype tableLength = 11;
constexpr qsizetype afterShared = 18;

DrillConditions::Condition conditionOf(const QByteArray& line)
{
    DrillConditions::Condition c;
    if (line.size() > courseAt && line[courseAt] >= '0' && line[courseAt] <= '2') {
        c.course = true;
        c.courseCode = line[courseAt];
    }
    const qsizetype sharedEnd = platform::cp932CharactersEnd(line, sharedAt, sharedLength);
    const qsizetype lessonAt = sharedEnd < 0 ? -1 : platform::cp932CharactersEnd(line, sharedEnd, specialistLength);
    if (lessonAt >= 0 && line.indexOf('|', lessonAt) >= 0) {
        c.fields = true;
        c.shared = line.mid(sharedAt, sharedEnd - sharedAt);
        c.lesson = line.mid(lessonAt);
    }
    return c;
}

// The courses a study line's word table can be of. Choosing the junior-high or high-school course
// names its table; the specialist course leaves the name as it was, so either table may stand in a
// specialist drill's line too. Another name is the specialist table's, no name tells nothing.
DrillConditions::Study studyOf(const QByteArray& line)
{
    DrillConditions::Study s;
    const qsizetype tableEnd = platform::cp932CharactersEnd(line, tableAt, tableLength);
    if (tableEnd < 0)
        return s;
    s.read = true;
    s.text = line;
    const QByteArray table = line.mid(tableAt, tableEnd - tableAt).trimmed();
    s.courses = table == "JTDIC" ? "02" : table == "STDIC" ? "12" : table.isEmpty() ? "" : "2";
    return s;
}

}  // namespace

bool DrillConditions::fits(const Study& study, const Condition& condition, Telling telling)
{
    if (!study.read || telling == Telling::Nothing)
        return true;
    const bool course = telling == Telling::CourseAndFields || telling == Telling::Course;
    const bool fields = telling == Telling::CourseAndFields || telling == Telling::Fields;
    if (course && condition.course && !study.courses.isEmpty() && !study.courses.contains(condition.courseCode))
        return false;
    if (fields && condition.fields) {
        const QByteArray& s = study.text;
        const qsizetype sharedEnd = s.size() - condition.lesson.size() - afterShared;
        if (!s.endsWith(condition.lesson) || sharedEnd < condition.shared.size()
            || QByteArrayView(s).sliced(sharedEnd - condition.shared.size(), condition.shared.size()) != condition.shared)
            return false;
    }
    return true;
}

DrillConditions::DrillConditions(const QList<QByteArray>& studyLines, const QList<QByteArray>& dayLines)
{
    for (const QByteArray& line : dayLines)
        if (!day_.contains(line))
            day_.insert(line, conditionOf(line));
    for (const QByteArray& line : studyLines) {
        Drill d{studyOf(line), Telling::Nothing};
        for (const Telling t : {Telling::CourseAndFields, Telling::Fields, Telling::Course})
            if (std::any_of(day_.cbegin(), day_.cend(), [&](const Condition& c) { return fits(d.study, c, t); })) {
                d.telling = t;
                break;
            }
        drills_.push_back(std::move(d));
    }
}

DrillConditions::Condition DrillConditions::conditionOfLine(const QByteArray& line) const
{
    const auto known = day_.constFind(line);
    return known != day_.cend() ? *known : conditionOf(line);
}

bool DrillConditions::couldHaveWritten(qsizetype drill, const QByteArray& conditionLine) const
{
    const Drill& d = drills_[size_t(drill)];
    return fits(d.study, conditionOfLine(conditionLine), d.telling);
}

namespace {

// Lines given to drills by augmenting paths: a drill once given a line keeps one, and a line once given
// stays given, so what is given first is given as fully as it can be.
struct LineGiving {
    const std::vector<std::vector<size_t>>& linesOf;  // per drill, the lines it could have written
    std::vector<bool> usable;
    std::vector<qsizetype> drillOfLine;
    std::vector<bool> given, seen;

    LineGiving(const std::vector<std::vector<size_t>>& linesOf, std::vector<bool> usable)
        : linesOf(linesOf), usable(std::move(usable)), drillOfLine(this->usable.size(), -1), given(linesOf.size(), false)
    {
    }
    // Gives drill `d` a line where one can be had.
    void give(size_t d)
    {
        seen.assign(usable.size(), false);
        given[d] = given[d] || augment(d);
    }
    bool augment(size_t d)
    {
        for (const size_t j : linesOf[d]) {
            if (!usable[j] || seen[j])
                continue;
            seen[j] = true;
            if (drillOfLine[j] < 0 || augment(size_t(drillOfLine[j]))) {
                drillOfLine[j] = qsizetype(d);
                return true;
            }
        }
        return false;
    }
};

}  // namespace

DrillConditions::Giving DrillConditions::give(const QList<QByteArray>& fileLines, const QList<QByteArray>& spareLines,
                                              const QList<QByteArray>& candidates, qsizetype lackingByCount) const
{
    Giving out;
    out.takenBack = QList<bool>(spareLines.size(), false);
    out.timesEach = QList<qsizetype>(candidates.size(), 0);
    const size_t n = drills_.size(), files = size_t(fileLines.size()), m = files + size_t(spareLines.size());
    if (n == 0)
        return out;
    // Which line each drill could have written, each distinct line read once.
    const QList<QByteArray> lines = fileLines + spareLines;
    std::vector<Condition> read;
    read.reserve(m);
    for (const QByteArray& line : lines)
        read.push_back(conditionOfLine(line));
    std::vector<std::vector<size_t>> linesOf(n);
    for (size_t d = 0; d < n; ++d)
        for (size_t j = 0; j < m; ++j)
            if (fits(drills_[d].study, read[j], drills_[d].telling))
                linesOf[d].push_back(j);

    // The most drills that could have written `line` left without a line of those `usable` at once: the
    // drills that could not have written it are given lines first.
    const auto mostWithout = [&](const Condition& line, const std::vector<bool>& usable) {
        std::vector<bool> couldHave(n);
        for (size_t d = 0; d < n; ++d)
            couldHave[d] = fits(drills_[d].study, line, drills_[d].telling);
        LineGiving giving(linesOf, usable);
        for (const bool pass : {false, true})
            for (size_t d = 0; d < n; ++d)
                if (couldHave[d] == pass)
                    giving.give(d);
        qsizetype without = 0;
        for (size_t d = 0; d < n; ++d)
            without += couldHave[d] && !giving.given[d];
        return std::pair{without, qsizetype(std::count(couldHave.begin(), couldHave.end(), true))};
    };

    // Drills are given the file's lines. A spare line is taken back as many times as drills that could
    // have written it can be left without one of those at once, and a candidate comes back as many
    // times, less its spare lines taken back, and no fewer than the count lacks where as many drills
    // could have written it: where the study lines do not tell which line a drill lacks, every line it
    // could be.
    std::vector<bool> fileOnly(m, false);
    std::fill(fileOnly.begin(), fileOnly.begin() + qsizetype(files), true);
    LineGiving lines0(linesOf, fileOnly);
    for (size_t d = 0; d < n; ++d)
        lines0.give(d);
    out.lacking = std::count(lines0.given.begin(), lines0.given.end(), false);
    // (The count of the day's lines lacks no more than the drills left without one.)
    if (out.lacking == 0)
        return out;
    QHash<QByteArray, qsizetype> takeBack, takenBack;
    for (size_t j = files; j < m; ++j)
        if (!takeBack.contains(lines[qsizetype(j)]))
            takeBack.insert(lines[qsizetype(j)], mostWithout(read[j], fileOnly).first);
    for (size_t j = files; j < m; ++j)
        if (qsizetype& left = takeBack[lines[qsizetype(j)]]; left > 0) {
            --left;
            ++takenBack[lines[qsizetype(j)]];
            out.takenBack[qsizetype(j - files)] = true;
        }
    for (qsizetype c = 0; c < candidates.size(); ++c) {
        const auto [without, could] = mostWithout(conditionOfLine(candidates[c]), fileOnly);
        out.timesEach[c] = std::max(without - takenBack.value(candidates[c]), std::min(lackingByCount, could));
    }
    return out;
}
