// Every reading substitution of the listening play through the whole reading path, as the voice hears
// it: the reading the substitution meant, no kanji and no symbol's name.
#include "listening/JapaneseReadAloud.h"
#include "listening/JapaneseReadings.h"

#include "platform/speech/SpeechEngine.h"
#include "platform/speech/VoiceText.h"
#include "support/QtPrinting.h"
#include "support/Voices.h"

#include <gtest/gtest.h>

#include <vector>

using namespace platform;

namespace {

// How the engine names what it cannot read: "Chinese letter", "letter", "symbol", or English.
bool namesSomething(const QString& phonemes)
{
    return phonemes.contains(u"tS'aIni:z") || phonemes.contains(u"l'et@") || phonemes.contains(u"l,Et3")
        || phonemes.contains(u"sImb@L") || phonemes.contains(u"(en)");
}

struct Case {
    const char16_t* rule;   // the key of the substitution
    const char16_t* text;   // a question or meaning that holds it
    const char16_t* meant;  // what a teacher reads, in katakana
};

// One case per key of the sentence rules 1 to 19 and the suffix rules; 出来る is caught by 来る → 繰る.
const Case sentenceCases[] = {
    {u"仮定法過去", u"仮定法過去を使う。", u"カテイホーカコヲツカウ。"},
    {u"不定詞", u"不定詞の用法", u"フテイシノヨーホー"},
    {u"２文", u"２文を１文にしなさい。", u"ニブンヲイチブンニシナサイ。"},
    {u"入れなさい", u"適語を入れなさい。", u"テキゴヲイレナサイ。"},
    {u"上手", u"母は料理が上手です。", u"ハハワリョーリガジョーズデス。"},
    {u"日本中", u"日本中で知られている。", u"ニホンジューデシラレテイル。"},
    {u"木の下", u"木の下で休む。", u"キノシタデヤスム。"},
    {u"日本文", u"次の日本文を英語にしなさい。", u"ツギノニホンブンヲエイゴニシナサイ。"},
    {u"入れよ", u"適語を入れよ。", u"テキゴヲイレヨ。"},
    {u"二文", u"二文を一文にしなさい。", u"ニブンヲイチブンニシナサイ。"},
    {u"来る", u"彼は明日来る。", u"カレワアシタクル。"},
    {u"来る", u"泳ぐことが出来る。", u"オヨグコトガデキル。"},
    {u"行って", u"学校へ行って", u"ガッコーエイッテ"},
    {u"行った", u"公園へ行った。", u"コーエンエイッタ。"},
    {u"原形・過去・過分", u"原形・過去・過分を書きなさい。", u"ゲンケイ カコ カコブンシヲカキナサイ。"},
    {u"＝", u"＝友達", u"トモダチ"},
    {u"３単現", u"動詞の３単現", u"ドーシノサンタンゲン"},
    {u"３単現形", u"動詞の３単現形", u"ドーシノサンタンゲン"},
    {u"現在分詞", u"動詞の現在分詞", u"ドーシノゲンザイブンシ"},
    {u"過去・過分", u"動詞の過去・過分", u"ドーシノカコ カコブンシ"},
    {u"彼の", u"彼の本です。", u"カレノホンデス。"},
    {u"－", u"説得する－", u"セットクスル"},
    {u"～", u"～を説得する", u"ヲセットクスル"},
};

// The word rules: 来る → 繰る, and the terms that cleanWordSpeech rewrites.
const Case wordCases[] = {
    {u"来る", u"来る", u"クル"},
    {u"来る", u"出来る", u"デキル"},
    {u"原形・過去・過分", u"原形・過去・過分", u"ゲンケイ カコ カコブンシ"},
    {u"過去・過分", u"過去・過分", u"カコ カコブンシ"},
    {u"彼の", u"彼の", u"カレノ"},
};

// Numbers in full-width digits, as questions and meanings write them: the rules leave a sign beside a
// digit for the reading path, which reads it with the number.
const Case sentenceNumberCases[] = {
    {u"－", u"気温は－５度です。", u"キオンワマイナスゴドデス。"},
    {u"～", u"５～１０人が来ました。", u"ゴカラジューニンガキマシタ。"},
    {u"千", u"３千円の本を２冊買った。", u"サンゼンエンノホンヲニサツカッタ。"},
    {u"－", u"電話番号は０３－１２３４－５６７８です。", u"デンワバンゴーワゼロサン、イチニーサンヨン、ゴーロクナナハチデス。"},
    {u"：", u"会議は３：１５に始まる。", u"カイギワサンジジューゴフンニハジマル。"},
    {u"ｋｍ", u"１０，０００ｋｍを１晩で走った。", u"イチマンキロメートルヲヒトバンデハシッタ。"},
    {u"3", u"今3時です。彼は1戦目で負けた。", u"イマサンジデス。カレワイッセンメデマケタ。"},
};
// Latin letters and half-width signs inside a Japanese sentence are the sentence's own and are read
// with it as a teacher reads them; English sentences are still dropped and 十分 alone is still enough.
const Case latinInJapaneseCases[] = {
    {u"NHK", u"NHKのニュースを見た。", u"エヌエイチケイノニュースヲミタ。"},
    {u"CD", u"CDを3枚買った。", u"シーディーヲサンマイカッタ。"},
    {u"ALT", u"彼はALTの先生です。", u"カレワエーエルティーノセンセイデス。"},
    {u"ＡＬＴ", u"ＡＬＴの先生", u"エーエルティーノセンセイ"},
    {u"T", u"Tシャツを買った。", u"ティーシャツヲカッタ。"},
    {u"A", u"AかBを選びなさい。", u"エーカビーヲエラビナサイ。"},
    {u"YES", u"YESかNOで答えなさい。", u"イエスカノーデコタエナサイ。"},
    {u"%", u"生徒の50%が賛成した。", u"セイトノゴジュッパーセントガサンセイシタ。"},
    {u"％", u"50％の生徒", u"ゴジュッパーセントノセイト"},
    {u"/", u"ピザの1/2を食べた。", u"ピザノニブンノイチヲタベタ。"},
    {u"-", u"試合は3-2で終わった。", u"シアイワサンタイニデオワッタ。"},
    {u"−", u"３−２で勝った。", u"サンタイニデカッタ。"},
    {u"〜", u"3〜5人のグループ", u"サンカラゴニンノグループ"},
    {u"~", u"3~5人", u"サンカラゴニン"},
    {u"-", u"電話番号は090-1234-5678です。", u"デンワバンゴーワゼロキューゼロ、イチニーサンヨン、ゴーロクナナハチデス。"},
    {u"Tom", u"彼は Tom です。", u"カレワ Tom デス。"},
    {u"English", u"He is a student. 彼は学生です。", u"カレワガクセイデス。"},
    {u"English", u"5m long. 彼は学生です。", u"カレワガクセイデス。"},
    {u"English", u"彼は I am.", u"カレワ"},
    // An English phrase that the Japanese sentence goes on after is read in English, and the sentence
    // after it; a half-width sign never cuts the sentence.
    {u"New York", u"私はNew Yorkに住んでいます。", u"ワタシワNew Yorkニスンデイマス。"},
    {u"Good morning", u"Good morningと言いましょう。", u"Good morningトイイマショー。"},
    {u"Tom and Ken", u"Tom and Kenは友達です。", u"Tom and Kenワトモダチデス。"},
    {u"A:", u"A: こんにちは。B: はい。", u"エー、コンニチワ。ビー、ハイ。"},
    {u":", u"時間:50分です。", u"ジカン、ゴジュップンデス。"},
    {u":", u"注意:辞書は使えません。", u"チューイ、ジショワツカエマセン。"},
    {u"[", u"答えは[B]です。", u"コタエワ、ビー、デス。"},
    {u"?", u"Mr.スミスはどこですか?", u"ミスタースミスワドコデスカ?"},
    {u"Dr.", u"Dr.ブラウンとMs.グリーン", u"ドクターブラウントミズグリーン"},
    {u"p.", u"p.25を開きなさい。", u"ニジューゴページヲヒラキナサイ。"},
    {u"No.", u"No.1の答えを書きなさい。", u"ナンバーワンノコタエヲカキナサイ。"},
    {u"3D", u"3Dの映画を見た。", u"スリーディーノエイガヲミタ。"},
    // Choices in brackets are read where they stand.
    {u"(C)", u"答えは(C)です。", u"コタエワシーデス。"},
    {u"(A)", u"(A)と(B)から選びなさい。", u"エートビーカラエラビナサイ。"},
    {u"(ア)", u"(ア)〜(エ)から選びなさい。", u"アカラエカラエラビナサイ。"},
    // Words of instructions the dictionary misreads, and the marks of right and wrong.
    {u"語", u"次の語を並べかえなさい。", u"ツギノゴヲナラベカエナサイ。"},
    {u"空所", u"空所に適語を入れなさい。", u"クーショニテキゴヲイレナサイ。"},
    {u"○", u"合うものに○、合わないものに×をつけなさい。", u"アウモノニマル、アワナイモノニバツヲツケナサイ。"},
    {u"十分", u"時間は十分ある。", u"ジカンワジューブンアル。"},
    {u"○", u"答え:○", u"コタエ、マル"},
    {u"(1) ○ (2) × (3) △", u"(1) ○ (2) × (3) △", u"マル バツ サンカク"},
    {u"1. ○  2. ×", u"1. ○  2. ×", u"マル バツ"},
    {u"○ bullet", u"○ 次の文を読みなさい。", u"ツギノブンヲヨミナサイ。"},
    // Bracketed numbers that the sentence goes on after, years and ranges in brackets; vs between
    // Japanese words, English that begins with I'm; grammar words.
    {u"(3)", u"(3)の答えは(エ)です。", u"サンノコタエワエデス。"},
    {u"(1939-1945)", u"大戦(1939-1945)が終わった。", u"タイセン、センキューヒャクサンジューキューカラセンキューヒャクヨンジューゴ、ガオワッタ。"},
    {u"vs.", u"日本vs.韓国の試合", u"ニホンタイカンコクノシアイ"},
    {u"I'm", u"I'm fineと答えます。", u"I'm fineトコタエマス。"},
    {u"過去形", u"be動詞の過去形の後に", u"beドーシノカコケイノアトニ"},
};
const Case wordNumberCases[] = {
    {u"－", u"－５度", u"マイナスゴド"},
    {u"～", u"５～１０人", u"ゴカラジューニン"},
    {u"／", u"１／２", u"ニブンノイチ"},
    {u"￥", u"￥１，５００", u"センゴヒャクエン"},
};

class ReadingSubstitutions : public VoiceFixture {
protected:
    ReadingSubstitutions() : VoiceFixture({QStringLiteral("ja")}) {}

    static void expectHeardAsMeant(const Case& c, const QString& spoken)
    {
        const std::string name = QString::fromUtf16(c.rule).toStdString() + ": " + QString::fromUtf16(c.text).toStdString();
        for (const VoicePart& part : voiceParts(spoken, QStringLiteral("ja"))) {
            EXPECT_FALSE(hasKanji(part.text)) << name << " → " << part.text.toStdString();
            EXPECT_FALSE(namesSomething(SpeechEngine::instance().phonemesOf(part.text, part.voice))) << name;
        }
        const QString ja = QStringLiteral("ja");
        EXPECT_EQ(said(spoken, ja), said(QString::fromUtf16(c.meant), ja)) << name << " spoken as " << spoken.toStdString();
    }
};

}  // namespace

TEST_F(ReadingSubstitutions, SentenceRulesAreHeardAsMeant)
{
    std::vector<Case> all(std::begin(sentenceCases), std::end(sentenceCases));
    all.insert(all.end(), std::begin(sentenceNumberCases), std::end(sentenceNumberCases));
    for (const Case& c : all) {
        QString speech = QString::fromUtf16(c.text);
        prepareSentenceJapanese(speech);
        expectHeardAsMeant(c, speech);
    }
}

TEST_F(ReadingSubstitutions, LatinLettersAndSignsInAJapaneseSentenceAreReadWithIt)
{
    for (const Case& c : latinInJapaneseCases) {
        QString speech = QString::fromUtf16(c.text);
        prepareSentenceJapanese(speech);
        expectHeardAsMeant(c, speech);
    }
}

// No half-width sign a sentence may hold reaches the voice to be named, between kana or between digits.
TEST_F(ReadingSubstitutions, NoSignIsNamed)
{
    const QString signs = QStringLiteral("!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~−‐―～〜");
    for (const QChar sign : signs) {
        for (const QString& text : {QStringLiteral("あ") + sign + QStringLiteral("い"), QStringLiteral("点は3") + sign + QStringLiteral("2です。"),
                                    QStringLiteral("点は３") + sign + QStringLiteral("２です。")}) {
            QString speech = text;
            prepareSentenceJapanese(speech);
            for (const VoicePart& part : voiceParts(speech, QStringLiteral("ja")))
                EXPECT_FALSE(namesSomething(SpeechEngine::instance().phonemesOf(part.text, part.voice)))
                    << text.toStdString() << " → " << part.text.toStdString();
        }
    }
}

TEST_F(ReadingSubstitutions, WordRulesAreHeardAsMeant)
{
    std::vector<Case> all(std::begin(wordCases), std::end(wordCases));
    all.insert(all.end(), std::begin(wordNumberCases), std::end(wordNumberCases));
    for (const Case& c : all) {
        QString speech = QString::fromUtf16(c.text);
        QString shown = speech;
        prepareWordJapanese(speech, shown);
        expectHeardAsMeant(c, speech);
    }
}
