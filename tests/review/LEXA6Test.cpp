// The repeat-count dialog: keystrokes in its two boxes, the spin buttons, both resets, "ＯＫ" with its
// rounding, "キャンセル", a damaged stored count, and the review going on while the dialog is open.
#include "ReviewScreenFixture.h"

#include "review/LEXA6.h"
#include "study/state/RepeatCounts.h"

#include <QTest>

using namespace platform;

namespace {

// Each test gets the review screen from ReviewScreen and opens the dialog over it. The stored
// counts are written first, so the dialog shows them when it loads. Without arguments the counts
// are 2 for words and 1 for sentences.
class RepeatCountDialog : public ReviewScreen {
protected:
    // The dialog as the review screen's menu opens it (the review screen stays loaded behind it).
    LEXA6* open(int word = 2, int sentence = 1)
    {
        // The review screen is shown only when it is not loaded yet. The keystroke loop opens the
        // dialog once per case, and this keeps it from showing the screen again each time.
        if (!Forms::isLoaded<LEXA4>())
            showScreen();
        // These are written before Forms::get so the boxes start from them. Values out of range,
        // such as 9 and 0, are how the damaged-count test feeds the dialog.
        repeatCounts.requestRepeatWord = word;
        repeatCounts.requestRepeatSentence = sentence;
        return Forms::get<LEXA6>();
    }
    // Keys typed into a box with the caret at the end of its text (or over all of it).
    static void type(TextBox* box, const QString& keys, bool overwrite = false)
    {
        // Focus must be on the box before typing. With overwrite, the caret goes to 0 and all the
        // text is selected, so the first key replaces it; otherwise the caret sits after the last
        // character and keys are appended.
        box->SetFocus();
        box->setSelStart(overwrite ? 0 : int(box->Text().size()));
        if (overwrite)
            box->setSelLength(int(box->Text().size()));
        // A '\b' in the keys sends Backspace; any other character is sent as one typed key.
        for (QChar c : keys) {
            if (c == u'\b')
                QTest::keyClick(box->editor(), Qt::Key_Backspace);
            else
                QTest::keyClicks(box->editor(), QString(c));
        }
    }
};

TEST_F(RepeatCountDialog, KeystrokesInTheBoxes)
{
    // `stored` is checked twice: as the spin value while the dialog is open, and as the saved
    // count after "ＯＫ". Halves round to the even neighbour: 2.5 stores 2 and 3.5 stores 4.
    // Appending "2" to "2" would make 22, which is above 5, so the box stays "2".
    const struct {
        const char* what;
        bool wordsBox;
        const char* keys;
        bool overwrite;
        const char* shown;
        int stored;  // on "ＯＫ"
    } cases[] = {
        {"the digit deleted comes back", true, "\b", false, "2", 2},
        {"a second digit goes above 5", true, "2", false, "2", 2},
        {"a new digit over the old one", true, "4", true, "4", 4},
        {"2.5 stays as typed and stores 2", true, "2.5", true, "2.5", 2},
        {"3.5 stays as typed and stores 4", true, "3.5", true, "3.5", 4},
        {"0 is below the range", true, "0", true, "2", 2},
        {"letters are refused", true, "x", true, "2", 2},
        {"4 is above the sentences' range", false, "4", true, "1", 1},
        {"3 is the sentences' largest", false, "3", true, "3", 3},
    };
    // Each case opens a fresh dialog at 2 and 1, because "ＯＫ" closed the one before.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LEXA6* d = open();
        TextBox* box = c.wordsBox ? d->Text1 : d->Text2;
        type(box, QString::fromUtf8(c.keys), c.overwrite);
        EXPECT_EQ(box->Text(), QString::fromUtf8(c.shown));
        EXPECT_EQ((c.wordsBox ? d->UpDown1 : d->UpDown2)->Value(), c.stored);
        // Command3 is "ＯＫ". It must both close the dialog and write the box's count into
        // repeatCounts.
        d->Command3->setValue(true);
        EXPECT_FALSE(Forms::isLoaded<LEXA6>());
        EXPECT_EQ(c.wordsBox ? repeatCounts.requestRepeatWord : repeatCounts.requestRepeatSentence, c.stored);
        settle();
    }
}

// Words go up from 4 to 5 and stop at the second press. Sentences go down from 2 to 1 and stop the
// same way.
TEST_F(RepeatCountDialog, SpinButtonsStayInTheirRanges)
{
    LEXA6* d = open(4, 2);
    d->UpDown1->pressUp();
    d->UpDown1->pressUp();
    d->UpDown2->pressDown();
    d->UpDown2->pressDown();
    EXPECT_EQ(d->Text1->Text(), "5");
    EXPECT_EQ(d->Text2->Text(), "1");
}

TEST_F(RepeatCountDialog, ResetsAndCancel)
{
    LEXA6* d = open(5, 3);
    EXPECT_EQ(d->Text1->Text(), "5");
    EXPECT_EQ(d->Text2->Text(), "3");
    // Command1 resets the words box to 2 and Command2 resets the sentences box to 1. Both the text
    // and the spin value are reset.
    d->Command1->setValue(true);
    d->Command2->setValue(true);
    EXPECT_EQ(d->Text1->Text(), "2");
    EXPECT_EQ(d->Text2->Text(), "1");
    EXPECT_EQ(d->UpDown1->Value(), 2);
    EXPECT_EQ(d->UpDown2->Value(), 1);
    // Command4 is "キャンセル". The counts keep 5 and 3 even though both boxes had been reset.
    d->Command4->setValue(true);
    EXPECT_FALSE(Forms::isLoaded<LEXA6>());
    EXPECT_EQ(repeatCounts.requestRepeatWord, 5);
    EXPECT_EQ(repeatCounts.requestRepeatSentence, 3);
    settle();

    d = open(5, 3);
    d->Command1->setValue(true);
    d->close();  // the close box is a cancel too
    EXPECT_FALSE(Forms::isLoaded<LEXA6>());
    EXPECT_EQ(repeatCounts.requestRepeatWord, 5);
}

TEST_F(RepeatCountDialog, DamagedStoredCountsStartFromTheirNearestLimit)
{
    // 9 is above the words' limit of 5, and 0 is below the sentences' limit of 1. "ＯＫ" stores the
    // limits, not the damaged values.
    LEXA6* d = open(9, 0);
    EXPECT_EQ(d->Text1->Text(), "5");
    EXPECT_EQ(d->Text2->Text(), "1");
    d->Command3->setValue(true);
    EXPECT_EQ(repeatCounts.requestRepeatWord, 5);
    EXPECT_EQ(repeatCounts.requestRepeatSentence, 1);
}

TEST_F(RepeatCountDialog, TheReviewGoesOnWhileItIsOpen)
{
    // A table holding one word, so the look-up box has something to find while the dialog is open.
    openWordTable({{"apple", "01", "2", "00", "||000りんご^|"}, {conditionsRowKey}});
    LEXA4* review = showScreen();
    repeatCounts.requestRepeatWord = 2;
    // Opening from the menu must not end the program, and the dialog must be modeless.
    emit review->menu1->action()->triggered();
    EXPECT_EQ(programEnds, 0);
    LEXA6* d = Forms::get<LEXA6>();
    EXPECT_TRUE(d->Visible());
    EXPECT_FALSE(d->isModal());

    // The look-up still fills the pane behind the open dialog.
    review->Text3->setText("apple");
    EXPECT_TRUE(review->RichTextBox3->Text().startsWith("apple  "));
    type(d->Text1, "3", true);
    EXPECT_EQ(repeatCounts.requestRepeatWord, 2);  // nothing changes before "ＯＫ"
    d->Command3->setValue(true);
    EXPECT_EQ(repeatCounts.requestRepeatWord, 3);
    EXPECT_TRUE(review->Visible());
}

}  // namespace
