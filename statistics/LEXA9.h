// The specialist-table chooser of the statistics screen: picks the specialist word table whose memory
// states are recounted. Modeless and without owner; it hides rather than unloads and keeps its list.
#pragma once

#include "platform/controls/Controls.h"
#include "platform/forms/Form.h"

class LEXA9 : public platform::Form {
    Q_OBJECT
public:
    LEXA9();

    platform::Label* Label1;
    platform::ComboBox* Combo2;
    platform::CommandButton* Command1;  // "OK"
    platform::CommandButton* Command2;  // "キャンセル"

    void Form_Load() override;
    void Form_Unload(int& Cancel) override;
    void Command1_Click();
    void Command2_Click();
    void Combo2_KeyPress(int& KeyAscii);
    void Combo2_KeyDown(int& KeyCode, int Shift);

private:
    void recountChosenTable();
};
