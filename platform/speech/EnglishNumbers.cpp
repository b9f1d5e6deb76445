// Numbers read as a teacher reads them.
#include "platform/speech/EnglishNumbers.h"

#include <algorithm>
#include <tuple>
#include <vector>

namespace platform::english {

void NumberReader::number()
{
    const qsizetype end = digitsEnd(i);
    // Digits after a letter belong to a name (A4, MP3).
    if (letterAt(i - 1)) {
        out += QStringView(text).mid(i, end - i);
        push({{}, end, true});
        i = end;
        return;
    }
    if (clock(end) || dashedDate(end) || hyphenated(end) || mixedNumber(end) || fractionOf(end) || decade(end) || year(end)
        || roundOrdinal(end) || serviceNumber(end))
        return;
    counted();
}

// 100th, 2000th: the voice reads the number and then the letters "th". Other ordinals it reads right.
bool NumberReader::roundOrdinal(qsizetype end)
{
    if (!wordAt(end, u"th") || end - i < 3 || end - i > 5)
        return false;
    const int n = valueOf(i, end);
    QString read;
    if (n % 1000 == 0 && n / 1000 < 100)
        read = n == 1000 ? QStringLiteral("thousandth") : numberWords(n / 1000) + QStringLiteral(" thousandth");
    else if (n % 100 == 0 && n / 100 < 100)
        read = n == 100 ? QStringLiteral("hundredth") : numberWords(n / 100) + QStringLiteral(" hundredth");
    else
        return false;
    out += read;
    push({{}, end + 2, true});
    i = end + 2;
    return true;
}

// A word for a telephone number (number, phone, call …) before `k` in its sentence: The number for
// fire is 119.
bool NumberReader::phoneWordBefore(qsizetype k) const
{
    static const QString sentenceEnds = QStringLiteral(".!?;:");
    while (k > 0 && !sentenceEnds.contains(text[k - 1])) {
        if (!letterAt(k - 1)) {
            --k;
            continue;
        }
        const qsizetype end = k;
        while (letterAt(k - 1))
            --k;
        if (oneOf(QStringView(text).mid(k, end - k), phoneWords))
            return true;
    }
    return false;
}

// The word before `k`, with only blanks and at most one colon between: "is" in "number is 3456".
QStringView NumberReader::wordBefore(qsizetype k) const
{
    while (k > 0 && isBlank(text[k - 1]))
        --k;
    if (k > 0 && text[k - 1] == u':')
        --k;
    while (k > 0 && isBlank(text[k - 1]))
        --k;
    const qsizetype end = k;
    while (letterAt(k - 1))
        --k;
    return QStringView(text).mid(k, end - k);
}

// After "number is" or "phone number": My phone number is 3456, Phone number: 3456.
bool NumberReader::afterNumberWords() const
{
    const QStringView w1 = wordBefore(i);
    if (w1.isEmpty())
        return false;
    const QStringView w2 = wordBefore(w1.data() - text.constData());
    if (oneOf(w1, {u"is", u"was"}))
        return sameWord(w2, u"number");
    return sameWord(w1, u"number") && oneOf(w2, {u"phone", u"telephone", u"tel", u"fax", u"mobile", u"cell"});
}

// A number to call, read digit by digit as it is dialled: an emergency number after a verb of
// calling (Call 911 now), standing alone, before "is" or after a word for a telephone number in its
// sentence; any other number of three digits after a verb of calling unless what it counts follows
// (dial 104, but call 100 people); a number joined to one of these by "or" or "and" (Call 110 or
// 119); and a number of three digits or more after "number is" or "phone number" (My phone number is
// 3456).
bool NumberReader::serviceNumber(qsizetype end)
{
    const bool longer = (charAt(end) == u'.' || charAt(end) == u',' || charAt(end) == u':' || isHyphen(charAt(end))) && digitAt(end + 1);
    if (end - i < 3 || longer || letterAt(end) || unitAt(end).unit)
        return false;
    const bool counts = countedNounAfter(end);
    bool called = false;
    if (end - i == 3) {
        const int n = valueOf(i, end);
        const bool emergency = std::find(std::begin(emergencyNumbers), std::end(emergencyNumbers), n) != std::end(emergencyNumbers);
        const bool afterCalling = oneOf(recent[0].word, callingWords) && blanksBetween(recent[0].end, i);
        const bool joined = oneOf(recent[0].word, {u"or", u"and"}) && recent[1].dialled;
        called = emergency ? afterCalling || joined || (!counts && (standsAlone(i, end) || wordAt(blanksEnd(end), u"is") || phoneWordBefore(i)))
                           : (afterCalling || joined) && !counts;
    }
    const bool named = !called && afterNumberWords() && !counts;
    if (!called && !named)
        return false;
    // After "number is" the groups a blank parts belong to the number: 090 1234 5678.
    qsizetype at = end;
    while (named && charAt(at) == u' ' && digitAt(at + 1) && digitsEnd(at + 1) - at - 1 <= 5 && !letterAt(digitsEnd(at + 1)))
        at = digitsEnd(at + 1);
    for (qsizetype k = i; k < at; ++k) {
        if (text[k] == u' ')
            out += u',';
        else if (k > i && text[k - 1] != u' ')
            out += u' ';
        out += text[k];
    }
    push({{}, at, true, false, false, false, true});
    i = at;
    return true;
}

// "a.m.", "noon" … after a time on the hour, which then needs no "o'clock".
bool NumberReader::hourNamedAfter(qsizetype k) const
{
    k = blanksEnd(k);
    static constexpr QStringView named[] = {u"a.m", u"p.m", u"am", u"pm", u"noon", u"midnight", u"o'clock", u"o’clock", u"hours", u"hrs"};
    for (const QStringView w : named)
        if (wordAt(k, w, true))
            return true;
    return false;
}

// A time: on the hour "7 o'clock" (13:00 "13 hundred"), before ten past "10 oh 5"; with seconds it
// is left as it is.
bool NumberReader::clock(qsizetype end)
{
    if (end - i > 2 || end >= text.size() || text[end] != u':' || digitsEnd(end + 1) != end + 3)
        return false;
    if (end + 3 < text.size() && text[end + 3] == u':' && digitAt(end + 4))
        return false;
    if (i > 0 && (text[i - 1] == u':' || text[i - 1] == u'.'))
        return false;
    const int hour = valueOf(i, end), minutes = valueOf(end + 1, end + 3);
    if (hour > 24 || minutes > 59)
        return false;
    QString read = QString::number(hour);
    if (minutes == 0) {
        if (!hourNamedAfter(end + 3))
            read += hour == 0 || hour > 12 ? QStringLiteral(" hundred") : QStringLiteral(" o'clock");
    } else if (minutes < 10) {
        read += QStringLiteral(" oh ") + QString::number(minutes);
    } else {
        read += QStringView(text).mid(end, 3);
    }
    out += read;
    push({{}, end + 3, true});
    i = end + 3;
    return true;
}

bool NumberReader::eraAfter(qsizetype k) const
{
    k = blanksEnd(k);
    static constexpr QStringView eras[] = {u"AD", u"BC", u"A.D.", u"B.C.", u"CE", u"BCE"};
    for (const QStringView w : eras)
        if (wordAt(k, w))
            return true;
    return false;
}

// "to 2000 words" after the number: the first of a range of counted numbers.
bool NumberReader::countedRangeAfter(qsizetype k) const
{
    k = blanksEnd(k);
    qsizetype end = k;
    while (letterAt(end))
        ++end;
    if (!oneOf(QStringView(text).mid(k, end - k), {u"to", u"and", u"or"}) || !digitAt(blanksEnd(end)))
        return false;
    return countedNounAfter(numberEnd(blanksEnd(end)));
}

bool NumberReader::yearContext(qsizetype end) const
{
    if (eraAfter(end))
        return true;
    if (countedNounAfter(end) || countedRangeAfter(end))
        return false;
    const Token &t1 = recent[0], &t2 = recent[1], &t3 = recent[2];
    // After a month, or a month and its day: May 1990, May 20 1990, AD 1066.
    if (t1.month || (t1.number && t2.month) || t1.word == u"AD")
        return true;
    if (!t1.word.isEmpty()) {
        if (sameWord(t1.word, u"of"))
            return t2.month || oneOf(t2.word, beforeOfYear);
        if (oneOf(t1.word, beforeYear))
            return true;
        // A second year: from 1939 to 1945, in 1990 and 1995.
        if (oneOf(t1.word, {u"to", u"and", u"or", u"through"}))
            return t2.year;
    }
    // May 3, 1990; May, 1990.
    return t1.comma && (t2.month || (t2.number && t3.month));
}

bool NumberReader::year(qsizetype end)
{
    if (end - i != 4 || ((charAt(end) == u'.' || charAt(end) == u',') && digitAt(end + 1)))
        return false;
    const int value = valueOf(i, end);
    if (value < 1000 || value > 2099 || !yearContext(end))
        return false;
    out += yearWords(value);
    push({{}, end, true, true});
    i = end;
    return true;
}

// The 1960s, the '90s, in her 20s: nineteen sixties, nineties, twenties.
bool NumberReader::decade(qsizetype end)
{
    const qsizetype length = end - i;
    qsizetype s = end;
    if (s < text.size() && (text[s] == u'\'' || text[s] == u'’'))
        ++s;
    if ((length != 2 && length != 4) || s >= text.size() || text[s] != u's' || letterAt(s + 1))
        return false;
    const int value = valueOf(i, end);
    if (value % 10 || value < 10 || (length == 4 && (value < 1000 || value > 2090)))
        return false;
    if (out.endsWith(u'\'') || out.endsWith(u'’'))
        out.chop(1);
    out += plural(length == 4 ? yearWords(value) : numberWords(value));
    push({{}, s + 1, true, length == 4});
    i = s + 1;
    return true;
}

// The fraction less than one written at `k` ("1/2", "3/4", halves to tenths) and where it ends, or
// {0, 0, k} when there is none. Not one of a date or of more numbers joined by slashes (1/2/2024).
NumberReader::Fraction NumberReader::properFractionAt(qsizetype k) const
{
    const qsizetype end = digitsEnd(k);
    if (end == k || end - k > 1 || charAt(end) != u'/' || !digitAt(end + 1) || charAt(k - 1) == u'/')
        return {0, 0, k};
    const qsizetype end2 = digitsEnd(end + 1);
    const int numerator = valueOf(k, end), denominator = valueOf(end + 1, end2);
    if (end2 - end - 1 > 2 || charAt(end2) == u'/' || numerator < 1 || numerator >= denominator || denominator > 10)
        return {0, 0, k};
    return {numerator, denominator, end2};
}

// The name of one part of a fraction: half, third, quarter.
QString NumberReader::fractionPart(int denominator)
{
    return denominator == 2 ? QStringLiteral("half") : denominator == 4 ? QStringLiteral("quarter") : ordinalWords(denominator);
}

// A whole number and a fraction: 1 1/2 cups one and a half cups, 2 3/4 2 and 3 quarters.
bool NumberReader::mixedNumber(qsizetype end)
{
    if (end - i > 3 || charAt(end) != u' ' || QStringView(u"/.,:").contains(charAt(i - 1)))
        return false;
    const Fraction f = properFractionAt(end + 1);
    if (f.numerator == 0 || digitAt(f.end) || ((charAt(f.end) == u'.' || charAt(f.end) == u',') && digitAt(f.end + 1)))
        return false;
    out += QStringView(text).mid(i, end - i);
    out += QStringLiteral(" and ");
    out += f.numerator == 1 ? QStringLiteral("a ") + fractionPart(f.denominator)
                            : QString::number(f.numerator) + u' ' + plural(fractionPart(f.denominator));
    // A unit after it counts more than one: 1 1/2 km one and a half kilometers.
    qsizetype at = f.end;
    if (const FoundUnit u = unitAt(f.end); u.unit) {
        out += u' ' + (u.joined ? u.unit->one : u.unit->many).toString();
        at = u.end;
    }
    push({{}, at, true});
    i = at;
    return true;
}

// A fraction before "of" or a noun: 3/4 of 3 quarters of, 1/3 of one third of, 1/4 cup a quarter cup,
// 1/2 the students half the students.
bool NumberReader::fractionOf(qsizetype end)
{
    if (end - i > 2 || charAt(end) != u'/' || !digitAt(end + 1) || charAt(i - 1) == u'/')
        return false;
    const qsizetype end2 = digitsEnd(end + 1);
    const qsizetype of = blanksEnd(end2);
    if (end2 - end - 1 > 3 || of == end2)
        return false;
    const int numerator = valueOf(i, end), denominator = valueOf(end + 1, end2);
    // Before a noun a fraction less than one measures it: 1/2 cup a half cup, 3/4 inch; before "the",
    // "my" … it is a part of what follows: 1/2 the students, 1/3 the price. "24/7" and "5/3" stay two
    // numbers.
    const bool proper = properFractionAt(i).end == end2;
    const bool date = oneOf(recent[0].word, {u"on", u"by", u"until", u"till", u"since", u"from"});  // on 3/4 the store …
    const bool partOf = proper && !date && oneOf(wordFrom(of), determiners);
    const bool measures = !wordAt(of, u"of") && proper && (partOf || countedNounAfter(end2));
    if ((!wordAt(of, u"of") && !measures) || numerator < 1 || denominator < 2 || denominator > 100)
        return false;
    const QString part = fractionPart(denominator);
    if (numerator == 1 && partOf && denominator == 2)
        out += part;
    else if (numerator == 1)
        out += (measures ? QStringLiteral("a ") : QStringLiteral("one ")) + part;
    else
        out += QString::number(numerator) + u' ' + plural(part);
    // A unit after it is the measure, in the singular: 1/2 km a half kilometer.
    qsizetype at = end2;
    if (const FoundUnit u = unitAt(end2); u.unit && measures) {
        out += u' ' + u.unit->one.toString();
        at = u.end;
    }
    push({{}, at, true});
    i = at;
    return true;
}

// Three groups joined by hyphens or by slashes, one a year of four digits and another above 12,
// which is then the day: 12-25-2019, 25/12/2019 and 2019-12-25 are December twenty fifth, twenty
// nineteen.
bool NumberReader::dashedDate(qsizetype end)
{
    const QChar joint = charAt(end);
    const auto joins = [&](qsizetype k) { return isHyphen(joint) ? isHyphen(charAt(k)) : charAt(k) == joint; };
    if (!(isHyphen(joint) || joint == u'/') || !digitAt(end + 1) || joins(i - 1))
        return false;
    const qsizetype end2 = digitsEnd(end + 1);
    if (!joins(end2) || !digitAt(end2 + 1))
        return false;
    const qsizetype end3 = digitsEnd(end2 + 1);
    if (letterAt(end3) || ((joins(end3) || charAt(end3) == u'.' || charAt(end3) == u',') && digitAt(end3 + 1)))
        return false;
    const int first = valueOf(i, end), second = valueOf(end + 1, end2), third = valueOf(end2 + 1, end3);
    const qsizetype l1 = end - i, l2 = end2 - end - 1, l3 = end3 - end2 - 1;
    int year = 0, a = 0, b = 0;
    if (l1 == 4 && l2 <= 2 && l3 <= 2)
        std::tie(year, a, b) = std::tuple(first, second, third);
    else if (l3 == 4 && l1 <= 2 && l2 <= 2)
        std::tie(year, a, b) = std::tuple(third, first, second);
    else
        return false;
    const auto isMonth = [](int m) { return m >= 1 && m <= 12; };
    const auto isLateDay = [](int d) { return d > 12 && d <= 31; };
    if (year < 1000 || year > 2099 || !((isMonth(a) && isLateDay(b)) || (isMonth(b) && isLateDay(a))))
        return false;
    const int month = isMonth(a) && isLateDay(b) ? a : b, day = month == a ? b : a;
    static constexpr QStringView names[] = {u"January", u"February", u"March",     u"April",   u"May",      u"June",
                                            u"July",    u"August",   u"September", u"October", u"November", u"December"};
    out += names[month - 1].toString() + u' ' + ordinalWords(day) + QStringLiteral(", ") + yearWords(year);
    push({{}, end3, true, true});
    i = end3;
    return true;
}

// Groups of digits joined by hyphens: a range of years (1939-45 nineteen thirty-nine to forty-five),
// or a telephone number read digit by digit (555-1234 5 5 5, 1 2 3 4). Other ranges are left to
// counted().
bool NumberReader::hyphenated(qsizetype end)
{
    if (i > 0 && isHyphen(text[i - 1]))
        return false;
    std::vector<std::pair<qsizetype, qsizetype>> groups{{i, end}};
    qsizetype at = end;
    while (groups.size() < 6 && at + 1 < text.size() && isHyphen(text[at]) && isDigit(text[at + 1])) {
        const qsizetype next = digitsEnd(at + 1);
        groups.emplace_back(at + 1, next);
        at = next;
    }
    if (groups.size() < 2 || letterAt(at) || ((charAt(at) == u'.' || charAt(at) == u',' || isHyphen(charAt(at))) && digitAt(at + 1)))
        return false;
    const auto length = [&](size_t g) { return groups[g].second - groups[g].first; };
    if (groups.size() == 2 && length(0) == 4 && (length(1) == 4 || length(1) == 2)) {
        const int first = valueOf(i, end), second = valueOf(groups[1].first, at);
        const int last = length(1) == 4 ? second : first / 100 * 100 + second;
        // A season or a school year is years before its noun too: the 2019-20 season.
        if (first >= 1000 && last > first && last <= 2099 && (last == first + 1 || !countedNounAfter(at))) {
            out += yearWords(first) + QStringLiteral(" to ") + (length(1) == 4 ? yearWords(last) : yearTail(second));
            push({{}, at, true, true});
            i = at;
            return true;
        }
    }
    qsizetype digits = 0;
    for (size_t g = 0; g < groups.size(); ++g) {
        if (length(g) > 5)
            return false;
        digits += length(g);
    }
    const bool isoDate = groups.size() == 3 && length(0) == 4 && length(1) == 2 && length(2) == 2;
    // After a word for calling, or an area code in brackets: (03) 1234-5678.
    qsizetype before = i;
    while (before > 0 && isBlank(text[before - 1]))
        --before;
    const bool calling = oneOf(recent[0].word, phoneWords) || oneOf(recent[1].word, phoneWords) || charAt(before - 1) == u')';
    const bool phone = groups.size() >= 3 || (length(0) == 3 && length(1) == 4) || text[i] == u'0' || calling;
    if (digits < 6 || isoDate || !phone)
        return false;
    QString read;
    for (const auto& [from, to] : groups) {
        if (!read.isEmpty())
            read += QStringLiteral(", ");
        for (qsizetype k = from; k < to; ++k)
            read += (k > from ? QStringLiteral(" ") : QString()) + text[k];
    }
    out += read;
    push({{}, at, true});
    i = at;
    return true;
}

// Where the second number of a range "5-10", "5～10", "5 ~ 10" begins, or `at` when none follows.
qsizetype NumberReader::rangeTo(qsizetype at) const
{
    qsizetype next = at;
    if (isHyphen(charAt(at)) && digitAt(at + 1))
        next = at + 1;
    else if (isTilde(charAt(blanksEnd(at))) && digitAt(blanksEnd(blanksEnd(at) + 1)))
        next = blanksEnd(blanksEnd(at) + 1);
    if (next == at || isHyphen(charAt(i - 1)))
        return at;
    const qsizetype end = numberEnd(next);
    return isHyphen(charAt(end)) && digitAt(end + 1) ? at : next;
}

// A day of the month beside a month's name, read as its ordinal: May 3 May 3rd, 3 May 3rd May.
QString NumberReader::dayOrdinal(qsizetype end) const
{
    if (end - i > 2)
        return {};
    const int day = valueOf(i, end);
    const QChar next = charAt(end);
    const bool afterMonth = recent[0].month && blanksBetween(recent[0].end, i) && !isLetter(next) && !isDigit(next)
                            && !((next == u'.' || next == u':' || next == u',') && digitAt(end + 1));
    const QChar previous = charAt(i - 1);
    const bool beforeMonth = !(previous == u'.' || previous == u',' || previous == u':') && blanksEnd(end) > end
                             && monthAt(blanksEnd(end));
    if (day < 1 || day > 31 || !(afterMonth || beforeMonth))
        return {};
    const int last = day % 10;
    const char* suffix = day / 10 == 1 || last > 3 || last == 0 ? "th" : last == 1 ? "st" : last == 2 ? "nd" : "rd";
    return QString::number(day) + QLatin1String(suffix);
}

// A number as it is written, with what follows it: the second number of a range, a unit, a currency
// sign, or as the day of a month.
void NumberReader::counted()
{
    const qsizetype end = numberEnd(i);
    const QStringView number = QStringView(text).mid(i, end - i);
    const bool one = number == u"1";
    const bool attributive = oneOf(recent[0].word, {u"a", u"an"});
    if (const qsizetype next = rangeTo(end); next > end) {
        // A hyphen is a range only up to a larger number, or in a score or a ratio (won 3-2); else it
        // joins two numbers of a name (Class 3-2).
        // After Room, Class, No. … it joins the two numbers of a name however they go (Room 2-3).
        const bool name = isHyphen(charAt(end)) && oneOf(recent[0].word, namingWords);
        const bool range = !name && (!isHyphen(charAt(end)) || QStringView(text).mid(next, numberEnd(next) - next).toDouble() > number.toDouble()
                           || std::any_of(recent.begin(), recent.end(), [](const Token& t) { return oneOf(t.word, scoreWords); }));
        out += number;
        out += range ? QStringLiteral(" to ") : QStringLiteral(" ");
        push({{}, end, true});
        i = next;
        return;
    }
    if (const FoundUnit u = unitAt(end); u.unit) {
        out += number;
        out += u' ';
        // Joined to the word after it, the unit describes it: a 2 km-long road.
        const bool describes = u.joined || (isHyphen(charAt(u.end)) && letterAt(u.end + 1));
        out += one || attributive || describes ? u.unit->one : u.unit->many;
        push({{}, u.end, true});
        i = u.end;
        return;
    }
    const qsizetype sign = charAt(end) == u' ' ? end + 1 : end;
    for (const Currency& c : currencies) {
        const QStringView written(c.sign);
        if (!isLetter(written[0]) && QStringView(text).mid(sign).startsWith(written) && !digitAt(sign + written.size())) {
            out += number;
            out += u' ';
            out += one || attributive ? c.one : c.many;
            push({{}, sign + written.size(), true});
            i = sign + written.size();
            return;
        }
    }
    const QString ordinal = end == digitsEnd(i) ? dayOrdinal(end) : QString();
    if (ordinal.isEmpty())
        out += number;
    else
        out += ordinal;
    push({{}, end, true});
    i = end;
}

}  // namespace platform::english
