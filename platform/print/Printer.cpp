// The device-independent half of the printer: position, line ends, document start and failure, the
// printer in use and the printer dialog.
#include "platform/print/Printer.h"

#include "platform/ErrorState.h"
#include "platform/dialogs/Dialogs.h"

namespace platform {

bool Printer::ShowDialog(QWidget*) { return true; }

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

void Printer::fail()
{
    hasFailed = true;
    Err::Raise(printerr::PrinterFailed, QStringLiteral("Printer error"));
}

void Printer::Print(const QString& text, bool lineEnd)
{
    if (!ensureStarted())
        return;
    if (!text.isEmpty() && !drawText(CurrentX, CurrentY, text, font)) {
        fail();
        return;
    }
    if (lineEnd) {
        CurrentX = 0;
        CurrentY += TextHeight();
    } else {
        CurrentX += TextWidth(text);
    }
}

QString Printer::numberText(long long n)
{
    return (n < 0 ? QString() : QStringLiteral(" ")) + QString::number(n) + QStringLiteral(" ");
}

void Printer::Line(double x1, double y1, double x2, double y2)
{
    if (!ensureStarted())
        return;
    if (!drawLine(x1, y1, x2, y2))
        fail();
    CurrentX = x2;
    CurrentY = y2;
}

void Printer::PaintChart(const Chart& chart, double x, double y, double width, double height)
{
    if (!ensureStarted())
        return;
    if (!drawChart(chart, x, y, width, height))
        fail();
}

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

void Printer::EndDoc()
{
    if (!started)
        return;
    started = false;
    page = 1;
    CurrentX = 0;
    CurrentY = 0;
    const bool hadFailed = hasFailed;
    if (!endDocument() && !hadFailed)
        fail();
}

void Printer::KillDoc()
{
    if (!started)
        return;
    started = false;
    hasFailed = false;
    page = 1;
    CurrentX = 0;
    CurrentY = 0;
    abortDocument();
}

namespace {

std::unique_ptr<Printer>& current()
{
    static std::unique_ptr<Printer> p;
    return p;
}

}  // namespace

Printer& printer()
{
    if (!current())
        current() = makeSystemPrinter();
    return *current();
}

void setPrinter(std::unique_ptr<Printer> p) { current() = std::move(p); }

ScopedPrinter::ScopedPrinter(std::unique_ptr<Printer> p) : d(p.get()) { setPrinter(std::move(p)); }

ScopedPrinter::~ScopedPrinter() { setPrinter(nullptr); }

bool CommonDialog::ShowPrinter(QWidget* parent)
{
    const bool accepted = dialogs().PrinterDialog(parent) && printer().ShowDialog(parent);
    if (!accepted && CancelError)
        Err::Raise(printerr::Cancel, QStringLiteral("Cancel was selected."));
    return accepted;
}

}  // namespace platform
