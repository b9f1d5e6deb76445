// The lesson-file maker as the learner meets it: the start-up and its database, picking words in the
// scan pane, the match grids, and building the lesson list at the insertion cursor.
#include "LessonMakerFixture.h"
#include "lesson_maker/WordPick.h"

#include "platform/Clipboard.h"
#include "platform/files/Cp932.h"
#include "platform/forms/Forms.h"
#include "statistics/LEXAstate.h"
#include "study/SharedState.h"

#include <QApplication>
#include <QMenu>
#include <QTimer>
#include <QTextBlock>

namespace {

using platform::Forms;

class LessonMaker : public LessonMakerFixture {};

TEST_F(LessonMaker, OpensTheStandardLearnersDatabaseUnderEitherName)
{
    const QString plain;
    struct Case {
        const char* name;
        const char* file;  // nullptr: no database at all
        bool unprotected;
        QStringList messages;
    } cases[] = {
        {"the bare name", "LexaDB000", false, {}},
        {"the delivered name with .mdb", "LexaDB000.mdb", false, {}},
        {"an unprotected file", "LexaDB000", true, {}},
        {"no file", nullptr, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(working).removeRecursively();
        QDir().mkpath(working);
        dialogs->shown.clear();
        if (c.file)
            makeDictionary(smallDictionary(), c.file, c.unprotected ? &plain : nullptr);
        LEXALesson1* f = Forms::get<LEXALesson1>();
        if (c.file) {
            EXPECT_TRUE(dialogs->messages().isEmpty());
            EXPECT_TRUE(f->dictDb);
            EXPECT_TRUE(f->dictRsBDIC);
            EXPECT_EQ(f->index.headwords,
                      QStringList({"abroad", "apple", "as well as", "bank", "Japan", "rich", "take", "take part in", "wealth", "well"}));
            QStringList dump;
            ASSERT_TRUE(platform::readCp932Lines(program + "/aaa.txt", dump).ok());
            EXPECT_EQ(dump.size(), 10 + 4);
            EXPECT_EQ(dump.first(), QStringLiteral(" 1abroad"));
            EXPECT_EQ(dump.at(10), QStringLiteral(" 11well as"));
        } else {
            const QString bare = platform::ProgramPaths::join(working, QStringLiteral("\\LexaDB000"));
            EXPECT_EQ(dialogs->messages(),
                      QStringList({QStringLiteral("エラー") + bare + QStringLiteral(" : not found"),
                                   QStringLiteral("ユーザーIDを入れ直してください。\r\n") + bare
                                       + QStringLiteral(" : not found    Err.Number= 3024")}));
            EXPECT_FALSE(f->dictDb);
            EXPECT_EQ(f->index.headwordCount(), 0);
            // Still usable: a comment goes in, a word finds nothing.
            f->Show();
            enter(f, QStringLiteral("*Lesson 1"));
            enter(f, QStringLiteral("apple"));
            EXPECT_EQ(entries(f), QStringList({"*Lesson 1"}));
            EXPECT_EQ(f->Text1->Text(), QStringLiteral("apple : 0 個"));
        }
        closeAndReset(f);
    }
}

TEST_F(LessonMaker, StartsWithItsHelpTextsAndAnEmptyList)
{
    LEXALesson1* f = open();
    EXPECT_EQ(f->Caption(), QStringLiteral("スキャン文書からレッスンファイル作成する"));
    EXPECT_TRUE(f->RichTextBox1->Text().contains(QStringLiteral("これをクリックしてみてください。→ rich \r\n")));
    EXPECT_FALSE(f->scanTextChanged);
    EXPECT_EQ(f->Text3->FontSize(), 9);
    EXPECT_EQ(f->Text3->Text(), QStringLiteral("ここに入力された英語はデータベースにあればレッスンファイルに追加されます。\r\n"
                                               "先頭に * をつけるとコメントとして追加されます。"));
    EXPECT_EQ(cell(f->MSHFlexGrid1, 0, 0), QStringLiteral("No. "));
    EXPECT_EQ(cell(f->MSHFlexGrid1, 0, 1), QStringLiteral("英　　語"));
    EXPECT_EQ(cell(f->MSHFlexGrid1, 1, 0), QStringLiteral("⇒⇒"));
    EXPECT_EQ(f->MSHFlexGrid1->ColWidth(0), 855);  // 850 twips, 57 pixels at 15 twips a pixel
    EXPECT_EQ(cell(f->MSHFlexGrid2, 0, 1), QStringLiteral("英  語"));
    // The headers stand centred over entries aligned left.
    for (platform::FlexGrid* g : {f->MSHFlexGrid1, f->MSHFlexGrid2, f->MSHFlexGrid3}) {
        EXPECT_EQ(g->item(0, 1)->textAlignment(), int(Qt::AlignHCenter | Qt::AlignVCenter));
        EXPECT_EQ(g->item(1, 1)->textAlignment(), int(Qt::AlignLeft | Qt::AlignVCenter));
    }
    EXPECT_EQ(column(f->MSHFlexGrid3, 1, 1, 4),
              QStringList({"ここに表示された英語を", "クリックすると、その英語が", "レッスンファイルに", "追加されます。"}));
    EXPECT_FALSE(f->menu2->Enabled());
    EXPECT_FALSE(f->Menu4->Enabled());

    // The help rows insert nothing.
    click(f->MSHFlexGrid2, 2);
    click(f->MSHFlexGrid3, 1);
    EXPECT_TRUE(entries(f).isEmpty());
}

// Clicks the scan pane at character `position` (0-based, CR LF counted as two) with `button`.
void clickText(platform::RichTextBox* box, int position, Qt::MouseButton button = Qt::LeftButton)
{
    QTextCursor c(box->document());
    c.setPosition(box->toDocumentPosition(position));
    const QRect r = box->cursorRect(c);
    QTest::mouseClick(box->viewport(), button, {}, QPoint(r.left() + 1, r.center().y()));
}

TEST_F(LessonMaker, PickingInTheScanPaneLooksUpHeadwordsAndIdioms)
{
    LEXALesson1* f = open();
    const int rich = int(f->RichTextBox1->Text().indexOf(QStringLiteral("rich ")));
    clickText(f->RichTextBox1, rich + 2);
    EXPECT_EQ(f->Text1->Text(), QStringLiteral("rich : 1 個"));
    EXPECT_EQ(f->Text2->Text(), QStringLiteral("rich : 0 個"));
    EXPECT_EQ(column(f->MSHFlexGrid2, 1, 1, 2), QStringList({"rich", ""}));
    EXPECT_EQ(f->MSHFlexGrid2->Rows(), 7);
    EXPECT_FALSE(f->gridHelpShown);
    click(f->MSHFlexGrid2, 1);
    EXPECT_EQ(entries(f), QStringList({"rich"}));

    f->RichTextBox1->setText(QStringLiteral("They take part in it as well."));
    f->RichTextBox1->setSelStart(5);
    f->RichTextBox1->setSelLength(12);  // "take part in" dragged over
    f->RichTextBox1_MouseUp(platform::vbLeftButton, 0, 0, 0);
    EXPECT_EQ(f->Text1->Text(), QStringLiteral("take part in : 1 個"));
    clickText(f->RichTextBox1, 24);  // "well"
    EXPECT_EQ(f->Text1->Text(), QStringLiteral("well : 1 個"));
    EXPECT_EQ(f->Text2->Text(), QStringLiteral("well : 1 個　"));
    EXPECT_EQ(cell(f->MSHFlexGrid3, 1, 1), QStringLiteral("as well as"));
    EXPECT_EQ(cell(f->MSHFlexGrid3, 1, 0), QStringLiteral("1"));
    click(f->MSHFlexGrid3, 1);
    EXPECT_EQ(entries(f), QStringList({"rich", "as well as"}));

    // The caret after the last character: nothing looked up, the grids as they were.
    clickText(f->RichTextBox1, int(f->RichTextBox1->Text().size()));
    EXPECT_EQ(f->Text1->Text(), QStringLiteral("well : 1 個"));

    // The right button opens the pop-up menu (closed here once it is up) and looks nothing up.
    QWidget* opened = nullptr;
    QTimer::singleShot(0, [&opened] {
        QCoreApplication::processEvents();
        if ((opened = QApplication::activePopupWidget()))
            opened->close();
    });
    clickText(f->RichTextBox1, 6, Qt::RightButton);
    EXPECT_EQ(opened, f->PopUpMenu1->menu());
    EXPECT_EQ(f->Text1->Text(), QStringLiteral("well : 1 個"));
}

TEST_F(LessonMaker, APickReadsOnlyTheCaretsLineAndFindsWhatTheWholeTextGives)
{
    LEXALesson1* f = open();
    platform::RichTextBox* pane = f->RichTextBox1;
    // Lines that begin and end in letters and in non-letters, an empty line, a one-letter line, and
    // a last line without a line break.
    pane->setText(QStringLiteral("\"Japan, they said.\r\n\r\nx\r\n take part in\r\nwell don't\r\nend"));
    const QString text = pane->Text();
    for (int at = 0; at <= text.size(); ++at) {
        if (at > 0 && text.at(at - 1) == u'\r')
            continue;  // between CR and LF: no caret stands there
        SCOPED_TRACE(at);
        pane->setSelStart(at);
        QString line, whole;
        const bool fromLine = f->wordAtCaret(pane, line);
        EXPECT_EQ(fromLine, wordAtCaret(text, at, 0, whole));
        EXPECT_EQ(line, whole);
    }
    // A selection over a line break.
    pane->setSelStart(int(text.indexOf(QStringLiteral("take"))));
    pane->setSelLength(15);
    QString word;
    ASSERT_TRUE(f->wordAtCaret(pane, word));
    EXPECT_EQ(word, QStringLiteral("take part in\r\nw"));
}

TEST_F(LessonMaker, CopyAndPasteThroughTheClipboard)
{
    LEXALesson1* f = open();
    f->RichTextBox1->setText(QStringLiteral("take part\r\nin"));
    f->RichTextBox1->setSelStart(0);
    f->RichTextBox1->setSelLength(4);
    f->PopCopy1_Click();
    EXPECT_EQ(platform::Clipboard::GetText(), QStringLiteral("take"));
    f->RichTextBox1->setSelStart(5);
    f->RichTextBox1->setSelLength(9);
    f->PopPaste1_Click();
    EXPECT_EQ(f->RichTextBox1->Text(), QStringLiteral("take take"));
    // With no text on the clipboard the selection is removed.
    platform::Clipboard::Clear();
    f->RichTextBox1->setSelStart(0);
    f->RichTextBox1->setSelLength(5);
    f->PopPaste1_Click();
    EXPECT_EQ(f->RichTextBox1->Text(), QStringLiteral("take"));
}

TEST_F(LessonMaker, TheEntryBoxTakesHeadwordsAsStoredAndComments)
{
    LEXALesson1* f = open();
    f->Text3_GotFocus();
    EXPECT_EQ(f->Text3->Text(), QString());
    EXPECT_EQ(f->Text3->FontSize(), 12);

    enter(f, QStringLiteral("  apple "));
    EXPECT_EQ(entries(f), QStringList({"apple"}));
    EXPECT_EQ(cell(f->MSHFlexGrid1, 1, 1), QStringLiteral("apple"));
    EXPECT_EQ(cell(f->MSHFlexGrid1, 2, 0), QStringLiteral("⇒⇒"));
    EXPECT_EQ(f->Text3->Text(), QString());
    enter(f, QStringLiteral("*Lesson 1"));
    // A headword in other letter case goes in as stored; JTDIC's spelling of Japan wins over STDIC's.
    enter(f, QStringLiteral("APPLE"));
    enter(f, QStringLiteral("japan"));
    EXPECT_EQ(entries(f), QStringList({"apple", "*Lesson 1", "apple", "Japan"}));
    EXPECT_EQ(f->list.insertCursor, 5);

    // Neither a headword nor a comment: nothing changes and the text stays.
    enter(f, QStringLiteral("appl"));
    EXPECT_EQ(entries(f).size(), 4);
    EXPECT_EQ(f->Text3->Text(), QStringLiteral("appl"));
    EXPECT_EQ(f->Text1->Text(), QStringLiteral("appl : 1 個"));
    EXPECT_EQ(f->list.insertCursor, 5);
    enter(f, QStringLiteral("   "));
    EXPECT_EQ(entries(f).size(), 4);
}

TEST_F(LessonMaker, TheCursorMovesByClicksAndKeys)
{
    LEXALesson1* f = open();
    click(f->MSHFlexGrid1, 2);  // no entries: nothing
    EXPECT_EQ(f->list.insertCursor, 1);
    for (const char* w : {"apple", "bank", "rich"})
        enter(f, w);
    EXPECT_EQ(f->list.insertCursor, 4);

    click(f->MSHFlexGrid1, 2);
    EXPECT_EQ(f->list.insertCursor, 2);
    EXPECT_EQ(column(f->MSHFlexGrid1, 0, 1, 4), QStringList({"1", "⇒⇒", "3", "4"}));
    // A headword from the match grid goes in before B, and the cursor stays on B.
    enter(f, QStringLiteral("tak"));  // no headword: the grid shows take, take part in
    click(f->MSHFlexGrid2, 1);
    EXPECT_EQ(entries(f), QStringList({"apple", "take", "bank", "rich"}));
    EXPECT_EQ(f->list.insertCursor, 3);
    EXPECT_EQ(column(f->MSHFlexGrid1, 0, 1, 4), QStringList({"1", "2", "⇒⇒", "4"}));

    click(f->MSHFlexGrid1, 7);  // a row after the entries
    EXPECT_EQ(f->list.insertCursor, 5);
    int down = platform::vbKeyDown;
    f->Text3_KeyDown(down, 0);
    EXPECT_EQ(f->list.insertCursor, 5);
    int up = platform::vbKeyUp;
    f->Text3_KeyDown(up, 0);
    EXPECT_EQ(f->list.insertCursor, 4);
    EXPECT_EQ(column(f->MSHFlexGrid1, 0, 3, 5), QStringList({"3", "⇒⇒", "5"}));
    f->Text3_KeyDown(down, 0);
    EXPECT_EQ(f->list.insertCursor, 5);
    click(f->MSHFlexGrid1, 1);
    f->Text3_KeyDown(up, 0);  // on row 1 it only scrolls
    EXPECT_EQ(f->list.insertCursor, 1);
}

TEST_F(LessonMaker, DraggingOverMatchesInsertsThemInOrder)
{
    LEXALesson1* f = open();
    enter(f, QStringLiteral("a"));  // apple, as well as, abroad ... in the merged order
    const QStringList matches = column(f->MSHFlexGrid2, 1, 1, 3);
    drag(f->MSHFlexGrid2, 1, 3);
    EXPECT_EQ(entries(f), matches);
    // Into the empty rows after the matches: only the rows holding a headword.
    enter(f, QStringLiteral("w"));  // wealth, well
    drag(f->MSHFlexGrid2, 5, 1);
    EXPECT_EQ(entries(f), matches + QStringList({"wealth", "well"}));
}

TEST_F(LessonMaker, DeletingSelectedRows)
{
    struct Case {
        const char* name;
        int cursor, from, to;
        QStringList left;
        int cursorAfter;
    } cases[] = {
        {"rows 2 to 3, the cursor on row 1", 1, 2, 3, {"A", "D"}, 2},
        {"rows 2 to 3, the cursor after D", 5, 2, 3, {"A", "D"}, 2},
        {"dragged upwards from row 4 to row 2", 1, 4, 2, {"A"}, 2},
        {"all entries", 3, 1, 4, {}, 1},
        {"rows 3 to an empty row past the end", 5, 3, 8, {"A", "B"}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LEXALesson1* f = open();
        f->list.replace({"A", "B", "C", "D"});
        f->list.insertCursor = c.cursor;
        f->ReDisp();
        drag(f->MSHFlexGrid1, c.from, c.to);
        f->list.insertCursor = c.cursor;  // the drag's click moved the cursor; put it back
        f->ReDisp();
        f->Command1->setValue(true);
        EXPECT_EQ(entries(f), c.left);
        EXPECT_EQ(f->list.insertCursor, c.cursorAfter);
        EXPECT_EQ(f->MSHFlexGrid1->Rows(), int(c.left.size()) + 5);
        EXPECT_EQ(cell(f->MSHFlexGrid1, c.cursorAfter, 0), QStringLiteral("⇒⇒"));
        EXPECT_EQ(cell(f->MSHFlexGrid1, int(c.left.size()) + 1, 1), QString());
        EXPECT_EQ(f->selFirstRow, c.cursorAfter);
        closeAndReset(f);
        QFile::remove(working + "/LexaDB000");
    }
}

TEST_F(LessonMaker, DeletingWithoutASelectionDoesNothing)
{
    LEXALesson1* f = open();
    f->list.replace({"A", "B"});
    f->ReDisp();
    f->Command1->setValue(true);
    EXPECT_EQ(entries(f).size(), 2);
}

TEST_F(LessonMaker, TheListStopsAtItsLimit)
{
    LEXALesson1* f = open();
    QStringList full;
    for (int i = 0; i < lessonListCapacity; ++i)
        full << QStringLiteral("w%1").arg(i);
    f->list.replace(full);
    f->list.insertCursor = 30001;
    f->ReDisp();
    EXPECT_EQ(cell(f->MSHFlexGrid1, 30000, 1), QStringLiteral("w29999"));
    EXPECT_EQ(cell(f->MSHFlexGrid1, 30001, 0), QStringLiteral("⇒⇒"));
    // Scrolled as far as the grid goes towards the cursor's seventh row in view.
    EXPECT_LE(f->MSHFlexGrid1->TopRow(), 30001 - 6);
    EXPECT_GT(f->MSHFlexGrid1->TopRow(), 29950);

    enter(f, QStringLiteral("apple"));
    EXPECT_EQ(dialogs->messages(), QStringList({"レッスンファイルの上限を超えました"}));
    EXPECT_EQ(f->list.entryCount(), lessonListCapacity);
    EXPECT_EQ(f->list.insertCursor, 30001);
    drag(f->MSHFlexGrid2, 1, 1);
    EXPECT_EQ(dialogs->messages().size(), 2);
    EXPECT_EQ(f->list.entryCount(), lessonListCapacity);

    // One below the limit: the first row of a drag goes in, the second meets the message.
    f->list.lessonEntries.removeLast();
    f->list.insertCursor = 1;
    enter(f, QStringLiteral("a"));
    dialogs->shown.clear();
    drag(f->MSHFlexGrid2, 1, 2);
    EXPECT_EQ(f->list.lessonEntries.first(), QStringLiteral("abroad"));
    EXPECT_EQ(dialogs->messages().size(), 1);
}

TEST_F(LessonMaker, RedrawScrollsTheCursorToTheSeventhRowInView)
{
    LEXALesson1* f = open();
    QStringList many;
    for (int i = 1; i <= 40; ++i)
        many << QStringLiteral("e%1").arg(i);
    f->list.replace(many);
    f->list.insertCursor = 5;
    f->ReDisp();
    EXPECT_EQ(f->MSHFlexGrid1->TopRow(), 1);
    f->list.insertCursor = 20;
    f->ReDisp();
    EXPECT_EQ(f->MSHFlexGrid1->TopRow(), 14);
}

TEST_F(LessonMaker, LaysOutAgainOnlyInTheNormalWindowState)
{
    screen = {1024, 768, 716, 746, 15, 15};
    platform::ScreenMetrics::overrideForTests(screen);
    LEXALesson1* f = open();
    EXPECT_NEAR(f->Frame1->Width(), 9718, 8);  // to the pixel
    EXPECT_NEAR(f->Text4->Left(), 6863, 8);
    EXPECT_NEAR(f->MSHFlexGrid3->Top(), 4972, 8);

    platform::ScreenMetrics::overrideForTests({1280, 1024, 972, 1002, 15, 15});
    f->setWindowState(platform::vbMinimized);
    platform::SysInfo::notifyDisplayChanged();
    EXPECT_NEAR(f->Frame1->Width(), 9718, 8);
    f->setWindowState(platform::vbNormal);
    platform::SysInfo::notifyDisplayChanged();
    EXPECT_NEAR(f->Frame1->Width(), 10869, 8);  // 0.666 × 0.85 × 19200
    EXPECT_NEAR(f->MSHFlexGrid1->ColWidth(1), 9866, 8);
}

TEST_F(LessonMaker, TheStatisticsMenuOpensTheMaker)
{
    resetSharedState();
    sessionData.dbFilePathDefault = root.filePath("missing.db");
    makeDictionary(smallDictionary());
    LEXAstate* stats = Forms::get<LEXAstate>();
    stats->Menu5->action()->trigger();
    ASSERT_TRUE(Forms::isLoaded<LEXALesson1>());
    LEXALesson1* f = Forms::get<LEXALesson1>();
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->index.headwordCount(), 10);
    EXPECT_EQ(f->parentWidget(), nullptr);
    resetSharedState();
}

}  // namespace
