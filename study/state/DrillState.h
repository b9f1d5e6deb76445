// Flags and counters of the running drill, its review and its loading.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <array>

struct DrillState {
    static constexpr int maxLogLines = 10000;

    bool drillLoadFailed = false;
    bool lessonChange = false;
    bool 学習完了 = false;       // the current item's sub-questions are all done
    bool freshQuestion = false;  // the question on display has not been answered yet
    bool FK次小問 = false;       // F2 was pressed for the current sub-question
    // question flow
    int shownItem = 0;          // the item on display
    int reviewItem = 0;         // the item finished last
    int itemShowCount = 0;      // sub-question displays of the current word item in this visit
    int repsLeft = 0;           // correct answers still owed on the current sub-question
    bool agentSpeaking = false; // the character was set speaking by a finished item
    bool reviewMode = false;    // the review screen asks the items of the last cycle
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
    // practice log, lines 0..10,000 and on as far as the run writes (the drill screen empties them when
    // it loads); logCount is 0 at program start and goes on from drill to drill
    QStringList practiceLog;
    int logCount = 0;
    int logViewOn = 1;  // 1 the log view is on, -1 off
    int layoutClass = 0;
};

inline DrillState drillState;
