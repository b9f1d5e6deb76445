// Speech texts for the speaking character and the time-up alert.
#include "study/speech/SpeechTexts.h"

#include "platform/ErrorState.h"
#include "platform/speech/AgentCharacter.h"
#include "platform/speech/Beep.h"
#include "platform/speech/SpeechTags.h"
#include "platform/text/VbText.h"
#include "study/items/ItemRecords.h"
#include "study/state/AutoPlaySettings.h"
#include "study/state/CurrentItem.h"
#include "study/state/DrillItems.h"
#include "study/state/SharedTables.h"
#include "study/state/SpeechState.h"

using platform::Err;
using platform::Trim;

namespace {

// Speaks through the loaded character; a missing character or a refused request is left in Err.
bool speak(const QString& text)
{
    platform::AgentCharacter* c = speechState.agentCharacter;
    if (!c) {
        Err::Raise(platform::errors::ObjectNotSet, QStringLiteral("Object variable not set"));
        return false;
    }
    const int status = c->Speak(text);
    // Only a queued request counts as success; any other status is raised with that status as the
    // error number. The callers in this file clear it afterwards, so a failed request stays
    // silent.
    if (status != platform::speakStatus::Queued) {
        Err::Raise(status, QStringLiteral("Speak failed"));
        return false;
    }
    return true;
}

}  // namespace

QString replaceWaveDashes(QString s, const QString& by)
{
    // The full-width tilde (U+FF5E), the wave dash (U+301C) and the ASCII tilde are all replaced.
    // For example, "take ～ off" with "..." becomes "take ... off".
    for (const QChar mark : {QChar(0xFF5E), QChar(0x301C), QChar(u'~')})
        s.replace(mark, by);
    return s;
}

QString applyPhraseReplacements(const QString& spoken)
{
    QString s = spoken;
    // The table is read from index 1, and the loop stops at the first empty written form, so any
    // pair after a gap is never applied. Each pair replaces only its first occurrence, and later
    // pairs see the text as earlier pairs left it.
    for (int i = 1; i <= 100; ++i) {
        const QString& written = sharedTables.phraseWritten[size_t(i)];
        if (written.isEmpty())
            break;
        const qsizetype at = s.indexOf(written);
        if (at >= 0)
            s.replace(at, written.size(), sharedTables.phraseSpoken[size_t(i)]);
    }
    return s;
}

QString makeSpeechText(const QString& text, const QString& shown)
{
    return platform::mapTag(applyPhraseReplacements(text), shown);
}

SpokenWordForm spokenWordForm(const QString& word)
{
    SpokenWordForm f;
    f.spoken = word;
    // Rows 1 to 200 are searched, and the first row whose column 1 matches wins. An empty spoken
    // form in that row returns at once with an empty `spoken` and `speak` false.
    for (int row = 1; row <= 200; ++row) {
        const auto& r = sharedTables.pronunciationTable[size_t(row)];
        if (!r[1].isEmpty() && r[1] == word) {
            f.spoken = r[2];
            f.found = true;
            if (f.spoken.isEmpty()) {
                f.emptyTableForm = true;
                return f;
            }
            break;
        }
    }

    // The placeholder A is read as the letter's name.
    QString& spoken = f.spoken;
    // `mid(1)` keeps the space, so "A lot" becomes "'A' lot".
    if (spoken.startsWith(u"A "))
        spoken = QStringLiteral("'A'") + spoken.mid(1);
    // The search starts at index 1, and only the first inner " A " is rewritten.
    const qsizetype mid = spoken.indexOf(u" A ", 1);
    if (mid >= 0)
        spoken = spoken.left(mid + 1) + QStringLiteral(" 'A' ") + spoken.mid(mid + 3);
    // The length is checked after the leading and inner rewrites. A single character ends here
    // with `speak` false.
    if (spoken.size() < 2)
        return f;
    // "look at A" becomes "look at 'A'": only the final letter is dropped and re-added quoted.
    if (spoken.endsWith(u" A"))
        spoken = spoken.left(spoken.size() - 1) + QStringLiteral("'A'");
    f.speak = true;
    return f;
}

void speakWord(const QString& word)
{
    const SpokenWordForm form = spokenWordForm(word);
    speechState.pronFound = form.found;
    if (!form.speak)
        return;
    // The shown text gets a plain "..." and the spoken text a quoted one. An empty shown word
    // stops before anything is spoken.
    const QString shown = replaceWaveDashes(word, QStringLiteral("..."));
    const QString spoken = replaceWaveDashes(form.spoken, QStringLiteral("'...'"));
    if (shown.isEmpty())
        return;
    speak(platform::mapTag(spoken, shown));
}

void speakAnswer(const QString& mode, int item, int part)
{
    if (item < 0 || item > DrillItems::maxItems)
        return;
    const bool drillMode = mode == u"3";

    // For "B" items, only the text after the first '=' of the trimmed part answer is spoken. For
    // example, "lb=pound" speaks "pound".
    if (drillItems.文単熟[size_t(item)] == u"B") {
        if (part < 0 || part > CurrentItem::maxParts)
            return;
        const QString answer = currentItem.正[size_t(part)];
        const QString display = answerPartDisplay(currentItem, part);
        if (drillMode && drillMessagePane)
            drillMessagePane(QStringLiteral("正解：") + display);

        QString speech = Trim(answer);
        const qsizetype eq = speech.indexOf(u'=');
        if (eq >= 0)
            speech = speech.mid(eq + 1);
        if (speech.isEmpty())
            return;
        QString spoken = speech;
        // The period of a trailing " in." is dropped, so "3 in." is spoken as "3 in". The \Map tag
        // is used only when this or a phrase replacement changed the text.
        if (spoken.size() > 4 && spoken.endsWith(u" in."))
            spoken.chop(1);
        spoken = applyPhraseReplacements(spoken);
        speak(spoken != speech ? platform::mapTag(spoken, speech) : speech);
        Err::Clear();
        return;
    }

    const QString answer = currentItem.curAnswer;
    // Every mode other than "3" speaks the answer once, with no pane text and no spelling.
    if (!drillMode) {
        if (!answer.isEmpty())
            speakWord(answer);
        Err::Clear();
        return;
    }
    if (drillMessagePane)
        drillMessagePane(QStringLiteral("正解：") + answer);
    QString spellSpoken, spellShown;
    // Only answers without a space are spelled. A lowercase 'a' is quoted so it is read as the
    // letter: "cat" is spoken "c 'a' t " and shown "c a t ". The spelling is spoken before and
    // after the word.
    if (!answer.contains(u' ')) {
        for (const QChar c : answer) {
            spellSpoken += c == u'a' ? QStringLiteral("'a' ") : QString(c) + u' ';
            spellShown += QString(c) + u' ';
        }
    }
    if (!spellSpoken.isEmpty())
        speak(platform::mapTag(spellSpoken, spellShown));
    if (!answer.isEmpty())
        speakWord(answer);
    if (!spellSpoken.isEmpty())
        speak(platform::mapTag(spellSpoken, spellShown));
    Err::Clear();
}

void timeUpAlert(bool& pending)
{
    if (!pending)
        return;
    // A setting of 0 gives no signal and 2 speaks the alert. Any other value beeps.
    switch (autoPlaySettings.timeUpSetting) {
    case 0:
        break;
    case 2:
        speak(platform::mapTag(QStringLiteral("Time is up."), QString()));
        break;
    default:
        platform::Beep();
        break;
    }
}
