// "印刷": the composed sheet on paper, laid out as on the preview page but for the answer block, which
// stands at the foot of the page (or of a page of its own when the questions would reach it).
#include "sheets/LEXATest.h"

#include "platform/ErrorState.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/print/Printer.h"
#include "sheets/SheetDrawing.h"

using namespace platform;

void LEXATest::Command2_Click() { printSheet(); }

void LEXATest::printSheet()
{
    using namespace sheetpage;
    // Never while a selection or a composition runs: a half-composed sheet is not printed.
    if (tstRangeBusy || tstBusy)
        return;
    CommonDialog2.CancelError = true;
    if (!CommonDialog2.ShowPrinter(this)) {
        Err::Clear();
        return;
    }
    Printer& p = printer();
    p.setFontName(QStringLiteral("ＭＳ ゴシック"));
    p.setFontSize(10);
    tstLineHeight = lineHeight;
    printSheetHeader(p);

    // The foot of the page: the sheet's A4 height, or less when the printable area is shorter.
    const double foot = std::min(pageHeight, p.ScaleHeight());
    double y = 4 * tstLineHeight;
    double questionsEnd = y;
    for (const QString& line : wrapLines(tstSheetLine, questionWidth, p)) {
        if (y + p.TextHeight() > foot) {
            p.NewPage();
            y = 4 * tstLineHeight;
        }
        p.CurrentY = y;
        p.CurrentX = questionX;
        printMarkedLine(line, p);
        questionsEnd = y + p.TextHeight();
        y += tstLineHeight;
    }

    const QStringList answers = wrapLines({QStringLiteral("    正解 = ") + tstAnswers}, 19.5 * 567, p);
    const double answersTop = std::max(0.0, foot - (answers.size() + 2) * 300.0);
    if (questionsEnd > answersTop)
        p.NewPage();
    p.CurrentY = answersTop;
    for (const QString& line : answers) {
        if (p.CurrentY + p.TextHeight() > foot) {
            p.NewPage();
            p.CurrentY = 0;
        }
        p.CurrentX = answerX;
        p.Print(line, true);
    }

    // A printer that failed on the way: what it has of the document is discarded, and the learner told.
    const bool failedOnTheWay = p.failed();
    if (failedOnTheWay)
        p.KillDoc();
    else
        p.EndDoc();
    if (failedOnTheWay || p.failed())
        dialogs().MsgBox(QStringLiteral("テスト問題を印刷できませんでした。プリンターを確かめてください。（エラー番号 ")
                             + QString::number(printerr::PrinterFailed) + QStringLiteral("）"),
                         mb::OKOnly | mb::Exclamation);
    Err::Clear();
}
