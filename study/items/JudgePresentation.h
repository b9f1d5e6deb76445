// How a judged answer is shown: the texts of the message and answer panes and the coloured stretch,
// the same on the drill and on the review screen.
#pragma once

#include <QString>

namespace platform {
class RichTextBox;
}

struct JudgePresentation {
    enum class Pane { Message, Answers };
    Pane pane = Pane::Answers;
    QString text;
    // Stretch to colour RGB(255, 0, 100): 0-based start in the pane, -1 for none; a length of 0
    // colours nothing.
    int highlightStart = -1;
    int highlightLength = 0;
    // Code 1, or a sentence variant that counts as the answer itself ("◎").
    bool countsAsCorrect = false;
};

// What the screens show for `code`. `typed` is the answer box's text, `correct` the answer part
// (sentence) or the headword (word); `judgeResult`, `bracketStart`, `diffStart` and `diffEnd` are those
// of the current item and part.
JudgePresentation presentJudgeCode(int code, bool sentence, const QString& typed, const QString& correct,
                                   int judgeResult, int bracketStart, int diffStart, int diffEnd);

// Whether an accepted sentence variant counts as the answer itself: no designated synonym was used, or
// it is variant 1 of a part with an optional part (that part left out).
bool variantCountsAsCorrect(int judgeResult, int bracketStart);

// The note on the missing final mark of a part ending in `mark` ("", for another last character).
QString missingMarkNote(QChar mark);

// Shows `p` in its pane (old formatting cleared), colouring its stretch; the other pane is untouched.
void showJudgePresentation(const JudgePresentation& p, platform::RichTextBox& messagePane,
                           platform::RichTextBox& answersPane);
