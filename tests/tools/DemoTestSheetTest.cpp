// The demo learner makes test sheets: from the 高校 words and idioms, and from the demo lesson file.
#include "DemoLearner.h"
#include "sheets/LEXATest.h"
#include "sheets/TestCandidates.h"
#include "startup/StartupFixture.h"
#include "statistics/LEXAstate.h"

#include "platform/print/Printer.h"
#include "support/PdfText.h"

#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

namespace {

// The sheet printed to a PDF and read back as text without blanks; "" when it cannot be read.
QString printedText(LEXATest* sheet, const QString& pdf)
{
    platform::ScopedPrinter installed(platform::makePdfPrinter(pdf));
    QTest::mouseClick(sheet->Command2, Qt::LeftButton);
    // The typeface draws "～" and "〜" with one glyph, which the PDF's text maps back to "〜".
    return pdfText(pdf)
        .remove(QRegularExpression(QStringLiteral("\\s")))
        .replace(QChar(0x301C), QChar(0xFF5E));
}

// Every display line and answer entry of the sheet on show is in the printed text.
void expectPrintedAsPreviewed(LEXATest* sheet, const QString& printed)
{
    ASSERT_FALSE(printed.isEmpty());
    const QRegularExpression blanksAndMarks(QStringLiteral("[\\s\\[\\]{}]"));
    for (const QString& line : sheet->tstSheetLine)
        EXPECT_TRUE(printed.contains(QString(line).remove(blanksAndMarks))) << line.toStdString();
    for (const QString& entry : sheet->tstAnswers.split(QStringLiteral("□"), Qt::SkipEmptyParts))
        EXPECT_TRUE(printed.contains(QString(entry).remove(blanksAndMarks))) << entry.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("対象数=") + QString::number(sheet->tstMatchCount)));
}

}  // namespace

TEST_F(StartupFixture, DemoLearnerDrawsTestSheetsFromTheTablesAndTheDemoLesson)
{
    const QString lessonFile = installDemoLearner(working, program);
    ASSERT_FALSE(lessonFile.isEmpty());
    testSheetCarryOver = {};
    signInDemoLearner();
    settle();
    ASSERT_TRUE(platform::Forms::isLoaded<LEXAstate>());
    platform::Forms::get<LEXAstate>()->menu3->action()->trigger();
    ASSERT_TRUE(platform::Forms::isLoaded<LEXATest>());
    LEXATest* sheet = platform::Forms::get<LEXATest>();

    // 高校, 単語と熟語, すべて as the window opens.
    EXPECT_TRUE(sheet->Option2(1)->Value() && sheet->Option1(2)->Value() && sheet->Option4(0)->Value());
    QTest::mouseClick(sheet->Command1, Qt::LeftButton);
    EXPECT_TRUE(sheet->Label2->Caption().startsWith(QStringLiteral("対象数： ")));
    EXPECT_GT(sheet->tstMatchCount, 11);
    EXPECT_EQ(sheet->tstPickCount, 11);
    EXPECT_EQ(QSet<QString>(sheet->tstPick.begin(), sheet->tstPick.end()).size(), 11);
    EXPECT_EQ(sheet->tstQuestion.size(), 11);
    QTemporaryDir out;
    expectPrintedAsPreviewed(sheet, printedText(sheet, out.filePath(QStringLiteral("senior.pdf"))));

    // 中学 with the demo lesson: its headwords and sentence references.
    QTest::mouseClick(sheet->Option2(0), Qt::LeftButton);
    dialogs->queueText(lessonFile);
    QTest::mouseClick(sheet->Option1(4), Qt::LeftButton);
    int words = 0, sentences = 0;
    for (const TestCandidate& c : testSheetCarryOver.candidates)
        ++(c.key.endsWith(QStringLiteral("･")) ? sentences : words);
    EXPECT_EQ(words, 24);
    EXPECT_EQ(sentences, 10);
    EXPECT_EQ(sheet->Label2->Caption(), QStringLiteral("対象数： 34"));
    EXPECT_EQ(sheet->tstPickCount, 11);
    EXPECT_EQ(sheet->Text1->Text(), lessonFile);
    const QString printed = printedText(sheet, out.filePath(QStringLiteral("lesson.pdf")));
    expectPrintedAsPreviewed(sheet, printed);
    EXPECT_TRUE(printed.contains(QString(lessonFile).remove(QRegularExpression(QStringLiteral("\\s")))));
    if (qEnvironmentVariableIsSet("LUMORA_GRAB_SCREENS"))
        sheet->grab().save(qEnvironmentVariable("LUMORA_GRAB_SCREENS") + "/testsheet.png");
    for (const QString& message : dialogs->messages())
        EXPECT_TRUE(message.startsWith(QStringLiteral("パスワードは"))) << message.toStdString();
}
