// The device-independent half of the printer: position, line ends, document start and failure, the
// printer in use and the printer dialog.
#include "platform/print/Printer.h"

#include "platform/Clock.h"
#include "platform/ErrorState.h"
#include "platform/dialogs/Dialogs.h"

#include <QDir>
#include <QFileInfo>

namespace platform {

// Nothing is drawn and the position stays put when the document could not start. An empty text
// draws nothing, but the position still moves.
void DrawingSurface::Print(const QString& text, bool lineEnd)
{
    if (!readyToDraw())
        return;
    // If the draw fails, drawingFailed is told and CurrentX and CurrentY keep their old values.
    if (!text.isEmpty() && !drawText(CurrentX, CurrentY, text, fontStyle())) {
        drawingFailed();
        return;
    }
    // Example: on the recording printer at 10.5 points, Print("ab", false) from x 0 moves CurrentX
    // to 2 × 105 = 210 twips. With a line end, x goes back to 0 and y grows by 10.5 × 20 = 210
    // instead.
    if (lineEnd) {
        CurrentX = 0;
        CurrentY += TextHeight();
    } else {
        CurrentX += TextWidth(text);
    }
}

// Unlike Print, the position moves to (x2, y2) even when drawLine failed. It stays put only when
// the document could not start.
void DrawingSurface::Line(double x1, double y1, double x2, double y2)
{
    if (!readyToDraw())
        return;
    if (!drawLine(x1, y1, x2, y2))
        drawingFailed();
    CurrentX = x2;
    CurrentY = y2;
}

// The base printer has no dialog of its own, so it accepts at once.
bool Printer::ShowDialog(QWidget*) { return true; }

// The first drawing call after construction, EndDoc or KillDoc starts the document. started is set
// before beginDocument runs, so a failed start raises only once, and every later call returns
// false without trying again.
bool Printer::ensureStarted()
{
    if (!started) {
        started = true;
        hasFailed = false;
        if (!beginDocument())
            fail();
    }
    return !hasFailed;
}

// hasFailed is set before Err is told, so readyToDraw refuses everything for the rest of the
// document.
void Printer::fail()
{
    hasFailed = true;
    Err::Raise(printerr::PrinterFailed, QStringLiteral("Printer error"));
}

// Example: 5 gives " 5 " and -5 gives "-5 ", because the minus sign takes the leading blank's
// place.
QString Printer::numberText(long long n)
{
    return (n < 0 ? QString() : QStringLiteral(" ")) + QString::number(n) + QStringLiteral(" ");
}

void Printer::PaintChart(const Chart& chart, double x, double y, double width, double height)
{
    if (!ensureStarted())
        return;
    if (!drawChart(chart, x, y, width, height))
        fail();
}

// Page starts at 1 with the document and rises only on a successful startPage. A failed one leaves
// the page and the position as they were.
void Printer::NewPage()
{
    if (!ensureStarted())
        return;
    if (!startPage()) {
        fail();
        return;
    }
    ++page;
    CurrentX = 0;
    CurrentY = 0;
}

// hasFailed is left alone here, so failed() still reports the document that just ended.
bool Printer::closeDocument()
{
    if (!started)
        return false;
    started = false;
    page = 1;
    CurrentX = 0;
    CurrentY = 0;
    return true;
}

void Printer::EndDoc()
{
    if (!closeDocument())
        return;
    // A failure that was already raised during the document is not raised a second time when
    // ending it fails too.
    const bool hadFailed = hasFailed;
    if (!endDocument() && !hadFailed)
        fail();
}

void Printer::KillDoc()
{
    if (!closeDocument())
        return;
    // An abandoned document's failure is cleared, so failed() reports false afterwards.
    hasFailed = false;
    abortDocument();
}

namespace {

std::unique_ptr<Printer>& current()
{
    static std::unique_ptr<Printer> p;
    return p;
}

}  // namespace

// A system printer is built whenever the slot is empty, including after setPrinter(nullptr).
Printer& printer()
{
    if (!current())
        current() = makeSystemPrinter();
    return *current();
}

// The previous printer is destroyed, so references taken from printer() earlier must not be used
// afterwards.
void setPrinter(std::unique_ptr<Printer> p) { current() = std::move(p); }

// d is read before the move, because p is empty after it. The current slot owns the printer.
ScopedPrinter::ScopedPrinter(std::unique_ptr<Printer> p) : d(p.get()) { setPrinter(std::move(p)); }

// The next printer() call builds a new system printer.
ScopedPrinter::~ScopedPrinter() { setPrinter(nullptr); }

// An empty what drops its underscore too, leaving just the prefix and the date.
QString printDocumentName(const QString& what, const QDate& day)
{
    QString name = QStringLiteral("Lumora_");
    if (!what.isEmpty())
        name += what + u'_';
    return name + day.toString(QStringLiteral("yyyy-MM-dd"));
}

// Example: with no last file, a home of /home/a and a start folder of /home/a/work give
// /home/a/work, while a start folder of /tmp gives /home/a. A home of / accepts any start folder.
QString proposedPrintFile(const QString& name, const QString& lastFile, const QString& home,
                          const QString& startFolder)
{
    QString folder = QDir::cleanPath(home);
    if (!lastFile.isEmpty()) {
        folder = QFileInfo(lastFile).absolutePath();
    } else {
        const QString start = QDir::cleanPath(startFolder);
        if (start == folder || start.startsWith(folder + u'/') || folder == u'/')
            folder = start;
    }
    const QDir dir(folder);
    QString file = dir.filePath(name + QStringLiteral(".pdf"));
    // If name.pdf exists, name_2.pdf, name_3.pdf and so on are tried until one is free.
    for (int n = 2; QFileInfo::exists(file); ++n)
        file = dir.filePath(name + u'_' + QString::number(n) + QStringLiteral(".pdf"));
    return file;
}

bool CommonDialog::ShowPrinter(QWidget* parent)
{
    // The name is set before either dialog shows so that the file it proposes carries today's
    // date.
    printer().setDocumentName(printDocumentName(DocumentName, Clock::Now().date()));
    const bool accepted = dialogs().PrinterDialog(parent) && printer().ShowDialog(parent);
    if (!accepted && CancelError)
        Err::Raise(printerr::Cancel, QStringLiteral("Cancel was selected."));
    return accepted;
}

}  // namespace platform
