// Counts of memory states, study seconds and practice counts by course and table, and this run's changes.
// Index 0 of the memory-state arrays is 完全, 1 うろ覚え, 2 全然; the time and count arrays run by period:
// 0 this month (今月), 1 last month (先月), 2 everything up to and including last month (先月まで).
#pragma once

#include <QDateTime>
#include <QString>
#include <array>

struct StatisticsCounters {
    using States = std::array<long, 3>;
    using Months = std::array<long, 3>;

    States 記憶単熟中学{}, 記憶単熟高校{}, 記憶単熟専門{};
    States 記憶文中学{}, 記憶文高校{}, 記憶文専門{};
    Months 時間中学{}, 時間高校{}, 時間専門{};  // seconds
    Months 回数単熟中学{}, 回数単熟高校{}, 回数単熟専門{};
    Months 回数文中学{}, 回数文高校{}, 回数文専門{};
    Months 回数中学{}, 回数高校{}, 回数専門{};
    States 記憶単熟中学増{}, 記憶単熟高校増{}, 記憶単熟専門増{};
    States 記憶文中学増{}, 記憶文高校増{}, 記憶文専門増{};
    QString statsRecord;
    QString statsState;  // position 9 of the record; "2" in every record the program builds
    QDateTime 前回の開始時刻, 前回の終了時刻;  // start and end of the last saved work, from the record
};

inline StatisticsCounters statisticsCounters;
