// Primary weights of key characters and the two-level comparison built on them.
#include "platform/db/KeyOrder.h"

#include <QChar>
#include <QList>
#include <QString>
#include <string>

namespace platform {
namespace {

// Letters get weights above every code point, so that they sort after all other characters.
constexpr char32_t kLetterBase = 0x200000;

// Weights 'a'…'z' as kLetterBase + 0…25, for example 'c' gives 0x200002; the caller must pass a
// lowercase ASCII letter.
char32_t letterWeight(char32_t lower) { return kLetterBase + (lower - U'a'); }

void appendAsciiWeight(char32_t c, std::u32string& out)
{
    // Folding A–Z onto a–z gives "Key" and "key" the same primary weights, while digits, blanks
    // and punctuation keep their own code points and so sort before every letter.
    if (c >= U'A' && c <= U'Z')
        c += 32;
    out.push_back(c >= U'a' && c <= U'z' ? letterWeight(c) : c);
}

// Latin letters that have no decomposition but sort with their base letters.
const char32_t* latinExpansion(char32_t c)
{
    switch (c) {
    case 0x00DF: case 0x1E9E: return U"ss";
    case 0x00E6: case 0x00C6: return U"ae";
    case 0x0153: case 0x0152: return U"oe";
    case 0x00F8: case 0x00D8: return U"o";
    case 0x0142: case 0x0141: return U"l";
    case 0x0111: case 0x0110: return U"d";
    case 0x00FE: case 0x00DE: return U"th";
    case 0x0131: return U"i";
    default: return nullptr;
    }
}

void appendWideWeights(char32_t c, std::u32string& out)
{
    // These letters are expanded before normalisation because NFKD leaves them whole, for example
    // 'ß' weighs as "ss" and 'Ø' as "o".
    if (const char32_t* e = latinExpansion(c)) {
        for (; *e; ++e)
            appendAsciiWeight(*e, out);
        return;
    }
    // NFKD splits "é" into "e" plus a combining acute; dropping the marks below makes "é" weigh
    // exactly as "e", leaving the accent to the folded string.
    const QString decomposed = QString::fromUcs4(&c, 1).normalized(QString::NormalizationForm_KD);
    for (char32_t d : decomposed.toUcs4()) {
        const QChar::Category cat = QChar::category(d);
        if (cat == QChar::Mark_NonSpacing || cat == QChar::Mark_SpacingCombining || cat == QChar::Mark_Enclosing)
            continue;
        // A part of a decomposition may itself be one of the expanded letters, so it is checked
        // again here.
        if (const char32_t* e = latinExpansion(d)) {
            for (; *e; ++e)
                appendAsciiWeight(*e, out);
        } else if (d < 0x80) {
            appendAsciiWeight(d, out);
        } else {
            // Other scripts keep their case-folded code point, at most 0x10FFFF and so below
            // kLetterBase: they sort before every Latin letter.
            out.push_back(QChar::toCaseFolded(d));
        }
    }
}

// `next` yields one code point per call and returns false at the end; `primary` receives the
// weights, `folded` the case-folded text with its accents kept.
template <typename Next>
void collect(Next next, std::u32string& primary, std::u32string& folded)
{
    primary.clear();
    folded.clear();
    char32_t c;
    while (next(c)) {
        folded.push_back(c < 0x80 ? (c >= U'A' && c <= U'Z' ? c + 32 : c) : QChar::toCaseFolded(c));
        if (c < 0x80)
            appendAsciiWeight(c, primary);
        else
            appendWideWeights(c, primary);
    }
    // Trailing blanks are not significant.
    while (!primary.empty() && primary.back() == U' ')
        primary.pop_back();
    // Trimming both strings keeps "abc " equal to "abc" at both levels.
    while (!folded.empty() && folded.back() == U' ')
        folded.pop_back();
}

// Primary weights decide first, the folded text only breaks ties: "resume" and "résumé" have equal
// primaries, then 'e' (0x65) against 'é' (0xE9) puts "resume" first. The result is a sign, not
// always -1 or 1.
int compareCollected(const std::u32string& pa, const std::u32string& fa, const std::u32string& pb,
                     const std::u32string& fb)
{
    if (int r = pa.compare(pb))
        return r;
    return fa.compare(fb);
}

auto utf16Reader(QStringView s)
{
    return [s, i = qsizetype(0)](char32_t& out) mutable {
        if (i >= s.size())
            return false;
        const QChar c = s[i++];
        // A surrogate without its partner is returned as the code unit itself.
        if (c.isHighSurrogate() && i < s.size() && s[i].isLowSurrogate())
            out = QChar::surrogateToUcs4(c, s[i++]);
        else
            out = c.unicode();
        return true;
    };
}

auto utf8Reader(const char* p, int n)
{
    return [p = reinterpret_cast<const unsigned char*>(p), n, i = 0](char32_t& out) mutable {
        if (i >= n)
            return false;
        unsigned char b = p[i++];
        // The lead byte gives the number of continuation bytes. A stray continuation byte is taken
        // as its own value, and a sequence cut short by `n` ends with what was read.
        int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
        out = extra == 3 ? b & 0x07 : extra == 2 ? b & 0x0F : extra == 1 ? b & 0x1F : b;
        for (; extra > 0 && i < n; --extra)
            out = (out << 6) | (p[i++] & 0x3F);
        return true;
    };
}

bool isPlainAscii(const char* p, int n)
{
    for (int i = 0; i < n; ++i)
        if (static_cast<unsigned char>(p[i]) >= 0x80)
            return false;
    return true;
}

// The common all-ASCII case without building weight strings.
char32_t asciiWeight(unsigned char c)
{
    if (c >= 'A' && c <= 'Z')
        c += 32;
    return c >= 'a' && c <= 'z' ? letterWeight(c) : c;
}

int compareAscii(const char* a, int an, const char* b, int bn)
{
    while (an > 0 && a[an - 1] == ' ')
        --an;
    while (bn > 0 && b[bn - 1] == ' ')
        --bn;
    const int n = an < bn ? an : bn;
    for (int i = 0; i < n; ++i) {
        const char32_t wa = asciiWeight(a[i]), wb = asciiWeight(b[i]);
        if (wa != wb)
            return wa < wb ? -1 : 1;
    }
    // After trimming, a key that is a prefix of the other sorts first.
    return an == bn ? 0 : (an < bn ? -1 : 1);
}

}  // namespace

int compareKeys(QStringView a, QStringView b)
{
    auto ascii = [](QStringView s) {
        for (QChar c : s)
            if (c.unicode() >= 0x80)
                return false;
        return true;
    };
    // For all-ASCII keys, equal primaries imply equal lowercase text, so comparing weights alone
    // gives the same answer as the general path.
    if (ascii(a) && ascii(b)) {
        qsizetype an = a.size(), bn = b.size();
        while (an > 0 && a[an - 1] == QLatin1Char(' '))
            --an;
        while (bn > 0 && b[bn - 1] == QLatin1Char(' '))
            --bn;
        const qsizetype n = an < bn ? an : bn;
        for (qsizetype i = 0; i < n; ++i) {
            const char32_t wa = asciiWeight(uchar(a[i].unicode())), wb = asciiWeight(uchar(b[i].unicode()));
            if (wa != wb)
                return wa < wb ? -1 : 1;
        }
        return an == bn ? 0 : (an < bn ? -1 : 1);
    }
    // Buffers are reused between calls to spare an allocation per comparison; each thread has its
    // own, so concurrent collations do not share them.
    thread_local std::u32string pa, fa, pb, fb;
    collect(utf16Reader(a), pa, fa);
    collect(utf16Reader(b), pb, fb);
    return compareCollected(pa, fa, pb, fb);
}

// Lengths are byte counts, and the text needs no terminating nul.
int compareKeysUtf8(const char* a, int aLen, const char* b, int bLen)
{
    if (isPlainAscii(a, aLen) && isPlainAscii(b, bLen))
        return compareAscii(a, aLen, b, bLen);
    thread_local std::u32string pa, fa, pb, fb;
    collect(utf8Reader(a, aLen), pa, fa);
    collect(utf8Reader(b, bLen), pb, fb);
    return compareCollected(pa, fa, pb, fb);
}

}  // namespace platform
