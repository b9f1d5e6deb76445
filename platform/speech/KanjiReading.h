// Japanese read by sentence for the Japanese voice, which cannot read kanji and takes は and へ for ha and he.
#pragma once

#include <QString>

namespace platform {

// True when the morphological analyser (MeCab) and its dictionary could be loaded.
bool kanjiReadingAvailable();
// The text as it is pronounced, word by word in context: each word the analyser knows becomes its
// pronunciation in katakana (学校へ行く → ガッコーエイク, the particles は and へ → ワ and エ, 何です →
// ナンデス). Numbers are read in kana with what is written around them (NumberText.h: ３日 → ミッカ,
// 2人 → フタリ, 3千円 → サンゼンエン, -5度 → マイナスゴド). The kanji of a word the analyser does not
// know are read one by one, a 々 it leaves unread repeats the kanji before it (赤々 → アカアカ), and an
// ideograph nothing reads becomes a pause ("・"), so no kanji is left; so does a ○ left as layout. Symbols, kana the analyser does
// not know, Latin letters and the blanks between words stay as they are. Without the analyser the text
// is returned unchanged. Safe to call from any thread.
QString japaneseReading(const QString& text);

// Where "vs" or "vs." at `i` ends when it stands between two Japanese words, blanks around it or not
// (日本vs.韓国, 東京 vs 大阪): a Japanese sentence reads it as its own word (たい). -1 anywhere else.
qsizetype versusEnd(const QString& text, qsizetype i);

// A hiragana or katakana letter, or the long-vowel mark "ー".
bool isKanaLetter(char32_t c);
// A kanji of the basic plane (unified and compatibility ideographs) or the repeat mark "々".
bool isKanji(QChar c);

}  // namespace platform
