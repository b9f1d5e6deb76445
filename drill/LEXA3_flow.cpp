// The question flow of the drill screen: which item is current, which of its sub-questions the memory
// filter admits, and the step dispatcher that runs whenever the answer box gains the focus.
#include "drill/LEXA3.h"

#include "drill/PracticeLog.h"
#include "drill/PracticeSet.h"
#include "drill/QuestionTexts.h"
#include "platform/Clock.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Forms.h"
#include "platform/text/VbText.h"
#include "study/items/AnswerBox.h"
#include "study/items/CommentDisplay.h"
#include "study/items/ItemRecords.h"
#include "study/state/AutoPlaySettings.h"
#include "study/state/CurrentItem.h"
#include "study/state/DrillItems.h"
#include "study/state/DrillState.h"
#include "study/state/PracticeConditions.h"
#include "study/state/RepeatCounts.h"
#include "study/state/SessionClock.h"
#include "study/state/SpeechState.h"

using namespace platform;

namespace {

const QString crlf = QStringLiteral("\r\n");

// This accepts slot 0 as well as 1 to maxItems, while items are counted from 1.
bool isItemIndex(int index) { return index >= 0 && index <= DrillItems::maxItems; }

}  // namespace

// "B" in 文単熟 marks a sentence item. An out-of-range curItem counts as a word item.
bool LEXA3::currentIsSentence() const
{
    const int item = drillItems.curItem;
    return isItemIndex(item) && drillItems.文単熟[size_t(item)] == u"B";
}

// Callers check this after any step that may have shown the end question and unloaded the form.
bool LEXA3::runGoesOn() const { return alive() && !終了3; }

// index is passed by reference. Past itemCount it wraps to startPos, silently during automatic
// play. Otherwise a No to the restart question asks whether to end, and a No there wraps as well.
// Clearing the three key flags keeps the dispatcher from acting on a key press after the wrap.
void LEXA3::goToQuestion(int& index)
{
    DrillItems& d = drillItems;
    DrillState& st = drillState;
    st.itemShowCount = 0;

    if (index > d.itemCount) {
        if (autoPlaySettings.autoPlayOn) {
            index = d.startPos;
        } else {
            FK前問題 = false;
            FK次問題 = false;
            st.FK次小問 = false;
            if (st.freshQuestion)
                startAnswerTimer();
            if (dialogs().MsgBox(QStringLiteral("最後まで終了しました。最初から再開しますか。"), mb::YesNo) == mb::Yes) {
                index = d.startPos;
            } else if (dialogs().MsgBox(QStringLiteral("終了しますか？"), mb::YesNo) == mb::Yes) {
                終了3 = true;
                updateTimePanels();
                sessionClock.lastActivityTime = Clock::Now();
                Form_Unload(Cancel);
                return;
            } else {
                index = d.startPos;
            }
        }
    }
    // An index still out of range leaves currentItem as it was and parses nothing.
    if (!isItemIndex(index))
        return;

    const size_t i = size_t(index);
    // For example, index 7 of 120 items gives "位置=7／120". A sentence item also gets the first six
    // characters of its English.
    const QString position = QStringLiteral("位置=") + Format(index, QStringLiteral("###0")) + QStringLiteral("／")
        + Format(d.itemCount, QStringLiteral("###0"));
    if (d.文単熟[i] == u"B") {
        st.repsLeft = repeatCounts.repeatSentence;
        StatusBar1->Panels(2).setText(position + u' ' + d.itemEnglish[i].left(6));
    } else {
        st.repsLeft = repeatCounts.repeatWord;
        StatusBar1->Panels(2).setText(position);
    }
    // This refills currentItem, with its answer, parts and memory states, from the item's stored
    // record.
    parseItemRecord(d.itemRecord[i], d.itemEnglish[i], d.文単熟[i], currentItem.curAnswer);
}

void LEXA3::nextQuestion()
{
    DrillItems& d = drillItems;
    DrillState& st = drillState;
    startAnswerTimer();
    st.学習完了 = false;
    answerRevealed = false;
    timeOver = false;
    wrongCount = 0;
    // shownItem keeps the item that was on display before curItem advances.
    st.shownItem = d.curItem;
    d.curItem = d.curItem + 1;
    // Only items marked here, or by goToCurrentItem, are written back at the end of the run.
    if (isItemIndex(d.curItem))
        d.itemAsked[size_t(d.curItem)] = true;
    goToQuestion(d.curItem);
    // The end of the list may have ended the run.
    if (!runGoesOn())
        return;
    d.POS1 = 1;
    // If no sub-question is admitted, the answers are shown at once. nextRecordFound false then
    // makes the next focus gain call nextQuestion again.
    if (findNextSubQuestion()) {
        nextRecordFound = true;
        startAnswerTimer();
        showQuestion();
    } else {
        nextRecordFound = false;
        showAnswers();
        RichTextBox4->setText({});
    }
}

// The search scans forward from POS1 and leaves POS1 on the admitted slot, or on the slot where it
// stopped. A POS1 already at maxParts yields false without looking. For example, with slots 1 to 3
// filled and verdicts Passed, Admitted, POS1 ends at 2 and the result is true.
bool LEXA3::findNextSubQuestion()
{
    DrillItems& d = drillItems;
    const CurrentItem& ci = currentItem;
    // filterUnmatched is raised on an item's first show and lowered only by an Admitted verdict.
    // After UnknownFilter it stays raised, and the dispatcher reports Stop31 or Stop32.
    if (drillState.itemShowCount <= 0)
        filterUnmatched = true;
    if (d.POS1 >= CurrentItem::maxParts)
        return false;

    const CurrentItem::PartTexts& list = currentIsSentence() ? ci.正 : ci.jpMeaning;
    for (;; ++d.POS1) {
        if (d.POS1 < 1 || d.POS1 > CurrentItem::maxParts || list[size_t(d.POS1)].isEmpty())
            return false;
        switch (memoryFilterVerdict(practiceConditions.condMemoryMode, ci.記[size_t(d.POS1)])) {
        case FilterVerdict::Admitted:
            filterUnmatched = false;
            return true;
        case FilterVerdict::UnknownFilter:
            return true;
        case FilterVerdict::Passed:
            break;
        }
    }
}

// The step is skipped during automatic play, before loading completes and while the loading notice
// is up.
void LEXA3::Text2_GotFocus()
{
    DrillItems& d = drillItems;
    DrillState& st = drillState;
    CurrentItem& ci = currentItem;

    if (autoPlaySettings.autoPlayOn || !読み込み完了 || st.loadingShown)
        return;
    // This flag is consumed by exactly one focus gain, the one pressShowAnswer arranged to ignore.
    if (Text2GotFocusExit) {
        Text2GotFocusExit = false;
        return;
    }
    st.shownItem = d.curItem;
    if (Frame1->Visible())
        Frame1->ZOrder(0);
    if (allAnswersShown)
        RichTextBox2->setText({});
    // stayOnQuestion swallows the focus gain that follows putting a question up, so showing it
    // does not also take a step.
    if (stayOnQuestion && !allAnswersShown) {
        stayOnQuestion = false;
        return;
    }

    // Moving on from a finished item or from answers on display.
    if (advancePending || allAnswersShown) {
        advancePending = false;
        allAnswersShown = false;
        if (st.学習完了) {
            if (countsForReview) {
                nextQuestion();
                if (!runGoesOn())
                    return;
                st.agentSpeaking = true;
                // A review-cycle check follows only an advance that no key asked for.
                if (practiceConditions.reviewCycle != 0) {
                    if (FK前問題 || FK次問題 || st.FK次小問) {
                        FK前問題 = false;
                        FK次問題 = false;
                        st.FK次小問 = false;
                    } else {
                        checkReviewCycle();
                    }
                }
            } else {
                countsForReview = true;
                nextQuestion();
            }
        } else {
            nextQuestion();
        }
        return;
    }

    // F4 or F3 led to an item with no admitted sub-question from POS1, so its answers are shown
    // instead.
    if (FK前問題 && !findNextSubQuestion()) {
        FK前問題 = false;
        showAnswers();
        return;
    }
    if (FK次問題 && !findNextSubQuestion()) {
        FK次問題 = false;
        showAnswers();
        return;
    }
    if (!nextRecordFound) {
        nextQuestion();
        return;
    }
    if (st.reviewMode) {
        Hide();
        return;
    }

    // The rest time is kept in seconds and shown in minutes; for example, 180 shows as "3分".
    if (isVisible())
        StatusBar1->Panels(5).setText(QStringLiteral("休憩時間  ")
                                      + Format(double(sessionClock.休憩時間) / 60, QStringLiteral("###0"))
                                      + QStringLiteral("分"));
    Picture1->Cls();
    updateTimePanels();
    sessionClock.lastActivityTime = Clock::Now();
    if (st.freshQuestion)
        startAnswerTimer();
    Text2->setIMEMode(imeDisable);

    // A finished item waits until something asks to move on.
    if (st.学習完了)
        return;
    st.shownItem = d.curItem;

    const bool sentence = currentIsSentence();
    const QString english = isItemIndex(d.curItem) ? d.itemEnglish[size_t(d.curItem)] : QString();
    // The word branch sets stayOnQuestion before bouncing the focus through RichTextBox5. The
    // focus returning to Text2 then re-enters this handler and is swallowed there.
    if (findNextSubQuestion()) {
        if (sentence) {
            wrongCount = 0;
            answerRevealed = false;
            st.学習完了 = false;
            st.FK次小問 = false;
            stayOnQuestion = true;
            showQuestion();
            RichTextBox2->setText({});
            // A raised filterUnmatched here means the memory mode matched no known filter, so the
            // item's English is reported as a data error.
            if (filterUnmatched) {
                Text2->setText({});
                dialogs().MsgBox(QStringLiteral("Stop31 ﾃﾞｰﾀｴﾗｰ:") + english, mb::OKOnly);
                filterUnmatched = false;
            } else {
                RichTextBox2->setText({});
            }
        } else {
            wrongCount = 0;
            answerRevealed = false;
            st.学習完了 = false;
            showQuestion();
            if (filterUnmatched) {
                Text2->setText({});
                filterUnmatched = false;
                dialogs().MsgBox(QStringLiteral("Stop32 ﾃﾞｰﾀｴﾗｰ:") + english, mb::OKOnly);
            } else {
                RichTextBox2->setText({});
            }
            stayOnQuestion = true;
            RichTextBox5->SetFocus();
            Text2->SetFocus();
        }
        return;
    }

    // No further sub-question is admitted: the item ends. After F2 on its last one it is not counted.
    if (st.FK次小問) {
        countsForReview = false;
        st.FK次小問 = false;
        nextQuestion();
        return;
    }
    // 学習完了 makes later focus gains wait at the check above, so 回数カウント counts the item only once.
    st.学習完了 = true;
    回数カウント();
    if (sentence) {
        st.logCount = st.logCount + 1;
        QString answerLines, plainAnswers;
        int parts = 0;
        appendSentenceLog(answerLines, parts, plainAnswers);
        answerPartCount = parts;
        composeSentenceAnswerAndSpeak(answerLines, plainAnswers, 2);
        Timer1->setEnabled(false);
        allAnswersShown = true;
        disableStepButtons();
        dispComment(*RichTextBox2, sentenceAnswerText, QStringLiteral("down"));
    } else {
        // lines is kept for the practice log written below.
        const QString lines = composeWordAnswer();
        stayOnQuestion = false;
        Timer1->setEnabled(false);
        st.freshQuestion = false;
        Command1(0)->setEnabled(false);
        allAnswersShown = true;
        disableStepButtons();
        dispComment(*RichTextBox2, displayText, QStringLiteral("down"));
        speechAns(ci.curAnswer);
        // The comment is spoken only when speechAns found no pronunciation.
        if (!speechState.pronFound)
            speechComment(ci.curComment);
        int twice = 2;
        SPEECH(twice);
        const QString logLines[] = {practiceLogSeparator(st.practiceCounter), ci.curAnswer + ci.pronNote, lines};
        for (const QString& line : logLines)
            appendPracticeLogLine(st, line);
    }
    // The scroll bar's maximum follows logCount, and its value is set there too, so the view rests
    // on the newest entry.
    VScroll1->setMax(st.logCount);
    VScroll1->setValue(st.logCount);
    if (st.logViewOn > 0) {
        // buildLogView overwrites displayText after it has been spoken and shown.
        buildLogView(st.logCount, displayText);
        if (sentence)
            displayText += crlf;
        dispComment(*RichTextBox1, displayText, QStringLiteral("down"));
    }
    // The focus goes to the answer pane, so the next return to Text2 takes the advance branch,
    // because allAnswersShown is set.
    RichTextBox2->SetFocus();
    st.reviewItem = d.curItem;
    st.shownItem = d.curItem;
}
