// The repeat-count dialog: each box takes only a count within its range and falls back to the last one it
// accepted; "ＯＫ" stores both counts, "キャンセル" and the close box leave them.
#include "drill/LEXA5.h"

#include "platform/forms/Forms.h"
#include "study/state/RepeatCountBoxes.h"
#include "study/state/RepeatCounts.h"


using namespace platform;

namespace {

const QString repeatNote = QStringLiteral(
    "場合、最大、ここで指定された回数だけ繰返し練習することになります。　第１回目に目標解答時間以内に正しく答えると"
    "記憶状態が「うろ覚え｣になり、１回の練習で済みます。");

// One frame: the count box with its spin button as buddy, the reset button and the note.
void buildFrame(Frame* frame, TextBox*& box, UpDown*& upDown, CommandButton*& reset, Label*& note,
                const QString& what)
{
    box = new TextBox(frame);
    upDown = new UpDown(frame);
    upDown->setBuddy(box);
    reset = new CommandButton(frame, QStringLiteral("標準値に戻す"));
    note = new Label(frame, QStringLiteral("初めて学習する") + what + repeatNote);
    note->setWordWrap(true);
    box->setAlignment(vbRightJustify);
    box->Move(360, 390, 600, 375);
    upDown->Move(960, 390, 255, 375);
    reset->Move(1560, 360, 1700, 435);
    note->Move(360, 930, 5400, 900);
}

}  // namespace

LEXA5::LEXA5()
{
    setCaption(QStringLiteral("繰返し回数の設定"));
    Frame1 = new Frame(this, QStringLiteral("単語・熟語"));
    Frame2 = new Frame(this, QStringLiteral("文"));
    buildFrame(Frame1, Text1, UpDown1, Command1, Label1, QStringLiteral("単語・熟語の"));
    buildFrame(Frame2, Text2, UpDown2, Command2, Label2, QStringLiteral("例文の"));
    Command3 = new CommandButton(this, QStringLiteral("ＯＫ"));
    Command4 = new CommandButton(this, QStringLiteral("キャンセル"));
    Frame1->Move(240, 180, 6000, 1950);
    Frame2->Move(240, 2280, 6000, 1950);
    Command3->Move(1440, 4440, 1500, 450);
    Command4->Move(3540, 4440, 1500, 450);
    Move(0, 0, 6600, 5550);

    connect(Text1, &TextBox::Change, this, &LEXA5::Text1_Change);
    connect(Text2, &TextBox::Change, this, &LEXA5::Text2_Change);
    connect(Command1, &CommandButton::Click, this, &LEXA5::Command1_Click);
    connect(Command2, &CommandButton::Click, this, &LEXA5::Command2_Click);
    connect(Command3, &CommandButton::Click, this, &LEXA5::Command3_Click);
    connect(Command4, &CommandButton::Click, this, &LEXA5::Command4_Click);
}

void LEXA5::Form_Load()
{
    // A damaged conditions record can hold counts the spin buttons cannot take; the dialog opens on the
    // nearest count within range.
    const int word = repeatCountInRange(repeatCounts.repeatWord, repeatWordMax);
    const int sentence = repeatCountInRange(repeatCounts.repeatSentence, repeatSentenceMax);
    UpDown1->setMin(1);
    UpDown2->setMin(1);
    UpDown1->setMax(repeatWordMax);
    UpDown2->setMax(repeatSentenceMax);
    UpDown1->setValue(word);
    UpDown2->setValue(sentence);
    validWordCount = word;
    validSentenceCount = sentence;
    Text1->setText(QString::number(word));
    Text2->setText(QString::number(sentence));
}

void LEXA5::Text1_Change() { applyRepeatCountBox(*Text1, *UpDown1, validWordCount, repeatWordMax); }
void LEXA5::Text2_Change() { applyRepeatCountBox(*Text2, *UpDown2, validSentenceCount, repeatSentenceMax); }
void LEXA5::Command1_Click() { Text1->setText(QString::number(repeatWordStandard)); }
void LEXA5::Command2_Click() { Text2->setText(QString::number(repeatSentenceStandard)); }

void LEXA5::Command3_Click()
{
    repeatCounts.repeatWord = repeatCountOf(Text1->Text());
    repeatCounts.repeatSentence = repeatCountOf(Text2->Text());
    Forms::Unload(this);
}

void LEXA5::Command4_Click() { Forms::Unload(this); }
