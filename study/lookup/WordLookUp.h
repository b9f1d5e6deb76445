// What the word look-up panels of the drill and the review screen share: the word pick at the caret
// or in a selection, the test of a look-up text, the type-ahead search and reading the row found.
#pragma once

#include "platform/db/Database.h"

#include <QString>
#include <QVariant>
#include <optional>

// A letter of the word pick: any character from "A" to "z" by code, so "[", "\", "]", "^", "_" and
// "`" count as letters too; blanks, digits, other punctuation and Japanese characters separate words.
bool isLookUpLetter(QChar c);

// The word a pane's caret stands in or just behind, or the selected phrase. `text` counts a line break
// as CR LF, as the rich-text panes do; `selStart` is 0-based. A selection of two or more characters
// gives its text from its first letter on with blanks trimmed off both ends (an idiom stays whole,
// trailing punctuation stays); a caret or one selected character gives the run of letters around it,
// cut off at the first separator after it and, unless that run starts the text, after the separator
// before it. Nothing when there is no word: a caret behind the last character, on a separator that
// follows a separator, or a text shorter than two characters.
std::optional<QString> pickLookUpWord(const QString& text, int selStart, int selLength);

// A look-up text is searched only when it has two or more characters and its first character, taken
// alone, is not a number.
bool isSearchableLookUpText(const QString& text);

// The headwords of the control rows, and any text that sorts after every headword, are "zzz" or
// greater in code order.
bool isAtOrAfterControlRows(const QString& text);

// A current row of the word table is there to read: the last search matched and no move left it
// before the first or past the last row.
bool hasLookUpRow(const platform::Recordset& rs);

// Type-ahead: the first headword at or after `text` in the table's index order, or the last ordinary
// headword when `text` or the headword found is "zzz" or greater. True when a headword is current;
// false when none is (nothing at or after the text, only control rows, a failing database), and the
// caller shows the not-found line without reading a row.
bool seekLookUpHeadword(platform::Recordset& rs, const QString& text);

// The fields of the current row that a look-up panel shows.
struct LookUpRow {
    QString headword;  // 英語
    QString record;    // 発同日コ, the word record
    QVariant state;    // 記憶 as stored (Null kept)
    QString level;     // レベル
};
// Reads the current row; nothing when there is none or the database fails while reading it.
std::optional<LookUpRow> readLookUpRow(const platform::Recordset& rs);
