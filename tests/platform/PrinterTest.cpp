// The printer layer: positions after printing, PDF output with its pages, failures and the dialog.
#include "platform/Clock.h"
#include "platform/ErrorState.h"
#include "platform/controls/Chart.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "platform/print/Printer.h"
#include "platform/print/RecordingPrinter.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// Returns -1 when the file cannot be opened, so a missing file can never match an expected page
// count.
int pdfPageCount(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    // Page objects, not the page tree ("/Type /Pages").
    static const QRegularExpression pageObject(QStringLiteral("/Type\\s*/Page(?![a-zA-Z])"));
    // Latin-1 maps each byte to one character, so the binary parts of the PDF do not stop the
    // count.
    return int(QString::fromLatin1(f.readAll()).count(pageObject));
}

}  // namespace

TEST(Printer, PrintMovesAlongTheLineOrToTheNextLine)
{
    // The expected positions below show the recorder's measure at size 10.5: 210 across for "ab"
    // (1000 to 1210) and 210 down for a line (500 to 710).
    RecordingPrinter p;
    p.setFontSize(10.5);
    p.CurrentX = 1000;
    p.CurrentY = 500;
    p.Print(QStringLiteral("ab"), false);
    EXPECT_DOUBLE_EQ(p.CurrentX, 1210);
    EXPECT_DOUBLE_EQ(p.CurrentY, 500);
    // With the line ended, CurrentX goes back to 0, but the text was still placed at 1210, where
    // the first print left off.
    p.Print(QStringLiteral("登録"), true);
    EXPECT_DOUBLE_EQ(p.CurrentX, 0);
    EXPECT_DOUBLE_EQ(p.CurrentY, 710);
    ASSERT_EQ(p.texts().size(), 2);
    EXPECT_DOUBLE_EQ(p.texts()[1].x, 1210);
    // A number is printed with a trailing space, and a non-negative one with a leading space where
    // a minus sign would go.
    EXPECT_EQ(Printer::numberText(5), QStringLiteral(" 5 "));
    EXPECT_EQ(Printer::numberText(-3), QStringLiteral("-3 "));
}

TEST(Printer, DocumentStartsWithTheFirstOutputAndEndsOnce)
{
    RecordingPrinter p;
    // Ending a document that was never begun records no operation at all.
    p.EndDoc();
    EXPECT_TRUE(p.ops.isEmpty());
    // The first output begins the document, so Begin is recorded here and not again for the page
    // that follows.
    p.Line(0, 0, 100, 0);
    p.NewPage();
    EXPECT_EQ(p.Page(), 2);
    p.EndDoc();
    EXPECT_EQ(p.count(QStringLiteral("Begin")), 1);
    EXPECT_EQ(p.count(QStringLiteral("EndDoc")), 1);
    // Ending the document resets the page number to 1 for the next document.
    EXPECT_EQ(p.Page(), 1);
}

TEST(Printer, AFailingDeviceStopsOutputAndSetsTheError)
{
    // The error state is global; clearing it before and after keeps this test's error out of the
    // others.
    Err::Clear();
    RecordingPrinter p;
    p.failFromOp = 3;  // Begin, first text, then the second text fails
    p.Print(QStringLiteral("a"));
    EXPECT_FALSE(p.failed());
    p.Print(QStringLiteral("b"));
    EXPECT_TRUE(p.failed());
    EXPECT_EQ(Err::Number(), printerr::PrinterFailed);
    p.Print(QStringLiteral("c"));
    // The two texts are "a" and the failing "b"; "c", printed after the failure, is not added.
    EXPECT_EQ(p.texts().size(), 2);
    Err::Clear();
}

TEST(Printer, PdfFileHasItsPages)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.pdf"));
    auto p = makePdfPrinter(path);
    p->setFontName(QStringLiteral("ＭＳ ゴシック"));
    p->setFontSize(10.5);
    // Width must grow in step with the text, within one unit, and the full-width font name must
    // still give a usable font.
    EXPECT_NEAR(p->TextWidth(QStringLiteral("MMMM")), p->TextWidth(QStringLiteral("MM")) * 2, 1.0);
    EXPECT_GT(p->TextHeight(), 150);
    p->CurrentX = 1134;
    p->CurrentY = 850;
    p->Print(QStringLiteral("一ページ目"));
    p->NewPage();
    p->setFontBold(true);
    p->Print(QStringLiteral("two"));
    p->Line(1134, 850, 11340, 850);
    p->EndDoc();
    EXPECT_FALSE(p->failed());
    // The bold text and the line both go on the second page, so there are exactly two.
    EXPECT_EQ(pdfPageCount(path), 2);
}

TEST(Printer, AbandonedPdfLeavesNoFileAndTheNextDocumentStartsAfresh)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.pdf"));
    auto p = makePdfPrinter(path);
    Chart chart;
    chart.setChartData(QStringLiteral("row"), {1, 2, 3});
    p->PaintChart(chart, 800, 600, 3500, 2500);
    p->Print(QStringLiteral("half a page"));
    // Abandoning the document after a chart and a partial page must remove the file, not leave a
    // truncated one.
    p->KillDoc();
    EXPECT_FALSE(p->documentStarted());
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_GT(p->ScaleHeight(), 14000);  // A4 less its margins
    EXPECT_LT(p->ScaleHeight(), 16840);

    // The next print begins a new document, so the file holds only this page and none of the
    // abandoned output.
    p->Print(QStringLiteral("whole"));
    p->EndDoc();
    EXPECT_FALSE(p->failed());
    EXPECT_EQ(pdfPageCount(path), 1);
}

TEST(Printer, PdfToAFolderThatCannotBeWrittenFails)
{
    Err::Clear();
    // The folder does not exist, so the failure shows up at the first print, when the document
    // begins.
    auto p = makePdfPrinter(QStringLiteral("/nonexistent-folder/x/out.pdf"));
    p->Print(QStringLiteral("a"));
    EXPECT_TRUE(p->failed());
    // EndDoc is still called after the failure, and the error is then cleared for the tests that
    // follow.
    p->EndDoc();
    Err::Clear();
}

TEST(Printer, CommonDialogCancelRaisesOnlyWithCancelError)
{
    ScopedScriptedDialogs script;
    ScopedPrinter installed(std::make_unique<RecordingPrinter>());
    CommonDialog dialog;
    Err::Clear();
    script->queuePrinterAnswer(false);
    // A cancelled dialog returns false and, while CancelError is off, leaves the error number at
    // 0.
    EXPECT_FALSE(dialog.ShowPrinter());
    EXPECT_EQ(Err::Number(), 0);
    dialog.CancelError = true;
    script->queuePrinterAnswer(false);
    EXPECT_FALSE(dialog.ShowPrinter());
    EXPECT_EQ(Err::Number(), printerr::Cancel);
    Err::Clear();
    // With no answer queued, the scripted dialog is expected to accept, and the error stays clear.
    EXPECT_TRUE(dialog.ShowPrinter());
    EXPECT_EQ(Err::Number(), 0);
}

// Each screen's dialog names its document by what it prints and the day; the recorder keeps the name
// of the document it began.
TEST(Printer, CommonDialogNamesTheDocumentByWhatItPrintsAndTheDay)
{
    ScopedScriptedDialogs script;
    ScopedPrinter installed(std::make_unique<RecordingPrinter>());
    // The cast holds because the installed printer was made as a RecordingPrinter just above.
    auto& rec = static_cast<RecordingPrinter&>(*installed);
    // The fixed time is one unit before midnight, so the single advance below carries the date
    // into the next day.
    Clock::setFixedForTests(QDateTime(QDate(2024, 5, 1), QTime(23, 59, 59)));
    CommonDialog sheet(QStringLiteral("テスト問題"));
    EXPECT_TRUE(sheet.ShowPrinter());
    EXPECT_EQ(installed->DocumentName(), QStringLiteral("Lumora_テスト問題_2024-05-01"));
    installed->Print(QStringLiteral("a"));
    installed->EndDoc();
    Clock::advanceForTests(1);
    CommonDialog unnamed;
    EXPECT_TRUE(unnamed.ShowPrinter());
    installed->Print(QStringLiteral("b"));
    installed->EndDoc();
    // The clock is restored before the ASSERT below, so an early return cannot leave it fixed for
    // other tests.
    Clock::clearFixedForTests();
    const QList<RecordingPrinter::Op> begins = rec.ofKind(QStringLiteral("Begin"));
    ASSERT_EQ(begins.size(), 2);
    EXPECT_EQ(begins[0].text, QStringLiteral("Lumora_テスト問題_2024-05-01"));
    // The unnamed dialog drops the middle piece, and the name takes the new day after the advance.
    EXPECT_EQ(begins[1].text, QStringLiteral("Lumora_2024-05-02"));
}

// The file a print to a file is offered: its own name, in the folder printed to last, else where the
// program started when that is inside the home folder, else the home folder; never a file already there.
TEST(Printer, ProposedPrintFileIsFreeAndWhereTheLearnerPrintedLast)
{
    QTemporaryDir home;
    const QDir h(home.path());
    ASSERT_TRUE(h.mkpath(QStringLiteral("work")) && h.mkpath(QStringLiteral("prints")));
    QTemporaryDir outside;
    const QString name = QStringLiteral("Lumora_記憶状態_2024-05-01");
    // Creates an empty file, which is enough to make its name taken.
    auto touch = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::WriteOnly);
    };
    struct Case {
        const char* what;
        QString lastFile, startFolder, expected;
    } cases[] = {
        {"started in home", {}, h.path(), h.filePath(name + ".pdf")},
        {"started below home", {}, h.filePath("work"), h.filePath("work/" + name + ".pdf")},
        {"started outside home", {}, outside.path(), h.filePath(name + ".pdf")},
        {"printed to a file before", h.filePath("prints/Lumora_テスト問題_2024-04-30.pdf"), h.filePath("work"),
         h.filePath("prints/" + name + ".pdf")},
    };
    // The folder of the last printed file wins over the start folder, and a start folder outside
    // home falls back to home itself.
    for (const Case& c : cases)
        EXPECT_EQ(proposedPrintFile(name, c.lastFile, home.path(), c.startFolder), c.expected) << c.what;

    // A second print of the day is offered the next free name; the first file stays as it is.
    ASSERT_TRUE(touch(h.filePath(name + ".pdf")));
    // The first free name adds "_2", and once that exists too, "_3"; the files already there are
    // never offered.
    EXPECT_EQ(proposedPrintFile(name, {}, home.path(), home.path()), h.filePath(name + "_2.pdf"));
    ASSERT_TRUE(touch(h.filePath(name + "_2.pdf")));
    EXPECT_EQ(proposedPrintFile(name, {}, home.path(), home.path()), h.filePath(name + "_3.pdf"));
}
