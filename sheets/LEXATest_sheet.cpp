// The test sheet of the drawn items: each item fetched and split, the question lines and answer
// entries, the display lines, and the sheet drawn on the preview page.
#include "sheets/LEXATest.h"

#include "platform/Clock.h"
#include "platform/db/Database.h"
#include "platform/forms/Forms.h"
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
    QPointer<LEXATest> alive(this);
    tstQuestion.clear();
    int number = 0;
    for (int i = 1; i <= tstPickCount && i <= tstPick.size(); ++i) {
        const QString k = tstPick.at(i - 1);
        QString question;
        if (Mid(k, 7, 1) == u"･") {
            testrsBDIC->Seek(QStringLiteral("="), platform::Left(k, 6));
            // A row that has left its table since the candidates were read is left out.
            if (testrsBDIC->NoMatch())
                continue;
            ExtractBUN(testrsBDIC->text(fld問正コ), ++number);
            question = questionPrefix(number) + QStringLiteral("、") + tstQuestionText;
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
            tstAnswers += QStringLiteral("□") + QString::number(number) + QStringLiteral("：") + k
                + (tstSynonyms.isEmpty() ? QString() : QStringLiteral(" = ") + tstSynonyms) + QStringLiteral(" ");
            question += answerField(0, {});
        }
        tstQuestion << question;
        if (!Forms::DoEvents(this) || !alive || unloading())
            return;
    }
    tstSheetLine = sheetDisplayLines(tstQuestion);
    drawPreview();
}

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
    tstQuestionText = w.meanings;
}

QString LEXATest::Rep(const QString& S1, int J1) { return ::Rep(S1, J1); }

QStringList LEXATest::wrapLines(const QStringList& src, double width, const DrawingSurface& target)
{
    tstWrapLine = wrapSheetLines(src, width, target);
    return tstWrapLine;
}

void LEXATest::printMarkedLine(const QString& line, DrawingSurface& target) { ::printMarkedLine(line, target); }

void LEXATest::printSheetHeader(DrawingSurface& target)
{
    tstLineHeight = sheetpage::lineHeight;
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
    h.secondLine = tstRange == 4 ? Text1->Text() : QString();
    ::printSheetHeader(h, target);
}

void LEXATest::drawPreview()
{
    using namespace sheetpage;
    DrawingSurface& page = Picture1->surface();
    Picture1->Cls();
    page.setFontName(QStringLiteral("ＭＳ ゴシック"));
    page.setFontSize(10);
    tstLineHeight = lineHeight;
    printSheetHeader(page);
    page.CurrentY = 4 * tstLineHeight;
    page.CurrentX = questionX;
    const QStringList questions = wrapLines(tstSheetLine, questionWidth, page);
    for (int i = 1; i <= questions.size(); ++i) {
        printMarkedLine(questions.at(i - 1), page);
        page.CurrentY = tstLineHeight * (i + 4);
        page.CurrentX = questionX;
    }
    const QStringList answers = wrapLines({QStringLiteral("正解 = ") + tstAnswers}, 20 * 567, page);
    page.CurrentY = pageHeight - (answers.size() + 2) * tstLineHeight;
    page.CurrentX = answerX;
    for (const QString& line : answers) {
        page.Print(line, true);
        page.CurrentX = answerX;
    }
}
