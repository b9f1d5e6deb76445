// Splitting item records for the test sheet and building its lines.
#include "sheets/SheetComposition.h"

#include "platform/text/VbText.h"

#include <limits>

using platform::Left;
using platform::Mid;

namespace {

// `length` characters from 1-based `start`; nothing for a length below 1.
QString slice(const QString& s, qsizetype start, qsizetype length)
{
    // For example, slice("abc", 2, 0) is empty, while Mid would also be asked for nothing, and a
    // negative length never reaches Mid.
    return length < 1 ? QString() : Mid(s, start, length);
}

// This reads a fixed-width numeric column; blanks or an empty column give 0.
int numberAt(const QString& s, qsizetype start, qsizetype width) { return leadingNumber(slice(s, start, width)); }

// The written form of one answer part: its optional part in parentheses, or its alternative forms noted
// after it when it has no optional part.
QString writtenPart(const QString& answer, int markStart, int markEnd, const QString& notes)
{
    // The alternative-form notes are used only when there is no optional part.
    if (markEnd < 1)
        return answer + notes;
    // For example, answer "apple" with marks 1 to 2 gives "(ap)ple".
    if (markStart < 2)
        return QStringLiteral("(") + Left(answer, markEnd - markStart + 1) + QStringLiteral(")") + Mid(answer, markEnd + 1);
    // For example, answer "apple" with marks 2 to 3 gives "a(pp)le".
    return Left(answer, markStart - 1) + QStringLiteral("(") + slice(answer, markStart, markEnd - markStart + 1)
        + QStringLiteral(")") + Mid(answer, markEnd + 1);
}

QString alternativeNotes(const QString& answer, const QString& markInfo)
{
    // Columns 5–6 hold the number of contractions and columns 7–8 the number of alternatives. The
    // alternatives start at column 9, after 7 columns for each contraction. Each alternative has a
    // 2-digit start, end and length m, followed by m characters of text.
    const int contractions = numberAt(markInfo, 5, 2);
    const int alternatives = numberAt(markInfo, 7, 2);
    QString notes;
    qsizetype pos = 9 + 7 * qsizetype(contractions);
    for (int k = 0; k < alternatives; ++k) {
        const int s = numberAt(markInfo, pos, 2);
        const int e = numberAt(markInfo, pos + 2, 2);
        const int m = numberAt(markInfo, pos + 4, 2);
        notes += QStringLiteral(" ｢") + slice(answer, s, e - s + 1) + QStringLiteral(" = ") + slice(markInfo, pos + 6, m)
            + QStringLiteral("｣");
        // For example, with one contraction the first alternative starts at column 16, and one of
        // length 4 moves the next to column 26.
        pos += 6 + m;
    }
    return notes;
}

}  // namespace

int leadingNumber(const QString& s)
{
    const QString t = platform::Trim(s);
    long long value = 0;
    // Only leading digits count, so "12a" gives 12 and "" gives 0; a result that would pass the
    // int range gives the int maximum.
    for (qsizetype i = 0; i < t.size() && t[i] >= u'0' && t[i] <= u'9'; ++i) {
        value = value * 10 + (t[i].unicode() - u'0');
        if (value > std::numeric_limits<int>::max())
            return std::numeric_limits<int>::max();
    }
    return int(value);
}

QString Rep(const QString& s, int n) { return n < 1 ? QString() : s.repeated(n); }

qsizetype findRecordSeparator(const QString& text, QChar separator, qsizetype from)
{
    // The full-width "｜" also matches "|", and "＾" also matches "^".
    const QChar wide = separator == u'|' ? QChar(u'｜') : QChar(u'＾');
    // A negative start is treated as 0, and -1 is returned when no separator is found.
    for (qsizetype i = std::max<qsizetype>(from, 0); i < text.size(); ++i)
        if (text[i] == separator || text[i] == wide)
            return i;
    return -1;
}

SheetSentence splitSentenceForSheet(const QString& record)
{
    SheetSentence out;
    const qsizetype p1 = findRecordSeparator(record, u'|', 0);
    if (p1 < 0) {
        // Outside the format: the whole text is the question and there is no answer.
        out.question = record;
        return out;
    }
    out.question = record.left(p1);
    const qsizetype p2 = findRecordSeparator(record, u'|', p1 + 1);
    // The answer list runs to the second bar, or to the end of the record when there is none.
    const QString list = p2 < 0 ? record.mid(p1 + 1) : record.mid(p1 + 1, p2 - p1 - 1);
    qsizetype start = 0;
    for (;;) {
        const qsizetype caret = findRecordSeparator(list, u'^', start);
        // A part counts only when a caret ends it, so text after the last caret is ignored; the
        // list stops at maxSheetAnswerParts parts.
        if (caret < 0 || out.answers.size() == maxSheetAnswerParts)
            break;
        const QString part = list.mid(start, caret - start);
        // Columns 1–2 hold the hint length and columns 4–6 the answer length, and the answer
        // starts at column 7. For example, "02 005apple0102" gives the answer "apple", hint 2,
        // marks 1 to 2, and the written form "(ap)ple".
        const int length = numberAt(part, 4, 3);
        const QString answer = slice(part, 7, length);
        const QString markInfo = Mid(part, 7 + qsizetype(length));
        const int markStart = numberAt(markInfo, 1, 2);
        const int markEnd = numberAt(markInfo, 3, 2);
        out.hintLengths << numberAt(part, 1, 2);
        out.answers << answer;
        out.markInfos << markInfo;
        out.markStarts << markStart;
        out.markEnds << markEnd;
        out.written += writtenPart(answer, markStart, markEnd, alternativeNotes(answer, markInfo));
        start = caret + 1;
    }
    return out;
}

SheetWord splitWordForSheet(const QString& record)
{
    SheetWord out;
    const qsizetype p1 = findRecordSeparator(record, u'|', 0);
    const qsizetype p2 = p1 < 0 ? -1 : findRecordSeparator(record, u'|', p1 + 1);
    // A record with fewer than two bars gives an empty word.
    if (p2 < 0)
        return out;
    // Synonyms are split only at the ASCII caret, and text after the last caret is dropped. For
    // example, "a^b^" gives "a = b" once the trailing " = " is chopped.
    if (p2 >= p1 + 2) {
        const QString list = record.mid(p1 + 1, p2 - p1 - 1);
        qsizetype from = 0;
        for (qsizetype caret = list.indexOf(u'^'); caret >= 0; caret = list.indexOf(u'^', from)) {
            out.synonyms += list.mid(from, caret - from) + QStringLiteral(" = ");
            from = caret + 1;
        }
        if (out.synonyms.size() > 2)
            out.synonyms.chop(3);
    }
    const qsizetype p3 = findRecordSeparator(record, u'|', p2 + 1);
    if (p3 >= p2 + 2) {
        // The meaning list without the state and count of its first meaning.
        const QString meanings = record.mid(p2 + 4, std::max<qsizetype>(0, p3 - p2 - 4));
        qsizetype pos = 0;
        for (;;) {
            const qsizetype caret = findRecordSeparator(meanings, u'^', pos);
            if (caret < 0)
                break;
            out.meanings += meanings.mid(pos, caret - pos) + QStringLiteral(" ");
            // The next meaning starts 4 characters past the caret, so a meaning must end with a
            // caret to be kept.
            pos = caret + 4;  // past the next meaning's state and count
        }
        out.meanings = platform::Trim(out.meanings);
    }
    return out;
}

// For example, 3 gives "3 " and 12 gives "12".
QString questionPrefix(int number) { return Mid((QStringLiteral(" ") + QString::number(number)).leftJustified(3), 2, 2); }

QString answerField(int hintLength, const QString& answer)
{
    // For example, hint 2 with answer "apple" shows "ap" followed by spaces up to
    // answerFieldWidth; a negative padding count gives no spaces.
    const QString inside = hintLength < 1 ? Rep(QStringLiteral(" "), answerFieldWidth)
                                          : Left(answer, hintLength) + Rep(QStringLiteral(" "), answerFieldWidth - hintLength);
    return QStringLiteral("％％[") + inside + QStringLiteral("]");
}

QStringList sheetDisplayLines(const QStringList& questions)
{
    QStringList lines;
    for (const QString& q : questions) {
        // A "％" starts a new line indented by four spaces, so "Q％％[ ]" becomes "Q", "    " and "
        // [ ]". An empty line then follows each question.
        const QStringList pieces = q.split(QStringLiteral("％"));
        lines << pieces.first();
        for (qsizetype i = 1; i < pieces.size(); ++i)
            lines << QStringLiteral("    ") + pieces.at(i);
        lines << QString();
    }
    return lines;
}
