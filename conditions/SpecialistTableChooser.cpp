// The controls and key handling that both specialist-table choosers share.
#include "conditions/SpecialistTableChooser.h"

using namespace platform;

SpecialistTableChooser::SpecialistTableChooser()
{
    setCaption(QStringLiteral("専門ＤＢの指定"));
    Label1 = new Label(this, QStringLiteral("専門ＤＢを選択して下さい。"));
    Combo2 = new ComboBox(this, 0);
    Command1 = new CommandButton(this, QStringLiteral("OK"));
    Command2 = new CommandButton(this, QStringLiteral("キャンセル"));
    Label1->Move(240, 200, 3600, 300);
    Combo2->Move(240, 560, 3600);
    Command1->Move(480, 1200, 1400, 420);
    Command2->Move(2200, 1200, 1400, 420);
    // Starts at the top left at the fixed size. LEXA8::Form_Load moves it next to the conditions
    // screen.
    Move(0, 0, formWidth, formHeight);

    connect(Command1, &CommandButton::Click, this, &SpecialistTableChooser::Command1_Click);
    connect(Command2, &CommandButton::Click, this, &SpecialistTableChooser::Command2_Click);
    connect(Combo2, &ComboBox::KeyPress, this, &SpecialistTableChooser::Combo2_KeyPress);
    connect(Combo2, &ComboBox::KeyDown, this, &SpecialistTableChooser::Combo2_KeyDown);
}

// Zeroing KeyAscii drops every typed character, so the box's text can only be a listed entry.
void SpecialistTableChooser::Combo2_KeyPress(int& KeyAscii) { KeyAscii = 0; }

void SpecialistTableChooser::Combo2_KeyDown(int& KeyCode, int Shift)
{
    (void)Shift;
    // Zeroing KeyCode drops the non-character keys too, arrows included, so the selection cannot
    // be stepped through from the keyboard.
    KeyCode = 0;
}
