// Romaji read with Japanese vowels: the respelling the English voice reads as Hepburn syllables
// (RomajiSyllables), the table of common words, and the system's English word list (EnglishWordList)
// for the names English knows.
#include "platform/speech/RomajiWords.h"

#include "platform/speech/EnglishWordList.h"
#include "platform/speech/RomajiSyllables.h"

#include <QStringList>

#include <algorithm>

namespace platform {

namespace {

using romaji::isVowel;
using romaji::Mora;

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

// An open e as the voice says the e of "bed": it reads "eh" as in "hay" (Emi AY-mee) but "e'h" as
// the e of "bed" (Emi e'h-mee). "he'h" and "she'h" it reads as "he" and "she", so after h and sh the
// e stays "eh". Before a doubled consonant the e is closed by it (Beppu bep-poo).
QString spelledOpenE(const Mora& s, const Mora* next)
{
    if (next && next->vowel == u'q')
        return QStringLiteral("e");
    return s.onset == u"h" || s.onset == u"sh" ? QStringLiteral("eh") : QStringLiteral("e'h");
}

// The syllables respelt one by one, joined by hyphens: the voice then gives each its vowel. Long vowels
// (ou, oo, uu) are one syllable, ai the voice's own "eye", ei the two vowels a teacher says (Eita
// e'h-ee-tah); a vowel after "ah" gets the glide the voice would otherwise fill with an r (Aoi
// ah-woh-ee).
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
            } else if (v == u'a' && w == u'i' && nextLast) {
                vowel = s.onset.isEmpty() ? QStringLiteral("eye") : QStringLiteral("ai");
                joined = true;
            }
        }
        if (vowel.isEmpty())
            vowel = s.vowel == u'e' && !closed ? spelledOpenE(s, next) : spelledVowel(s.vowel, closed);
        QString syllable = spelledOnset(s.onset, s.vowel) + vowel;
        if (s.onset.isEmpty() && !syllables.isEmpty() && syllables.back().endsWith(QStringLiteral("ah")))
            syllable = (s.vowel == u'e' || s.vowel == u'i' ? u'y' : u'w') + syllable;
        syllables << syllable;
        if (joined)
            ++k;
    }
    return syllables.join(u'-');
}

}  // namespace

QString romajiSpelling(QStringView word)
{
    const QString w = romaji::withoutMacrons(word.toString().toLower());
    const std::optional<std::vector<Mora>> m = romaji::morae(w);
    // One syllable is a name only with an onset of two letters: Ryo, Ryu, Sho (not Go, Yes).
    if (!m || m->empty() || (m->size() < 2 && m->front().onset.size() < 2) || m->front().vowel == u'n')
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
