// The test of a known sub-question (うろ覚え or 完全): two tries that raise, keep or drop its memory state.
#include "drill/LEXA3.h"

#include "platform/Clock.h"
#include "platform/controls/ControlEvents.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/speech/AgentHost.h"
#include "platform/text/VbText.h"
#include "study/items/AnswerBox.h"
#include "study/items/AnswerJudging.h"
#include "study/items/CommentDisplay.h"
#include "study/items/JudgePresentation.h"
#include "study/state/CurrentItem.h"
#include "study/state/DrillItems.h"
#include "study/state/DrillState.h"
#include "study/state/RepeatCounts.h"
#include "study/state/SessionClock.h"
#include "study/state/SpeechState.h"

using namespace platform;

namespace {

void unexpectedState(const QString& label, const QString& state)
{
    // Reports a memory state this test does not expect, with the label and state after "MiniTest
    // ".
    dialogs().MsgBox(QStringLiteral("MiniTest ") + label + state, mb::OKOnly);
}

}  // namespace

void LEXA3::miniTest(int& KeyCode, int& Shift)
{
    // tryCount is raised once per key here; Text2_KeyDown passes known sub-questions on before
    // raising it itself, so the agent stops on the first key.
    showCountReset = false;
    tryCount = tryCount + 1;
    if (tryCount == 1 && speechState.agentCharacter)
        speechState.agentCharacter->Stop();

    if (KeyCode == vbKeyReturn) {
        // Return judges. F2–F4 end a running test before pressing their button; F6–F10 press
        // Command1(5)–(9); F11 keeps the sub-question known without a test. F1 and F5 do nothing.
        testKnownSubQuestion();
    } else if (isTildeKey(KeyCode, Shift)) {
        insertTilde(*Text2, KeyCode);
    } else if (KeyCode >= functionKey(2) && KeyCode <= functionKey(4)) {
        うろテスト中 = false;
        完全テスト中 = false;
        Command1(KeyCode - functionKey(1))->setValue(true);
    } else if (KeyCode >= functionKey(6) && KeyCode <= functionKey(10)) {
        Command1(KeyCode - functionKey(1))->setValue(true);
    } else if (KeyCode == functionKey(11)) {
        knownButNotTested();
    }
}

void LEXA3::testKnownSubQuestion()
{
    DrillItems& d = drillItems;
    CurrentItem& ci = currentItem;
    RichTextBox6->hide();
    updateTimePanels();
    sessionClock.lastActivityTime = Clock::Now();
    Text2->setText(Trim(Text2->Text()));
    if (!hasAnswerToJudge())
        return;
    const bool sentence = currentIsSentence();
    // wrongCount counts tries and is raised before judging: 1 on the first try, 2 on the second.
    wrongCount = wrongCount + 1;
    const int code = judgeTheBox();
    AnswerBoxOf<TextBox> box(*Text2);
    const size_t n = size_t(d.POS1);
    // A reference into 記, so each assignment below changes the item's own state.
    QString& state = ci.記[n];
    const QString typed = Text2->Text();

    // The state after a right answer at the second try, for results 1 and 2 alike.
    auto rightAtSecondTry = [&] {
        // A right answer at the second try keeps the state as it is: "1" stays "1", and "2" stays
        // "2".
        if (state == u"1")
            showInPane(*RichTextBox5, QStringLiteral("○　正解です。　『うろ覚えを維持』します。"));
        else if (state == u"2")
            showInPane(*RichTextBox5, QStringLiteral("○　正解です。　『完全記憶を維持』します。"));
        else
            unexpectedState(QStringLiteral("記(POS1)２="), state);
        if (!sentence) {
            raiseSubQuestionCount();
            // Kept at once: the item may be left without another pack.
            packItemRecord();
        }
        endSubQuestion();
    };

    if (code == judge::Exact) {
        完全テスト中 = false;
        うろテスト中 = false;
        if (wrongCount <= 1) {
            wrongCount = 0;
            // The count is raised before the state changes, so when "1" rises to "2" the single
            // pack below stores both.
            if (!sentence)
                raiseSubQuestionCount();
            bool packed = false;
            if (state == u"1") {
                showInPane(*RichTextBox5, QStringLiteral("○　正解です。　『完全記憶』にしました。"));
                state = QStringLiteral("2");
                packItemRecord();
                packed = true;
                startAnswerTimer();
            } else if (state == u"2") {
                showInPane(*RichTextBox5, QStringLiteral("○　正解です。　『完全記憶を維持』します。"));
                Text2->setText({});
                startAnswerTimer();
            } else {
                unexpectedState(sentence ? QStringLiteral("記(POS1)=") : QStringLiteral("記(POS1)１="), state);
            }
            // The raised count is kept at once: the item may be left without another pack.
            if (!sentence && !packed)
                packItemRecord();
            endSubQuestion();
        } else if (wrongCount == 2) {
            // wrongCount 2 means the second try; a third right answer is reported as unexpected.
            rightAtSecondTry();
        } else {
            unexpectedState(QStringLiteral("３回目の正解"), {});
        }
        return;
    }

    if (code == judge::Variant) {
        完全テスト中 = false;
        うろテスト中 = false;
        if (wrongCount <= 1) {
            // A sentence variant that is not accepted shows where it differs and rebuilds the box;
            // the try stays counted.
            if (sentence && !variantCountsAsCorrect(ci.judgeResult, ci.bracketStart[n])) {
                presentCode(code);
                prepareAnswerBox(box, ci.questionText, d.POS1);
            } else if (sentence) {
                // An accepted sentence variant at the first try rises like an exact answer, but
                // moves to the next sub-question directly, without endSubQuestion, and the owed
                // repetitions start again.
                if (state == u"1") {
                    showInPane(*RichTextBox5, QStringLiteral("◎　正解です。　『完全記憶』にしました。"));
                    state = QStringLiteral("2");
                    packItemRecord();
                } else if (state == u"2") {
                    showInPane(*RichTextBox5, QStringLiteral("◎　正解です。　『完全記憶を維持』します。"));
                } else {
                    unexpectedState(QStringLiteral("記(POS1)="), state);
                }
                d.POS1 = d.POS1 + 1;
                drillState.repsLeft = repeatCounts.repeatSentence;
                RichTextBox5->SetFocus();
                Text2->SetFocus();
            } else {
                // A word's variant keeps the question; the try stays counted.
                presentCode(code);
                Text2->setText({});
                stayOnQuestion = true;
                Text2->SetFocus();
            }
        } else if (wrongCount == 2) {
            rightAtSecondTry();
        } else {
            unexpectedState(QStringLiteral("３回目の正解　同意語"), {});
        }
        return;
    }

    if (code == judge::MissingFinalMark || code == judge::OtherFinalMark) {
        // A missing or wrong final mark does not use up the try.
        wrongCount = qMax(0, wrongCount - 1);
        showFinalMarkResult(code);
        return;
    }

    showInPane(*RichTextBox2, typed + QStringLiteral(" は正解ではありません。　試行数 = ") + Str((long long)wrongCount));
    if (sentence)
        prepareAnswerBox(box, ci.questionText, d.POS1);
    else
        Text2->setText({});
    // The first wrong try keeps the state. The second drops it to "0", ends the tests, packs the
    // record and enables Command1(0) again.
    if (wrongCount >= 2) {
        state = QStringLiteral("0");
        完全テスト中 = false;
        うろテスト中 = false;
        packItemRecord();
        showInPane(*RichTextBox5, QStringLiteral("『全然』に記憶状態を戻しました。"));
        Command1(0)->setEnabled(true);
        enableStepButtons();
    }
    RichTextBox5->SetFocus();
    stayOnQuestion = true;
    Text2->SetFocus();
}

void LEXA3::knownButNotTested()
{
    DrillItems& d = drillItems;
    CurrentItem& ci = currentItem;
    // Out of range, only the flags and focus below change.
    if (subQuestionInRange()) {
        const size_t n = size_t(d.POS1);
        const bool sentence = currentIsSentence();
        const QString& text = sentence ? ci.正[n] : ci.jpMeaning[n];
        // State "0" rises to "1" and is packed even when the text is empty; it moves on only when
        // there is text to show.
        if (ci.記[n] == u"0") {
            ci.記[n] = QStringLiteral("1");
            packItemRecord();
            if (!text.isEmpty()) {
                dispComment(*RichTextBox5,
                            sentence ? QStringLiteral("『うろ覚え』にしました。")
                                     : QStringLiteral("『うろ覚え』にしました。『 ") + text + QStringLiteral(" 』"),
                            QStringLiteral("down"));
                movePastKnownSubQuestion();
            }
        } else {
            // A known state is left as it is. buttonsAutoPlayOff runs whether or not there is
            // text, but without text POS1 stays.
            if (!text.isEmpty()) {
                showInPane(*RichTextBox5, QStringLiteral("『 ") + text + QStringLiteral("』：記憶状態の変化なし。"));
                movePastKnownSubQuestion();
            }
            buttonsAutoPlayOff();
        }
    }
    RichTextBox6->setText({});
    うろテスト中 = false;
    完全テスト中 = false;
    // The step that follows is to show the next sub-question: a flag left by an earlier answer (a synonym
    // keeps the question without a focus change) must not swallow it.
    stayOnQuestion = false;
    RichTextBox5->SetFocus();
    Text2->SetFocus();
}

void LEXA3::movePastKnownSubQuestion()
{
    DrillItems& d = drillItems;
    d.POS1 = d.POS1 + 1;
    // The answer timer starts only when the next sub-question is in range and still 全然.
    if (subQuestionInRange() && currentItem.記[size_t(d.POS1)] == u"0")
        startAnswerTimer();
}
