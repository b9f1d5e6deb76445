// Japanese words written in Latin letters (Hepburn romanisation) as the English voice is to say them:
// with the vowels of Japanese, not by the spelling rules of English (Kyoto kee-OH-toh, not kai-OH-toh).
#pragma once

#include <QString>
#include <QStringView>

namespace platform {

// The word spelt for the English voice with Japanese vowels ("Sakura" sah-koo-rah, "Hokkaido"
// hohk-kai-doh), or "" when it is to stay as written. Read so: the common Japanese words of the table
// (places, foods and things of Japanese life that the voice reads by English rules), and any other
// capitalised word made of whole romaji syllables that English does not know (a given or family name:
// Takeshi, Aoi). Words English has taken in with its own sound stay (karate, judo, sushi, Tokyo, Osaka),
// and so do English words and names that happen to be romaji (Jane, Kate, Nina).
QString japaneseWordSpelling(QStringView word);

// The romaji word spelt with Japanese vowels, or "" when it is not made of whole syllables of Hepburn
// romanisation (long vowels written doubled, as "ou", or with a macron).
QString romajiSpelling(QStringView word);

}  // namespace platform
