// The syllables (morae) of a word in Hepburn romanisation, as the respelling of RomajiWords reads them.
#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace platform::romaji {

struct Mora {
    QString onset;  // consonants as written: "", "k", "sh", "ky" …
    QChar vowel;    // a, i, u, e, o; 'n' for the syllabic n; 'q' for a doubled consonant
};

bool isVowel(QChar c);

// The word with long vowels written with a macron or a circumflex written doubled instead (ō ou, ū uu).
QString withoutMacrons(QStringView word);

// The syllables of a word in Hepburn romanisation, or nothing when it has a letter no syllable takes
// (English spellings, and the Kunrei forms si, ti, tu, hu, zi).
std::optional<std::vector<Mora>> morae(const QString& w);

}  // namespace platform::romaji
