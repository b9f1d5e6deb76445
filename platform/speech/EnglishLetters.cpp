// Letters and abbreviations read as a teacher reads them.
#include "platform/speech/EnglishLetters.h"

#include <algorithm>

namespace platform::english {

namespace {

// The words that join the two letters of a pair in a grammar lesson: A or B, neither A nor B, not only
// A but also B, A as well as B, from A to B, A is to B what C is to D, and the prepositions of the
// patterns of verbs (compare A with B, regard A as B, tell A from B). The article never stands before
// them.
constexpr QStringView letterJoints[] = {u"and/or", u"or",    u"and",  u"nor",   u"but",         u"as well as",
                                        u"is to",  u"to",    u"than", u"rather than", u"instead of", u"versus",  u"vs.",
                                        u"with",   u"as",    u"from", u"into",  u"for",      u"of",          u"on",
                                        u"in"};

}  // namespace

// The joint of a pair of letters stands at `k` (its words parted by single blanks), with a letter after
// it when `letterAfter` (or B, as well as B), else with no hyphen (in common, but not to-do).
bool LetterReader::jointAt(qsizetype k, bool letterAfter) const
{
    return std::any_of(std::begin(letterJoints), std::end(letterJoints), [&](QStringView joint) {
        const qsizetype after = k + joint.size();
        if (!QStringView(text).mid(k).startsWith(joint) || letterAt(after))
            return false;
        return letterAfter ? blanksEnd(after) > after && capitalLetterAt(blanksEnd(after)) : !isHyphen(charAt(after));
    });
}

// A letter and the joint of a pair end at `k`, with blanks between: B as well as, B or. Not the pronoun
// I: "I or A man".
bool LetterReader::letterAndJointBefore(qsizetype k) const
{
    return std::any_of(std::begin(letterJoints), std::end(letterJoints), [&](QStringView joint) {
        const qsizetype start = k - joint.size();
        if (start < 2 || QStringView(text).mid(start, joint.size()) != joint || letterAt(start - 1))
            return false;
        qsizetype letter = start;
        while (letter > 0 && isBlank(text[letter - 1]))
            --letter;
        return capitalLetterAt(letter - 1) && charAt(letter - 1) != u'I' && !letterAt(letter - 2);
    });
}

// A capital A that is the letter, not the article: after "an" (an A), after a noun that names things
// by letters (Vitamin A, Question A), where no noun can follow it (The answer is A., have A in
// common), and in a pair of letters wherever it stands (A or B?, not only A but also B, B as well as
// A, A, B and C, make A B).
bool LetterReader::letterA(QStringView w, qsizetype end)
{
    if (w != u"A")
        return false;
    const qsizetype next = blanksEnd(end);
    // In a sentence's middle a joint is no noun either (A and a cat. / have A in common).
    const bool noNounAfter = next >= text.size() || QStringView(u".,!?;:)\"”’").contains(text[next]) || (next > end && jointAt(next, false));
    qsizetype before = i;
    while (before > 0 && isBlank(text[before - 1]))
        --before;
    const bool paired = (next > end && (jointAt(next, true) || capitalLetterAt(next))) || (before < i && letterAndJointBefore(before))
                        || (charAt(end) == u',' && capitalLetterAt(blanksEnd(end + 1)) && blanksEnd(end + 1) > end + 1);
    const bool named = blanksBetween(recent[0].end, i) && (oneOf(recent[0].word, {u"an", u"An"}) || oneOf(recent[0].word, letterNamingWords));
    if (!named && !paired && !(noNounAfter && !recent[0].word.isEmpty()))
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
