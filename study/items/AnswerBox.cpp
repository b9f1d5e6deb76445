// Prefilling the answer box and the grid cell index.
#include "study/items/AnswerBox.h"

#include "platform/text/VbText.h"
#include "study/state/CurrentItem.h"

namespace {

const QString errorCorrectionLead = QStringLiteral("次の英文に誤りがあれば訂正しなさい");

}  // namespace

bool isErrorCorrectionQuestion(const QString& questionText)
{
    // The lead phrase is exactly 17 characters long, so the whole of it is compared.
    return questionText.left(17) == errorCorrectionLead;
}

QString sentenceToCorrect(const QString& questionText)
{
    const QString& q = questionText;
    // The position is 1-based. The search looks for "％％" from character 12, then for a single "％",
    // and falls back to 14 when neither is found. Any run of "％" is then stepped over. When that
    // leaves p at or past the last character, the result is empty.
    qsizetype p = platform::InStr(12, q, QStringLiteral("％％"));
    if (p == 0)
        p = platform::InStr(12, q, QStringLiteral("％"));
    if (p == 0)
        p = 14;
    while (p <= q.size() && q[p - 1] == u'％')
        ++p;
    if (p >= q.size())
        return {};
    QString sentence = q.mid(p - 1);
    sentence.remove(u'[');
    sentence.remove(u']');
    sentence.remove(u'{');
    sentence.remove(u'}');
    return sentence;
}

void prepareAnswerBox(AnswerBoxAccess& box, const QString& questionText, int n)
{
    if (isErrorCorrectionQuestion(questionText)) {
        currentItem.answerPrefilled = true;
        box.setText(sentenceToCorrect(questionText));
        return;
    }
    currentItem.answerPrefilled = false;
    // For an n outside 0..maxParts the hint is empty, and a negative hintLen counts as 0. The
    // caret is put just after the hint.
    const bool valid = n >= 0 && n <= CurrentItem::maxParts;
    const QString hint = valid ? currentItem.正[n].left(qMax(0, currentItem.hintLen[n])) : QString();
    box.setText(hint);
    box.setCaret(int(hint.size()));
}

qint32 gridCellIndex(int columns, int row, int column)
{
    // The product is taken in 64 bits and then cut to 32. For example, row 3 in a 10-column grid
    // at column 4 gives 34.
    return qint32(qint64(row) * columns + column);
}
