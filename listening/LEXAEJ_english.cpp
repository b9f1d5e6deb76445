// The English phase of a record: its English shown and spoken, the time until its Japanese, and its
// memory state on Command3.
#include "listening/LEXAEJ.h"

#include "drill_aids/SpeechSegments.h"
#include "listening/ListeningPlay.h"
#include "platform/speech/AgentHost.h"
#include "study/items/CommentDisplay.h"
#include "study/items/ItemRecords.h"
#include "study/state/CurrentItem.h"
#include "study/state/DrillItems.h"
#include "study/state/SpeechState.h"

#include <QApplication>
#include <QPalette>

using namespace platform;

namespace {

// Returns n CRLF pairs: the English line sits after 9 of them for a word record, the sentence
// parts after 7.
QString lineBreaks(int n)
{
    return QStringLiteral("\r\n").repeated(n);
}

// Speech segments 1 to 10 are trimmed of leading equals signs, and their lengths are summed into
// englishSpeechLength.
constexpr int editedSegments = 10;

}  // namespace

// Both branches set ejTimer1's interval from the English speech length plus speedDelay, and that
// interval is the wait before the Japanese phase. The record counts as a sentence only when its
// index is in range and 文単熟 is "B"; any other record takes the word branch.
void LEXAEJ::showEnglishRecord()
{
    if (AgentCharacter* peedy = AgentHost::instance().Characters(QStringLiteral("peedy")))
        peedy->setTTSModeID(ttsmode::English);
    // The automatic end's tick compares this count with its limit; menu1_Click resets it to 0.
    playedCount = playedCount + 1;

    const bool sentence = playItem >= 1 && playItem <= DrillItems::maxItems
        && drillItems.文単熟[size_t(playItem)] == u"B";
    CurrentItem& ci = currentItem;
    // A sentence record that sets no state would show うろ, the default of showRecordState.
    int state = 1;
    if (!sentence) {
        englishSpeechLength = int(playEnglish.size());
        RichTextBoxEJ1->setText(lineBreaks(9)
                                + centredEnglishLine(playEnglish, RichTextBoxEJ1->Width(), RichTextBoxEJ1->FontSize()));
        ::speechAns(playEnglish);
        ejTimer1->setInterval(englishInterval(englishSpeechLength, speedDelay));
        ::SPEECH(1);
        RichTextBoxEJ1->setSelStart(200);
        bool noState = false;
        state = wordRecordState(ci, noState);
        // Both messages go through ownMessage, so an automatic end that comes due while they are
        // open waits until they close.
        if (noState) {
            ownMessage(QStringLiteral("Stop39") + QStringLiteral("000"));
            ownMessage(QStringLiteral("Stop3A"));
        }
    } else {
        QString shown;
        QString spoken;
        int parts = 0;
        // The loop stops at the first empty part or at maxParts. Parts are shown one per line, and
        // each spoken part is followed by a line break.
        for (int i = 1; i <= CurrentItem::maxParts && !ci.正[size_t(i)].isEmpty(); ++i) {
            if (parts > 0)
                shown += lineBreaks(1);
            shown += answerPartDisplay(ci, i);
            spoken += spokenAnswerPart(ci.正[size_t(i)]) + lineBreaks(1);
            ++parts;
        }
        sentencePartCount = parts;
        eraseSpeechSegments();
        // The question is rewritten by the call; the record keeps its own.
        QString question = ci.questionText;
        ::speechQA(spoken, question, sentencePartCount);
        int length = 0;
        // The interval is timed on the trimmed segments, i.e. on what is spoken, not on the shown
        // text.
        for (int k = 1; k <= editedSegments; ++k) {
            QString& segment = speechState.arraySPEECH[size_t(k)];
            segment = trimLeadingEquals(segment);
            length += int(segment.size());
        }
        englishSpeechLength = length;
        ejTimer1->setInterval(englishInterval(englishSpeechLength, speedDelay));
        ::SPEECH(1);
        RichTextBoxEJ1->setText({});
        const QString text = lineBreaks(7) + shown;
        dispComment(*RichTextBoxEJ1, text, QStringLiteral("bottom"));
        RichTextBoxEJ1->setSelStart(int(text.size()));
        state = sentenceRecordState(ci);
    }

    RichTextBoxEJ1->setSelLength(0);
    // Focus is set only while the screen is shown; it ends on Text3, which holds the keyboard
    // focus.
    if (isVisible()) {
        RichTextBoxEJ1->SetFocus();
        Text3->SetFocus();
    }
    showRecordState(state);
}

void LEXAEJ::showRecordState(int state)
{
    // 0 shows 全然 and 2 shows 完全; every other value shows うろ.
    switch (state) {
    case 0:
        Command3->setCaption(QStringLiteral("記憶の状態： 全然"));
        Command3->setBackColor(QApplication::palette().color(QPalette::Button));
        break;
    case 2:
        Command3->setCaption(QStringLiteral("記憶の状態： 完全"));
        Command3->setBackColor(QColor(255, 0, 255));
        break;
    default:
        Command3->setCaption(QStringLiteral("記憶の状態： うろ"));
        Command3->setBackColor(QColor(255, 128, 255));
        break;
    }
}
