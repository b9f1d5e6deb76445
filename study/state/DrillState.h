// Flags and counters of the running drill, its review and its loading.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <array>

struct DrillState {
    bool drillLoadFailed = false;
    bool lessonChange = false;
    // loading progress
    bool loadingShown = false;
    bool loadStop = false;
    int loadPosition = 0;
    int loadMax = 0;
    // review
    int reviewCounter = 0;
    int practiceCounter = 0;
    std::array<int, 41> reviewRing{};
    // answer timer
    QDateTime questionStartTime;
    // practice log (at most 10,000 lines)
    QStringList practiceLog;
    int logCount = 1;
    int layoutClass = 0;
};

inline DrillState drillState;
