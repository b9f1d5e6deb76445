// Ranges, spin steps and shown seconds of the automatic play's settings.
#include "drill_aids/AutoPlayValues.h"

#include "platform/text/VbText.h"

#include <algorithm>
#include <climits>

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
    // The checks run in order, so 1000 still gets 10 and only 1001 and above get 100.
    if (value > 100)
        step = 10;
    if (value > 1000)
        step = 100;
    return step;
}

QString autoPlaySecondsText(int milliseconds)
{
    // For example, 2000 becomes "2.0" and 1234 becomes "1.234".
    return platform::Format(double(milliseconds) / 1000, QStringLiteral("####0.0##"));
}

// 50 ms per key gives 2500 ms; 100 ms and above reach the 5000 cap.
int autoPlayStartPause(int keySpeedMs) { return std::min(5000, 50 * keySpeedMs); }

int autoPlayDisplayWait(qsizetype shownCharacters)
{
    // Multiplied in 64 bits before clamping, so a long text cannot overflow: 40 characters wait
    // 4000 ms.
    return int(std::clamp<qint64>(qint64(shownCharacters) * 100, 0, INT_MAX));
}

QString spelledWord(const QString& word, QString& shown)
{
    QString spoken;
    shown.clear();
    for (const QChar c : word) {
        // Only lower-case 'a' is quoted. "Cat" is spoken as "C 'a' t " and shown as "C a t ", each
        // with a trailing blank.
        spoken += c == u'a' ? QStringLiteral("'a' ") : QString(c) + u' ';
        shown += QString(c) + u' ';
    }
    return spoken;
}
