// Readings from the morphological analyser MeCab with Debian's UTF-8 IPA dictionary.
#include "platform/speech/KanjiReading.h"

#include "platform/speech/JapaneseCounters.h"
#include "platform/speech/JapaneseNumbers.h"
#include "platform/speech/KanjiOnReadings.h"
#include "platform/speech/NumberText.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

#include <mecab.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>

namespace platform {

namespace {

// Where the package mecab-ipadic-utf8 puts its dictionary; the system's mecabrc is not read, so that a
// dictionary chosen there in another encoding cannot garble the readings.
constexpr const char* dictionaryFolder = "/var/lib/mecab/dic/ipadic-utf8";
// The fields of an entry: part of speech, three sub-classes, conjugation type and form, base form,
// reading, pronunciation.
constexpr int pronunciationField = 8;

struct Analyser {
    std::unique_ptr<MeCab::Model> model;
    std::unique_ptr<MeCab::Tagger> tagger;
    std::unique_ptr<MeCab::Lattice> lattice;
    std::unique_ptr<MeCab::Lattice> single;  // single kanji looked up while `lattice` is read
    std::mutex mutex;  // one tagger and its lattices for every thread
};

Analyser* analyser()
{
    static Analyser* loaded = [] {
        const char* argv[] = {"lumora", "-r", "/dev/null", "-d", dictionaryFolder};
        auto a = std::make_unique<Analyser>();
        a->model.reset(MeCab::createModel(5, const_cast<char**>(argv)));
        if (!a->model || QByteArray(a->model->dictionary_info()->charset).toLower().replace("-", "") != "utf8")
            return static_cast<Analyser*>(nullptr);
        a->tagger.reset(a->model->createTagger());
        a->lattice.reset(a->model->createLattice());
        a->single.reset(a->model->createLattice());
        return a->tagger && a->lattice && a->single ? a.release() : nullptr;
    }();
    return loaded;
}

bool isSmallKana(char32_t c)
{
    static const QString small = QStringLiteral("ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶー");
    return c <= 0xFFFF && small.contains(QChar(char16_t(c)));
}

// Forms that the dictionary reads wrong or does not know, as the listening play's reading rules write
// them for engines that read without context, and set phrases, with the reading they stand for.
constexpr std::pair<const char16_t*, const char16_t*> fixedReadings[] = {
    {u"日本 文", u"ニホンブン"},        // 日本文, heard ニッポン ブン
    {u"ジョウズ", u"ジョーズ"},         // 上手, heard jo-u-zu
    {u"壱聞", u"イチブン"},             // 一文
    {u"弐聞", u"ニブン"},               // 二文
    {u"出繰る", u"デキル"},             // 出来る, caught by 来る → 繰る
    {u"日本銃", u"ニホンジュー"},       // 日本中
    {u"仮定 法過去", u"カテイホーカコ"}, // 仮定法過去
    // Words of exercise instructions.
    {u"空所", u"クーショ"},              // heard ソラショ
    {u"誤文", u"ゴブン"},                // heard アヤマブン
    // Set phrases of numbers that the dictionary knows whole but divides in a sentence (十|人|十|色).
    {u"十人十色", u"ジューニントイロ"},
    {u"四六時中", u"シロクジチュー"},
};

QString withFixedReadings(QString text)
{
    static const QList<std::pair<QString, QString>> readings = [] {
        QList<std::pair<QString, QString>> list;
        for (const auto& [written, reading] : fixedReadings)
            list.append({QString::fromUtf16(written), QString::fromUtf16(reading)});
        return list;
    }();
    for (const auto& [written, reading] : readings)
        text.replace(written, reading);
    return text;
}

QString field(const char* feature, int index)
{
    const QList<QByteArray> fields = QByteArray(feature).split(',');
    return index < fields.size() ? QString::fromUtf8(fields[index]) : QString();
}

// The dictionary's pronunciation of a word, or "" when it has none.
QString pronunciationOf(const MeCab::Node* n)
{
    if (n->stat == MECAB_UNK_NODE)
        return {};
    const QString pronunciation = field(n->feature, pronunciationField);
    return pronunciation == u"*" ? QString() : pronunciation;
}

// What the dictionary reads `word` as when it is given alone and takes it for one word of its own;
// "" when it divides it or does not know it.
QString wordAloneReading(Analyser& a, const QString& word)
{
    const QByteArray utf8 = word.toUtf8();
    MeCab::Lattice& single = *a.single;
    single.clear();
    single.set_sentence(utf8.constData());
    if (!a.tagger->parse(&single))
        return {};
    const MeCab::Node* n = single.bos_node()->next;
    if (n && n->stat != MECAB_EOS_NODE && n->next && n->next->stat == MECAB_EOS_NODE)
        return pronunciationOf(n);
    return {};
}

// A kanji read on its own: the dictionary's single-kanji entry, or a pause ("・") when it has none.
QString singleKanjiReading(Analyser& a, QChar kanji)
{
    const QString reading = wordAloneReading(a, QString(kanji));
    return reading.isEmpty() ? QStringLiteral("・") : reading;
}

bool isWordNode(const MeCab::Node* n)
{
    return n && n->stat != MECAB_BOS_NODE && n->stat != MECAB_EOS_NODE;
}

QString surfaceOf(const MeCab::Node* n)
{
    return QString::fromUtf8(n->surface, n->length);
}

bool allKanji(const QString& s)
{
    return !s.isEmpty() && std::all_of(s.begin(), s.end(), isKanji);
}

bool allLatin(const QString& s)
{
    return !s.isEmpty() && std::all_of(s.begin(), s.end(), [](QChar c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'ａ' && c <= u'ｚ') || (c >= u'Ａ' && c <= u'Ｚ');
    });
}

// A blank stands between the word and the one before it.
bool blankBefore(const MeCab::Node* n)
{
    return n->rlength > n->length;
}

// A thing's name written in kana in everyday writing, for a kanji outside the common-use and the
// name-use lists, that the dictionary knows so written, as a common noun read the same (瓢箪 ひょうたん,
// 饅頭 まんじゅう): a native-felt thing, though of Chinese reading. 司書 and 真意, whose kana the
// dictionary knows as well, are written in kanji, and so is 燕尾 (燕 is a name's kanji).
bool thingWrittenInKana(Analyser& a, const MeCab::Node* n, const QString& reading)
{
    if (field(n->feature, 0) != u"名詞" || field(n->feature, 1) != u"一般" || listedKanjiOnly(surfaceOf(n)))
        return false;
    QString hiragana;
    for (const QChar c : withLongVowelsSpelled(reading))
        hiragana += c >= u'ァ' && c <= u'ヶ' ? QChar(char16_t(c.unicode() - 0x60)) : c;
    MeCab::Lattice& single = *a.single;
    const QByteArray utf8 = hiragana.toUtf8();
    single.clear();
    single.set_sentence(utf8.constData());
    if (!a.tagger->parse(&single))
        return false;
    const MeCab::Node* m = single.bos_node()->next;
    return m && m->stat == MECAB_NOR_NODE && m->next && m->next->stat == MECAB_EOS_NODE && field(m->feature, 0) == u"名詞"
           && field(m->feature, 1) == u"一般" && pronunciationOf(m) == reading;
}

QString tokenReading(Analyser& a, const MeCab::Node* n);

// The words of grammar explanations as a teacher reads them: 形, 節 and 詞 after a term of two kanji or
// more, or after an English word, make one word with it (過去形 カコケイ, 三人称単数現在形, 名詞節
// メイシセツ, that節 ザットセツ, when 節, 関係詞 カンケイシ, 先行詞 センコーシ, 関係詞節), and 節 after a
// prefix or 主 too (主節 シュセツ). The dictionary reads them as in 卵形 タマゴガタ and 鰹節, or as the
// words 節 and 詞 alone. 形 is a shape, ガタ, after a term read, as it is here, with a native reading of
// one of its kanji (星形, 釣鐘形, 三日月形, 矢印形) or after the name of a thing written in kana (瓢箪形);
// after a term read in its kanji's Chinese readings it is ケイ (進行形, 楕円形, 比較級形, 不定詞形 with
// 詞 read シ), and so after one that splits neither way (念珠形 ネンズケイ: a reading KANJIDIC lacks).
// "" where `n` is no such suffix.
QString grammarSuffix(Analyser& a, const MeCab::Node* n, const QString& surface)
{
    static const std::pair<QStringView, QStringView> suffixes[] = {{u"形", u"ケイ"}, {u"節", u"セツ"}, {u"詞", u"シ"}};
    const auto suffix = std::find_if(std::begin(suffixes), std::end(suffixes), [&](const auto& s) { return s.first == surface; });
    const MeCab::Node* p = n->prev;
    if (suffix == std::end(suffixes) || !isWordNode(p) || pronunciationOf(n) == suffix->second)
        return {};
    const QString before = surfaceOf(p);
    if (allLatin(before))
        return suffix->second.toString();
    if (blankBefore(n) || !allKanji(before))
        return {};
    const QString part = field(p->feature, 0);
    if (surface == u"節" && (part == u"接頭詞" || before == u"主"))
        return suffix->second.toString();
    const auto kanjiNoun = [](const MeCab::Node* m) { return field(m->feature, 0) == u"名詞" && allKanji(surfaceOf(m)); };
    const bool term = kanjiNoun(p) && (before.size() >= 2 || (isWordNode(p->prev) && !blankBefore(p) && kanjiNoun(p->prev)));
    if (term && surface == u"形") {
        const QString reading = tokenReading(a, p);
        if (wordReading(before, reading) == WordReading::Native || thingWrittenInKana(a, p, reading))
            return {};
    }
    return term ? suffix->second.toString() : QString();
}

// A word of the weather a forecast names: 晴れ, 曇り, くもり, 雨, 雪, 雷, 霧, 小雨, 大雪 ….
bool isWeather(const MeCab::Node* n)
{
    if (!isWordNode(n))
        return false;
    const QString word = surfaceOf(n), base = field(n->feature, 6);
    static const QString kanji = QStringLiteral("晴曇雨雪雷霧");
    return (!word.isEmpty() && (kanji.contains(word.front()) || word.endsWith(u'雨') || word.endsWith(u'雪')))
           || base == u"くもる" || base == u"はれる" || word == u"はれ" || word == u"くもり";
}

// Where the dictionary's reading is not a teacher's in this place.
QString inContext(Analyser& a, const MeCab::Node* n, const QString& surface, const QString& reading)
{
    // 何 before です, だ, で, の, と, な and て is ナン (何ですか ナンデスカ, 何の ナンノ, 何てきれいな
    // ナンテ), and before 曜日 (何曜日 ナンヨービ).
    if (surface == u"何" && reading == u"ナニ" && isWordNode(n->next)) {
        const QString next = surfaceOf(n->next);
        for (const QChar c : QStringLiteral("でだのとなて曜"))
            if (next.startsWith(c))
                return QStringLiteral("ナン");
    }
    // 十分 before a word of time is ten minutes (十分後 ジュップンゴ); the dictionary knows only enough.
    if (surface == u"十分" && reading == u"ジューブン" && isWordNode(n->next)) {
        const QString next = surfaceOf(n->next);
        for (const char16_t* time : {u"後", u"前", u"間", u"おき", u"以内", u"ごと", u"置き"})
            if (next.startsWith(QStringView(time)))
                return QStringLiteral("ジュップン");
    }
    // 中 after a span of time counted (一日中, 一晩中) is ジュー, throughout; after other words (授業中)
    // the dictionary's チュー, during, stays.
    if (surface == u"中" && reading == u"チュー" && isWordNode(n->prev) && field(n->prev->feature, 2) == u"助数詞") {
        const QString span = surfaceOf(n->prev);
        if (span == u"日" || span == u"晩" || span == u"年" || span == u"週間")
            return QStringLiteral("ジュー");
    }
    // 雨 after a word is アメ (一日中雨 イチニチジューアメ); the dictionary takes it for the ウ of
    // compounds, which only these are (酸性雨 サンセイウ); 暴風雨 and 豪雨 are words of their own.
    if (surface == u"雨" && reading == u"ウ" && isWordNode(n->prev)) {
        const QString before = surfaceOf(n->prev);
        if (before != u"酸性" && before != u"人工")
            return QStringLiteral("アメ");
    }
    // 日本 is ニホン as a textbook reads it (日本に来て, 日本人, 日本一); the dictionary says ニッポン. A
    // proper name that begins with it keeps its own reading (日本銀行 ニッポンギンコー).
    if (surface.startsWith(u"日本") && reading.startsWith(u"ニッポン") && (surface == u"日本" || field(n->feature, 1) != u"固有名詞"))
        return QStringLiteral("ニホン") + reading.mid(4);
    // 大文字 is a capital letter (大文字で書き始めなさい オーモジ); the dictionary's ダイモンジ is the
    // festival, which it stays before 焼き, 山 and の送り火.
    if (surface == u"大文字" && reading == u"ダイモンジ") {
        const char* tail = n->surface + n->length;
        const QString after = QString::fromUtf8(tail, qsizetype(strnlen(tail, 16)));
        if (!after.startsWith(u'焼') && !after.startsWith(u'山') && !after.startsWith(u"の送り火"))
            return QStringLiteral("オーモジ");
    }
    // 否 before 定形 is the 否 of 否定 (否定形 ヒテイケイ), not the word いな.
    if (surface == u"否" && reading == u"イナ" && isWordNode(n->next) && surfaceOf(n->next).startsWith(u'定'))
        return QStringLiteral("ヒ");
    // 後 between two words of weather is ノチ, then (晴れ後くもり ハレノチクモリ, 曇後雨).
    if (surface == u"後" && isWeather(n->prev) && !blankBefore(n) && isWeather(n->next) && !blankBefore(n->next))
        return QStringLiteral("ノチ");
    // 後 after の or この is アト (My name isの後に, 食事の後で, この後); the dictionary's ノチ is later.
    if (surface == u"後" && reading == u"ノチ")
        return QStringLiteral("アト");
    if (const QString term = grammarSuffix(a, n, surface); !term.isEmpty())
        return term;
    // 主 before 節 is the main clause's (主節 シュセツ), where the dictionary may say おも.
    if (surface == u"主" && isWordNode(n->next) && !blankBefore(n->next) && surfaceOf(n->next) == u"節")
        return QStringLiteral("シュ");
    // An instrument is played, ひく (ピアノを弾きます ヒキマス), where the dictionary says はじく for some forms.
    if (reading.startsWith(u"ハジ") && field(n->feature, 6) == u"弾く" && isWordNode(n->prev) && surfaceOf(n->prev) == u"を"
        && isWordNode(n->prev->prev)) {
        const QString object = surfaceOf(n->prev->prev);
        const bool katakana = std::all_of(object.begin(), object.end(), [](QChar c) { return c >= u'ァ' && c <= u'ー'; });
        if (katakana || object == u"琴" || object == u"三味線" || object == u"楽器" || object == u"曲")
            return u'ヒ' + reading.mid(2);
    }
    // 語 alone is a word of a language (次の語を並べかえなさい, 1語で, 語群), never the dictionary's 語り.
    if (surface == u"語" && reading == u"カタリ")
        return QStringLiteral("ゴ");
    // 人 after an English word is a person (It is ～ for 人 to do, for人の形), not the suffix ジン of
    // アメリカ人; after a number (3人) it keeps the counter.
    if (surface == u"人" && reading == u"ジン" && (!isWordNode(n->prev) || allLatin(surfaceOf(n->prev)))) {
        const MeCab::Node* next = n->next;
        if (!isWordNode(next) || blankBefore(next) || field(next->feature, 0) == u"助詞")
            return QStringLiteral("ヒト");
    }
    // The う of will and let's lengthens the お of the form before it (ましょう マショー, でしょう デショー,
    // 行こう イコー, だろう ダロー), as the dictionary's own words do (将来 ショーライ); read as ウ it is heard
    // apart. The kana う named in a sentence (ひらがなの「う」) stays ウ.
    if (surface == u"う" && reading == u"ウ" && field(n->feature, 0) == u"助動詞")
        return QStringLiteral("ー");
    // 夜中 is ヨナカ; the dictionary's ヤチュー is a reading nobody says.
    if (surface == u"夜中")
        return QStringLiteral("ヨナカ");
    // The noun 版 is ハン (版を重ねる); バン is the suffix (英語版).
    if (surface == u"版" && field(n->feature, 0) == u"名詞" && field(n->feature, 1) == u"一般")
        return QStringLiteral("ハン");
    // 強い right after a noun of two kanji or more is one word, voiced as 我慢強い ガマンヅヨイ is:
    // 忍耐強い ニンタイヅヨイ.
    if (reading.startsWith(u"ツヨ") && field(n->feature, 0) == u"形容詞" && field(n->feature, 6) == u"強い"
        && isWordNode(n->prev) && field(n->prev->feature, 0) == u"名詞" && field(n->prev->feature, 1) != u"接尾") {
        const QString noun = surfaceOf(n->prev);
        if (noun.size() >= 2 && std::all_of(noun.begin(), noun.end(), isKanji))
            return u'ヅ' + reading.mid(1);
    }
    return reading;
}

const QString kanjiNumerals = QStringLiteral("〇一二三四五六七八九十百千万億兆");

// A word that the analyser takes for a number written in kanji (三, 百, 二十).
bool isKanjiNumber(const MeCab::Node* n)
{
    if (!isWordNode(n))
        return false;
    const QString surface = surfaceOf(n);
    return std::all_of(surface.begin(), surface.end(), [](QChar c) { return kanjiNumerals.contains(c); })
           && field(n->feature, 1) == u"数";
}

// The value of a number written in kanji (三百五十 350, 二万五千 25000, 七 7), or -1 for digits in a row
// (二三, a few) and other runs that are no one number.
qint64 kanjiNumberValue(QStringView number)
{
    qint64 total = 0, section = 0, lastSmall = 10000, lastLarge = std::numeric_limits<qint64>::max();
    int digit = -1;
    for (const QChar c : number) {
        const qsizetype k = kanjiNumerals.indexOf(c);
        if (k < 10) {
            if (digit >= 0)
                return -1;
            digit = int(k);
            continue;
        }
        static const qint64 values[] = {10, 100, 1000, 10000, 100000000, 1000000000000LL};
        const qint64 unit = values[k - 10];
        if (unit < 10000) {
            if (unit >= lastSmall || digit == 0)
                return -1;
            section += (digit < 0 ? 1 : digit) * unit;
            lastSmall = unit;
        } else {
            const qint64 group = section + std::max(digit, 0);
            if (unit >= lastLarge || group == 0)
                return -1;
            total += group * unit;
            section = 0;
            lastSmall = 10000;
            lastLarge = unit;
        }
        digit = -1;
    }
    return total + section + std::max(digit, 0);
}

struct ReadNumber {
    QString reading;
    const MeCab::Node* last;  // the last word the reading covers
};

// A number in kanji that the analyser has divided into its words (三|百|円, 一|人, 四|時), read as the
// same number in digits is: with the counter after it and the sound changes of both (三百円 サンビャクエン,
// 一人 ヒトリ, 四月一日 シガツツイタチ). A counter is taken only where it is one or more whole words of
// the analyser's, so the words the dictionary knows (一人前, 八百屋, 一番, 十分) keep its reading.
// `afterMonth`: what is read right before it is a month (四月 シガツ), so a 日 after it is a day of the
// month. Nothing when `n` begins no such number.
std::optional<ReadNumber> kanjiNumberReading(Analyser& a, const MeCab::Node* n, bool afterMonth)
{
    if (!isKanjiNumber(n) || (isWordNode(n->prev) && field(n->prev->feature, 1) == u"数"))
        return std::nullopt;
    const MeCab::Node* last = n;
    QString written = surfaceOf(n);
    const auto joined = [](const MeCab::Node* m) { return m->next->surface == m->surface + m->length; };
    while (isKanjiNumber(last->next) && joined(last)) {
        last = last->next;
        written += surfaceOf(last);
    }
    const qint64 value = kanjiNumberValue(written);
    if (value < 0) {
        // Digits in a row are a few, not one number: read word by word as the dictionary reads them (二三日
        // ニサンニチ).
        QString reading;
        for (const MeCab::Node* m = n; m != last->next; m = m->next)
            reading += tokenReading(a, m);
        return ReadNumber{reading, last};
    }
    // A 一 written before 千 is read: 一千円 イッセンエン, where 1000 alone is セン.
    const auto withWrittenOne = [&](const QString& reading) {
        return written.startsWith(u"一千") && reading.startsWith(u"セン") ? QStringLiteral("イッ") + reading : reading;
    };
    // What follows, as far as a counter is written.
    const char* tail = last->surface + last->length;
    const QString after = QString::fromUtf8(tail, qsizetype(strnlen(tail, 48)));
    const CountedNumber counted = countedNumber(QString::number(value), after, afterMonth);
    if (counted.counterLength > 0) {
        const qsizetype counterBytes = after.left(counted.counterLength).toUtf8().size();
        qsizetype covered = 0;
        const MeCab::Node* end = last;
        while (covered < counterBytes && isWordNode(end->next) && joined(end)) {
            end = end->next;
            covered += end->length;
        }
        if (covered == counterBytes)
            return ReadNumber{withWrittenOne(counted.reading), end};
        // The analyser joins の to a fraction's 分 (十|分の), which before anything but a number is minutes.
        if (covered == counterBytes + 3 && surfaceOf(end).endsWith(u'の'))
            return ReadNumber{withWrittenOne(counted.reading) + QStringLiteral("ノ"), end};
    }
    // Without a counter the number alone, 百 and 千 with their sound changes (三百 サンビャク); a single
    // word the dictionary reads.
    if (last == n)
        return std::nullopt;
    return ReadNumber{withWrittenOne(numberReading(QString::number(value))), last};
}

// A letter of the Latin alphabet in either width: its place in the alphabet, and whether it is a capital.
struct Letter {
    int index = -1;
    bool capital = false;
};

Letter latinLetter(QChar c)
{
    const char16_t u = c.unicode();
    for (const char16_t first : {u'A', u'Ａ'})
        if (u >= first && u < first + 26)
            return {u - first, true};
    for (const char16_t first : {u'a', u'ａ'})
        if (u >= first && u < first + 26)
            return {u - first, false};
    return {};
}

bool isLatinLetter(QChar c)
{
    return latinLetter(c).index >= 0;
}

// The word stands in a phrase of Latin words: a blank parts it from a Latin word before or after it, or
// an apostrophe joins a Latin word to it (I'm, I'll, I've).
bool inLatinPhrase(const MeCab::Node* n)
{
    if (isWordNode(n->prev) && blankBefore(n) && isLatinLetter(surfaceOf(n->prev).back()))
        return true;
    const MeCab::Node* next = n->next;
    if (isWordNode(next) && !blankBefore(next) && (surfaceOf(next) == u"'" || surfaceOf(next) == u"’") && isWordNode(next->next)
        && !blankBefore(next->next) && isLatinLetter(surfaceOf(next->next).front()))
        return true;
    return isWordNode(next) && blankBefore(next) && isLatinLetter(surfaceOf(next).front());
}

// Capitals standing in a Japanese sentence (NHKの, CDを3枚, ALTの先生, AかBか) as Japanese reads them: a
// word the dictionary knows in full-width letters by its reading (ＣＤ シーディー, ＮＨＫ, ＮＡＳＡ ナサ), else
// letter by letter (ALT エーエルティー). Longer unknown runs (TOEIC) and capitals in a phrase of English
// words stay as written, for the English voice. "" when the word is no such run.
QString capitalsReading(Analyser& a, const MeCab::Node* n, const QString& surface)
{
    static const char16_t* const names[] = {u"エー",   u"ビー",   u"シー",     u"ディー",   u"イー", u"エフ",   u"ジー",
                                            u"エイチ", u"アイ",   u"ジェー",   u"ケー",     u"エル", u"エム",   u"エヌ",
                                            u"オー",   u"ピー",   u"キュー",   u"アール",   u"エス", u"ティー", u"ユー",
                                            u"ブイ",   u"ダブリュー", u"エックス", u"ワイ", u"ゼット"};
    QString wide, spelt;
    for (const QChar c : surface) {
        const Letter l = latinLetter(c);
        if (!l.capital)
            return {};
        wide += QChar(char16_t(u'Ａ' + l.index));
        spelt += QString::fromUtf16(names[l.index]);
    }
    if (surface.isEmpty() || inLatinPhrase(n))
        return {};
    // The one English word a Japanese question writes in capitals for its answer: YESかNOで答えなさい.
    if (wide == u"ＹＥＳ")
        return QStringLiteral("イエス");
    if (surface.size() > 1) {
        if (const QString known = wide == surface ? pronunciationOf(n) : wordAloneReading(a, wide); !known.isEmpty())
            return known;
    }
    return surface.size() <= 4 ? spelt : QString();
}

// Latin forms that stand in a Japanese sentence as Japanese reads them: vs between Japanese words タイ,
// the titles Mr. ミスター, Mrs. ミセス, Ms. ミズ and Dr. ドクター, p.25 and pp.10-12 as pages
// (ニジューゴページ), No.1 ナンバーワン, 2D, 3D and 4D (スリーディー), and @ alone アットマーク. A colon or a
// semicolon that is no time or ratio (A: はい, 時間:50分) is a pause, so that the analyser reads what
// follows as a phrase of its own (はい ハイ, not the particle). Letters and signs of either width.
QString withLatinForms(const QString& text)
{
    QString plain = text;
    for (QChar& c : plain)
        if (c.unicode() >= 0xFF01 && c.unicode() <= 0xFF5E)
            c = QChar(char16_t(c.unicode() - 0xFEE0));
    const auto digitAt = [&](qsizetype k) { return k < plain.size() && plain[k] >= u'0' && plain[k] <= u'9'; };
    const auto latinOrDigit = [&](qsizetype k) {
        return k >= 0 && k < plain.size() && (isLatinLetter(plain[k]) || (plain[k] >= u'0' && plain[k] <= u'9'));
    };
    static const std::pair<QStringView, QStringView> titles[] = {
        {u"Mrs.", u"ミセス"}, {u"Mr.", u"ミスター"}, {u"Ms.", u"ミズ"}, {u"Dr.", u"ドクター"}};
    static const std::pair<QStringView, QStringView> dimensions[] = {{u"2D", u"ツーディー"}, {u"3D", u"スリーディー"}, {u"4D", u"フォーディー"}};
    QString out;
    for (qsizetype i = 0; i < plain.size();) {
        const QStringView rest = QStringView(plain).mid(i);
        if (QStringView(u":;").contains(plain[i]) && !(i > 0 && plain[i - 1].isDigit() && digitAt(i + 1))) {
            out += u'、';
            ++i;
            continue;
        }
        if (plain[i] == u'@' && !latinOrDigit(i - 1) && !latinOrDigit(i + 1)) {
            out += QStringLiteral("アットマーク");
            ++i;
            continue;
        }
        if (latinOrDigit(i - 1) || (i > 0 && plain[i - 1] == u'.')) {
            out += text[i++];
            continue;
        }
        if (const qsizetype versus = versusEnd(plain, i); versus > i) {
            out += QStringLiteral("タイ");
            i = versus;
            continue;
        }
        // A title, or a number of dimensions that no letter or digit follows.
        const auto formAt = [&]() -> const std::pair<QStringView, QStringView>* {
            for (const auto& form : titles)
                if (rest.startsWith(form.first))
                    return &form;
            for (const auto& form : dimensions)
                if (rest.startsWith(form.first) && !latinOrDigit(i + form.first.size()))
                    return &form;
            return nullptr;
        };
        if (const auto* form = formAt()) {
            out += form->second;
            i += form->first.size();
            continue;
        }
        // A page or a number: the stop and a blank after it go, the digits are read with what follows.
        const qsizetype stop = rest.startsWith(u"pp.") ? 3 : rest.startsWith(u"p.") || rest.startsWith(u"P.") || rest.startsWith(u"No.") ? rest.indexOf(u'.') + 1 : 0;
        const qsizetype first = stop > 0 && i + stop < plain.size() && plain[i + stop] == u' ' ? i + stop + 1 : i + stop;
        if (stop > 0 && digitAt(first)) {
            if (rest.startsWith(u"No.")) {
                // The small numbers in English, as the word ナンバー is: No.1 ナンバーワン; a longer one in Japanese.
                static const char16_t* const english[] = {u"ゼロ", u"ワン", u"ツー", u"スリー", u"フォー", u"ファイブ", u"シックス",
                                                          u"セブン", u"エイト", u"ナイン", u"テン", u"イレブン", u"トゥエルブ"};
                qsizetype end = first;
                while (digitAt(end))
                    ++end;
                const bool decimal = end + 1 < plain.size() && (plain[end] == u'.' || plain[end] == u',') && digitAt(end + 1);
                const int value = end - first <= 2 ? plain.mid(first, end - first).toInt() : 99;
                out += QStringLiteral("ナンバー");
                if (value <= 12 && !decimal) {
                    out += QString::fromUtf16(english[value]);
                    i = end;
                } else {
                    i = first;
                }
                continue;
            }
            // The pages, a range of them included (pp.10-12), before the counter.
            qsizetype end = first;
            while (digitAt(end) || (end > first && end < plain.size() && QStringView(u"-~〜～－").contains(plain[end]) && digitAt(end + 1)))
                ++end;
            out += text.mid(first, end - first) + QStringLiteral("ページ");
            i = end;
            continue;
        }
        out += text[i++];
    }
    return out;
}

// What one word is read as: a number in kana, symbols as they stand, words the dictionary knows by
// their pronunciation; of a word it does not know, the kanji one by one.
QString tokenReading(Analyser& a, const MeCab::Node* n)
{
    const QString surface = surfaceOf(n);
    if (std::all_of(surface.begin(), surface.end(), isAnyWidthDigit))
        return numberReading(surface);
    if (const QString letters = capitalsReading(a, n, surface); !letters.isEmpty())
        return letters;
    if (field(n->feature, 0) == u"記号")
        return surface;
    if (const QString pronunciation = pronunciationOf(n); !pronunciation.isEmpty())
        return inContext(a, n, surface, pronunciation);
    QString out;
    for (const QChar c : surface)
        out += isKanji(c) ? singleKanjiReading(a, c) : QString(c);
    return out;
}

// Ideographs nothing has read (the ones the dictionary takes for symbols, 龹; those beyond the basic
// plane) become a pause, and the small ka and ke (ヵ, ヶ) left outside a counter their full-size kana:
// the voice would name them.
QString readableByTheVoice(const QString& reading)
{
    QString out;
    for (qsizetype i = 0; i < reading.size(); ++i) {
        const QChar c = reading[i];
        if (c.isHighSurrogate() && i + 1 < reading.size() && reading[i + 1].isLowSurrogate()) {
            const char32_t u = QChar::surrogateToUcs4(c, reading[i + 1]);
            if (u >= 0x20000 && u <= 0x3FFFF) {
                out += u'・';
                ++i;
                continue;
            }
        }
        if (c == u'ヵ' || c == u'ゕ')
            out += u'カ';
        else if (c == u'ヶ' || c == u'ゖ')
            out += u'ケ';
        else
            out += isKanji(c) ? QChar(u'・') : c;
    }
    return out;
}

// A text of up to this many characters is analysed whole. A longer one is analysed in windows of this
// size, each read out up to a word well before its end (after a "。" or "、" where one stands there),
// and the next window begins where the reading stopped: with the small-kana constraints below the
// analyser's time grows with the square of what it is given, so a long line without a pause would
// take seconds.
constexpr qsizetype windowSize = 256;
// Characters of a window after the last word read out of it, so that its words are read in context.
constexpr qsizetype windowLookahead = 64;

// Gives `utf8` (which holds `chars`) to the analyser; false when it fails.
bool parsed(Analyser& a, const QList<uint>& chars, const QByteArray& utf8)
{
    MeCab::Lattice& lattice = *a.lattice;
    lattice.clear();
    lattice.set_sentence(utf8.constData());
    // A word never starts with a small kana or a long-vowel mark after a kana: without this, a run of kana
    // that the dictionary does not know is split inside a syllable (き|ょうは…) and the rest left unread.
    // With such a constraint the analyser looks from every character ahead to the next place where a
    // word must begin, so "、" and "。" are marked as such places: a long text with pauses (a long
    // number read in groups) then takes a time in proportion to its length.
    qsizetype at = 0;
    char32_t previous = 0;
    QList<qsizetype> pauses;
    bool constrained = false;
    for (const char32_t c : chars) {
        if (isSmallKana(c) && isKanaLetter(previous)) {
            lattice.set_boundary_constraint(size_t(at), MECAB_INSIDE_TOKEN);
            constrained = true;
        } else if (c == U'、' || c == U'。') {
            pauses.append(at);
        }
        at += c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
        previous = c;
    }
    if (constrained) {
        for (const qsizetype pause : pauses) {
            lattice.set_boundary_constraint(size_t(pause), MECAB_TOKEN_BOUNDARY);
            lattice.set_boundary_constraint(size_t(pause) + 3, MECAB_TOKEN_BOUNDARY);
        }
    }
    return a.tagger->parse(&lattice);
}

// A word may begin a window: one the dictionary knows that starts a phrase (a noun, verb, adjective,
// adverb …, not a particle, a suffix, a counter or a number), after another word it knows.
bool beginsAPhrase(const MeCab::Node* n)
{
    if (!isWordNode(n) || !isWordNode(n->prev) || n->stat == MECAB_UNK_NODE || n->prev->stat == MECAB_UNK_NODE)
        return false;
    const QString part = field(n->feature, 0), kind = field(n->feature, 1);
    static const QStringList phraseParts = {QStringLiteral("名詞"),   QStringLiteral("動詞"),   QStringLiteral("形容詞"),
                                            QStringLiteral("副詞"),   QStringLiteral("連体詞"), QStringLiteral("接続詞"),
                                            QStringLiteral("感動詞"), QStringLiteral("接頭詞")};
    return phraseParts.contains(part) && kind != u"接尾" && kind != u"数" && kind != u"非自立";
}

// Where the reading of a window that is not the text's last stops, in bytes: after the last "。" or
// "、" before its lookahead if one stands in the second half, else before the last word there that
// begins a phrase, else after the last word there; 0 when no word ends before the lookahead.
qsizetype windowStop(const MeCab::Lattice& lattice, const QByteArray& utf8, qsizetype limit)
{
    qsizetype lastWord = 0, lastPause = 0, lastPhrase = 0;
    for (const MeCab::Node* n = lattice.bos_node(); n; n = n->next) {
        if (!isWordNode(n))
            continue;
        const qsizetype start = n->surface - utf8.constData(), end = start + n->length;
        if (start > 0 && start <= limit && beginsAPhrase(n))
            lastPhrase = start;
        if (end > limit)
            break;
        lastWord = end;
        if (const QString s = surfaceOf(n); s == u"。" || s == u"、")
            lastPause = end;
    }
    if (lastPause > limit / 2)
        return lastPause;
    return lastPhrase > limit / 2 ? lastPhrase : lastWord;
}

// The text read word by word. With `repeatMarks`, a 々 that the dictionary leaves unread (赤々) is
// read again as the kanji before it, written twice, which the dictionary knows as a word or reads
// kanji by kanji.
QString analysed(Analyser& a, const QString& text, bool repeatMarks)
{
    // A NUL would end the analyser's text early; a lone surrogate becomes U+FFFD, so that the UTF-8
    // offsets below count every character as the analyser sees it.
    QList<uint> chars = text.toUcs4();
    std::replace(chars.begin(), chars.end(), uint(0), uint(U' '));
    const QString given = QString::fromUcs4(reinterpret_cast<const char32_t*>(chars.constData()), chars.size());

    QString out;
    QList<qsizetype> unreadMarks;  // places in `given` of 々 left unread after a kanji
    for (qsizetype from = 0; from < given.size();) {
        qsizetype length = given.size() - from;
        const bool last = length <= windowSize;
        if (!last)
            length = windowSize - (given[from + windowSize - 1].isHighSurrogate() ? 1 : 0);
        const QString window = given.mid(from, length);
        const QByteArray utf8 = window.toUtf8();
        if (!parsed(a, window.toUcs4(), utf8)) {
            out += readableByTheVoice(window);
            from += length;
            continue;
        }
        const MeCab::Lattice& lattice = *a.lattice;
        const qsizetype stop = last ? utf8.size() : windowStop(lattice, utf8, window.left(length - windowLookahead).toUtf8().size());
        qsizetype done = 0;     // bytes of the window already read out
        qsizetype place = from; // the same in characters of `given`
        for (const MeCab::Node* n = lattice.bos_node(); n; n = n->next) {
            if (!isWordNode(n))
                continue;
            const qsizetype start = n->surface - utf8.constData();
            if (stop > 0 && start >= stop)
                break;
            // The blanks the analyser skips between words are kept: English words stay apart.
            const QString gap = QString::fromUtf8(utf8.mid(done, start - done));
            place += gap.size();
            const MeCab::Node* end = n;
            QString reading;
            if (const auto number = kanjiNumberReading(a, n, gap.isEmpty() && dayOfMonthAfter(QStringView(given).left(place)))) {
                reading = number->reading;
                end = number->last;
            } else {
                reading = tokenReading(a, n);
            }
            const QString surface = QString::fromUtf8(n->surface, end->surface + end->length - n->surface);
            if (repeatMarks && reading.contains(u'々'))
                for (qsizetype k = 0; k < surface.size(); ++k)
                    if (surface[k] == u'々' && place + k > 0 && isKanji(given[place + k - 1]))
                        unreadMarks.append(place + k);
            out += gap + readableByTheVoice(reading);
            done = end->surface + end->length - utf8.constData();
            place += surface.size();
            n = end;
        }
        if (last || stop <= 0) {
            out += QString::fromUtf8(utf8.mid(done));
            from += length;
        } else {
            from = place;
        }
    }
    if (!unreadMarks.isEmpty()) {
        QString again = given;
        for (const qsizetype k : unreadMarks)
            again[k] = again[k - 1];
        return analysed(a, again, false);
    }
    return out;
}

}  // namespace

qsizetype versusEnd(const QString& text, qsizetype i)
{
    if (QStringView(text).mid(i, 2).compare(u"vs", Qt::CaseInsensitive) != 0)
        return -1;
    const qsizetype end = i + 2 < text.size() && text[i + 2] == u'.' ? i + 3 : i + 2;
    const auto japanese = [](QChar c) { return isKanaLetter(c.unicode()) || isKanji(c); };
    const auto blank = [](QChar c) { return c == u' ' || c == u'\u3000'; };
    qsizetype before = i - 1, after = end;
    while (before >= 0 && blank(text[before]))
        --before;
    while (after < text.size() && blank(text[after]))
        ++after;
    return before >= 0 && after < text.size() && japanese(text[before]) && japanese(text[after]) ? end : -1;
}

bool isKanaLetter(char32_t c)
{
    return (c >= U'ぁ' && c <= U'ゖ') || (c >= U'ァ' && c <= U'ヺ') || c == U'ー';
}

bool isKanji(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x3400 && u <= 0x9FFF) || (u >= 0xF900 && u <= 0xFAFF) || u == 0x3005;
}

bool kanjiReadingAvailable()
{
    return analyser() != nullptr;
}

QString japaneseReading(const QString& given)
{
    Analyser* a = analyser();
    if (!a || given.isEmpty())
        return given;
    // A ○ or ◯ left in the text is layout (a bullet, a blank to fill in), which the voice passes over:
    // a pause, before the analyser takes it for the zero of a number (○ 次の文 is no レイジ).
    QString marksAsPauses = given;
    for (QChar& c : marksAsPauses)
        if (c == u'○' || c == u'◯')
            c = u'・';
    const QString text = numbersInKana(withFixedReadings(withLatinForms(marksAsPauses)));
    std::lock_guard lock(a->mutex);
    return analysed(*a, text, true);
}

}  // namespace platform
