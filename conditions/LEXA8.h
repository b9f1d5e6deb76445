// The specialist-table chooser of the conditions screen: picks which specialist word table the course
// 専門 uses, and hides rather than unloads so that it keeps its list.
#pragma once

#include "platform/controls/Controls.h"
#include "platform/forms/Form.h"

class LEXA8 : public platform::Form {
    Q_OBJECT
public:
    LEXA8();

    platform::ComboBox* Combo2;
    platform::Label* Label1;
    platform::CommandButton* Command1;  // "OK"
    platform::CommandButton* Command2;  // "キャンセル"

    void Form_Load() override;
    void Form_Unload(int& Cancel) override;
    void Command1_Click();
    void Command2_Click();
    void Combo2_KeyPress(int& KeyAscii);
    void Combo2_KeyDown(int& KeyCode, int Shift);

private:
    void cancelChoice();
};
