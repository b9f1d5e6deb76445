// Numbers in Japanese as the Japanese voice is given them: with counters, units and signs, as times,
// fractions and telephone numbers, and 何, 々, 〇 and the ideographs nothing reads; every case in
// half-width and in full-width digits.
#include "platform/speech/KanjiReading.h"
#include "platform/speech/NumberText.h"
#include "platform/speech/VoiceText.h"
#include "support/QtPrinting.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

QString u(const char16_t* s)
{
    return QString::fromUtf16(s);
}

// The text as a sentence writes it: digits, Latin letters and signs full-width.
QString fullWidth(const QString& text)
{
    QString out = text;
    for (QChar& c : out) {
        if (c.unicode() > 0x20 && c.unicode() < 0x7F)
            c = QChar(char16_t(c.unicode() + 0xFEE0));
        else if (c == u'¥')
            c = u'￥';
    }
    return out;
}

// What the Japanese voice is given for `text`: its one part in that voice, or "" for nothing.
QString givenToJapanese(const QString& text)
{
    const QList<VoicePart> parts = voiceParts(text, QStringLiteral("ja"));
    if (parts.isEmpty())
        return {};
    EXPECT_EQ(parts.size(), 1) << text.toStdString();
    EXPECT_EQ(parts.front().voice, QStringLiteral("ja")) << text.toStdString();
    return parts.front().text;
}

struct Case {
    const char16_t* text;
    const char16_t* given;  // katakana as a teacher reads the text
};

template <std::size_t N>
void expectAsATeacherReads(const Case (&cases)[N])
{
    ASSERT_TRUE(kanjiReadingAvailable());
    for (const Case& c : cases) {
        EXPECT_EQ(givenToJapanese(u(c.text)), u(c.given)) << QString::fromUtf16(c.text).toStdString();
        EXPECT_EQ(givenToJapanese(fullWidth(u(c.text))), u(c.given)) << fullWidth(u(c.text)).toStdString();
    }
}

}  // namespace

TEST(NumberText, DigitsBeforeHundredThousandAndTenThousandAreOneNumber)
{
    const Case cases[] = {
        {u"3千円", u"サンゼンエン"},
        {u"8千人", u"ハッセンニン"},
        {u"6百円", u"ロッピャクエン"},
        {u"3百本", u"サンビャッポン"},
        {u"1万2千3百45円", u"イチマンニセンサンビャクヨンジューゴエン"},
        {u"3億5000万円", u"サンオクゴセンマンエン"},
        {u"1,000万円", u"イッセンマンエン"},
        {u"1.5万人", u"イッテンゴマンニン"},
        {u"0.5秒", u"レイテンゴビョー"},
    };
    expectAsATeacherReads(cases);
}

TEST(NumberText, CountersTakeTheirSoundChanges)
{
    const Case cases[] = {
        {u"1人目と2人目と4人目", u"ヒトリメトフタリメトヨニンメ"},
        {u"1か所と6ヶ所と8箇所", u"イッカショトロッカショトハッカショ"},
        {u"1丁目", u"イッチョーメ"},
        {u"1等", u"イットー"},
        {u"1票と3票", u"イッピョートサンビョー"},
        {u"3階建て", u"サンガイダテ"},
        {u"3足", u"サンゾク"},
        {u"4泊", u"ヨンパク"},
        {u"10ページ", u"ジュッページ"},
        {u"7時と9時と4月", u"シチジトクジトシガツ"},
        {u"3日目", u"ミッカメ"},
        // Two digits before 日 are one number: only a comma between them makes a few.
        {u"5月23日", u"ゴガツニジューサンニチ"},
        {u"5月2、3日", u"ゴガツニサンニチ"},
        {u"20歳と21歳", u"ハタチトニジューイッサイ"},
    };
    expectAsATeacherReads(cases);
}

TEST(NumberText, NativeCountersCountOneAndTwoInTheirOwnWords)
{
    const Case cases[] = {
        {u"1晩と2晩と3晩", u"ヒトバントフタバントサンバン"},
        {u"1切れ", u"ヒトキレ"},
        {u"2口", u"フタクチ"},
        {u"1箱", u"ヒトハコ"},
        {u"2皿", u"フタサラ"},
        {u"1つ目", u"ヒトツメ"},
    };
    expectAsATeacherReads(cases);
}

TEST(NumberText, UnitsAfterANumberAreReadInJapanese)
{
    const Case cases[] = {
        {u"10,000km", u"イチマンキロメートル"},
        {u"2.5kg", u"ニテンゴキログラム"},
        {u"170cm", u"ヒャクナナジュッセンチ"},
        {u"5mm", u"ゴミリ"},
        {u"100m", u"ヒャクメートル"},
        {u"500g", u"ゴヒャクグラム"},
        {u"2L", u"ニリットル"},
        {u"3 kg", u"サンキログラム"},
        {u"25℃", u"ニジューゴド"},
    };
    expectAsATeacherReads(cases);
    // A Latin word that only begins like a unit stays English.
    const QList<VoicePart> parts = voiceParts(u(u"5min"), QStringLiteral("ja"));
    ASSERT_EQ(parts.size(), 2);
    EXPECT_EQ(parts[1], (VoicePart{QStringLiteral("en"), QStringLiteral("min")}));
}

TEST(NumberText, SignsAroundNumbersAreRead)
{
    const Case cases[] = {
        {u"-5度", u"マイナスゴド"},
        {u"気温は-5度", u"キオンワマイナスゴド"},
        {u"+3点", u"プラスサンテン"},
        {u"1/2", u"ニブンノイチ"},
        {u"3/4個", u"ヨンブンノサンコ"},
        {u"5～10人", u"ゴカラジューニン"},
        {u"5人～10人", u"ゴニンカラジューニン"},
        {u"¥1,500", u"センゴヒャクエン"},
        {u"$20", u"ニジュードル"},
        {u"3:15", u"サンジジューゴフン"},
        {u"10:30", u"ジュージサンジュップン"},
        {u"0:05", u"レイジゴフン"},
        {u"3:1", u"サンタイイチ"},
        {u"2024/5/3", u"ニセンニジューヨネンゴガツミッカ"},
        // Between two numbers a hyphen joins them: a pause, no minus; a score in a sentence of games, a
        // range up to a larger number before a counter.
        {u"5-3", u"ゴ、サン"},
        {u"試合は3-2で勝った。", u"シアイワサンタイニデカッタ。"},
        {u"3-5人", u"サンカラゴニン"},
        {u"5-3人", u"ゴ、サンニン"},
        {u"試合は3-2で終わった。", u"シアイワサンタイニデオワッタ。"},
        // Numbers with a counter after them are no score, whatever word of games the sentence holds; nor
        // are years, nor numbers far from a word of games or beside one that only looks like it.
        {u"大戦は1939-1945年", u"タイセンワセンキューヒャクサンジューキューカラセンキューヒャクヨンジューゴネン"},
        {u"大戦は1939-1945です。", u"タイセンワセンキューヒャクサンジューキューカラセンキューヒャクヨンジューゴデス。"},
        {u"問題1-3の答えを比べなさい。", u"モンダイイチ、サンノコタエヲクラベナサイ。"},
        {u"3-2で。今日の試合は雨で中止だ。", u"サン、ニデ。キョーノシアイワアメデチューシダ。"},
    };
    expectAsATeacherReads(cases);
}

TEST(NumberText, TelephoneNumbersAndLongRunsAreReadDigitByDigit)
{
    const Case cases[] = {
        {u"03-1234-5678", u"ゼロサン、イチニーサンヨン、ゴーロクナナハチ"},
        {u"090-1234-5678", u"ゼロキューゼロ、イチニーサンヨン、ゴーロクナナハチ"},
        {u"123-4567", u"イチニーサン、ヨンゴーロクナナ"},
        {u"12345678901234567890", u"イチニーサンヨン、ゴーロクナナハチ、キューゼロイチニー、サンヨンゴーロク、ナナハチキューゼロ"},
    };
    expectAsATeacherReads(cases);
}

TEST(NumberText, WhatIsNanBeforeACopulaAParticleOrACounter)
{
    const Case cases[] = {
        {u"あれは何ですか。", u"アレワナンデスカ。"},
        {u"何の本", u"ナンノホン"},
        {u"何と言った", u"ナントイッタ"},
        {u"何本", u"ナンボン"},
        {u"何階", u"ナンガイ"},
        {u"何人目", u"ナンニンメ"},
        {u"何百人", u"ナンビャクニン"},
        // Where 何 asks what, it stays ナニ.
        {u"何がほしい", u"ナニガホシイ"},
        {u"何語", u"ナニゴ"},
        {u"何色", u"ナニイロ"},
        {u"何時も", u"イツモ"},
        // 今 before a number or 何 is now; in words that end in it, it stays.
        {u"今何時ですか", u"イマナンジデスカ"},
        {u"今3時です", u"イマサンジデス"},
        {u"今２人います", u"イマフタリイマス"},
        {u"昨今3割", u"サッコンサンワリ"},
        {u"今回3回目", u"コンカイサンカイメ"},
    };
    expectAsATeacherReads(cases);
}

TEST(NumberText, SpansRainBoutsAndWeekdaysAreReadAsMeant)
{
    const Case cases[] = {
        // 中 after a span counted is throughout; after other words it is during.
        {u"一日中", u"イチニチジュー"},
        {u"1日中", u"イチニチジュー"},
        {u"一晩中起きていた", u"ヒトバンジューオキテイタ"},
        {u"1晩中と2年中", u"ヒトバンジュートニネンジュー"},
        {u"一年中と世界中", u"イチネンジュートセカイジュー"},
        {u"授業中です", u"ジュギョーチューデス"},
        {u"今週中に", u"コンシューチューニ"},
        // Whatever the word after it: the analyser alone would take 中本 for a name.
        {u"一日中本を読んでいた", u"イチニチジューホンヲヨンデイタ"},
        // Counters that count in native words after the kanji 一 and 二, as after the digits.
        {u"一箱と二晩", u"ヒトハコトフタバン"},
        {u"十一日", u"ジューイチニチ"},
        // 雨 after a word is the rain, not the ウ of a compound.
        {u"一日中雨が降った", u"イチニチジューアメガフッタ"},
        {u"1日中雨が降った", u"イチニチジューアメガフッタ"},
        {u"夜中雨", u"ヨナカアメ"},
        {u"毎日雨が降る", u"マイニチアメガフル"},
        {u"暴風雨と豪雨と酸性雨", u"ボーフーウトゴーウトサンセイウ"},
        {u"夜中に目が覚めた", u"ヨナカニメガサメタ"},
        // 戦 as a counter.
        {u"1戦と1戦目と10戦と3戦", u"イッセントイッセンメトジュッセントサンセン"},
        // 何 before 曜日.
        {u"何曜日", u"ナンヨービ"},
        {u"今日は何曜日ですか", u"キョーワナンヨービデスカ"},
    };
    expectAsATeacherReads(cases);
}

TEST(NumberText, RepeatMarksZeroesAndIdeographsNothingReads)
{
    const Case cases[] = {
        {u"赤々と燃える", u"アカアカトモエル"},
        {u"人々", u"ヒトビト"},
        {u"〇×で答える", u"マルバツデコタエル"},
        {u"〇をつける", u"マルヲツケル"},
        {u"二〇二四年", u"ニセンニジューヨネン"},
        // Ideographs the dictionary takes for symbols, and those beyond the basic plane: pauses.
        {u"龹と䶶", u"ト、"},
        {u"𠀋", u""},
        {u"々", u""},
        // The small ke outside a counter, which the voice would name: its full-size kana.
        {u"ヶ", u"ケ"},
    };
    expectAsATeacherReads(cases);
}

TEST(NumberText, ACounterOutsideTheListIsLeftToTheAnalyser)
{
    EXPECT_EQ(numbersInKana(u(u"5艘と3本")), u(u"5艘とサンボン"));
    EXPECT_EQ(numbersInKana(u(u"A42")), u(u"A42"));
}
