// The repeat-count dialog: two checked boxes with spin buttons, their standard values, "ＯＫ" into the
// shared repeat counts (stored with the conditions when the drill ends) and "キャンセル".
#include "review/LEXA6.h"

#include "platform/ScreenMetrics.h"
#include "platform/forms/Forms.h"
#include "study/state/RepeatCountBoxes.h"
#include "study/state/RepeatCounts.h"

using namespace platform;

namespace {

// Shared by the labels of both groups.
const QString helpText = QStringLiteral("正解要求時、ここで指定された回数だけ繰返し練習することになります。");

}  // namespace

LEXA6::LEXA6()
{
    setCaption(QStringLiteral("正解要求時の繰り返し入力回数"));
    // Each entry binds references to the member pointers, so assigning through g fills Frame1 and
    // its controls, then Frame2 and its controls; the word group sits at top 120, the sentence
    // group at 1740.
    const struct {
        Frame*& frame;
        TextBox*& text;
        UpDown*& upDown;
        CommandButton*& standard;
        Label*& label;
        QString caption;
        double top;
    } groups[] = {{Frame1, Text1, UpDown1, Command1, Label1, QStringLiteral("単語・熟語"), 120},
                  {Frame2, Text2, UpDown2, Command2, Label2, QStringLiteral("文"), 1740}};
    for (const auto& g : groups) {
        g.frame = new Frame(this, g.caption);
        g.frame->Move(150, g.top, 6000, 1500);
        // Text box, spin button, button and label are children of their frame and placed within
        // it.
        g.text = new TextBox(g.frame);
        g.text->setAlignment(vbRightJustify);
        g.text->Move(300, 400, 450, 345);
        g.upDown = new UpDown(g.frame);
        g.upDown->Move(750, 400, 255, 345);
        g.upDown->setBuddy(g.text);
        g.standard = new CommandButton(g.frame, QStringLiteral("標準値に戻す"));
        g.standard->Move(1400, 370, 2000, 405);
        g.label = new Label(g.frame, helpText);
        g.label->setWordWrap(true);
        g.label->Move(300, 880, 5400, 480);
    }
    Command3 = new CommandButton(this, QStringLiteral("ＯＫ"));
    Command3->Move(1300, 3420, 1600, 420);
    Command4 = new CommandButton(this, QStringLiteral("キャンセル"));
    Command4->Move(3400, 3420, 1600, 420);
    Move(0, 0, 6450, 4650);

    // Connected here, so every later setText on Text1 or Text2, including those in Form_Load, runs
    // its change handler.
    connect(Text1, &TextBox::Change, this, &LEXA6::Text1_Change);
    connect(Text2, &TextBox::Change, this, &LEXA6::Text2_Change);
    connect(Command1, &CommandButton::Click, this, &LEXA6::Command1_Click);
    connect(Command2, &CommandButton::Click, this, &LEXA6::Command2_Click);
    connect(Command3, &CommandButton::Click, this, &LEXA6::Command3_Click);
    connect(Command4, &CommandButton::Click, this, &LEXA6::Command4_Click);
}

void LEXA6::Form_Load()
{
    // Screen size in pixels times twips per pixel; e.g. 1920 × 15 = 28800 wide, so a 6450-wide
    // dialog goes to left (28800 − 6450) / 2 = 11175.
    const double screenWidth = ScreenMetrics::GetSystemMetrics(SM_CXSCREEN) * ScreenMetrics::TwipsPerPixelX();
    const double screenHeight = ScreenMetrics::GetSystemMetrics(SM_CYSCREEN) * ScreenMetrics::TwipsPerPixelY();
    Move((screenWidth - Width()) / 2, (screenHeight - Height()) / 2);
    Show(vbModeless);
    UpDown1->setMin(1);
    UpDown2->setMin(1);
    UpDown1->setMax(repeatWordMax);
    UpDown2->setMax(repeatSentenceMax);
    // A damaged conditions record may hold a count out of range: the dialog starts from its nearest limit.
    const int word = repeatCountInRange(repeatCounts.requestRepeatWord, repeatWordMax);
    const int sentence = repeatCountInRange(repeatCounts.requestRepeatSentence, repeatSentenceMax);
    UpDown1->setValue(word);
    UpDown2->setValue(sentence);
    // Set before the texts below, since each setText runs the box's check, which falls back to
    // this value on a refused text.
    lastWordCount = word;
    lastSentenceCount = sentence;
    Text1->setText(QString::number(word));
    Text2->setText(QString::number(sentence));
}

// Each edit is checked with that box's spin button, its last accepted value and its own maximum.
void LEXA6::Text1_Change() { applyRepeatCountBox(*Text1, *UpDown1, lastWordCount, repeatWordMax); }
void LEXA6::Text2_Change() { applyRepeatCountBox(*Text2, *UpDown2, lastSentenceCount, repeatSentenceMax); }

// The standard value goes in as text, so it passes the same check as typed text.
void LEXA6::Command1_Click() { Text1->setText(QString::number(repeatWordStandard)); }
void LEXA6::Command2_Click() { Text2->setText(QString::number(repeatSentenceStandard)); }

void LEXA6::Command3_Click()
{
    // Both texts are rounded by repeatCountOf and written to the shared counts; the cancel button
    // unloads without writing.
    repeatCounts.requestRepeatWord = repeatCountOf(Text1->Text());
    repeatCounts.requestRepeatSentence = repeatCountOf(Text2->Text());
    Forms::Unload(this);
}

void LEXA6::Command4_Click() { Forms::Unload(this); }
