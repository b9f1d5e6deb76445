// The database engine's help screen: how to register the engine by hand, or registering it at once.
#pragma once

#include "platform/controls/Controls.h"
#include "platform/forms/Form.h"
#include "startup/EngineHelp.h"

class Err429 : public platform::Form {
    Q_OBJECT
public:
    Err429();

    platform::Label* Label1 = nullptr;
    platform::TextBox* Text1 = nullptr;
    platform::CommandButton* Command1 = nullptr;
    platform::Timer* Timer1 = nullptr;

    // How the registration program is started; tests put a recorder here before the screen loads.
    static StartDetached& starter();

    void Form_Load() override;
    void Timer1_Timer();
    void Command1_Click();
};
