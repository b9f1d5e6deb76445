// Where a practice run starts: the start key that "次へ" hands to the drill, fixed from the start option,
// and the checks of a start item that the learner specified.
#pragma once

#include <QString>
#include <vector>

// "000000" tells the drill's loaders to start from the first item.
inline const QString fromTheBeginning = QStringLiteral("000000");

struct StartKeyChoice {
    bool changed = false;         // false: an unknown start option leaves everything as it was
    QString startKey;
    bool checkItem = false;       // "指定する": the key still has to be checked against the source
    bool blankStartItem = false;  // "最初から" blanks the stored start item
    bool clearStartFromBeginning = false;
};
// The start key of start option `startMode` ("0".."3"): the last run's first or final item (or the
// beginning when `startFromBeginning` is set), the beginning, or the specified item, all trimmed.
StartKeyChoice chooseStartKey(const QString& startMode, const QString& specifiedItem, const QString& lastRunFirstItem,
                              const QString& lastRunFinalItem, bool startFromBeginning);

// A specified start item of a lesson method: one that begins with a digit is a sentence number, kept as
// its first six characters (filled with blanks) and "･"; anything else stays as it is.
QString lessonStartKey(const QString& item);
// The lesson line (1..count, comment lines included) that the start key names: a sentence number by the
// first six characters, anything else by the whole line without blanks around it; 0 when none does.
int lessonLineOfStartKey(const std::vector<QString>& itemKey, int count, const QString& startKey);

// The question asked when a specified start item is not among the lesson lines, or not in the table.
QString startItemNotInLessonText(const QString& startKey, const QString& lessonFileNow);
QString startItemNotInTableText(const QString& startKey);
