// Putting the current sub-question before the learner, and showing all answers of the current item.
#include "drill/LEXA3.h"

#include "drill/QuestionTexts.h"
#include "study/items/AnswerBox.h"
#include "study/items/CommentDisplay.h"
#include "study/items/ItemRecords.h"
#include "study/state/CurrentItem.h"
#include "study/state/DrillItems.h"
#include "study/state/DrillState.h"
#include "study/state/PracticeConditions.h"
#include "study/state/SpeechState.h"

using namespace platform;

namespace {

const QString crlf = QStringLiteral("\r\n");

}  // namespace

// The sub-question shown is POS1, but every array is read at n, which falls back to slot 0 when
// subQuestionInRange fails. A sentence item shows its whole question text and the item's practice
// count. A word item shows only the meaning of sub-question n and that sub-question's own count,
// and each such show adds one to itemShowCount, which findNextSubQuestion reads.
void LEXA3::showQuestion()
{
    DrillItems& d = drillItems;
    DrillState& st = drillState;
    CurrentItem& ci = currentItem;
    st.shownItem = d.curItem;
    showQuestionSource();
    tryCount = 0;

    const bool inRange = subQuestionInRange();
    const size_t n = inRange ? size_t(d.POS1) : 0;
    if (currentIsSentence()) {
        dispComment(*RichTextBox4, ci.questionText, QStringLiteral("top"));
        RichTextBox2->setText({});
        StatusBar1->Panels(7).setText(QStringLiteral("練習回数 = ")
                                      + QString::number(d.itemPracticeCount[size_t(d.curItem)]));
        AnswerBoxOf<TextBox> box(*Text2);
        prepareAnswerBox(box, ci.questionText, d.POS1);
        Text2->SetFocus();
    } else {
        st.itemShowCount = st.itemShowCount + 1;
        // A meaning is plain text: no colour is carried over from an earlier question's markup.
        clearFormatting(*RichTextBox4);
        RichTextBox4->setText(ci.jpMeaning[n]);
        StatusBar1->Panels(7).setText(QStringLiteral("練習回数 = ") + QString::number(ci.小問回数[n]));
        Text2->setText({});
    }

    RichTextBox6->hide();
    const QString& state = ci.記[n];
    // A sub-question in state "1" or "2" is put under test: F1 (index 0) is disabled, F11 (index
    // 10) enabled and the answer timer stopped. "1" raises うろテスト中 and "2" raises 完全テスト中.
    if (state == u"1" || state == u"2") {
        Command1(0)->setEnabled(false);
        Command1(10)->setEnabled(true);
        dispComment(*RichTextBox6, knownRuleText(state, d.POS1), QString());
        RichTextBox6->show();
        RichTextBox2->setText({});
        (state == u"1" ? うろテスト中 : 完全テスト中) = true;
        wrongCount = 0;
        Timer1->setEnabled(false);
    } else {
        // buttonsAutoPlayOff re-enables every button except index 4. This includes F1, which an
        // earlier test may have disabled, and it puts back the F8 caption.
        うろテスト中 = false;
        完全テスト中 = false;
        buttonsAutoPlayOff();
    }
}

// allAnswersShown makes the next Text2_GotFocus move on to the next item. disableStepButtons turns
// off F2, F3 and F11 while the answers are up.
void LEXA3::showAnswers()
{
    DrillItems& d = drillItems;
    CurrentItem& ci = currentItem;
    allAnswersShown = true;
    disableStepButtons();
    RichTextBox4->setText({});
    Picture1->Cls();
    drillState.shownItem = d.curItem;

    if (currentIsSentence()) {
        QString displayLines, plainLines;
        // answerPartCount must be set here, before composeSentenceAnswerAndSpeak passes it to
        // speechQA.
        answerPartCount = sentenceAnswerLines(ci, displayLines, plainLines);
        composeSentenceAnswerAndSpeak(displayLines, plainLines, 1);
        dispComment(*RichTextBox2, sentenceAnswerText, QStringLiteral("down"));
    } else {
        composeWordAnswer();
        // Without this, the dispatcher would restart the answer timer when the focus comes back.
        drillState.freshQuestion = false;
        dispComment(*RichTextBox2, displayText, QStringLiteral("down"));
    }
    Timer1->setEnabled(false);
}

// Clearing arraySPEECH first keeps entries from an earlier item out of the speech. times is passed
// straight to SPEECH: showAnswers passes 1 and the finished-item path passes 2.
void LEXA3::composeSentenceAnswerAndSpeak(const QString& displayLines, QString plainLines, int times)
{
    CurrentItem& ci = currentItem;
    sentenceAnswerText = ci.questionText + displayLines;
    if (!ci.curComment.isEmpty())
        sentenceAnswerText += crlf + ci.curComment;
    speechState.arraySPEECH.fill(QString());
    speechQA(plainLines, ci.questionText, answerPartCount);
    speechComment(ci.curComment);
    SPEECH(times);
}

// The synonym lines are also returned on their own, so a caller can write them to the practice log
// without the answer and note.
QString LEXA3::composeWordAnswer()
{
    const CurrentItem& ci = currentItem;
    const QString lines = buildSynonymLines();
    displayText = ci.curAnswer + ci.pronNote + crlf + lines;
    if (!ci.curComment.isEmpty())
        displayText += crlf + ci.curComment;
    return lines;
}

QString LEXA3::buildSynonymLines()
{
    CurrentItem& ci = currentItem;
    const QString lines = synonymLines(ci);
    // Without a pronunciation, the note left by an earlier item is cleared, because
    // composeWordAnswer appends pronNote regardless.
    if (ci.curPron.isEmpty())
        ci.pronNote.clear();
    else
        makePronunciationNote(ci.curPron);
    return lines;
}

void LEXA3::showQuestionSource()
{
    const DrillItems& d = drillItems;
    const int item = d.curItem;
    // This check admits index 0, unlike the 1-to-maxItems checks elsewhere. The caption keeps its
    // old text when questionSourceCaption yields no value.
    if (item < 0 || item > DrillItems::maxItems)
        return;
    if (const auto caption = questionSourceCaption(d.文単熟[size_t(item)], d.itemEnglish[size_t(item)],
                                                   practiceConditions.中高専))
        Label1->setCaption(*caption);
}
