// The automatic play's settings dialog: opens on the shared values (within their ranges), changes them
// only on "ＯＫ", and unloads on either button or its close box.
#include "drill_aids/LEXAAutoSet.h"

#include "drill_aids/AutoPlayValues.h"
#include "platform/forms/Forms.h"
#include "study/state/AutoPlaySettings.h"

using namespace platform;

namespace {

// One frame of the dialog: the box that shows the value, its spin button and its reset button.
void buildFrame(Frame* frame, TextBox*& box, UpDown*& upDown, CommandButton*& reset)
{
    box = new TextBox(frame);
    upDown = new UpDown(frame);
    reset = new CommandButton(frame, QStringLiteral("標準値に戻す"));
    box->setAlignment(vbRightJustify);
    // Nothing can be typed, deleted or pasted: the spin button is the only way to change the value.
    box->setLocked(true);
    box->Move(360, 420, 1200, 375);
    upDown->Move(1560, 420, 255, 375);
    reset->Move(2400, 390, 1700, 435);
}

}  // namespace

LEXAAutoSet::LEXAAutoSet()
{
    setCaption(QStringLiteral("オート日→英 の設定"));
    Frame1 = new Frame(this, QStringLiteral("１回のオートプレイの問題数"));
    Frame2 = new Frame(this, QStringLiteral("キー入力スピード（秒／1文字）"));
    Frame3 = new Frame(this, QStringLiteral("Enterキー入力時間(秒)"));
    buildFrame(Frame1, Text1, UpDown1, Command3);
    buildFrame(Frame2, Text2, UpDown2, Command4);
    buildFrame(Frame3, Text3, UpDown3, Command5);
    Command1 = new CommandButton(this, QStringLiteral("ＯＫ"));
    Command2 = new CommandButton(this, QStringLiteral("キャンセル"));
    Frame1->Move(240, 180, 4500, 1050);
    Frame2->Move(240, 1380, 4500, 1050);
    Frame3->Move(240, 2580, 4500, 1050);
    Command1->Move(840, 3900, 1500, 450);
    Command2->Move(2640, 3900, 1500, 450);
    Move(0, 0, 5100, 4950);

    connect(UpDown1, &UpDown::Change, this, &LEXAAutoSet::UpDown1_Change);
    connect(UpDown2, &UpDown::Change, this, &LEXAAutoSet::UpDown2_Change);
    connect(UpDown3, &UpDown::Change, this, &LEXAAutoSet::UpDown3_Change);
    connect(Text1, &TextBox::KeyPress, this, &LEXAAutoSet::Text1_KeyPress);
    connect(Text2, &TextBox::KeyPress, this, &LEXAAutoSet::Text2_KeyPress);
    connect(Text3, &TextBox::KeyPress, this, &LEXAAutoSet::Text3_KeyPress);
    connect(Text1, &TextBox::MouseUp, this, &LEXAAutoSet::Text1_MouseUp);
    connect(Text2, &TextBox::MouseUp, this, &LEXAAutoSet::Text2_MouseUp);
    connect(Text3, &TextBox::MouseUp, this, &LEXAAutoSet::Text3_MouseUp);
    connect(Command1, &CommandButton::Click, this, &LEXAAutoSet::Command1_Click);
    connect(Command2, &CommandButton::Click, this, &LEXAAutoSet::Command2_Click);
    connect(Command3, &CommandButton::Click, this, &LEXAAutoSet::Command3_Click);
    connect(Command4, &CommandButton::Click, this, &LEXAAutoSet::Command4_Click);
    connect(Command5, &CommandButton::Click, this, &LEXAAutoSet::Command5_Click);
}

void LEXAAutoSet::Form_Load()
{
    const AutoPlaySettings& a = autoPlaySettings;
    UpDown1->setMin(autoplay::countMin);
    UpDown1->setMax(autoplay::countMax);
    UpDown2->setMin(autoplay::keySpeedMin);
    UpDown2->setMax(autoplay::keySpeedMax);
    UpDown3->setMin(autoplay::enterTimeMin);
    UpDown3->setMax(autoplay::enterTimeMax);
    // A new spin button stands at 0, below every range, so each position below is a change and writes
    // its box.
    UpDown1->setValue(clampedAutoPlayCount(a.autoPlayCount));
    UpDown2->setValue(clampedAutoPlayKeySpeed(a.autoPlayKeySpeed));
    UpDown3->setValue(clampedAutoPlayEnterTime(a.autoPlayEnterTime));
    // Set after the positions: the first click on the count moves it by 1 whatever the count.
    UpDown1->setIncrement(1);
    UpDown2->setIncrement(10);
    UpDown3->setIncrement(100);
}

void LEXAAutoSet::UpDown1_Change()
{
    Text1->setText(QString::number(UpDown1->Value()));
    UpDown1->setIncrement(autoPlayCountStep(UpDown1->Value(), UpDown1->Increment()));
}

void LEXAAutoSet::UpDown2_Change() { Text2->setText(autoPlaySecondsText(UpDown2->Value())); }
void LEXAAutoSet::UpDown3_Change() { Text3->setText(autoPlaySecondsText(UpDown3->Value())); }

void LEXAAutoSet::Text1_KeyPress(int& KeyAscii) { KeyAscii = 0; }
void LEXAAutoSet::Text2_KeyPress(int& KeyAscii) { KeyAscii = 0; }
void LEXAAutoSet::Text3_KeyPress(int& KeyAscii) { KeyAscii = 0; }

// A click in a box shows its spin button's value again (the step stays as it is).
void LEXAAutoSet::Text1_MouseUp(int, int, double, double) { Text1->setText(QString::number(UpDown1->Value())); }
void LEXAAutoSet::Text2_MouseUp(int, int, double, double) { UpDown2_Change(); }
void LEXAAutoSet::Text3_MouseUp(int, int, double, double) { UpDown3_Change(); }

void LEXAAutoSet::Command1_Click()
{
    AutoPlaySettings& a = autoPlaySettings;
    a.autoPlayCount = UpDown1->Value();
    a.autoPlayKeySpeed = UpDown2->Value();
    a.autoPlayEnterTime = UpDown3->Value();
    Forms::Unload(this);
}

void LEXAAutoSet::Command2_Click() { Forms::Unload(this); }
void LEXAAutoSet::Command3_Click() { UpDown1->setValue(autoplay::countStandard); }
void LEXAAutoSet::Command4_Click() { UpDown2->setValue(autoplay::keySpeedStandard); }
void LEXAAutoSet::Command5_Click() { UpDown3->setValue(autoplay::enterTimeStandard); }
