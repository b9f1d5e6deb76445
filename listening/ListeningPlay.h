// The listening play's rules on plain values: the advance from record to record, the intervals of the
// two phases, the Japanese meaning lists, the speed message, the English line and the spoken answer
// parts, the memory state shown for a record, and the raise of "知っている".
#pragma once

#include "study/state/CurrentItem.h"

#include <QString>

// The record the next English phase plays. Past the last item the play wraps to `curItem` (never to
// the first item); with an automatic end set it cycles through `repeatRecordCount` records from
// `curItem` on.
int nextPlayItem(int playItem, int curItem, int itemCount, bool autoEndSet, int repeatRecordCount);

// Interval of each phase in milliseconds, computed in 32 bits from the spoken or shown length.
int englishInterval(qsizetype length, int speedDelay);           // 90 L + 1000, at least 800
int japaneseWordInterval(qsizetype length, int speedDelay);      // 160 L + 2500, at least 800
int japaneseSentenceInterval(qsizetype length, int speedDelay);  // 150 L + 2500, 800 to 20000

// The Japanese phase of a word record: the box text (each meaning on its own line) and the list of the
// meanings after their markers, joined by "、", which is spoken, or shown in the balloon while a stored
// read-aloud text is spoken. The first character of a meaning is a marker, and so is a second one in
// U+E060 … U+E08C (kept in a meaning of two characters).
struct MeaningLists {
    QString boxText;
    QString list;
};
MeaningLists meaningLists(const CurrentItem& item);
// The balloon text of a spoken list: U+E060 shown as "⇔", unless the list begins with one.
QString showReverseMarkers(const QString& spoken);

// "標準より 0.3 秒遅くする。" and kin for a speed delay in milliseconds.
QString speedMessage(int speedDelay);

// The English of a word record centred on a box of `boxWidth` twips in a font of `fontSize` points.
QString centredEnglishLine(const QString& english, double boxWidth, double fontSize);
// The spoken form of an answer part: the text after its first "=" when that stands at position 3 or
// later, else the whole part.
QString spokenAnswerPart(const QString& answer);
// A speech segment without the leading "=" marks of the sentence list.
QString trimLeadingEquals(QString segment);

// The memory state a record shows (0, 1 or 2). A word record without any usable state reports it:
// `noState` is then true and the state is 1.
int wordRecordState(const CurrentItem& item, bool& noState);
int sentenceRecordState(const CurrentItem& item);

// "知っている" on the split record: the first sub-question still at "0" (before the first empty one)
// becomes "1". Returns whether one did.
bool raiseFirstUnknown(CurrentItem& item, bool sentence);
// Whether `record` holds more list elements than a split keeps, so that packing it back would lose some.
bool recordOutgrowsLists(const QString& record, const QString& kind);
