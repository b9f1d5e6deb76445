// The text match of the Japanese locale, by a per-unit fold that keeps positions.
#include "platform/text/TextMatch.h"

#include <QChar>

namespace platform {

namespace {

// Half-width katakana and punctuation U+FF61..U+FF9F and their full-width forms.
constexpr char16_t halfWidthKana[] =
    u"。「」、・ヲァィゥェォャュョッーアイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワン゛゜";
static_assert(sizeof(halfWidthKana) / sizeof(char16_t) == 0xFF9F - 0xFF61 + 2);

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

QString textMatchReplaceAll(QString s, const QString& key, const QString& replacement)
{
    if (key.isEmpty())
        return s;
    for (qsizetype at = textMatchIndexOf(s, key); at >= 0; at = textMatchIndexOf(s, key))
        s.replace(at, key.size(), replacement);
    return s;
}

}  // namespace platform
