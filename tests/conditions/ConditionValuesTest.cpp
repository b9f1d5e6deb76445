// Keystroke checks of the value boxes on the conditions screen.
#include "conditions/ConditionValues.h"
#include "study/records/ConditionsRecord.h"
#include "study/state/PracticeConditions.h"

#include <gtest/gtest.h>

TEST(ConditionValues, LevelBoxes)
{
    struct Case { QString text; bool to; QString replacement; QString stored; };
    // Stored is always two digits. An empty or non-numeric 'to' box is refilled with 9 and a
    // 'from' box with 0. '123' keeps its first two digits with no replacement.
    const Case cases[] = {
        {"3", false, "", "03"}, {"10", true, "", "10"}, {"", false, "0", "00"}, {"", true, "9", "09"},
        {"x", true, "9", "09"}, {"0", true, "", "00"}, {"123", false, "", "12"},
    };
    for (const Case& c : cases) {
        const LevelCheck check = checkLevel(c.text, c.to);
        EXPECT_EQ(check.replacement.value_or(""), c.replacement) << c.text.toStdString();
        EXPECT_EQ(check.stored, c.stored) << c.text.toStdString();
    }
}

TEST(ConditionValues, ReadCountWhileTyping)
{
    struct Case { QString text; QString replacement; int value; int increment; QString stored; };
    // Increment is 10 up to 100 and 100 above it. Stored is the typed text padded or cut to five
    // characters. Only values above 24990 are replaced while typing.
    const Case cases[] = {
        {"2", "", 2, 10, "2    "},
        {"2500", "", 2500, 100, "2500 "},
        {"25000", "24990", 24990, 100, "24990"},
        {"100", "", 100, 10, "100  "},
        {"101", "", 101, 100, "101  "},
        {"100.5", "", 100, 10, "100.5"},  // halves go to the even neighbour
        {"101.5", "", 102, 100, "101.5"},
        {"abc", "", 0, 10, "abc  "},       // held as typed until the box is left
        {"-99999", "", -32768, 10, "-9999"},
    };
    // Value rounds halves to the even neighbour, so 100.5 gives 100 and 101.5 gives 102.
    for (const Case& c : cases) {
        const ReadCountCheck check = checkReadCount(c.text);
        EXPECT_EQ(check.replacement.value_or(""), c.replacement) << c.text.toStdString();
        EXPECT_EQ(check.value, c.value) << c.text.toStdString();
        EXPECT_EQ(check.increment, c.increment) << c.text.toStdString();
        EXPECT_EQ(check.stored, c.stored) << c.text.toStdString();
    }
}

TEST(ConditionValues, ReadCountOnLeavingTheBox)
{
    // On leaving, anything under 10, empty or non-numeric shows 10. Leading zeros and trailing
    // letters are dropped, and values above 24990 show 24990.
    const std::pair<QString, QString> cases[] = {
        {"5", "10"}, {"10", "10"}, {"", "10"}, {"abc", "10"}, {"0150", "150"}, {"300abc", "300"},
        {"24990", "24990"}, {"30000", "24990"}, {"11", "11"},
    };
    for (const auto& [text, shown] : cases)
        EXPECT_EQ(readCountOnLeave(text), shown) << text.toStdString();
}

TEST(ConditionValues, ReviewCycle)
{
    struct Case { QString text; QString replacement; int cycle; };
    // Cycles 0..9 are accepted, rounded half to even. Anything else is replaced by the current
    // cycle, passed here as 3.
    const Case cases[] = {
        {"5", "", 5}, {"0", "", 0}, {"9", "", 9}, {"2.5", "", 2}, {"3.5", "", 4},
        {"10", "3", 3}, {"", "3", 3}, {"-1", "3", 3}, {"a", "3", 3},
    };
    for (const Case& c : cases) {
        const ReviewCycleCheck check = checkReviewCycle(c.text, 3);
        EXPECT_EQ(check.replacement.value_or(""), c.replacement) << c.text.toStdString();
        EXPECT_EQ(check.reviewCycle, c.cycle) << c.text.toStdString();
    }
}

TEST(ConditionValues, TargetTimes)
{
    struct Case { bool factorA; QString text; float current; QString replacement; float value; int upDown; };
    // In these cases factor A takes 0.1 to 10 and constant B takes 1 to 99; a refused text shows
    // the current value in short form. upDown is the value times 100 for A (0.333 gives 33) and
    // the whole seconds for B (12.5 gives 12).
    const Case cases[] = {
        {true, "0.05", 0.5f, "0.5", 0.5f, 50},
        {true, "10", 0.5f, "", 10.f, 1000},
        {true, "10.01", 0.35f, "0.35", 0.35f, 35},
        {true, "0.1", 0.5f, "", 0.1f, 10},
        {true, "0", 0.5f, "0.5", 0.5f, 50},     // a lone 0 while typing is replaced
        {true, "", 1.25f, "1.25", 1.25f, 125},
        {true, "0.333", 0.5f, "", 0.333f, 33},
        {false, "0.5", 20.f, "20", 20.f, 20},
        {false, "99", 20.f, "", 99.f, 99},
        {false, "100", 10.f, "10", 10.f, 10},
        {false, "12.5", 10.f, "", 12.5f, 12},
    };
    for (const Case& c : cases) {
        const TimeCheck check = c.factorA ? checkFactorA(c.text, c.current) : checkConstantB(c.text, c.current);
        EXPECT_EQ(check.replacement.value_or(""), c.replacement) << c.text.toStdString();
        EXPECT_FLOAT_EQ(check.value, c.value) << c.text.toStdString();
        EXPECT_EQ(check.upDown, c.upDown) << c.text.toStdString();
    }
}

TEST(ConditionValues, HiddenBuddyOfFactorA)
{
    // The spin position is divided by 100 and shown in short form. Empty or non-numeric text gives
    // no value.
    EXPECT_EQ(factorTextFromBuddy("50").value_or("-"), "0.5");
    EXPECT_EQ(factorTextFromBuddy("35").value_or("-"), "0.35");
    EXPECT_EQ(factorTextFromBuddy("1000").value_or("-"), "10");
    EXPECT_FALSE(factorTextFromBuddy("").has_value());
    EXPECT_FALSE(factorTextFromBuddy("5x").has_value());
}

// The largest factor A the screen accepts must fit the record's four characters: every later field
// keeps its place when the record is read back.
TEST(ConditionValues, LargestFactorARoundTripsThroughTheRecord)
{
    // Writes the shared practiceConditions that makeConditionsRecord reads and
    // applyConditionsRecord fills, so it is restored at the end.
    const PracticeConditions saved = practiceConditions;
    // '9.995' must also pass the check. Read back, A has to lie within 0.006 of the typed value.
    for (const QString& typed : {QStringLiteral("10"), QStringLiteral("9.995"), QStringLiteral("9.99")}) {
        const TimeCheck a = checkFactorA(typed, 0.5f);
        ASSERT_FALSE(a.replacement.has_value());
        auto& c = practiceConditions;
        // Each pass starts from defaults so that no field carries over from the previous typed
        // value.
        c = PracticeConditions{};
        c.condFlag = "0"; c.condMethod = "2"; c.condMaxReadWords = "200  "; c.condMaxReadSentences = "100  ";
        c.condDrive = "c:"; c.condStartMode = "0"; c.condStartItem = QString(50, u' ');
        c.lastRunFirstItem = QString(50, u' '); c.lastRunFinalItem = QString(50, u' ');
        c.condMemoryMode = "1"; c.condLevelFrom = "00"; c.condLevelTo = "10";
        c.condLevel2From = "00"; c.condLevel2To = "99";
        c.targetTimeSentenceA = a.value; c.targetTimeWordA = a.value;
        c.targetTimeSentenceB = 20; c.targetTimeWordB = 10; c.reviewCycle = 7;
        c.compareCase = "1"; c.lessonFolder = "C:\\lessons"; c.lessonFileName = "unit1.txt";
        makeConditionsRecord();
        const QString record = c.condRecord;
        // Cleared again before reading, so every value checked below can only come from the
        // record.
        c = PracticeConditions{};
        applyConditionsRecord(record);
        EXPECT_NEAR(c.targetTimeSentenceA, a.value, 0.006) << typed.toStdString();
        EXPECT_NEAR(c.targetTimeWordA, a.value, 0.006) << typed.toStdString();
        // The fields after A are checked to confirm that a widest A did not shift their positions.
        EXPECT_FLOAT_EQ(c.targetTimeSentenceB, 20);
        EXPECT_FLOAT_EQ(c.targetTimeWordB, 10);
        EXPECT_EQ(c.reviewCycle, 7);
        EXPECT_EQ(c.compareCase, "1");
        EXPECT_EQ(c.lessonFileName, "unit1.txt");
    }
    practiceConditions = saved;
}
