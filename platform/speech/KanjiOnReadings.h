// Whether a word is read in the Chinese readings of its kanji, from each kanji's Chinese (on) readings
// as KANJIDIC lists them (a table made from it at build time).
#pragma once

#include <QString>
#include <QStringView>

#include <cstddef>

namespace platform {

// A kanji, whether it is of the common-use list (the kanji of everyday writing), and its Chinese
// readings in katakana, separated by blanks (形: true, "ケイ ギョウ").
struct KanjiOnReadings {
    char32_t kanji;
    bool commonUse;
    const char16_t* readings;
};
// The generated table, in the order of the kanji's code points.
extern const KanjiOnReadings kanjiOnReadingsTable[];
extern const std::size_t kanjiOnReadingsCount;

// Whether `pronunciation`, the analyser's katakana for the kanji of `word` (ー for a long vowel), falls
// into one Chinese reading of each kanji in turn, with the sound changes of such words: a reading that
// ends in ク, キ, チ or ツ before another kanji may end in ッ (学校 ガッコー), one may begin with a voiced
// sound (三階 サンガイ, 大河 タイガ, 贅沢 ゼイタク) and after ン or ッ with a half-voiced one (一般
// イッパン), and 々 repeats the kanji before it. A kanji the table does not know stands for any syllable
// or two. 釣鐘 ツリガネ, 貝殻 カイガラ and 受身 ウケミ are native words; 比較級 ヒカクキュー and 楕円
// ダエン are not.
bool readInChineseReadings(QStringView word, QStringView pronunciation);

// Whether every kanji of `word` is of the common-use list; a word with another (瓢箪, 饅頭) is written
// in kana in everyday writing.
bool commonUseKanjiOnly(QStringView word);

// Katakana with each long-vowel mark written as the kana spelling writes it: ヒョー ヒョウ, ケー ケイ,
// キュー キュウ, カー カア.
QString withLongVowelsSpelled(QStringView katakana);

}  // namespace platform
