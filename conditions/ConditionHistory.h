// The past conditions offered on the conditions screen: the history file read into a list, one line shown.
#pragma once

#include <QString>
#include <QStringList>

inline constexpr int conditionHistoryLimit = 100;
// Shown in the past-conditions box when there is no history file.
inline const QString pastConditionsCaption = QStringLiteral("過去の練習条件");

// "001　2026/12/14高": number, full-width blank, date of the run and its course.
QString historyEntry(int number, const QString& line);
// Whether a line can be shown: long enough for its fixed part, with a course, method, start option and
// memory state that select an option of the column. Other lines are left out of the list.
bool isShowableHistoryLine(const QString& line);

struct ConditionHistoryList {
    bool fileFound = false;
    QStringList lines;    // condHistory from index 1, at most 100
    QStringList entries;  // the list entries, in the same order
};
// Reads the history file line by line in code page 932; a line that does not decode or cannot be shown
// is skipped and the others keep their place in the list.
ConditionHistoryList readConditionHistory(const QString& path);

// The history index an entry of the list stands for, or 0 when the text is no entry.
int historyIndexOfEntry(const QString& entry);

// What the "前回" column shows for one history line.
struct HistoryLineView {
    int course = -1;
    QString specialistName;  // Text17, course 2 only, 25 characters as stored
    int method = -1;
    QString lessonFile;      // Text1, lesson methods only
    QString wordFirst, wordLast;          // Label14, Label16
    QString sentenceFirst, sentenceLast;  // Label17, Label19
    int startOption = -1;
    QString startItem;       // Label11: a blank and 12 characters, start option 3 only
    int memoryFilter = -1;
    QString levelFrom, levelTo;  // Text4, Text5 without a leading zero
};
HistoryLineView viewOfHistoryLine(const QString& line);

// The item labels of the "前回" column for a method index, from the stored conditions' last run.
struct LastRunLabels {
    QString wordFirst, wordLast, sentenceFirst, sentenceLast;
};
LastRunLabels lastRunLabels(int methodIndex, const QString& firstItem, const QString& finalItem);
