// Japanese read word by word in context for the Japanese voice.
#include "platform/speech/KanjiReading.h"

#include <gtest/gtest.h>

TEST(KanjiReading, WordsAreReadInContext)
{
    ASSERT_TRUE(platform::kanjiReadingAvailable()) << "MeCab or its dictionary mecab-ipadic-utf8 is missing";
    const struct {
        const char16_t* text;
        const char16_t* reading;
    } cases[] = {
        // Particles by their sound, verbs by the sentence.
        {u"学校へ行く", u"ガッコーエイク"},
        {u"入ることを許す", u"ハイルコトヲユルス"},
        {u"私は本を読みました。", u"ワタシワホンヲヨミマシタ。"},
        // Kana the dictionary does not know as one word are not split inside a syllable (ち|ゅう…), so
        // the particle before them is still found.
        {u"わたしはちゅうがくせいです。", u"ワタシワちゅうがくせいです。"},
        {u"きょうはなんようびですか。", u"キョーワナンヨーびデスカ。"},
        // Numbers stay whole; a number the dictionary reads as one word keeps that reading.
        {u"２０１０年に１５人", u"2010ネンニ15ニン"},
        {u"５月３日", u"ゴガツ3ニチ"},
        // Symbols, English and the blanks between words stay.
        {u"～する限りでは、～まで", u"～スルカギリデワ、～マデ"},
        {u"enough to do の形", u"enough to do ノカタチ"},
        {u"😀友達⇔", u"😀トモダチ⇔"},
        {u"", u""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::japaneseReading(QString::fromUtf16(c.text)), QString::fromUtf16(c.reading))
            << QString::fromUtf16(c.text).toStdString();
}

TEST(KanjiReading, BrokenTextIsReadWithoutLosingItsPlace)
{
    // A NUL and a lone surrogate neither end the text nor shift the words after them.
    const QString text = QStringLiteral("私") + QChar(0) + QStringLiteral("は") + QChar(0xD800) + QStringLiteral("学校");
    EXPECT_EQ(platform::japaneseReading(text), QStringLiteral("ワタシ ワ") + QChar(0xFFFD) + QStringLiteral("ガッコー"));
}
