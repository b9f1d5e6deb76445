// The function-key buttons F1 to F11 of the drill screen. Every press ends by giving the answer box the
// focus (some through the message pane, so that the step dispatcher takes its step).
#include "drill/LEXA3.h"

#include "conditions/LEXA2.h"
#include "platform/Clock.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Forms.h"
#include "platform/speech/AgentCharacter.h"
#include "platform/text/VbText.h"
#include "study/items/AnswerBox.h"
#include "study/items/CommentDisplay.h"
#include "study/items/ItemRecords.h"
#include "study/speech/SpeechTexts.h"
#include "study/state/AutoEndSettings.h"
#include "study/state/AutoPlaySettings.h"
#include "study/state/CurrentItem.h"
#include "study/state/DrillItems.h"
#include "study/state/DrillState.h"
#include "study/state/PrintQueue.h"
#include "study/state/SessionClock.h"
#include "study/state/SpeechState.h"

#include <QCoreApplication>

using namespace platform;

namespace {

// This must equal the caption buttonsAutoPlayOn puts on F8, because pressAutoPlay tells a running
// play only by comparing the caption with it.
const QString stopAutoPlayCaption = QStringLiteral("ｵｰﾄﾌﾟﾚｲ中止");

}  // namespace

// Index is the F-key number minus one, so F1 is index 0 and F11 is index 10. Index 4 and any index
// not listed only return the focus. All three step flags are cleared first, so only the key
// pressed sets one.
void LEXA3::Command1_Click(int Index)
{
    // What waits is handled first, without the learner's input (a key typed meanwhile waits its turn).
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // The events just processed may have unloaded the form.
    if (!alive())
        return;
    updateTimePanels();
    sessionClock.lastActivityTime = Clock::Now();
    drillState.FK次小問 = false;
    FK次問題 = false;
    FK前問題 = false;

    switch (Index) {
    case 0: pressShowAnswer(); break;
    case 1: pressNextSubQuestion(); break;
    case 2: pressNextItem(); break;
    case 3: pressPreviousItem(); break;
    case 5: pressEnd(); break;
    case 6: pressLessonChange(); break;
    case 7: pressAutoPlay(); break;
    case 8: pressPrint(); break;
    case 9: playListening(); break;
    case 10: pressKnown(); break;
    default: Text2->SetFocus(); break;
    }
}

void LEXA3::hideRulePane()
{
    if (RichTextBox6->isVisible())
        RichTextBox6->setText({});
    RichTextBox6->hide();
}

// The detour through RichTextBox5 makes Text2 gain the focus anew, so the dispatcher runs even if
// Text2 already had it.
void LEXA3::bounceToAnswerBox()
{
    RichTextBox5->SetFocus();
    Text2->setText({});
    Text2->SetFocus();
}

// This returns false when goToQuestion ended the run. Otherwise the search starts again from
// sub-question 1.
bool LEXA3::goToCurrentItem()
{
    DrillItems& d = drillItems;
    if (d.curItem >= 1 && d.curItem <= DrillItems::maxItems)
        d.itemAsked[size_t(d.curItem)] = true;
    goToQuestion(d.curItem);
    if (!runGoesOn())
        return false;
    d.POS1 = 1;
    return true;
}

// freshQuestion makes the dispatcher start the answer timer. Clearing stayOnQuestion lets the
// bounced focus take its step.
void LEXA3::askAfresh()
{
    stayOnQuestion = false;
    RichTextBox5->setText({});
    drillState.freshQuestion = true;
    bounceToAnswerBox();
}

void LEXA3::pressShowAnswer()
{
    // A press with the mouse took the focus from the answer box: its return must not take a step.
    Text2GotFocusExit = !f1KeyPressed;
    f1KeyPressed = false;
    answerRevealed = true;
    resetMessageColour();
    speakAnswer(QStringLiteral("3"), drillItems.curItem, drillItems.POS1);
    Text2->SetFocus();
}

// POS1 moves past the current slot so the search begins at the next one. FK次小問 sends the
// dispatcher to the next item when nothing is left.
void LEXA3::pressNextSubQuestion()
{
    if (allAnswersShown)
        return;
    完全テスト中 = false;
    うろテスト中 = false;
    hideRulePane();
    drillState.FK次小問 = true;
    ++drillItems.POS1;
    askAfresh();
}

void LEXA3::pressNextItem()
{
    DrillItems& d = drillItems;
    完全テスト中 = false;
    うろテスト中 = false;
    hideRulePane();
    countsForReview = false;
    FK次問題 = true;
    // While the answers are shown, curItem stays put, because the dispatcher's advance branch
    // calls nextQuestion, which adds the one. The item moves by exactly one in both cases.
    if (!allAnswersShown)
        ++d.curItem;
    if (!goToCurrentItem())
        return;
    drillState.itemShowCount = 0;
    askAfresh();
}

// The move wraps from item 1 to itemCount; with 50 items, 1 becomes 50. Clearing allAnswersShown
// and 学習完了 and raising nextRecordFound makes the dispatcher search that item's sub-questions
// instead of advancing.
void LEXA3::pressPreviousItem()
{
    DrillItems& d = drillItems;
    FK前問題 = true;
    allAnswersShown = false;
    完全テスト中 = false;
    うろテスト中 = false;
    countsForReview = false;
    hideRulePane();
    --d.curItem;
    if (d.curItem < 1)
        d.curItem = d.itemCount;
    if (!goToCurrentItem())
        return;
    nextRecordFound = true;
    drillState.学習完了 = false;
    askAfresh();
}

// With the answers on display, advancePending makes the coming focus gain move on to the next
// item.
void LEXA3::declinedToLeave()
{
    if (allAnswersShown) {
        advancePending = true;
        RichTextBox2->setText({});
        RichTextBox5->setText({});
    }
    Text2->SetFocus();
}

void LEXA3::pressEnd()
{
    const bool playing = autoPlaySettings.autoPlayOn;
    // Automatic play is paused while the question is open and resumed only after a No.
    if (playing)
        apTimer2->setEnabled(false);
    if (dialogs().MsgBox(QStringLiteral("終了しますか？"), mb::YesNo) == mb::Yes) {
        終了3 = true;
        updateTimePanels();
        sessionClock.lastActivityTime = Clock::Now();
        Form_Unload(Cancel);
        return;
    }
    if (playing)
        apTimer2->setEnabled(true);
    終了3 = false;
    declinedToLeave();
}

void LEXA3::pressLessonChange()
{
    if (dialogs().MsgBox(QStringLiteral("このレッスンファイルを終了して別のレッスンファイルに変更しますか"), mb::YesNo)
        != mb::Yes) {
        declinedToLeave();
        return;
    }
    // lessonChange lets endPracticeRun go on to save instead of asking the F6 question again. It
    // also skips restoring the EUDC font. Because 終了3 stays false, the program is not ended.
    drillState.lessonChange = true;
    LEXA2* conditions = Forms::get<LEXA2>();
    conditions->Show(vbModeless);
    Forms::Unload(this);
    // The unload may have ended the program, leaving nothing to hand the conditions to.
    if (Forms::ended())
        return;
    conditions->readConditions();
    conditions->LEXA2L();
}

void LEXA3::pressAutoPlay()
{
    apStartPause = true;
    if (Command1(7)->Caption() == stopAutoPlayCaption) {
        // The learner stops the play: what it still had to say goes with it, balloon and all.
        if (speechState.agentCharacter)
            speechState.agentCharacter->Stop();
        stopAutoPlay();
    } else {
        Timer1->setEnabled(false);
        Picture1->Cls();
        startAutoPlay();
    }
    RichTextBox5->setText({});
}

// This queues the item on display (shownItem), which may differ from curItem, for printing at the
// end. Entries are keyed by trimmed English and counted from 1.
void LEXA3::pressPrint()
{
    DrillItems& d = drillItems;
    PrintQueue& q = printQueue;
    const int shown = drillState.shownItem;
    if (shown < 1 || shown > DrillItems::maxItems) {
        Text2->SetFocus();
        return;
    }
    const size_t s = size_t(shown);
    const QString key = Trim(d.itemEnglish[s]);
    for (int i = 1; i <= q.prCount && i <= PrintQueue::maxEntries; ++i)
        if (q.prEnglish[size_t(i)] == key) {
            dialogs().MsgBox(QStringLiteral("既に印刷が要求されています。"), mb::OKOnly);
            Text2->SetFocus();
            return;
        }
    if (q.prCount < PrintQueue::maxEntries) {
        ++q.prCount;
        const size_t n = size_t(q.prCount);
        q.prEnglish[n] = key;
        q.prRecord[n] = d.itemRecord[s];
        q.prWhichTable[n] = d.文単熟[s];
        q.prState[n] = d.itemState[s];
        q.prTimes[n] = d.itemPracticeCount[s];
        dialogs().MsgBox(QStringLiteral("終了時に、この問題と正解、コメントを印刷します。") + QStringLiteral("\r\n") + key + QStringLiteral("\r\n")
                             + QStringLiteral("                  Enterキーを押して下さい。"),
                         mb::OKOnly);
    } else {
        dialogs().MsgBox(QStringLiteral("印刷数の上限 ") + QString::number(PrintQueue::maxEntries)
                             + QStringLiteral(" を超えました。"),
                         mb::OKOnly);
    }
    // While the answers are up, the focus is not moved, so no step is taken.
    if (!allAnswersShown)
        Text2->SetFocus();
    RichTextBox5->setText({});
}

// Only state "0" changes, to "1", and the record is repacked at once. Any other state is left as
// it is. When the sub-question text is empty, no message is shown and the question does not move
// on, although a "0" still becomes "1".
void LEXA3::pressKnown()
{
    DrillItems& d = drillItems;
    CurrentItem& ci = currentItem;
    Timer1->setEnabled(false);
    const int p = d.POS1;
    if (p >= 1 && p <= CurrentItem::maxParts && d.curItem >= 1 && d.curItem <= DrillItems::maxItems) {
        const size_t i = size_t(p);
        const bool sentence = d.文単熟[size_t(d.curItem)] == u"B";
        const QString text = sentence ? ci.正[i] : ci.jpMeaning[i];
        if (ci.記[i] == u"0") {
            ci.記[i] = QStringLiteral("1");
            packItemRecord();
            if (!text.isEmpty()) {
                dispComment(*RichTextBox5,
                            sentence ? QStringLiteral("『うろ覚え』にしました。")
                                     : QString(QStringLiteral("『うろ覚え』にしました。『 ") + ci.jpMeaning[i] + QStringLiteral(" 』")),
                            QStringLiteral("down"));
                movePastKnownSubQuestion();
            }
        } else if (!text.isEmpty()) {
            RichTextBox5->setText(QString(QStringLiteral("「 ") + text + QStringLiteral("」：記憶状態の変化なし。")));
            movePastKnownSubQuestion();
        }
    }
    // Both test flags are cleared whatever the outcome. The closing focus detour makes the
    // dispatcher run.
    RichTextBox6->setText({});
    うろテスト中 = false;
    完全テスト中 = false;
    RichTextBox5->SetFocus();
    Text2->SetFocus();
}
