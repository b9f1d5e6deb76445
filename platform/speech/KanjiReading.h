// Japanese read by sentence for the Japanese voice, which cannot read kanji and takes は and へ for ha and he.
#pragma once

#include <QString>

namespace platform {

// True when the morphological analyser (MeCab) and its dictionary could be loaded.
bool kanjiReadingAvailable();
// The text as it is pronounced, word by word in context: each word the analyser knows becomes its
// pronunciation in katakana (学校へ行く → ガッコーエイク, the particles は and へ → ワ and エ). Symbols,
// unknown words, Latin letters and the blanks between words stay as they are; a run of digits stays
// a number (in ASCII digits), so that the voice reads it whole. Without the analyser the text is returned
// unchanged. Safe to call from any thread.
QString japaneseReading(const QString& text);

// A hiragana or katakana letter, or the long-vowel mark "ー".
bool isKanaLetter(char32_t c);

}  // namespace platform
