// Ranges, spin steps and shown seconds of the automatic play's settings.
#include "drill_aids/AutoPlayValues.h"

#include "platform/text/VbText.h"

#include <algorithm>

int clampedAutoPlayCount(int count) { return std::clamp(count, autoplay::countMin, autoplay::countMax); }

int clampedAutoPlayKeySpeed(int milliseconds)
{
    return std::clamp(milliseconds, autoplay::keySpeedMin, autoplay::keySpeedMax);
}

int clampedAutoPlayEnterTime(int milliseconds)
{
    return std::clamp(milliseconds, autoplay::enterTimeMin, autoplay::enterTimeMax);
}

int autoPlayCountStep(int value, int current)
{
    int step = current;
    if (value < 100)
        step = 1;
    if (value > 100)
        step = 10;
    if (value > 1000)
        step = 100;
    return step;
}

QString autoPlaySecondsText(int milliseconds)
{
    return platform::Format(double(milliseconds) / 1000, QStringLiteral("####0.0##"));
}
