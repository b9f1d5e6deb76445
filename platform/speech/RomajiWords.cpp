// Romaji read with Japanese vowels: a parser of Hepburn syllables, the respelling the English voice
// reads as those syllables, the table of common words and the system's English word list.
#include "platform/speech/RomajiWords.h"

#include <QFile>

#include <algorithm>
#include <future>
#include <optional>
#include <vector>

namespace platform {

namespace {

// Debian's wamerican: one word a line, proper names included.
constexpr const char* wordListFile = "/usr/share/dict/american-english";

// Japanese words that English writes in romaji and this voice reads by English spelling rules (Kyoto
// kai-OH-toh, Kobe kohb, udon YOO-don, mochi MO-chai), though English has not made them its own.
constexpr QStringView commonWords[] = {
    u"kyoto",    u"kobe",     u"hokkaido", u"fukuoka",  u"nagoya",   u"kawasaki", u"kamakura", u"nikko",    u"nara",
    u"shinjuku", u"shibuya",  u"ginza",    u"asakusa",  u"harajuku", u"akihabara", u"kanazawa", u"kumamoto", u"niigata",
    u"shizuoka", u"saitama",  u"kanagawa", u"hakone",   u"nagano",   u"aomori",   u"hakodate", u"takayama", u"okayama",
    u"matsuyama", u"miyajima", u"udon",    u"soba",     u"ramen",    u"miso",     u"mochi",    u"bento",    u"obento",
    u"onigiri",  u"wasabi",   u"sashimi",  u"natto",    u"takoyaki", u"okonomiyaki", u"sukiyaki", u"yakitori", u"matcha",
    u"tatami",   u"yukata",   u"kotatsu",  u"furoshiki", u"kanji",   u"hiragana", u"katakana", u"kabuki",   u"senpai",
    u"hanami",   u"omiyage",  u"juku",     u"tanabata", u"sakura",
};

struct Mora {
    QString onset;  // consonants as written: "", "k", "sh", "ky" …
    QChar vowel;    // a, i, u, e, o; 'n' for the syllabic n; 'q' for a doubled consonant
};

bool isVowel(QChar c)
{
    return QStringView(u"aiueo").contains(c);
}

// Long vowels written with a macron or a circumflex, written doubled instead (ō ou, ū uu).
QString withoutMacrons(QStringView word)
{
    QString out;
    for (const QChar c : word) {
        static const QString marked = QStringLiteral("āīūēōâîûêô");
        static const QString plain = QStringLiteral("aiueoaiueo");
        const qsizetype k = marked.indexOf(c);
        out += k < 0 ? QString(c) : QString(plain[k]) + (plain[k] == u'o' ? u'u' : plain[k]);
    }
    return out;
}

// The syllables of a word in Hepburn romanisation, or nothing when it has a letter no syllable takes
// (English spellings, and the Kunrei forms si, ti, tu, hu, zi).
std::optional<std::vector<Mora>> morae(const QString& w)
{
    static constexpr QStringView onsets[] = {u"ky", u"gy", u"ny", u"hy", u"my", u"ry", u"by", u"py", u"sh", u"ch", u"ts", u"k",
                                             u"g",  u"s",  u"z",  u"j",  u"t",  u"d",  u"n",  u"h",  u"b",  u"p",  u"m",  u"y",
                                             u"r",  u"w",  u"f"};
    static constexpr QStringView refused[] = {u"si", u"ti", u"tu", u"hu", u"zi", u"di", u"du", u"ye", u"yi", u"wi", u"wu", u"we"};
    std::vector<Mora> out;
    const auto at = [&](qsizetype k) { return k < w.size() ? w[k] : QChar(); };
    for (qsizetype p = 0; p < w.size();) {
        const QChar c = w[p];
        if (isVowel(c)) {
            out.push_back({{}, c});
            ++p;
            continue;
        }
        // The syllabic n (n', and n before no vowel or y), written m before b, m and p (Shimbashi).
        if ((c == u'n' && at(p + 1) == u'\'') || (c == u'n' && !isVowel(at(p + 1)) && at(p + 1) != u'y')
            || (c == u'm' && QStringView(u"bmp").contains(at(p + 1)) && !at(p + 1).isNull())) {
            if (!out.empty() && out.back().vowel == u'n')
                return std::nullopt;
            out.push_back({QString(c), u'n'});
            p += at(p + 1) == u'\'' ? 2 : 1;
            continue;
        }
        // A doubled consonant (kk, ss, tt, pp, and t before ch) after a vowel.
        if (!out.empty() && out.back().vowel != u'n' && out.back().vowel != u'q'
            && ((c == at(p + 1) && QStringView(u"kstp").contains(c)) || (c == u't' && at(p + 1) == u'c' && at(p + 2) == u'h'))) {
            out.push_back({QString(c), u'q'});
            ++p;
            continue;
        }
        const QStringView rest = QStringView(w).mid(p);
        const auto onset = std::find_if(std::begin(onsets), std::end(onsets), [&](QStringView o) {
            return rest.startsWith(o) && isVowel(at(p + o.size()));
        });
        if (onset == std::end(onsets))
            return std::nullopt;
        const QChar vowel = at(p + onset->size());
        const QString syllable = onset->toString() + vowel;
        const bool glide = onset->endsWith(u'y');
        if ((glide && !QStringView(u"auo").contains(vowel)) || (*onset == u"ts" && vowel != u'u') || (*onset == u"f" && vowel != u'u')
            || (*onset == u"w" && vowel != u'a' && vowel != u'o')
            || std::any_of(std::begin(refused), std::end(refused), [&](QStringView r) { return syllable == r; }))
            return std::nullopt;
        out.push_back({onset->toString(), vowel});
        p += syllable.size();
    }
    return out;
}

// The onset as the English voice reads it before a Japanese vowel: g stays hard before i and e (ghee),
// a consonant with y after it is its own syllable with ee (Kyoto keeyoh, not kyoh, which it reads kai-oh).
QString spelledOnset(const QString& onset, QChar vowel)
{
    if (onset == u"g" && (vowel == u'i' || vowel == u'e'))
        return QStringLiteral("gh");
    if (onset.size() == 2 && onset[1] == u'y')
        return (onset[0] == u'g' ? QStringLiteral("ghee") : onset[0] + QStringLiteral("ee")) + u'y';
    return onset;
}

QString spelledVowel(QChar vowel, bool closed)
{
    switch (vowel.unicode()) {
    case u'a':
        return closed ? QStringLiteral("ahn") : QStringLiteral("ah");
    case u'i':
        return closed ? QStringLiteral("in") : QStringLiteral("ee");
    case u'u':
        return closed ? QStringLiteral("oon") : QStringLiteral("oo");
    case u'e':
        return closed ? QStringLiteral("en") : QStringLiteral("eh");
    default:
        return closed ? QStringLiteral("ohn") : QStringLiteral("oh");
    }
}

// The syllables respelt one by one, joined by hyphens: the voice then gives each its vowel. Long vowels
// (ou, oo, uu, ei) are one syllable, ai the voice's own "eye"; a vowel after "ah" gets the glide the
// voice would otherwise fill with an r (Aoi ah-woh-ee).
QString respelt(const std::vector<Mora>& m)
{
    QStringList syllables;
    for (size_t k = 0; k < m.size(); ++k) {
        const Mora& s = m[k];
        const bool last = k + 1 == m.size();
        if (s.vowel == u'n' || s.vowel == u'q') {
            if (syllables.isEmpty())
                return {};
            if (s.vowel == u'q')
                syllables.back() += s.onset;
            continue;
        }
        const bool closed = !last && m[k + 1].vowel == u'n';
        const Mora* next = last ? nullptr : &m[k + 1];
        const bool nextBare = next && next->onset.isEmpty() && isVowel(next->vowel);
        const bool nextLast = k + 2 >= m.size() || !m[k + 2].onset.isEmpty() || !isVowel(m[k + 2].vowel);
        QString vowel;
        bool joined = false;  // the next vowel is part of this syllable
        if (nextBare && !closed) {
            const QChar v = s.vowel, w = next->vowel;
            if ((v == w && v != u'e') || (v == u'o' && w == u'u' && nextLast)) {
                vowel = spelledVowel(v, k + 2 < m.size() && m[k + 2].vowel == u'n');
                joined = true;
            } else if (v == u'e' && w == u'i') {
                vowel = QStringLiteral("ay");
                joined = true;
            } else if (v == u'a' && w == u'i' && nextLast) {
                vowel = s.onset.isEmpty() ? QStringLiteral("eye") : QStringLiteral("ai");
                joined = true;
            }
        }
        if (vowel.isEmpty())
            vowel = spelledVowel(s.vowel, closed);
        QString syllable = spelledOnset(s.onset, s.vowel) + vowel;
        if (s.onset.isEmpty() && !syllables.isEmpty() && syllables.back().endsWith(QStringLiteral("ah")))
            syllable = (s.vowel == u'e' || s.vowel == u'i' ? u'y' : u'w') + syllable;
        syllables << syllable;
        if (joined)
            ++k;
    }
    return syllables.join(u'-');
}

// The words of the list in small letters, sorted, in one block of text: a tenth of the memory of a
// set of strings, looked up by halving.
struct WordList {
    QByteArray text;                   // the words, each ended by a "\n"
    std::vector<quint32> starts;       // where each word begins, in the order of the words

    QByteArrayView word(quint32 start) const
    {
        return QByteArrayView(text).sliced(start, text.indexOf('\n', start) - start);
    }

    bool contains(QByteArrayView w) const
    {
        const auto found = std::lower_bound(starts.begin(), starts.end(), w, [&](quint32 s, QByteArrayView v) { return word(s) < v; });
        return found != starts.end() && word(*found) == w;
    }
};

WordList readWordList()
{
    WordList list;
    QFile file(QString::fromLatin1(wordListFile));
    if (!file.open(QIODevice::ReadOnly))
        return list;
    QList<QByteArray> words = QString::fromUtf8(file.readAll()).toLower().toUtf8().split('\n');
    words.removeIf([](const QByteArray& w) { return w.isEmpty() || w.endsWith("'s"); });
    std::sort(words.begin(), words.end());
    words.erase(std::unique(words.begin(), words.end()), words.end());
    for (const QByteArray& w : words) {
        list.starts.push_back(quint32(list.text.size()));
        list.text += w + '\n';
    }
    return list;
}

const std::shared_future<WordList>& wordList()
{
    static const std::shared_future<WordList> list = std::async(std::launch::async, readWordList).share();
    return list;
}

// The list, once read; each caller waits through a copy of the future of its own.
const WordList& englishWords()
{
    return std::shared_future<WordList>(wordList()).get();
}

bool isEnglishWord(QStringView word)
{
    return englishWords().contains(word.toString().toLower().toUtf8());
}

}  // namespace

void startReadingEnglishWords()
{
    wordList();
}

bool englishWordsLoaded()
{
    return !englishWords().starts.empty();
}

QString romajiSpelling(QStringView word)
{
    const QString w = withoutMacrons(word.toString().toLower());
    const std::optional<std::vector<Mora>> m = morae(w);
    if (!m || m->size() < 2 || m->front().vowel == u'n')
        return {};
    return respelt(*m);
}

QString japaneseWordSpelling(QStringView word)
{
    if (word.size() < 3)
        return {};
    const QString lower = word.toString().toLower();
    if (std::any_of(std::begin(commonWords), std::end(commonWords), [&](QStringView w) { return w == lower; }))
        return romajiSpelling(word);
    const bool capitalised = word[0].isUpper() && std::all_of(word.begin() + 1, word.end(), [](QChar c) { return c.isLower(); });
    if (!capitalised || isEnglishWord(word))
        return {};
    return romajiSpelling(word);
}

}  // namespace platform
