// The dialog both specialist-table choosers are made of: its caption and prompt, a list of tables that
// takes no keys (the choice is made with the mouse), "OK" and "キャンセル".
#pragma once

#include "platform/controls/Controls.h"
#include "platform/forms/Form.h"

class SpecialistTableChooser : public platform::Form {
    Q_OBJECT
public:
    SpecialistTableChooser();

    platform::Label* Label1;
    platform::ComboBox* Combo2;
    platform::CommandButton* Command1;  // "OK"
    platform::CommandButton* Command2;  // "キャンセル"

    virtual void Command1_Click() = 0;
    virtual void Command2_Click() = 0;
    void Combo2_KeyPress(int& KeyAscii);
    void Combo2_KeyDown(int& KeyCode, int Shift);

protected:
    static constexpr double formWidth = 4300;
    static constexpr double formHeight = 2300;
};
