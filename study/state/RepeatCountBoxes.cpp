/*
 * Decides whether a repeat-count box's text is accepted and turns it into a count.
 * applyRepeatCountBox chains that check with the box and its spin button, carrying the accepted
 * count from one change to the next.
 */
#include "study/state/RepeatCountBoxes.h"

#include "platform/controls/TextBox.h"
#include "platform/controls/Common.h"
#include "platform/text/VbText.h"

#include <algorithm>

RepeatCountCheck checkRepeatCount(const QString& text, int accepted, int upper)
{
    if (platform::IsNumeric(text)) {
        const double value = platform::Val(text);
        // The range test uses the unrounded value: '0.6' is refused even though it would round to
        // 1.
        if (value >= 1 && value <= upper)
            return {std::nullopt, repeatCountOf(text)};
    }
    return {QString::number(accepted), accepted};
}

int repeatCountOf(const QString& text)
{
    return int(platform::roundHalfEven(platform::Val(text)));
}

int repeatCountInRange(int stored, int upper)
{
    return std::clamp(stored, 1, upper);
}

void applyRepeatCountBox(platform::TextBox& box, platform::UpDown& upDown, int& accepted, int upper)
{
    const RepeatCountCheck check = checkRepeatCount(box.Text(), accepted, upper);
    accepted = check.accepted;
    if (check.replacement)
        box.setText(*check.replacement);
    upDown.setValue(accepted);
}
