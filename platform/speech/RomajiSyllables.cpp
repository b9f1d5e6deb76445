// A parser of Hepburn syllables.
#include "platform/speech/RomajiSyllables.h"

#include <algorithm>

namespace platform::romaji {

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

}  // namespace platform::romaji
