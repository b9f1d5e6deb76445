// The printer the screens print on: fonts, a current position in twips, text, rules and pages, plus the
// printer dialog; the one printer in use is chosen here, as the dialogs service is.
#pragma once

#include "platform/print/DrawingSurface.h"

#include <QDate>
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
// reports failed() until the next document. Font, position, TextWidth, Print and Line are those of
// every DrawingSurface.
class Printer : public DrawingSurface {
public:
    // A number as the printer's text output renders it: a blank (or the sign) before, a blank after.
    static QString numberText(long long n);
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
    // Height of the printable area of a page, in twips.
    virtual double ScaleHeight() const = 0;

    // Lets the learner choose the printer and its settings; false when cancelled. Printers without a
    // dialog of their own (a file, the test recorder) accept at once.
    virtual bool ShowDialog(QWidget* parent);

    // What the next document is called: the print job's title, and the name of the file the printer
    // dialog proposes when the page goes to a file. Set before the dialog shows.
    QString DocumentName() const { return documentName; }
    void setDocumentName(const QString& name) { documentName = name; }

protected:
    virtual bool beginDocument() = 0;
    virtual bool drawChart(const Chart& chart, double x, double y, double width, double height) = 0;
    virtual bool startPage() = 0;
    virtual bool endDocument() = 0;
    virtual void abortDocument() = 0;
    bool readyToDraw() override { return ensureStarted(); }
    void drawingFailed() override { fail(); }

private:
    bool ensureStarted();
    void fail();
    // Ends the document state; false when no document was under way.
    bool closeDocument();

    int page = 1;
    bool started = false;
    bool hasFailed = false;
    QString documentName;
};

// The name of a printed document: what it prints and the day, "Lumora_記憶状態_2024-05-01".
QString printDocumentName(const QString& what, const QDate& day);
// The file a print to a file is proposed to go to: `name`.pdf in the folder of the last file printed
// to, else in `startFolder` (the folder the program was started in when that lies inside `home`, else
// `home`); a file of that name already there is never proposed, "_2", "_3" … are added instead.
QString proposedPrintFile(const QString& name, const QString& lastFile, const QString& home,
                          const QString& startFolder);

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
    CommonDialog() = default;
    explicit CommonDialog(const QString& whatItPrints) : DocumentName(whatItPrints) {}

    bool CancelError = false;
    // What the screen prints ("記憶状態", "テスト問題"): with today's date it names the document and
    // the file a print to a file proposes, so that one print never takes another's file name.
    QString DocumentName;
    // false when cancelled; with CancelError on, a cancel also raises printerr::Cancel.
    bool ShowPrinter(QWidget* parent = nullptr);
};

}  // namespace platform
