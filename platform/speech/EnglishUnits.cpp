// Units and money read as a teacher reads them.
#include "platform/speech/EnglishUnits.h"

#include <algorithm>

namespace platform::english {

// A unit after "per" without a number: $3 per kg, per kilogram.
bool UnitReader::perUnit(QStringView w, qsizetype end)
{
    if (!sameWord(w, u"per") || charAt(end) != u' ')
        return false;
    // unitAt accepts a hyphen or no gap as well, so the single space checked above is the only way
    // "per" leads into a unit here.
    const FoundUnit u = unitAt(end);
    // A hyphen-joined unit after "per" is left as written.
    if (!u.unit || u.joined)
        return false;
    out += w;
    out += u' ';
    // The unit is written in its singular form: "per kg" becomes "per kilogram".
    out += u.unit->one;
    push({w, u.end});
    i = u.end;
    return true;
}

// The unit right after a number ending at `k`, after one blank or a hyphen or none.
FoundUnit UnitReader::unitAt(qsizetype k) const
{
    bool joined = false;
    // A hyphen joins a unit only when no digit follows it, so "5-10" is left for the range
    // reading.
    if (isHyphen(charAt(k)) && !digitAt(k + 1)) {
        joined = true;
        ++k;
    } else if (charAt(k) == u' ') {
        ++k;
    }
    const auto found = unitIndex().constFind(charAt(k));
    if (k >= text.size() || found == unitIndex().constEnd())
        return {};
    // Each unit listed under the text's first character is tried in turn, and the first spelling
    // that is not followed by a letter or digit wins, so "5 km" matches "km" but "5 kmh" does not.
    for (const Unit* u : *found) {
        const QStringView written(u->written);
        const qsizetype end = k + written.size();
        if (QStringView(text).mid(k).startsWith(written) && !letterAt(end) && !digitAt(end))
            return {u, end, joined};
    }
    return {};
}

// After blanks, a noun that money before it describes (bill, bills, coins …).
bool UnitReader::moneyNounAt(qsizetype k) const
{
    const qsizetype w = blanksEnd(k);
    if (w == k)
        return false;
    QStringView noun = wordFrom(w);
    // One final s is dropped so that "bills" matches "bill".
    if (noun.endsWith(u's'))
        noun.chop(1);
    return oneOf(noun, moneyNouns);
}

const Currency* UnitReader::currencyAt(qsizetype k) const
{
    // The first character of every sign is gathered once, so most characters are turned away
    // before any sign is compared.
    static const QString firsts = [] {
        QString chars;
        for (const Currency& c : currencies)
            chars += c.sign[0];
        return chars;
    }();
    // Reads `text[k]` unchecked, so `k` must lie inside the text.
    if (!firsts.contains(text[k]))
        return nullptr;
    for (const Currency& c : currencies) {
        const QStringView sign(c.sign);
        // A sign that begins with a letter must not continue a word, and a digit must follow any
        // sign.
        if (QStringView(text).mid(k).startsWith(sign) && digitAt(k + sign.size()) && !(isLetter(sign[0]) && letterAt(k - 1)))
            return &c;
    }
    return nullptr;
}

// Money, the amount before the currency: $5 5 dollars, $1.50 1 dollar 50, $0.99 99 cents, $5-10 5 to
// 10 dollars, $2 million 2 million dollars; one dollar, and a $5 bill.
void UnitReader::amount(const Currency& c)
{
    const qsizetype start = i + c.sign.size();
    const qsizetype end = numberEnd(start);
    const QStringView number = QStringView(text).mid(start, end - start);
    // After "a" or "an" the currency stays singular: "a $5 bill" becomes "a 5 dollar bill".
    const bool attributive = oneOf(recent[0].word, {u"a", u"an"});
    qsizetype at = end;
    QString upTo;
    if (isHyphen(charAt(at)) || isTilde(charAt(blanksEnd(at)))) {
        // The second number may repeat the sign: "$5-$10" and "$5 ~ 10" both read "5 to 10
        // dollars".
        qsizetype k = isHyphen(charAt(at)) ? at + 1 : blanksEnd(blanksEnd(at) + 1);
        if (QStringView(text).mid(k).startsWith(c.sign))
            k += c.sign.size();
        if (digitAt(k)) {
            at = numberEnd(k);
            upTo = QStringLiteral(" to ") + text.mid(k, at - k);
        }
    }
    QString scale;
    for (const auto& [written, word] : shortScales) {
        if (wordAt(at, written)) {
            scale = u' ' + word.toString();
            at += written.size();
            break;
        }
    }
    // Scale words from `scales` are looked for only after a single space, and only if no entry of
    // `shortScales` matched.
    if (scale.isEmpty() && charAt(at) == u' ') {
        for (const QStringView s : scales) {
            if (wordAt(at + 1, s)) {
                scale = u' ' + s.toString();
                at += 1 + s.size();
                break;
            }
        }
    }
    const bool describes = attributive || moneyNounAt(at);
    const qsizetype point = number.indexOf(u'.');
    const QStringView whole = point < 0 ? number : number.left(point);
    const QStringView decimals = point < 0 ? QStringView() : number.mid(point + 1);
    const bool noCents = decimals.isEmpty() || std::all_of(decimals.begin(), decimals.end(), [](QChar d) { return d == u'0'; });
    const auto unit = [&](bool one) { return u' ' + (one || describes ? c.one : c.many).toString(); };
    QString read;
    // With a scale, a range, or decimals that are not two digits, or a currency without a cent
    // word, the number is kept whole before the plural: "$2 million" becomes "2 million dollars".
    if (!scale.isEmpty() || !upTo.isEmpty() || (!noCents && (decimals.size() != 2 || c.centOne.isEmpty()))) {
        read = number.toString() + upTo + scale + unit(false);
    } else if (noCents) {
        read = whole.toString() + unit(whole == u"1");
    } else {
        // Traces: "$0.99" gives "99 cents", "$1.50" gives "1 dollar 50", and "$1.05" gives "1
        // dollar and 5 cents".
        const int cents = decimals.toInt();
        const QString centWord = (cents == 1 ? c.centOne : c.centMany).toString();
        if (whole.toInt() == 0 && !whole.isEmpty())
            read = QString::number(cents) + u' ' + centWord;
        else if (cents >= 10)
            read = whole.toString() + unit(whole == u"1") + u' ' + QString::number(cents);
        else
            read = whole.toString() + unit(whole == u"1") + QStringLiteral(" and ") + QString::number(cents) + u' ' + centWord;
    }
    out += read;
    // The amount is remembered as a number ending after any range and scale, and reading resumes
    // there.
    push({{}, at, true});
    i = at;
}

}  // namespace platform::english
