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

struct Reader {
    QStringView word;
    QString spoken;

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
        for (const QStringView reading : QStringView(entry->readings).tokenize(QChar(u' '))) {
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

bool commonUseKanjiOnly(QStringView word)
{
    return std::all_of(word.begin(), word.end(), [](QChar c) {
        const KanjiOnReadings* entry = entryOf(c);
        return entry && entry->commonUse;
    });
}

bool readInChineseReadings(QStringView word, QStringView pronunciation)
{
    if (word.isEmpty() || pronunciation.isEmpty())
        return false;
    const Reader reader{word, withLongVowelsSpelled(pronunciation)};
    return reader.readsFrom(0, 0, QChar());
}

}  // namespace platform
