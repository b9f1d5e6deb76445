// The printer on Qt PrintSupport: a system printer with its print dialog, or a PDF file.
#include "platform/print/Printer.h"

#include "platform/controls/Chart.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <optional>

namespace platform {
namespace {

constexpr double twipsPerInch = 1440.0;

class QtPrinter : public Printer {
public:
    explicit QtPrinter(const QString& pdfPath) : device(QPrinter::HighResolution)
    {
        device.setFullPage(false);
        if (!pdfPath.isEmpty()) {
            device.setOutputFormat(QPrinter::PdfFormat);
            device.setOutputFileName(pdfPath);
            device.setPageSize(QPageSize(QPageSize::A4));
            toFile = true;
        }
    }

    bool ShowDialog(QWidget* parent) override
    {
        if (toFile)
            return true;
        // Each print is offered a file of its own name: a page that went to a file last time would
        // otherwise be offered that file again, and where no printer is set up, Qt's "print.pdf".
        const bool lastToFile = device.outputFormat() == QPrinter::PdfFormat && !device.outputFileName().isEmpty();
        const QString file = proposedPrintFile(DocumentName().isEmpty() ? QStringLiteral("Lumora") : DocumentName(),
                                               lastToFile ? device.outputFileName() : QString(), QDir::homePath(),
                                               QDir::currentPath());
        device.setDocName(QFileInfo(file).completeBaseName());
        if (lastToFile || QPrinterInfo::availablePrinters().isEmpty())
            device.setOutputFileName(file);
        QPrintDialog dialog(&device, parent);
        const bool accepted = dialog.exec() == QDialog::Accepted;
        cachedMetrics.reset();  // another printer measures otherwise
        return accepted;
    }

protected:
    double measure(const QString& text, const FontStyle& f) const override
    {
        return toTwipsX(metrics(f).horizontalAdvance(text));
    }

    double lineHeight(const FontStyle& f) const override { return toTwipsY(metrics(f).height()); }

    bool beginDocument() override
    {
        // A printer whose dialog named the document keeps that name (the file's); others take the
        // document's own, the title of the job and of the PDF.
        if (toFile || device.docName().isEmpty())
            device.setDocName(DocumentName());
        return device.isValid() && painter.begin(&device);
    }

    bool drawText(double x, double y, const QString& text, const FontStyle& f) override
    {
        if (!painter.isActive())
            return false;
        painter.setFont(qtFont(f));
        painter.setPen(Qt::black);
        const QFontMetricsF metrics(painter.font(), &device);
        painter.drawText(QPointF(toDeviceX(x), toDeviceY(y) + metrics.ascent()), text);
        return true;
    }

    bool drawLine(double x1, double y1, double x2, double y2) override
    {
        if (!painter.isActive())
            return false;
        // About a quarter of a millimetre, as a one-pixel rule of the old printers.
        painter.setPen(QPen(Qt::black, device.resolution() / 100.0));
        painter.drawLine(QPointF(toDeviceX(x1), toDeviceY(y1)), QPointF(toDeviceX(x2), toDeviceY(y2)));
        return true;
    }

    bool drawChart(const Chart& chart, double x, double y, double width, double height) override
    {
        if (!painter.isActive())
            return false;
        // Laid out at the rectangle's own size (in 96-dpi pixels), so its text keeps its point size.
        const QSizeF layoutSize(width * 96 * 1.5 / twipsPerInch, height * 96 * 1.5 / twipsPerInch);
        painter.save();
        chart.render(&painter, QRectF(toDeviceX(x), toDeviceY(y), toDeviceX(width), toDeviceY(height)), layoutSize);
        painter.restore();
        return true;
    }

    bool startPage() override { return painter.isActive() && device.newPage(); }

    bool endDocument() override { return painter.isActive() && painter.end(); }

    void abortDocument() override
    {
        // A printer that can drop the job does so; a file, which cannot, is removed once closed.
        const bool dropped = device.abort();
        if (painter.isActive())
            painter.end();
        if (!dropped && device.outputFormat() == QPrinter::PdfFormat && !device.outputFileName().isEmpty())
            QFile::remove(device.outputFileName());
    }

    double ScaleHeight() const override
    {
        return device.pageLayout().paintRect(QPageLayout::Point).height() * 20.0;
    }

private:
    // Line breaking measures every head it tries: the metrics of the last font are kept.
    const QFontMetricsF& metrics(const FontStyle& f) const
    {
        const QFont font = qtFont(f);
        if (!cachedMetrics || cachedFont != font) {
            cachedFont = font;
            cachedMetrics.emplace(font, &device);
        }
        return *cachedMetrics;
    }
    QFont qtFont(const FontStyle& f) const
    {
        QFont font(f.name);
        font.setPointSizeF(f.size);
        font.setBold(f.bold);
        font.setUnderline(f.underline);
        return font;
    }
    double toDeviceX(double twips) const { return twips * device.logicalDpiX() / twipsPerInch; }
    double toDeviceY(double twips) const { return twips * device.logicalDpiY() / twipsPerInch; }
    double toTwipsX(double px) const { return px * twipsPerInch / device.logicalDpiX(); }
    double toTwipsY(double px) const { return px * twipsPerInch / device.logicalDpiY(); }

    mutable QPrinter device;
    mutable QFont cachedFont;
    mutable std::optional<QFontMetricsF> cachedMetrics;
    QPainter painter;
    bool toFile = false;
};

}  // namespace

std::unique_ptr<Printer> makeSystemPrinter() { return std::make_unique<QtPrinter>(QString()); }

std::unique_ptr<Printer> makePdfPrinter(const QString& path) { return std::make_unique<QtPrinter>(path); }

}  // namespace platform
