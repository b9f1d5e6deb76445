// The practice conditions of the current word table, as split from and packed into its conditions record.
#pragma once

#include <QString>
#include <array>

struct PracticeConditions {
    QString 中高専 = QStringLiteral("1");  // courseCode "0" 中学, "1" 高校, "2" 専門
    QString specialistTableName;           // 25 characters, filled with blanks

    // Fixed-width texts of the conditions record, held exactly as stored.
    QString condFlag;                                  // 1, reserved
    QString condMethod;                                // 1, selectionMethod "0".."5"
    QString condMaxReadWords, condMaxReadSentences;    // 5 each, read limits as typed
    QString condDrive;                                 // 2, reserved
    QString condStartMode;                             // 1, startOption "0".."3"
    QString condStartItem;                             // 50
    QString lastRunFirstItem, lastRunFinalItem;        // 50 each
    QString condMemoryMode;                            // 1, memoryFilter "0".."5"
    QString condLevelFrom, condLevelTo;                // 2 each
    QString condLevel2From, condLevel2To;              // 2 each, reserved

    int maxReadWords = 0, maxReadSentences = 0;        // numeric values of the read limits
    // Target answer time: A seconds per character of the answer plus B seconds.
    float targetTimeSentenceA = 0.5f, targetTimeSentenceB = 20;
    float targetTimeWordA = 0.5f, targetTimeWordB = 10;
    int reviewCycle = 0;  // 0..9, 0 no review

    // compareMode: "0" case-insensitive, "1" case-sensitive; "2"/"3" are the stored forms with blanks
    // ignored, held between building the record and the next load.
    QString compareCase = QStringLiteral("2");
    bool ignoreSpaces = false;
    bool ignoreHyphens = false;

    QString lessonFolder, lessonFileName, lessonFileNow, lessonFilePath;
    // True while the conditions screen fills its controls: the lesson-file box then reads nothing.
    bool fillingForm = false;
    QString runMethod;   // 1, the selection method as loaded with the conditions or started with
    QString sentenceNo;  // 6, scratch for a sentence number typed as the start item
    QString condRecord;
    QString lastRunSummary;  // condMethod, condStartMode, condStartItem, lessonFileName joined
    // Lines of the condition history from index 1; the upper bound is the file's line limit.
    std::array<QString, 101> condHistory;
};

inline PracticeConditions practiceConditions;
