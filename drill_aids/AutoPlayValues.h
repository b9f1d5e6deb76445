// The settings of the automatic Japanese-to-English play as its dialog and the play hold them: ranges,
// standard values, the count's spin step and the seconds shown for a time.
#pragma once

#include <QString>

namespace autoplay {
inline constexpr int countMin = 5;
inline constexpr int countMax = 9999;
inline constexpr int countStandard = 10;
inline constexpr int keySpeedMin = 10;  // ms per typed character
inline constexpr int keySpeedMax = 1000;
inline constexpr int keySpeedStandard = 50;
inline constexpr int enterTimeMin = 1000;  // ms before the automatic Enter
inline constexpr int enterTimeMax = 20000;
inline constexpr int enterTimeStandard = 2000;
}  // namespace autoplay

// A stored value within its range: a damaged settings row can hold anything.
int clampedAutoPlayCount(int count);
int clampedAutoPlayKeySpeed(int milliseconds);
int clampedAutoPlayEnterTime(int milliseconds);

// The step of the count's spin button once its value is `value`: 1 below 100, 10 above 100, 100 above
// 1000. At exactly 100 the step stays `current`, so coming down from 110 keeps 10 and going up from 99
// keeps 1 for one more click.
int autoPlayCountStep(int value, int current);

// A time in milliseconds as the dialog shows it: seconds with one to three decimals (50 → "0.05").
QString autoPlaySecondsText(int milliseconds);

// The start pause before the first character of an answer: 50 keys' time, at most 5 seconds.
int autoPlayStartPause(int keySpeedMs);
// How long the answers of a played item stay on display: 100 ms a character, in 32 bits.
int autoPlayDisplayWait(qsizetype shownCharacters);
// A word spelt out: the spoken text has each character and a blank, the small "a" in single quotes so
// that it is read as the letter; `shown` gets each character and a blank.
QString spelledWord(const QString& word, QString& shown);
