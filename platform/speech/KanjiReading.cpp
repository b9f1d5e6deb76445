// Readings from the morphological analyser MeCab with Debian's UTF-8 IPA dictionary.
#include "platform/speech/KanjiReading.h"

#include "platform/speech/JapaneseNumbers.h"

#include <QByteArray>
#include <QList>

#include <mecab.h>

#include <algorithm>
#include <limits>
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

bool isDigit(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'０' && c <= u'９');
}

bool isAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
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

QString asciiDigits(const QString& digits)
{
    QString out;
    for (const QChar c : digits)
        out += c >= u'０' && c <= u'９' ? QChar(char16_t(c.unicode() - u'０' + u'0')) : c;
    return out;
}

// A number written with 万, 億 and 兆 ("3億5000万"): `number` holds its first digits, which end at `end`.
// Returns where the whole number ends, with `number` as its digits; `end` itself when no unit follows.
qsizetype withLargeUnits(const QString& text, qsizetype end, QString& number)
{
    static const QString units = QStringLiteral("兆億万");
    if (end >= text.size() || !units.contains(text[end]) || number.size() > 4)
        return end;
    qint64 total = 0;
    qint64 group = number.toLongLong();
    qsizetype at = end;
    qint64 lastUnit = std::numeric_limits<qint64>::max();
    while (at < text.size() && units.contains(text[at])) {
        const qint64 unit = text[at] == u'兆' ? 1000000000000LL : text[at] == u'億' ? 100000000LL : 10000LL;
        if (unit >= lastUnit)
            return end;
        total += group * unit;
        lastUnit = unit;
        group = 0;
        qsizetype next = ++at;
        while (next < text.size() && isDigit(text[next]))
            ++next;
        if (next == at)
            break;
        if (next - at > 4)
            return end;
        group = asciiDigits(text.mid(at, next - at)).toLongLong();
        at = next;
    }
    number = QString::number(total + group);
    return at;
}

// Numbers in kana, read together with the counter after them (3日 ミッカ). A number before a kanji that
// is no counter of ours stays for the analyser, which reads it with that kanji; so do the digits after a
// Latin letter ("A42"), as one number. A number before a Latin letter is read whole, without a counter
// ("2.5kg" ニテンゴkg).
QString withNumbersRead(const QString& text)
{
    QString out;
    for (qsizetype i = 0; i < text.size();) {
        if (!isDigit(text[i])) {
            out += text[i++];
            continue;
        }
        qsizetype end = i;
        while (end < text.size() && isDigit(text[end]))
            ++end;
        if (i > 0 && isAsciiLetter(text[i - 1])) {
            out += text.mid(i, end - i);
            i = end;
            continue;
        }
        QString number = asciiDigits(text.mid(i, end - i));
        // Groups of three after a comma, then decimals after a point.
        while (end + 3 < text.size() && (text[end] == u',' || text[end] == u'，') && isDigit(text[end + 1])
               && isDigit(text[end + 2]) && isDigit(text[end + 3]) && (end + 4 == text.size() || !isDigit(text[end + 4]))) {
            number += asciiDigits(text.mid(end + 1, 3));
            end += 4;
        }
        if (end + 1 < text.size() && (text[end] == u'.' || text[end] == u'．') && isDigit(text[end + 1])) {
            const qsizetype point = end++;
            while (end < text.size() && isDigit(text[end]))
                ++end;
            number += u'.' + asciiDigits(text.mid(point + 1, end - point - 1));
        } else if (const qsizetype units = withLargeUnits(text, end, number); units > end) {
            end = units;  // 3億5000万 is one number
        }
        const QString after = text.mid(end);
        const CountedNumber read = countedNumber(number, after, text.left(i).endsWith(u'月'));
        const bool leftForAnalyser = read.counterLength == 0 && !after.isEmpty() && isKanji(after[0]);
        if (leftForAnalyser) {
            out += text.mid(i, end - i);
        } else {
            out += read.reading;
            end += read.counterLength;
        }
        i = end;
    }
    return out;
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

// What one word is read as: a number in kana, symbols as they stand, words the dictionary knows by
// their pronunciation; of a word it does not know, the kanji one by one.
QString tokenReading(Analyser& a, const MeCab::Node* n)
{
    const QString surface = QString::fromUtf8(n->surface, n->length);
    if (std::all_of(surface.begin(), surface.end(), isDigit))
        return numberReading(surface);
    if (field(n->feature, 0) == u"記号")
        return surface;
    if (const QString pronunciation = pronunciationOf(n); !pronunciation.isEmpty())
        return pronunciation;
    QString out;
    for (const QChar c : surface)
        out += isKanji(c) ? singleKanjiReading(a, c) : QString(c);
    return out;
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
    const QString text = withNumbersRead(withFixedReadings(given));
    // A NUL would end the analyser's text early; a lone surrogate becomes U+FFFD, so that the UTF-8
    // offsets below count every character as the analyser sees it.
    QList<uint> chars = text.toUcs4();
    std::replace(chars.begin(), chars.end(), uint(0), uint(U' '));
    const QByteArray utf8 = QString::fromUcs4(reinterpret_cast<const char32_t*>(chars.constData()), chars.size()).toUtf8();

    std::lock_guard lock(a->mutex);
    MeCab::Lattice& lattice = *a->lattice;
    lattice.clear();
    lattice.set_sentence(utf8.constData());
    // A word never starts with a small kana or a long-vowel mark after a kana: without this, a run of kana
    // that the dictionary does not know is split inside a syllable (き|ょうは…) and the rest left unread.
    qsizetype at = 0;
    char32_t previous = 0;
    for (const char32_t c : chars) {
        if (isSmallKana(c) && isKanaLetter(previous))
            lattice.set_boundary_constraint(size_t(at), MECAB_INSIDE_TOKEN);
        at += c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
        previous = c;
    }
    if (!a->tagger->parse(&lattice))
        return text;

    QString out;
    qsizetype done = 0;  // bytes of the text already read out
    for (const MeCab::Node* n = lattice.bos_node(); n; n = n->next) {
        if (n->stat == MECAB_BOS_NODE || n->stat == MECAB_EOS_NODE)
            continue;
        const qsizetype start = n->surface - utf8.constData();
        // The blanks the analyser skips between words are kept: English words stay apart.
        out += QString::fromUtf8(utf8.mid(done, start - done)) + tokenReading(*a, n);
        done = start + n->length;
    }
    return out + QString::fromUtf8(utf8.mid(done));
}

}  // namespace platform
