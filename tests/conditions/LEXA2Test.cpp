// The conditions screen on fixture databases: stored conditions in both columns, the lesson-file
// choice and preview, the specialist-table chooser, the layout classes and the way out.
#include "conditions/LEXA2.h"
#include "conditions/LEXA8.h"
#include "ConditionsScreenFixture.h"
#include "platform/Settings.h"
#include "platform/files/Cp932.h"
#include "platform/files/ProgramPaths.h"
#include "platform/text/VbText.h"
#include "study/SharedState.h"
#include "study/database/StudyDb.h"
#include "study/records/ConditionsRecord.h"
#include "support/FormsFixture.h"
#include "support/StudyDbFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QGlyphRun>
#include <QRawFont>
#include <QSet>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <functional>

using platform::Forms;
using platform::fixedWidth;

namespace {

// Stores one set of conditions for JTDIC, then opens the screen with "0". Each stored field should
// land in its control, and the lesson file should be read into the drill items. Opening should
// also leave fillingForm false and the dbLEXA12K database closed.
TEST_F(ConditionsScreen, ShowsTheStoredConditionsOfTheCourseInBothColumns)
{
    createDb();
    lesson("a.lxa", {"*note", "apple", "012345･"});
    storeConditions(JTDIC, [this](PracticeConditions& c) {
        c.condMethod = "0";
        c.condStartMode = "3";
        // The item is padded to 50 characters. Label11 shows only its start, after a leading blank
        // (" a start item"), while Combo1 shows the whole item without the padding.
        c.condStartItem = fixedWidth("a start item longer than twelve", 50);
        c.condMemoryMode = "4";
        // Two-digit levels: Text4 and Text6 show the from level without its leading zero ("3"),
        // while Text5 and Text7 keep the to level as stored ("08").
        c.condLevelFrom = "03";
        c.condLevelTo = "08";
        c.reviewCycle = 5;
        // "0150" padded to width 5 is expected as "150" in Text9, so both the padding and the
        // leading zero are dropped.
        c.condMaxReadWords = fixedWidth("0150", 5);
        // 0.75 is expected as "0.75" in Text11 and as 75 on UpDown7, so the up-down counts
        // hundredths.
        c.targetTimeSentenceA = 0.75f;
        c.targetTimeWordB = 12;
        c.lessonFolder = lessons;
        c.lessonFileName = "a.lxa";
    });
    LEXA2* f = open("0");

    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(f->Option10(0)->Value());
    EXPECT_TRUE(f->Option11(0)->Value());
    EXPECT_EQ(sessionData.wordTableName, JTDIC);
    // Each stored value is mirrored in two option arrays at the same index. Memory mode "4"
    // selects index 4 of Option3 and Option7, start mode "3" index 3 of Option2 and Option6, and
    // method "0" index 0 of Option1 and Option5.
    for (const auto& [options, index] : {std::pair{&f->Option3, 4}, {&f->Option7, 4}, {&f->Option2, 3},
                                         {&f->Option6, 3}, {&f->Option1, 0}, {&f->Option5, 0}})
        EXPECT_TRUE((*options)(index)->Value());
    EXPECT_EQ(f->Text4->Text(), "3");
    EXPECT_EQ(f->Text5->Text(), "08");
    EXPECT_EQ(f->Text6->Text(), "3");
    EXPECT_EQ(f->Text7->Text(), "08");
    EXPECT_EQ(f->Label11->Caption(), " a start item");
    EXPECT_EQ(f->Combo1->Text(), "a start item longer than twelve");
    EXPECT_TRUE(f->Combo1->isEnabled());
    EXPECT_EQ(f->Text8->Text(), "5");
    EXPECT_EQ(f->UpDown1->Value(), 5);
    EXPECT_EQ(f->Text9->Text(), "150");
    EXPECT_EQ(f->Text11->Text(), "0.75");
    EXPECT_EQ(f->UpDown7->Value(), 75);
    EXPECT_EQ(f->Text14->Text(), "12");

    EXPECT_EQ(f->Text1->Text(), "a.lxa");
    EXPECT_EQ(f->Text2->Text(), "a.lxa");
    // The path is the stored folder joined to the file name with "/".
    EXPECT_EQ(practiceConditions.lessonFilePath, lessons + "/a.lxa");
    // Three lines give a count of 3 and a VScroll1 maximum of 3. "apple", the second line, is at
    // itemKey[2], so the keys start at index 1 and are padded to 60 characters.
    EXPECT_EQ(drillItems.lessonLineCount, 3);
    EXPECT_EQ(drillItems.itemKey[2], fixedWidth("apple", 60));
    EXPECT_EQ(drillState.logCount, 1);
    EXPECT_EQ(f->VScroll1->Max(), 3);
    EXPECT_TRUE(f->RichTextBox1->Text().startsWith(fixedWidth("*note", 60)));
    EXPECT_EQ(f->Dir1->Path(), lessons);
    EXPECT_EQ(f->File1->Pattern(), "*.txt;*.lxa");
    EXPECT_EQ(f->File1->List(0), "a.lxa");
    EXPECT_FALSE(practiceConditions.fillingForm);
    EXPECT_FALSE(sessionData.dbLEXA12K->isOpen());
}

// No stored conditions and no lesson file. Both name boxes show the fixed placeholder and
// lessonFileNow stays empty. The earlier line count of 7 is left as it was, and no message is
// shown.
TEST_F(ConditionsScreen, ALessonFileThatIsGoneIsNotReadAndKeepsItsName)
{
    createDb();
    drillItems.lessonLineCount = 7;
    LEXA2* f = open("1");
    EXPECT_EQ(f->Text1->Text(), " ｼﾃｲﾅｼ ");
    EXPECT_EQ(f->Text2->Text(), " ｼﾃｲﾅｼ ");
    EXPECT_EQ(practiceConditions.lessonFileNow, "");
    EXPECT_EQ(drillItems.lessonLineCount, 7);
    EXPECT_TRUE(dialogs->messages().isEmpty());
}

// Text2 gets a trailing blank whenever the chosen file matches the one already current: the stored
// a.lxa first, then b.lxa chosen twice. Choosing b.lxa again after rewriting it gives three lines,
// so the file is read on each choice.
TEST_F(ConditionsScreen, ChoosingAFileReadsItAgainEachTimeAndABadFileChangesNothing)
{
    createDb();
    lesson("a.lxa", {"apple"});
    lesson("b.lxa", {"one", "two"});
    QFile bad(lessons + "/bad.txt");
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    // The second line is a single byte that the read is expected to reject.
    bad.write("ok\r\n\x81\r\n");
    bad.close();
    storeConditions(JTDIC, [this](PracticeConditions& c) {
        c.condMethod = "0";
        c.condStartMode = "0";
        c.lessonFolder = lessons;
        c.lessonFileName = "a.lxa";
    });
    LEXA2* f = open("0");
    // Stored start mode "0" selects Option6(0) before any choice is made.
    ASSERT_TRUE(f->Option6(0)->Value());

    choose(f, "a.lxa");
    EXPECT_TRUE(f->Option6(0)->Value()) << "the last run's file keeps the start option";
    EXPECT_EQ(f->Text2->Text(), "a.lxa ");
    EXPECT_EQ(practiceConditions.lessonFileNow, "a.lxa");

    choose(f, "b.lxa");
    EXPECT_TRUE(f->Option6(1)->Value());
    EXPECT_TRUE(f->Option5(0)->Value());
    EXPECT_EQ(f->Text2->Text(), "b.lxa");
    EXPECT_EQ(drillItems.lessonLineCount, 2);
    EXPECT_EQ(practiceConditions.lessonFolder, lessons);
    EXPECT_EQ(practiceConditions.lessonFilePath, lessons + "/b.lxa");

    lesson("b.lxa", {"one", "two", "three"});
    choose(f, "b.lxa");
    EXPECT_EQ(f->Text2->Text(), "b.lxa ");
    EXPECT_EQ(drillItems.lessonLineCount, 3);

    // By keyboard: the arrow keys only move the highlight, Enter chooses.
    f->File1->setFocus();
    // Row 0 is a.lxa. Down moves to b.lxa without reading it, and Up returns to a.lxa. Return then
    // reads a.lxa, with no trailing blank since b.lxa was current, and the count drops from 3 to
    // 1.
    f->File1->setCurrentRow(0);
    const int linesBefore = drillItems.lessonLineCount;
    QTest::keyClick(f->File1, Qt::Key_Down);
    EXPECT_EQ(f->File1->FileName(), "b.lxa");
    EXPECT_EQ(f->Text2->Text(), "b.lxa ") << "passing over a file chooses nothing";
    QTest::keyClick(f->File1, Qt::Key_Up);
    QTest::keyClick(f->File1, Qt::Key_Return);
    EXPECT_EQ(f->Text2->Text(), "a.lxa");
    EXPECT_EQ(drillItems.lessonLineCount, 1);
    EXPECT_NE(drillItems.lessonLineCount, linesBefore);

    // A file that fails to read gives exactly one message naming it. The earlier items stay: the
    // count is still 1 and itemKey[1] still holds apple from a.lxa.
    choose(f, "bad.txt");
    ASSERT_EQ(dialogs->messages().size(), 1);
    EXPECT_TRUE(dialogs->messages().first().contains("bad.txt"));
    EXPECT_EQ(drillItems.lessonLineCount, 1);
    EXPECT_EQ(drillItems.itemKey[1], fixedWidth("apple", 60));
}

TEST_F(ConditionsScreen, ThePreviewPagesToTheFirstAndTheLastLine)
{
    createDb();
    QStringList lines;
    for (int i = 1; i <= 100; ++i)
        lines << QString("line %1").arg(i);
    lesson("long.lxa", lines);
    storeConditions(STDIC, [this](PracticeConditions& c) {
        c.condMethod = "0";
        c.lessonFolder = lessons;
        c.lessonFileName = "long.lxa";
    });
    LEXA2* f = open("1");
    const QString crlf = "\r\n";
    f->VScroll1->setValue(100);
    EXPECT_TRUE(f->RichTextBox1->Text().startsWith(fixedWidth("line 99", 60) + crlf + fixedWidth("line 100", 60)));
    EXPECT_EQ(f->lessonPreview, fixedWidth("line 99", 60) + crlf + fixedWidth("line 100", 60) + crlf);
    f->VScroll1->setValue(1);
    EXPECT_TRUE(f->lessonPreview.startsWith(fixedWidth("line 1", 60) + crlf + fixedWidth("line 2", 60)));
    // Lines per page are the box height over the font size times 20, truncated; for example, a
    // height of 3600 at size 12 gives 15. The preview is expected to hold one CRLF more than that.
    const int perPage = int(f->RichTextBox1->Height() / (f->RichTextBox1->FontSize() * 20));
    EXPECT_EQ(f->lessonPreview.count(crlf), perPage + 1);
}

// Every preview line is drawn in one font of one size, whether its Japanese begins with a kanji, a
// kana or a bracket after the sentence number.
TEST_F(ConditionsScreen, ThePreviewDrawsEveryLineInOneFontOfOneSize)
{
    createDb();
    // Each Japanese line opens with a six-digit number and ･, then text starting with a kanji, a
    // kana or a bracket. One English line is added for comparison.
    lesson("mixed.lxa", {"010001･私は中学生です。", "010002･これは私のかばんです。", "010004･「あなたはテニスが好きですか。」",
                         "010006･あれは何ですか。", "010010･ここで泳いではいけません。", "about"});
    storeConditions(STDIC, [this](PracticeConditions& c) {
        c.condMethod = "0";
        c.lessonFolder = lessons;
        c.lessonFileName = "mixed.lxa";
    });
    LEXA2* f = open("1");
    QTextDocument* doc = f->RichTextBox1->document();
    QSet<QString> fonts;
    int lines = 0;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        // Empty blocks are skipped, so only the six lesson lines are counted.
        if (b.text().trimmed().isEmpty())
            continue;
        ++lines;
        // The line laid out as the box lays it out, in the font its text has there.
        QTextLayout layout(b.text(), b.begin().fragment().charFormat().font().resolve(doc->defaultFont()));
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        // Each glyph run reports the raw font it was actually drawn with, fallback fonts included.
        // Family plus pixel size is the set key, so a set of one means no fallback and no change
        // of size on any line.
        for (const QGlyphRun& run : layout.glyphRuns()) {
            const QRawFont font = run.rawFont();
            fonts << font.familyName() + QString(" %1px").arg(font.pixelSize());
        }
    }
    EXPECT_EQ(lines, 6);
    EXPECT_EQ(fonts.size(), 1) << QStringList(fonts.values()).join(" | ").toStdString();
}

TEST_F(ConditionsScreen, AStoredSpecialistTableThatIsGoneFallsBackQuietlyAndIsNeverOpened)
{
    // The stored name "Gone" is not among the database's specialist tables.
    createDb({.specialist = {{"Medicine", {{"aorta"}}}}});
    practiceConditions.specialistTableName = fixedWidth("Gone", 25);
    LEXA2* f = open("2");
    EXPECT_TRUE(dialogs->messages().isEmpty());
    EXPECT_EQ(f->Text18->Text(), "");
    // 中高専 stays "2", and the chooser is loaded but hidden. No message is shown, and dbLEXA12K is
    // never opened.
    EXPECT_EQ(practiceConditions.中高専, "2");
    ASSERT_TRUE(Forms::isLoaded<LEXA8>());
    EXPECT_FALSE(Forms::get<LEXA8>()->isVisible());
    EXPECT_FALSE(sessionData.dbLEXA12K->isOpen());
}

TEST_F(ConditionsScreen, TheChooserListsChoosableTablesAndLoadsTheChosenOnesConditions)
{
    // Three tables are created, but only two are expected in the list. The 26-character name,
    // longer than the 25 characters specialistTableName is padded to, is not offered.
    createDb({.specialist = {{"Medicine", {{"aorta"}}},
                             {"Law", {{"tort", "01", "2"}, {"bail"}}},
                             {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", {{"x"}}}}});
    // Only Law has stored conditions, with reviewCycle 7; choosing Law must therefore load 7 into
    // Text8.
    storeConditions("Law", [](PracticeConditions& c) { c.reviewCycle = 7; });
    LEXA2* f = open("0");
    f->Text18_Click();
    EXPECT_TRUE(dialogs->messages().isEmpty()) << "no table named yet: nothing to report";
    LEXA8* chooser = Forms::get<LEXA8>();
    ASSERT_EQ(chooser->Combo2->ListCount(), 2);
    EXPECT_EQ(chooser->Combo2->List(0), "Medicine");
    EXPECT_EQ(chooser->Combo2->List(1), "Law");
    // The first listed table is preselected in Combo2.
    EXPECT_EQ(chooser->Combo2->Text(), "Medicine");

    chooser->Combo2->setText("Law");
    chooser->Command1->click();
    EXPECT_EQ(f->Text18->Text(), "Law");
    EXPECT_EQ(practiceConditions.specialistTableName, fixedWidth("Law", 25));
    EXPECT_EQ(f->Text8->Text(), "7");
    EXPECT_EQ(statisticsCounters.記憶単熟専門[0], 1);
    EXPECT_EQ(statisticsCounters.記憶単熟専門[2], 1);
    // OK hides the chooser but keeps it loaded for the next click on Text18.
    EXPECT_FALSE(chooser->isVisible());
    EXPECT_TRUE(Forms::isLoaded<LEXA8>());
}

TEST_F(ConditionsScreen, WithoutSpecialistTablesOkReportsAndCancelFallsBackToHighSchool)
{
    createDb();
    LEXA2* f = open("0");
    f->Text18_Click();
    LEXA8* chooser = Forms::get<LEXA8>();
    // With no specialist tables the list is empty, and OK reports the fixed message exactly once.
    EXPECT_EQ(chooser->Combo2->ListCount(), 0);
    chooser->Command1->click();
    ASSERT_EQ(dialogs->messages().size(), 1);
    EXPECT_EQ(dialogs->messages().first(),
              "専門単熟DB  が見つかりません。「中学／高校／専門の選択」で指定し直してください。");

    // Text18 is cleared so that Cancel meets the case where no table was chosen. It then selects
    // Option11(1) and sets 中高専 to "1".
    f->Text18->setText({});
    chooser->Command2->click();
    EXPECT_TRUE(f->Option11(1)->Value());
    EXPECT_EQ(practiceConditions.中高専, "1");
    EXPECT_FALSE(chooser->isVisible());
}

TEST_F(ConditionsScreen, LayoutClassesSizeCentreAndPlaceTheScreen)
{
    createDb();
    // Pixels are multiplied by 15 to get form units, so the tolerance of 15 allows one pixel
    // either way.
    screen = {1920, 1400, 1360, 1380, 15, 15};
    platform::ScreenMetrics::overrideForTests(screen);
    LEXA2* f = open("1");
    EXPECT_NEAR(f->Width(), 17750, 15);
    EXPECT_NEAR(f->Height(), 12600, 15);
    // Worked: (1920 × 15 − 17750) / 2 = 5525.
    EXPECT_NEAR(f->Left(), (1920 * 15 - f->Width()) / 2, 15);
    // Worked: (1400 − 1380 + 1360) × 15 = 20700, and (20700 − 12600) / 2 = 4050.
    EXPECT_NEAR(f->Top(), ((1400 - 1380 + 1360) * 15 - 12600) / 2.0, 15);
    EXPECT_NEAR(f->Frame5->Height(), 3802.5, 15);
    EXPECT_EQ(f->Label10->Caption(), "レッスンファイル(ダブルクリックで選択する)");
    EXPECT_NEAR(f->Label11->Left() + f->Label11->Width(), f->Frame7->Width() - 90, 15);

    // Laying out again on an unchanged screen must not move any child widget, so the layout
    // depends only on the screen metrics.
    QList<QRect> before;
    for (QWidget* w : f->findChildren<QWidget*>())
        before << w->geometry();
    f->layoutControls();
    QList<QRect> after;
    for (QWidget* w : f->findChildren<QWidget*>())
        after << w->geometry();
    EXPECT_EQ(before, after);

    screen = {1024, 768, 728, 748, 15, 15};
    platform::ScreenMetrics::overrideForTests(screen);
    // A display change while minimized lays nothing out. After restoring, the next change lays the
    // screen out for 1024 pixels.
    f->setWindowState(platform::vbMinimized);
    platform::SysInfo::notifyDisplayChanged();
    EXPECT_NEAR(f->Width(), 17750, 15) << "no layout while minimized";
    f->setWindowState(platform::vbNormal);
    platform::SysInfo::notifyDisplayChanged();
    EXPECT_NEAR(f->Width(), 14280, 15);
    EXPECT_EQ(f->Command1->FontSize(), 16);
    EXPECT_EQ(f->Command5->FontSize(), 14);

    // At 800 pixels wide, Label10 switches to the shorter half-width caption.
    screen = {800, 600, 560, 580, 15, 15};
    platform::ScreenMetrics::overrideForTests(screen);
    platform::SysInfo::notifyDisplayChanged();
    EXPECT_NEAR(f->Width(), 11900, 15);
    EXPECT_EQ(f->Label10->Caption(), "レッスンファイル(ﾀﾞﾌﾞﾙｸﾘｯｸで選択)");
}

TEST_F(ConditionsScreen, EndEndsTheProgramAlsoWithTheChooserStillLoaded)
{
    createDb();
    LEXA2* f = open("1");
    f->Text18_Click();
    ASSERT_TRUE(Forms::isLoaded<LEXA8>());
    f->Command5->click();
    // settle() runs the queued events, after which the program must have ended exactly once.
    settle();
    EXPECT_TRUE(Forms::ended());
    EXPECT_EQ(programEnds, 1);
}

}  // namespace
