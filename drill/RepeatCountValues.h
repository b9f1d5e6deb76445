// The check of a repeat-count box: how many times a new word or sentence must be practised.
#pragma once

#include <QString>
#include <optional>

inline constexpr int repeatWordMax = 5;
inline constexpr int repeatSentenceMax = 3;
inline constexpr int repeatWordStandard = 2;
inline constexpr int repeatSentenceStandard = 1;

struct RepeatCountCheck {
    int valid = 0;                        // the box's last accepted count
    std::optional<QString> replacement;   // what the box must show instead of a refused text
};

// A number from 1 to `upper` is accepted, rounded to the nearest whole number (halves to the even one);
// anything else (letters, 0, too large, empty) gives back `valid` as the box's text.
RepeatCountCheck checkRepeatCount(const QString& text, int valid, int upper);

// The count a box holds: its number rounded as above.
int repeatCountOf(const QString& text);
