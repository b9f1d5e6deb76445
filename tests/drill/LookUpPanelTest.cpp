// The drill's word look-up panel on the real screen: type-ahead into a column, the arrows, entries and
// the not-found line, words picked from the panes and the answer box, the keys of the look-up boxes,
// and the focus return during the automatic play.
#include "DrillRun.h"

#include "platform/dialogs/ScriptedDialogs.h"
#include "study/SharedTables.h"
#include "study/lookup/WordLookUp.h"
#include "study/state/AutoPlaySettings.h"
#include "study/state/LookUpPanel.h"

#include <QApplication>

using namespace platform;

namespace {

const std::vector<WordRow> words{
    {"able", "02", "1", "00", "||000できる^|"},
    {"apple", "01", "2", "00", "|fruit^pomme^|000りんご^100林檎^|an apple と an をつける。"},
    {"book", "01", "7", "00", "||000本^|"},
    {"zebra", "04", "0", "00", "||000しまうま^|"},
    {conditionsRowKey},
};

QString firstLine(const QString& text) { return text.section(QStringLiteral("\r\n"), 0, 0); }

class LookUpPanelTest : public DrillRun {
protected:
    void SetUp() override
    {
        DrillRun::SetUp();
        fillSharedTables();  // the memory-state names
    }

    // The 高校 course: its column 1 looks up the practice run's own table.
    LEXA3* open() { return runWords(words); }

    // Writes the box as typing does (one change) and tells what its entry pane shows.
    QString typed(int column, const QString& text)
    {
        f->Text3(column)->setText(text);
        return f->RichTextBox3(column)->Text();
    }
    QString headwordShown(int column) { return firstLine(f->RichTextBox3(column)->Text()).section(u'　', 0, 0); }
    void pane(int column, const QString& text) { f->RichTextBox3(column)->setText(text); }
};

}  // namespace

TEST_F(LookUpPanelTest, TypingShowsTheNearestEntry)
{
    open();
    const struct {
        const char* text;
        const char* headword;  // "" when the pane keeps what it showed
    } cases[] = {
        {"a", ""},             // one character: no look-up
        {"1apple", ""},        // a leading digit: no look-up
        {"appl", "apple"},     // the first headword at or after the text
        {"b", ""},
        {"bz", "zebra"},
        {"zzzz", "zebra"},     // past the headwords: the last one, never a control row
        {"りんご", "zebra"},   // Japanese sorts after every headword by code
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        pane(1, QStringLiteral("before"));
        typed(1, QString::fromUtf8(c.text));
        EXPECT_EQ(headwordShown(1), *c.headword ? QString::fromUtf8(c.headword) : QStringLiteral("before"));
        EXPECT_EQ(f->Text3(1)->Text(), QString::fromUtf8(c.text)) << "the box keeps what was typed";
    }
}

TEST_F(LookUpPanelTest, EntryLinesAndAStateOutsideTheNames)
{
    open();
    EXPECT_EQ(typed(1, "apple"),
              "apple　（ 完全　ﾚﾍﾞﾙ 01 ）   ( ＝ fruit ＝ pomme )\r\nりんご  林檎  \r\nan apple と an をつける。");
    EXPECT_EQ(typed(1, "able"), "able　（ うろ覚え　ﾚﾍﾞﾙ 02 ）\r\nできる  \r\n");
    // A stored state of 7 has no name: the record is shown as it stands.
    EXPECT_EQ(typed(1, "book"), "||000本^|");
    // The look-up box has the focus afterwards (the pane had it in between).
    EXPECT_EQ(f->ActiveControl(), f->Text3(1));
}

TEST_F(LookUpPanelTest, ArrowsStepFromTheRowTheLastLookUpLeft)
{
    open();
    const struct {
        const char* typed;
        bool up;
        const char* box;  // the box's text afterwards
    } cases[] = {
        {"able", true, "able"},       // the first headword stays
        {"able", false, "apple"},
        {"appl", false, "book"},      // from the row found, not from the text
        {"zebra", false, "zebra"},    // the last headword stays
        {"zebra", true, "book"},
        {"zzzz", true, "book"},       // past the end: the next-to-last going up
        {"zzzz", false, "zebra"},     // and the last going down
        {"a", true, "a"},             // one character: the arrows do nothing
        {"1a", false, "1a"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (c.up ? " up" : " down"));
        typed(1, QString::fromUtf8(c.typed));
        c.up ? f->UpDown1_UpClick(1) : f->UpDown1_DownClick(1);
        EXPECT_EQ(f->Text3(1)->Text(), QString::fromUtf8(c.box));
        // "book" has a state without a name: its pane shows the record instead.
        if (QString::fromUtf8(c.box).size() > 2 && QString::fromUtf8(c.box) != "book") {
            EXPECT_EQ(headwordShown(1), QString::fromUtf8(c.box));
        }
        EXPECT_FALSE(f->suppressLookUp);
    }
    // Typing keeps working after the arrows.
    typed(1, "zeb");
    EXPECT_EQ(headwordShown(1), "zebra");
}

TEST_F(LookUpPanelTest, ATableWithOnlyItsControlRowShowsNotFound)
{
    createDb({.jtdic = {{conditionsRowKey}}, .stdic = words});
    run();
    EXPECT_EQ(typed(0, "apple"), "apple：Not found.");
    EXPECT_EQ(typed(0, "zzzz"), "zzzz：Not found.");
    f->UpDown1_UpClick(0);
    f->UpDown1_DownClick(0);
    EXPECT_EQ(f->RichTextBox3(0)->Text(), "zzzz：Not found.");
    EXPECT_EQ(f->Text3(0)->Text(), "zzzz");
    EXPECT_FALSE(f->suppressLookUp);
}

TEST_F(LookUpPanelTest, PicksFromPanesAndTheAnswerBox)
{
    open();
    const struct {
        const char* text;
        int selStart, selLength;
        const char* picked;  // "" for nothing
    } cases[] = {
        {"I like apples, too.", 9, 0, "apples"},   // inside a word followed by a comma
        {"the book is", 5, 1, "book"},             // one selected character counts as a caret
        {"a book here", 6, 0, "book"},             // the caret on the blank after a word
        {"a book", 6, 0, ""},                      // the caret after the last character
        {"12, 34", 0, 6, ""},                      // a selection without letters
        {"x look after it", 1, 11, "look after"},  // a selection from its first letter, trimmed
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        for (int i = 0; i < 3; ++i)
            f->Text3(i)->setText({});
        f->stayOnQuestion = false;
        f->RichTextBox5->setText(QString::fromUtf8(c.text));
        f->RichTextBox5->setSelStart(c.selStart);
        f->RichTextBox5->setSelLength(c.selLength);
        f->lookUpWordAt(f->RichTextBox5);
        EXPECT_EQ(f->Text3(0)->Text(), QString::fromUtf8(c.picked));
        EXPECT_EQ(f->Text3(1)->Text(), QString::fromUtf8(c.picked));
        EXPECT_EQ(f->Text3(2)->Text(), "") << "column 2 works in the 専門 course only";
        EXPECT_TRUE(f->stayOnQuestion);
    }

    // The answer box's mouse-up picks too, and the column shows its entry.
    f->Text2->setText(QStringLiteral("an apple"));
    f->Text2->setSelStart(5);
    f->lookUpWordAt(f->Text2);
    EXPECT_EQ(headwordShown(1), "apple");
    EXPECT_EQ(f->RichTextBox3(0)->Text(), "apple：Not found.") << "the 中学 table of this fixture is empty";
}

TEST_F(LookUpPanelTest, ThePickedWordIsNotAStepOfTheDrill)
{
    open();
    const int before = item();
    const QString asked = question();
    // A click into the message line: the pick, then the answer box gains the focus without a step.
    f->RichTextBox5->setText(QStringLiteral("zebra"));
    QTest::mouseClick(f->RichTextBox5->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(headwordShown(1), "zebra");
    f->Text2->SetFocus();
    EXPECT_EQ(item(), before);
    EXPECT_EQ(question(), asked);
}

TEST_F(LookUpPanelTest, ColumnTwoAndTheCourse)
{
    open();
    pane(2, QStringLiteral("before"));
    typed(2, "apple");
    f->UpDown1_DownClick(2);
    EXPECT_EQ(f->RichTextBox3(2)->Text(), "before");
    EXPECT_EQ(f->Text3(2)->Text(), "apple");

    // A course code the panel does not know: a message, and no box is written.
    practiceConditions.中高専 = "5";
    f->Text3(0)->setText({});
    f->RichTextBox5->setText(QStringLiteral("zebra"));
    f->lookUpWordAt(f->RichTextBox5);
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->shown.at(0).prompt, "中高専=5");
    EXPECT_EQ(f->Text3(0)->Text(), "");
}

TEST_F(LookUpPanelTest, TheSpecialistCourseLooksUpThreeColumns)
{
    createDb({.jtdic = {{"apple", "01", "0", "00", "||000りんご^|"}, {conditionsRowKey}},
              .stdic = {{"apply", "01", "0", "00", "||000申し込む^|"}, {conditionsRowKey}},
              .specialist = {{"Medicine", {{"aorta", "01", "0", "00", "||000大動脈^|"},
                                            {"appendix", "01", "0", "00", "||000虫垂^|"},
                                            {conditionsRowKey}}}}});
    practiceConditions.中高専 = course専門;
    practiceConditions.specialistTableName = "Medicine";
    run();
    f->RichTextBox4->setText(QStringLiteral("app"));
    f->RichTextBox4->setSelStart(1);
    f->lookUpWordAt(f->RichTextBox4);
    EXPECT_EQ(headwordShown(0), "apple");
    EXPECT_EQ(headwordShown(1), "apply");
    EXPECT_EQ(headwordShown(2), "appendix");
    // The columns are written in order: the focus ends in the last.
    EXPECT_EQ(f->ActiveControl(), f->Text3(2));
    f->UpDown1_UpClick(2);
    EXPECT_EQ(f->Text3(2)->Text(), "aorta");
}

TEST_F(LookUpPanelTest, KeysOfTheLookUpBoxes)
{
    open();
    TextBox* box = f->Text3(1);
    box->SetFocus();
    box->setText(QStringLiteral("ap"));
    box->setSelStart(2);
    pane(1, QStringLiteral("before"));
    // Shift+0 and Shift with the "~" key put a full-width tilde at the caret and look the text up.
    QTest::keyClick(box->editor(), Qt::Key_0, Qt::ShiftModifier);
    EXPECT_EQ(box->Text(), "ap～");
    // The "^ ~" key of a Japanese keyboard, as the window system gives it.
    QKeyEvent tilde(QEvent::KeyPress, Qt::Key_AsciiTilde, Qt::ShiftModifier, 21, 0, 0, "~");
    QApplication::sendEvent(box->editor(), &tilde);
    EXPECT_EQ(box->Text(), "ap～～");
    EXPECT_EQ(box->SelStart(), 4);
    EXPECT_NE(f->RichTextBox3(1)->Text(), "before") << "the new text was looked up";
    // A "~" typed as a character is never put in.
    box->setText(QStringLiteral("ap"));
    box->setSelStart(2);
    QTest::keyClicks(box->editor(), "~");
    EXPECT_EQ(box->Text(), "ap");
    // Enter gives the answer box the focus, which takes no step after a look-up.
    f->stayOnQuestion = true;
    QTest::keyClick(box->editor(), Qt::Key_Return);
    EXPECT_EQ(activeControl(), "Text2");
}

TEST_F(LookUpPanelTest, DuringTheAutomaticPlayClicksGiveTheFocusBack)
{
    open();
    autoPlaySettings.autoPlayOn = true;
    f->ap確認中 = false;
    f->RichTextBox2_MouseUp(vbLeftButton, 0, 0, 0);
    EXPECT_EQ(activeControl(), "Text2");
    f->ap確認中 = true;
    f->Text3_MouseUp(1, vbLeftButton, 0, 0, 0);
    EXPECT_EQ(activeControl(), "RichTextBox2");
    // The look-up boxes take keys as typed meanwhile.
    int ascii = u'~';
    f->Text3_KeyPress(1, ascii);
    EXPECT_EQ(ascii, u'~');
    autoPlaySettings.autoPlayOn = false;
}

TEST_F(LookUpPanelTest, NothingMovesTheTablesBeforeThePracticeSetIsLoaded)
{
    open();
    typed(1, "apple");
    f->読み込み完了 = false;  // as while the word loader walks the same recordset
    pane(1, QStringLiteral("before"));
    typed(1, "zebra");
    f->UpDown1_DownClick(1);
    f->RichTextBox5->setText(QStringLiteral("book"));
    f->lookUpWordAt(f->RichTextBox5);
    EXPECT_EQ(f->RichTextBox3(1)->Text(), "before");
    EXPECT_EQ(f->Text3(1)->Text(), "zebra");
    EXPECT_EQ(readLookUpRow(*lookUpPanel.rsLookup1)->headword, "apple");
    f->読み込み完了 = true;
}
