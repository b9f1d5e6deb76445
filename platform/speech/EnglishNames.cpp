// Names read as a teacher reads them.
#include "platform/speech/EnglishNames.h"

#include <algorithm>

namespace platform::english {

// The full name of a weekday or a month written at `k` in full or short (Mon, Mon., Dec.), and where
// it ends; an empty name when none is written there.
std::pair<QStringView, qsizetype> NameReader::dayOrMonthAt(qsizetype k) const
{
    const QStringView w = wordFrom(k);
    qsizetype end = k + w.size();
    QStringView name;
    for (const auto& [written, full] : weekdays)
        if (w == written)
            name = full;
    for (const Month& m : months)
        if (w == m.name || w == m.abbreviation)
            name = m.name;
    if (!name.isEmpty() && w != name && charAt(end) == u'.')
        ++end;
    return {name, end};
}

// Two weekdays or months joined by a hyphen or a tilde are a range: Monday-Friday Monday to Friday,
// Mon.-Fri., Jan~Mar.
bool NameReader::nameRange(qsizetype end)
{
    const auto [first, firstEnd] = dayOrMonthAt(i);
    if (first.isEmpty() || firstEnd < end)
        return false;
    const qsizetype joint = blanksEnd(firstEnd);
    if (!(isHyphen(charAt(joint)) || isTilde(charAt(joint))))
        return false;
    const auto [second, secondEnd] = dayOrMonthAt(blanksEnd(joint + 1));
    if (second.isEmpty())
        return false;
    out += first;
    out += QStringLiteral(" to ");
    out += second;
    // The point of a short form that ends the sentence keeps its pause: open Mon.-Fri. We …
    const bool endsSentence = secondEnd > 0 && text[secondEnd - 1] == u'.' && (endsText(secondEnd) || capitalAfterBlanks(secondEnd));
    if (endsSentence)
        out += u'.';
    push({second, secondEnd, false, false, true});
    if (endsSentence)
        recent = {};
    i = secondEnd;
    return true;
}

// A month's name, or its abbreviation with a point or before a number: Dec. 25, Dec 25.
bool NameReader::month(QStringView w, qsizetype end)
{
    for (const Month& m : months) {
        if (w == m.name) {
            out += w;
            push({w, end, false, false, true});
            i = end;
            return true;
        }
        if (w != m.abbreviation)
            continue;
        const bool dotted = charAt(end) == u'.';
        const bool dated = needsMet(Needs::Number, dotted ? end + 1 : end);
        if (!dotted && !dated)
            return false;
        if (m.alsoAName && !dated && !oneOf(recent[0].word, beforeMonth))
            return false;
        expand(m.name, dotted ? end + 1 : end, dotted, true);
        return true;
    }
    return false;
}

// The name before a Roman numeral is a monarch's or a pope's: one of the table, or any name after
// King, Queen, Pope … (Pope John Paul II).
bool NameReader::regnal() const
{
    if (oneOf(recent[0].word, regnalNames))
        return true;
    for (size_t t = 1; t < recent.size(); ++t) {
        if (recent[t].word.isEmpty() || !recent[t - 1].word[0].isUpper())
            return false;
        if (oneOf(recent[t].word, regnalTitles))
            return true;
    }
    return false;
}

// A Roman numeral after a title read as a number (World War II two), after a monarch's name or "the"
// as an ordinal (Henry VIII the eighth, Henry the VIII eighth), after another name as the number
// (Apollo XI eleven, Super Bowl XX twenty). "I" and "X" alone after a name stay: the pronoun,
// Malcolm X.
bool NameReader::roman(QStringView w, qsizetype end)
{
    const int value = romanValue(w);
    const Token& before = recent[0];
    if (!value || digitAt(end) || before.word.isEmpty() || !blanksBetween(before.end, i))
        return false;
    const bool single = w.size() == 1;
    const bool capital = before.word[0].isUpper();
    QString read;
    if (oneOf(before.word, numberedTitles) && (capital || !single))
        read = numberWords(value);
    else if (!single && sameWord(before.word, u"the"))
        read = ordinalWords(value);
    else if ((!single || w == u"V") && capital && before.word.size() >= 2
             && std::any_of(before.word.begin(), before.word.end(), [](QChar c) { return c.isLower(); }))
        read = regnal() ? QStringLiteral("the ") + ordinalWords(value) : numberWords(value);
    else
        return false;
    out += read;
    push({w, end});
    i = end;
    return true;
}

}  // namespace platform::english
