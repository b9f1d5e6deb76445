// Kanji turned into their kana reading for the Japanese voice, which cannot read kanji itself.
#pragma once

#include <QString>

namespace platform {

// True when the program was built with the kanji dictionary (libkakasi).
bool kanjiReadingAvailable();
// The text with every kanji word replaced by its reading in hiragana; everything else unchanged.
// Not thread-safe: only the speech worker calls it.
QString kanjiToKana(const QString& text);

}  // namespace platform
