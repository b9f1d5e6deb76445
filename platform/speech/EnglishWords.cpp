// Numbers written out in words, and the indexes of the tables.
#include "platform/speech/EnglishWords.h"

namespace platform::english {

namespace {

// Numbers in words, for what the voice reads otherwise: the halves of a year, tens as a decade, ordinals.
const char16_t* const onesWords[] = {u"zero",    u"one",     u"two",       u"three",    u"four",
                                     u"five",    u"six",     u"seven",     u"eight",    u"nine",
                                     u"ten",     u"eleven",  u"twelve",    u"thirteen", u"fourteen",
                                     u"fifteen", u"sixteen", u"seventeen", u"eighteen", u"nineteen"};
const char16_t* const tensWords[] = {u"", u"ten", u"twenty", u"thirty", u"forty", u"fifty", u"sixty", u"seventy", u"eighty", u"ninety"};

// A table's entries by their first character, the longest first.
template <typename Entry>
QHash<QChar, std::vector<const Entry*>> byFirstCharacter(const Entry* begin, const Entry* end, QStringView Entry::*written)
{
    QHash<QChar, std::vector<const Entry*>> index;
    for (const Entry* e = begin; e != end; ++e)
        index[(e->*written)[0]].push_back(e);
    for (auto& list : index)
        std::stable_sort(list.begin(), list.end(), [&](const Entry* a, const Entry* b) {
            return (a->*written).size() > (b->*written).size();
        });
    return index;
}

}  // namespace

// 0 to 99, as the voice reads the digits: 64 sixty four.
QString numberWords(int n)
{
    if (n < 20)
        return QString::fromUtf16(onesWords[n]);
    QString out = QString::fromUtf16(tensWords[n / 10]);
    if (n % 10)
        out += u' ' + QString::fromUtf16(onesWords[n % 10]);
    return out;
}

// 1 to 100.
QString ordinalWords(int n)
{
    static const char16_t* const small[] = {u"",           u"first",      u"second",    u"third",      u"fourth",
                                            u"fifth",      u"sixth",      u"seventh",   u"eighth",     u"ninth",
                                            u"tenth",      u"eleventh",   u"twelfth",   u"thirteenth", u"fourteenth",
                                            u"fifteenth",  u"sixteenth",  u"seventeenth", u"eighteenth", u"nineteenth"};
    if (n < 20)
        return QString::fromUtf16(small[n]);
    if (n == 100)
        return QStringLiteral("hundredth");
    QString tens = QString::fromUtf16(tensWords[n / 10]);
    if (n % 10)
        return tens + u' ' + QString::fromUtf16(small[n % 10]);
    tens.chop(1);  // twenty → twentieth
    return tens + QStringLiteral("ieth");
}

// The plural of the last word: sixty sixties, hundred hundreds, half halves.
QString plural(QString words)
{
    if (words.endsWith(u'y')) {
        words.chop(1);
        return words + QStringLiteral("ies");
    }
    if (words.endsWith(u'f')) {
        words.chop(1);
        return words + QStringLiteral("ves");
    }
    return words + u's';
}

// The last two digits of a year: 1905 nineteen oh five.
QString yearTail(int n)
{
    return n < 10 ? QStringLiteral("oh ") + numberWords(n) : numberWords(n);
}

// 1000 to 2099 as a year is said: in pairs of digits (1990 nineteen ninety, 1066 ten sixty-six, 1800
// eighteen hundred), but 2000 to 2009 in thousands (two thousand and five).
QString yearWords(int year)
{
    if (year % 1000 == 0)
        return numberWords(year / 1000) + QStringLiteral(" thousand");
    if (year > 2000 && year < 2010)
        return QStringLiteral("two thousand and ") + numberWords(year % 10);
    if (year > 1000 && year < 1010)
        return QStringLiteral("one thousand and ") + numberWords(year % 10);
    const int high = year / 100, low = year % 100;
    return numberWords(high) + (low ? u' ' + yearTail(low) : QStringLiteral(" hundred"));
}

// The numeral in I, V and X (1 to 39) in its usual form, or 0.
int romanValue(QStringView w)
{
    static constexpr QStringView units[] = {u"", u"I", u"II", u"III", u"IV", u"V", u"VI", u"VII", u"VIII", u"IX"};
    qsizetype k = 0;
    int value = 0;
    while (k < w.size() && w[k] == u'X' && value < 30) {
        value += 10;
        ++k;
    }
    const QStringView rest = w.mid(k);
    for (int u = 0; u < 10; ++u)
        if (rest == units[u])
            return value + u;
    return 0;
}

const QHash<QChar, std::vector<const Abbreviation*>>& abbreviationIndex()
{
    static const auto index = byFirstCharacter(std::begin(abbreviations), std::end(abbreviations), &Abbreviation::written);
    return index;
}

const QHash<QChar, std::vector<const Unit*>>& unitIndex()
{
    static const auto index = byFirstCharacter(std::begin(units), std::end(units), &Unit::written);
    return index;
}

}  // namespace platform::english
