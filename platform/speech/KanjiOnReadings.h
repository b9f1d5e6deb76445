// Whether a word is read in the Chinese readings of its kanji or with native ones, from each kanji's
// Chinese (on) and native (kun) readings as KANJIDIC lists them (a table made from it at build time).
#pragma once

#include <QString>
#include <QStringView>

#include <cstddef>

namespace platform {

// A kanji, whether it is of the common-use list (the kanji of everyday writing) or the name-use list
// (the further kanji allowed in given names), its Chinese readings in katakana and the forms its native
// readings take in a word, each list separated by blanks (釣: true, "チョウ", "ツル ツリ": the verb 釣る
// whole and as its stem form; 畑, a kanji made in Japan: true, "", "ハタ ハタケ バタケ").
struct KanjiOnReadings {
    char32_t kanji;
    bool listed;
    const char16_t* readings;
    const char16_t* nativeReadings;
};
// The generated table, in the order of the kanji's code points.
extern const KanjiOnReadings kanjiOnReadingsTable[];
extern const std::size_t kanjiOnReadingsCount;

// How a word is read, from the readings of its kanji.
enum class WordReading {
    // One Chinese reading of each kanji in turn (進行 シンコー, 比較級 ヒカクキュー, 楕円 ダエン).
    Chinese,
    // Readings of its kanji, one native at least (釣鐘 ツリガネ, 三日月 ミカズキ, 受身 ウケミ, 台所
    // ダイドコロ), or a native reading of the whole word, with no Chinese reading of its first kanji at
    // the start nor of its last at the end (眼鏡 メガネ, 海月 クラゲ, 大人 オトナ).
    Native,
    // Neither, with a Chinese reading at an end: a Chinese reading the table lacks (念珠 ネンズ, 帝釈
    // タイシャク).
    Unsplit,
};

// How `pronunciation`, the analyser's katakana for the kanji of `word` (ー for a long vowel), falls into
// the readings of each kanji in turn, with the sound changes of such words: a Chinese reading that ends
// in ク, キ, チ or ツ before another kanji may end in ッ (学校 ガッコー), one may begin with a voiced sound
// (三階 サンガイ, 大河 タイガ, 贅沢 ゼイタク) and after ン or ッ with a half-voiced one (一般 イッパン);
// a native reading may begin voiced past the word's start (釣鐘 ツリガネ, 三日月 ミカズキ); 々 repeats
// the kanji before it. A kanji the table does not know stands for any syllable or two.
WordReading wordReading(QStringView word, QStringView pronunciation);

// Whether every kanji of `word` is of the common-use or the name-use list; a word with another (瓢箪
// with 箪, 饅頭 with 饅) is written in kana in everyday writing, 燕尾 (燕: a name's kanji) in kanji.
bool listedKanjiOnly(QStringView word);

// Katakana with each long-vowel mark written as the kana spelling writes it: ヒョー ヒョウ, ケー ケイ,
// キュー キュウ, カー カア.
QString withLongVowelsSpelled(QStringView katakana);

}  // namespace platform
