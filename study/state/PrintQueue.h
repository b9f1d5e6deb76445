// Entries queued for printing at the end of the drill (at most 30).
#pragma once

#include <QString>
#include <array>

struct PrintQueue {
    static constexpr int maxEntries = 30;
    std::array<QString, maxEntries + 1> prEnglish, prRecord, prWhichTable, prState;
    std::array<int, maxEntries + 1> prTimes{};
    int prCount = 0;
};

inline PrintQueue printQueue;
