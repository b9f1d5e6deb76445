// The listening play's tick: the English phase of the next record, then the Japanese phase of the same
// record, with "次へ", "戻る" and the speed.
#include "listening/LEXAEJ.h"

#include "listening/JapaneseReadAloud.h"
#include "listening/ListeningPlay.h"
#include "platform/forms/Forms.h"
#include "platform/speech/AgentHost.h"
#include "study/items/CommentDisplay.h"
#include "study/items/ItemRecords.h"
#include "study/state/AutoEndSettings.h"
#include "study/state/CurrentItem.h"
#include "study/state/DrillItems.h"
#include "study/state/SpeechState.h"

using namespace platform;

namespace {

// A stored read-aloud text beginning with an asterisk silences the record.
QString storedSpeech(const QString& readAloud)
{
    // Both the ASCII and the full-width asterisk count; for example "*abc" gives an empty text, so
    // nothing is spoken.
    if (readAloud.startsWith(u'*') || readAloud.startsWith(u'＊'))
        return {};
    return readAloud;
}

}  // namespace

bool LEXAEJ::isPlayable(int item)
{
    // Both bounds apply: itemCount may exceed the array's capacity, and 0 or negative items are
    // never playable.
    return item >= 1 && item <= drillItems.itemCount && item <= DrillItems::maxItems;
}

void LEXAEJ::ejTimer1_Timer()
{
    // The timer is off while a phase runs. While "知っている" is being handled, the tick returns here
    // without re-enabling it.
    ejTimer1->setEnabled(false);
    jpSpeechText.clear();
    jpDisplayText.clear();
    if (raiseBusy)
        return;

    // The phase alternates: starting from -1 the first tick gives +1 (English), and the next gives
    // -1, the Japanese of that same record.
    playPhase = -playPhase;
    if (playPhase > 0)
        englishPhase();
    else if (isPlayable(playItem) && drillItems.文単熟[size_t(playItem)] == u"B")
        japaneseSentencePhase();
    else if (isPlayable(playItem))
        japaneseWordPhase();

    // The countdown and recording panels are brought back in front of the boxes whose text has
    // just changed.
    Frame1->ZOrder(0);
    Frame2->ZOrder(0);
    ejTimer1->setEnabled(true);
    if (isVisible())
        Text3->SetFocus();
}

void LEXAEJ::englishPhase()
{
    DrillItems& d = drillItems;
    RichTextBoxEJ2->setText({});
    // When nextPlayItem returns an unplayable item, the position is still shown but the phase ends
    // without splitting a record.
    playItem = nextPlayItem(playItem, d.curItem, d.itemCount, !autoEndSettings.autoEndAction.isEmpty(),
                            autoEndSettings.repeatRecordCount);
    Text1->setText(QString::number(playItem) + u'／' + QString::number(d.itemCount));
    if (!isPlayable(playItem))
        return;
    const size_t i = size_t(playItem);
    parseItemRecord(d.itemRecord[i], d.itemEnglish[i], d.文単熟[i], playEnglish);
    // Command2_Click acts only on the record named here, the one now split into the current item.
    parsedItem = playItem;
    speechState.speechWord = d.itemEnglish[i];
    showEnglishRecord();
    speechState.speechWord.clear();
}

void LEXAEJ::japaneseWordPhase()
{
    const QString& stored = drillItems.itemReadAloud[size_t(playItem)];
    // With no stored read-aloud text the meaning list is spoken and shown with reverse markers;
    // otherwise the stored text (empty when silenced) is spoken while the plain list is shown.
    const bool ruleB = stored.isEmpty();
    const MeaningLists lists = meaningLists(currentItem);
    RichTextBoxEJ2->setText(lists.boxText);
    if (ruleB) {
        jpSpeechText = lists.list;
        jpDisplayText = showReverseMarkers(jpSpeechText);
    } else {
        jpSpeechText = storedSpeech(stored);
        jpDisplayText = lists.list;
    }
    if (readAloudOn())
        speakWordJapanese(jpSpeechText, jpDisplayText);
    japaneseTextLength = int(jpSpeechText.size());
    ejTimer1->setInterval(japaneseWordInterval(japaneseTextLength, speedDelay));
}

void LEXAEJ::japaneseSentencePhase()
{
    dispComment(*RichTextBoxEJ2, currentItem.questionText, QStringLiteral("top"));
    jpDisplayText = removeLineBreaks(RichTextBoxEJ2->Text());
    const QString& stored = drillItems.itemReadAloud[size_t(playItem)];
    if (!stored.isEmpty()) {
        jpSpeechText = storedSpeech(stored);
        // A silenced record switches nothing and says nothing.
        if (readAloudOn() && !jpSpeechText.isEmpty())
            speakJapaneseUtterance(jpSpeechText, jpDisplayText, false);
    } else {
        jpSpeechText = RichTextBoxEJ2->Text();
        if (readAloudOn())
            speakSentenceJapanese(jpSpeechText, jpDisplayText);
    }
    // Unlike the word phase, the wait is timed on the displayed text, not on the spoken one.
    japaneseTextLength = int(jpDisplayText.size());
    ejTimer1->setInterval(japaneseSentenceInterval(japaneseTextLength, speedDelay));
}

void LEXAEJ::Command8_Click()
{
    // Stops the character and runs the tick at once, so the next phase starts early.
    if (AgentCharacter* c = speechState.agentCharacter)
        c->Stop();
    ejTimer1_Timer();
}

void LEXAEJ::Command1_Click()
{
    // The automatic-end mode is cleared first, so this close does not carry an automatic end on
    // the way executeAutoEnd's does.
    autoEndSettings.autoEndAction.clear();
    ejTimer1->setInterval(1000);
    ejTimer1->setEnabled(false);
    silenceCharacter();
    Forms::Unload(this);
}

void LEXAEJ::UpDown1_Change()
{
    // Each step of the control adds 100 ms; a value of 3 gives 300 ms added to every interval.
    speedDelay = UpDown1->Value() * 100;
    Text2->setText(speedMessage(speedDelay));
}
