// What a drill's study line tells of the condition line its save wrote, and which drills of a day lack
// their lines.
#include "study/saving/DrillConditions.h"

#include "platform/files/Cp932.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <random>

namespace {

// The fields both lines carry, the drill's conditions in its last item.
QByteArray shared(char conditions)
{
    return "02  200  100c:0" + QByteArray(50, ' ') + QByteArray("- start -").leftJustified(50)
         + (QByteArray("item ") + conditions).leftJustified(50) + "100100099";
}

// A word table's name in its 11 characters, as the program's encoding writes them.
QByteArray tableField(const char* table)
{
    QByteArray bytes;
    platform::encodeCp932(QString::fromUtf8(table).leftJustified(11), bytes);
    return bytes;
}

QByteArray studyLine(const char* table, char conditions, const QByteArray& lesson = "C:\\lessons|a.lxa")
{
    return "000     2" + tableField(table) + "2026/12/1009:002026/12/1009:3000000" + QByteArray(336, '0')
         + shared(conditions) + "0.5 200.5 10312110" + lesson;
}

QByteArray conditionLine(char course, char conditions, const QByteArray& lesson = "C:\\lessons|a.lxa")
{
    return "2026/12/10" + QByteArray(1, course) + shared(conditions) + QByteArray(25, ' ') + lesson;
}

TEST(DrillConditions, AStudyLineRulesOutOtherConditionsLessonsAndCourses)
{
    struct Case {
        const char* name;
        QByteArray study, condition;
        bool could;
    };
    const Case cases[] = {
        {"its own line", studyLine("JTDIC", 'a'), conditionLine('0', 'a'), true},
        {"other conditions", studyLine("JTDIC", 'a'), conditionLine('0', 'b'), false},
        {"another lesson", studyLine("JTDIC", 'a'), conditionLine('0', 'a', "C:\\lessons|b.lxa"), false},
        {"the other table's course", studyLine("JTDIC", 'a'), conditionLine('1', 'a'), false},
        {"the high-school table's course", studyLine("STDIC", 'a'), conditionLine('1', 'a'), true},
        // Choosing the specialist course leaves the table's name as it was.
        {"the specialist course", studyLine("JTDIC", 'a'), conditionLine('2', 'a'), true},
        {"the specialist course after the high-school table", studyLine("STDIC", 'a'), conditionLine('2', 'a'), true},
        {"a specialist table's name", studyLine("PHYSICS", 'a'), conditionLine('0', 'a'), false},
        {"a specialist table's name, the specialist course", studyLine("PHYSICS", 'a'), conditionLine('2', 'a'), true},
        {"no table's name", studyLine("", 'a'), conditionLine('1', 'a'), true},
        // A save writes the fields whole: a line without them was written or cut by hand.
        {"a line written by hand", studyLine("JTDIC", 'a'), "2026/12/10 a note", false},
        {"a line written by hand, an older version's study line", studyLine("JTDIC", 'a').left(40), "2026/12/10 a note", true},
        {"a study line cut short", "000     2JTDIC", conditionLine('0', 'a'), true},
        // Its fields are found by characters: a table named in double-byte characters moves them by bytes.
        {"a table of double-byte characters", studyLine("専門単語", 'a'), conditionLine('2', 'a'), true},
        {"a table of double-byte characters, other conditions", studyLine("専門単語", 'a'),
         conditionLine('2', 'b'), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DrillConditions({c.study}).couldHaveWritten(0, c.condition), c.could);
    }
}

// What a study line tells is what it holds, whatever the day's lines: cut short inside its conditions
// record (or without the lesson's "|") only its word table's course, cut short inside its word table
// nothing. One that tells its conditions is believed: where the day holds no line of them, it could have
// written none of the day's lines.
TEST(DrillConditions, AStudyLineTellsWhatItHolds)
{
    using T = DrillConditions::Telling;
    const QByteArray full = studyLine("JTDIC", 'a');
    struct Case {
        const char* name;
        QByteArray study;
        T telling;
        bool couldWriteOtherConditions, couldWriteOtherCourse;
    };
    const Case cases[] = {
        {"as a save writes it", full, T::CourseAndFields, false, false},
        {"without the lesson's bar", full.left(full.indexOf('|')), T::Course, true, false},
        {"cut inside its conditions", full.left(450), T::Course, true, false},
        {"an older version's: up to the drill's end", full.left(55), T::Course, true, false},
        {"cut right after its word table", full.left(20), T::Course, true, false},
        {"cut inside its word table", full.left(15), T::Nothing, true, true},
        {"empty", "", T::Nothing, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DrillConditions drills({c.study});
        EXPECT_EQ(drills.telling(0), c.telling);
        EXPECT_TRUE(drills.couldHaveWritten(0, conditionLine('0', 'a')));
        EXPECT_EQ(drills.couldHaveWritten(0, conditionLine('0', 'b')), c.couldWriteOtherConditions);
        EXPECT_EQ(drills.couldHaveWritten(0, conditionLine('1', 'a')), c.couldWriteOtherCourse);
    }
}

// Lines given to a day's drills: a drill without one lacks the kept lines it could have written, as many
// times as such drills can be without one at once; a spare line (taken for a double) goes to a drill
// still without one.
TEST(DrillConditions, DrillsWithoutALineAndTheLinesTheyCouldHaveWritten)
{
    const QByteArray a = conditionLine('0', 'a'), b = conditionLine('0', 'b'), c = conditionLine('0', 'c'),
                     q = conditionLine('0', 'q'), y = conditionLine('0', 'y');
    const QList<QByteArray> aAndB{studyLine("JTDIC", 'a'), studyLine("JTDIC", 'a'), studyLine("JTDIC", 'b')};
    struct Case {
        const char* name;
        QList<QByteArray> drills, fileLines, spareLines, candidates;
        qsizetype lacking;
        QList<qsizetype> timesEach;
        QList<bool> takenBack;
    };
    const Case cases[] = {
        {"every drill has its line", aAndB, {a, a, b}, {}, {a, b}, 0, {0, 0}, {}},
        // The b drill has its line: b does not come back, though the count lacks one.
        {"one of two drills alike without", aAndB, {a, b}, {}, {a, b, c}, 1, {1, 0, 0}, {}},
        // A line changed by hand is no drill's: one drill more lacks its line than the count shows.
        {"a line changed by hand", aAndB, {a, q}, {}, {a, b}, 2, {1, 1}, {}},
        {"a line taken for a double given back", aAndB, {a, b}, {a, b}, {a, b}, 1, {0, 0}, {true, false}},
        {"untold study lines", {"000", "000"}, {a}, {}, {a, b}, 1, {1, 1}, {}},
        // The drill that could have written the candidate is the one left without a line where another
        // drill takes the line both could have written: a specialist line both tables allow.
        {"a line two drills could have written", {studyLine("JTDIC", 'a'), studyLine("STDIC", 'a')}, {conditionLine('2', 'a'), q}, {},
         {a}, 1, {1}, {}},
        // A drill whose conditions no line of the day has lost its line: nothing comes back for it.
        {"a study line of conditions no line has", {studyLine("JTDIC", 'a'), studyLine("JTDIC", 'c')}, {a, q}, {}, {a, b}, 1,
         {0, 0}, {}},
        // A lacks its line a; B (an older version's, telling only its course) has its line b: y, which no
        // drill without a line could have written, does not come back.
        {"a kept line only a drill with its line could have written",
         {studyLine("JTDIC", 'a'), studyLine("JTDIC", 'b').left(40)}, {b}, {}, {a, y}, 1, {1, 0}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DrillConditions::Giving given = DrillConditions(c.drills).give(c.fileLines, c.spareLines, c.candidates);
        EXPECT_EQ(given.lacking, c.lacking);
        EXPECT_EQ(given.timesEach, c.timesEach);
        EXPECT_EQ(given.takenBack, c.spareLines.isEmpty() ? QList<bool>() : c.takenBack);
    }
}

// Every giving of small random days tried: the drills given the most lines; of those givings, the most
// drills that could have written a line left without one at once (of all drills, and of those whose
// study lines tell their conditions). The giving's counts are those.
TEST(DrillConditions, TheGivingIsTheBestOfEveryGiving)
{
    std::mt19937 chance(93);
    auto roll = [&](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(chance)); };
    const char* tables[] = {"JTDIC", "STDIC", "PHYSICS", ""};
    const auto drawStudy = [&] {
        const QByteArray line = studyLine(tables[roll(4)], char('a' + roll(3)));
        const int form = roll(6);
        return form == 0 ? line.left(40) : form == 1 ? line.left(12) : line;
    };
    const auto drawLine = [&]() -> QByteArray {
        const int form = roll(12);
        if (form == 0)
            return "2026/12/10 a note";
        if (form == 1)
            return "2026/12/10" + QByteArray(1, char('0' + roll(3))) + " short";
        QByteArray line = conditionLine(char('0' + roll(3)), char('a' + roll(4)));
        if (form == 2)
            line.replace(11 + 174, 7, "PHYSICS");
        return line;
    };
    for (int round = 0; round < 3000; ++round) {
        SCOPED_TRACE(round);
        QList<QByteArray> study, file, spares, candidates;
        for (int n = 1 + roll(5); n > 0; --n)
            study << drawStudy();
        for (int n = roll(5); n > 0; --n)
            file << drawLine();
        for (int n = roll(3); n > 0; --n)
            spares << (roll(2) && !file.isEmpty() ? file[roll(int(file.size()))] : drawLine());
        for (int n = 1 + roll(3); n > 0; --n)
            candidates << drawLine();
        const DrillConditions drills(study);

        // Every giving: each drill a line it could have written (each copy once) or none.
        const qsizetype n = study.size();
        std::vector<int> at(size_t(n), -1);
        qsizetype most = 0;
        // Per line: the most drills without one that could have written it, of all and of the told ones.
        std::map<QByteArray, qsizetype> without, toldWithout;
        std::function<void(qsizetype, std::vector<bool>&)> each = [&](qsizetype d, std::vector<bool>& used) {
            if (d == n) {
                const qsizetype given = std::count_if(at.begin(), at.end(), [](int j) { return j >= 0; });
                if (given < most)
                    return;
                if (given > most) {
                    without.clear();
                    toldWithout.clear();
                }
                most = given;
                for (const QByteArray& line : spares + candidates) {
                    qsizetype w = 0, told = 0;
                    for (qsizetype k = 0; k < n; ++k) {
                        const bool lacks = at[size_t(k)] < 0 && drills.couldHaveWritten(k, line);
                        w += lacks;
                        told += lacks && drills.telling(k) == DrillConditions::Telling::CourseAndFields;
                    }
                    without[line] = std::max(without[line], w);
                    toldWithout[line] = std::max(toldWithout[line], told);
                }
                return;
            }
            at[size_t(d)] = -1;
            each(d + 1, used);
            for (qsizetype j = 0; j < file.size(); ++j)
                if (!used[size_t(j)] && drills.couldHaveWritten(d, file[j])) {
                    used[size_t(j)] = true;
                    at[size_t(d)] = int(j);
                    each(d + 1, used);
                    used[size_t(j)] = false;
                }
            at[size_t(d)] = -1;
        };
        std::vector<bool> used(size_t(file.size()), false);
        each(0, used);

        // Which lines some drill could have written, and how many drills could have written none.
        qsizetype none = 0;
        for (qsizetype k = 0; k < n; ++k)
            none += std::none_of(file.begin(), file.end(), [&](const QByteArray& line) { return drills.couldHaveWritten(k, line); });
        EXPECT_EQ(drills.fittingNone(file), none);
        for (const QByteArray& line : file + candidates) {
            bool any = false;
            for (qsizetype k = 0; k < n; ++k)
                any = any || drills.couldHaveWritten(k, line);
            EXPECT_EQ(drills.anyCouldHaveWritten(line), any);
        }
        for (const bool toldOnly : {false, true}) {
            SCOPED_TRACE(toldOnly ? "told drills only" : "every drill");
            const DrillConditions::Giving given = drills.give(file, spares, candidates, toldOnly);
            EXPECT_EQ(given.lacking, n - most);
            std::map<QByteArray, qsizetype> left = toldOnly ? toldWithout : without, back;
            const std::map<QByteArray, qsizetype> mostWithout = left;
            for (qsizetype i = 0; i < spares.size(); ++i) {
                const bool taken = left[spares[i]] > 0;
                left[spares[i]] -= taken;
                back[spares[i]] += taken;
                EXPECT_EQ(given.takenBack.value(i), taken) << "spare " << i;
            }
            for (qsizetype c = 0; c < candidates.size(); ++c)
                EXPECT_EQ(given.timesEach.value(c), std::max<qsizetype>(0, mostWithout.at(candidates[c]) - back[candidates[c]])) << "candidate " << c;
        }
        if (HasFailure())
            return;
    }
}

}  // namespace
