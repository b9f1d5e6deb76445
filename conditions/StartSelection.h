// Selection method and start option of the conditions screen: their sources, the rules that tie them to the
// last run, and the start-item lists.
#pragma once

#include "platform/db/Database.h"

#include <QString>
#include <QStringList>
#include <vector>

// The source of a selectionMethod: 0 lesson file, 1 word table, 2 sentence table; -1 for no method.
int methodSource(const QString& method);
bool sameSource(const QString& method, const QString& other);
inline bool isLessonMethod(const QString& method) { return methodSource(method) == 0; }

inline const QString startFromBeginningNotice = QStringLiteral("開始英語の指定を「最初から」に設定します。");
// Why "前回と同じ英語から" or "前回の最後に続けて" cannot use the last run's item.
QString lessonFileDiffersMessage(const QString& lastRunFile, const QString& fileNow);
QString methodDiffersMessage();

enum class LastRunItemUse { Usable, LessonFileDiffers, SourceDiffers };
// Whether start options "0" and "2" can take the last run's item for the method chosen now.
LastRunItemUse lastRunItemUse(const QString& runMethod, const QString& condMethod, const QString& lessonFileNow,
                              const QString& lessonFileName);

struct StartList {
    QStringList entries;
    QString first;  // the text the start-item box shows after the list is built
};
// A lesson line as listed: a sentence reference line ("･" at 7) keeps its first 25 characters.
QString lessonEntryForm(const QString& line);
// The lines itemKey(1..count); the box shows the first line that is not a comment ("*").
StartList lessonStartList(const std::vector<QString>& itemKey, int lessonLineCount);
// Every 100th headword of a word table from its first record up to the word end key; the recordset has
// its index set to 英語.
StartList wordStartList(platform::Recordset& rs);
// "000123･" and the question up to its first "|" (at most 10 characters).
QString sentenceEntry(const QString& number, const QString& text);
// Every 50th sentence of BDIC from the course's first sentence up to the sentence end key; the recordset
// has its index set to 文番.
StartList sentenceStartList(platform::Recordset& rs, const QString& course);

// The last run's specified start item when it fits the method and lesson file chosen now; "" otherwise.
QString lastRunOffer(const QString& lastRunSummary, const QString& condMethod, const QString& text2);
