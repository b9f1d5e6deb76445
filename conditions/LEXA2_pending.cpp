// Handlers of the conditions screen whose behaviour is still to come; each moves to its own unit
// (and out of this file) when it is written.
#include "conditions/LEXA2.h"

void LEXA2::Option5_Click(int Index) { (void)Index; }
void LEXA2::Option6_Click(int Index) { (void)Index; }
void LEXA2::fillStartList() {}
void LEXA2::offerLastRunStart() {}

void LEXA2::readConditions() {}
void LEXA2::showHistoryLine(const QString& line) { (void)line; }
void LEXA2::Combo2_Click() {}
void LEXA2::Combo2_KeyPress(int& KeyAscii) { KeyAscii = 0; }
void LEXA2::Option1_Click(int Index) { (void)Index; }

void LEXA2::Option7_Click(int Index) { (void)Index; }
void LEXA2::Text6_Change() {}
void LEXA2::Text7_Change() {}
void LEXA2::Text8_Change() {}
void LEXA2::Text9_Change() {}
void LEXA2::Text10_Change() {}
void LEXA2::Text9_LostFocus() {}
void LEXA2::Text10_LostFocus() {}
void LEXA2::Text11_Change() {}
void LEXA2::Text12_Change() {}
void LEXA2::Text13_Change() {}
void LEXA2::Text14_Change() {}
void LEXA2::Text15_Change() {}
void LEXA2::Text16_Change() {}
void LEXA2::Command2_Click() {}
void LEXA2::Command3_Click() {}

void LEXA2::Command1_Click() {}
void LEXA2::Combo1_KeyDown(int& KeyCode, int Shift)
{
    (void)Shift;
    if (KeyCode == platform::vbKeyReturn)
        Combo1->SetFocus();
}
