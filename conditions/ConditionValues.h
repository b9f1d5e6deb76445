// Checks of the value boxes of the conditions screen: levels, read counts, review cycle and target times.
#pragma once

#include <QString>
#include <optional>

// Every check runs on the box's whole text after a keystroke; `replacement`, when set, is what the box
// must show instead (the box's change handler then runs again on it).

struct LevelCheck {
    std::optional<QString> replacement;
    QString stored;  // the two characters of condLevelFrom or condLevelTo
};
// An empty or non-numeric level becomes 0 (from) or 9 (to).
LevelCheck checkLevel(const QString& text, bool levelTo);

inline constexpr int readCountMinimum = 10;
inline constexpr int readCountMaximum = 24990;

struct ReadCountCheck {
    std::optional<QString> replacement;
    int value = 0;       // maxReadWords or maxReadSentences
    int increment = 10;  // of the count's up-down
    QString stored;      // condMaxReadWords or condMaxReadSentences, five characters
};
ReadCountCheck checkReadCount(const QString& text);
// The text a read-count box shows once it loses the focus: clamped to 10..24990, written as a number.
QString readCountOnLeave(const QString& text);

struct ReviewCycleCheck {
    std::optional<QString> replacement;
    int reviewCycle = 0;
};
ReviewCycleCheck checkReviewCycle(const QString& text, int current);

struct TimeCheck {
    std::optional<QString> replacement;
    float value = 0;   // the field after the check
    int upDown = 0;    // the up-down's value: A × 100 or B, rounded
};
// Coefficient A (0.1..10 seconds per character) and constant B (1..99 seconds).
TimeCheck checkFactorA(const QString& text, float current);
TimeCheck checkConstantB(const QString& text, float current);
// The A box's text from its hidden buddy (A × 100); nothing when the buddy's text is not a number.
std::optional<QString> factorTextFromBuddy(const QString& buddyText);

// The memoryFilter digit stored by the memory-state option of that index.
QString memoryModeOf(int index);
