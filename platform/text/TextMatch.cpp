// The text match of the Japanese locale, by a per-unit fold that keeps positions.
#include "platform/text/TextMatch.h"

#include <QChar>

#include <algorithm>

namespace platform {

namespace {

// Half-width katakana and punctuation U+FF61..U+FF9F and their full-width forms.
constexpr char16_t halfWidthKana[] =
    u"。「」、・ヲァィゥェォャュョッーアイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワン゛゜";
static_assert(sizeof(halfWidthKana) / sizeof(char16_t) == 0xFF9F - 0xFF61 + 2);

// The first occurrence of `key` (units compared by `fold`) replaced, again from the start, until none is
// left, in one pass. The text before the first occurrence holds none, so the search goes on from where
// it stood, the replacement read as text still to come: `out` (what is done) never holds an occurrence,
// and an occurrence that the units taken into it complete is the first of the whole text. Units are
// taken one by one only around a replacement; elsewhere the next occurrence is searched for.
template <typename Fold>
QString replaceEachFirst(const QString& s, const QString& key, const QString& replacement, Fold fold)
{
    if (key.isEmpty())
        return s;
    QString searched = s, folded = key;
    for (QChar& c : searched)
        c = QChar(fold(c.unicode()));
    for (QChar& c : folded)
        c = QChar(fold(c.unicode()));
    const auto endsWithKey = [&](const QString& out) {
        if (out.size() < folded.size())
            return false;
        const qsizetype from = out.size() - folded.size();
        for (qsizetype k = 0; k < folded.size(); ++k)
            if (fold(out[from + k].unicode()) != folded[k])
                return false;
        return true;
    };
    const qsizetype overlap = key.size() - 1;  // units of `out` an occurrence may begin in
    QString out;
    out.reserve(s.size());
    QString pending;       // units of a replacement still to be taken, the next one last
    qsizetype i = 0;       // the next unit of `s`
    qsizetype careful = 0; // units of `s` still to be taken one by one after a replacement
    const auto replace = [&] {
        for (qsizetype r = replacement.size(); r-- > 0;)
            pending += replacement[r];
        careful = overlap;
    };
    for (;;) {
        if (pending.isEmpty() && careful == 0) {
            // The last `overlap` units of `out` are those of `s` before `i`.
            const qsizetype j = searched.indexOf(folded, std::max<qsizetype>(0, i - overlap));
            if (j < 0)
                return out + s.mid(i);
            if (j >= i)
                out += QStringView(s).mid(i, j - i);
            else
                out.chop(i - j);
            i = j + key.size();
            replace();
            continue;
        }
        if (pending.isEmpty()) {
            if (i >= s.size())
                return out;
            out += s[i++];
            --careful;
        } else {
            out += pending.back();
            pending.chop(1);
        }
        if (endsWithKey(out)) {
            out.chop(key.size());
            replace();
        }
    }
}

}  // namespace

char16_t textMatchFold(char16_t c)
{
    if (c >= 0xFF01 && c <= 0xFF5E)
        c = char16_t(c - 0xFF01 + 0x21);
    else if (c == 0x3000)
        c = u' ';
    else if (c >= 0xFF61 && c <= 0xFF9F)
        c = halfWidthKana[c - 0xFF61];
    else if (c >= 0xFFE0 && c <= 0xFFE6)
        c = u"\u00A2\u00A3\u00AC\u00AF\u00A6\u00A5\u20A9"[c - 0xFFE0];

    if (c >= 0x30A1 && c <= 0x30F6)  // katakana ァ..ヶ to hiragana ぁ..ゖ
        return char16_t(c - 0x60);
    if (c == 0x30FD || c == 0x30FE)  // ヽ ヾ
        return char16_t(c - 0x60);
    if (QChar::isSurrogate(c))
        return c;
    return char16_t(QChar::toLower(char32_t(c)));
}

QString textMatchFold(QStringView s)
{
    QString out(s.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < s.size(); ++i)
        out[i] = QChar(textMatchFold(s[i].unicode()));
    return out;
}

qsizetype textMatchIndexOf(const QString& s, const QString& what, qsizetype from)
{
    if (from < 0)
        from = 0;
    if (from > s.size())
        return -1;
    return textMatchFold(s).indexOf(textMatchFold(what), from);
}

QString textMatchReplaceAll(const QString& s, const QString& key, const QString& replacement)
{
    return replaceEachFirst(s, key, replacement, [](char16_t c) { return textMatchFold(c); });
}

QString exactReplaceAll(const QString& s, const QString& key, const QString& replacement)
{
    return replaceEachFirst(s, key, replacement, [](char16_t c) { return c; });
}

}  // namespace platform
