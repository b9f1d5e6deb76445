// Where a line stops fitting: the bracketing search gives what trying every head in turn gives.
#include "platform/print/RecordingPrinter.h"
#include "platform/text/VbText.h"
#include "study/printing/MarkedLines.h"

#include <gtest/gtest.h>

namespace {

qsizetype headByHead(const QString& s, double width, const platform::DrawingSurface& target, qsizetype from)
{
    qsizetype n = std::max<qsizetype>(from, 1);
    while (n < s.size() && target.TextWidth(platform::Left(s, n)) <= width)
        ++n;
    return std::min(n, s.size());
}

TEST(MarkedLinesTest, FirstOverflowMatchesTryingEveryHead)
{
    platform::RecordingPrinter rec;
    rec.setFontSize(10);
    const QStringList texts{"", "a", "ab", "日本語のテキストとEnglish textが混ざった行です。", QString(300, u'x'),
                            QString(40, u'あ') + QString(200, u'i') + QString(30, u'ｶ')};
    for (const QString& s : texts) {
        const double whole = rec.TextWidth(s);
        for (double width = 0; width <= whole + 300; width += 37) {
            for (qsizetype from : {1, 10}) {
                ASSERT_EQ(markedlines::firstOverflow(s, width, rec, from), headByHead(s, width, rec, from))
                    << s.left(20).toStdString() << " width " << width << " from " << from;
            }
        }
    }
}

}  // namespace
