// What the voices say: the engine's phonemes of a text through the reading path, compared with those of
// the kana a teacher would read, and the symbols that become pauses instead of being named.
#include "platform/speech/SpeechEngine.h"
#include "platform/speech/VoiceText.h"
#include "support/QtPrinting.h"
#include "support/Voices.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

QString u(const char16_t* s)
{
    return QString::fromUtf16(s);
}

// How the engine names a symbol or a character it has no reading for: "letter", "symbol", or a switch
// to the English voice for a word.
bool namesSomething(const QString& phonemes)
{
    return phonemes.contains(u"l'et@") || phonemes.contains(u"l,Et3") || phonemes.contains(u"sImb@L")
        || phonemes.contains(u"(en)");
}

class Voices : public VoiceFixture {
protected:
    Voices() : VoiceFixture({QStringLiteral("ja"), QStringLiteral("en")}) {}
};

}  // namespace

TEST_F(Voices, JapaneseIsReadAsATeacherReadsIt)
{
    const QString ja = QStringLiteral("ja"), en = QStringLiteral("en");
    const struct {
        const char16_t* text;
        std::vector<std::pair<QString, QString>> asRead;  // what a teacher reads, voice by voice
    } cases[] = {
        {u"わたしはちゅうがくせいです。", {{ja, u(u"わたしわちゅうがくせいです。")}}},
        {u"学校へ行く", {{ja, u(u"がっこーえいく")}}},
        {u"入ることを許す", {{ja, u(u"はいることをゆるす")}}},
        {u"～する限りでは、～まで", {{ja, u(u"するかぎりでわ、まで")}}},
        {u"・・を説得する・・", {{ja, u(u"をせっとくする")}}},
        // English words in the English voice, which reads them instead of spelling them.
        {u"be動詞＋～ing", {{en, u(u"be")}, {ja, u(u"どーし、")}, {en, u(u"ing")}}},
        // vs between Japanese words is theirs (たい), between English words English.
        {u"東京 vs 大阪、Tokyo vs Osaka", {{ja, u(u"とーきょー たい おーさか、")}, {en, u(u"Tokyo versus Osaka")}}},
        // An English phrase that begins with I'm, I'll, I've goes whole to the English voice.
        {u"I'm fineと答えます。", {{en, u(u"I'm fine")}, {ja, u(u"とこたえます。")}}},
        // Full-width letters and digits read as their half-width forms, half-width katakana as katakana.
        {u"ＡＢＣとabc、１２３と123", {{ja, u(u"えいびーしーと")}, {en, u(u"abc")}, {ja, u(u"、ひゃくにじゅーさんとひゃくにじゅーさん")}}},
        // Numbers with the counter's reading, not a digit, a pause and the counter.
        {u"月に1回の", {{ja, u(u"つきにいっかいの")}}},
        {u"私の誕生日は５月３日です。", {{ja, u(u"わたしのたんじょーびわごがつみっかです。")}}},
        {u"犬を２匹と猫を３匹、鉛筆を１本", {{ja, u(u"いぬをにひきとねこをさんびき、えんぴつをいっぽん")}}},
        {u"１人と２人と３人、10分", {{ja, u(u"ひとりとふたりとさんにん、じゅっぷん")}}},
        {u"りんごを３つ", {{ja, u(u"りんごをみっつ")}}},
        // What the reading rules write for an engine that read without context is heard as meant.
        {u"次の日本 文を", {{ja, u(u"つぎのにほんぶんを")}}},
        {u"ジョウズにできる", {{ja, u(u"じょーずにできる")}}},
        {u"弐聞を壱聞に", {{ja, u(u"にぶんをいちぶんに")}}},
        {u"出繰る", {{ja, u(u"できる")}}},
        {u"ﾃﾞｰﾀを見る", {{ja, u(u"でーたをみる")}}},
        // の多く is ノオーク, which the voice would spell out letter by letter.
        {u"私たちの多くは", {{ja, u(u"わたしたちのおおくわ")}}},
    };
    for (const auto& c : cases) {
        QString expected;
        for (const auto& [voice, text] : c.asRead)
            expected += SpeechEngine::instance().phonemesOf(text, voice);
        const QString phonemes = said(u(c.text), ja);
        EXPECT_EQ(phonemes, expected) << QString::fromUtf16(c.text).toStdString();
        EXPECT_FALSE(namesSomething(phonemes)) << QString::fromUtf16(c.text).toStdString();
    }
    // The particle は is "wa"; before, "・" was "Japanese letter".
    EXPECT_TRUE(said(u(u"わたしは"), ja).endsWith(u"wa"));
    EXPECT_TRUE(namesSomething(SpeechEngine::instance().phonemesOf(u(u"・・を説得する・・"), ja)));
}

TEST_F(Voices, SpeltLettersAreReadAsTheLettersNames)
{
    const QString en = QStringLiteral("en");
    // Each letter's name as the voice says the letter alone, the pauses between them aside.
    const auto names = [&](const QString& word) {
        QString out;
        for (const QChar c : word)
            out += SpeechEngine::instance().phonemesOf(QString(c), en) + u' ';
        return out.simplified();
    };
    const auto spoken = [&](const QString& text) {
        return said(text, en).remove(u';').replace(QStringLiteral("_:"), QString()).simplified();
    };
    // As the automatic play spells "ability" and "banana": the quoted a is the letter, not the article.
    EXPECT_EQ(spoken(QStringLiteral("'a' b i l i t y ")), names(QStringLiteral("ability")));
    EXPECT_EQ(spoken(QStringLiteral("b 'a' n 'a' n 'a' ")), names(QStringLiteral("banana")));
    EXPECT_EQ(spoken(QStringLiteral("b a n a n a")), names(QStringLiteral("banana")));
    // A quoted letter in a sentence is the letter; an unquoted "a" among words stays the article.
    EXPECT_EQ(said(QStringLiteral("'A' of B"), en), said(QStringLiteral("eh of B"), en));
    EXPECT_EQ(said(QStringLiteral("\"A\" and B"), en), said(QStringLiteral("eh and B"), en));
    EXPECT_EQ(said(QStringLiteral("Am I a boy?"), en), SpeechEngine::instance().phonemesOf(QStringLiteral("Am I a boy?"), en));
}

// The engine then has nothing to synthesise.
TEST(VoiceText, SymbolsAloneAreSilence)
{
    for (const char* voice : {"ja", "en"}) {
        for (const char16_t* text : {u"・・", u"～－＊（）〔〕…", u" ／ ＝ → ", u"ー"}) {
            EXPECT_TRUE(voiceParts(u(text), QString::fromLatin1(voice)).isEmpty()) << voice;
        }
    }
}

TEST_F(Voices, EnglishDoesNotNameLayoutSymbols)
{
    const EnglishCase cases[] = {
        {u"so ~ that", u"so, that"},
        {u"A/B", u"A, B"},
        {u"= Long may the King live!", u"Long may the King live!"},
        {u"look ・ up → see", u"look, up, see"},
        {u"Ａ ｂ １", u"A b 1"},
        // Symbols that stand for words keep them.
        {u"60% & 2 + 3", u"60% & 2 + 3"},
    };
    expectEnglishReadAs(cases);
}

TEST_F(Voices, EnglishDaysOfTheMonthAreOrdinals)
{
    const EnglishCase cases[] = {
        {u"My birthday is May 3.", u"My birthday is May third."},
        {u"June 1", u"June first"},
        {u"on 22 June 2024", u"on twenty second June twenty twenty four"},
        {u"January 31, 2000", u"January thirty first, 2000"},
        // No day of a month: a modal "may", a year, a time, a number past 31.
        {u"I may 3 times", u"I may three times"},
        {u"in March 2024 at May 3:30 or May 32", u"in March twenty twenty four at May 3:30 or May 32"},
    };
    expectEnglishReadAs(cases);
}

TEST(VoiceText, PausesAreOneAndNeverLeadTheText)
{
    const struct {
        const char16_t* text;
        const char* voice;
        const char16_t* given;
    } cases[] = {
        {u"～・－ まで", "ja", u"マデ"},
        {u"する　～　まで", "ja", u"スル、マデ"},
        {u"あ、～い", "ja", u"ア、イ"},
        {u"コーヒー ーを", "ja", u"コーヒー、ヲ"},
        {u"a ~ / b", "en", u"a, b"},
        // "%" and "×" are words after a number, layout elsewhere; a full stop is a decimal point only
        // between digits.
        {u"６０％と3.5", "ja", u"ロクジュッパーセントトサンテンゴ"},
        {u"は％で.", "ja", u"ワ、デ、"},
        {u"60% of it × wrong 3 × 4", "en", u"60% of it, wrong 3 × 4"},
        {u"a, ~ b", "en", u"a, b"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(voiceText(u(c.text), QString::fromLatin1(c.voice)), u(c.given)) << QString::fromUtf16(c.text).toStdString();
}
