// The run of a review: the ring range, each asked item's question, the three buttons, the close box and
// the hand-back to the drill at its question.
#include "review/LEXA4.h"

#include "drill/LEXA3.h"
#include "platform/Clock.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Forms.h"
#include "review/ReviewRing.h"
#include "study/items/AnswerBox.h"
#include "study/items/CommentDisplay.h"
#include "study/items/ItemRecords.h"
#include "study/items/JudgePresentation.h"
#include "study/state/CurrentItem.h"
#include "study/state/DrillItems.h"
#include "study/state/DrillState.h"
#include "study/state/PracticeConditions.h"
#include "study/state/SessionClock.h"

using namespace platform;

namespace {

const QString crlf = QStringLiteral("\r\n");

bool isItemIndex(int index) { return index >= 0 && index <= DrillItems::maxItems; }

void parseDrillItem(int index)
{
    if (!isItemIndex(index))
        return;
    const DrillItems& d = drillItems;
    const size_t i = size_t(index);
    parseItemRecord(d.itemRecord[i], d.itemEnglish[i], d.文単熟[i], currentItem.curAnswer);
}

}  // namespace

bool LEXA4::askedIsSentence() const
{
    return isItemIndex(askedItem) && drillItems.文単熟[size_t(askedItem)] == u"B";
}

QString LEXA4::answerPart(int p) const
{
    // Parts 1 to 20; a part past the 20th reads as empty, so a sentence with every part filled ends there.
    if (p < 1 || p > CurrentItem::maxParts)
        return {};
    return currentItem.正[size_t(p)];
}

int LEXA4::hintLength(int p) const
{
    if (p < 1 || p > CurrentItem::maxParts)
        return 0;
    return qMax(0, currentItem.hintLen[size_t(p)]);
}

QString LEXA4::answerPartShown(int p) const
{
    if (p < 1 || p > CurrentItem::maxParts)
        return {};
    return answerPartDisplay(currentItem, p);
}

void LEXA4::showInMessagePane(const QString& text)
{
    JudgePresentation p;
    p.pane = JudgePresentation::Pane::Message;
    p.text = text;
    showJudgePresentation(p, *RichTextBox5, *RichTextBox2);
}

void LEXA4::computeTargetTime()
{
    const PracticeConditions& c = practiceConditions;
    if (askedIsSentence())
        targetTime = c.targetTimeSentenceA * float(answerPart(askedPart).size()) + c.targetTimeSentenceB;
    else
        targetTime = c.targetTimeWordA * float(currentItem.curAnswer.size()) + c.targetTimeWordB;
}

void LEXA4::REVIEW()
{
    DrillState& st = drillState;
    const int n = practiceConditions.reviewCycle;
    if (Forms::isLoaded<LEXA3>())
        Forms::get<LEXA3>()->Timer1->setEnabled(false);
    st.reviewMode = true;
    RichTextBox2->setText({});
    showReviewBanner();
    ringPos = firstReviewSlot(st.reviewCounter, n);
    ringEnd = ringPos + n;
    // The answer box of an earlier review may still be the active control: the first question's focus
    // step needs the focus to come to it, and a step left over from the earlier end is not this run's.
    reviewEnded = false;
    if (ActiveControl() == Text2)
        RichTextBox5->SetFocus();
    askNextItem();
}

void LEXA4::askNextItem()
{
    DrillState& st = drillState;
    wrongCount = 0;
    if (ringPos < ringEnd && ringPos >= 1 && ringPos < int(st.reviewRing.size())) {
        askedItem = st.reviewRing[size_t(ringPos)];
        parseDrillItem(askedItem);
        askedPart = 1;
        // Counted on before the question takes the focus: its focus step may already ask the next item.
        ringPos = ringPos + 1;
        showQuestion();
        return;
    }

    reviewEnded = true;
    Timer1->setEnabled(false);
    parseDrillItem(drillItems.curItem);
    st.itemShowCount = 0;
    st.reviewMode = false;
    timeUpPending = false;
    LEXA3* drill = Forms::isLoaded<LEXA3>() ? Forms::get<LEXA3>() : nullptr;
    if (drill)
        drill->Show();
    // The drill paints meanwhile, but the learner's keys and clicks wait until this screen is gone: a
    // key meant for it would otherwise reach the drill under it and end the drill inside this hand-back.
    for (int i = 0; i < 100; ++i) {
        if (!Forms::DoEventsWithoutInput(this))
            return;
        Text2->setText({});
    }
    Hide();
    if (!drill || !Forms::isLoaded<LEXA3>())
        return;
    if (!(drill->うろテスト中 && drill->完全テスト中))
        drill->RichTextBox5->setText({});
    if (!drill->うろテスト中 && !drill->完全テスト中) {
        drill->Timer1->setEnabled(true);
        st.freshQuestion = true;
    } else {
        drill->Timer1->setEnabled(false);
        st.freshQuestion = false;
    }
}

void LEXA4::showQuestion()
{
    const CurrentItem& ci = currentItem;
    if (!askedIsSentence()) {
        QString lines;
        for (int i = 1; i <= CurrentItem::maxParts && !ci.jpMeaning[size_t(i)].isEmpty(); ++i)
            lines += ci.jpMeaning[size_t(i)] + crlf;
        RichTextBox4->setText(lines);
        Text2->setText({});
    } else {
        dispComment(*RichTextBox4, ci.questionText, QStringLiteral("top"));
        AnswerBoxOf<TextBox> box(*Text2);
        prepareAnswerBox(box, ci.questionText, askedPart);
    }
    computeTargetTime();
    Text2->SetFocus();
}

void LEXA4::Command1_Click(int Index)
{
    RichTextBox5->setSelAlignment(rtfLeft);
    switch (Index) {
    case 0: {
        requestReps = 0;
        answerRequested = true;
        const QString answer = askedIsSentence() ? answerPartShown(askedPart) : currentItem.curAnswer;
        showInMessagePane(QStringLiteral("正解：") + answer);
        Text2->SetFocus();
        break;
    }
    case 5:
        if (dialogs().MsgBox(QStringLiteral("終了しますか？"), mb::YesNo) == mb::Yes) {
            exitConfirmed = true;
            updateTimePanels();
            sessionClock.lastActivityTime = Clock::Now();
            if (Forms::isLoaded<LEXA3>()) {
                LEXA3* drill = Forms::get<LEXA3>();
                drill->終了3 = true;
                Forms::Unload(drill);
            }
            Forms::Unload(this);
            Forms::End();
        } else {
            exitConfirmed = false;
            Text2->SetFocus();
        }
        break;
    case 10:
        Timer1->setEnabled(false);
        Timer1->setEnabled(true);
        // A request for the answer is not the item's: it stays, and applies to the next item asked.
        askNextItem();
        drillState.questionStartTime = Clock::Now();
        break;
    default:
        break;
    }
}

void LEXA4::Form_Unload(int& Cancel)
{
    if (exitConfirmed)
        return;
    // Closing asks as 終了 does; its Yes has unloaded both screens and ended the program by now.
    Command1(5)->setValue(true);
    Cancel = exitConfirmed ? 0 : 1;
}
