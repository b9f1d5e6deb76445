// The checks of the repeat-count dialog's two boxes: how often a word (1 to 5) or a sentence part
// (1 to 3) is typed again after its answer was requested.
#pragma once

#include <QString>
#include <optional>

inline constexpr int repeatWordMaximum = 5;
inline constexpr int repeatSentenceMaximum = 3;
inline constexpr int standardRepeatWord = 2;
inline constexpr int standardRepeatSentence = 1;

struct RepeatCountCheck {
    std::optional<QString> replacement;  // the box's text is refused: show this instead
    int lastAccepted = 0;                // the box's last accepted value, which its spin button shows
};
// A text is accepted when it reads whole as a number from 1 to `maximum`; its value is then rounded
// to a whole number, halves to the even one ('2.5' is 2, '3.5' is 4). A refused text gives way to the
// last accepted value, without a message.
RepeatCountCheck checkRepeatCount(const QString& text, int lastAccepted, int maximum);

// The count a box's text stores on "ＯＫ".
int repeatCountOf(const QString& text);

// A stored count as the dialog starts from it: one outside 1 to `maximum` (a damaged conditions
// record) becomes its nearest limit.
int repeatCountInRange(int stored, int maximum);
