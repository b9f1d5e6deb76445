// The repeat-count dialog shown modally, as the drill's menu shows it, and typed into as a learner does.
#include "drill/LEXA5.h"

#include "support/DialogFixture.h"
#include "support/TextFit.h"

#include <QLineEdit>
#include <QTest>
#include <functional>

using namespace platform;

namespace {

// Replaces the box's text by typing over it, one key at a time.
void typeOver(TextBox* box, const QString& text)
{
    // Selecting everything first makes the typed keys replace the old text instead of being
    // inserted into it.
    static_cast<QLineEdit*>(box->editor())->selectAll();
    QTest::keyClicks(box->editor(), text);
}

class RepeatCountDialog : public DialogFixture {};

}  // namespace

TEST_F(RepeatCountDialog, TypingTable)
{
    struct Shown {
        QString text1, text2;
        int upDown1, upDown2;
    };
    // The word box accepts 1 to 5 and the sentence box 1 to 3, its spin maximum: 6, 4, 0 and
    // letters are undone, and 2.5 and 3.5 round to 2 and 4 while the box keeps the typed text.
    const struct Case {
        const char* name;
        int word, sentence;  // the counts when the dialog opens
        std::function<void(LEXA5*)> act;
        Shown shown;         // the boxes and spin buttons before the closing button
        bool ok;             // "ＯＫ", else "キャンセル"
        int wordAfter, sentenceAfter;
    } cases[] = {
        {"6 in the word box is undone", 2, 1, [](LEXA5* f) { typeOver(f->Text1, "6"); }, {"2", "1", 2, 1}, true,
         2, 1},
        {"3 in the sentence box is taken, 4 undone", 2, 1,
         [](LEXA5* f) {
             typeOver(f->Text2, "3");
             // An accepted value reaches the spin button at once.
             EXPECT_EQ(f->UpDown2->Value(), 3);
             typeOver(f->Text2, "4");
         },
         {"2", "3", 2, 3}, true, 2, 3},
        {"0 and letters are undone", 3, 2,
         [](LEXA5* f) {
             typeOver(f->Text1, "0");
             typeOver(f->Text2, "x");
         },
         {"3", "2", 3, 2}, true, 3, 2},
        {"deleting the last digit restores the count at once", 4, 1,
         [](LEXA5* f) {
             // With the caret after the only digit, the backspace empties the box, and the count
             // comes back at once.
             f->Text1->setSelStart(1);
             QTest::keyClick(f->Text1->editor(), Qt::Key_Backspace);
         },
         {"4", "1", 4, 1}, true, 4, 1},
        {"2.5 counts as 2", 4, 1, [](LEXA5* f) { typeOver(f->Text1, "2.5"); }, {"2.5", "1", 2, 1}, true, 2, 1},
        {"3.5 counts as 4", 2, 1, [](LEXA5* f) { typeOver(f->Text1, "3.5"); }, {"3.5", "1", 4, 1}, true, 4, 1},
        {"the spin buttons write their boxes", 2, 1,
         [](LEXA5* f) {
             f->UpDown1->pressUp();
             f->UpDown2->pressUp();
             f->UpDown2->pressUp();
             f->UpDown2->pressUp();  // stops at 3
         },
         {"3", "3", 3, 3}, true, 3, 3},
        {"標準値に戻す gives 2 and 1", 5, 3,
         [](LEXA5* f) {
             // Pressing both buttons from 5 and 3 gives 2 and 1.
             f->Command1->setValue(true);
             f->Command2->setValue(true);
         },
         {"2", "1", 2, 1}, true, 2, 1},
        {"キャンセル after changes keeps the counts", 4, 3,
         [](LEXA5* f) {
             typeOver(f->Text1, "1");
             typeOver(f->Text2, "2");
         },
         {"1", "2", 1, 2}, false, 4, 3},
        {"a damaged count opens within range", 9, 0, [](LEXA5*) {}, {"5", "1", 5, 1}, true, 5, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The counts are set before the dialog is loaded because it reads them on opening; 9 and 0
        // open as 5 and 1.
        repeatCounts.repeatWord = c.word;
        repeatCounts.repeatSentence = c.sentence;
        // The queued action runs while the modal dialog is shown and ends by pressing a closing
        // button, so Show returns only after that.
        modals->queue<LEXA5>([&c](LEXA5* f) {
            c.act(f);
            EXPECT_EQ(f->Text1->Text(), c.shown.text1);
            EXPECT_EQ(f->Text2->Text(), c.shown.text2);
            EXPECT_EQ(f->UpDown1->Value(), c.shown.upDown1);
            EXPECT_EQ(f->UpDown2->Value(), c.shown.upDown2);
            (c.ok ? f->Command3 : f->Command4)->setValue(true);
        });
        Forms::get<LEXA5>()->Show(vbModal);
        // No pending action confirms that the queued check ran.
        EXPECT_EQ(modals->pending(), 0u);
        EXPECT_FALSE(Forms::isLoaded<LEXA5>());
        EXPECT_EQ(repeatCounts.repeatWord, c.wordAfter);
        EXPECT_EQ(repeatCounts.repeatSentence, c.sentenceAfter);
        settle();
    }
}

TEST_F(RepeatCountDialog, OpensOnTheCountsWithCaptionsAndClosesUnchangedByItsCloseBox)
{
    repeatCounts.repeatWord = 3;
    repeatCounts.repeatSentence = 2;
    // Loading the dialog fills its boxes from the counts set above.
    LEXA5* f = Forms::get<LEXA5>();
    EXPECT_EQ(f->Caption(), QStringLiteral("繰返し回数の設定"));
    EXPECT_EQ(f->Frame1->Caption(), QStringLiteral("単語・熟語"));
    EXPECT_EQ(f->Frame2->Caption(), QStringLiteral("文"));
    EXPECT_TRUE(f->Label2->Caption().startsWith(QStringLiteral("初めて学習する例文の場合、最大、")));
    EXPECT_EQ(f->Text1->Text(), QStringLiteral("3"));
    EXPECT_EQ(f->UpDown1->Max(), 5);
    EXPECT_EQ(f->UpDown2->Max(), 3);
    // Typing 5 changes only the box; closing by the close box leaves the counts at 3 and 2.
    typeOver(f->Text1, "5");
    f->Show();
    // The fit check runs on the shown dialog.
    expectEveryTextFits(*f, "repeat-count dialog");
    f->close();  // the close box
    settle();
    EXPECT_FALSE(Forms::isLoaded<LEXA5>());
    EXPECT_EQ(repeatCounts.repeatWord, 3);
    EXPECT_EQ(repeatCounts.repeatSentence, 2);
}
