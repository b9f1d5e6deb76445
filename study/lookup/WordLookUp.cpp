// The look-up panels' word pick, search test, type-ahead search and row reading.
#include "study/lookup/WordLookUp.h"

#include "platform/ErrorState.h"
#include "platform/text/VbText.h"
#include "study/database/StudyDb.h"

using platform::Err;

bool isLookUpLetter(QChar c)
{
    return c.unicode() >= u'A' && c.unicode() <= u'z';
}

// A negative caret, or a selection longer than the text, gives nothing. `pos` is the 1-based
// position of the character just after the caret. In "big apple" with selStart 4 it lands on "a",
// the run ends at the text's end, and the leading "big " is removed, giving "apple".
std::optional<QString> pickLookUpWord(const QString& text, int selStart, int selLength)
{
    const qsizetype length = text.size();
    if (selStart < 0 || selLength > length)
        return std::nullopt;

    if (selLength >= 2) {
        // platform::Mid is 1-based, so selStart + 1 is the first selected character.
        const QString selected = platform::Mid(text, qsizetype(selStart) + 1, selLength);
        for (qsizetype k = 0; k < selected.size(); ++k)
            if (isLookUpLetter(selected.at(k))) {
                const QString word = platform::Trim(selected.mid(k));
                return word.isEmpty() ? std::nullopt : std::optional<QString>(word);
            }
        return std::nullopt;
    }

    if (length < 2)
        return std::nullopt;
    QString s = text;
    // Positions count from 1; a position past the end of s is no letter.
    const auto letterAt = [&s](qsizetype p) { return p >= 1 && p <= s.size() && isLookUpLetter(s.at(p - 1)); };
    qsizetype pos = qsizetype(selStart) + 1;
    if (pos <= length && !letterAt(pos) && pos >= 2)
        --pos;  // a caret just behind a word picks that word
    qsizetype e = pos;
    while (e <= length && letterAt(e))
        ++e;
    // A run that reaches the end of the text stops on its last letter. That letter then passes the
    // test below, so nothing is cut off.
    if (e > length)
        e = length;
    if (e < 2)
        return std::nullopt;
    if (!letterAt(e))
        s.truncate(e - 1);
    qsizetype b = pos;
    while (b >= 1 && letterAt(b))
        --b;
    // A separator in the first position stays in the word ("(apple" from "(apple) is").
    if (b >= 2 && !letterAt(b))
        s.remove(0, b);
    if (s.isEmpty())
        return std::nullopt;
    return s;
}

bool isSearchableLookUpText(const QString& text)
{
    // Only the first character is tested as a number, so "1st" is not searched but "a1" is.
    return text.size() >= 2 && !platform::IsNumeric(text.left(1));
}

bool isAtOrAfterControlRows(const QString& text)
{
    return QString::compare(text, QLatin1String("zzz"), Qt::CaseSensitive) >= 0;
}

bool hasLookUpRow(const platform::Recordset& rs)
{
    return !rs.NoMatch() && !rs.BOF() && !rs.EOF_();
}

bool seekLookUpHeadword(platform::Recordset& rs, const QString& text)
{
    // The error state is cleared first, so only errors raised by the seek and the move count.
    Err::Clear();
    const bool beyond = isAtOrAfterControlRows(text);
    rs.Seek(QStringLiteral(">="), beyond ? QStringLiteral("zzz") : text);
    if (!hasLookUpRow(rs) || Err::Number() != 0)
        return false;
    // Landing on a control row, or seeking from "zzz", steps back one row to the last ordinary
    // headword.
    if (beyond || isAtOrAfterControlRows(rs.text(fld英語))) {
        if (Err::Number() != 0)
            return false;
        rs.MovePrevious();
    }
    return Err::Number() == 0 && hasLookUpRow(rs);
}

std::optional<LookUpRow> readLookUpRow(const platform::Recordset& rs)
{
    if (!hasLookUpRow(rs))
        return std::nullopt;
    // Errors raised while reading any field of the row turn the whole result into nothing.
    Err::Clear();
    LookUpRow row{rs.text(fld英語), rs.text(fld発同日コ), rs.field(fld記憶), rs.text(fldレベル)};
    if (Err::Number() != 0)
        return std::nullopt;
    return row;
}
