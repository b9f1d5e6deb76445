// Japanese read word by word in context for the Japanese voice.
#include "platform/speech/KanjiOnReadings.h"
#include "platform/speech/KanjiReading.h"
#include "support/QtPrinting.h"
#include "support/ReadingListing.h"

#include <gtest/gtest.h>

namespace {

struct Reading {
    const char16_t* text;
    const char16_t* reading;
};

template <std::size_t N>
void expectReadAs(const Reading (&cases)[N])
{
    for (const Reading& c : cases)
        EXPECT_EQ(platform::japaneseReading(QString::fromUtf16(c.text)), QString::fromUtf16(c.reading))
            << QString::fromUtf16(c.text).toStdString();
}

}  // namespace

TEST(KanjiReading, WordsAreReadInContext)
{
    ASSERT_TRUE(platform::kanjiReadingAvailable()) << "MeCab or its dictionary mecab-ipadic-utf8 is missing";
    const Reading cases[] = {
        // Particles by their sound, verbs by the sentence.
        {u"学校へ行く", u"ガッコーエイク"},
        {u"入ることを許す", u"ハイルコトヲユルス"},
        {u"私は本を読みました。", u"ワタシワホンヲヨミマシタ。"},
        // Kana the dictionary does not know as one word are not split inside a syllable (ち|ゅう…), so
        // the particle before them is still found.
        {u"わたしはちゅうがくせいです。", u"ワタシワちゅうがくせいです。"},
        {u"きょうはなんようびですか。", u"キョーワナンヨーびデスカ。"},
        // Numbers in kana, read with the counter after them: no digit is left for the voice to read
        // with a pause before the counter.
        {u"２０１０年に１５人", u"ニセンジューネンニジューゴニン"},
        {u"５月３日", u"ゴガツミッカ"},
        {u"3.5と1,000円と0", u"サンテンゴトセンエントゼロ"},
        // Digits after a Latin letter are one number, read on their own, the letter by its name; a
        // number before a Latin word is read whole, decimals and groups included.
        {u"A4の紙", u"エーヨンノカミ"},
        {u"A42です", u"エーヨンジューニデス"},
        {u"2.5kgs", u"ニテンゴkgs"},
        {u"10,000km", u"イチマンキロメートル"},
        // A word the dictionary does not know is read kanji by kanji; a kanji it has no reading for is
        // a pause.
        {u"弐と聞", u"・ト・"},
        // Symbols, English and the blanks between words stay.
        {u"～する限りでは、～まで", u"～スルカギリデワ、～マデ"},
        {u"enough to do の形", u"enough to do ノカタチ"},
        {u"both A and B の形", u"both A and B ノカタチ"},
        {u"😀友達⇔", u"😀トモダチ⇔"},
        {u"", u""},
    };
    expectReadAs(cases);
}

TEST(KanjiReading, BrokenTextIsReadWithoutLosingItsPlace)
{
    // A NUL and a lone surrogate neither end the text nor shift the words after them.
    const QString text = QStringLiteral("私") + QChar(0) + QStringLiteral("は") + QChar(0xD800) + QStringLiteral("学校");
    EXPECT_EQ(platform::japaneseReading(text), QStringLiteral("ワタシ ワ") + QChar(0xFFFD) + QStringLiteral("ガッコー"));
}

TEST(KanjiReading, CountersKeepTheirSoundChanges)
{
    ASSERT_TRUE(platform::kanjiReadingAvailable());
    const Reading cases[] = {
        {u"1回", u"イッカイ"},     {u"6回", u"ロッカイ"},   {u"10回", u"ジュッカイ"},  {u"3回", u"サンカイ"},
        {u"1本", u"イッポン"},     {u"3本", u"サンボン"},   {u"8本", u"ハッポン"},     {u"100本", u"ヒャッポン"},
        {u"1匹", u"イッピキ"},     {u"3匹", u"サンビキ"},   {u"6匹", u"ロッピキ"},     {u"2匹", u"ニヒキ"},
        {u"1分", u"イップン"},     {u"3分", u"サンプン"},   {u"4分", u"ヨンプン"},     {u"5分", u"ゴフン"},
        {u"10分", u"ジュップン"},  {u"3分の1", u"サンブンノイチ"},
        {u"1人", u"ヒトリ"},       {u"2人", u"フタリ"},     {u"4人", u"ヨニン"},       {u"11人", u"ジューイチニン"},
        {u"1つ", u"ヒトツ"},       {u"3つ", u"ミッツ"},     {u"9つ", u"ココノツ"},
        {u"3日", u"ミッカ"},       {u"1日に2回", u"イチニチニニカイ"}, {u"4月1日", u"シガツツイタチ"},
        {u"9月20日", u"クガツハツカ"}, {u"7月14日", u"シチガツジューヨッカ"}, {u"17日", u"ジューシチニチ"},
        {u"3日間", u"ミッカカン"}, {u"4時", u"ヨジ"},       {u"9時間", u"クジカン"},   {u"4年", u"ヨネン"},
        {u"1冊", u"イッサツ"},     {u"8歳", u"ハッサイ"},   {u"3階", u"サンガイ"},     {u"2週間", u"ニシューカン"},
        {u"1000万人", u"イッセンマンニン"}, {u"3億5000万円", u"サンオクゴセンマンエン"}, {u"300", u"サンビャク"}, {u"8000", u"ハッセン"},
        {u"１０パーセント", u"ジュッパーセント"}, {u"1.5倍", u"イッテンゴバイ"},
    };
    expectReadAs(cases);
}

TEST(KanjiReading, NumbersInKanjiAreReadAsTheirDigitsAre)
{
    ASSERT_TRUE(platform::kanjiReadingAvailable());
    const Reading cases[] = {
        // Before a counter: the same table and sound changes as digits.
        {u"彼は一人で来た。", u"カレワヒトリデキタ。"}, {u"二人とも", u"フタリトモ"},
        {u"二日前", u"フツカマエ"},   {u"三日", u"ミッカ"},       {u"五日", u"イツカ"},     {u"十日", u"トーカ"},
        {u"二十日", u"ハツカ"},       {u"四月一日", u"シガツツイタチ"}, {u"二十歳", u"ハタチ"},
        {u"一本", u"イッポン"},       {u"三本", u"サンボン"},     {u"六本", u"ロッポン"},   {u"百本", u"ヒャッポン"},
        {u"一冊", u"イッサツ"},       {u"一匹", u"イッピキ"},     {u"三匹", u"サンビキ"},   {u"一個", u"イッコ"},
        {u"六個", u"ロッコ"},         {u"一歳", u"イッサイ"},     {u"一回", u"イッカイ"},   {u"一分", u"イップン"},
        {u"三十分", u"サンジュップン"}, {u"三杯", u"サンバイ"},   {u"一週間", u"イッシューカン"}, {u"一か月", u"イッカゲツ"},
        {u"四時", u"ヨジ"},           {u"九時", u"クジ"},         {u"四人", u"ヨニン"},     {u"四年", u"ヨネン"},
        {u"三百円", u"サンビャクエン"}, {u"六百円", u"ロッピャクエン"}, {u"三千円", u"サンゼンエン"}, {u"八千円", u"ハッセンエン"},
        {u"十分間", u"ジュップンカン"}, {u"十分後に", u"ジュップンゴニ"}, {u"一晩", u"ヒトバン"}, {u"第一回", u"ダイイッカイ"},
        {u"三分の一", u"サンブンノイチ"}, {u"十二月二十五日", u"ジューニガツニジューゴニチ"}, {u"三百", u"サンビャク"},
        {u"一千円と千円", u"イッセンエントセンエン"}, {u"二泊三日", u"ニハクミッカ"}, {u"二十一世紀", u"ニジューイッセイキ"},
        // Words the dictionary knows, as a teacher reads them.
        {u"一人前", u"イチニンマエ"}, {u"十分です。", u"ジューブンデス。"}, {u"一緒に", u"イッショニ"},
        {u"一生懸命", u"イッショーケンメイ"}, {u"一般", u"イッパン"}, {u"一番", u"イチバン"}, {u"一度", u"イチド"},
        {u"一部", u"イチブ"},         {u"八百屋", u"ヤオヤ"},     {u"一年生", u"イチネンセイ"}, {u"一つ", u"ヒトツ"},
        {u"一月", u"イチガツ"},       {u"一万円", u"イチマンエン"}, {u"一時間", u"イチジカン"}, {u"三人", u"サンニン"},
        {u"二十五人", u"ニジューゴニン"}, {u"三日月", u"ミカズキ"}, {u"一期一会", u"イチゴイチエ"}, {u"万が一", u"マンガイチ"},
        // Digits in a row are a few, not one number; units out of order are no one number either.
        {u"二三日", u"ニサンニチ"}, {u"百千円", u"ヒャクセンエン"},
    };
    expectReadAs(cases);
}

TEST(KanjiReading, NumbersAsATeacherReadsThem)
{
    ASSERT_TRUE(platform::kanjiReadingAvailable());
    const Reading cases[] = {
        // Minutes before の; 分の before a number is a fraction; 十分 alone is enough.
        {u"10分の休憩", u"ジュップンノキューケイ"}, {u"三十分の昼休み", u"サンジュップンノヒルヤスミ"},
        {u"九時十分の電車", u"クジジュップンノデンシャ"}, {u"何時十分ですか", u"ナンジジュップンデスカ"},
        {u"3分の1", u"サンブンノイチ"}, {u"十分の一", u"ジューブンノイチ"}, {u"時間は十分ある", u"ジカンワジューブンアル"},
        // A few, two numbers in a row before a counter; 数 before a counter.
        {u"二、三日", u"ニサンニチ"}, {u"一、二分", u"イチニフン"}, {u"四、五人", u"シゴニン"}, {u"2、3日", u"ニサンニチ"},
        {u"三、四日後", u"サンヨッカゴ"}, {u"一、二人", u"ヒトリフタリ"}, {u"二、三回", u"ニサンカイ"}, {u"四五人", u"シゴニン"},
        {u"数日", u"スウジツ"}, {u"数人", u"スウニン"}, {u"数回", u"スウカイ"}, {u"人数", u"ニンズー"},
        {u"1、2、3日", u"イチ、ニ、ミッカ"}, {u"十二、三日", u"ジューニ、ミッカ"},
        // 一日 as a date: after a month, 毎月, 来月の …, or before another day.
        {u"毎月一日", u"マイツキツイタチ"}, {u"来月の一日", u"ライゲツノツイタチ"}, {u"来月の1日", u"ライゲツノツイタチ"},
        {u"一日から五日まで", u"ツイタチカライツカマデ"}, {u"1日～5日", u"ツイタチカライツカ"},
        {u"一日に三回", u"イチニチニサンカイ"}, {u"一日中", u"イチニチジュー"},
        // A length of months names no month: its 一日 is counted.
        {u"三か月一日も休まず練習した。", u"サンカゲツイチニチモヤスマズレンシューシタ。"},
        {u"3か月1日も休まなかった", u"サンカゲツイチニチモヤスマナカッタ"}, {u"三ヶ月一日", u"サンカゲツイチニチ"},
        // 数 ending a word before a kanji counter: no few.
        {u"人数分の資料", u"ニンズーブンノシリョー"},
        // Set phrases of numbers.
        {u"好みは十人十色です。", u"コノミワジューニントイロデス。"}, {u"彼は四六時中働く。", u"カレワシロクジチューハタラク。"},
        {u"一石二鳥", u"イッセキニチョー"},
        {u"三日坊主", u"ミッカボーズ"}, {u"一期一会", u"イチゴイチエ"},
    };
    expectReadAs(cases);
}

TEST(KanjiReading, WordsOfExerciseInstructions)
{
    ASSERT_TRUE(platform::kanjiReadingAvailable());
    const Reading cases[] = {
        {u"次の語を並べかえなさい。", u"ツギノゴヲナラベカエナサイ。"},
        {u"語群から選びなさい。", u"ゴグンカラエラビナサイ。"},
        {u"反対の意味の語", u"ハンタイノイミノゴ"},
        {u"1語で答えなさい。", u"イチゴデコタエナサイ。"},
        {u"空所に適語を入れなさい。", u"クーショニテキゴヲイレナサイ。"},
        {u"誤文を訂正しなさい。", u"ゴブンヲテイセイシナサイ。"},
        {u"大文字で書き始めなさい。", u"オーモジデカキハジメナサイ。"},
        // Words the dictionary reads right, which must stay so.
        {u"下線部を和訳しなさい。", u"カセンブヲワヤクシナサイ。"},
        {u"本文を英訳しなさい。", u"ホンブンヲエイヤクシナサイ。"},
        {u"語句を並べかえ、適語を補いなさい。", u"ゴクヲナラベカエ、テキゴヲオギナイナサイ。"},
        {u"物語を読む", u"モノガタリヲヨム"},
        // Ordinary words the dictionary reads otherwise than a textbook.
        {u"ピアノを弾きます", u"ピアノヲヒキマス"}, {u"日本に来た", u"ニホンニキタ"}, {u"何てきれいな", u"ナンテキレイナ"},
    };
    expectReadAs(cases);
}

// The words of grammar explanations as a class: 形, 節 and 詞 after a term read as one word with it, の後
// as ノアト; the same kanji elsewhere keep the dictionary's reading.
TEST(KanjiReading, GrammarWordsAsATeacherReadsThem)
{
    ASSERT_TRUE(platform::kanjiReadingAvailable());
    const Reading cases[] = {
        {u"動詞の過去形", u"ドーシノカコケイ"}, {u"三人称単数現在形", u"サンニンショータンスーゲンザイケイ"},
        {u"ing形にする", u"ingケイニスル"}, {u"否定形と命令形", u"ヒテイケイトメイレイケイ"},
        {u"名詞節と主節", u"メイシセツトシュセツ"}, {u"that節", u"thatセツ"}, {u"when 節の中", u"when セツノナカ"},
        {u"関係詞節", u"カンケイシセツ"}, {u"先行詞と疑問詞", u"センコーシトギモンシ"},
        {u"My name isの後に", u"My name isノアトニ"}, {u"did の後は原形", u"did ノアトワゲンケイ"}, {u"この後に", u"コノアトニ"},
        // 形 after a native word or a thing's name is its shape; after a term of Chinese reading a form.
        {u"釣鐘形と鍵穴形と貝殻形", u"ツリガネガタトカギアナガタトカイガラガタ"}, {u"瓢箪形の池", u"ヒョータンガタノイケ"}, {u"三日月形のパン", u"ミカズキガタノパン"},
        {u"星形と矢印形", u"ホシガタトヤジルシガタ"}, {u"進行形と楕円形", u"シンコーケイトダエンケイ"},
        {u"辞書形と単数形", u"ジショケイトタンスーケイ"},
        // A counter or a proper name leaves a longer word its own reading; 後 between words of weather.
        {u"第1文型と2文目", u"ダイイチブンケイトニブンメ"}, {u"日本銀行", u"ニッポンギンコー"},
        {u"晴れ後くもり、曇後雨", u"ハレノチクモリ、クモリノチアメ"}, {u"午後と三日後と後で", u"ゴゴトミッカゴトアトデ"},
        // A ○ left as layout is a pause, not a zero.
        {u"○ 次の文", u"・ ツギノブン"},
        // Left as the dictionary reads them.
        {u"卵形とハート形と髪形", u"タマゴガタトハートガタトカミガタ"}, {u"三角形", u"サンカッケイ"},
        {u"浪花節と節分", u"ナニワブシトセツブン"}, {u"作詞", u"サクシ"}, {u"その後", u"ソノゴ"},
        // Words of their own that a textbook reads otherwise than the dictionary.
        {u"日本人と日本一", u"ニホンジントニホンイチ"}, {u"大文字と小文字", u"オーモジトコモジ"},
        {u"大文字焼きと大文字山と大文字の送り火", u"ダイモンジヤキトダイモンジヤマトダイモンジノオクリビ"},
        {u"110番と百十番、110番目", u"ヒャクトーバントヒャクトーバン、ヒャクジューバンメ"},
        {u"日本vs.韓国、東京 vs 大阪", u"ニホンタイカンコク、トーキョー タイ オーサカ"},
        {u"I'm fineと答える", u"I'm fineトコタエル"}, {u"Iと書く", u"アイトカク"},
    };
    expectReadAs(cases);
}

// A word read in its kanji's Chinese readings, sound changes of such words included; words with a
// native reading of one of their kanji; and words that split into neither.
TEST(KanjiReading, ChineseReadingsAreToldFromNativeWords)
{
    using platform::WordReading;
    constexpr WordReading chinese = WordReading::Chinese, native = WordReading::Native, unsplit = WordReading::Unsplit;
    struct Case {
        const char16_t* word;
        const char16_t* pronunciation;
        WordReading reading;
    };
    const Case cases[] = {
        {u"比較級", u"ヒカクキュー", chinese}, {u"楕円", u"ダエン", chinese}, {u"進行", u"シンコー", chinese},
        {u"命令", u"メイレイ", chinese},       {u"映画", u"エーガ", chinese},   {u"堂々", u"ドードー", chinese},
        // A reading ending in ク, キ, チ or ツ before another kanji, a voiced sound, a half-voiced one
        // after ン or ッ.
        {u"学校", u"ガッコー", chinese},       {u"一般", u"イッパン", chinese}, {u"三階", u"サンガイ", chinese},
        {u"散歩", u"サンポ", chinese},         {u"出発", u"シュッパツ", chinese}, {u"大河", u"タイガ", chinese},
        {u"贅沢", u"ゼイタク", chinese},
        // ッ ends no kanji's reading but one before another, of ク, キ, チ or ツ; no voiced sound comes
        // after it, no half-voiced one after a vowel.
        {u"校学", u"コーガッ", unsplit},            {u"学校", u"ガクッコー", unsplit}, {u"三歳", u"サッサイ", unsplit},
        {u"学校", u"ガキコー", unsplit},      {u"学校", u"ガッゴー", unsplit},   {u"正方", u"セイポー", unsplit},
        // A kanji the table does not know stands for a syllable or two.
        {u"装塡", u"ソーテン", chinese},       {u"装塡", u"ソーテンテンテン", unsplit}, {u"堂々", u"ドーカ", unsplit},
        // Native readings: whole, a verb's stem form (釣る ツリ, 晴れる ハレ), an adjective's stem (高い
        // タカ, 長い ナガ), voiced past the start (ガネ, ヅキ said ズキ), a long vowel said ー (大通り,
        // 大勢), mixed with Chinese readings either way round (台所, 手本); 畑, made in Japan, has native
        // readings only.
        {u"釣鐘", u"ツリガネ", native},       {u"貝殻", u"カイガラ", native},   {u"受身", u"ウケミ", native},
        {u"三日月", u"ミカズキ", native},     {u"矢印", u"ヤジルシ", native},   {u"晴着", u"ハレギ", native},
        {u"高台", u"タカダイ", native},       {u"大通", u"オードーリ", native}, {u"台所", u"ダイドコロ", native},
        {u"手本", u"テホン", native},         {u"屋台", u"ヤタイ", native},     {u"大勢", u"オーゼイ", native},
        {u"長談義", u"ナガダンギ", native},   {u"畑作", u"ハタサク", native},
        // Made up, with a Chinese reading at the end: オウ said オー (扇 おうぎ), づ said ズ (続く).
        {u"扇面", u"オーギメン", native},     {u"続編", u"ツズキヘン", native},
        // A native reading begins voiced only past the word's start; a verb's stem form only of a verb;
        // no half-voiced sound after a native reading.
        {u"鐘楼", u"ガネロー", unsplit},      {u"釣果", u"ツリカ", native},     {u"釣果", u"ツラカ", unsplit},
        {u"釣果", u"ツカ", unsplit},          {u"手本", u"テポン", unsplit},
        // Chinese readings the table lacks, with one it lists at an end; native readings of the whole
        // word, with none.
        {u"念珠", u"ネンズ", unsplit},        {u"帝釈", u"タイシャク", unsplit}, {u"乞食", u"コジキ", unsplit},
        {u"大人", u"オトナ", native},         {u"眼鏡", u"メガネ", native},     {u"海月", u"クラゲ", native},
        {u"比較級", u"ヒカク", unsplit},      {u"比較", u"ヒカクキュー", unsplit}, {u"", u"", unsplit},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::wordReading(QStringView(c.word), QStringView(c.pronunciation)), c.reading)
            << QString::fromUtf16(c.word).toStdString() << ' ' << QString::fromUtf16(c.pronunciation).toStdString();
    EXPECT_EQ(platform::withLongVowelsSpelled(u"ヒョータンケーキュー"), QStringLiteral("ヒョウタンケイキュウ"));
    // 殻 is of the common-use list, though no school year teaches it; 燕 and 瓢 are of the name-use
    // list, 箪 of neither.
    EXPECT_TRUE(platform::listedKanjiOnly(u"真意貝殻燕尾処々"));
    EXPECT_FALSE(platform::listedKanjiOnly(u"瓢箪"));
}

// 形 after some 400 nouns of the dictionary, and the dictionary's own words that end in 形, in a
// reviewed listing (speech/form_after_nouns.txt): ケイ after a word of Chinese reading, ガタ after a
// native word or a thing's name, which each kanji's Chinese readings tell apart.
TEST(KanjiReading, FormAfterDictionaryNounsIsTheReviewedListing)
{
    ASSERT_TRUE(platform::kanjiReadingAvailable());
    expectReviewedListing(QStringLiteral(LUMORA_SOURCE_DIR "/tests/platform/speech/form_after_nouns.txt"), platform::japaneseReading);
}

// Latin forms in a Japanese sentence that Japanese reads its own way.
TEST(KanjiReading, LatinFormsAsJapaneseReadsThem)
{
    ASSERT_TRUE(platform::kanjiReadingAvailable());
    const Reading cases[] = {
        {u"Mr.スミスはどこですか", u"ミスタースミスワドコデスカ"},
        {u"Ms.グリーンとDr.ブラウン", u"ミズグリーントドクターブラウン"},
        {u"Mrs.スミス", u"ミセススミス"},
        {u"p.25を開きなさい", u"ニジューゴページヲヒラキナサイ"},
        {u"pp.10-12を読みなさい", u"ジューカラジューニページヲヨミナサイ"},
        {u"No.1の答え", u"ナンバーワンノコタエ"}, {u"No.12とNo.25とNo.3.5", u"ナンバートゥエルブトナンバーニジューゴトナンバーサンテンゴ"},
        {u"3Dの映画", u"スリーディーノエイガ"},
        {u"Ｍｒ．スミス", u"ミスタースミス"},
        // A colon that labels is a pause, a colon of a time is read with it.
        {u"B: はい、元気です。", u"ビー、 ハイ、ゲンキデス。"}, {u"時間：50分", u"ジカン、ゴジュップン"},
        {u"3:15に", u"サンジジューゴフンニ"}, {u"@の前", u"アットマークノマエ"},
    };
    expectReadAs(cases);
}

TEST(KanjiReading, ALongLineIsReadAsItsSentencesAre)
{
    ASSERT_TRUE(platform::kanjiReadingAvailable());
    // Read in pieces, a line of any length reads as its parts do, with a pause or without, and kana the
    // dictionary does not know stay whole across the pieces.
    const Reading cases[] = {
        {u"一日中雨", u"イチニチジューアメ"},
        {u"一日中雨。", u"イチニチジューアメ。"},
        {u"私は本を読みました", u"ワタシワホンヲヨミマシタ"},
        {u"きょうはなんようびですか。", u"キョーワナンヨーびデスカ。"},
        {u"わたしはちゅうがくせいです、", u"ワタシワちゅうがくせいです、"},
        {u"山田さんはちゅうがくせいです", u"ヤマダサンワちゅうがくせいです"},
    };
    for (const auto& c : cases) {
        QString line, expected;
        for (int k = 0; k < 300; ++k) {
            line += QString::fromUtf16(c.text);
            expected += QString::fromUtf16(c.reading);
        }
        const QString read = platform::japaneseReading(line);
        qsizetype k = 0;
        while (k < read.size() && k < expected.size() && read[k] == expected[k])
            ++k;
        EXPECT_EQ(read.mid(k, 30), expected.mid(k, 30)) << QString::fromUtf16(c.text).toStdString() << " at " << k;
    }
}
