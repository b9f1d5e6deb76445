// Words read in the Chinese readings of their kanji, told from native words by each kanji's readings.
#include "platform/speech/KanjiOnReadings.h"

#include <QString>

#include <algorithm>
#include <array>

namespace platform {

namespace {

// The vowel a katakana ends in (アイウエオ), or 0 for ン, ッ and ー.
QChar vowelOf(QChar c)
{
    static const QString rows[] = {QStringLiteral("アカサタナハマヤラワガザダバパャァ"), QStringLiteral("イキシチニヒミリギジヂビピィ"),
                                   QStringLiteral("ウクスツヌフムユルグズヅブプュゥヴ"), QStringLiteral("エケセテネヘメレゲゼデベペェ"),
                                   QStringLiteral("オコソトノホモヨロゴゾドボポョォ")};
    for (int v = 0; v < 5; ++v)
        if (rows[v].contains(c))
            return QStringLiteral("アイウエオ")[v];
    return {};
}

// The table's entry for a kanji, or nullptr when it does not know it.
const KanjiOnReadings* entryOf(QChar kanji)
{
    const KanjiOnReadings* end = kanjiOnReadingsTable + kanjiOnReadingsCount;
    const KanjiOnReadings* found = std::lower_bound(kanjiOnReadingsTable, end, char32_t(kanji.unicode()),
                                                    [](const KanjiOnReadings& e, char32_t k) { return e.kanji < k; });
    return found != end && found->kanji == kanji.unicode() ? found : nullptr;
}

// The sounds a kanji's reading that begins with `c` may begin with in a word, after a kanji that ended
// in `previous` (nothing for the first): its own, the voiced one (贅沢 ゼイタク, 大河 タイガ, 三階 サンガイ:
// KANJIDIC lists some readings only unvoiced) and, after ン or ッ, the half-voiced one of ハ to ホ (散歩
// サンポ, 一般 イッパン); after ッ not the voiced one. Null where there is none.
std::array<QChar, 3> onsets(QChar c, QChar previous)
{
    static const QString plain = QStringLiteral("カキクケコサシスセソタチツテトハヒフヘホ"),
                         voiced = QStringLiteral("ガギグゲゴザジズゼゾダジズデドバビブベボ"),
                         halfVoiced = QStringLiteral("パピプペポ");
    std::array<QChar, 3> out{c, QChar(), QChar()};
    const qsizetype k = plain.indexOf(c);
    if (k >= 0 && previous != u'ッ')
        out[1] = voiced[k];
    if (k >= 15 && (previous == u'ン' || previous == u'ッ'))
        out[2] = halfVoiced[k - 15];
    return out;
}

// Whether `c`, a kana of a native reading, is what ー after `previous` stands for: オ and ウ after the
// O row (大通り オードーリ, 扇 オーギ), イ and エ after the E row, the vowel itself after the others.
bool lengthens(QChar previous, QChar c)
{
    const QChar v = vowelOf(previous);
    return !v.isNull() && (c == v || (v == u'オ' && c == u'ウ') || (v == u'エ' && c == u'イ'));
}

struct Reader {
    QStringView word;
    // The pronunciation as the analyser gives it, and with each ー spelled as kana (for the Chinese
    // readings, which KANJIDIC spells so); both of the same length.
    QStringView heard;
    QString spoken;
    // Whether a kanji may read in a native reading too.
    bool native;

    // Whether the native reading `reading` stands at `at`, beginning with `onset`.
    bool nativeAt(QStringView reading, QChar onset, qsizetype at) const
    {
        if (heard.size() - at < reading.size() || heard[at] != onset)
            return false;
        for (qsizetype i = 1; i < reading.size(); ++i)
            if (heard[at + i] != reading[i] && !(heard[at + i] == u'ー' && lengthens(heard[at + i - 1], reading[i])))
                return false;
        return true;
    }

    // Whether the kanji of `word` from `k` on read as `spoken` from `at` on; `previous` is the sound the
    // kanji before ended in.
    bool readsFrom(qsizetype k, qsizetype at, QChar previous) const
    {
        if (k == word.size())
            return at == spoken.size();
        const QChar kanji = word[k] == u'々' && k > 0 ? word[k - 1] : word[k];
        const KanjiOnReadings* entry = entryOf(kanji);
        if (!entry) {
            for (qsizetype length = 1; length <= 4 && at + length <= spoken.size(); ++length)
                if (readsFrom(k + 1, at + length, spoken[at + length - 1]))
                    return true;
            return false;
        }
        const QStringView rest = QStringView(spoken).mid(at);
        const bool last = k + 1 == word.size();
        for (const QStringView reading : QStringView(entry->readings).tokenize(QChar(u' '), Qt::SkipEmptyParts)) {
            const QStringView tail = reading.mid(1);
            // Before another kanji a reading that ends in ク, キ, チ or ツ may end in ッ instead.
            const bool geminates = !last && !tail.isEmpty() && QStringView(u"キクチツ").contains(tail.back());
            for (const QChar onset : onsets(reading[0], previous)) {
                if (onset.isNull() || rest.size() < reading.size() || rest[0] != onset)
                    continue;
                if (rest.mid(1).startsWith(tail) && readsFrom(k + 1, at + reading.size(), tail.isEmpty() ? onset : tail.back()))
                    return true;
                if (geminates && rest.mid(1).startsWith(tail.chopped(1)) && rest[reading.size() - 1] == u'ッ'
                    && readsFrom(k + 1, at + reading.size(), QChar(u'ッ')))
                    return true;
            }
        }
        if (!native)
            return false;
        for (const QStringView reading : QStringView(entry->nativeReadings).tokenize(QChar(u' '), Qt::SkipEmptyParts)) {
            // A native reading begins voiced only past the word's start (釣鐘 ツリガネ).
            const std::array<QChar, 3> starts = k == 0 ? std::array<QChar, 3>{reading[0]} : onsets(reading[0], previous);
            for (const QChar onset : starts)
                if (!onset.isNull() && nativeAt(reading, onset, at)
                    && readsFrom(k + 1, at + reading.size(), reading.back()))
                    return true;
        }
        return false;
    }
};

}  // namespace

QString withLongVowelsSpelled(QStringView katakana)
{
    QString out = katakana.toString();
    for (qsizetype i = 1; i < out.size(); ++i) {
        if (const QChar v = vowelOf(out[i - 1]); out[i] == u'ー' && !v.isNull())
            out[i] = v == u'エ' ? QChar(u'イ') : v == u'オ' ? QChar(u'ウ') : v;
    }
    return out;
}

bool listedKanjiOnly(QStringView word)
{
    // 々 repeats the kanji before it (処々).
    return std::all_of(word.begin(), word.end(), [](QChar c) {
        const KanjiOnReadings* entry = entryOf(c);
        return c == u'々' || (entry && entry->listed);
    });
}

namespace {

// Whether `spoken` begins with a Chinese reading of the first kanji of `word` or ends with one of its
// last (念珠 ネンズ, 帝釈 タイシャク), where a word that splits into no readings of its kanji is one read
// in Chinese syllables the table lacks; a kanji it does not know may be read so. 眼鏡 メガネ and 海月
// クラゲ, native readings of the whole word, have none.
bool chineseReadingAtAnEnd(QStringView word, QStringView spoken)
{
    const KanjiOnReadings* first = entryOf(word.front());
    const KanjiOnReadings* last = entryOf(word.back() == u'々' && word.size() > 1 ? word[word.size() - 2] : word.back());
    if (!first || !last)
        return true;
    for (const QStringView reading : QStringView(first->readings).tokenize(QChar(u' '), Qt::SkipEmptyParts))
        for (const QChar onset : onsets(reading[0], QChar()))
            if (!onset.isNull() && spoken.size() > reading.size() && spoken[0] == onset && spoken.mid(1).startsWith(reading.mid(1)))
                return true;
    for (const QStringView reading : QStringView(last->readings).tokenize(QChar(u' '), Qt::SkipEmptyParts))
        for (const QChar onset : onsets(reading[0], QChar(u'ン')))
            if (!onset.isNull() && spoken.size() > reading.size() && spoken.endsWith(reading.mid(1))
                && spoken[spoken.size() - reading.size()] == onset)
                return true;
    return false;
}

}  // namespace

WordReading wordReading(QStringView word, QStringView pronunciation)
{
    if (word.isEmpty() || pronunciation.isEmpty())
        return WordReading::Unsplit;
    const QString spoken = withLongVowelsSpelled(pronunciation);
    if (Reader{word, pronunciation, spoken, false}.readsFrom(0, 0, QChar()))
        return WordReading::Chinese;
    // A split found now has a native reading in it: one of Chinese readings only was looked for first.
    if (Reader{word, pronunciation, spoken, true}.readsFrom(0, 0, QChar()) || !chineseReadingAtAnEnd(word, spoken))
        return WordReading::Native;
    return WordReading::Unsplit;
}

}  // namespace platform
