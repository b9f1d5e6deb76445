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
    qsizetype n = std::max<qsizetype>(from, 1);
    while (n < s.size() && target.TextWidth(platform::Left(s, n)) <= width)
        ++n;
    return std::min(n, s.size());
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
