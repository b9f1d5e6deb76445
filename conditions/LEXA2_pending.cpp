// Handlers of the conditions screen whose behaviour is still to come; each moves to its own unit
// (and out of this file) when it is written.
#include "conditions/LEXA2.h"

void LEXA2::Command1_Click() {}
void LEXA2::Combo1_KeyDown(int& KeyCode, int Shift)
{
    (void)Shift;
    if (KeyCode == platform::vbKeyReturn)
        Combo1->SetFocus();
}
