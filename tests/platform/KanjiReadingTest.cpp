// Kanji readings handed to the Japanese voice.
#include "platform/speech/KanjiReading.h"

#include <gtest/gtest.h>

TEST(KanjiReading, KanjiBecomeKanaAndTheRestStays)
{
    if (!platform::kanjiReadingAvailable())
        GTEST_SKIP() << "built without the kanji dictionary";
    const struct {
        const char* text;
        const char* reading;
    } cases[] = {
        {"私は本を読みました。", "わたしはほんをよみました。"},
        {"説得する、勧める", "せっとくする、すすめる"},
        {"ひらがなとカタカナ abc", "ひらがなとカタカナ abc"},
        {"😀友達⇔", "😀ともだち⇔"},  // a character outside code page 932 splits the run and stays
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::kanjiToKana(QString::fromUtf8(c.text)), QString::fromUtf8(c.reading)) << c.text;
}
