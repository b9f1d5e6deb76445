// The Japanese read-aloud of the listening play: what is spoken and what the balloon shows for a
// sentence or word record, and the utterance the character is given.
#include "listening/JapaneseReadAloud.h"
#include "listening/JapaneseReadings.h"

#include "platform/speech/AgentHost.h"
#include "platform/speech/RecordingCharacter.h"
#include "platform/speech/SpeechTags.h"
#include "study/state/SpeechState.h"

#include <gtest/gtest.h>

using platform::RecordingCharacter;

namespace {

QString u(const char16_t* s)
{
    return QString::fromUtf16(s);
}

enum Kind { Sentence, Word };

struct Case {
    Kind kind;
    const char16_t* in;  // the box text (sentence) or the meaning list (word, spoken and shown alike)
    const char16_t* spoken;
    const char16_t* shown;
};

// Every worked example of the read-aloud and its reading rules, and the rules they lean on.
const Case cases[] = {
    // Balloon of a sentence: line breaks go, everything else stays.
    {Sentence, u"あ\r\nい\r\n\r\nう", u"あいう", u"あいう"},
    {Sentence, u"次の英文に誤りがあれば訂正しなさい。\r\nHe go to school.", u"",
     u"次の英文に誤りがあれば訂正しなさい。He go to school."},
    {Sentence, u"はい\r\n次の英文に誤りがあれば訂正しなさい。\r\nI has a pen.", u"",
     u"はい次の英文に誤りがあれば訂正しなさい。I has a pen."},
    {Sentence, u" 次の英文に誤りがあれば訂正しなさい。", u"次の英文に誤りがあれば訂正しなさい。",
     u" 次の英文に誤りがあれば訂正しなさい。"},
    {Sentence, u"次の英文に誤りがあれば訂正しなさい", u"次の英文に誤りがあれば訂正しなさい",
     u"次の英文に誤りがあれば訂正しなさい"},
    // Terms the voice misreads.
    {Sentence, u"２文を１文にしなさい。", u"２ブンを１ブンにしなさい。", u"２文を１文にしなさい。"},
    {Sentence, u"不定詞の用法", u"不貞市の用法", u"不定詞の用法"},
    {Sentence, u"二文を一文に", u"弐聞を壱聞に", u"二文を一文に"},
    {Sentence, u"仮定法過去で日本中を旅行して来る", u"仮定 法過去で日本銃を旅行して繰る",
     u"仮定法過去で日本中を旅行して来る"},
    {Sentence, u"木の下に入れよ。行って行った", u"記の下に射れよ。胃って胃った", u"木の下に入れよ。行って行った"},
    // Numbering of sub-questions, joined lines.
    {Sentence, u"(1)次の日本文を英語にしなさい。\r\n(2)彼の家は上手にできている。",
     u"次の日本 文を英語にしなさい。　かれの家はジョウズにできている。",
     u"(1)次の日本文を英語にしなさい。(2)彼の家は上手にできている。"},
    // A bracketed number that the sentence goes on after is the sentence's own and is read; a pause
    // parts two in a row.
    {Sentence, u"(1)(2)を入れなさい", u"1・2をいれなさい", u"(1)(2)を入れなさい"},
    {Sentence, u"(3)の答えは(エ)です。\r\n(1)と(2)の違い", u"3の答えはエです。1と2の違い", u"(3)の答えは(エ)です。(1)と(2)の違い"},
    {Sentence, u"(1)のどが渇いた。\r\n(2)もし晴れたら\r\n(3) はい", u"のどが渇いた。　もし晴れたら　 はい",
     u"(1)のどが渇いた。(2)もし晴れたら(3) はい"},
    {Sentence, u"問題(2)は難しい。（１）～（３）の問い", u"問題2は難しい。１～３の問い", u"問題(2)は難しい。（１）～（３）の問い"},
    // English inside Japanese: a sentence closed by ".", "?" or "!" goes, and so does English that runs
    // to the end of the piece; a phrase that the Japanese sentence goes on after stays, for the English
    // voice, as do letters and signs that are the sentence's own.
    {Sentence, u"He is a student. 彼は学生です。", u"彼は学生です。", u"He is a student. 彼は学生です。"},
    {Sentence, u"彼は I am.", u"彼は", u"彼は I am."},
    {Sentence, u"He is. 彼は I am a boy", u"彼は", u"He is. 彼は I am a boy"},
    {Sentence, u"次の英文を日本語にしなさい。\r\nI have a pen", u"次の英文を日本語にしなさい。",
     u"次の英文を日本語にしなさい。I have a pen"},
    {Sentence, u"How are you?と聞かれたら、I'm fine.と答えます。", u"と聞かれたら、と答えます。",
     u"How are you?と聞かれたら、I'm fine.と答えます。"},
    {Sentence, u"私はNew Yorkに住んでいます。", u"私はNew Yorkに住んでいます。", u"私はNew Yorkに住んでいます。"},
    {Sentence, u"Good morningと言いましょう。", u"Good morningと言いましょう。", u"Good morningと言いましょう。"},
    {Sentence, u"Tom and Kenは友達です。Mr. Brownは先生です。", u"Tom and Kenは友達です。Mr. Brownは先生です。",
     u"Tom and Kenは友達です。Mr. Brownは先生です。"},
    {Sentence, u"A: こんにちは。B: はい。", u"A: こんにちは。B: はい。", u"A: こんにちは。B: はい。"},
    {Sentence, u"時間:50分です。注意;辞書は使えません。答えは[B]です。@_`^\\", u"時間:50分です。注意;辞書は使えません。答えは[B]です。@_`^\\",
     u"時間:50分です。注意;辞書は使えません。答えは[B]です。@_`^\\"},
    {Sentence, u"Mr.スミスはどこですか?p.25とNo.1を見よ!", u"Mr.スミスはどこですか?p.25とNo.1を見よ!",
     u"Mr.スミスはどこですか?p.25とNo.1を見よ!"},
    // Half-width digits with Japanese right after them are the Japanese sentence's own.
    {Sentence, u"今3時です。1日中雨だった。彼は1戦目で負けた。", u"今3時です。1日中雨だった。彼は1戦目で負けた。",
     u"今3時です。1日中雨だった。彼は1戦目で負けた。"},
    {Sentence, u"He is 20 years old. 彼は20歳です。体重は3kg減り、10:30に3.5km走った。",
     u"彼は20歳です。体重は3kg減り、10:30に3.5km走った。", u"He is 20 years old. 彼は20歳です。体重は3kg減り、10:30に3.5km走った。"},
    {Sentence, u"It is 5m long. 3 boys came. 彼は I am 3 years old.", u"彼は", u"It is 5m long. 3 boys came. 彼は I am 3 years old."},
    {Sentence, u"関係代名詞 who か which を使う", u"関係代名詞 who か which を使う",
     u"関係代名詞 who か which を使う"},
    {Sentence, u"enough to ～", u"enough to do", u"enough to ～"},
    // vs between two Japanese words is theirs; between English words it goes with them.
    {Sentence, u"日本vs.韓国、東京 vs 大阪。Tom vs. Ken.", u"日本vs.韓国、東京 vs 大阪。", u"日本vs.韓国、東京 vs 大阪。Tom vs. Ken."},
    // The marks of a right and a wrong answer: before a particle or a pause, after a colon, at the end.
    {Sentence, u"答え:○ 答え：×\r\n正しいものは○ \r\n○×で答えよ。○○○です。□○□", u"答え:マル 答え：バツ正しいものはマルマルバツで答えよ。マルマルマルです。□○□",
     u"答え:○ 答え：×正しいものは○ ○×で答えよ。○○○です。□○□"},
    {Sentence, u"～を説得する－", u"・・を説得する・・", u"～を説得する－"},
    // A "－" or "～" beside a digit is a sign, left for the reading path: a minus, a range, a hyphen.
    {Sentence, u"－５度、５～１０人、０３－１２３４－５６７８～", u"－５度、５～１０人、０３－１２３４－５６７８～",
     u"－５度、５～１０人、０３－１２３４－５６７８～"},
    {Sentence, u"５人～１０人－", u"５人～１０人・・", u"５人～１０人－"},
    {Sentence, u"＝彼のもの", u"かれのもの", u"＝彼のもの"},
    // Endings.
    {Sentence, u"動詞の３単現", u"動詞の３単元", u"動詞の３単現"},
    {Sentence, u"の３単現形", u"の３単元", u"の３単現形"},
    {Sentence, u"の現在分詞", u"のゲンザイ分詞", u"の現在分詞"},
    {Sentence, u"３単現", u"３単現", u"３単現"},
    {Sentence, u"動詞の原形・過去・過分", u"動詞の原形 過去 過去分詞", u"動詞の原形・過去・過分"},
    {Sentence, u"規則動詞の過去・過分", u"規則動詞の過去 過去分詞", u"規則動詞の過去・過分"},
    // Bracketed notes, found by text match.
    {Sentence, u"〔文法〕関係詞", u"関係詞", u"〔文法〕関係詞"},
    {Sentence, u"＜注＞意味", u"意味", u"＜注＞意味"},
    {Sentence, u"<注>意味", u"意味", u"<注>意味"},
    {Sentence, u"意味〔文法\r\nの続き", u"意味", u"意味〔文法の続き"},
    // Parentheses of a piece. A letter or a kana alone in brackets names a choice and is read where it
    // stands: inside the sentence, at its start when the list goes on after it, at its end after
    // another choice; a range sign between two choices is から, two in a row have a pause between them.
    {Sentence, u"次の(A)と(B)を比べよ", u"次のAとBを比べよ", u"次の(A)と(B)を比べよ"},
    {Sentence, u"答えは(C)です。", u"答えはCです。", u"答えは(C)です。"},
    {Sentence, u"(A)と(B)から選びなさい。", u"AとBから選びなさい。", u"(A)と(B)から選びなさい。"},
    {Sentence, u"(ア)〜(エ)から選びなさい。", u"アからエから選びなさい。", u"(ア)〜(エ)から選びなさい。"},
    {Sentence, u"（ａ）か（ｂ）を選べ。正解は(い)か(う)", u"AかBを選べ。正解はいかう", u"（ａ）か（ｂ）を選べ。正解は(い)か(う)"},
    {Sentence, u"(A) 私は学生です。", u"私は学生です。", u"(A) 私は学生です。"},
    {Sentence, u"(　)に入る語", u"括弧に入る語", u"(　)に入る語"},
    {Sentence, u"（ ）の中", u"括弧の中", u"（ ）の中"},
    {Sentence, u"(名詞)意味", u"意味", u"(名詞)意味"},
    {Sentence, u"x( )答え", u"括弧答え", u"x( )答え"},
    {Sentence, u"()", u"", u"()"},
    {Sentence, u"()の中(1)と", u"", u"()の中(1)と"},
    {Sentence, u"答え(A)", u"答え", u"答え(A)"},
    {Sentence, u"問題の(A)(B)を読む", u"問題のA・Bを読む", u"問題の(A)(B)を読む"},
    {Sentence, u"問題の(12)(xy)を読む", u"問題のを読む", u"問題の(12)(xy)を読む"},
    {Sentence, u"次の(xy)を(名詞)読む", u"次の括弧を(名詞)読む", u"次の(xy)を(名詞)読む"},
    // Years and ranges in brackets are read, a hyphen between the numbers as a range.
    {Sentence, u"大戦(1939-1945)が終わった。五輪(1964年)、p(3-5)", u"大戦(1939～1945)が終わった。五輪(1964年)、p(3～5)",
     u"大戦(1939-1945)が終わった。五輪(1964年)、p(3-5)"},
    {Sentence, u"答え(12)、答え(123)", u"答え、答え", u"答え(12)、答え(123)"},
    {Sentence, u"答えは（こたえ", u"答えは（こたえ", u"答えは（こたえ"},
    // Only the first 19 lines are read.
    {Sentence, u"い\nろ\nは\nに\nほ\nへ\nと\nち\nり\nぬ\nる\nを\nわ\nか\nよ\nた\nれ\nそ\nつ\nね",
     u"いろはにほへとちりぬるをわかよたれそつ", u"い\nろ\nは\nに\nほ\nへ\nと\nち\nり\nぬ\nる\nを\nわ\nか\nよ\nた\nれ\nそ\nつ\nね"},

    // Word records: parenthesised notes leave the balloon as well.
    {Word, u"説得する（人を）、勧める", u"説得する、勧める", u"説得する、勧める"},
    {Word, u"(口語)話す", u"話す", u"話す"},
    {Word, u"する(こと", u"する", u"する"},
    {Word, u"   ", u"", u"   "},
    {Word, u" 話す\r\n語る ", u"話す　、語る", u" 話す\r\n語る "},
    {Word, u"話す\n〔古〕語る＜注＞", u"話す、語る", u"話す\n〔古〕語る＜注＞"},
    {Word, u"動詞の現在分詞（ing形）", u"動詞のゲンザイ分詞", u"動詞の現在分詞"},
    {Word, u"原形・過去・過分", u"原形 過去 過去分詞", u"原形・過去・過分"},
    {Word, u"＝来る～", u"繰る・・", u"＝来る～"},
    {Word, u"彼の３単現形", u"かれの３単元", u"彼の３単現形"},
};

}  // namespace

TEST(JapaneseReadAloud, SpokenAndShownTexts)
{
    for (const Case& c : cases) {
        QString speech = u(c.in);
        QString display = u(c.in);
        if (c.kind == Sentence) {
            prepareSentenceJapanese(speech);
            display = removeLineBreaks(display);
        } else {
            prepareWordJapanese(speech, display);
        }
        EXPECT_EQ(speech, u(c.spoken)) << "in: " << u(c.in).toStdString();
        EXPECT_EQ(display, u(c.shown)) << "in: " << u(c.in).toStdString();
    }
}

TEST(JapaneseReadAloud, LoneLineEndsStayInTheBalloon)
{
    EXPECT_EQ(removeLineBreaks(u(u"a\rb\nc\r\n\r\nd\n\r")), u(u"a\rb\ncd\n\r"));
}

TEST(JapaneseReadings, TwentiethPieceStaysEmptyAndPiecesLoseTheirLineEnds)
{
    QString text;
    for (int i = 0; i < 25; ++i)
        text += u"\r行\r\n";
    const SpeechPieces pieces = splitSpeechPieces(text);
    EXPECT_TRUE(pieces[0].isEmpty());
    for (int i = 1; i <= 19; ++i)
        EXPECT_EQ(pieces[size_t(i)], u"行") << i;
    EXPECT_TRUE(pieces[20].isEmpty());
}

class JapaneseSpeaking : public ::testing::Test {
protected:
    void SetUp() override
    {
        peedy = agent.character();
        ASSERT_NE(peedy, nullptr);
        speechState.agentCharacter = peedy;
    }
    void TearDown() override { speechState.agentCharacter = nullptr; }

    platform::ScopedRecordingAgent agent;
    RecordingCharacter* peedy = nullptr;
};

TEST_F(JapaneseSpeaking, UtterancesWithModeAndLanguage)
{
    const QString speedTag = QStringLiteral("\\Spd=190\\");
    const struct {
        Kind kind;
        const char16_t* in;
        QString speak;  // empty: nothing is said and nothing switched
    } speaking[] = {
        {Word, u"説得する（人を）、勧める", speedTag + u(u"\\Map=\"説得する、勧める\"=\"説得する、勧める\"\\")},
        {Sentence, u"(1)次の日本文を英語にしなさい。\r\n(2)彼の家は上手にできている。",
         speedTag + u(u"\\Map=\"次の日本 文を英語にしなさい。　かれの家はジョウズにできている。\"=\"(1)次の日本文を英語にしなさい。(2)彼の家は上手にできている。\"\\")},
        {Sentence, u"次の英文に誤りがあれば訂正しなさい。\r\nHe go to school.", {}},
        {Word, u"  ", {}},
    };
    for (const auto& c : speaking) {
        peedy->clear();
        peedy->setTTSModeID(platform::ttsmode::English);
        peedy->clear();
        QString speech = u(c.in);
        QString display = c.kind == Sentence ? removeLineBreaks(u(c.in)) : u(c.in);
        if (c.kind == Sentence)
            speakSentenceJapanese(speech, display);
        else
            speakWordJapanese(speech, display);
        if (c.speak.isEmpty()) {
            EXPECT_TRUE(peedy->calls.isEmpty()) << u(c.in).toStdString();
            EXPECT_EQ(peedy->TTSModeID(), platform::ttsmode::English);
            continue;
        }
        ASSERT_EQ(peedy->calls.size(), 3) << u(c.in).toStdString();
        EXPECT_EQ(peedy->calls[0].op, u"LanguageID");
        EXPECT_EQ(peedy->calls[0].text, u"1041");
        EXPECT_EQ(peedy->calls[1].op, u"TTSModeID");
        EXPECT_EQ(peedy->calls[1].text, platform::ttsmode::Japanese);
        EXPECT_EQ(peedy->calls[2].op, u"Speak");
        EXPECT_EQ(peedy->calls[2].text, c.speak);
        EXPECT_EQ(peedy->calls[2].ttsModeID, platform::ttsmode::Japanese);
        EXPECT_EQ(peedy->calls[2].languageID, 1041);
    }
}

TEST_F(JapaneseSpeaking, TextsCannotBreakOutOfTheMapTag)
{
    QString speech = u(u"言う\"=\"Map\\");
    QString display = u(u"言う\"\\ と");
    speakWordJapanese(speech, display);
    ASSERT_EQ(peedy->spoken().size(), 1);
    const platform::ParsedSpeech parsed = platform::parseSpeechText(peedy->spoken().first());
    EXPECT_EQ(parsed.speed, 190);
    ASSERT_EQ(parsed.pieces.size(), 1);
    EXPECT_EQ(parsed.pieces[0].spoken, u"言う\" =\"Map\\");
    EXPECT_EQ(parsed.pieces[0].shown, u"言う\" \\ と");
}

TEST(JapaneseSpeakingWithoutPeedy, SentenceStopsWordStillSpeaks)
{
    // The drill's character reference is set but no character of that name is loaded: a sentence stops
    // at the look-up, a word passes over the settings and still asks for the utterance.
    platform::AgentHost::instance().unloadAll();
    RecordingCharacter loose;
    speechState.agentCharacter = &loose;
    QString sentence = u(u"不定詞の用法");
    speakSentenceJapanese(sentence, sentence);
    EXPECT_TRUE(loose.calls.isEmpty());
    EXPECT_EQ(sentence, u"不貞市の用法");

    QString word = u(u"話す");
    QString shown = word;
    speakWordJapanese(word, shown);
    ASSERT_EQ(loose.calls.size(), 1);
    EXPECT_EQ(loose.calls[0].op, u"Speak");
    EXPECT_EQ(loose.calls[0].ttsModeID, platform::ttsmode::English);

    speechState.agentCharacter = nullptr;
    speakWordJapanese(word, shown);  // no character at all: nothing happens
    EXPECT_EQ(loose.calls.size(), 1);
}
