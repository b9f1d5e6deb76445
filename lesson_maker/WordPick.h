// Picking the word or phrase the learner clicked or dragged over in the scan pane.
#pragma once

#include <QString>

// A letter here is any character from "A" to "z" by code ("[", "\", "]", "^", "_" and "`" included).
bool isPickLetter(QChar c);

// The word at the caret of a text box: `text` with line breaks as CR LF, `selStart` 0-based and
// `selLength` counted the same way. A selection gives its text from its first letter on, trimmed of
// blanks; a plain caret gives the run of letters around the character after it, or the run that ends
// just before it when that character is no letter. False (and `word` untouched) when there is none.
bool wordAtCaret(const QString& text, int selStart, int selLength, QString& word);
