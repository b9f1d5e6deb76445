// Printing of the practice record: block layout, line wrapping, marked lines and the page frame.
#include "study/printing/PracticeRecordPrint.h"

#include "platform/Clock.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/print/Printer.h"
#include "platform/text/VbText.h"
#include "study/items/ItemRecords.h"
#include "study/printing/MarkedLines.h"
#include "study/state/CurrentItem.h"
#include "study/state/PrintQueue.h"
#include "study/state/SessionData.h"
#include "study/state/SharedTables.h"

#include <cmath>

using platform::Left;
using platform::Mid;

namespace {

const QString printFontName = QStringLiteral("ＭＳ ゴシック");
constexpr double printFontSize = 10.5;

// The full-width ％ marks a forced line end in question and comment text; each piece is wrapped on
// its own, and a text without one stays a single piece.
QStringList cutAtLineMarks(const QString& text) { return text.split(QStringLiteral("％")); }

// Cut position after the rules for the character before it: p counts from 1, the line keeps the
// characters before p.
qsizetype adjustCut(const QString& line, qsizetype p)
{
    // A Latin word cut in its middle moves down to start at the nearest of these characters before
    // it, the character going with the word.
    static const QString breakBefore = QStringLiteral("( （｡。.．、，");
    for (;;) {
        // line[p - 2] is the last character kept. After " ! . or ? the line also keeps the
        // character at p, so the next line does not start with it.
        const QChar c = line[p - 2];
        if (c == u'"' || c == u'!' || c == u'.' || c == u'?')
            return p + 1;
        // A mark must not end the line: the cut steps back one place and the new last character is
        // checked again, but p never falls below 2, so one character stays.
        if (markedlines::isMarkChar(c)) {
            if (p - 1 <= 1)
                return p;
            --p;
            continue;
        }
        // Example with "abc (def" and p = 8: the last kept character is 'e', the scan finds '(' at
        // index 4 and returns 5, so the line keeps "abc " and the rest starts "(def". Index 0 is
        // never tested; with no break character the cut stays at p.
        if (c == u'\'' || (c >= u'0' && c <= u'z')) {
            for (qsizetype q = p - 2; q >= 1; --q) {
                if (breakBefore.contains(line[q]))
                    return q + 1;
            }
        }
        return p;
    }
}

// Counts every row but stores only rows 1 to 20, so a count above printBlockRows shows lost text,
// and any write by index must check the count first.
void appendRow(PrintRows& target, int& targetCount, const QString& row)
{
    ++targetCount;
    if (targetCount <= printBlockRows)
        target[targetCount] = row;
}

// Moves lines (at most 20, further ones dropped) into the scratch list and wraps them into the text column.
void wrapIntoText(const QStringList& lines, PrintRows& text, int& textCount)
{
    PrintRows scratch;
    int scratchCount = 0;
    for (const QString& line : lines) {
        if (scratchCount == printBlockRows)
            break;
        scratch[++scratchCount] = line;
    }
    wrapPrintLines(scratch, scratchCount, text, textCount, printlayout::textWidth);
}

// One queue entry as three columns indexed by printed row from 1: labels at the first row of each
// section, the wrapped text, and the header at the right.
struct Block {
    PrintRows label, text, header;
    int textCount = 0;
    int headerCount = 0;
};

bool isKind(const QString& kind)
{
    return kind == u"B" || kind == u"1" || kind == u"2" || kind == u"3";
}

bool isState(const QString& state) { return state == u"0" || state == u"1" || state == u"2"; }

void buildBlock(int i, Block& b)
{
    PrintQueue& q = printQueue;
    CurrentItem& item = currentItem;
    const bool sentence = q.prWhichTable[i] == u"B";
    const QString stateName = sharedTables.memoryStateNames[q.prState[i].toInt()];

    b.header[1] = QStringLiteral(" ") + QString::number(q.prTimes[i]) + QStringLiteral("回");
    if (sentence) {
        b.header[2] = q.prEnglish[i];
        b.header[3] = stateName;
        b.headerCount = 3;
    } else {
        b.header[2] = stateName;
        b.headerCount = 2;
    }

    // Fills currentItem from the stored record; everything below reads the item, so this call must
    // come first.
    parseItemRecord(q.prRecord[i], q.prEnglish[i], q.prWhichTable[i], item.curAnswer);

    if (sentence) {
        b.label[b.textCount + 1] = QStringLiteral("問題");
        wrapIntoText(cutAtLineMarks(item.questionText), b.text, b.textCount);
        // textCount can already exceed 20 after wrapping; the label is written only while its row
        // exists.
        if (b.textCount < printBlockRows)
            b.label[b.textCount + 1] = QStringLiteral("正解");
        QStringList answers;
        for (int n = 1; n <= CurrentItem::maxParts && !item.正[n].isEmpty(); ++n)
            answers << answerPartDisplay(item, n);
        wrapIntoText(answers, b.text, b.textCount);
    } else {
        platform::Printer& p = platform::printer();
        // Meanings are joined with a full-width space while the row fits the text column; a
        // meaning that would overflow starts a new row, and one wider than the column on its own
        // is kept whole.
        QString row = item.jpMeaning[1];
        for (int n = 2; n <= CurrentItem::maxParts && !item.jpMeaning[n].isEmpty(); ++n) {
            const QString extended = row + QStringLiteral("　") + item.jpMeaning[n];
            if (p.TextWidth(extended) <= printlayout::textWidth) {
                row = extended;
            } else {
                appendRow(b.text, b.textCount, row);
                row = item.jpMeaning[n];
            }
        }
        appendRow(b.text, b.textCount, row);
        appendRow(b.text, b.textCount, item.curAnswer);
    }

    if (!item.curComment.isEmpty()) {
        if (b.textCount < printBlockRows)
            b.label[b.textCount + 1] = QStringLiteral("ｺﾒﾝﾄ");
        wrapIntoText(cutAtLineMarks(item.curComment), b.text, b.textCount);
    }
    // A text longer than a block is cut at its 20th row; the rest of the queue still prints.
    b.textCount = std::min(b.textCount, printBlockRows);
}

// h is the line height in twips; lineCounter is the last used line of the page, 0 after a frame;
// page is the number the next frame prints.
struct PageState {
    int h = 0;
    int linesPerPage = 0;
    int lineCounter = 0;
    int page = 1;
    double lineY(double line) const { return printlayout::topY + line * h; }
};

void newPageFrame(PageState& s)
{
    const double left = printlayout::ruleLeft;
    const double right = printlayout::ruleRight;
    const double top = printlayout::topY;
    printPageFrame(left, right, top, s.h, s.lineCounter, s.page);
}

// Prints the block, moving it whole to a new page when it does not fit on the rest of this one.
void printBlock(const Block& b, PageState& s)
{
    platform::Printer& p = platform::printer();
    const int rows = std::max(b.textCount, b.headerCount);
    int blockStart = s.lineCounter;
    for (int r = 1; r <= rows; ++r) {
        ++s.lineCounter;
        // A block running past the page bottom restarts on a new page unless it began at the top
        // of one (blockStart 0), so it moves at most once. Each line from the block's start to the
        // bottom gets a #-delimited row, and r = 0 restarts the loop at row 1.
        if (s.lineCounter > s.linesPerPage && blockStart > 0) {
            const QString voided = QStringLiteral("#") + platform::Space(90) + QStringLiteral("#");
            for (int line = blockStart + 1; line <= s.linesPerPage; ++line) {
                p.CurrentX = 1;
                p.CurrentY = s.lineY(line);
                p.Print(voided);
            }
            p.NewPage();
            newPageFrame(s);
            blockStart = 0;
            r = 0;
            continue;
        }
        const double y = s.lineY(s.lineCounter);
        // Empty label and header cells are skipped; the text row is always printed, so an empty
        // row still ends its line.
        for (const auto& [x, column] : {std::pair{printlayout::labelX, &b.label},
                                        std::pair{printlayout::headerX, &b.header}}) {
            if ((*column)[r].isEmpty())
                continue;
            p.CurrentX = x;
            p.CurrentY = y;
            p.Print((*column)[r]);
        }
        p.CurrentX = printlayout::textX;
        p.CurrentY = y;
        printMarkedLine(b.text[r]);
        if (p.failed())
            return;
    }
    // One blank line follows each block, and the rule is drawn through its middle.
    ++s.lineCounter;
    const double ruleY = s.lineY(s.lineCounter + 0.5);
    p.Line(printlayout::ruleLeft, ruleY, printlayout::ruleRight, ruleY);
}

}  // namespace

bool printPracticeRecord()
{
    platform::Printer& p = platform::printer();
    PrintQueue& q = printQueue;
    p.setFontName(printFontName);
    p.setFontSize(printFontSize);
    PageState s;
    // Points times 20 give twips: at 10.5 pt h = 210 and linesPerPage = round(15138.9 / 210) = 72.
    s.h = int(std::lround(p.FontSize() * 20));
    s.linesPerPage = int(std::lround(printlayout::pageHeight / s.h));
    if (q.prCount < 1)
        return true;

    newPageFrame(s);
    const int count = std::min(q.prCount, PrintQueue::maxEntries);
    for (int i = 1; i <= count && !p.failed(); ++i) {
        if (!isKind(q.prWhichTable[i])) {
            platform::dialogs().MsgBox(QStringLiteral("prWhichTable(") + QString::number(i) + QStringLiteral(")=")
                                       + q.prWhichTable[i]);
            continue;
        }
        if (!isState(q.prState[i]))
            continue;
        Block b;
        buildBlock(i, b);
        printBlock(b, s);
    }
    // EndDoc runs on both paths; the queue is emptied only when printing and EndDoc both
    // succeeded.
    if (p.failed()) {
        p.EndDoc();
        return false;
    }
    p.EndDoc();
    if (p.failed())
        return false;
    q.prCount = 0;
    return true;
}

void wrapPrintLines(PrintRows& source, int& sourceCount, PrintRows& target, int& targetCount,
                    const double& maxWidth)
{
    platform::Printer& p = platform::printer();
    const int count = std::min(sourceCount, printBlockRows);
    for (int i = 1; i <= count; ++i) {
        QString& line = source[i];
        for (;;) {
            if (p.TextWidth(line) <= maxWidth) {
                appendRow(target, targetCount, line);
                break;
            }
            // cut = n keeps the n - 1 characters that still fit.
            qsizetype cut = markedlines::firstOverflow(line, maxWidth, p, 1);
            // At least one character stays on the line, so that wrapping always moves on.
            cut = adjustCut(line, std::max<qsizetype>(cut, 2));
            QString piece = Left(line, cut - 1);
            QString rest = Mid(line, cut);
            markedlines::closeOpenMark(piece, rest);
            // Stops a loop with no progress: when the cut keeps only an opening mark, as with a
            // line starting "[" cut at 2, closeOpenMark puts "[" back on the rest, which then
            // equals the line. The line is then kept whole, wider than maxWidth.
            if (rest == line) {
                appendRow(target, targetCount, line);
                break;
            }
            appendRow(target, targetCount, piece);
            line = rest;
        }
        // A cut just before a closing mark leaves "{}" or "[]" as the last piece once the mark is
        // reopened; that empty marked row is dropped.
        if (targetCount <= printBlockRows
            && (target[targetCount] == u"{}" || target[targetCount] == u"[]")) {
            target[targetCount].clear();
            --targetCount;
        }
    }
}

void printMarkedLine(const QString& line) { printMarkedLine(line, platform::printer()); }

void printPageFrame(const double& leftX, const double& rightX, const double& topY, const int& lineHeight,
                    int& lineCounter, int& pageNumber)
{
    platform::Printer& p = platform::printer();
    p.Line(leftX, topY, rightX, topY);
    // The user ID goes at (leftX + rightX) / 4 and the date, time and page at (leftX + rightX) /
    // 2, one line height above the rule; with the layout values x = 3118.5 and 6237.
    p.CurrentX = (leftX + rightX) / 4;
    p.CurrentY = topY - lineHeight;
    p.Print(QStringLiteral(" UID= ") + platform::Trim(sessionData.UID) + QStringLiteral(" "), false);
    const QDateTime now = platform::Clock::Now();
    p.CurrentX = (leftX + rightX) / 2;
    p.CurrentY = topY - lineHeight;
    p.Print(QStringLiteral("  ") + platform::Format(now, QStringLiteral("yyyy/mm/dd")) + QStringLiteral("  ")
                + platform::Format(now, QStringLiteral("hh:mm:ss")) + QStringLiteral("  ページ ")
                + platform::Printer::numberText(pageNumber) + QStringLiteral("  "),
            true);
    // The page printed is the number before this increase, so the first page shows 1.
    ++pageNumber;
    lineCounter = 0;
}
