// What the end of a drill stores for each asked item: the item's memory state derived from the states of
// its sub-questions, and which table and which statistics change array an item belongs to.
#pragma once

#include "study/state/CurrentItem.h"
#include "study/state/StatisticsCounters.h"

#include <QString>
#include <QStringList>

struct DerivedItemState {
    QString state;         // "0" 全然, "1" うろ覚え, "2" 完全
    QStringList messages;  // the data-error codes met on the way, in order
};

// From the sub-questions 1.. up to the first one without text (`texts`: the answer parts of a sentence,
// the meanings of a word). A sentence is 全然 as soon as one part is, 完全 only when all are, else
// うろ覚え; a word is 全然 or 完全 only when all its meanings are, else うろ覚え.
DerivedItemState deriveItemState(bool sentence, const CurrentItem::PartTexts& texts,
                                 const CurrentItem::PartTexts& states);

// The index of a state in the count arrays ("2" 0, "1" 1, "0" 2); -1 for anything else.
int memoryStateSlot(const QString& state);

// The recordset (1 rsTDIC, 2 rsTDIC2, 3 rsTDIC3) a word item of `kind` is stored through in `course`, and
// the change array it counts in; 0 and nullptr where the pair is neither stored nor counted.
int wordTableSlot(const QString& course, const QString& kind);
StatisticsCounters::States* wordChangeArray(StatisticsCounters& counters, const QString& course, const QString& kind);
// The change array of a sentence item by its level ("00".."04" 中学, "05".."08" 高校, else 専門).
StatisticsCounters::States& sentenceChangeArray(StatisticsCounters& counters, const QString& level);
