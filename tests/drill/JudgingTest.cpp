// Judging typed answers on the real drill screen: new words and sentences (repetitions, the rise to
// うろ覚え, the marks and variants of sentences), known sub-questions (two tries, the fall-back), the
// keys of the answer box, and what the panes, states, records and counts show after each scenario.
#include "DrillRun.h"

#include "study/SharedTables.h"
#include "study/items/CommentDisplay.h"
#include "study/state/StatisticsCounters.h"
#include "support/QtPrinting.h"

#include <gtest/gtest.h>

namespace {

// Pane texts end lines with CR LF, so expected texts are built with it.
const QString crlf = QStringLiteral("\r\n");
const QString notRight = QStringLiteral(" は正解ではありません。");
// The plain right-answer message, shown when the memory state is not raised.
const QString right = QStringLiteral("○　正解です。") + crlf;

// A new word: wordRecord("", {}, {{"りんご"}}) builds "||000りんご^|", with state 0 and count 00 before
// the meaning.
const QString apple = wordRecord("", {}, {{"りんご"}});
// The same meaning in state 1 ("||100りんご^|"), the state a right answer raises to 2.
const QString appleKnown = wordRecord("", {}, {{"りんご", "1"}});
// State 2, the state that two wrong tries send back to 0.
const QString appleFull = wordRecord("", {}, {{"りんご", "2"}});
const QString pommeApple = wordRecord("", {"pomme"}, {{"りんご"}});
// Builds "これはペンです。|000014This is a pen.00000000^|": hint 00, state 0, answer length 014, the
// answer, then the eight mark characters.
const QString pen = sentenceRecord("これはペンです。", {{"This is a pen."}});
const QString penKnown = sentenceRecord("これはペンです。", {{"This is a pen.", 0, "1"}});

// The characters of a pane drawn in the highlight colour.
QString highlighted(platform::RichTextBox* pane)
{
    // Tests one character at a time by selecting it and comparing its selection colour with the
    // highlight colour.
    const QString text = pane->Text();
    QString out;
    for (int i = 0; i < text.size(); ++i) {
        pane->setSelStart(i);
        pane->setSelLength(1);
        if (pane->SelColor() == highlightColour())
            out += text[i];
    }
    // Puts the selection start back at the beginning once the scan is done.
    pane->setSelStart(0);
    return out;
}

class Judging : public DrillRun {
protected:
    void SetUp() override
    {
        DrillRun::SetUp();
        // Runs after DrillRun::SetUp, so the repeat counts of 1 are already in place when the
        // tables are filled.
        fillSharedTables();
    }
    // The drill on one word "apple" (or one sentence "500001") with this record, and a second item after it.
    LEXA3* runOn(bool sentence, const QString& record)
    {
        // The sentence numbers stay in the 5 range that runSentences draws from.
        if (sentence)
            return runSentences(
                {{"500001", "0", "00", record}, {"500009", "0", "00", sentenceRecord("彼は走る。", {{"He runs."}})}});
        return runWords({{"apple", "01", "0", "00", record}, {"zebra", "01", "0", "00", wordRecord("", {}, {{"しまうま"}})}});
    }
};

// One scenario on the first item: the answers typed, then the panes, the item's states and record, and
// whether it was finished (and so counted).
struct Scenario {
    const char* name;
    bool sentence;
    QString record;
    // Applied to both repeatWord and repeatSentence before the run starts.
    int repeat;  // repeatWord or repeatSentence
    // Typed and entered one after another, each replacing the box's text.
    QStringList typed;
    // The message pane, answer pane, answer box, states string and item 1's record expected after
    // the last answer.
    QString message, answers, box, states, recordAfter;
    bool finished;
};

// Lets gtest print a failing case by its name rather than by the struct's bytes.
void PrintTo(const Scenario& s, std::ostream* os) { *os << s.name; }

class Scenarios : public Judging, public ::testing::WithParamInterface<Scenario> {};

TEST_P(Scenarios, PanesStatesRecordAndCounts)
{
    const Scenario& c = GetParam();
    // Repeat counts are set before runOn, so the drill starts with them.
    repeatCounts.repeatWord = c.repeat;
    repeatCounts.repeatSentence = c.repeat;
    runOn(c.sentence, c.record);
    for (const QString& typed : c.typed)
        answer(typed);
    EXPECT_EQ(message(), c.message);
    EXPECT_EQ(answers(), c.answers);
    EXPECT_EQ(box(), c.box);
    EXPECT_EQ(states(), c.states);
    EXPECT_EQ(record(1), c.recordAfter);
    // Even a finished item stays current, since moving on needs Enter in the answer pane.
    EXPECT_EQ(item(), 1);
    // A finished item shows all its answers and moves the focus to the answer pane; an unfinished
    // one keeps the focus in the answer box.
    EXPECT_EQ(drillState.学習完了, c.finished);
    EXPECT_EQ(f->allAnswersShown, c.finished);
    EXPECT_EQ(activeControl(), c.finished ? "RichTextBox2" : "Text2");
    // A finished item is counted once: the item, the run and this month's 高校 counts.
    const int counted = c.finished ? 1 : 0;
    // A finished item adds one to its own count, the run's counter, the month's 高校 total and the
    // word or sentence total.
    EXPECT_EQ(drillItems.itemPracticeCount[1], counted);
    EXPECT_EQ(drillState.practiceCounter, counted);
    EXPECT_EQ(statisticsCounters.回数高校[0], counted);
    EXPECT_EQ(c.sentence ? statisticsCounters.回数文高校[0] : statisticsCounters.回数単熟高校[0], counted);
}

// Shown when a new word rises to うろ覚え, with the meaning in brackets; sentences get the variant
// without it.
const QString raised = QStringLiteral("○　正解です。『うろ覚え』にしました。『 りんご 』");
const QString raisedSentence = QStringLiteral("○　正解です。　『うろ覚え』にしました。");

// Traced example: with repeat 2, a wrong try and then a right one leave one practice owed and the
// record unchanged; a third right answer finishes the word as "||001りんご^|", counted once but not
// raised.
INSTANTIATE_TEST_SUITE_P(
    NewItems, Scenarios,
    ::testing::Values(
        Scenario{"WordRightAtOnce", false, apple, 1, {"apple"}, raised, "apple" + crlf + "りんご", "", "1",
                 "||101りんご^|", true},
        Scenario{"WordWrongThenRightWithTwoRepetitionsOwed", false, apple, 2, {"aple", "apple"},
                 "あと 1 回練習して下さい。", "", "", "0", apple, false},
        Scenario{"WordWrongThenRightTwice", false, apple, 2, {"aple", "apple", "apple"}, right,
                 "apple" + crlf + "りんご", "", "0", "||001りんご^|", true},
        Scenario{"SynonymUsesTheTryAndNamesTheHeadword", false, pommeApple, 1, {"pomme"}, "",
                 "pomme も正解ですが、" + crlf + "apple を覚えてください。", "", "0", pommeApple, false},
        Scenario{"SynonymThenHeadwordIsNotRaised", false, pommeApple, 1, {"pomme", "apple"}, right,
                 "apple" + crlf + " ( ＝ pomme )" + crlf + "りんご", "", "0", "|pomme^|001りんご^|", true},
        Scenario{"SecondMeaningOfAVisitIsNotRaised", false, wordRecord("", {}, {{"りんご"}, {"リンゴの木"}}), 1,
                 {"apple", "apple"}, right, "apple" + crlf + "りんご  リンゴの木", "", "10",
                 "||101りんご^001リンゴの木^|", true},
        Scenario{"PronunciationSynonymAndCommentInTheAnswers", false, wordRecord("ァa′pple", {"pomme"}, {{"りんご"}}, "果物。"),
                 1, {"apple"}, raised,
                 "apple  アクセント注意［ a′pple ］" + crlf + " ( ＝ pomme )" + crlf + "りんご" + crlf + "果物。", "", "1",
                 "ァa′pple|pomme^|101りんご^|果物。", true},
        Scenario{"SentenceRightAtOnce", true, pen, 1, {"This is a pen."}, raisedSentence,
                 "これはペンです。" + crlf + "This is a pen.", "", "1", "これはペンです。|001014This is a pen.00000000^|", true},
        Scenario{"FinalMarkMissingGivesTheAnswerBack", true, pen, 1, {"This is a pen"}, "",
                 "This is a pen" + notRight + crlf + "終止符\"．\"がありません。", "This is a pen", "0", pen, false},
        Scenario{"FinalMarkMissingThenRightIsNotRaised", true, pen, 1, {"This is a pen", "This is a pen."}, right,
                 "これはペンです。" + crlf + "This is a pen.", "", "0", pen, true},
        Scenario{"WrongFinalMarkKeepsAnswerAndMessage", true, sentenceRecord("それはペンですか。", {{"Is it a pen?"}}), 1,
                 {"Is it a pen."}, "", "Is it a pen." + notRight, "Is it a pen.", "0",
                 sentenceRecord("それはペンですか。", {{"Is it a pen?"}}), false},
        Scenario{"VariantCountsAfterAWrongTry", true,
                 sentenceRecord("私は学生です。", {{"I am a student.", 0, "0", "000001000105001"}}), 1,
                 {"I a student.", "I'm a student."}, QStringLiteral("◎　正解です。") + crlf,
                 "私は学生です。" + crlf + "I am a student.", "I'm a student.", "0",
                 sentenceRecord("私は学生です。", {{"I am a student.", 0, "0", "000001000105001"}}), true},
        Scenario{"DesignatedSynonymIsAcceptedNotCounted", true,
                 sentenceRecord("彼はとても背が高い。", {{"He is very tall.", 0, "0", "00000001071002so"}}), 1,
                 {"He is so tall."}, "", "He is so tall. も正解ですが、" + crlf + "He is very tall. を覚えてください。", "", "0",
                 sentenceRecord("彼はとても背が高い。", {{"He is very tall.", 0, "0", "00000001071002so"}}), false},
        Scenario{"ErrorCorrectionQuestion", true,
                 sentenceRecord("次の英文に誤りがあれば訂正しなさい。％％She [have] a cat.", {{"She has a cat."}}), 1,
                 {"She has a cat."}, raisedSentence,
                 "次の英文に誤りがあれば訂正しなさい。" + crlf + crlf + "She have a cat." + crlf + "She has a cat.", "", "1",
                 "次の英文に誤りがあれば訂正しなさい。％％She [have] a cat.|001014She has a cat.00000000^|", true}),
    [](const ::testing::TestParamInfo<Scenario>& info) { return std::string(info.param.name); });

// Known items get their own paths: state 1 answered right rises to 2, two wrong tries on state 2
// fall back to "||000りんご^|", and the item is then drilled as new, with no rise.
INSTANTIATE_TEST_SUITE_P(
    KnownItems, Scenarios,
    ::testing::Values(
        Scenario{"VagueRightAtOnce", false, appleKnown, 1, {"apple"}, "○　正解です。　『完全記憶』にしました。",
                 "apple" + crlf + "りんご", "", "2", "||201りんご^|", true},
        Scenario{"VagueWrongOnce", false, appleKnown, 1, {"aple"}, "", "aple は正解ではありません。　試行数 =  1", "", "1",
                 appleKnown, false},
        Scenario{"VagueWrongThenRight", false, appleKnown, 1, {"aple", "apple"}, "○　正解です。　『うろ覚えを維持』します。",
                 "apple" + crlf + "りんご", "", "1", "||101りんご^|", true},
        Scenario{"MemorisedRightAtOnceKeepsItsRaisedCount", false, appleFull, 1, {"apple"},
                 "○　正解です。　『完全記憶を維持』します。", "apple" + crlf + "りんご", "", "2", "||201りんご^|", true},
        Scenario{"MemorisedWrongTwiceFallsBack", false, appleFull, 1, {"x", "y"}, "『全然』に記憶状態を戻しました。",
                 "y は正解ではありません。　試行数 =  2", "", "0", apple, false},
        Scenario{"MemorisedWrongTwiceThenDrilledAsNewWithoutARise", false, appleFull, 1, {"x", "y", "apple"}, right,
                 "apple" + crlf + "りんご", "", "0", "||001りんご^|", true},
        Scenario{"SynonymAtTheFirstTryUsesIt", false, wordRecord("", {"pomme"}, {{"りんご", "1"}}), 1, {"pomme", "apple"},
                 "○　正解です。　『うろ覚えを維持』します。", "apple" + crlf + " ( ＝ pomme )" + crlf + "りんご", "", "1",
                 "|pomme^|101りんご^|", true},
        Scenario{"FinalMarkMissingDoesNotUseTheTry", true, penKnown, 1, {"This is a pen", "This is a pen."},
                 "○　正解です。　『完全記憶』にしました。", "これはペンです。" + crlf + "This is a pen.", "", "2",
                 "これはペンです。|002014This is a pen.00000000^|", true},
        Scenario{"SentenceWrongFinalMarkKeepsAnswerAndMessage", true,
                 sentenceRecord("それはペンですか。", {{"Is it a pen?", 0, "2"}}), 1, {"Is it a pen."}, "",
                 "Is it a pen." + notRight, "Is it a pen.", "2", sentenceRecord("それはペンですか。", {{"Is it a pen?", 0, "2"}}),
                 false}),
    [](const ::testing::TestParamInfo<Scenario>& info) { return std::string(info.param.name); });

TEST_F(Judging, TheTypedFinalMarkIsHighlightedAndTheNextAnswerStillJudged)
{
    runOn(true, sentenceRecord("それはペンですか。", {{"Is it a pen?"}}));
    answer("Is it a pen.");
    // Only the wrong final mark is coloured, and the try counts as wrong.
    EXPECT_EQ(highlighted(f->RichTextBox2), ".");
    EXPECT_EQ(f->wrongCount, 1);
    EXPECT_EQ(question(), "それはペンですか。");
    // The question stays, so a second answer to the same item is still judged and can finish it.
    answer("Is it a pen?");
    EXPECT_EQ(message(), right);
    EXPECT_TRUE(drillState.学習完了);
}

TEST_F(Judging, OneBlankDifferenceIsHighlightedWithItsNeighboursWithinTheTypedText)
{
    runOn(true, sentenceRecord("おはよう。", {{"Good morning."}}));
    // An extra blank is highlighted together with the characters on each side of it, as "G o"; a
    // missing letter highlights only the character typed at that point, "n".
    const std::pair<QString, QString> cases[] = {
        {"G ood morning.", "G o"}, {"Good mor ning.", "r n"}, {"Good morning .", "g ."}, {"Good mornng.", "n"}};
    for (const auto& [typed, marked] : cases) {
        SCOPED_TRACE(typed.toStdString());
        answer(typed);
        EXPECT_EQ(answers(), typed + notRight);
        EXPECT_EQ(highlighted(f->RichTextBox2), marked);
        // A wrong answer empties the answer box.
        EXPECT_EQ(box(), "");
    }
}

TEST_F(Judging, EnterOnTheHintAloneJudgesNothingAndPutsTheHintBack)
{
    runOn(true, sentenceRecord("これはペンです。", {{"This is a pen.", 5}}));
    // A hint of 5 fills the box with the answer's first five characters.
    EXPECT_EQ(box(), "This ");
    // Enter on the unchanged hint judges nothing, and the caret ends after the hint.
    enter();
    EXPECT_EQ(box(), "This ");
    EXPECT_EQ(f->Text2->SelStart(), 5);
    EXPECT_EQ(answers(), "");
    EXPECT_EQ(f->wrongCount, 0);
    // "Th" is shorter than the hint, and the box returns to the hint with no wrong try counted.
    answer("Th");
    EXPECT_EQ(box(), "This ");
    EXPECT_EQ(f->wrongCount, 0);
    // An empty box on a word judges nothing either.
    f->Text2->setText("   ");
    // Blanks alone count as empty and are not judged.
    enter();
    EXPECT_EQ(f->wrongCount, 0);
}

TEST_F(Judging, BlanksAreTidiedBeforeJudging)
{
    runOn(true, sentenceRecord("はい、そうです。", {{"Yes, it is."}}));
    // Leading, trailing, repeated blanks and the blank before the comma are tidied away, so the
    // paste is judged right at once and raised.
    paste("  Yes ,  it   is. ");
    EXPECT_EQ(message(), QStringLiteral("○　正解です。　『うろ覚え』にしました。"));
}

// Keys-down counted since the question was shown.
int stopRequests()
{
    // Counts the "Stop" calls recorded for the character; run() clears those records, so only
    // calls made since the question was shown count.
    int n = 0;
    for (const auto& call : DrillRun::character()->calls)
        n += call.op == "Stop";
    return n;
}

TEST_F(Judging, TheCharacterIsStoppedAtTheSecondKeyOfANewQuestion)
{
    runOn(false, apple);
    type("a");
    EXPECT_EQ(stopRequests(), 0);
    // On a new question the first key leaves the character alone and the second stops it.
    type("pp");
    EXPECT_EQ(stopRequests(), 1);
}

TEST_F(Judging, TheCharacterIsStoppedAtTheFirstKeyOfAKnownQuestion)
{
    runOn(false, appleKnown);
    type("a");
    // On a known question the first key stops the character, and later keys send no further stop.
    EXPECT_EQ(stopRequests(), 1);
    type("pp");
    EXPECT_EQ(stopRequests(), 1);
}

}  // namespace
