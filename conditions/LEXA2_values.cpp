// The conditions screen's value boxes: memory state, levels, read counts, review cycle and target times.
#include "conditions/LEXA2.h"

#include "conditions/ConditionValues.h"
#include "study/state/PracticeConditions.h"

using namespace platform;

void LEXA2::Option7_Click(int Index) { practiceConditions.condMemoryMode = memoryModeOf(Index); }

// Writes a corrected text back only when checkLevel gives one, and stores checkLevel's stored text
// in the field; levelTo marks the upper-limit box.
static void checkLevelBox(TextBox* box, QString& field, bool levelTo)
{
    const LevelCheck check = checkLevel(box->Text(), levelTo);
    if (check.replacement)
        box->setText(*check.replacement);
    field = check.stored;
}

void LEXA2::Text6_Change() { checkLevelBox(Text6, practiceConditions.condLevelFrom, false); }
void LEXA2::Text7_Change() { checkLevelBox(Text7, practiceConditions.condLevelTo, true); }

// One check sets three things: the numeric count, the up-down step and the stored text.
static void checkReadCountBox(TextBox* box, UpDown* upDown, int& value, QString& stored)
{
    const ReadCountCheck check = checkReadCount(box->Text());
    if (check.replacement)
        box->setText(*check.replacement);
    value = check.value;
    upDown->setIncrement(check.increment);
    stored = check.stored;
}

void LEXA2::Text9_Change()
{
    PracticeConditions& c = practiceConditions;
    checkReadCountBox(Text9, UpDown5, c.maxReadWords, c.condMaxReadWords);
}

void LEXA2::Text10_Change()
{
    PracticeConditions& c = practiceConditions;
    checkReadCountBox(Text10, UpDown6, c.maxReadSentences, c.condMaxReadSentences);
}

// On leaving the box, its text is normalised by readCountOnLeave and written back only when it
// differs.
static void leaveReadCountBox(TextBox* box)
{
    const QString shown = readCountOnLeave(box->Text());
    if (shown != box->Text())
        box->setText(shown);
}

void LEXA2::Text9_LostFocus() { leaveReadCountBox(Text9); }
void LEXA2::Text10_LostFocus() { leaveReadCountBox(Text10); }

// Puts 3 in the review-cycle box, whose Change handler checks and stores it.
void LEXA2::Command3_Click() { Text8->setText(QStringLiteral("3")); }

void LEXA2::Text8_Change()
{
    PracticeConditions& c = practiceConditions;
    // The check gets the current cycle along with the text; the up-down is then set to whatever
    // cycle was kept.
    const ReviewCycleCheck check = checkReviewCycle(Text8->Text(), c.reviewCycle);
    c.reviewCycle = check.reviewCycle;
    if (check.replacement)
        Text8->setText(*check.replacement);
    UpDown1->setValue(c.reviewCycle);
}

// The check function picks the rule: checkFactorA for the A boxes and checkConstantB for the B
// boxes, each used for both sentences and words.
static void checkTimeBox(TextBox* box, UpDown* upDown, float& field, TimeCheck (*check)(const QString&, float))
{
    const TimeCheck result = check(box->Text(), field);
    field = result.value;
    if (result.replacement)
        box->setText(*result.replacement);
    upDown->setValue(result.upDown);
}

void LEXA2::Text11_Change() { checkTimeBox(Text11, UpDown7, practiceConditions.targetTimeSentenceA, checkFactorA); }
void LEXA2::Text13_Change() { checkTimeBox(Text13, UpDown9, practiceConditions.targetTimeWordA, checkFactorA); }
void LEXA2::Text12_Change() { checkTimeBox(Text12, UpDown8, practiceConditions.targetTimeSentenceB, checkConstantB); }
void LEXA2::Text14_Change() { checkTimeBox(Text14, UpDown10, practiceConditions.targetTimeWordB, checkConstantB); }

static void followBuddy(TextBox* buddy, TextBox* factorBox)
{
    // The factor box is overwritten only when factorTextFromBuddy yields a text.
    if (const auto text = factorTextFromBuddy(buddy->Text()))
        factorBox->setText(*text);
}

void LEXA2::Text15_Change() { followBuddy(Text15, Text11); }
void LEXA2::Text16_Change() { followBuddy(Text16, Text13); }

// Writes default values into four boxes; their Change handlers check and store them, and Text15
// and Text16 pass theirs on to Text11 and Text13 through followBuddy.
void LEXA2::Command2_Click()
{
    Text15->setText(QStringLiteral("50"));
    Text12->setText(QStringLiteral("20"));
    Text16->setText(QStringLiteral("50"));
    Text14->setText(QStringLiteral("10"));
}
