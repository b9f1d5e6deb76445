// The Japanese read-aloud of the listening play.
#include "listening/JapaneseReadAloud.h"

#include "listening/JapaneseReadings.h"
#include "platform/speech/AgentCharacter.h"
#include "platform/speech/AgentHost.h"
#include "platform/speech/SpeechTags.h"
#include "platform/text/VbText.h"
#include "study/state/SpeechState.h"

namespace {

// The character is looked up by name afresh for each setting, as the drill screen's control hands it out.
platform::AgentCharacter* peedy()
{
    // Gives back whatever the host returns for "peedy"; each caller tests it for null before use.
    return platform::AgentHost::instance().Characters(QStringLiteral("peedy"));
}

}  // namespace

QString removeLineBreaks(const QString& jpDisplayText)
{
    return replaceAllExact(jpDisplayText, QStringLiteral("\r\n"), QString());
}

void prepareSentenceJapanese(QString& jpSpeechText)
{
    jpSpeechText = substituteReadings(splitSpeechPieces(jpSpeechText));
}

void prepareWordJapanese(QString& jpSpeechText, QString& jpDisplayText)
{
    // Trimmed before the word rules run, while the display text separately loses its parenthesised
    // notes.
    jpSpeechText = platform::Trim(jpSpeechText);
    jpDisplayText = removeGroups(jpDisplayText, u'(', u')');
    jpSpeechText = substituteWordReadings(cleanWordSpeech(jpSpeechText));
}

QString japaneseUtterance(const QString& spoken, const QString& shown)
{
    // With the speed 190, the text begins "\Spd=190\".
    return QStringLiteral("\\Spd=%1\\").arg(japaneseSpeechSpeed) + platform::mapTag(spoken, shown);
}

bool speakJapaneseUtterance(const QString& spoken, const QString& shown, bool stopOnFailure)
{
    // Without the character, a sentence stops here with false; a word goes on and still tries the
    // voice mode and the speech.
    if (platform::AgentCharacter* c = peedy())
        c->setLanguageID(platform::japaneseLanguageID);
    else if (stopOnFailure)
        return false;
    if (platform::AgentCharacter* c = peedy())
        c->setTTSModeID(platform::ttsmode::Japanese);
    // The speaker comes from speechState, apart from the "peedy" looked up above; without it
    // nothing is spoken.
    platform::AgentCharacter* speaker = speechState.agentCharacter;
    if (!speaker)
        return false;
    return speaker->Speak(japaneseUtterance(spoken, shown)) == platform::speakStatus::Queued;
}

void speakSentenceJapanese(QString& jpSpeechText, const QString& jpDisplayText)
{
    prepareSentenceJapanese(jpSpeechText);
    // An error-correction question comes out empty, so the voice is not switched and nothing is
    // said.
    if (jpSpeechText.isEmpty())
        return;
    // Sentences stop when the character is missing; words, below, pass over it.
    speakJapaneseUtterance(jpSpeechText, jpDisplayText, true);
}

void speakWordJapanese(QString& jpSpeechText, QString& jpDisplayText)
{
    prepareWordJapanese(jpSpeechText, jpDisplayText);
    if (jpSpeechText.isEmpty())
        return;
    speakJapaneseUtterance(jpSpeechText, jpDisplayText, false);
}
