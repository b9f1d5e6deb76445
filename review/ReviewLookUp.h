// The review screen's one-column word look-up: where the arrows move in the course's word table and
// how an entry is written into the look-up pane.
#pragma once

#include "study/lookup/WordLookUp.h"

#include <QString>

// Previous headword (the up arrow): the headword before the last one at or before `text`; with `text`
// "zzz" or greater the one before the last ordinary headword. Passing the first row stays on it.
// Next headword (the down arrow): the headword after the first one at or after `text`, never a control
// row. Both search from the box's text, not from the row the last look-up left. True when a headword
// is current; false (nothing to read) when the search found none or the database failed.
bool stepToPreviousHeadword(platform::Recordset& rs, const QString& text);
bool stepToNextHeadword(platform::Recordset& rs, const QString& text);

// The memory-state name of a stored 記憶 as its four-character field; four blanks for a value that is
// not 0, 1 or 2.
QString lookUpStateName(const QVariant& state);

struct ReviewLookUpEntry {
    QString lines;  // the synonym bracket, a line break and the meanings
    QString text;   // the whole entry as the pane shows it, with its markup
};
// The entry of a row: headword, two blanks, pronunciation note, "  （ ", state name, "　ﾚﾍﾞﾙ ", level,
// " ）", the synonym bracket, then the meanings on the next line and the comment on the one after.
// Splits the row's record with parseDisplayRecord, so the shared look-up fields hold this entry.
ReviewLookUpEntry reviewLookUpEntry(const LookUpRow& row);

// What the pane shows when no headword was found.
QString lookUpNotFoundLine(const QString& boxText);
