// The recording printer of the tests.
#include "platform/print/RecordingPrinter.h"

namespace platform {

// Example: "Aア" at 10.5 points is 105 for A plus 210 for the full-width katakana, 315 twips in
// all. Half-width kana from U+FF61 to U+FF9F count as 105 each.
double RecordingPrinter::widthOf(const QString& text, double points)
{
    double width = 0;
    for (const QChar c : text) {
        const ushort u = c.unicode();
        const bool half = u < 0x80 || (u >= 0xFF61 && u <= 0xFF9F);
        width += half ? points * 10 : points * 20;
    }
    return width;
}

// The result is a copy in recorded order; an unknown kind gives an empty list.
QList<RecordingPrinter::Op> RecordingPrinter::ofKind(const QString& kind) const
{
    QList<Op> out;
    for (const Op& op : ops)
        if (op.kind == kind)
            out << op;
    return out;
}

QList<RecordingPrinter::Op> RecordingPrinter::texts() const { return ofKind(QStringLiteral("Text")); }

QList<RecordingPrinter::Op> RecordingPrinter::lines() const { return ofKind(QStringLiteral("Line")); }

QList<RecordingPrinter::Op> RecordingPrinter::charts() const { return ofKind(QStringLiteral("Chart")); }

int RecordingPrinter::count(const QString& kind) const
{
    int n = 0;
    for (const Op& op : ops)
        n += op.kind == kind ? 1 : 0;
    return n;
}

double RecordingPrinter::measure(const QString& text, const FontStyle& f) const { return widthOf(text, f.size); }

double RecordingPrinter::lineHeight(const FontStyle& f) const { return f.size * 20; }

namespace {

RecordingPrinter::Op makeOp(const char* kind, double x = 0, double y = 0, double x2 = 0, double y2 = 0)
{
    RecordingPrinter::Op op;
    op.kind = QLatin1String(kind);
    op.x = x;
    op.y = y;
    op.x2 = x2;
    op.y2 = y2;
    return op;
}

}  // namespace

// Every operation is stored, even a failing one, and is stamped with the current page. Example:
// with failFromOp 3, the first two operations succeed and the third and all later ones fail,
// because ops.size() has reached 3.
bool RecordingPrinter::record(Op op)
{
    op.page = pageNow;
    ops << op;
    return failFromOp == 0 || ops.size() < failFromOp;
}

// Begin is operation 1, so failFromOp 1 fails the start. pageNow starts again at 1 for each
// document.
bool RecordingPrinter::beginDocument()
{
    pageNow = 1;
    Op op = makeOp("Begin");
    op.text = DocumentName();
    return record(op);
}

bool RecordingPrinter::drawText(double x, double y, const QString& text, const FontStyle& f)
{
    Op op = makeOp("Text", x, y);
    op.text = text;
    op.fontName = f.name;
    op.fontSize = f.size;
    op.bold = f.bold;
    op.underline = f.underline;
    return record(op);
}

bool RecordingPrinter::drawLine(double x1, double y1, double x2, double y2)
{
    return record(makeOp("Line", x1, y1, x2, y2));
}

// Only the chart's address is stored, so the chart must outlive any reading of ops.
bool RecordingPrinter::drawChart(const Chart& chart, double x, double y, double width, double height)
{
    Op op = makeOp("Chart", x, y, x + width, y + height);
    op.chart = &chart;
    return record(op);
}

// The page count rises before recording, so the NewPage operation carries the new page.
bool RecordingPrinter::startPage()
{
    ++pageNow;
    return record(makeOp("NewPage"));
}

bool RecordingPrinter::endDocument() { return record(makeOp("EndDoc")); }

// The result is dropped, because abortDocument reports no failure.
void RecordingPrinter::abortDocument() { record(makeOp("KillDoc")); }

}  // namespace platform
