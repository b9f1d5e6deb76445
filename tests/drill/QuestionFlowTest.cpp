// The question flow on the real drill screen: finishing an item (answers, log, count), moving on, the
// memory filter, the end of the list, F2 on an earlier meaning, the display of known sub-questions, and
// which focus changes take a step of the dispatcher.
#include "DrillRun.h"

#include "platform/controls/ControlEvents.h"
#include "study/SharedTables.h"
#include "study/speech/SpeechTexts.h"
#include "study/state/AutoPlaySettings.h"
#include "study/state/StatisticsCounters.h"
#include "support/QtPrinting.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The panes join their lines with CR LF, so the expected pane texts below are built with it.
const QString crlf = QStringLiteral("\r\n");

// Builds a word row with no synonyms and the given meanings, each as its text and optionally its
// stored state. The item's own state defaults to "0" and the other two fields are fixed.
WordRow word(const QString& headword, const std::vector<Meaning>& meanings, const QString& itemState = "0")
{
    return {headword, "01", itemState, "00", wordRecord("", {}, meanings)};
}

// Fixture for the flow tests: runWords and runSentences start a drill on the given rows, and
// answer, moveOn, key, type and paste act on the real screen.
class QuestionFlow : public DrillRun {
protected:
    // The flow's part of F2, without the button's handler: the flag, the next sub-question, a step.
    void pressNextSubQuestion()
    {
        drillState.FK次小問 = true;
        // From the first meaning (1) this moves to the second, so in the F2 test the question
        // becomes 経営する.
        drillItems.POS1 = drillItems.POS1 + 1;
        f->stayOnQuestion = false;
        f->RichTextBox5->setText({});
        drillState.freshQuestion = true;
        // Focus goes to the question pane and then back to the answer box, so the active control
        // really changes. A SetFocus on the control already active takes no step, as the focus
        // test below shows.
        f->RichTextBox5->SetFocus();
        f->Text2->setText({});
        f->Text2->SetFocus();
    }
    // Three new words with one meaning each, so one correct answer finishes an item.
    const std::vector<WordRow> threeWords = {word("apple", {{"りんご"}}), word("bird", {{"鳥"}}), word("cat", {{"猫"}})};
};

TEST_F(QuestionFlow, TheFirstQuestionIsAskedAtStartAndAFinishedWordIsShownLoggedCountedAndLeft)
{
    runWords(threeWords);
    EXPECT_EQ(question(), "りんご");
    EXPECT_EQ(f->Label1->Caption(), "問題　高校DB");
    EXPECT_EQ(f->StatusBar1->Panels(2).Text(), "位置=1／3");
    EXPECT_EQ(f->StatusBar1->Panels(7).Text(), "練習回数 = 0");
    EXPECT_EQ(activeControl(), "Text2");
    EXPECT_TRUE(f->Command1(0)->isEnabled());

    answer("apple");
    EXPECT_TRUE(f->allAnswersShown);
    EXPECT_EQ(answers(), "apple" + crlf + "りんご");
    // With the only meaning answered, all answers show and these buttons stay disabled until the
    // next item is asked.
    for (int i : {0, 1, 2, 10})
        EXPECT_FALSE(f->Command1(i)->isEnabled()) << i;
    // Three log lines from element 1 (the first drill after start-up), the view ending with them.
    EXPECT_EQ(drillState.logCount, 3);
    EXPECT_EQ(drillState.practiceLog.mid(1, 3), (QStringList{"-------------- 0001 -------------", "apple", "りんご"}));
    // The log's scroll range matches the three lines just written.
    EXPECT_EQ(f->VScroll1->Max(), 3);
    EXPECT_TRUE(f->RichTextBox1->Text().endsWith("-------------- 0001 -------------" + crlf + "apple" + crlf + "りんご"));
    // reviewItem points at the item just finished.
    EXPECT_EQ(drillState.reviewItem, 1);
    EXPECT_EQ(activeControl(), "RichTextBox2");

    // A key in the answer pane moves on: the next item, its first meaning, the answer pane empty.
    moveOn();
    EXPECT_EQ(item(), 2);
    EXPECT_EQ(part(), 1);
    EXPECT_TRUE(drillItems.itemAsked[2]);
    EXPECT_EQ(question(), "鳥");
    EXPECT_EQ(answers(), "");
    EXPECT_EQ(f->StatusBar1->Panels(2).Text(), "位置=2／3");
    EXPECT_FALSE(drillState.学習完了);
    EXPECT_FALSE(f->allAnswersShown);
    EXPECT_EQ(activeControl(), "Text2");
    EXPECT_TRUE(f->Command1(1)->isEnabled());
    // The first meaning of a later item is raised too.
    answer("bird");
    // A correct answer raises the new meaning to うろ覚え, and the message names the meaning.
    EXPECT_EQ(message(), "○　正解です。『うろ覚え』にしました。『 鳥 』");
    // One count for each finished item: apple, then bird.
    EXPECT_EQ(drillState.practiceCounter, 2);
}

TEST_F(QuestionFlow, AFinishedSentenceShowsItsPartsWithTheirOptionalPartsAndComment)
{
    // The question stores its parts separated by ％, and the first part's answer carries a fourth
    // field. The typed answer without "that" is still accepted, and the finished text shows "(that
    // )".
    runSentences({{"500001", "0", "00",
                   sentenceRecord("次の日本文を英語にしなさい。％(1) 疲れた。％(2) 兄も。",
                                  {{"I think that I am tired.", 0, "0", "09130000"}, {"My brother is, too."}}, "「～も」は too。")},
                  {"500002", "0", "00", sentenceRecord("彼は走る。", {{"He runs."}})}});
    // For a sentence the status line adds its number to the position.
    EXPECT_EQ(f->StatusBar1->Panels(2).Text(), "位置=1／2 500001");
    EXPECT_EQ(f->Label1->Caption(), "問題　高校");
    EXPECT_EQ(question(), "次の日本文を英語にしなさい。" + crlf + "(1) 疲れた。" + crlf + "(2) 兄も。");
    answer("I think I am tired.");
    EXPECT_EQ(part(), 2);
    // After the first part, its state has risen to 1 and the second part is still at 0.
    EXPECT_EQ(states(), "10");
    answer("My brother is, too.");
    EXPECT_TRUE(drillState.学習完了);
    // The finished text keeps the raw question with ％, then one line per part, then the comment.
    // The log takes the same lines without the comment, hence four entries.
    EXPECT_EQ(f->sentenceAnswerText, "次の日本文を英語にしなさい。％(1) 疲れた。％(2) 兄も。" + crlf + "I think (that )I am tired." + crlf
                                         + "My brother is, too." + crlf + "「～も」は too。");
    EXPECT_EQ(f->answerPartCount, 2);
    EXPECT_EQ(drillState.practiceLog.mid(1, 4),
              (QStringList{"-------------- 0001 -------------", "次の日本文を英語にしなさい。％(1) 疲れた。％(2) 兄も。",
                           "I think (that )I am tired.", "My brother is, too."}));
    EXPECT_EQ(drillState.logCount, 4);
    // Sentence 500001 counts as 高校, as the sentence-range rule in the practice-count cases gives.
    EXPECT_EQ(statisticsCounters.回数文高校[0], 1);
    EXPECT_EQ(activeControl(), "RichTextBox2");
}

TEST_F(QuestionFlow, AClickIntoTheAnswerBoxMovesOnFromAFinishedItemAsAKeyInTheAnswerPaneDoes)
{
    runWords(threeWords);
    answer("apple");
    // The click moves focus from RichTextBox2 into the answer box, which changes the active
    // control and so takes a step.
    QTest::mouseClick(f->Text2->editor(), Qt::LeftButton);
    EXPECT_EQ(item(), 2);
    EXPECT_EQ(question(), "鳥");
    EXPECT_EQ(activeControl(), "Text2");
}

TEST_F(QuestionFlow, FocusThatReturnsWithoutAChangeOfTheActiveControlTakesNoStep)
{
    runWords(threeWords);
    answer("aple");
    type("app");
    // The show count, the shown answers and the typed text are saved, so the checks can prove that
    // none of the three focus returns below judged or showed anything.
    const int shows = drillState.itemShowCount;
    const QString wrong = answers();

    // A message box closing over the answer box.
    QTimer::singleShot(0, [] {
        QCoreApplication::processEvents();
        if (QWidget* box = QApplication::activeModalWidget())
            box->close();
    });
    // Parented to the drill window, so focus comes back over the answer box when it closes.
    QMessageBox note(QMessageBox::Information, QStringLiteral("Lumora"), QStringLiteral("x"), QMessageBox::Ok, f);
    note.exec();
    settle();
    // SetFocus on the active control.
    f->Text2->SetFocus();
    // The window deactivated and activated again.
    f->activateWindow();
    settle();

    EXPECT_EQ(box(), "app");
    EXPECT_EQ(answers(), wrong);
    // The wrong count left by the first answer is unchanged.
    EXPECT_EQ(f->wrongCount, 2);
    EXPECT_EQ(drillState.itemShowCount, shows);
    EXPECT_EQ(question(), "りんご");
}

TEST_F(QuestionFlow, AnItemWhoseSubQuestionsTheFilterPassesOverShowsItsAnswersUncounted)
{
    // Memory mode "2" is set before the run starts, so the filter already applies to the first
    // item picked.
    practiceConditions.condMemoryMode = "2";
    // All items are at state "1". Apple's and cat's meanings are at 1, while bird's two meanings
    // have no stored state.
    runWords({word("apple", {{"りんご", "1"}}, "1"), word("bird", {{"鳥"}, {"小鳥"}}, "1"), word("cat", {{"猫", "1"}}, "1")});
    answer("apple");
    EXPECT_EQ(drillItems.itemPracticeCount[1], 1);
    moveOn();
    EXPECT_EQ(item(), 2);
    // No sub-question of bird passes the filter, so no record is asked from it.
    EXPECT_FALSE(f->nextRecordFound);
    EXPECT_TRUE(f->allAnswersShown);
    EXPECT_FALSE(drillState.学習完了);
    EXPECT_EQ(question(), "");
    // Bird's meanings are joined by two spaces. It is neither counted nor logged: its count stays
    // 0, the run counter keeps apple's 1, and the log keeps apple's three lines.
    EXPECT_EQ(answers(), "bird" + crlf + "鳥  小鳥");
    EXPECT_EQ(drillItems.itemPracticeCount[2], 0);
    EXPECT_EQ(drillState.practiceCounter, 1);
    EXPECT_EQ(drillState.logCount, 3);
    EXPECT_EQ(activeControl(), "RichTextBox2");
    moveOn();
    EXPECT_EQ(item(), 3);
    EXPECT_EQ(question(), "猫");
    // Cat's meaning is known, so the note box shows.
    EXPECT_TRUE(f->RichTextBox6->Visible());
}

TEST_F(QuestionFlow, AnInvalidStoredFilterShowsTheSubQuestionAndSaysSo)
{
    runWords({word("apple", {{"りんご"}}), word("bird", {{"鳥"}, {"小鳥"}}), word("cat", {{"猫"}})});
    // Set after start-up, so the first item is asked normally and only the judging of bird meets
    // the invalid mode.
    practiceConditions.condMemoryMode = "7";
    answer("apple");
    moveOn();
    EXPECT_EQ(question(), "鳥");
    answer("bird");
    // The error names the item's English, and the next sub-question is still asked.
    EXPECT_EQ(dialogs->messages(), QStringList{"Stop32 ﾃﾞｰﾀｴﾗｰ:" + drillItems.itemEnglish[2]});
    EXPECT_EQ(question(), "小鳥");
    EXPECT_FALSE(f->filterUnmatched);
    EXPECT_EQ(activeControl(), "Text2");
    answer("bird");
    EXPECT_TRUE(drillState.学習完了);
    // The second answer raises no second message.
    EXPECT_EQ(dialogs->messages().size(), 1);
}

// One end-of-list case: the answers queued for the two questions, and whether the drill ends.
struct EndOfList {
    const char* name;
    QList<int> answers;  // to "最後まで終了しました。…" and "終了しますか？"
    bool ended;
};

// Lets gtest print a case by its name.
void PrintTo(const EndOfList& e, std::ostream* os) { *os << e.name; }

class TheEndOfTheList : public QuestionFlow, public ::testing::WithParamInterface<EndOfList> {};

TEST_P(TheEndOfTheList, AsksWhetherToStartAgainOrToEnd)
{
    const EndOfList& c = GetParam();
    runWords({word("apple", {{"りんご"}}), word("bird", {{"鳥"}})});
    answer("apple");
    moveOn();
    answer("bird");
    // Queued before the step that reaches the end, since both questions are asked inside that
    // step.
    for (int a : c.answers)
        dialogs->queueAnswer(a);
    moveOn();
    QStringList expected{"最後まで終了しました。最初から再開しますか。"};
    // The second question follows only a No to the first.
    if (c.answers.size() > 1)
        expected << "終了しますか？";
    EXPECT_EQ(dialogs->messages(), expected);
    EXPECT_EQ(f->終了3, c.ended);
    if (c.ended) {
        // The end handler ran: the run's hooks are gone, no further item was made current, and the save
        // recorded the last item as the run's final one.
        EXPECT_FALSE(drillMessagePane);
        EXPECT_EQ(item(), 2);
        EXPECT_EQ(programEnds, 1);
    } else {
        // The first item again, known now: its record carries the rise.
        EXPECT_EQ(item(), 1);
        EXPECT_EQ(question(), "りんご");
        EXPECT_EQ(states(), "1");
        // The first meaning, now at state 1, starts the うろ test, as a known meaning does at start.
        EXPECT_TRUE(f->うろテスト中);
        EXPECT_EQ(activeControl(), "Text2");
    }
}

// Each test name comes from its case's name field.
INSTANTIATE_TEST_SUITE_P(
    QuestionFlow, TheEndOfTheList,
    ::testing::Values(EndOfList{"YesStartsAgain", {platform::mb::Yes}, false},
                      EndOfList{"NoThenNoStartsAgain", {platform::mb::No, platform::mb::No}, false},
                      EndOfList{"NoThenYesEndsTheDrill", {platform::mb::No, platform::mb::Yes}, true}),
    [](const ::testing::TestParamInfo<EndOfList>& info) { return std::string(info.param.name); });

TEST_F(QuestionFlow, F2OnAnEarlierMeaningLeavesTheItemUncountedButKeepsTheLaterMeaningsCount)
{
    runWords({word("run", {{"走る"}, {"経営する"}}), word("sit", {{"座る"}})});
    // F2 on the first meaning moves on to the second without answering the first.
    pressNextSubQuestion();
    EXPECT_EQ(question(), "経営する");
    EXPECT_TRUE(drillState.FK次小問);
    // Typed keys would clear the flag; a pasted answer leaves it.
    paste("run");
    // The pasted answer finishes the second meaning and with it the item, and the step moves on to
    // sit.
    EXPECT_EQ(item(), 2);
    EXPECT_EQ(question(), "座る");
    // Only the second meaning's entry changed. The item count, the run counter and review all
    // ignore the item because F2 skipped an earlier meaning.
    EXPECT_EQ(record(1), "||000走る^101経営する^|");
    EXPECT_EQ(drillItems.itemPracticeCount[1], 0);
    EXPECT_EQ(drillState.practiceCounter, 0);
    EXPECT_FALSE(f->countsForReview);
    // The flag is cleared once the item is left.
    EXPECT_FALSE(drillState.FK次小問);
}

class NotRaised : public QuestionFlow, public ::testing::WithParamInterface<bool> {};

TEST_P(NotRaised, AnAnswerShownWithF1OrGivenAfterTheTargetTime)
{
    runWords(threeWords);
    (GetParam() ? f->answerRevealed : f->timeOver) = true;
    answer("apple");
    // A correct answer under either flag finishes the item but keeps the meaning at 0.
    EXPECT_EQ(states(), "0");
    EXPECT_EQ(record(1), "||001りんご^|");
    EXPECT_TRUE(drillState.学習完了);
}

INSTANTIATE_TEST_SUITE_P(QuestionFlow, NotRaised, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "AnswerRevealed" : "TimeOver");
                         });

TEST_F(QuestionFlow, AKnownSubQuestionShowsItsRulesAndTheNextNewOneHidesThem)
{
    // Meanings stored at 1, at 2 and new. The first starts a うろ test, and the note states its
    // rules.
    runWords({word("run", {{"走る", "1"}, {"経営する", "2"}, {"流れる"}}), word("sit", {{"座る"}})});
    EXPECT_TRUE(f->RichTextBox6->Visible());
    EXPECT_EQ(f->RichTextBox6->Text(), "小問Ｎｏ.1" + crlf + "記憶状態（現在『うろ』）を変化させます。" + crlf + crlf
                                           + "１回目で正解すれば『完全』記憶に変更、" + crlf + "２回目で正解すれば不変、" + crlf
                                           + "２回以上間違えば『全然』に変更します。");
    EXPECT_TRUE(f->うろテスト中);
    // During a test Command1(0) is disabled and Command1(10) is enabled.
    EXPECT_FALSE(f->Command1(0)->isEnabled());
    EXPECT_TRUE(f->Command1(10)->isEnabled());
    answer("run");
    // Correct at the first try, the first meaning rises to 2. The second meaning, stored at 2,
    // starts a 完全 test.
    EXPECT_EQ(question(), "経営する");
    EXPECT_TRUE(f->完全テスト中);
    EXPECT_FALSE(f->うろテスト中);
    EXPECT_TRUE(f->RichTextBox6->Text().startsWith("小問Ｎｏ.2" + crlf + "記憶状態（現在『完全』）を変化させます。"));
    answer("run");
    EXPECT_EQ(question(), "流れる");
    // The new third meaning hides the note, ends the test and enables the buttons listed below.
    EXPECT_FALSE(f->RichTextBox6->Visible());
    EXPECT_FALSE(f->完全テスト中);
    for (int i : {0, 1, 2, 3, 5, 6, 7, 8, 9, 10})
        EXPECT_TRUE(f->Command1(i)->isEnabled()) << i;
    // Split to set the two known meanings apart from the new one: 1 rose to 2, 2 stayed at 2, and
    // the third is still 0.
    EXPECT_EQ(states(), "22" "0");
}

TEST_F(QuestionFlow, F11DuringATestRaisesA全然SubQuestionOrLeavesAKnownOneAndMovesOn)
{
    runWords({word("run", {{"走る"}, {"経営する", "2"}, {"流れる"}}), word("sit", {{"座る"}})});
    // A test flag left over a new sub-question: F11 raises it and says so with the meaning.
    f->うろテスト中 = true;
    // F11 raises the first meaning to 1 and the step moves to the second, which is stored at 2 and
    // so starts a 完全 test.
    key(Qt::Key_F11);
    EXPECT_EQ(message(), "『うろ覚え』にしました。『 走る 』");
    EXPECT_EQ(record(1), "||100走る^200経営する^000流れる^|");
    EXPECT_EQ(question(), "経営する");
    EXPECT_TRUE(f->完全テスト中);
    // On a known one only the note, and on.
    key(Qt::Key_F11);
    // A known meaning keeps its state, so the states read 1, 2, 0.
    EXPECT_EQ(message(), "『 経営する』：記憶状態の変化なし。");
    EXPECT_EQ(states(), "120");
    EXPECT_EQ(question(), "流れる");
    EXPECT_FALSE(f->完全テスト中);
    EXPECT_EQ(activeControl(), "Text2");
}

TEST_F(QuestionFlow, F11AfterASynonymOfAKnownWordStillMovesOn)
{
    // An item at state "1" with the synonym "dash" and two known meanings.
    runWords({{"run", "01", "1", "00", wordRecord("", {"dash"}, {{"走る", "1"}, {"経営する", "1"}})}, word("sit", {{"座る"}})});
    // Answering with the synonym leaves the first meaning asked.
    answer("dash");
    EXPECT_EQ(question(), "走る");
    // F11 still moves on to the second meaning.
    key(Qt::Key_F11);
    EXPECT_EQ(part(), 2);
    EXPECT_EQ(question(), "経営する");
}

TEST_F(QuestionFlow, ShiftZeroAndTheTildeKeyTypeAFullWidthTildeAtTheCaret)
{
    runWords(threeWords);
    type("ab");
    key(Qt::Key_Left);
    // With the caret between a and b, Shift+0 inserts the full-width tilde and leaves the caret
    // after it.
    key(Qt::Key_0, Qt::ShiftModifier);
    EXPECT_EQ(box(), "a～b");
    EXPECT_EQ(f->Text2->SelStart(), 2);
    // The half-width tilde is not typed.
    type("~");
    EXPECT_EQ(box(), "a～b");
    // The "^ ~" key of a Japanese keyboard, as the window system gives it.
    QKeyEvent tilde(QEvent::KeyPress, Qt::Key_AsciiTilde, Qt::ShiftModifier, 21, 0, 0, "~");
    QApplication::sendEvent(f->Text2->editor(), &tilde);
    EXPECT_EQ(box(), "a～～b");
    // The native key inserts one more full-width tilde, and the caret moves to 3.
    EXPECT_EQ(f->Text2->SelStart(), 3);
}

TEST_F(QuestionFlow, KeysDuringTheAutomaticPlayOrTheLoadingWindowJudgeNothing)
{
    runWords(threeWords);
    autoPlaySettings.autoPlayOn = true;
    // With automatic play on, even the correct answer judges nothing.
    answer("apple");
    // The loading window is flagged before automatic play is turned off, so the second answer
    // meets only the loading window.
    drillState.loadingShown = true;
    autoPlaySettings.autoPlayOn = false;
    answer("apple");
    // Neither answer was judged: no wrong count, no rise, and the item is not finished.
    EXPECT_EQ(f->wrongCount, 0);
    EXPECT_EQ(states(), "0");
    EXPECT_FALSE(drillState.学習完了);
}

TEST_F(QuestionFlow, AKeyWithTheSubQuestionOutsideItsListsJudgesNothing)
{
    runWords(threeWords);
    // Below 1, far above the item's single meaning, and negative.
    for (int outside : {0, 21, -3}) {
        SCOPED_TRACE(outside);
        drillItems.POS1 = outside;
        // The answer is given both without and with a うろ test running, and the record must stay as
        // built each time.
        answer("apple");
        f->うろテスト中 = true;
        answer("apple");
        // Reset so the next outside value starts without the test flag.
        f->うろテスト中 = false;
        EXPECT_EQ(f->wrongCount, 0);
        EXPECT_EQ(record(1), wordRecord("", {}, {{"りんご"}}));
    }
}

}  // namespace
