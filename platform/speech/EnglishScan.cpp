// What every reader of an English text asks of it.
#include "platform/speech/EnglishScan.h"

#include "platform/speech/EnglishUnits.h"

namespace platform::english {

// Nothing but blanks and closing quotes or brackets from `k` on.
bool EnglishReader::endsText(qsizetype k) const
{
    static const QString closing = QStringLiteral("\"')]”’");
    for (; k < text.size(); ++k)
        if (!isBlank(text[k]) && !closing.contains(text[k]))
            return false;
    return true;
}

// The end of a number written with groups of three and decimals (2,500.75).
qsizetype EnglishReader::numberEnd(qsizetype k) const
{
    k = digitsEnd(k);
    while (k < text.size() && text[k] == u',' && digitsEnd(k + 1) == k + 4)
        k += 4;
    if (k + 1 < text.size() && text[k] == u'.' && isDigit(text[k + 1]))
        k = digitsEnd(k + 1);
    return k;
}

// The letters of the word at `k` (with an apostrophe: Let's).
QStringView EnglishReader::wordFrom(qsizetype k) const
{
    qsizetype end = k;
    while (letterAt(end) || (isApostrophe(charAt(end)) && letterAt(end + 1)))
        ++end;
    return QStringView(text).mid(k, end - k);
}

// A single capital letter stands at `k`: B, C.
bool EnglishReader::capitalLetterAt(qsizetype k) const
{
    return charAt(k) >= u'A' && charAt(k) <= u'Z' && !letterAt(k + 1);
}

// After blanks, a capitalised word that may begin a sentence.
bool EnglishReader::capitalAfterBlanks(qsizetype k) const
{
    const qsizetype w = blanksEnd(k);
    return w > k && w < text.size() && text[w] >= u'A' && text[w] <= u'Z';
}

// Writes `read` for the text up to `after`, whose last character is an abbreviation's point when
// `dotted`. The point also ends the sentence where the text ends, or, for what stands before no
// name (`title` false), where a capital follows: "on Wed. Let's go" keeps its pause.
void EnglishReader::expand(QStringView read, qsizetype after, bool dotted, bool isMonth, bool title)
{
    out += read;
    const bool endsSentence = dotted && (endsText(after) || (!title && capitalAfterBlanks(after)));
    if (endsSentence)
        out += u'.';
    else if (digitAt(after))
        out += u' ';  // No.1 number 1
    push({read, after, false, false, isMonth});
    if (endsSentence)
        recent = {};
    i = after;
}

bool EnglishReader::needsMet(Needs needs, qsizetype after) const
{
    switch (needs) {
    case Needs::Anything:
        return true;
    case Needs::Number:
        return digitAt(blanksEnd(after));
    case Needs::Name:
        return capitalAfterBlanks(after) && !oneOf(wordFrom(blanksEnd(after)), sentenceOpeners);
    case Needs::Date:
        return (after < text.size() && text[after] == u',') || (blanksEnd(after) > after && digitAt(blanksEnd(after)));
    case Needs::Day:
        return needsMet(Needs::Date, after) || oneOf(recent[0].word, beforeDay)
               || ((endsText(after) || capitalAfterBlanks(after)) && !oneOf(recent[0].word, {u"the", u"a", u"The", u"A"}));
    case Needs::Title:
        return true;
    case Needs::AfterName:
        // A capitalised word that may begin a sentence names no street: My Dr. says …
        return (recent[0].number || (!recent[0].word.isEmpty() && recent[0].word[0].isUpper() && !oneOf(recent[0].word, sentenceOpeners))
                || afterOrdinal())
               && blanksBetween(recent[0].end, i) && (!needsMet(Needs::Name, after) || placeAfter(after));
    }
    return false;
}

// The last word is the ending of an ordinal written in digits: 5th, 1st.
bool EnglishReader::afterOrdinal() const
{
    return oneOf(recent[0].word, {u"st", u"nd", u"rd", u"th"});
}

// After blanks, a place named after a street: Station, Bridge, Exit …
bool EnglishReader::placeAfter(qsizetype k) const
{
    return blanksEnd(k) > k && oneOf(wordFrom(blanksEnd(k)), placeNouns);
}

// Nothing but blanks before `from` and after `to`: the word is all the text holds.
bool EnglishReader::standsAlone(qsizetype from, qsizetype to) const
{
    for (qsizetype k = 0; k < from; ++k)
        if (!isBlank(text[k]))
            return false;
    return endsText(to);
}

// A lowercase word after `k` that is not one of those that may follow a year, or a unit: what the
// number counts.
bool EnglishReader::countedNounAfter(qsizetype k) const
{
    if (unitAt(k).unit)
        return true;
    k = blanksEnd(k);
    if (k >= text.size() || text[k] < u'a' || text[k] > u'z')
        return false;
    qsizetype end = k;
    while (letterAt(end))
        ++end;
    const QStringView w = QStringView(text).mid(k, end - k);
    return !oneOf(w, afterYear) && !oneOf(w, notCounted);
}

// The text at `k` names a month (May, Dec., Sept).
bool EnglishReader::monthAt(qsizetype k) const
{
    return std::any_of(std::begin(months), std::end(months), [&](const Month& m) {
        return wordAt(k, m.name) || wordAt(k, m.abbreviation);
    });
}

// The unit right after a number ending at `k`.
FoundUnit EnglishReader::unitAt(qsizetype k) const
{
    return UnitReader(scan).unitAt(k);
}

}  // namespace platform::english
