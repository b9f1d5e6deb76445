// The repeat-count dialog's checks.
#include "review/RepeatCountValues.h"

#include "platform/text/VbText.h"

#include <algorithm>

RepeatCountCheck checkRepeatCount(const QString& text, int lastAccepted, int maximum)
{
    // IsNumeric comes first so Val only reads text accepted whole; with maximum 5, "0", "6" or
    // "abc" with last accepted 2 gives replacement "2" and 2.
    if (platform::IsNumeric(text)) {
        const double value = platform::Val(text);
        if (value >= 1 && value <= maximum)
            return {std::nullopt, repeatCountOf(text)};
    }
    return {QString::number(lastAccepted), lastAccepted};
}

int repeatCountOf(const QString& text)
{
    return int(platform::roundHalfEven(platform::Val(text)));
}

int repeatCountInRange(int stored, int maximum)
{
    // Stored 0 gives 1; stored 9 with maximum 5 gives 5.
    return std::clamp(stored, 1, maximum);
}
