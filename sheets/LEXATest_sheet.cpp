// The test sheet of the drawn items: each item fetched and split, the question lines and answer
// entries, the display lines, and the sheet drawn on the preview page.
#include "sheets/LEXATest.h"

#include "platform/Clock.h"
#include "platform/db/Database.h"
#include "platform/forms/Forms.h"
#include "platform/print/Printer.h"
#include "platform/text/VbText.h"
#include "sheets/SheetComposition.h"
#include "sheets/SheetDrawing.h"
#include "sheets/TestCandidates.h"
#include "study/database/StudyDb.h"
#include "study/printing/MarkedLines.h"
#include "study/state/SessionData.h"

#include <QPointer>

using namespace platform;

void LEXATest::composeSheet()
{
    // Forms::DoEvents below can let the window close and be deleted, and the guard is how the loop
    // notices.
    QPointer<LEXATest> alive(this);
    // The sheet names the conditions it was drawn under, whatever the choices show by the time it prints.
    const SheetHeader header = headerOfChoices();
    tstQuestion.clear();
    int number = 0;
    // Both bounds are checked, so a count larger than the drawn list cannot index past its end.
    for (int i = 1; i <= tstPickCount && i <= tstPick.size(); ++i) {
        const QString k = tstPick.at(i - 1);
        QString question;
        // A key whose seventh character is "･" is a sentence item, looked up in BDIC by its first
        // six characters. Any other key is a word, looked up exactly in Testrs1st and then in
        // Testrs2nd.
        if (Mid(k, 7, 1) == u"･") {
            testrsBDIC->Seek(QStringLiteral("="), platform::Left(k, 6));
            // A row that has left its table since the candidates were read is left out.
            if (testrsBDIC->NoMatch())
                continue;
            // The number goes up only for rows that are found, so skipped keys leave no gaps in
            // the numbering of questions and answers.
            ExtractBUN(testrsBDIC->text(fld問正コ), ++number);
            question = questionPrefix(number) + QStringLiteral("、") + tstQuestionText;
            // Each answer part becomes one bracketed field that shows its first hint-length
            // characters.
            for (int j = 0; j < tstAnswer.size(); ++j)
                question += answerField(tstHintLen.at(j), tstAnswer.at(j));
        } else {
            Recordset* table = seekExactKey(*Testrs1st, k) ? Testrs1st.get()
                : seekExactKey(*Testrs2nd, k)             ? Testrs2nd.get()
                                                          : nullptr;
            if (!table)
                continue;
            ExtractTAN(table->text(fld発同日コ));
            ++number;
            question = questionPrefix(number) + QStringLiteral("、") + tstQuestionText;
            // For example, word key k numbered 3 with synonyms "a = b" adds "□3：k = a = b " to the
            // answer text.
            tstAnswers += QStringLiteral("□") + QString::number(number) + QStringLiteral("：") + k
                + (tstSynonyms.isEmpty() ? QString() : QStringLiteral(" = ") + tstSynonyms) + QStringLiteral(" ");
            // A word question gets a single blank field with no hint.
            question += answerField(0, {});
        }
        tstQuestion << question;
        // When stopped here, the display lines, the header and the preview are left as they were
        // before this call.
        if (!Forms::DoEvents(this) || !alive || unloading())
            return;
    }
    // The header is stored only after the lines are complete, so a sheet counts as composed only
    // when its lines are whole.
    tstSheetLine = sheetDisplayLines(tstQuestion);
    tstSheetHeader = header;
    drawPreview();
}

// The parts are left in the member fields for composeSheet to read straight after the call; the
// next call overwrites them.
void LEXATest::ExtractBUN(QString 発同日コ1, int J0)
{
    const SheetSentence s = splitSentenceForSheet(発同日コ1);
    tstQuestionText = s.question;
    tstAnswer = s.answers;
    tstHintLen = s.hintLengths;
    tstMarkInfo = s.markInfos;
    tstMarkStart = s.markStarts;
    tstMarkEnd = s.markEnds;
    tstAnswers += QStringLiteral("□") + QString::number(J0) + QStringLiteral("：") + s.written;
}

void LEXATest::ExtractTAN(const QString& W1)
{
    const SheetWord w = splitWordForSheet(W1);
    tstSynonyms = w.synonyms;
    // For a word, the question is its meanings, and the word itself appears only in the answers.
    tstQuestionText = w.meanings;
}

QString LEXATest::Rep(const QString& S1, int J1) { return ::Rep(S1, J1); }

// Every call overwrites tstWrapLine, so it holds only the result of the most recent wrap.
QStringList LEXATest::wrapLines(const QStringList& src, double width, const DrawingSurface& target)
{
    tstWrapLine = wrapSheetLines(src, width, target);
    return tstWrapLine;
}

void LEXATest::printMarkedLine(const QString& line, DrawingSurface& target) { ::printMarkedLine(line, target); }

SheetHeader LEXATest::headerOfChoices() const
{
    SheetHeader h;
    h.uid = sessionData.UID;
    h.date = Clock::Now().date();
    h.course = tst中学高校;
    h.level = tstレベル指定;
    h.memory = 記憶状態S;
    h.range = 単熟文レ;
    h.levelFrom = tstLevelFrom;
    h.levelTo = tstLevelTo;
    h.matchCount = tstMatchCount;
    // The second header line carries the lesson file path only when range 4, the lesson file, is
    // chosen.
    h.secondLine = tstRange == 4 ? Text1->Text() : QString();
    return h;
}

void LEXATest::printSheetHeader(DrawingSurface& target)
{
    tstLineHeight = sheetpage::lineHeight;
    ::printSheetHeader(tstSheetHeader.value_or(headerOfChoices()), target);
}

// The printer's printable height is capped at the sheet's page height, so a longer paper does not
// make the preview's pages longer.
double LEXATest::printerFoot() { return std::min(sheetpage::pageHeight, printer().ScaleHeight()); }

void LEXATest::drawPreview()
{
    using namespace sheetpage;
    DrawingSurface& page = Picture1->surface();
    page.setFontName(QStringLiteral("ＭＳ ゴシック"));
    page.setFontSize(10);
    tstLineHeight = lineHeight;
    const QStringList questions = wrapLines(tstSheetLine, questionWidth, page);
    // The preview's answer line wraps at 20 × 567 twips, that is 20 cm.
    const QStringList answers = wrapLines({QStringLiteral("正解 = ") + tstAnswers}, 20 * 567, page);
    // The pages break where the printout's do: at the printer's foot, and with room for the printout's
    // answer block, which is taller than the preview's.
    previewFoot = printerFoot();
    const qsizetype printedAnswers = wrapSheetLines({printedAnswerLine(tstAnswers)}, printedAnswerWidth, page).size();
    // For example, a foot of 16000 with 3 answer lines of height 200 puts the preview's answers at
    // 16000 − 5 × 200 = 15000.
    const SheetAnswerBlock block{int(answers.size()),
                                 std::max(0.0, previewFoot - double(answers.size() + 2) * tstLineHeight),
                                 double(printedAnswers + 2) * printedAnswerPitch};
    const SheetPages pages = layOutSheetPages(int(questions.size()), block, page.TextHeight(), previewFoot);
    // For example, page k = 2 starts at 2 × (pageHeight + gap).
    const auto pageTop = [](int k) { return k * (pageHeight + previewPageGap); };
    previewPages = pages.count;

    // The page ends at the foot of the last page, with no gap after it.
    Picture1->setHeight(pageTop(pages.count) - previewPageGap);
    Picture1->Cls();
    // Each gap between pages is painted as a filled box in the viewport's background colour, so
    // the pages look separate.
    for (int k = 1; k < pages.count; ++k)
        Picture1->Line(0, pageTop(k) - previewPageGap, Picture1->Width(), pageTop(k), Picture2->BackColor(), true, true);
    printSheetHeader(page);
    for (int i = 0; i < questions.size(); ++i) {
        page.CurrentY = pageTop(pages.questions.at(i).page) + pages.questions.at(i).y;
        page.CurrentX = questionX;
        printMarkedLine(questions.at(i), page);
    }
    for (int i = 0; i < answers.size(); ++i) {
        page.CurrentY = pageTop(pages.answers.at(i).page) + pages.answers.at(i).y;
        page.CurrentX = answerX;
        page.Print(answers.at(i), true);
    }
    Form_Resize();  // the scroll range follows the number of pages
}
