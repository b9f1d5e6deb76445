// Study time of the run: start, end, break seconds and the last activity.
#pragma once

#include <QDateTime>

struct SessionClock {
    QDateTime 開始時刻;
    QDateTime 終了時刻;
    qint64 休憩時間 = 0;  // break seconds; idle periods of 60 s or more count as break
    QDateTime lastActivityTime;
};

inline SessionClock sessionClock;
