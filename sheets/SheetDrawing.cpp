// Line breaking and the header of a test sheet.
#include "sheets/SheetDrawing.h"

#include "platform/text/VbText.h"
#include "sheets/TestCandidates.h"
#include "study/printing/MarkedLines.h"

#include <optional>

using platform::Left;
using platform::Mid;

namespace {

const QString indent = QStringLiteral("    ");

struct Cut {
    QString head, rest;
};

// The line keeps the characters before 1-based `pos`.
Cut cutAt(const QString& line, qsizetype pos, bool closeMarks, bool indented)
{
    Cut c{Left(line, pos - 1), Mid(line, pos)};
    if (closeMarks)
        markedlines::closeOpenMark(c.head, c.rest);
    if (indented)
        c.rest.prepend(indent);
    return c;
}

// Where the break goes when the first `pos` - 1 characters are the most that fit: one character more
// after a closing punctuation mark, before a mark pair's bracket, between two Japanese characters, and
// before the blank, number or opening bracket that starts the English word that does not fit. 0 when no
// place of that kind leaves text on the line.
qsizetype breakPlace(const QString& line, qsizetype pos)
{
    static const QString takeOneMore = QStringLiteral("!\".?｡。．、，)）");
    static const QString breakBefore = QStringLiteral(" 0123456789(（｡。.．、，");
    for (;;) {
        if (pos < 2)
            return 0;
        const QChar c = line[pos - 2];
        if (takeOneMore.contains(c))
            return pos + 1;
        if (markedlines::isMarkChar(c)) {
            --pos;
            continue;
        }
        if ((c < u'0' || c > u'z') && c != u'\'')
            return pos;
        for (qsizetype k = pos - 1; k >= 1; --k) {
            if (!breakBefore.contains(line[k - 1]))
                continue;
            // A number stays whole: the break goes before its first digit ("□10" never ends a line
            // with "□1").
            const auto digit = [&](qsizetype at) { return line[at - 1] >= u'0' && line[at - 1] <= u'9'; };
            while (digit(k) && k > 1 && digit(k - 1))
                --k;
            return platform::Trim(Left(line, k - 1)).isEmpty() ? 0 : k;
        }
        return pos;
    }
}

// Characters other than blanks: what a break must take off the rest, so that breaking always ends.
qsizetype textCount(const QString& s) { return s.size() - s.count(u' '); }

}  // namespace

QStringList wrapSheetLines(const QStringList& source, double width, const platform::DrawingSurface& target)
{
    // A column too narrow for the indent and a character after it is not indented.
    const bool indented = target.TextWidth(indent + u' ') <= width;
    QStringList out;
    for (const QString& line : source) {
        QString rest = line;
        for (;;) {
            // The first length that no longer fits (a long rest is never measured whole); at least one
            // character stays on the line.
            const qsizetype over = markedlines::firstOverflow(rest, width, target, 1);
            if (over >= rest.size() && target.TextWidth(rest) <= width)
                break;
            const qsizetype widthPos = std::max<qsizetype>(over, 2);
            const qsizetype place = breakPlace(rest, widthPos);
            // The break the rules choose, else a cut at the width, and without the marks when a reopened
            // mark would leave as much text as before. A break must take text off the rest.
            const qsizetype left = textCount(rest);
            std::optional<Cut> chosen;
            for (const Cut& c : {cutAt(rest, place > 0 ? place : widthPos, true, indented),
                                 cutAt(rest, widthPos, true, indented), cutAt(rest, widthPos, false, indented)}) {
                if (textCount(c.rest) < left) {
                    chosen = c;
                    break;
                }
            }
            if (!chosen) {
                // Nothing but blanks fits before the width: the first character of text goes on the line.
                qsizetype first = 0;
                while (first < rest.size() && rest[first] == u' ')
                    ++first;
                chosen = cutAt(rest, first + 2, false, false);
            }
            out << chosen->head;
            rest = chosen->rest;
        }
        out << rest;
        if (out.last() == u"{}" || out.last() == u"[]")
            out.removeLast();
    }
    return out;
}

SheetPages layOutSheetPages(int questionLines, const SheetAnswerBlock& answers, double textHeight, double foot)
{
    using namespace sheetpage;
    SheetPages pages;
    int page = 0;
    double y = questionsTop;
    double questionsEnd = y;
    for (int i = 0; i < questionLines; ++i) {
        if (y + textHeight > foot) {
            ++page;
            y = questionsTop;
        }
        pages.questions << SheetPlace{page, y};
        questionsEnd = y + textHeight;
        y += lineHeight;
    }
    if (questionsEnd > std::max(0.0, foot - answers.reserved))
        ++page;
    y = answers.top;
    for (int i = 0; i < answers.lines; ++i) {
        if (y + textHeight > foot && y > 0) {
            ++page;
            y = 0;
        }
        pages.answers << SheetPlace{page, y};
        y += textHeight;
    }
    pages.count = page + 1;
    return pages;
}

QString printedAnswerLine(const QString& answers) { return QStringLiteral("    正解 = ") + answers; }

QString sheetHeaderFirstLine(const SheetHeader& h)
{
    QString level = h.level;
    if (h.level == levelLabelOn)
        level += platform::Str(h.levelFrom) + QStringLiteral("～") + platform::Str(h.levelTo);
    return QStringLiteral(" UID= ") + platform::RTrim(h.uid) + QStringLiteral("  '")
        + platform::Format(h.date.startOfDay(), QStringLiteral("yy/mm/dd")) + QStringLiteral("  ") + h.course
        + QStringLiteral("､") + level + QStringLiteral("､") + h.memory + QStringLiteral("､") + h.range
        + QStringLiteral(" 対象数=") + platform::Str(h.matchCount);
}

void printSheetHeader(const SheetHeader& h, platform::DrawingSurface& target)
{
    using namespace sheetpage;
    target.Line(ruleLeft, ruleLeft, ruleRight, ruleLeft);
    target.setFontSize(8);
    const auto centred = [&](const QString& text, double y) {
        const double w = target.TextWidth(text);
        target.CurrentY = y;
        target.CurrentX = w >= ruleRight - ruleLeft ? ruleLeft : ruleLeft + (ruleRight - ruleLeft - w) / 2;
        target.Print(text, true);
    };
    centred(sheetHeaderFirstLine(h), ruleLeft - 2 * lineHeight * 0.8);
    centred(h.secondLine, ruleLeft - lineHeight * 0.8);
    target.setFontSize(10);
}
