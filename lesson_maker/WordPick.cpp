// The word under the caret, or the selected phrase, by the letter rule of the scan pane.
#include "lesson_maker/WordPick.h"

#include "platform/text/VbText.h"

bool isPickLetter(QChar c)
{
    return c.unicode() >= u'A' && c.unicode() <= u'z';
}

bool wordAtCaret(const QString& text, int selStart, int selLength, QString& word)
{
    QString t = text;
    const qsizetype length = t.size();
    if (selStart < 0 || selLength > length)
        return false;
    // 1-based character of the text, as the rules count; past the end counts as no letter.
    const auto letterAt = [&t](qsizetype p) { return p >= 1 && p <= t.size() && isPickLetter(t.at(p - 1)); };

    if (selLength >= 1) {
        const QString taken = platform::Mid(t, selStart + 1, selLength);
        for (qsizetype k = 0; k < taken.size(); ++k) {
            if (isPickLetter(taken.at(k))) {
                word = platform::Trim(taken.mid(k));
                return true;
            }
        }
        return false;
    }

    if (length < 2)
        return false;
    qsizetype p = qsizetype(selStart) + 1;
    if (p <= length && !letterAt(p) && p >= 2)
        --p;  // the caret just after a word takes that word
    qsizetype e = 0;
    for (qsizetype i = p; i <= length; ++i) {
        if (!letterAt(i)) {
            e = i;
            break;
        }
    }
    if (e == 0)
        e = length;
    if (e < 2)
        return false;
    if (!letterAt(e))
        t = t.left(e - 1);
    qsizetype b = 0;
    for (qsizetype i = p; i >= 1; --i) {
        if (!letterAt(i)) {
            b = i;
            break;
        }
    }
    t = t.mid(b);
    if (t.isEmpty())
        return false;
    word = t;
    return true;
}
