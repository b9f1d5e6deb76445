// The texts and the coloured stretch that present a judged answer.
#include "study/items/JudgePresentation.h"

#include "platform/controls/RichTextBox.h"
#include "study/items/AnswerJudging.h"
#include "study/items/CommentDisplay.h"

namespace {

const QString crlf = QStringLiteral("\r\n");
const QString notRight = QStringLiteral(" は正解ではありません。");

}  // namespace

// Result 0 is accepted for any part. Result 1 is accepted only when the part has an optional part
// (bracketStart ≥ 1).
bool variantCountsAsCorrect(int judgeResult, int bracketStart)
{
    return judgeResult == 0 || (judgeResult == 1 && bracketStart >= 1);
}

QString missingMarkNote(QChar mark)
{
    switch (mark.unicode()) {
    case u'.': return QStringLiteral("終止符\"．\"がありません。");
    case u'?': return QStringLiteral("疑問符\"?\"がありません。");
    case u'!': return QStringLiteral("感嘆符\"!\"がありません。");
    default: return {};
    }
}

// The checks run in order: exact, variant, missing mark, other mark, wrong. Only an exact answer
// or an accepted sentence variant goes to the message pane and counts as correct. Every other case
// keeps the default Answers pane.
JudgePresentation presentJudgeCode(int code, bool sentence, const QString& typed, const QString& correct,
                                   int judgeResult, int bracketStart, int diffStart, int diffEnd)
{
    JudgePresentation p;
    if (code == judge::Exact) {
        p.pane = JudgePresentation::Pane::Message;
        p.text = QStringLiteral("○　正解です。") + crlf;
        p.countsAsCorrect = true;
        return p;
    }
    if (code == judge::Variant) {
        if (sentence && variantCountsAsCorrect(judgeResult, bracketStart)) {
            p.pane = JudgePresentation::Pane::Message;
            p.text = QStringLiteral("◎　正解です。") + crlf;
            p.countsAsCorrect = true;
            return p;
        }
        // A word variant, and a sentence variant not accepted above, are shown as also right but
        // not counted as correct.
        p.text = typed + QStringLiteral(" も正解ですが、") + crlf + correct + QStringLiteral(" を覚えてください。");
        return p;
    }
    p.text = typed + notRight;
    if (code == judge::MissingFinalMark) {
        // An empty answer is checked first because back() needs at least one character.
        const QString note = correct.isEmpty() ? QString() : missingMarkNote(correct.back());
        if (!note.isEmpty())
            p.text += crlf + note;
        return p;
    }
    if (code == judge::OtherFinalMark) {
        // The 1-based difference position becomes the pane's 0-based start, and exactly one
        // character, the wrong final mark, is coloured.
        p.highlightStart = diffStart - 1;
        p.highlightLength = 1;
        return p;
    }
    // Wrong: a single differing blank is widened so that it can be seen.
    if (diffStart == diffEnd && diffStart >= 1 && diffStart <= typed.size() && typed[diffStart - 1] == u' ') {
        // The blank is widened by one character on each side where one exists. Typed "a  b" with
        // difference 2–2 becomes 1–3, giving start 0 and length 3.
        if (diffStart >= 2)
            --diffStart;
        if (diffEnd <= typed.size() - 1)
            ++diffEnd;
    }
    p.highlightStart = diffStart - 1;
    // A difference start of 0 gives -1, which means nothing is coloured. qMax keeps the length
    // from going negative when the end precedes the start.
    p.highlightLength = qMax(0, diffEnd - diffStart + 1);
    return p;
}

void showJudgePresentation(const JudgePresentation& p, platform::RichTextBox& messagePane,
                           platform::RichTextBox& answersPane)
{
    // Formatting is cleared before the text is set, so an earlier judgement's colour does not
    // carry over.
    platform::RichTextBox& pane = p.pane == JudgePresentation::Pane::Message ? messagePane : answersPane;
    clearFormatting(pane);
    pane.setText(p.text);
    if (p.highlightStart >= 0) {
        pane.setSelStart(p.highlightStart);
        pane.setSelLength(p.highlightLength);
        pane.setSelColor(highlightColour());
        // The colour is the mark; the selection that made it is not shown (an unfocused pane shows none).
        pane.setSelLength(0);
    }
}
