// Letters and abbreviations read as a teacher reads them.
#include "platform/speech/EnglishLetters.h"

namespace platform::english {

// A capital A that is the letter, not the article: after "an" (an A), after a noun that names things
// by letters (Vitamin A, Question A), or where no noun can follow it (The answer is A.).
bool LetterReader::letterA(QStringView w, qsizetype end)
{
    if (w != u"A")
        return false;
    const qsizetype next = blanksEnd(end);
    const bool noNounAfter = next >= text.size() || QStringView(u".,!?;:)\"”’").contains(text[next]);
    // Before "or" or "and" and another letter it is a letter wherever it stands: A or B?, Which do you
    // like, A or B?
    const bool beforeLetter = (wordAt(next, u"or") || wordAt(next, u"and")) && capitalLetterAt(blanksEnd(next + (wordAt(next, u"or") ? 2 : 3)));
    const bool named = blanksBetween(recent[0].end, i) && (oneOf(recent[0].word, {u"an", u"An"}) || oneOf(recent[0].word, letterNamingWords));
    if (!named && !beforeLetter && !(noNounAfter && !recent[0].word.isEmpty()))
        return false;
    out += QStringLiteral("eh");
    push({w, end});
    i = end;
    return true;
}

bool LetterReader::abbreviation()
{
    const auto found = abbreviationIndex().constFind(text[i]);
    if (found == abbreviationIndex().constEnd())
        return false;
    for (const Abbreviation* a : *found) {
        const QStringView written(a->written);
        const qsizetype after = i + written.size();
        if (!QStringView(text).mid(i).startsWith(written) || letterAt(after))
            continue;
        if (written.back() != u'.' && digitAt(after) && a->needs != Needs::Number)
            continue;
        // A title standing alone is the word it stands for: "Mt." Mount.
        const bool alone = written.back() == u'.' && a->needs == Needs::Name && standsAlone(i, after);
        if (!alone && !needsMet(a->needs, after))
            continue;
        // Without its point it is a word as well: "No 2 days are the same."
        if (written.back() != u'.' && a->needs == Needs::Number && countedNounAfter(numberEnd(blanksEnd(after))))
            continue;
        // Before a place named after the street its point ends no sentence: Park St. Station.
        const bool beforeName = a->needs == Needs::Name || a->needs == Needs::Title || (a->needs == Needs::AfterName && placeAfter(after));
        expand(a->read, after, written.back() == u'.', false, beforeName);
        return true;
    }
    return false;
}

}  // namespace platform::english
