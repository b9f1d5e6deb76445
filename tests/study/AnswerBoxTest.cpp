// Prefilling the answer box for hints and error-correction questions, and the grid cell index.
#include "study/items/AnswerBox.h"
#include "study/SharedState.h"
#include "platform/controls/TextBox.h"

#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

TEST(AnswerBox, PrefillByQuestion)
{
    // Each case sets the hint length for answer slot 1 and says what the box should hold and
    // whether the call marks the item as prefilled.
    struct Case {
        const char* what;
        QString question;
        int hintLen;
        QString text;
        bool prefilled;
    } cases[] = {
        {"error correction after ％％", "次の英文に誤りがあれば訂正しなさい。％％He [go] to school yesterday.", 4,
         "He go to school yesterday.", true},
        {"single ％", "次の英文に誤りがあれば訂正しなさい。％{She} like it.", 4, "She like it.", true},
        {"several ％ in a row", "次の英文に誤りがあれば訂正しなさい。％％％％It are fine.", 4, "It are fine.", true},
        {"marks reach the end", "次の英文に誤りがあれば訂正しなさい。％％", 4, "", true},
        {"no ％: the sentence starts at character 14", "次の英文に誤りがあれば訂正しなさいxyzabc", 4, "しなさいxyzabc", true},
        {"hint", "私は学生です。", 4, "I am", false},
        {"no hint", "私は学生です。", 0, "", false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        currentItem.正[1] = "I am a student.";
        currentItem.hintLen[1] = k.hintLen;
        // Starting the flag at the opposite of the expected value shows the call writes it both
        // ways rather than leaving it alone.
        currentItem.answerPrefilled = !k.prefilled;
        // The old text and caret 3 must be replaced: even with no hint, the box ends empty.
        PlainAnswerBox box("old text");
        box.caret = 3;
        prepareAnswerBox(box, k.question, 1);
        EXPECT_EQ(box.value, k.text);
        EXPECT_EQ(currentItem.answerPrefilled, k.prefilled);
        // The caret is checked only for hints, where it must sit right after the hint.
        if (!k.prefilled) {
            EXPECT_EQ(box.caret, k.text.size());
        }
    }
}

TEST(AnswerBox, RealLineEditGetsHintAndCaret)
{
    currentItem.正[2] = "He is very tall.";
    currentItem.hintLen[2] = 5;
    QLineEdit edit;
    edit.setText("something typed before");
    LineEditAnswerBox box(edit);
    prepareAnswerBox(box, "彼はとても背が高い。", 2);
    // The first 5 characters of "He is very tall." replace the earlier text, and the cursor
    // follows them.
    EXPECT_EQ(edit.text(), "He is");
    EXPECT_EQ(edit.cursorPosition(), 5);
    EXPECT_EQ(box.text(), "He is");
}

TEST(AnswerBox, ScreenTextBoxGetsHintAndCaret)
{
    currentItem.正[1] = "I am a student.";
    currentItem.hintLen[1] = 2;
    platform::TextBox text2;
    AnswerBoxOf<platform::TextBox> box(text2);
    prepareAnswerBox(box, "私は学生です。", 1);
    EXPECT_EQ(text2.Text(), "I ");
    EXPECT_EQ(text2.SelStart(), 2);
}

TEST(AnswerBox, GridCellIndex)
{
    struct Grid {
        int Cols() const { return 5; }
    } grid;
    // The index is row times Cols() plus column: row 2, column 3 of a 5-column grid gives 2*5+3 =
    // 13.
    EXPECT_EQ(gridCellIndex(grid, 2, 3), 13);
    EXPECT_EQ(gridCellIndex(5, 0, 0), 0);
    // 32767*32767+32767 = 1073709056, past any 16-bit range but within a 32-bit int.
    EXPECT_EQ(gridCellIndex(32767, 32767, 32767), 1073709056);
}

}  // namespace
