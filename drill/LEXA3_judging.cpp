// Keys of the answer box and the judging of a new sub-question (state 全然): repetitions owed, the rise
// to うろ覚え on a right first answer, and the states and counts packed back into the item's record.
#include "drill/LEXA3.h"

#include "drill/QuestionTexts.h"
#include "platform/Clock.h"
#include "platform/controls/ControlEvents.h"
#include "platform/speech/AgentHost.h"
#include "platform/text/VbText.h"
#include "study/items/AnswerBox.h"
#include "study/items/AnswerJudging.h"
#include "study/items/ItemRecords.h"
#include "study/items/JudgePresentation.h"
#include "study/state/AutoPlaySettings.h"
#include "study/state/CurrentItem.h"
#include "study/state/DrillItems.h"
#include "study/state/DrillState.h"
#include "study/state/PracticeConditions.h"
#include "study/state/RepeatCounts.h"
#include "study/state/SessionClock.h"
#include "study/state/SpeechState.h"

using namespace platform;

// Sub-questions are numbered from 1 to CurrentItem::maxParts inclusive, so POS1 of 0, or past
// maxParts, fails here; callers in this file check it before POS1 indexes 記.
bool LEXA3::subQuestionInRange() const
{
    return drillItems.POS1 >= 1 && drillItems.POS1 <= CurrentItem::maxParts;
}

// Maps a function-key number to its key code, relying on vbKeyF1 onward being consecutive:
// functionKey(6) is vbKeyF1 + 5.
int LEXA3::functionKey(int n) { return vbKeyF1 + n - 1; }

// Shift must equal vbShiftMask exactly, so Ctrl+Shift or Alt+Shift with these keys does not count
// as the tilde key.
bool LEXA3::isTildeKey(int KeyCode, int Shift) { return (KeyCode == 48 || KeyCode == 222) && Shift == vbShiftMask; }

// Puts a full-width ～ at the caret and leaves the caret after it: "ab" with the caret at 1 becomes
// "a～b" with the caret at 2; a selection is not replaced.
void LEXA3::insertTilde(TextBox& box, int& KeyCode)
{
    const QString s = box.Text();
    const int p = box.SelStart();
    box.setText(s.left(p) + QStringLiteral("～") + s.mid(p));
    box.setSelStart(p + 1);
    // Taken here, so that a layout whose Shift+0 types another character does not type it as well.
    KeyCode = 0;
}

// Raises the count of the current sub-question by one, held at 99: 98 becomes 99, and 99 stays 99;
// POS1 is used as the index without a range check.
void LEXA3::raiseSubQuestionCount()
{
    int& count = currentItem.小問回数[size_t(drillItems.POS1)];
    count = qMin(count + 1, 99);
}

// Any pane other than RichTextBox5 is shown as the answers pane; the presentation carries only the
// pane and the text.
void LEXA3::showInPane(RichTextBox& pane, const QString& text)
{
    JudgePresentation p;
    p.pane = &pane == RichTextBox5 ? JudgePresentation::Pane::Message : JudgePresentation::Pane::Answers;
    p.text = text;
    showJudgePresentation(p, *RichTextBox5, *RichTextBox2);
}

// A sentence is compared with its part's 正 text, a word with curAnswer; the judge result, bracket
// start and diff range let presentJudgeCode mark where the answer differs.
void LEXA3::presentCode(int code)
{
    const CurrentItem& ci = currentItem;
    const bool sentence = currentIsSentence();
    const size_t n = size_t(drillItems.POS1);
    const QString correct = sentence ? ci.正[n] : ci.curAnswer;
    const JudgePresentation p = presentJudgeCode(code, sentence, Text2->Text(), correct, ci.judgeResult,
                                                 ci.bracketStart[n], ci.diffStart, ci.diffEnd);
    showJudgePresentation(p, *RichTextBox5, *RichTextBox2);
}

// stayOnQuestion is cleared before the focus comes back to Text2, so the return of focus moves to
// the next sub-question instead of keeping this one.
void LEXA3::endSubQuestion()
{
    drillItems.POS1 = drillItems.POS1 + 1;
    Text2->setText({});
    RichTextBox5->SetFocus();
    stayOnQuestion = false;
    Text2->SetFocus();
}

void LEXA3::Text2_KeyDown(int& KeyCode, int& Shift)
{
    const DrillItems& d = drillItems;
    const DrillState& st = drillState;
    // The message line is cleared on every key. During auto play only F6 and F8 get through.
    RichTextBox5->setText({});
    if (autoPlaySettings.autoPlayOn && KeyCode != functionKey(6) && KeyCode != functionKey(8))
        return;
    if (st.loadingShown)
        return;
    // A known sub-question (記 not "0"), or a running test, is handled by miniTest, so tryCount is
    // not raised here for it.
    if ((subQuestionInRange() && currentItem.記[size_t(d.POS1)] != u"0") || うろテスト中 || 完全テスト中) {
        miniTest(KeyCode, Shift);
        return;
    }
    tryCount = tryCount + 1;
    // The agent is stopped only on the second key, not on every one after it.
    if (tryCount == 2 && speechState.agentCharacter)
        speechState.agentCharacter->Stop();

    if (KeyCode == functionKey(1)) {
        // f1KeyPressed is true only while Command1(0) is being pressed.
        f1KeyPressed = true;
        Command1(0)->setValue(true);
        f1KeyPressed = false;
    } else if (KeyCode >= functionKey(2) && KeyCode <= functionKey(4)) {
        // The button index is the key's number minus one: F2 presses Command1(1), F4 presses
        // Command1(3).
        Command1(KeyCode - functionKey(1))->setValue(true);
    } else if (KeyCode >= functionKey(6) && KeyCode <= functionKey(11)) {
        // F6 to F11 press Command1(5) to Command1(10).
        Command1(KeyCode - functionKey(1))->setValue(true);
    } else if (KeyCode == vbKeyReturn) {
        judgeNewSubQuestion();
    } else if (isTildeKey(KeyCode, Shift)) {
        insertTilde(*Text2, KeyCode);
    } else {
        // F5 has no branch of its own and lands here with the other keys, clearing the three step
        // flags.
        FK次問題 = false;
        drillState.FK次小問 = false;
        FK前問題 = false;
    }
}

void LEXA3::judgeNewSubQuestion()
{
    DrillItems& d = drillItems;
    DrillState& st = drillState;
    CurrentItem& ci = currentItem;
    // freshQuestion is set false first and only set true again once there is an answer to judge,
    // so an empty or hint-only box leaves it false.
    updateTimePanels();
    sessionClock.lastActivityTime = Clock::Now();
    RichTextBox2->setText({});
    RichTextBox5->setText({});
    Text2->setText(Trim(Text2->Text()));
    st.freshQuestion = false;
    if (!hasAnswerToJudge())
        return;
    const bool sentence = currentIsSentence();
    countsForReview = true;
    FK前問題 = false;
    // wrongCount is raised for every judged answer and raised again for a wrong one. From 0, a
    // right first answer leaves 1 (below 2, so promotion can happen); a wrong one leaves 2, and a
    // right answer after it makes 3, which promoteNewSubQuestion refuses.
    wrongCount = wrongCount + 1;
    st.freshQuestion = true;
    Timer1->setEnabled(false);

    const int code = judgeTheBox();
    AnswerBoxOf<TextBox> box(*Text2);
    const size_t n = size_t(d.POS1);

    // A variant counts as right only for a sentence that variantCountsAsCorrect accepts; a word's
    // variant goes to the switch below.
    if (code == judge::Exact || (code == judge::Variant && sentence
                                 && variantCountsAsCorrect(ci.judgeResult, ci.bracketStart[n]))) {
        presentCode(code);
        // Decremented before promotion, which sets repsLeft to 0 when it promotes. With repsLeft 3
        // and no promotion, 2 remain and the message reads "あと 2 回…".
        st.repsLeft = st.repsLeft - 1;
        promoteNewSubQuestion();
        if (st.repsLeft > 0) {
            Text2->setText({});
            showInPane(*RichTextBox5, QStringLiteral("あと ") + QString::number(st.repsLeft)
                                          + QStringLiteral(" 回練習して下さい。"));
            if (sentence)
                prepareAnswerBox(box, ci.questionText, d.POS1);
            return;
        }
        // Only a sentence can reach here with a variant: it moves on without packing the record or
        // calling endSubQuestion, and the owed repetitions start again.
        if (code == judge::Variant) {
            d.POS1 = d.POS1 + 1;
            st.repsLeft = repeatCounts.repeatSentence;
            RichTextBox5->SetFocus();
            Text2->SetFocus();
            return;
        }
        // A sentence owes repeatSentence repetitions on its next sub-question; a word raises its
        // count and owes one.
        if (sentence) {
            st.repsLeft = repeatCounts.repeatSentence;
        } else {
            raiseSubQuestionCount();
            st.repsLeft = 1;
        }
        // Packed before the focus moves on: that step may leave the item (F2 earlier on it), and the
        // raised count would be lost with it.
        packItemRecord();
        endSubQuestion();
        return;
    }

    switch (code) {
    case judge::Variant:
        // A variant not counted as right keeps the question: a word's typed text goes to the first
        // two look-up boxes and the box is emptied.
        presentCode(code);
        if (sentence) {
            prepareAnswerBox(box, ci.questionText, d.POS1);
        } else {
            const QString typed = Text2->Text();
            Text3(0)->setText(typed);
            Text3(1)->setText(typed);
            Text2->setText({});
            stayOnQuestion = true;
            Text2->SetFocus();
        }
        return;
    // Both final-mark results give the typed answer back rather than being treated as wrong here.
    case judge::MissingFinalMark:
    case judge::OtherFinalMark:
        showFinalMarkResult(code);
        return;
    default:
        break;
    }

    wrongCount = wrongCount + 1;
    // Every other code is shown as judge::Wrong.
    presentCode(judge::Wrong);
    RichTextBox2->SetFocus();
    if (sentence) {
        prepareAnswerBox(box, ci.questionText, d.POS1);
    } else {
        const QString typed = Text2->Text();
        if (!typed.isEmpty()) {
            Text3(0)->setText(typed);
            Text3(1)->setText(typed);
            // The third look-up box is filled only when 中高専 is "2"; an empty typed answer fills
            // none of them.
            if (practiceConditions.中高専 == u"2")
                Text3(2)->setText(typed);
        }
        Text2->setText({});
    }
    stayOnQuestion = true;
    Text2->SetFocus();
}

void LEXA3::showFinalMarkResult(int code)
{
    const CurrentItem& ci = currentItem;
    presentCode(code);
    // A missing mark only restores the answer with the caret at its end; a different mark also
    // sends the focus away and back with stayOnQuestion set.
    if (code == judge::MissingFinalMark) {
        Text2->setText(ci.typedAnswer);
        Text2->setSelStart(int(ci.typedAnswer.size()));
        return;
    }
    // Set before the focus comes back, so that the return keeps the typed answer and its mark.
    stayOnQuestion = true;
    RichTextBox2->SetFocus();
    Text2->setText(ci.typedAnswer);
    Text2->setSelStart(int(ci.typedAnswer.size()));
    Text2->SetFocus();
}

bool LEXA3::hasAnswerToJudge()
{
    // A sub-question outside the item's lists has nothing to judge.
    if (!subQuestionInRange())
        return false;
    // A sentence is judged only when hintOnlyCheck does not block it; a word needs a box that is
    // not empty.
    if (currentIsSentence()) {
        bool blocked = false;
        hintOnlyCheck(blocked);
        return !blocked;
    }
    return !Text2->Text().isEmpty();
}

int LEXA3::judgeTheBox()
{
    QString answer;
    // The tidied text is written into Text2 first, so judgeAnswer reads the tidied answer from the
    // box.
    tidyAnswerBlanks(answer);
    resetMessageColour();
    AnswerBoxOf<TextBox> box(*Text2);
    return judgeAnswer(drillItems.curItem, drillItems.POS1, box);
}

void LEXA3::Text2_KeyPress(int& KeyAscii)
{
    if (autoPlaySettings.autoPlayOn || drillState.loadingShown)
        return;
    // Return and the ASCII '~' are dropped, so the only tilde left in the box is the full-width
    // one KeyDown inserted; during auto play or loading, keys pass unchanged.
    if (KeyAscii == 13 || KeyAscii == u'~')
        KeyAscii = 0;
}

void LEXA3::promoteNewSubQuestion()
{
    DrillItems& d = drillItems;
    DrillState& st = drillState;
    CurrentItem& ci = currentItem;
    // No promotion for no current item, two or more counted tries, a revealed answer or time over;
    // nothing is changed then.
    if (!(d.curItem >= 1 && wrongCount < 2 && !answerRevealed && !timeOver))
        return;
    // wrongCount and repsLeft are zeroed before the show-count check below, so a word shown more
    // than once has them cleared too but stays 全然.
    wrongCount = 0;
    st.repsLeft = 0;
    const size_t n = size_t(d.POS1);
    if (!currentIsSentence()) {
        if (showCountReset) {
            // showCountReset counts the word as shown once, and only the first time; the flag is
            // then cleared.
            st.itemShowCount = 1;
            showCountReset = false;
        }
        if (st.itemShowCount > 1)
            return;
        showInPane(*RichTextBox5, QStringLiteral("○　正解です。『うろ覚え』にしました。『 ") + ci.jpMeaning[n]
                                      + QStringLiteral(" 』"));
    } else {
        showInPane(*RichTextBox5, QStringLiteral("○　正解です。　『うろ覚え』にしました。"));
    }
    // The state rises from "0" to "1" and is packed into the item's record at once.
    ci.記[n] = QStringLiteral("1");
    packItemRecord();
}

void LEXA3::packItemRecord()
{
    DrillItems& d = drillItems;
    // With curItem outside 1 to maxItems, nothing is packed and the record stays as it was.
    if (d.curItem < 1 || d.curItem > DrillItems::maxItems)
        return;
    const size_t i = size_t(d.curItem);
    d.itemRecord[i] = packItemRecordText(currentItem, d.文単熟[i]);
}

void LEXA3::resetMessageColour()
{
    RichTextBox2->setSelStart(0);
    RichTextBox2->setSelLength(0);
    RichTextBox2->setSelColor(QColor(0, 0, 0));
}

void LEXA3::tidyAnswerBlanks(QString& answer)
{
    answer = tidyBlanks(Text2->Text());
    Text2->setText(answer);
}

void LEXA3::hintOnlyCheck(bool& blocked)
{
    const CurrentItem& ci = currentItem;
    // With a 正 text, the answer is judged only when it is longer than hintLen. Otherwise the box
    // is reset to the hint: with hintLen 3 and "ab" typed, it becomes the first three characters
    // of 正, with the caret after them.
    blocked = false;
    const size_t n = size_t(drillItems.POS1);
    if (!ci.正[n].isEmpty()) {
        if (Text2->Text().size() > ci.hintLen[n])
            return;
        const QString hint = ci.正[n].left(qMax(0, ci.hintLen[n]));
        Text2->setText(hint);
        Text2->setSelStart(int(hint.size()));
        blocked = true;
    } else {
        // An empty 正 text blocks judging and only sends the focus away and back.
        RichTextBox5->SetFocus();
        Text2->SetFocus();
        blocked = true;
    }
}
