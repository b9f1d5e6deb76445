// Checks of the value boxes of the conditions screen, free of widgets.
#include "conditions/ConditionValues.h"

#include "conditions/ConditionsModel.h"
#include "platform/text/VbText.h"
#include "study/records/HistoryLineLayout.h"

#include <algorithm>
#include <cmath>

using namespace platform;

LevelCheck checkLevel(const QString& text, bool levelTo)
{
    LevelCheck check;
    QString effective = text;
    // Empty or non-numeric text is replaced, so the box then shows 0 or 9.
    if (!IsNumeric(text)) {
        effective = levelTo ? QStringLiteral("9") : QStringLiteral("0");
        check.replacement = effective;
    }
    // Format pads and Left cuts to two characters: "7" gives "07", and "123" gives "12".
    check.stored = Left(Format(Val(effective), QStringLiteral("00")), 2);
    return check;
}

// One check serves the word and the sentence read counts, so their fields are of one width.
static_assert(sharedConditionFields::maxReadSentences.width == sharedConditionFields::maxReadWords.width);

ReadCountCheck checkReadCount(const QString& text)
{
    ReadCountCheck check;
    QString effective = text;
    // Only the upper bound is enforced while typing; the lower bound waits for readCountOnLeave.
    if (Val(text) >= readCountMaximum) {
        effective = QString::number(readCountMaximum);
        check.replacement = effective;
    }
    // The field is 16-bit: a text below its range is held as its lowest value until the box is left.
    const double number = std::max(Val(effective), -32768.0);
    check.value = int(roundHalfEven(number));
    // 150 gives a step of 100, while 100 itself gives 10.
    check.increment = check.value > 100 ? 100 : 10;
    check.stored = fixedWidth(effective, sharedConditionFields::maxReadWords.width);
    return check;
}

QString readCountOnLeave(const QString& text)
{
    double number = Val(text);
    // 5 gives "10", and 30000 gives "24990".
    if (number <= readCountMinimum)
        number = readCountMinimum;
    if (number >= readCountMaximum)
        number = readCountMaximum;
    return CStr(number);
}

ReviewCycleCheck checkReviewCycle(const QString& text, int current)
{
    ReviewCycleCheck check;
    check.reviewCycle = current;
    const double number = Val(text);
    // Half-even rounding makes 2.5 give 2. Anything outside 0..9 keeps `current` and shows it in
    // the box again.
    if (IsNumeric(text) && number >= 0 && number <= 9)
        check.reviewCycle = int(roundHalfEven(number));
    else
        check.replacement = CStr(current);
    return check;
}

static TimeCheck checkTime(const QString& text, float current, double lowest, double highest, double scale)
{
    TimeCheck check;
    check.value = current;
    const double number = Val(text);
    if (IsNumeric(text) && number >= lowest && number <= highest)
        check.value = float(number);
    else
        check.replacement = shortNumber(current);
    // A of 1.25 gives an up-down value of 125, while B is taken as is.
    check.upDown = int(roundHalfEven(double(check.value) * scale));
    return check;
}

TimeCheck checkFactorA(const QString& text, float current)
{
    return checkTime(text, current, 0.1, 10, 100);
}

TimeCheck checkConstantB(const QString& text, float current)
{
    return checkTime(text, current, 1, 99, 1);
}

std::optional<QString> factorTextFromBuddy(const QString& buddyText)
{
    if (!IsNumeric(buddyText))
        return std::nullopt;
    // A buddy text of "125" gives "1.25".
    return CStr(Val(buddyText) / 100);
}

QString memoryModeOf(int index)
{
    // Out-of-range indexes are clamped: 7 gives "5", and -1 gives "0".
    return QString::number(std::clamp(index, 0, 5));
}
