// Counts of memory states, study seconds and practice counts by course and table, and this run's changes.
// Index 0 of the memory-state arrays is 完全, 1 うろ覚え, 2 全然; the time and count arrays run by month.
#pragma once

#include <QString>
#include <array>

struct StatisticsCounters {
    using States = std::array<long, 3>;
    using Months = std::array<long, 3>;  // 0 this month, 1 last month, 2 before last month

    States 記憶単熟中学{}, 記憶単熟高校{}, 記憶単熟専門{};
    States 記憶文中学{}, 記憶文高校{}, 記憶文専門{};
    Months 時間中学{}, 時間高校{}, 時間専門{};
    Months 回数単熟中学{}, 回数単熟高校{}, 回数単熟専門{};
    Months 回数文中学{}, 回数文高校{}, 回数文専門{};
    Months 回数中学{}, 回数高校{}, 回数専門{};
    States 記憶単熟中学増{}, 記憶単熟高校増{}, 記憶単熟専門増{};
    States 記憶文中学増{}, 記憶文高校増{}, 記憶文専門増{};
    QString statsRecord;
};

inline StatisticsCounters statisticsCounters;
