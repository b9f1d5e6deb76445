// Printing the composed test sheet: to a PDF read back with pdftotext, and on the recording printer for
// the places of its blocks, the pages the preview shows, a cancelled dialog, a failing printer, "印刷"
// pressed mid-composition or before any sheet, and the conditions the header names.
#include "TestSheetFixture.h"

#include "platform/print/RecordingPrinter.h"
#include "sheets/SheetComposition.h"
#include "sheets/SheetDrawing.h"
#include "support/PdfText.h"

#include <QImage>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

namespace {

using platform::RecordingPrinter;
using platform::ScopedPrinter;

QString withoutBlanks(QString s)
{
    s.remove(QRegularExpression(QStringLiteral("\\s")));
    return s;
}

class SheetPrint : public TestSheetScreen {
protected:
    // A sheet of sentences with `parts` answer parts each, drawn from the 高校 sentences.
    LEXATest* sheetOfSentences(int items, int parts)
    {
        StudyDbContent content = standardContent();
        content.bdic.clear();
        for (int i = 1; i <= items; ++i) {
            QString answers;
            for (int k = 1; k <= parts; ++k) {
                const QString a = QStringLiteral("Answer %1 part %2.").arg(i).arg(k);
                answers += QStringLiteral("000") + QStringLiteral("%1").arg(a.size(), 3, 10, QChar('0')) + a
                    + QStringLiteral("00000000^");
            }
            content.bdic.push_back({QStringLiteral("5%1").arg(i, 5, 10, QChar('0')), "0", "00",
                                    QStringLiteral("問題%1の日本文です。|").arg(i) + answers + "|"});
        }
        createDb(content);
        LEXATest* f = open();
        select(f, 1, 3);
        return f;
    }
    // Prints go to a recording printer from here to the end of the test.
    RecordingPrinter& recording()
    {
        auto owned = std::make_unique<RecordingPrinter>();
        RecordingPrinter& rec = *owned;
        installed = std::make_unique<ScopedPrinter>(std::move(owned));
        return rec;
    }
    std::unique_ptr<ScopedPrinter> installed;
};

TEST_F(SheetPrint, ThePdfReadsAsTheSheetAndTwoPrintsAreAlike)
{
    LEXATest* f = sheetOfSentences(4, 2);
    ASSERT_EQ(f->tstPickCount, 4);
    QString texts[2];
    for (QString& text : texts) {
        const QString pdf = tmp.filePath(QStringLiteral("sheet%1.pdf").arg(&text - texts));
        ScopedPrinter installed(platform::makePdfPrinter(pdf));
        f->Command2->setValue(true);
        text = pdfText(pdf);
    }
    ASSERT_FALSE(texts[0].isEmpty());
    EXPECT_EQ(texts[0], texts[1]);
    const QString flat = withoutBlanks(texts[0]);
    for (const QString& expected :
         {QStringLiteral("UID=taro'26/07/03｢高校｣､｢レベル指定しない｣､｢すべて｣､｢文・問題｣対象数=4"),
          QStringLiteral("正解=")}) {
        EXPECT_TRUE(flat.contains(expected)) << expected.toStdString() << "\n" << texts[0].toStdString();
    }
    for (int i = 1; i <= 4; ++i)
        EXPECT_TRUE(flat.contains(withoutBlanks(questionPrefix(i)) + QStringLiteral("、問題"))) << i;
    for (const QString& line : f->tstSheetLine)
        EXPECT_TRUE(flat.contains(withoutBlanks(line).remove(u'[').remove(u']'))) << line.toStdString();
    for (const QString& entry : f->tstAnswers.split(QStringLiteral("□"), Qt::SkipEmptyParts))
        EXPECT_TRUE(flat.contains(withoutBlanks(QStringLiteral("□") + entry))) << entry.toStdString();
    EXPECT_TRUE(dialogs->messages().isEmpty());
}

TEST_F(SheetPrint, AShortSheetIsOnePageWithTheAnswersAtItsFoot)
{
    LEXATest* f = sheetOfSentences(2, 1);
    RecordingPrinter& rec = recording();
    f->Command2->setValue(true);
    EXPECT_EQ(rec.count("NewPage"), 0);
    EXPECT_EQ(rec.count("EndDoc"), 1);
    // Named as a test sheet of the day: printed to a file it never takes the statistics page's name.
    EXPECT_EQ(rec.ofKind("Begin").value(0).text, QStringLiteral("Lumora_テスト問題_2026-07-03"));
    // Question lines from y = 800 at 200 twips, 2 cm from the left; the answers at 0.5 cm from the left,
    // (m + 2) × 300 above the foot.
    QList<double> questionYs;
    for (const auto& op : rec.texts())
        if (op.x == sheetpage::questionX && !questionYs.contains(op.y))
            questionYs << op.y;
    ASSERT_GE(questionYs.size(), 3);
    EXPECT_EQ(questionYs.mid(0, 3), QList<double>({800, 1000, 1200}));
    const auto answers = rec.texts().last();
    EXPECT_EQ(answers.x, sheetpage::answerX);
    EXPECT_TRUE(answers.text.startsWith(QStringLiteral("    正解 = □1：")));
    EXPECT_DOUBLE_EQ(answers.y, rec.pageHeight - 3 * 300);
}

TEST_F(SheetPrint, ALongQuestionBlockRunsOnAndTheAnswersNeverOverprintIt)
{
    LEXATest* f = sheetOfSentences(11, 9);
    RecordingPrinter& rec = recording();
    f->Command2->setValue(true);
    ASSERT_GE(rec.count("NewPage"), 1);
    for (const auto& op : rec.texts())
        EXPECT_LE(op.y + 200, rec.pageHeight) << op.text.toStdString();  // every line inside the page
    // The answer block stands below every question line of its page.
    const int last = rec.texts().last().page;
    double answersTop = 1e9, questionsBottom = -1;
    for (const auto& op : rec.texts()) {
        if (op.page != last)
            continue;
        if (op.x == sheetpage::answerX)
            answersTop = std::min(answersTop, op.y);
        else if (op.x >= sheetpage::questionX)
            questionsBottom = std::max(questionsBottom, op.y + 200);
    }
    EXPECT_LE(questionsBottom, answersTop);
}

TEST_F(SheetPrint, AQuestionOfMoreThanThreeHundredLinesIsKeptWhole)
{
    StudyDbContent content = standardContent();
    QStringList lines;
    for (int i = 1; i <= 320; ++i)
        lines << QStringLiteral("line%1").arg(i);
    content.bdic = {{"500001", "0", "00", lines.join(QStringLiteral("％")) + "|000005Done.00000000^|"}};
    createDb(content);
    LEXATest* f = open();
    select(f, 1, 3);
    EXPECT_EQ(f->tstSheetLine.size(), 320 + 2 + 1);
    EXPECT_EQ(f->tstSheetLine.at(320), QStringLiteral("    "));
    RecordingPrinter& rec = recording();
    f->Command2->setValue(true);
    QStringList printed;
    for (const auto& op : rec.texts())
        printed << op.text;
    EXPECT_TRUE(printed.contains(QStringLiteral("    line320")));
    EXPECT_GE(rec.count("NewPage"), 3);
}

TEST_F(SheetPrint, ACancelledDialogPrintsNothingAndAFailingPrinterIsReported)
{
    LEXATest* f = sheetOfSentences(3, 2);
    {
        const QString pdf = tmp.filePath("cancelled.pdf");
        ScopedPrinter installed(platform::makePdfPrinter(pdf));
        dialogs->queuePrinterAnswer(false);
        f->Command2->setValue(true);
        EXPECT_FALSE(QFile::exists(pdf));
        EXPECT_TRUE(dialogs->messages().isEmpty());
    }
    RecordingPrinter& rec = recording();
    rec.failFromOp = 4;
    f->Command2->setValue(true);
    EXPECT_EQ(rec.count("KillDoc"), 1);
    EXPECT_EQ(rec.count("EndDoc"), 0);
    ASSERT_EQ(dialogs->messages().size(), 1);
    EXPECT_TRUE(dialogs->messages().first().contains(QStringLiteral("482")));
}

TEST_F(SheetPrint, PrintPressedWhileASheetIsBeingMadePrintsNothing)
{
    LEXATest* f = sheetOfSentences(11, 1);
    RecordingPrinter& rec = recording();
    bool pressedWhileBusy = false;
    QTimer::singleShot(0, [&] {
        pressedWhileBusy = f->tstBusy;
        f->Command2->setValue(true);
    });
    f->Command1->setValue(true);
    EXPECT_TRUE(pressedWhileBusy);
    EXPECT_TRUE(rec.ops.isEmpty());
    for (const auto& shown : dialogs->shown)
        EXPECT_NE(shown.kind, QStringLiteral("PrinterDialog"));
    // Once the sheet is made, "印刷" prints it.
    f->Command2->setValue(true);
    EXPECT_EQ(rec.count("EndDoc"), 1);
}

TEST_F(SheetPrint, ThePrintoutNamesTheConditionsOfTheSheetOnShow)
{
    // Seven junior-high idioms half known; no senior-high idiom fully known.
    StudyDbContent content = standardContent();
    content.jtdic.clear();
    for (int i = 1; i <= 7; ++i)
        content.jtdic.push_back({QStringLiteral("idiom number %1").arg(i), "01", "1", "00",
                                 QStringLiteral("||000熟語%1の意味^|").arg(i)});
    content.stdic = {{"abandon", "06", "2"}, {"according to", "05", "1"}};
    createDb(content);
    LEXATest* f = open();
    for (QWidget* w : std::initializer_list<QWidget*>{f->Option2(0), f->Option1(1), f->Option4(2), f->Command1})
        QTest::mouseClick(w, Qt::LeftButton);
    ASSERT_EQ(f->tstPickCount, 7);
    const QImage shown = f->Picture1->Image().toImage();

    // 高校 and 完全 find nothing: the sheet on show stays, and it is what prints.
    for (QWidget* w : std::initializer_list<QWidget*>{f->Option2(1), f->Option4(4), f->Command1})
        QTest::mouseClick(w, Qt::LeftButton);
    EXPECT_EQ(dialogs->messages(), QStringList{noMatchMessage});
    EXPECT_EQ(f->Picture1->Image().toImage(), shown);
    const QString pdf = tmp.filePath("shown.pdf");
    {
        ScopedPrinter installed(platform::makePdfPrinter(pdf));
        QTest::mouseClick(f->Command2, Qt::LeftButton);
    }
    const QString flat = withoutBlanks(pdfText(pdf));
    EXPECT_TRUE(flat.contains(QStringLiteral("｢中学｣､｢レベル指定しない｣､｢うろ｣､｢熟語のみ｣対象数=7"))) << flat.toStdString();
    EXPECT_FALSE(flat.contains(QStringLiteral("｢高校｣")));
    for (int i = 1; i <= 7; ++i)
        EXPECT_TRUE(flat.contains(QStringLiteral("熟語%1の意味").arg(i))) << i;
}

TEST_F(SheetPrint, PrintBeforeAnySheetSaysThereIsNothingToPrint)
{
    createDb();
    LEXATest* f = open();
    RecordingPrinter& rec = recording();
    // Just opened, and after a selection that found nothing (no junior-high word fully known).
    for (bool selected : {false, true}) {
        if (selected) {
            for (QWidget* w : std::initializer_list<QWidget*>{f->Option2(0), f->Option1(0), f->Option4(4), f->Command1})
                QTest::mouseClick(w, Qt::LeftButton);
            EXPECT_EQ(dialogs->messages().value(1), noMatchMessage);
        }
        QTest::mouseClick(f->Command2, Qt::LeftButton);
        ASSERT_FALSE(dialogs->messages().isEmpty());
        EXPECT_EQ(dialogs->messages().last(),
                  QStringLiteral("印刷するテスト問題がありません。\n「テスト問題作成・プレビュー」で作成して下さい。"));
    }
    EXPECT_EQ(dialogs->messages().size(), 3);
    for (const auto& shown : dialogs->shown)
        EXPECT_NE(shown.kind, QStringLiteral("PrinterDialog"));
    EXPECT_TRUE(rec.ops.isEmpty());
}

// The tops of the preview's white pages, in pixels (grey gaps lie between them).
QList<int> previewPageTops(const QImage& page)
{
    QList<int> tops{0};
    for (int y = 1; y < page.height(); ++y)
        if (qGray(page.pixel(2, y)) > 200 && qGray(page.pixel(2, y - 1)) <= 200)
            tops << y;
    return tops;
}

bool showsText(const QImage& image, int top, int bottom)
{
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < image.width(); x += 2)
            if (qGray(image.pixel(x, y)) < 128)
                return true;
    return false;
}

TEST_F(SheetPrint, ThePreviewShowsEveryPageThatPrints)
{
    RecordingPrinter& rec = recording();
    LEXATest* f = sheetOfSentences(11, 9);
    // A4 and a shorter paper, each composed and printed.
    for (double printable : {16839.9 - 567, 15840.0 - 567}) {
        rec.pageHeight = printable;
        QTest::mouseClick(f->Command1, Qt::LeftButton);
        rec.ops.clear();
        QTest::mouseClick(f->Command2, Qt::LeftButton);
        const int printedPages = rec.count("NewPage") + 1;
        ASSERT_GE(printedPages, 3);
        const QImage preview = f->Picture1->Image().toImage();
        const QList<int> tops = previewPageTops(preview);
        EXPECT_EQ(tops.size(), printedPages) << printable;
        for (int k = 0; k < tops.size(); ++k)
            EXPECT_TRUE(showsText(preview, tops.at(k), k + 1 < tops.size() ? tops.at(k + 1) : preview.height()))
                << "page " << k + 1;
        // The page scrolls down to the foot of its last page.
        EXPECT_NEAR(f->VScroll1->Max(), f->Picture1->Height() - f->Picture2->Height(), 15);
    }
}

TEST_F(SheetPrint, PaperChosenInTheDialogBreaksThePreviewAsItPrints)
{
    RecordingPrinter& rec = recording();
    LEXATest* f = sheetOfSentences(3, 2);
    ASSERT_EQ(previewPageTops(f->Picture1->Image().toImage()).size(), 1);
    rec.pageHeight = 2500;  // as if a small paper were chosen in the printer dialog
    QTest::mouseClick(f->Command2, Qt::LeftButton);
    ASSERT_GE(rec.count("NewPage"), 1);
    EXPECT_EQ(previewPageTops(f->Picture1->Image().toImage()).size(), rec.count("NewPage") + 1);
}

}  // namespace
