// The loading-progress window: how far the practice set's loading has got, with a way to cancel it.
#pragma once

#include "platform/controls/Controls.h"
#include "platform/forms/Form.h"

class LEXA7 : public platform::Form {
    Q_OBJECT
public:
    LEXA7();

    platform::Label* Label1;              // the lesson file being read, or empty
    platform::ProgressBar* ProgressBar1;
    platform::CommandButton* Command1;    // "キャンセル"
    platform::Timer* Timer1;              // 500 ms

    void Form_Load() override;
    void Form_Unload(int& Cancel) override;
    void Command1_Click();
    void Timer1_Timer();
};
