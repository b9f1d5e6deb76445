// What the drill and the review show for each judge code.
#include "study/items/JudgePresentation.h"

#include "platform/controls/RichTextBox.h"

#include <gtest/gtest.h>

namespace {

using Pane = JudgePresentation::Pane;

TEST(JudgePresentation, TextsAndStretchByCode)
{
    const QString crlf = "\r\n";
    struct Case {
        const char* what;
        int code;
        bool sentence;
        QString typed, correct;
        int judgeResult, bracketStart, diffStart, diffEnd;
        Pane pane;
        QString text;
        int start, length;
        bool correctAnswer;
    } cases[] = {
        {"exact", 1, true, "I am.", "I am.", 0, 0, 0, 0, Pane::Message, "○　正解です。" + crlf, -1, 0, true},
        {"variant without designated synonym", 2, true, "I'm a student.", "I am a student.", 0, 0, 0, 0,
         Pane::Message, "◎　正解です。" + crlf, -1, 0, true},
        {"optional part left out", 2, true, "I think he is right.", "I think that he is right.", 1, 9, 0, 0,
         Pane::Message, "◎　正解です。" + crlf, -1, 0, true},
        {"designated synonym", 2, true, "He is so tall.", "He is very tall.", 1, 0, 0, 0, Pane::Answers,
         "He is so tall. も正解ですが、" + crlf + "He is very tall. を覚えてください。", -1, 0, false},
        {"word synonym", 2, false, "register", "record", 0, 0, 0, 0, Pane::Answers,
         "register も正解ですが、" + crlf + "record を覚えてください。", -1, 0, false},
        {"wrong", 3, true, "I has a pen.", "I have a pen.", 0, 0, 5, 5, Pane::Answers,
         "I has a pen. は正解ではありません。", 4, 1, false},
        {"wrong blank widened", 3, true, "I  have", "I have", 0, 0, 3, 3, Pane::Answers,
         "I  have は正解ではありません。", 1, 3, false},
        {"wrong blank at the start", 3, false, " ab", "ab", 0, 0, 1, 1, Pane::Answers,
         " ab は正解ではありません。", 0, 2, false},
        {"stretch ends before it starts", 3, true, "", "x.", 0, 0, 1, 0, Pane::Answers,
         " は正解ではありません。", 0, 0, false},
        {"period missing", 4, true, "I am a student", "I am a student.", 0, 0, 15, 14, Pane::Answers,
         "I am a student は正解ではありません。" + crlf + "終止符\"．\"がありません。", -1, 0, false},
        {"question mark missing", 4, true, "Is it", "Is it?", 0, 0, 6, 5, Pane::Answers,
         "Is it は正解ではありません。" + crlf + "疑問符\"?\"がありません。", -1, 0, false},
        {"exclamation mark missing", 4, true, "Wow", "Wow!", 0, 0, 4, 3, Pane::Answers,
         "Wow は正解ではありません。" + crlf + "感嘆符\"!\"がありません。", -1, 0, false},
        {"other final mark", 5, true, "Is it a pen.", "Is it a pen?", 0, 0, 12, 12, Pane::Answers,
         "Is it a pen. は正解ではありません。", 11, 1, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const JudgePresentation p = presentJudgeCode(k.code, k.sentence, k.typed, k.correct, k.judgeResult,
                                                     k.bracketStart, k.diffStart, k.diffEnd);
        EXPECT_EQ(p.pane, k.pane);
        EXPECT_EQ(p.text, k.text);
        EXPECT_EQ(p.highlightStart, k.start);
        EXPECT_EQ(p.highlightLength, k.length);
        EXPECT_EQ(p.countsAsCorrect, k.correctAnswer);
    }
}

TEST(JudgePresentation, ShownInTheRightPaneWithTheStretchColoured)
{
    platform::RichTextBox message, answers;
    message.setText("untouched");
    answers.setText("red from before");
    answers.setSelStart(0);
    answers.setSelLength(3);
    answers.setSelColor(QColor(255, 0, 100));

    showJudgePresentation(presentJudgeCode(3, true, "I has a pen.", "I have a pen.", 0, 0, 3, 5), message, answers);
    EXPECT_EQ(message.Text(), "untouched");
    EXPECT_EQ(answers.Text(), "I has a pen. は正解ではありません。");
    // Only the colour marks the stretch: nothing is left selected.
    EXPECT_EQ(answers.SelLength(), 0);
    for (int i = 0; i < 8; ++i) {
        answers.setSelStart(i);
        answers.setSelLength(1);
        const QColor expected = (i >= 2 && i <= 4) ? QColor(255, 0, 100) : QColor(0, 0, 0);
        EXPECT_EQ(answers.SelColor(), expected) << i;
    }

    showJudgePresentation(presentJudgeCode(1, false, "record", "record", 0, 0, 0, 0), message, answers);
    EXPECT_EQ(message.Text(), "○　正解です。\r\n");
}

}  // namespace
