// What a drill's study line tells of the condition line its save wrote, and which drills of a day lack
// their lines.
#include "study/saving/DrillConditions.h"

#include <gtest/gtest.h>

namespace {

// The fields both lines carry, the drill's conditions in its last item.
QByteArray shared(char conditions)
{
    return "02  200  100c:0" + QByteArray(50, ' ') + QByteArray("- start -").leftJustified(50)
         + (QByteArray("item ") + conditions).leftJustified(50) + "100100099";
}

QByteArray studyLine(const char* table, char conditions, const QByteArray& lesson = "C:\\lessons|a.lxa")
{
    return "000     2" + QByteArray(table).leftJustified(11) + "2026/12/1009:002026/12/1009:3000000" + QByteArray(336, '0')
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
        char course = '0';  // of the drill's own line
    };
    const QByteArray own = conditionLine('0', 'a');
    const Case cases[] = {
        {"its own line", studyLine("JTDIC", 'a'), own, true},
        {"other conditions", studyLine("JTDIC", 'a'), conditionLine('0', 'b'), false},
        {"another lesson", studyLine("JTDIC", 'a'), conditionLine('0', 'a', "C:\\lessons|b.lxa"), false},
        {"the other table's course", studyLine("JTDIC", 'a'), conditionLine('1', 'a'), false},
        {"the high-school table's course", studyLine("STDIC", 'a'), conditionLine('1', 'a'), true},
        // Choosing the specialist course leaves the table's name as it was.
        {"the specialist course", studyLine("JTDIC", 'a'), conditionLine('2', 'a'), true},
        {"a specialist table's name", studyLine("PHYSICS", 'a'), conditionLine('0', 'a'), false, '2'},
        {"no table's name", studyLine("", 'a'), conditionLine('1', 'a'), true},
        {"a line written by hand", studyLine("JTDIC", 'a'), "2026/12/10 a note", true},
        {"a study line cut short", "000     2JTDIC", own, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The day holds the drill's own line, so that the study line tells all it can.
        EXPECT_EQ(DrillConditions({c.study}, {conditionLine(c.course, 'a'), c.condition}).couldHaveWritten(0, c.condition), c.could);
    }
}

// A study line that rules out every line of the day tells less: first without its table's course, then
// without its fields, then nothing.
TEST(DrillConditions, AStudyLineThatFitsNoLineOfTheDayTellsLess)
{
    const QByteArray study = studyLine("JTDIC", 'a');
    const DrillConditions courseGone(QList<QByteArray>{study}, {conditionLine('1', 'a'), conditionLine('1', 'b')});
    EXPECT_TRUE(courseGone.couldHaveWritten(0, conditionLine('1', 'a')));
    EXPECT_FALSE(courseGone.couldHaveWritten(0, conditionLine('1', 'b')));
    const DrillConditions fieldsGone(QList<QByteArray>{study}, {conditionLine('0', 'b'), conditionLine('1', 'c')});
    EXPECT_TRUE(fieldsGone.couldHaveWritten(0, conditionLine('0', 'b')));
    EXPECT_FALSE(fieldsGone.couldHaveWritten(0, conditionLine('1', 'c')));
    const DrillConditions nothing(QList<QByteArray>{study}, {conditionLine('1', 'c')});
    EXPECT_TRUE(nothing.couldHaveWritten(0, conditionLine('1', 'c')));
}

// Lines given to a day's drills: a drill without one lacks the kept lines it could have written, as many
// times as such drills can be without one at once; a spare line (taken for a double) goes to a drill
// still without one.
TEST(DrillConditions, DrillsWithoutALineAndTheLinesTheyCouldHaveWritten)
{
    const QByteArray a = conditionLine('0', 'a'), b = conditionLine('0', 'b'), c = conditionLine('0', 'c'),
                     q = conditionLine('0', 'q');
    const QList<QByteArray> aAndB{studyLine("JTDIC", 'a'), studyLine("JTDIC", 'a'), studyLine("JTDIC", 'b')};
    struct Case {
        const char* name;
        QList<QByteArray> drills, fileLines, spareLines, candidates;
        qsizetype byCount;
        qsizetype lacking;
        QList<qsizetype> timesEach;
        QList<bool> takenBack;
    };
    const Case cases[] = {
        {"every drill has its line", aAndB, {a, a, b}, {}, {a, b}, 0, 0, {0, 0}, {}},
        // The line lacking is one of the drills alike's; the other drill's line given may be a double,
        // the count alone cannot tell. No drill could have written c.
        {"one of two drills alike without", aAndB, {a, b}, {}, {a, b, c}, 1, 1, {1, 1, 0}, {}},
        // A line changed by hand is no drill's: one drill more lacks its line than the count shows.
        {"a line changed by hand", aAndB, {a, q}, {}, {a, b}, 1, 2, {1, 1}, {}},
        {"a line taken for a double given back", aAndB, {a, b}, {a, b}, {a, b}, -1, 1, {0, 0}, {true, false}},
        {"untold study lines", {"000", "000"}, {a}, {}, {a, b}, 1, 1, {1, 1}, {}},
        // The drill that could have written the candidate is the one left without a line where another
        // drill takes the line both could have written: a specialist line both tables allow.
        {"a line two drills could have written", {studyLine("JTDIC", 'a'), studyLine("STDIC", 'a')}, {conditionLine('2', 'a'), q}, {},
         {a}, 0, 1, {1}, {}},
        // A study line that fits no line of the day tells nothing: its drill may have written the line
        // changed by hand.
        {"a study line of conditions no line has", {studyLine("JTDIC", 'a'), studyLine("JTDIC", 'c')}, {a, q}, {}, {a, b},
         0, 0, {0, 0}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QList<QByteArray> day = c.fileLines + c.spareLines + c.candidates;
        const DrillConditions::Giving given = DrillConditions(c.drills, day).give(c.fileLines, c.spareLines, c.candidates, c.byCount);
        EXPECT_EQ(given.lacking, c.lacking);
        EXPECT_EQ(given.timesEach, c.timesEach);
        EXPECT_EQ(given.takenBack, c.spareLines.isEmpty() ? QList<bool>() : c.takenBack);
    }
}

}  // namespace
