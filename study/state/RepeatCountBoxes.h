// The boxes of the two repeat-count dialogs (the drill's and the review's): how many times a new word
// (1 to 5) or sentence part (1 to 3) is typed again.
#pragma once

#include <QString>
#include <optional>

namespace platform { class TextBox; class UpDown; }

inline constexpr int repeatWordMax = 5;
inline constexpr int repeatSentenceMax = 3;
inline constexpr int repeatWordStandard = 2;
inline constexpr int repeatSentenceStandard = 1;

struct RepeatCountCheck {
    std::optional<QString> replacement;  // the box's text is refused: show this instead
    int accepted = 0;                    // the box's last accepted count, which its spin button shows
};

// A text is accepted when it reads whole as a number from 1 to `upper`; its value is rounded to a whole
// number, halves to the even one ('2.5' is 2, '3.5' is 4). A refused text (letters, 0, too large, empty)
// gives way to the last accepted count, without a message.
RepeatCountCheck checkRepeatCount(const QString& text, int accepted, int upper);

// The count a box's text stores on "ＯＫ".
int repeatCountOf(const QString& text);

// A stored count as a dialog starts from it: one outside 1 to `upper` (a damaged conditions record)
// becomes its nearest limit.
int repeatCountInRange(int stored, int upper);

// A box's change: checked as above, a refused text put back, the spin button following the count.
void applyRepeatCountBox(platform::TextBox& box, platform::UpDown& upDown, int& accepted, int upper);
