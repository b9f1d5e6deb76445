// Text helpers: 1-based slicing, blanks, leading numbers and the fixed number and date formats.
#include "platform/text/VbText.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {

// A start below 1 counts as 1; a start past the end or a zero length gives an empty text, and a
// negative length takes the rest: Mid("abcde", 2, 3) is "bcd", Mid("abcde", 0) is "abcde".
QString Mid(const QString& s, qsizetype start, qsizetype length)
{
    if (start < 1)
        start = 1;
    if (start > s.size() || length == 0)
        return {};
    return length < 0 ? s.mid(start - 1) : s.mid(start - 1, length);
}

// A length of 0 or less gives an empty text; a length past the end gives the whole text.
QString Left(const QString& s, qsizetype length)
{
    return length <= 0 ? QString() : s.left(length);
}

QString Right(const QString& s, qsizetype length)
{
    return length <= 0 ? QString() : s.right(length);
}

// Searches from index start - 1 and adds 1 to the index found: InStr(3, "abcab", "ab") searches
// from index 2, finds 3 and returns 4. An empty s gives 0 even for an empty what; otherwise an
// empty what gives start while start lies within s.
qsizetype InStr(qsizetype start, const QString& s, const QString& what)
{
    if (start < 1)
        start = 1;
    if (s.isEmpty())
        return 0;
    if (what.isEmpty())
        return start <= s.size() ? start : 0;
    if (start > s.size())
        return 0;
    const qsizetype at = s.indexOf(what, start - 1, Qt::CaseSensitive);
    return at < 0 ? 0 : at + 1;
}

QString LTrim(const QString& s)
{
    qsizetype i = 0;
    // Only U+0020 counts here; tabs and line breaks stay, unlike the blanks leadingNumber skips.
    while (i < s.size() && s.at(i) == u' ')
        ++i;
    return s.mid(i);
}

QString RTrim(const QString& s)
{
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1) == u' ')
        --n;
    return s.left(n);
}

QString Trim(const QString& s)
{
    return LTrim(RTrim(s));
}

QString Space(qsizetype n)
{
    return n <= 0 ? QString() : QString(n, u' ');
}

// "ab" at width 4 becomes "ab  " and "abcdef" becomes "abcd"; a width of 0 or less gives an empty
// text.
QString fixedWidth(const QString& s, qsizetype width)
{
    if (width <= 0)
        return {};
    return s.size() >= width ? s.left(width) : s + Space(width - s.size());
}

namespace {

// The blanks leadingNumber skips are wider than those of Trim: tab, line feed and carriage return
// count too.
bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Reads the leading number of `s`; `end` is where reading stopped, `digits` whether any digit was read.
double leadingNumber(const QString& s, qsizetype& end, bool& digits)
{
    qsizetype i = 0;
    while (i < s.size() && isBlank(s.at(i)))
        ++i;
    QString text;
    if (i < s.size() && (s.at(i) == u'+' || s.at(i) == u'-'))
        text += s.at(i++);
    bool point = false;
    digits = false;
    // Digits and at most one point are read; a second point ends the number, so "1.2.3" reads as
    // 1.2 with end at the second point.
    for (; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (isDigit(c)) {
            digits = true;
            text += c;
        } else if (c == u'.' && !point) {
            point = true;
            text += c;
        } else {
            break;
        }
    }
    // An exponent is taken only after a digit and only when a digit follows its optional sign:
    // "2e3" reads as 2000, while "2e" and "2e+" stop before the "e".
    if (digits && i < s.size() && (s.at(i) == u'e' || s.at(i) == u'E')) {
        qsizetype j = i + 1;
        if (j < s.size() && (s.at(j) == u'+' || s.at(j) == u'-'))
            ++j;
        if (j < s.size() && isDigit(s.at(j))) {
            while (j < s.size() && isDigit(s.at(j)))
                ++j;
            text += s.mid(i, j - i);
            i = j;
        }
    }
    end = i;
    // A sign or a point alone, such as "-" or ".", reads no digit and gives 0, with end still set
    // for IsNumeric.
    if (!digits)
        return 0.0;
    bool ok = false;
    const double v = text.toDouble(&ok);
    return ok ? v : 0.0;
}

// Plain decimal text of |v| with at most 15 significant digits and no exponent, trailing zeros dropped.
QString plainDigits(double v)
{
    // The fixed form is the fallback for magnitudes whose 15-digit form needs an exponent: 1e20
    // ends as "100000000000000000000" once the zeros after the point are chopped.
    QString t = QString::number(std::fabs(v), 'f', 15);
    // Keep 15 significant digits, as the records' numbers were written.
    const QString sig = QString::number(std::fabs(v), 'g', 15);
    if (!sig.contains(u'e') && !sig.contains(u'E'))
        t = sig;
    // Zeros are chopped only when a point is present, so "1200" keeps its zeros.
    if (t.contains(u'.')) {
        while (t.endsWith(u'0'))
            t.chop(1);
        if (t.endsWith(u'.'))
            t.chop(1);
    }
    return t;
}

}  // namespace

// The rest of the text after the number is ignored: Val("  -3.5kg") is -3.5, Val("kg") is 0.
double Val(const QString& s)
{
    qsizetype end = 0;
    bool digits = false;
    return leadingNumber(s, end, digits);
}

bool IsNumeric(const QString& s)
{
    // Only spaces are trimmed here, but leadingNumber itself skips a tab or line break in front,
    // so "\t5" passes; "1e5" passes, while "1e" fails because reading stops before the "e".
    const QString t = Trim(s);
    if (t.isEmpty())
        return false;
    qsizetype end = 0;
    bool digits = false;
    leadingNumber(t, end, digits);
    return digits && end == t.size();
}

QString CStr(double v)
{
    // Tested first, so -0.0 also gives "0".
    if (v == 0.0)
        return QStringLiteral("0");
    QString t = plainDigits(v);
    // plainDigits drops the sign, so it is put back here: -2.5 gives "-2.5".
    return v < 0 ? u'-' + t : t;
}

QString Str(double v)
{
    if (v == 0.0)
        return QStringLiteral(" 0");
    // -0.5 gives "-.5" once the zero is removed below, 12 gives " 12".
    QString t = plainDigits(v);
    if (t.startsWith(QStringLiteral("0.")))
        t.remove(0, 1);  // the leading zero of a fraction is not written: " .5"
    return (v < 0 ? u'-' : u' ') + t;
}

QString Str(long long v)
{
    // 7 gives " 7", -7 gives "-7".
    return v < 0 ? QString::number(v) : u' ' + QString::number(v);
}

long long roundHalfEven(double v)
{
    // Converting a double outside the range of long long is undefined: such values saturate.
    constexpr double limit = 9223372036854775808.0;  // 2^63
    // NaN gives 0; the infinities fall into the saturating checks below.
    if (std::isnan(v))
        return 0;
    if (v >= limit)
        return std::numeric_limits<long long>::max();
    if (v < -limit)
        return std::numeric_limits<long long>::min();
    // floor keeps the difference non-negative, so negatives round the same way: 2.5 gives 2, 3.5
    // gives 4, and -2.5 has floor -3, an odd number, so it gives -2.
    const double down = std::floor(v);
    const double diff = v - down;
    double r = down;
    if (diff > 0.5 || (diff == 0.5 && std::fmod(down, 2.0) != 0.0))
        r = down + 1.0;
    return static_cast<long long>(r);
}

namespace {

bool isPlaceholder(QChar c)
{
    return c == u'0' || c == u'#';
}

// Rounds a plain decimal digit text (no sign) to `decimals` places, half away from zero.
QString roundDecimalText(const QString& digits, int decimals, QString& fraction)
{
    QString intPart = digits.section(u'.', 0, 0);
    QString frac = digits.contains(u'.') ? digits.section(u'.', 1) : QString();
    if (intPart.isEmpty())
        intPart = QStringLiteral("0");
    // Only the first dropped digit decides, half up on the magnitude: "12.345" at 2 places has "5"
    // there, so "1234" becomes "1235", giving whole "12" and fraction "35".
    const bool roundUp = frac.size() > decimals && frac.at(decimals) >= u'5';
    frac = frac.left(decimals).leftJustified(decimals, u'0');
    QString all = intPart + frac;
    // The carry runs from the last kept place into the whole part: "9.96" at 1 place is "99",
    // becomes "00" and then "100" by the leading 1, giving whole "10" and fraction "0".
    if (roundUp) {
        qsizetype i = all.size() - 1;
        while (i >= 0) {
            if (all.at(i) == u'9') {
                all[i] = u'0';
                --i;
            } else {
                all[i] = QChar(all.at(i).unicode() + 1);
                break;
            }
        }
        if (i < 0)
            all.prepend(u'1');
    }
    // With 0 decimals the fraction is empty and all of the digits are the whole part.
    fraction = all.right(decimals);
    QString whole = all.left(all.size() - decimals);
    // Leading zeros go but a single "0" stays, so the whole part is never empty here.
    while (whole.size() > 1 && whole.startsWith(u'0'))
        whole.remove(0, 1);
    return whole;
}

}  // namespace

QString Format(double v, const QString& mask)
{
    qsizetype first = -1;
    qsizetype last = -1;
    // first and last bound the run from the first to the last "0" or "#"; the text before and
    // after that run is written as it stands.
    for (qsizetype i = 0; i < mask.size(); ++i) {
        if (isPlaceholder(mask.at(i))) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    // A mask without a placeholder is returned as it is, whatever v is.
    if (first < 0)
        return mask;
    // A point or separator that directly precedes the first placeholder belongs to the number.
    while (first > 0 && (mask.at(first - 1) == u'.' || mask.at(first - 1) == u','))
        --first;
    const QString prefix = mask.left(first);
    const QString core = mask.mid(first, last - first + 1);
    const QString suffix = mask.mid(last + 1);

    const qsizetype point = core.indexOf(u'.');
    const QString intMask = point < 0 ? core : core.left(point);
    const QString decMask = point < 0 ? QString() : core.mid(point + 1);
    // Each "0" before the point is a digit always written, each "#" one written only when needed;
    // a "," anywhere before the point turns on grouping by three.
    const int minInt = int(intMask.count(u'0'));
    const bool grouping = intMask.contains(u',');
    const int minDec = int(decMask.count(u'0'));
    // After the point a "0" place is always written and a "#" place only when its digit is not a
    // trailing zero: "0.0##" writes 2.5 as "2.5" and 2.125 as "2.125".
    const int maxDec = int(decMask.count(u'0') + decMask.count(u'#'));

    QString fraction;
    QString whole = roundDecimalText(plainDigits(v), maxDec, fraction);
    while (fraction.size() > minDec && fraction.endsWith(u'0'))
        fraction.chop(1);
    // zero is tested after rounding, so -0.004 in "0.00" writes "0.00" with no sign.
    const bool zero = whole == QStringLiteral("0")
                      && std::all_of(fraction.begin(), fraction.end(), [](QChar c) { return c == u'0'; });
    // With no "0" before the point a zero whole part disappears: ".00" writes 0.5 as ".50".
    if (whole == QStringLiteral("0") && minInt == 0)
        whole.clear();
    if (whole.size() < minInt)
        whole = QString(minInt - whole.size(), u'0') + whole;
    if (grouping) {
        // Commas go in from the right, so an insertion never moves the places still to come:
        // "1234567" becomes "1234,567", then "1,234,567".
        for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
            whole.insert(i, u',');
    }
    QString number = whole;
    // The point is written when the fraction has digits left or the mask demands decimal places:
    // "#.##" writes 3 as "3" without a point.
    if (point >= 0 && (maxDec == 0 || !fraction.isEmpty() || minDec > 0))
        number += u'.' + fraction;
    const bool negative = v < 0 && !zero;
    // The sign goes after the prefix and right before the digits: "#,##0.00 時間" writes -1234.5 as
    // "-1,234.50 時間".
    return prefix + (negative ? QStringLiteral("-") : QString()) + number + suffix;
}

QString Format(const QDateTime& t, const QString& mask)
{
    const QDate d = t.date();
    const QTime tm = t.time();
    QString out;
    bool afterHour = false;
    qsizetype i = 0;
    // run counts how many of the same letter, in either case, stand from i on; a run is one field,
    // so "yyyy" is one year.
    auto run = [&](QChar c) {
        qsizetype n = 0;
        while (i + n < mask.size() && mask.at(i + n).toLower() == c)
            ++n;
        return n;
    };
    auto two = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    // One letter writes the number as it is, two or more pad it to two digits: at 9 o'clock "h"
    // gives "9" and "hh" gives "09".
    auto field = [&two](int v, qsizetype letters) { return letters >= 2 ? two(v) : QString::number(v); };
    while (i < mask.size()) {
        const QChar c = mask.at(i).toLower();
        qsizetype n = 0;
        if (c == u'y' && (n = run(u'y')) > 0) {
            // Four or more letters write the full year, fewer write its last two digits with a
            // leading zero.
            out += n >= 4 ? QString::number(d.year()) : two(d.year() % 100);
            afterHour = false;
        } else if (c == u'm' && (n = run(u'm')) > 0) {
            // "mm" after an hour or before seconds is minutes, as in the date formats of the screens.
            qsizetype k = i + n;
            // Looks past the separators to the next letter: in "mm:ss" the run is minutes, in
            // "yyyy/mm/dd" the month.
            while (k < mask.size() && !mask.at(k).isLetter())
                ++k;
            const bool beforeSeconds = k < mask.size() && mask.at(k).toLower() == u's';
            const int value = (afterHour || beforeSeconds) ? tm.minute() : d.month();
            out += field(value, n);
            afterHour = false;
        } else if (c == u'd' && (n = run(u'd')) > 0) {
            out += field(d.day(), n);
            afterHour = false;
        } else if (c == u'h' && (n = run(u'h')) > 0) {
            out += field(tm.hour(), n);
            afterHour = true;
        } else if (c == u'n' && (n = run(u'n')) > 0) {
            out += field(tm.minute(), n);
            afterHour = false;
        } else if (c == u's' && (n = run(u's')) > 0) {
            out += field(tm.second(), n);
            afterHour = false;
        } else {
            // A character outside the fields is copied and leaves afterHour as it was, so the ":"
            // of "hh:mm" still lets "mm" read as minutes.
            out += mask.at(i);
            n = 1;
        }
        i += n;
    }
    return out;
}

}  // namespace platform
