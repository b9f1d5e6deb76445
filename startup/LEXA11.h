// The relocation dialog: the current place of the learner's data folder, the chosen new place and the copy.
#pragma once

#include "platform/controls/Controls.h"
#include "platform/forms/Form.h"

class LEXA11 : public platform::Form {
    Q_OBJECT
public:
    LEXA11();

    platform::Label* Label1 = nullptr;
    platform::Label* Label2 = nullptr;
    platform::Label* Label3 = nullptr;
    platform::TextBox* Text2 = nullptr;
    platform::TextBox* Text1 = nullptr;
    platform::CommandButton* Command3 = nullptr;
    platform::CommandButton* Command1 = nullptr;
    platform::CommandButton* Command2 = nullptr;

    void Form_Load() override;
    void Command3_Click();
    void Command1_Click();
    void Command2_Click();
};
