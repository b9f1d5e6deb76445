// The answer timer: the target time of the question on display, the tick with its number and bar in
// Picture1 and the one time-up signal, and the answer box's click, focus loss and mouse-up.
#include "drill/LEXA3.h"

#include "platform/Clock.h"
#include "platform/text/VbText.h"
#include "study/items/AnswerBox.h"
#include "study/items/AnswerGauge.h"
#include "study/speech/SpeechTexts.h"
#include "study/state/AutoPlaySettings.h"
#include "study/state/CurrentItem.h"
#include "study/state/DrillItems.h"
#include "study/state/DrillState.h"
#include "study/state/PracticeConditions.h"
#include "study/state/SessionClock.h"

using namespace platform;

// The target grows linearly with the answer's length. With A at 0.5 and B at 2, a 10-character
// answer gets 0.5 × 10 + 2 = 7 seconds. Sentences and words each have their own pair of constants.
float answerTargetTime(bool sentence, int answerLength)
{
    const PracticeConditions& c = practiceConditions;
    return sentence ? c.targetTimeSentenceA * float(answerLength) + c.targetTimeSentenceB
                    : c.targetTimeWordA * float(answerLength) + c.targetTimeWordB;
}

void LEXA3::computeTargetTime()
{
    const DrillItems& d = drillItems;
    const CurrentItem& ci = currentItem;
    // An item index out of range leaves targetTime as it was.
    if (d.curItem < 0 || d.curItem > DrillItems::maxItems)
        return;
    // A sentence item ("B") uses the length of the expected part at POS1. Every other kind uses
    // the length of the whole current answer.
    if (d.文単熟[size_t(d.curItem)] == u"B") {
        if (d.POS1 < 0 || d.POS1 > CurrentItem::maxParts)
            return;
        targetTime = answerTargetTime(true, int(ci.正[size_t(d.POS1)].size()));
    } else {
        targetTime = answerTargetTime(false, int(ci.curAnswer.size()));
    }
}

void LEXA3::startAnswerTimer()
{
    // The start time is stamped here, so every tick measures the elapsed time from this moment.
    drillState.questionStartTime = Clock::Now();
    Timer1->setEnabled(true);
    computeTargetTime();
}

void LEXA3::Timer1_Timer()
{
    const float elapsed = float(Clock::secondsBetween(drillState.questionStartTime, Clock::Now()));
    PictureBox& p = *Picture1;
    // A scale height of 100 lets the bar be drawn in percent of the picture's height, with y = 100
    // at the bottom.
    p.setScaleHeight(100);
    p.setDrawMode(vbNotXorPen);
    p.Cls();
    const QString text = Format(elapsed, QStringLiteral("##"));
    p.setCurrentX((p.ScaleWidth() - p.TextWidth(text)) / 2);
    p.setCurrentY(p.ScaleHeight() / 2);
    p.setFontSize(13);
    printGaugeSeconds(p, text);

    // Before the target, each tick clears timeOver and arms the single time-up alert. The bar's
    // top sits at 100 - 100 × elapsed / target, so 4 s into a 10 s target draws the bar up to 60,
    // which is 40% of the height.
    if (elapsed < targetTime) {
        timeOver = false;
        if (elapsed > 0) {
            timeUpArmed = true;
            if (targetTime > 1) {
                p.Line(0, 100, p.ScaleWidth(), 100 - 100 * elapsed / targetTime, {}, true, true);
                p.update();
            }
        }
        return;
    }
    // From the target on, the bar fills the picture. timeUpAlert fires only on the first such tick
    // after arming, because later ticks find timeUpArmed false.
    timeOver = true;
    p.Line(0, 100, p.ScaleWidth(), 0, {}, true, true);
    p.update();
    if (timeUpArmed) {
        timeUpAlert(timeUpArmed);
        timeUpArmed = false;
    }
}

void LEXA3::Text2_Click()
{
    if (autoPlaySettings.autoPlayOn) {
        keepAnswerFocus();
        return;
    }
    if (drillState.loadingShown)
        return;
    // An empty box starts the answer over: the target is recomputed and the timer restarts, except
    // during either of the two test modes.
    if (Text2->Text().isEmpty()) {
        computeTargetTime();
        if (!うろテスト中 && !完全テスト中)
            Timer1->setEnabled(true);
    }
    const int part = drillItems.POS1;
    // The hint pane is cleared only while the typed text is no longer than the current part's hint
    // length.
    if (part >= 0 && part <= CurrentItem::maxParts && Text2->Text().size() <= currentItem.hintLen[size_t(part)])
        RichTextBox5->setText({});
    // With a prefilled answer, the selection length is set to zero so the prefilled text is not
    // left selected.
    if (currentItem.answerPrefilled)
        Text2->setSelLength(0);
}

void LEXA3::Text2_LostFocus()
{
    if (autoPlaySettings.autoPlayOn)
        return;
    updateTimePanels();
    sessionClock.lastActivityTime = Clock::Now();
}

void LEXA3::Text2_MouseUp(int, int, double, double)
{
    if (autoPlaySettings.autoPlayOn || drillState.loadingShown)
        return;
    RichTextBox5->setText({});
    // With a prefilled answer, the word look-up does not run until all answers are shown.
    if (currentItem.answerPrefilled) {
        Text2->setSelLength(0);
        if (!allAnswersShown)
            return;
    }
    lookUpWordAt(Text2);
}
