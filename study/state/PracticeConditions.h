// The practice conditions of the current word table, as split from and packed into its conditions record.
#pragma once

#include <QString>
#include <QStringList>

struct PracticeConditions {
    QString 中高専 = QStringLiteral("1");  // courseCode
    QString specialistTableName;
    QString condMethod;                    // selectionMethod "0".."5"
    QString maxWordRead, maxSentenceRead;  // read limits
    QString startOption;                   // startOption "0".."3"
    QString startItem;
    QString lastRunFirstItem, lastRunFinalItem;
    QString memoryFilter;                  // memoryFilter "0".."5"
    QString levelFrom, levelTo;
    double targetFactorA = 0, targetFactorB = 0;
    QString reviewCycle;
    QString compareCase = QStringLiteral("2");
    bool ignoreSpaces = false;
    bool ignoreHyphens = false;
    QString lessonFolder, lessonFileName, lessonFileNow, lessonFilePath;
    QString condRecord;
    QString lastRunSummary;
    QStringList condHistory;
};

inline PracticeConditions practiceConditions;
