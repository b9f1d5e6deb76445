// The text-fit check that the screens' layout tests use: a form laid out well passes, and each kind of
// fault it exists for is named; a menu bar too narrow for its blank-padded entries shortens the blanks.
#include "support/FormsFixture.h"
#include "support/TextFit.h"

#include "platform/controls/Controls.h"
#include "platform/controls/TextRoom.h"

#include <QMenuBar>

using namespace platform;

namespace {

// A form with one control of each kind checked, with the option button placed inside the frame.
class FitForm : public Form {
public:
    FitForm()
    {
        Frame1 = new Frame(this, QStringLiteral("記憶状態"));
        Option1 = new OptionButton(Frame1, QStringLiteral("「全然」と「うろ覚え」"));
        Label1 = new Label(this, QStringLiteral("復習周期 = 0の場合は復習をしない"));
        Text1 = new TextBox(this);
        Command1 = new CommandButton(this, QStringLiteral("標準値に戻す"));
        Move(0, 0, 9000, 6000);
    }
    // Every control with the room its text needs, apart from the others.
    void layOutWell()
    {
        namespace room = platform::textroom;
        // Every measurement uses the label's font size, so all controls are sized for the same
        // text height.
        const double size = Label1->FontSize();
        Frame1->Move(100, 100, 4500, 1200);
        // The option starts just below the frame's caption; each size is what its text needs plus
        // a margin of 30 (60 for the label's and button's widths).
        Option1->Move(100, room::belowFrameCaption(Frame1), room::optionWidth(Option1, size, Option1->Caption()) + 30,
                      room::lineHeight(Option1, size) + 30);
        Label1->Move(100, 1500, room::textWidth(Label1, size, Label1->Caption()) + 60, room::lineHeight(Label1, size) + 30);
        Text1->setText(QStringLiteral("24990"));
        // The box is measured for the value it actually holds, so a narrower box is a case for
        // "its value is".
        Text1->Move(100, 2200, room::boxWidth(Text1, size, QStringLiteral("24990")) + 30, room::boxHeight(Text1, size) + 30);
        Command1->Move(100, 3000, room::buttonWidth(Command1, size, Command1->Caption()) + 60,
                       room::buttonHeight(Command1, size) + 30);
    }
    Frame* Frame1;
    OptionButton* Option1;
    Label* Label1;
    TextBox* Text1;
    CommandButton* Command1;
};

// True when any problem message contains the fragment, so a case only needs to match part of the
// wording.
bool names(const QStringList& problems, const QString& what)
{
    for (const QString& p : problems)
        if (p.contains(what))
            return true;
    return false;
}

class TextFitTest : public FormsFixture {};

TEST_F(TextFitTest, AWellLaidOutFormPassesAndEachFaultIsNamed)
{
    FitForm* f = Forms::get<FitForm>();
    f->Show();
    f->layOutWell();
    // Joining the problems into one string means a failure prints every problem found.
    EXPECT_EQ(textFitProblems(*f).join("\n").toStdString(), "");

    // Each case spoils one measure of the good layout and names a fragment that must appear among
    // the problems: halved widths, a box 120 high, a button 300 wide, an overlap of 30, a control
    // pushed past its frame's right edge, and a control at the top of its frame.
    struct Case {
        const char* fault;
        std::function<void()> spoil;
        QString named;
    } cases[] = {
        {"a label cut to one line of two", [f] { f->Label1->setWidth(f->Label1->Width() / 2); }, "Label \"復習周期"},
        {"an option caption cut", [f] { f->Option1->setWidth(f->Option1->Width() / 2); }, "OptionButton"},
        {"a value wider than its box", [f] { f->Text1->setWidth(f->Text1->Width() / 2); }, "its value is"},
        {"a box lower than its font", [f] { f->Text1->setHeight(120); }, "a line is"},
        {"a button caption cut", [f] { f->Command1->setWidth(300); }, "CommandButton"},
        {"a control under another", [f] { f->Command1->setTop(f->Text1->Top() + 30); }, "overlap"},
        {"a control out of its frame", [f] { f->Option1->setLeft(f->Frame1->Width() - 300); }, "outside its container"},
        {"a control under its frame's caption", [f] { f->Option1->setTop(0); }, "under its frame's caption"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        // The layout is restored before each spoil, so each case shows only its own fault.
        f->layOutWell();
        c.spoil();
        EXPECT_TRUE(names(textFitProblems(*f), c.named)) << textFitProblems(*f).join("\n").toStdString();
    }

    // Hidden controls are not looked at.
    f->layOutWell();
    // The button is moved onto the text box, which would be an overlap if it were shown.
    f->Command1->setTop(f->Text1->Top());
    f->Command1->hide();
    EXPECT_EQ(textFitProblems(*f).join("\n").toStdString(), "");
}

TEST_F(TextFitTest, BlankPaddedMenuEntriesShortenTheirBlanksInsteadOfFoldingAway)
{
    FitForm* f = Forms::get<FitForm>();
    // Three menus are added: one plain, one followed by 200 blanks, and one with 42 leading blanks
    // before its text.
    auto* first = new Menu(f, QStringLiteral("◆個人ＤＢ位置の変更、再配置"));
    auto* padded = new Menu(f, QStringLiteral("◆ Lumoraについて") + QString(200, u' '));
    auto* last = new Menu(f, QString(42, u' ') + QStringLiteral("( ﾊﾞｰｼﾞｮﾝ 9.4.44 )"));
    // The form is moved again after the menus are added, at the same size as before.
    f->Move(0, 0, 9000, 6000);
    f->Show();
    f->layOutWell();
    // settle lets the menu bar lay itself out before the check.
    settle();
    EXPECT_EQ(textFitProblems(*f).join("\n").toStdString(), "");
    // The caption keeps its 200 blanks; only the text on the bar's action is shortened, and the
    // last entry still ends with its full visible text.
    EXPECT_EQ(padded->Caption().size(), QStringLiteral("◆ Lumoraについて").size() + 200) << "the caption stays as set";
    EXPECT_LT(padded->action()->text().size(), padded->Caption().size());
    EXPECT_TRUE(last->action()->text().endsWith(QStringLiteral("( ﾊﾞｰｼﾞｮﾝ 9.4.44 )")));

    // A wide window gives the blanks back.
    f->Move(0, 0, 60000, 6000);
    // After the window widens, each action shows its full caption again.
    settle();
    EXPECT_EQ(padded->action()->text(), padded->Caption());
    EXPECT_EQ(first->action()->text(), first->Caption());
}

}  // namespace
