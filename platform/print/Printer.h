// The printer the screens print on: fonts, a current position in twips, text, rules and pages, plus the
// printer dialog; the one printer in use is chosen here, as the dialogs service is.
#pragma once

#include <QString>
#include <memory>

class QWidget;

namespace platform {

class Chart;

// Error numbers of the printer and its dialog, as the callers test them.
namespace printerr {
inline constexpr int Cancel = 32755;       // the learner cancelled the dialog (with CancelError on)
inline constexpr int PrinterFailed = 482;  // the printer could not start or continue the document
}  // namespace printerr

// Positions are twips (1440 to the inch) from the top left of the printable area. The document starts
// with the first thing drawn; a printer that fails stops drawing, records its error number in Err and
// reports failed() until the next document.
class Printer {
public:
    virtual ~Printer() = default;

    void setFontName(const QString& name) { font.name = name; }
    QString FontName() const { return font.name; }
    void setFontSize(double points) { font.size = points; }
    double FontSize() const { return font.size; }
    void setFontBold(bool on) { font.bold = on; }
    bool FontBold() const { return font.bold; }
    void setFontUnderline(bool on) { font.underline = on; }
    bool FontUnderline() const { return font.underline; }

    double CurrentX = 0;
    double CurrentY = 0;

    double TextWidth(const QString& text) const { return measure(text, font); }
    double TextHeight() const { return lineHeight(font); }

    // Prints at the current position; without a line end the position moves to the end of the text,
    // with one it moves to the left edge of the next line.
    void Print(const QString& text, bool lineEnd = true);
    // A number as the printer's text output renders it: a blank (or the sign) before, a blank after.
    static QString numberText(long long n);
    void Line(double x1, double y1, double x2, double y2);
    // Draws a chart scaled into the rectangle, straight at the printer's resolution.
    void PaintChart(const Chart& chart, double x, double y, double width, double height);
    void NewPage();
    void EndDoc();
    // Abandons the document: what was drawn is not sent (a file being written is removed) and the
    // next output starts a new document.
    void KillDoc();

    int Page() const { return page; }
    bool documentStarted() const { return started; }
    bool failed() const { return hasFailed; }

    // Lets the learner choose the printer and its settings; false when cancelled. Printers without a
    // dialog of their own (a file, the test recorder) accept at once.
    virtual bool ShowDialog(QWidget* parent);

protected:
    struct FontSpec {
        QString name = QStringLiteral("ＭＳ ゴシック");
        double size = 10.5;
        bool bold = false;
        bool underline = false;
    };
    virtual double measure(const QString& text, const FontSpec& f) const = 0;
    virtual double lineHeight(const FontSpec& f) const = 0;
    // Each returns false when the device failed.
    virtual bool beginDocument() = 0;
    virtual bool drawText(double x, double y, const QString& text, const FontSpec& f) = 0;
    virtual bool drawLine(double x1, double y1, double x2, double y2) = 0;
    virtual bool drawChart(const Chart& chart, double x, double y, double width, double height) = 0;
    virtual bool startPage() = 0;
    virtual bool endDocument() = 0;
    virtual void abortDocument() = 0;

    FontSpec font;

private:
    bool ensureStarted();
    void fail();

    int page = 1;
    bool started = false;
    bool hasFailed = false;
};

// The printer in use: the system's default printer unless a test or the caller installed another.
Printer& printer();
void setPrinter(std::unique_ptr<Printer> p);
// The system's printers through Qt (CUPS where installed), or a PDF file instead of paper.
std::unique_ptr<Printer> makeSystemPrinter();
std::unique_ptr<Printer> makePdfPrinter(const QString& path);

// Installs a printer for the scope of a test and restores the system printer afterwards.
class ScopedPrinter {
public:
    explicit ScopedPrinter(std::unique_ptr<Printer> p);
    ~ScopedPrinter();
    Printer& operator*() { return *d; }
    Printer* operator->() { return d; }
private:
    Printer* d;
};

// The printer dialog of a screen's common dialog control. The answer of the dialogs service comes first
// (so tests script it), then the printer's own dialog.
class CommonDialog {
public:
    bool CancelError = false;
    // false when cancelled; with CancelError on, a cancel also raises printerr::Cancel.
    bool ShowPrinter(QWidget* parent = nullptr);
};

}  // namespace platform
