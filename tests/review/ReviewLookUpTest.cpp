// The review screen's look-up: the arrows over a word table, the entry in the pane, and the panel
// driven through the screen by typing, the arrows, clicks in the panes and keys.
#include "ReviewScreenFixture.h"

#include "platform/ErrorState.h"
#include "review/LEXA6.h"
#include "review/ReviewLookUp.h"
#include "study/items/ItemRecords.h"

#include <QSignalSpy>
#include <QTest>
#include <QTextCursor>

using namespace platform;

namespace {

// Headwords are in sorted order and followed by the conditions control row. zebra's state is Null.
// apple's third column, 2, later shows as 完全.
const std::vector<WordRow> words{
    {"able", "02", "1", "00", "ァa′ble|||"},
    {"appetite", "03", "0", "00", "|desire^|000食欲^|"},
    {"apple", "01", "2", "00", "|fruit^pomme^|000りんご^100林檎^|an apple と an をつける。"},
    {"book", "01", "7", "00", "||000本^|"},
    {"zebra", "04", QVariant(), "00", "||000しまうま^|"},
    {conditionsRowKey},
};

class ReviewLookUpSteps : public ReviewScreen {
protected:
    QString after(bool (*step)(Recordset&, const QString&), const QString& text)
    {
        if (!step(*sessionData.rsTDIC, text))
            return QStringLiteral("<none>");
        const auto row = readLookUpRow(*sessionData.rsTDIC);
        return row ? row->headword : QStringLiteral("<unreadable>");
    }
};

TEST_F(ReviewLookUpSteps, ArrowsFromTheBoxText)
{
    openWordTable(words);
    const struct {
        const char* text;
        const char* previous;
        const char* next;
    } cases[] = {
        {"able", "able", "appetite"},       // the first headword: the up arrow stays
        {"appl", "able", "book"},           // not a headword: the nearest one on each side is passed over
        {"apple", "appetite", "book"},
        {"zebra", "book", "zebra"},         // the last headword: the down arrow stays
        {"zz", "book", "zebra"},            // past the last headword: never onto a control row
        {"zzzz", "book", "zebra"},
        {"{x", "book", "zebra"},
        {"aa", "<none>", "appetite"},       // before every headword: nothing for the up arrow to find
    };
    // Both steps start from the same text. This shows that each arrow searches from the text it is
    // given, not from where the other step left the recordset.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(after(stepToPreviousHeadword, c.text), c.previous);
        EXPECT_EQ(after(stepToNextHeadword, c.text), c.next);
    }
}

TEST_F(ReviewLookUpSteps, ATableWithOnlyItsControlRowsHasNothingToStepTo)
{
    // Only control rows: from text before them or after them, neither arrow finds a headword.
    openWordTable({{conditionsRowKey}, {"zzzzz0"}});
    for (const char* text : {"ab", "zzzz"}) {
        EXPECT_EQ(after(stepToPreviousHeadword, text), "<none>") << text;
        EXPECT_EQ(after(stepToNextHeadword, text), "<none>") << text;
    }
}

TEST(ReviewLookUpEntry, HeadwordLineMeaningsAndComment)
{
    // This test has no fixture, so it resets and fills the shared state itself before building
    // entries.
    resetSharedState();
    fillSharedTables();
    const QString header = QStringLiteral("　ﾚﾍﾞﾙ ");
    const struct {
        const char* what;
        LookUpRow row;
        QString text;
    } cases[] = {
        {"synonyms, two meanings, a comment, state 2",
         {"apple", "|fruit^pomme^|000りんご^100林檎^|an apple と an をつける。", "2", "01"},
         "apple    （ 完全  " + header + "01 ）   ( ＝ fruit ＝ pomme )\r\nりんご  林檎  \r\nan apple と an をつける。"},
        {"no synonyms, state 0", {"book", "||000本^|", "0", "01"}, "book    （ 全然  " + header + "01 ）\r\n本  \r\n"},
        {"state 1 fills the field", {"able", "|||", "1", "02"}, "able    （ うろ覚え" + header + "02 ）\r\n\r\n"},
        {"a state outside 0 to 2 is blank", {"odd", "|||", "7", "01"}, "odd    （     " + header + "01 ）\r\n\r\n"},
        {"a Null state is blank", {"odd", "|||", QVariant(), "01"}, "odd    （     " + header + "01 ）\r\n\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(reviewLookUpEntry(c.row).text, c.text);
    }

    const QString note = pronunciationNote(QStringLiteral("ァa′ble"));
    // The pronunciation field gives a note that stands between the headword and the parenthesis,
    // with two spaces either side. It is asserted non-empty so that the prefix check below can
    // fail.
    ASSERT_FALSE(note.isEmpty());
    EXPECT_TRUE(reviewLookUpEntry({"able", "ァa′ble|||", "1", "02"}).text.startsWith("able  " + note + "  （ "));
}

TEST_F(ReviewScreen, TypingSearchesFromTheSecondCharacterOn)
{
    openWordTable(words);
    LEXA4* f = showScreen();
    const QString help = f->RichTextBox3->Text();
    ASSERT_EQ(help, "マウスでクリック又は選択した英語の説明を表示します。");

    // One character leaves the help text in place.
    QTest::keyClicks(f->Text3->editor(), "a");
    EXPECT_EQ(f->RichTextBox3->Text(), help);
    // "ap" shows appetite, the first headword at or after it, while the box keeps "ap".
    QTest::keyClicks(f->Text3->editor(), "p");
    EXPECT_TRUE(f->RichTextBox3->Text().startsWith("appetite  ")) << f->RichTextBox3->Text().toStdString();
    EXPECT_EQ(f->Text3->Text(), "ap");  // the box keeps the text as typed
    EXPECT_EQ(f->ActiveControl(), f->Text3);

    f->RichTextBox3->setText("kept");
    // A text starting with a digit leaves the pane as it was.
    f->Text3->setText("3d");
    EXPECT_EQ(f->RichTextBox3->Text(), "kept");
}

TEST_F(ReviewScreen, ArrowsWriteTheHeadwordIntoTheBox)
{
    openWordTable(words);
    LEXA4* f = showScreen();
    f->Text3->setText("appl");
    // From "appl" the up arrow gives able, as in the step table. Two downs then go able → appetite
    // → apple.
    f->UpDown1->pressUp();
    EXPECT_EQ(f->Text3->Text(), "able");
    EXPECT_TRUE(f->RichTextBox3->Text().startsWith("able  "));
    f->UpDown1->pressDown();
    f->UpDown1->pressDown();
    EXPECT_EQ(f->Text3->Text(), "apple");
    EXPECT_TRUE(f->RichTextBox3->Text().startsWith("apple    （ 完全  "));
    // The stepping flag must be clear once the arrows have written the headword.
    EXPECT_FALSE(f->lookUpStepping);

    f->Text3->setText("a");  // a text the search does not take: the arrows do nothing
    f->UpDown1->pressDown();
    EXPECT_EQ(f->Text3->Text(), "a");
}

TEST_F(ReviewScreen, NotFoundLineWhenNoHeadwordCanBeShown)
{
    openWordTable({{conditionsRowKey}});
    LEXA4* f = showScreen();
    // With no headword to show, the pane gets the typed text and "：Not found.". The up arrow then
    // leaves both the box and the line unchanged.
    f->Text3->setText("ab");
    EXPECT_EQ(f->RichTextBox3->Text(), "ab：Not found.");
    f->UpDown1->pressUp();
    EXPECT_EQ(f->Text3->Text(), "ab");
    EXPECT_EQ(f->RichTextBox3->Text(), "ab：Not found.");

    db->Close();  // the database failing under the panel: the same line, and the review goes on
    f->Text3->setText("abc");
    EXPECT_EQ(f->RichTextBox3->Text(), "abc：Not found.");
    // The error the closed database left is cleared before the screen is checked.
    Err::Clear();
    EXPECT_TRUE(f->Visible());
}

TEST_F(ReviewScreen, ClickOrSelectionInAPaneLooksTheWordUp)
{
    openWordTable(words);
    LEXA4* f = showScreen();
    f->RichTextBox2->setText("I ate an apple, very fresh.");
    QTextCursor at(f->RichTextBox2->document());
    at.setPosition(11);  // inside "apple"
    const QPoint inApple = f->RichTextBox2->cursorRect(at).center();
    QTest::mouseClick(f->RichTextBox2->viewport(), Qt::LeftButton, {}, inApple);
    EXPECT_EQ(f->Text3->Text(), "apple");
    EXPECT_TRUE(f->RichTextBox3->Text().startsWith("apple    （ 完全  "));

    for (RichTextBox* pane : {f->RichTextBox3, f->RichTextBox4, f->RichTextBox5}) {
        pane->setText("read a book today");
        // Offsets 7 to 11 of "read a book today" select "book". The box is emptied after each pane
        // so that every pane's result is checked on its own.
        pane->setSelStart(7);
        pane->setSelLength(4);
        emit pane->MouseUp(vbLeftButton, 0, 0, 0);
        EXPECT_EQ(f->Text3->Text(), "book") << pane->objectName().toStdString();
        f->Text3->setText({});
    }

    f->RichTextBox4->setText("apple, very");
    f->RichTextBox4->setSelStart(6);  // behind the comma: nothing is picked
    // The right button goes through the same handler.
    emit f->RichTextBox4->MouseUp(vbRightButton, 0, 0, 0);
    EXPECT_EQ(f->Text3->Text(), "");
}

TEST_F(ReviewScreen, LookUpBoxKeys)
{
    openWordTable(words);
    LEXA4* f = showScreen();
    QWidget* box = f->Text3->editor();
    const struct {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QString typed;  // the character the key types, if any
        QString text;
    } cases[] = {
        {"Shift with 0", Qt::Key_0, Qt::ShiftModifier, {}, "ab～c"},
        {"the key that types ~", Qt::Key_AsciiTilde, Qt::ShiftModifier, "~", "ab～c"},
        {"Ctrl+Shift+0", Qt::Key_0, Qt::ShiftModifier | Qt::ControlModifier, {}, "abc"},
        {"~ typed alone", Qt::Key_AsciiTilde, {}, "~", "abc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        f->Text3->setText("abc");
        f->Text3->setSelStart(2);
        // The pane is emptied first, so an entry in it after the key proves a new search. Shift+0
        // and the key that types ~ both put a full-width ～ at the caret and move it to 3;
        // Ctrl+Shift+0 and a plain ~ change nothing.
        f->RichTextBox3->setText({});
        press(box, c.key, c.modifiers, c.typed);
        EXPECT_EQ(f->Text3->Text(), c.text);
        if (c.text == "ab～c") {
            EXPECT_EQ(f->Text3->SelStart(), 3);
            EXPECT_TRUE(f->RichTextBox3->Text().startsWith("able  "));  // the insertion searched again
        }
    }

    f->Text3->SetFocus();
    // Enter in the look-up box moves focus to the answer box and keeps the look-up text.
    press(box, Qt::Key_Return, {}, "\r");
    EXPECT_EQ(f->ActiveControl(), f->Text2);
    EXPECT_EQ(f->Text3->Text(), "abc");
}

TEST_F(ReviewScreen, FunctionKeysPressButtonsFromTheLookUpBoxOnly)
{
    openWordTable(words);
    LEXA4* f = showScreen();
    QSignalSpy answer(f->Command1(0), &CommandButton::Click);
    QSignalSpy fifth(f->Command1(4), &CommandButton::Click);

    // F1 presses the answer button Command1(0), and F5 presses Command1(4), which writes "終了" into
    // the answer box.
    press(f->Text3->editor(), Qt::Key_F1);
    EXPECT_EQ(answer.count(), 1);
    press(f->Text3->editor(), Qt::Key_F5);
    EXPECT_EQ(fifth.count(), 1);
    EXPECT_EQ(f->Text2->Text(), "終了");

    // The answer box is emptied and a pane is filled, so that any key reaching them would show.
    f->Text2->setText({});
    f->RichTextBox4->setText("問題");
    for (RichTextBox* pane : {f->RichTextBox2, f->RichTextBox3, f->RichTextBox4, f->RichTextBox5}) {
        press(pane, Qt::Key_F1);
        press(pane, Qt::Key_F5);
        press(pane, Qt::Key_X, {}, "x");
    }
    EXPECT_EQ(answer.count(), 1);
    EXPECT_EQ(fifth.count(), 1);
    EXPECT_EQ(f->Text2->Text(), "");
    EXPECT_EQ(f->RichTextBox4->Text(), "問題");  // typed characters never reach a pane
}

TEST_F(ReviewScreen, EnterInAPaneGoesBackToTheAnswerBox)
{
    openWordTable(words);
    LEXA4* f = showScreen();
    for (RichTextBox* pane : {f->RichTextBox3, f->RichTextBox4, f->RichTextBox5, f->RichTextBox2}) {
        // The message pane is refilled on every pass, so each pane's effect on it is seen alone.
        f->RichTextBox5->setText("○　正解です。");
        pane->SetFocus();
        press(pane, Qt::Key_Return, {}, "\r");
        EXPECT_EQ(f->ActiveControl(), f->Text2);
        // Only the answers pane empties the message pane on its way back.
        EXPECT_EQ(f->RichTextBox5->Text().isEmpty(), pane == f->RichTextBox2);
    }
}

TEST_F(ReviewScreen, MenuOpensTheRepeatCountDialogOnce)
{
    LEXA4* f = showScreen();
    // A second trigger must give back the same dialog with the "4" typed into it, not a reloaded
    // one.
    emit f->menu1->action()->triggered();
    ASSERT_TRUE(Forms::isLoaded<LEXA6>());
    LEXA6* dialog = Forms::get<LEXA6>();
    EXPECT_TRUE(dialog->Visible());
    dialog->Text1->setText("4");
    emit f->menu1->action()->triggered();
    EXPECT_EQ(Forms::get<LEXA6>(), dialog);
    EXPECT_EQ(dialog->Text1->Text(), "4");
}

}  // namespace
