// A printer for tests: records every operation with its position and font, measures text by a fixed
// rule and can be told to fail.
#pragma once

#include "platform/print/Printer.h"

#include <QList>

namespace platform {

class RecordingPrinter : public Printer {
public:
    struct Op {
        QString kind;  // "Text", "Line", "Chart", "NewPage", "EndDoc", "KillDoc", "Begin"
        double x = 0, y = 0, x2 = 0, y2 = 0;  // a chart's rectangle runs from (x, y) to (x2, y2)
        const Chart* chart = nullptr;
        QString text;  // a text's own, or the document's name on "Begin"
        QString fontName;
        double fontSize = 0;
        bool bold = false;
        bool underline = false;
        int page = 1;
    };

    // Half-width characters (ASCII and half-width kana) are half a point-size wide, others a whole one:
    // at 10.5 points 105 and 210 twips. A line is 20 twips per point high.
    static double widthOf(const QString& text, double points);

    QList<Op> ops;
    // Printable height of a page: A4 with 5 mm margins unless a test sets another.
    double pageHeight = 16839.9 - 2 * 283.5;
    double ScaleHeight() const override { return pageHeight; }
    // Operations from this number on (counting from 1) fail; 0 never.
    int failFromOp = 0;

    QList<Op> texts() const;     // the "Text" operations in order
    QList<Op> lines() const;     // the "Line" operations in order
    QList<Op> charts() const;    // the "Chart" operations in order
    QList<Op> ofKind(const QString& kind) const;
    int count(const QString& kind) const;

protected:
    double measure(const QString& text, const FontStyle& f) const override;
    double lineHeight(const FontStyle& f) const override;
    bool beginDocument() override;
    bool drawText(double x, double y, const QString& text, const FontStyle& f) override;
    bool drawLine(double x1, double y1, double x2, double y2) override;
    bool drawChart(const Chart& chart, double x, double y, double width, double height) override;
    bool startPage() override;
    bool endDocument() override;
    void abortDocument() override;

private:
    bool record(Op op);
    int pageNow = 1;
};

}  // namespace platform
