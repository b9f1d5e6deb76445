// The reading rules of the listening play: the Japanese of a record rewritten into a text that the
// Japanese voice reads the way a teacher would (notes and numbering gone, lines joined, English dropped,
// misread words replaced by forms the voice reads right). The balloon text is not touched here.
#pragma once

#include <QString>

#include <array>

// The pieces (lines) of a sentence record's speech text: pieces 1 to 20 are used, index 0 never, and
// piece 20 always stays empty.
using SpeechPieces = std::array<QString, 21>;

// Sentence records: the speech text cleaned of bracketed notes and cut into at most 19 lines, each
// cleaned of its line ends, its sub-question number and its parenthesised groups.
SpeechPieces splitSpeechPieces(const QString& jpSpeechText);
// The sentence reading rules on every piece, the pieces joined without separators. Empty for an
// error-correction question ("次の英文に誤りがあれば訂正しなさい。" at the start of a piece).
QString substituteReadings(const SpeechPieces& speechPieces);

// Word records: term rewrites, line breaks to pauses, bracket groups removed.
QString cleanWordSpeech(const QString& jpSpeechText);
// The word reading rules, on what cleanWordSpeech left.
QString substituteWordReadings(const QString& jpSpeechText);

// Building blocks, shared with the read-aloud:
// Every group from `open` to the first `close` at or after it deleted (found by text match), searching
// again from where the group stood; an `open` without a `close` cuts the text before it.
QString removeGroups(const QString& text, QChar open, QChar close);
// The first occurrence of `key` replaced by `replacement` (exact), again from the start, until none is
// left (in one pass over the text).
QString replaceAllExact(const QString& text, const QString& key, const QString& replacement);
// The endings "３単現", "３単現形", "現在分詞" and "過去・過分" rewritten for the voice (texts of 5 or
// more characters).
QString applySuffixRules(QString text);
