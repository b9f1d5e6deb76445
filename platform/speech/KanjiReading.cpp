// Readings from the morphological analyser MeCab with Debian's UTF-8 IPA dictionary.
#include "platform/speech/KanjiReading.h"

#include "platform/speech/JapaneseCounters.h"
#include "platform/speech/JapaneseNumbers.h"
#include "platform/speech/NumberText.h"

#include <QByteArray>
#include <QList>

#include <mecab.h>

#include <algorithm>
#include <memory>
#include <mutex>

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
// them for engines that read without context, with the reading they stand for.
constexpr std::pair<const char16_t*, const char16_t*> fixedReadings[] = {
    {u"日本 文", u"ニホンブン"},        // 日本文, heard ニッポン ブン
    {u"ジョウズ", u"ジョーズ"},         // 上手, heard jo-u-zu
    {u"壱聞", u"イチブン"},             // 一文
    {u"弐聞", u"ニブン"},               // 二文
    {u"出繰る", u"デキル"},             // 出来る, caught by 来る → 繰る
    {u"日本銃", u"ニホンジュー"},       // 日本中
    {u"仮定 法過去", u"カテイホーカコ"}, // 仮定法過去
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

// A kanji read on its own: the dictionary's single-kanji entry, or a pause ("・") when it has none.
QString singleKanjiReading(Analyser& a, QChar kanji)
{
    const QByteArray utf8 = QString(kanji).toUtf8();
    MeCab::Lattice& single = *a.single;
    single.clear();
    single.set_sentence(utf8.constData());
    if (a.tagger->parse(&single)) {
        const MeCab::Node* n = single.bos_node()->next;
        if (n && n->stat != MECAB_EOS_NODE && n->next && n->next->stat == MECAB_EOS_NODE)
            if (const QString p = pronunciationOf(n); !p.isEmpty())
                return p;
    }
    return QStringLiteral("・");
}

bool isWordNode(const MeCab::Node* n)
{
    return n && n->stat != MECAB_BOS_NODE && n->stat != MECAB_EOS_NODE;
}

QString surfaceOf(const MeCab::Node* n)
{
    return QString::fromUtf8(n->surface, n->length);
}

// Where the dictionary's reading is not a teacher's in this place.
QString inContext(const MeCab::Node* n, const QString& surface, const QString& reading)
{
    // 何 before です, だ, で, の, と and な is ナン (何ですか ナンデスカ, 何の ナンノ), and before 曜日
    // (何曜日 ナンヨービ).
    if (surface == u"何" && reading == u"ナニ" && isWordNode(n->next)) {
        const QString next = surfaceOf(n->next);
        for (const QChar c : QStringLiteral("でだのとな曜"))
            if (next.startsWith(c))
                return QStringLiteral("ナン");
    }
    // 一 and 二 before a counter that counts in native words: 一晩 ヒトバン, 二箱 フタハコ.
    if ((surface == u"一" || surface == u"二") && field(n->feature, 1) == u"数" && isWordNode(n->next)
        && !(isWordNode(n->prev) && field(n->prev->feature, 1) == u"数")) {
        const Counter* c = counterAt(surfaceOf(n->next));
        if (c && c->kind == CounterKind::Native && QStringView(c->written) == surfaceOf(n->next))
            return surface == u"一" ? QStringLiteral("ヒト") : QStringLiteral("フタ");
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

// What one word is read as: a number in kana, symbols as they stand, words the dictionary knows by
// their pronunciation; of a word it does not know, the kanji one by one.
QString tokenReading(Analyser& a, const MeCab::Node* n)
{
    const QString surface = surfaceOf(n);
    if (std::all_of(surface.begin(), surface.end(), isAnyWidthDigit))
        return numberReading(surface);
    if (field(n->feature, 0) == u"記号")
        return surface;
    if (const QString pronunciation = pronunciationOf(n); !pronunciation.isEmpty())
        return inContext(n, surface, pronunciation);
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
    const QByteArray utf8 = given.toUtf8();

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
    if (!a.tagger->parse(&lattice))
        return readableByTheVoice(given);

    QString out;
    QList<qsizetype> unreadMarks;  // places in `given` of 々 left unread after a kanji
    qsizetype done = 0;            // bytes of the text already read out
    qsizetype place = 0;           // the same in characters of `given`
    for (const MeCab::Node* n = lattice.bos_node(); n; n = n->next) {
        if (!isWordNode(n))
            continue;
        const qsizetype start = n->surface - utf8.constData();
        // The blanks the analyser skips between words are kept: English words stay apart.
        const QString gap = QString::fromUtf8(utf8.mid(done, start - done));
        place += gap.size();
        const QString reading = tokenReading(a, n);
        const QString surface = surfaceOf(n);
        if (repeatMarks && reading.contains(u'々'))
            for (qsizetype k = 0; k < surface.size(); ++k)
                if (surface[k] == u'々' && place + k > 0 && isKanji(given[place + k - 1]))
                    unreadMarks.append(place + k);
        out += gap + readableByTheVoice(reading);
        done = start + n->length;
        place += surface.size();
    }
    if (!unreadMarks.isEmpty()) {
        QString again = given;
        for (const qsizetype k : unreadMarks)
            again[k] = again[k - 1];
        return analysed(a, again, false);
    }
    return out + QString::fromUtf8(utf8.mid(done));
}

}  // namespace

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
    const QString text = numbersInKana(withFixedReadings(given));
    std::lock_guard lock(a->mutex);
    return analysed(*a, text, true);
}

}  // namespace platform
