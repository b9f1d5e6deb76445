// "印刷": the composed sheet on paper, on the pages the preview shows, laid out as there but for the
// answer block, which stands at the foot of the last page (or of a page of its own when the questions
// would reach it).
#include "sheets/LEXATest.h"

#include "platform/ErrorState.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/print/Printer.h"
#include "sheets/SheetDrawing.h"

using namespace platform;

namespace {
const QString nothingToPrintMessage =
    QStringLiteral("印刷するテスト問題がありません。\n「テスト問題作成・プレビュー」で作成して下さい。");
}  // namespace

void LEXATest::Command2_Click() { printSheet(); }

void LEXATest::printSheet()
{
    using namespace sheetpage;
    // Never while a selection or a composition runs: a half-composed sheet is not printed.
    if (tstRangeBusy || tstBusy)
        return;
    if (!tstSheetHeader) {
        dialogs().MsgBox(nothingToPrintMessage, mb::OKOnly);
        return;
    }
    CommonDialog2.CancelError = true;
    if (!CommonDialog2.ShowPrinter(this)) {
        Err::Clear();
        return;
    }
    Printer& p = printer();
    // Another paper chosen in the dialog breaks the pages elsewhere: the preview shows them as printed.
    if (printerFoot() != previewFoot)
        drawPreview();
    p.setFontName(QStringLiteral("ＭＳ ゴシック"));
    p.setFontSize(10);
    tstLineHeight = lineHeight;
    printSheetHeader(p);

    const double foot = printerFoot();
    const QStringList questions = wrapLines(tstSheetLine, questionWidth, p);
    const QStringList answers = wrapLines({printedAnswerLine(tstAnswers)}, printedAnswerWidth, p);
    const double block = double(answers.size() + 2) * printedAnswerPitch;
    const SheetPages pages =
        layOutSheetPages(int(questions.size()), {int(answers.size()), std::max(0.0, foot - block), block}, p.TextHeight(), foot);
    int page = 0;
    const auto moveTo = [&](const SheetPlace& place, double x) {
        for (; page < place.page; ++page)
            p.NewPage();
        p.CurrentY = place.y;
        p.CurrentX = x;
    };
    for (int i = 0; i < questions.size(); ++i) {
        moveTo(pages.questions.at(i), questionX);
        printMarkedLine(questions.at(i), p);
    }
    for (int i = 0; i < answers.size(); ++i) {
        moveTo(pages.answers.at(i), answerX);
        p.Print(answers.at(i), true);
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
