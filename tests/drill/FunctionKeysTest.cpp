// The function-key buttons on the real drill screen: F1 by mouse and by key, F2 and F3 with the answers
// on display, F4 on the first item, the print queue of F9, F11, and F6 and F7 answered No.
#include "DrillRun.h"

#include "study/state/PrintQueue.h"

#include <QFile>

using platform::mb::No;

namespace {

class FunctionKeys : public DrillRun {
protected:
    LEXA3* threeWords()
    {
        return runWords({{"apple", "01", "0", "00", wordRecord("", {}, {{"りんご"}})},
                         {"bear", "01", "0", "00", wordRecord("", {}, {{"くま"}})},
                         {"cat", "01", "0", "00", wordRecord("", {}, {{"ねこ"}})}});
    }
    // The first item answered: its answers are on display in the answer pane.
    void finishFirst()
    {
        answer("apple");
        ASSERT_TRUE(f->allAnswersShown);
    }
    void press(int index) { f->Command1(index)->setValue(true); }
};

TEST_F(FunctionKeys, F1ShowsTheAnswerWithoutAStepByKeyAndByMouse)
{
    threeWords();
    key(Qt::Key_F1);
    EXPECT_EQ(message(), "正解：apple");
    EXPECT_EQ(item(), 1);
    EXPECT_EQ(activeControl(), "Text2");
    EXPECT_TRUE(f->answerRevealed);

    f->RichTextBox5->setText({});
    QTest::mouseClick(f->Command1(0), Qt::LeftButton);
    EXPECT_EQ(message(), "正解：apple");
    EXPECT_EQ(item(), 1);
    EXPECT_EQ(question(), "りんご");
    EXPECT_EQ(activeControl(), "Text2");
    // The answer shown, a right answer leaves the state as it was.
    answer("apple");
    EXPECT_EQ(states(), "0");
}

TEST_F(FunctionKeys, StepKeysMoveThroughTheList)
{
    struct Case {
        const char* name;
        bool answersShown;
        int key;
        int expectedItem;
    } cases[] = {
        {"F2 with the answers on display does nothing", true, 1, 1},
        {"F2 skips to the next item when the item has no further meaning", false, 1, 2},
        {"F3 with the answers on display moves one item on", true, 2, 2},
        {"F3 moves one item on", false, 2, 2},
        {"F4 on the first item goes to the last", false, 3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        threeWords();
        if (c.answersShown)
            finishFirst();
        const QString before = answers();
        press(c.key);
        EXPECT_EQ(item(), c.expectedItem);
        if (c.key == 1 && c.answersShown)
            EXPECT_EQ(answers(), before);  // and the focus stays in the answer pane
        else
            EXPECT_EQ(activeControl(), "Text2");
        settle();
        platform::Forms::resetForTests();
        QFile::remove(fx.path());
    }
}

TEST_F(FunctionKeys, F9QueuesTheItemTrimmedOnceAndAtMostThirtyItems)
{
    threeWords();
    press(8);
    ASSERT_EQ(printQueue.prCount, 1);
    EXPECT_EQ(printQueue.prEnglish[1], "apple");
    EXPECT_EQ(dialogs->messages().last(),
              "終了時に、この問題と正解、コメントを印刷します。\r\napple\r\n                  Enterキーを押して下さい。");
    press(8);
    EXPECT_EQ(printQueue.prCount, 1);
    EXPECT_EQ(dialogs->messages().last(), "既に印刷が要求されています。");

    printQueue.prCount = 30;
    press(2);
    press(8);
    EXPECT_EQ(printQueue.prCount, 30);
    EXPECT_EQ(dialogs->messages().last(), "印刷数の上限 30 を超えました。");
}

TEST_F(FunctionKeys, F11RaisesAnUnknownMeaningAndMovesOn)
{
    runWords({{"apple", "01", "0", "00", wordRecord("", {}, {{"りんご"}, {"りんごの木"}})},
              {"bear", "01", "0", "00", wordRecord("", {}, {{"くま"}})}});
    press(10);
    EXPECT_EQ(message(), "『うろ覚え』にしました。『 りんご 』");
    EXPECT_EQ(states(), "10");
    EXPECT_TRUE(record().contains("100りんご^"));
    EXPECT_EQ(question(), "りんごの木");
}

TEST_F(FunctionKeys, F6AndF7AnsweredNoWithTheAnswersShownMoveOnToTheNextItem)
{
    for (int key : {5, 6}) {
        SCOPED_TRACE(key);
        threeWords();
        finishFirst();
        dialogs->queueAnswer(No);
        press(key);
        EXPECT_EQ(programEnds, 0);
        EXPECT_TRUE(platform::Forms::isLoaded<LEXA3>());
        EXPECT_FALSE(f->終了3);
        EXPECT_EQ(item(), 2);
        EXPECT_EQ(question(), "くま");
        settle();
        platform::Forms::resetForTests();
        QFile::remove(fx.path());
    }
}

}  // namespace
