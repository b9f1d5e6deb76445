// The review's answer box: the focus step that moves the review on, the keys, the judging of a typed
// answer with the judge presentation the drill shows, the repetitions after 正解, the answer and the
// item's details, and the answer-time bar. Nothing here changes a memory state, a count or the database.
#include "review/LEXA4.h"

#include "drill/QuestionTexts.h"
#include "platform/Clock.h"
#include "platform/controls/ControlEvents.h"
#include "platform/speech/AgentCharacter.h"
#include "platform/text/VbText.h"
#include "study/items/AnswerBox.h"
#include "study/items/AnswerGauge.h"
#include "study/items/AnswerJudging.h"
#include "study/items/CommentDisplay.h"
#include "study/items/ItemRecords.h"
#include "study/items/JudgePresentation.h"
#include "study/speech/SpeechTexts.h"
#include "study/state/CurrentItem.h"
#include "study/state/DrillState.h"
#include "study/state/RepeatCounts.h"
#include "study/state/SessionClock.h"
#include "study/state/SpeechState.h"

#include <QScopedValueRollback>

using namespace platform;

namespace {

const QString crlf = QStringLiteral("\r\n");

// moreRepetitions(2) gives "あと 2 回練習して下さい。".
QString moreRepetitions(int left)
{
    return QStringLiteral("あと ") + QString::number(left) + QStringLiteral(" 回練習して下さい。");
}

}  // namespace

// Coming back to the answer box is what moves the review on: with advancePending or partCorrect
// set, a sentence whose current part exists gets that part prepared and anything else goes to
// askNextItem. The clocks are reset before the timer is enabled, so the bar counts from this
// focus.
void LEXA4::Text2_GotFocus()
{
    Picture1->Cls();
    updateTimePanels();
    sessionClock.lastActivityTime = Clock::Now();
    drillState.questionStartTime = Clock::Now();
    Text2->setIMEMode(imeDisable);
    if (advancePending || partCorrect) {
        advancePending = false;
        partCorrect = false;
        if (askedIsSentence() && !answerPart(askedPart).isEmpty()) {
            AnswerBoxOf<TextBox> box(*Text2);
            prepareAnswerBox(box, currentItem.questionText, askedPart);
        } else {
            askNextItem();
        }
    }
    // reviewEnded is consumed here, so only the one focus step after it leaves the timer off and
    // the target time as it was.
    if (reviewEnded) {
        reviewEnded = false;
        return;
    }
    Timer1->setEnabled(true);
    computeTargetTime();
}

void LEXA4::Text2_LostFocus()
{
    updateTimePanels();
    sessionClock.lastActivityTime = Clock::Now();
}

void LEXA4::Text2_KeyPress(int& KeyAscii)
{
    // Enter is handled in Text2_KeyDown and never typed; the ASCII "~" is dropped, while the
    // full-width "～" comes in through Shift with key 48 or 222 in Text2_KeyDown.
    if (KeyAscii == 13 || KeyAscii == u'~')
        KeyAscii = 0;
}

void LEXA4::Text2_KeyDown(int& KeyCode, int Shift)
{
    updateTimePanels();
    sessionClock.lastActivityTime = Clock::Now();
    // Any key clears the message and answers panes and stops the character if it is speaking.
    RichTextBox5->setText({});
    RichTextBox2->setText({});
    if (drillState.agentSpeaking) {
        if (speechState.agentCharacter)
            speechState.agentCharacter->Stop();
        drillState.agentSpeaking = false;
    }

    // F1, F6 and F11 press buttons 0, 5 and 10, the keys their captions name.
    if (KeyCode == vbKeyF1) {
        Command1(0)->setValue(true);
    } else if (KeyCode == vbKeyF1 + 5) {
        Command1(5)->setValue(true);
    } else if (KeyCode == vbKeyF1 + 10) {
        Command1(10)->setValue(true);
    } else if (Shift == vbShiftMask && (KeyCode == 48 || KeyCode == 222)) {
        const QString s = Text2->Text();
        const int c = Text2->SelStart();
        // The full-width "～" goes in at the caret without replacing a selection, and the caret
        // moves past it.
        Text2->setText(s.left(c) + QStringLiteral("～") + s.mid(c));
        Text2->setSelStart(c + 1);
        // Taken here, so that a layout whose Shift+0 types another character does not type it too.
        KeyCode = 0;
    } else if (KeyCode == vbKeyReturn) {
        judgeTypedAnswer();
    }
}

void LEXA4::judgeTypedAnswer()
{
    const CurrentItem& ci = currentItem;
    const bool sentence = askedIsSentence();
    const int p = askedPart;
    RichTextBox5->setSelAlignment(rtfLeft);
    RichTextBox2->setText({});
    RichTextBox5->setText({});
    // Only ASCII spaces are trimmed, so an ideographic space around the answer stays.
    Text2->setText(Trim(Text2->Text()));

    if (sentence) {
        const QString part = answerPart(p);
        if (part.isEmpty()) {
            // Past the sentence's last part nothing is judged: the focus goes out and back so that
            // the answer box's focus step runs with advancePending set and moves on.
            RichTextBox5->SetFocus();
            advancePending = true;
            Text2->SetFocus();
            return;
        }
        // An answer no longer than the part's hint is not judged: the hint is written back with
        // the caret at its end and the timer keeps running.
        if (Text2->Text().size() <= hintLength(p)) {
            const QString hint = part.left(hintLength(p));
            Text2->setText(hint);
            Text2->setSelStart(int(hint.size()));
            return;
        }
    } else if (Text2->Text().isEmpty()) {
        return;
    }
    // From here the answer is judged, so the timer stays off until the next focus step turns it
    // on.
    Timer1->setEnabled(false);
    Text2->setText(tidyBlanks(Text2->Text()));
    resetRichTextBox2();
    partCorrect = false;
    AnswerBoxOf<TextBox> box(*Text2);
    const int code = judgeAnswer(askedItem, p, box);
    const QString correct = sentence ? answerPart(p) : ci.curAnswer;
    // A word question has part 0, so it takes 0 instead of reading bracketStart; parts outside 1
    // to maxParts do the same.
    const int bracketStart = p >= 1 && p <= CurrentItem::maxParts ? ci.bracketStart[size_t(p)] : 0;
    const JudgePresentation shown = presentJudgeCode(code, sentence, Text2->Text(), correct, ci.judgeResult,
                                                     bracketStart, ci.diffStart, ci.diffEnd);

    // Any code the presentation counts as correct goes to answeredRight; exact only decides how a
    // repetition after 正解 is prepared.
    if (shown.countsAsCorrect) {
        answeredRight(shown, code == judge::Exact);
        return;
    }
    switch (code) {
    case judge::Variant:
        showJudgePresentation(shown, *RichTextBox5, *RichTextBox2);
        if (sentence) {
            prepareAnswerBox(box, ci.questionText, p);
        } else {
            // The look-up shows the synonym's entry, while the answer box keeps the focus for the
            // word to be learnt.
            const QScopedValueRollback keep(answerKeepsFocus, true);
            // Writing the look-up box runs its change handler with answerKeepsFocus set; the
            // rollback restores the flag when this block ends.
            Text3->setText(Text2->Text());
            Text2->setText({});
        }
        return;
    case judge::MissingFinalMark:
        showJudgePresentation(shown, *RichTextBox5, *RichTextBox2);
        // The typed answer comes back with the caret at its end, where the missing mark goes.
        Text2->setText(ci.typedAnswer);
        Text2->setSelStart(int(ci.typedAnswer.size()));
        return;
    case judge::OtherFinalMark:
        showJudgePresentation(shown, *RichTextBox5, *RichTextBox2);
        // The focus goes out to the answers pane and back, so the answer box's focus step runs
        // again and turns on the timer stopped above.
        RichTextBox2->SetFocus();
        Text2->setText(ci.typedAnswer);
        Text2->setSelStart(int(ci.typedAnswer.size()));
        Text2->SetFocus();
        return;
    default:
        answeredWrong(shown);
        return;
    }
}

void LEXA4::answeredRight(const JudgePresentation& shown, bool exact)
{
    const bool sentence = askedIsSentence();
    // partCorrect makes the next focus step of the answer box move on.
    partCorrect = true;
    wrongCount = 0;
    speakAnswer(QStringLiteral("4"), askedItem, askedPart);
    showJudgePresentation(shown, *RichTextBox5, *RichTextBox2);
    RichTextBox5->setSelStart(int(RichTextBox5->Text().size()));
    RichTextBox5->SetFocus();

    if (sentence) {
        if (answerRequested) {
            // After 正解 the answer must be typed right requestRepeatSentence times: with a count of
            // 3, the first right answer shows "あと 2 回", the second "あと 1 回", and the third clears
            // the request.
            requestReps = requestReps + 1;
            if (requestReps < repeatCounts.requestRepeatSentence) {
                showInMessagePane(moreRepetitions(repeatCounts.requestRepeatSentence - requestReps));
                AnswerBoxOf<TextBox> box(*Text2);
                // Asked again: the focus step prepares the same part once more.
                if (exact)
                    prepareAnswerBox(box, currentItem.questionText, askedPart);
                else
                    Text2->setText({});
                Text2->SetFocus();
                return;
            }
            requestReps = 0;
            answerRequested = false;
        }
        // The next part starts with its hint typed in; the focus step that follows sees
        // partCorrect and prepares that part.
        askedPart = askedPart + 1;
        const QString next = answerPart(askedPart);
        if (!next.isEmpty()) {
            const QString hint = next.left(hintLength(askedPart));
            Text2->setText(hint);
            Text2->setSelStart(int(hint.size()));
            Text2->SetFocus();
            return;
        }
        // After the last part the sentence's details are shown, and advancePending sends the next
        // focus step to askNextItem.
        showSentenceDetails();
        advancePending = true;
    } else {
        if (answerRequested) {
            requestReps = requestReps + 1;
            if (requestReps < repeatCounts.requestRepeatWord) {
                // The ring position steps back, so that the focus step asks this word again.
                ringPos = ringPos - 1;
                showInMessagePane(moreRepetitions(repeatCounts.requestRepeatWord - requestReps));
                Text2->setText({});
                Text2->SetFocus();
                return;
            }
            requestReps = 0;
            answerRequested = false;
        }
        showWordDetails();
    }
    // The last item's result and details stay until the learner goes back to the answer box; the details
    // took the focus into their pane, the message pane keeps it.
    if (ringPos < ringEnd)
        Text2->SetFocus();
    else
        RichTextBox5->SetFocus();
}

// Two wrong answers to one part or word show the answer and reset the count; after the first one
// the learner tries again.
void LEXA4::answeredWrong(const JudgePresentation& shown)
{
    const CurrentItem& ci = currentItem;
    wrongCount = wrongCount + 1;
    showJudgePresentation(shown, *RichTextBox5, *RichTextBox2);
    RichTextBox2->SetFocus();
    if (askedIsSentence()) {
        // An error-correction question gets its sentence to correct back on each wrong answer;
        // other sentences get the hint back on the first wrong answer only.
        if (isErrorCorrectionQuestion(ci.questionText)) {
            Text2->setText(sentenceToCorrect(ci.questionText));
        } else if (wrongCount <= 1) {
            const QString hint = answerPart(askedPart).left(hintLength(askedPart));
            Text2->setText(hint);
            Text2->setSelStart(int(hint.size()));
        }
        if (wrongCount >= 2) {
            showAnswer();
            // askedPart moves on after showAnswer has shown the current part, so the focus step
            // that follows prepares the next one.
            askedPart = askedPart + 1;
            RichTextBox5->SetFocus();
            wrongCount = 0;
            answerRequested = false;
            return;
        }
        Text2->SetFocus();
        return;
    }
    // The wrong word goes into the look-up box, which runs its look-up for what was typed.
    Text3->setText(Text2->Text());
    if (wrongCount >= 2) {
        showAnswer();
        RichTextBox5->SetFocus();
        wrongCount = 0;
        answerRequested = false;
        return;
    }
    Text2->setText({});
    Text2->SetFocus();
}

void LEXA4::showAnswer()
{
    const CurrentItem& ci = currentItem;
    if (!askedIsSentence()) {
        showInMessagePane(ci.curAnswer + QStringLiteral("　が正解です。"));
        showWordDetails();
    } else {
        showInMessagePane(answerPart(askedPart) + QStringLiteral("　が正解です。"));
        // The sentence's details come only with the answer of its last part.
        if (answerPart(askedPart + 1).isEmpty())
            showSentenceDetails();
    }
    RichTextBox5->setSelStart(int(RichTextBox5->Text().size()));
    advancePending = true;
}

void LEXA4::showWordDetails()
{
    CurrentItem& ci = currentItem;
    // Without a pronunciation the note is cleared, so an earlier item's note is not shown.
    if (ci.curPron.isEmpty())
        ci.pronNote.clear();
    else
        makePronunciationNote(ci.curPron);
    // The answer and its note on the first line, then the synonym lines, then the comment on a
    // line of its own when there is one.
    QString text = ci.curAnswer + ci.pronNote + crlf + synonymLines(ci);
    if (!ci.curComment.isEmpty())
        text += crlf + ci.curComment;
    dispComment(*RichTextBox2, text, QStringLiteral("down"));
    advancePending = true;
}

void LEXA4::showSentenceDetails()
{
    const CurrentItem& ci = currentItem;
    QString parts, plain;
    sentenceAnswerLines(ci, parts, plain);
    QString text = ci.questionText + parts;
    if (!ci.curComment.isEmpty())
        text += crlf + ci.curComment;
    dispComment(*RichTextBox2, text, QStringLiteral("down"));
    advancePending = true;
}

void LEXA4::resetRichTextBox2()
{
    // Caret at the start with nothing selected and black as the selection colour, so the pane
    // starts from plain text before the judge presentation writes into it.
    RichTextBox2->setSelStart(0);
    RichTextBox2->setSelLength(0);
    RichTextBox2->setSelColor(QColor(0, 0, 0));
}

void LEXA4::Timer1_Timer()
{
    // Whole seconds since the question's start, 0 while no start time is set.
    const qint64 elapsed = drillState.questionStartTime.isValid()
        ? drillState.questionStartTime.secsTo(Clock::Now())
        : 0;
    Picture1->Cls();
    // "##" has no "0" place, so 0 seconds writes nothing and 7 seconds writes "7".
    const QString seconds = Format(double(elapsed), QStringLiteral("##"));
    Picture1->setFontSize(13);
    Picture1->setCurrentX((Picture1->ScaleWidth() - Picture1->TextWidth(seconds)) / 2);
    Picture1->setCurrentY(Picture1->ScaleHeight() / 2);
    printGaugeSeconds(*Picture1, seconds);
    const double width = Picture1->ScaleWidth();
    // Within the target time the bar grows from the bottom: with a target of 20 s and 5 s gone its
    // top is at 100 - 25 = 75, a quarter of the height; a target of 1 s or less draws no partial
    // bar.
    if (double(elapsed) < targetTime) {
        if (elapsed > 0) {
            // The alert is armed here, once at least one second has passed within the target time.
            timeUpPending = true;
            if (targetTime > 1) {
                Picture1->Line(0, 100, width, 100 - 100 * double(elapsed) / targetTime, Picture1->ForeColor(), true, true);
                Picture1->update();
            }
        }
        return;
    }
    // At or past the target the bar fills the whole box on each tick; the alert runs only while
    // armed, and the flag is cleared right after it.
    Picture1->Line(0, 100, width, 0, Picture1->ForeColor(), true, true);
    Picture1->update();
    if (timeUpPending) {
        timeUpAlert(timeUpPending);
        timeUpPending = false;
    }
}
