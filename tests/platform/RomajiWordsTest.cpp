// Japanese words in romaji spelt for the English voice with Japanese vowels, and the words that stay.
#include "platform/speech/EnglishWordList.h"
#include "platform/speech/RomajiWords.h"
#include "support/QtPrinting.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(RomajiWords, SyllablesAreSpeltWithJapaneseVowels)
{
    const struct {
        const char16_t* word;
        const char16_t* spelt;  // "" when it is no romaji
    } cases[] = {
        {u"Sakura", u"sah-koo-rah"},   {u"Kyoto", u"keeyoh-toh"},     {u"Hokkaido", u"hohk-kai-doh"},
        {u"matcha", u"maht-chah"},     {u"udon", u"oo-dohn"},          {u"Aoi", u"ah-woh-ee"},
        {u"Kei", u"ke'h-ee"},          {u"Ryouta", u"reeyoh-tah"},     {u"Ōsaka", u"oh-sah-kah"},
        {u"Inoue", u"ee-noh-oo-e'h"},  {u"Shimbashi", u"shin-bah-shee"}, {u"Jun'ichi", u"joon-ee-chee"},
        {u"Aichi", u"eye-chee"},       {u"Gin", u"ghin"},              {u"Nagisa", u"nah-ghee-sah"},
        {u"Ryo", u"reeyoh"},           {u"Sho", u"shoh"},              {u"Go", u""},
        // An open e is "e'h", which the voice says as the e of "bed" ("eh" it says as in "hay"), but
        // "eh" after h and sh (it reads "he'h" as "he"); ei is two vowels; before n and a doubled
        // consonant the e is closed.
        {u"Emi", u"e'h-mee"},          {u"Eita", u"e'h-ee-tah"},       {u"Megumi", u"me'h-goo-mee"},
        {u"Takeshi", u"tah-ke'h-shee"}, {u"Kenta", u"ken-tah"},        {u"Beppu", u"bep-poo"},
        {u"Maeda", u"mah-ye'h-dah"},   {u"Heisei", u"heh-ee-se'h-ee"}, {u"Sheiko", u"sheh-ee-koh"},
        {u"Shige", u"shee-ghe'h"},     {u"Ueno", u"oo-e'h-noh"},       {u"Eri", u"e'h-ree"},
        {u"Neesan", u"ne'h-e'h-sahn"},
        // English spellings, and the forms of other romanisations.
        {u"Smith", u""},               {u"Kate", u"kah-te'h"},         {u"Sushi", u"soo-shee"},
        {u"Tanizaki", u"tah-nee-zah-kee"}, {u"Tuji", u""},              {u"Hujisan", u""},
        {u"Ann", u""},                 {u"Nkosi", u""},                {u"Yes", u""},
        // No syllable at all.
        {u"", u""},                    {u"n'", u""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(romajiSpelling(QString::fromUtf16(c.word)), QString::fromUtf16(c.spelt)) << QString::fromUtf16(c.word).toStdString();
}

TEST(RomajiWords, OnlyNamesEnglishDoesNotKnowAndTheTableAreRespelt)
{
    ASSERT_TRUE(englishWordsLoaded()) << "the word list of wamerican is missing";
    const struct {
        const char16_t* word;
        bool respelt;
    } cases[] = {
        {u"Takeshi", true}, {u"Kobe", true},   {u"kobe", true},    {u"udon", true},   {u"Kyoto", true},
        {u"Kate", false},   {u"Tokyo", false}, {u"Osaka", false},  {u"sushi", false}, {u"karate", false},
        {u"sake", false},   {u"takeshi", false}, {u"TAKESHI", false}, {u"Go", false},
        {u"Ryu", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(!japaneseWordSpelling(QString::fromUtf16(c.word)).isEmpty(), c.respelt) << QString::fromUtf16(c.word).toStdString();
}
