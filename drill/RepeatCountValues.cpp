// Checks of the repeat-count boxes.
#include "drill/RepeatCountValues.h"

#include "platform/text/VbText.h"

using namespace platform;

RepeatCountCheck checkRepeatCount(const QString& text, int valid, int upper)
{
    RepeatCountCheck check;
    check.valid = valid;
    const double number = Val(text);
    // IsNumeric refuses text such as "3x" that Val would read as 3. The range is checked before
    // rounding, so "0.6" is refused while "2.5" becomes 2.
    if (IsNumeric(text) && number >= 1 && number <= upper)
        check.valid = int(roundHalfEven(number));
    else
        check.replacement = CStr(valid);
    return check;
}

int repeatCountOf(const QString& text) { return int(roundHalfEven(Val(text))); }
