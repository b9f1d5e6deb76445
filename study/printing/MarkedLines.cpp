// The marked-line printer shared by the practice record and the test sheet, and the line-breaking helpers.
#include "study/printing/MarkedLines.h"

#include "platform/dialogs/Dialogs.h"
#include "platform/text/VbText.h"
#include "study/items/CommentDisplay.h"

#include <vector>

void printMarkedLine(const QString& line, platform::DrawingSurface& target)
{
    const std::vector<MarkupSegment> segments = splitMarkupSegments(line, false);
    for (int bad = countBadMarkupPairs(segments); bad > 0; --bad)
        platform::dialogs().MsgBox(QStringLiteral("下線高輝度エラー"), platform::mb::OKOnly);
    if (segments.empty()) {
        target.Print(QString(), true);
        return;
    }
    const size_t n = segments.size();
    for (size_t j = 0; j < n; j += 2) {
        const MarkupSegment& s = segments[j];
        if (s.endCode == 0) {
            target.Print(s.text, true);
            return;
        }
        if (s.endCode < 0)
            continue;
        const QString next = j + 1 < n ? segments[j + 1].text : QString();
        target.Print(s.text, false);
        if (s.endCode == 1)
            target.setFontUnderline(true);
        else
            target.setFontBold(true);
        target.Print(next, false);
        target.setFontUnderline(false);
        target.setFontBold(false);
    }
}

namespace markedlines {

bool isMarkChar(QChar c) { return c == u'[' || c == u']' || c == u'{' || c == u'}'; }

qsizetype firstOverflow(const QString& s, double width, const platform::DrawingSurface& target, qsizetype from)
{
    // Widths grow with the length of the head. The search brackets the answer between a head that fits
    // (`lo`) and one that does not, or the whole text (`hi`), starting from a guess made from the width of
    // a short head and widening by doubling steps, then halves the bracket; a long text is never measured
    // whole.
    const auto fits = [&](qsizetype n) { return target.TextWidth(platform::Left(s, n)) <= width; };
    qsizetype lo = std::max<qsizetype>(from, 1);
    if (lo >= s.size() || !fits(lo))
        return std::min(lo, s.size());
    qsizetype hi = s.size();
    const qsizetype sample = std::min<qsizetype>(s.size() - 1, lo + 15);
    if (sample > lo) {
        const double sampleWidth = target.TextWidth(platform::Left(s, sample));
        if (sampleWidth > width) {
            hi = sample;
        } else {
            lo = sample;
            const qsizetype guess =
                sampleWidth > 0 ? std::clamp<qsizetype>(qsizetype(width / (sampleWidth / double(sample))), lo, s.size()) : s.size();
            if (guess < s.size() && guess > lo) {
                if (fits(guess))
                    lo = guess;
                else
                    hi = guess;
            }
            for (qsizetype step = 4; hi == s.size() && lo + step < s.size(); step *= 2) {
                if (fits(lo + step))
                    lo += step;
                else
                    hi = lo + step;
            }
            for (qsizetype step = 4; hi - lo > step; step *= 2) {
                if (fits(hi - step)) {
                    lo = hi - step;
                    break;
                }
                hi -= step;
            }
        }
    }
    while (hi - lo > 1) {
        const qsizetype mid = lo + (hi - lo) / 2;
        if (fits(mid))
            lo = mid;
        else
            hi = mid;
    }
    return hi;
}

void closeOpenMark(QString& head, QString& rest)
{
    for (qsizetype i = head.size() - 1; i >= 0; --i) {
        const QChar c = head[i];
        if (!isMarkChar(c))
            continue;
        if (c == u'{') {
            head += u'}';
            rest.prepend(u'{');
        } else if (c == u'[') {
            head += u']';
            rest.prepend(u'[');
        }
        return;
    }
}

}  // namespace markedlines
