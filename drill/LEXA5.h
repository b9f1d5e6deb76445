// The repeat-count dialog of the drill: how many times a new word or idiom (1 to 5) and a new sentence
// (1 to 3) must be practised.
#pragma once

#include "platform/controls/Controls.h"
#include "platform/forms/Form.h"

class LEXA5 : public platform::Form {
    Q_OBJECT
public:
    LEXA5();

    platform::Frame* Frame1;  // "単語・熟語"
    platform::TextBox* Text1;
    platform::UpDown* UpDown1;
    platform::CommandButton* Command1;  // "標準値に戻す"
    platform::Label* Label1;
    platform::Frame* Frame2;  // "文"
    platform::TextBox* Text2;
    platform::UpDown* UpDown2;
    platform::CommandButton* Command2;  // "標準値に戻す"
    platform::Label* Label2;
    platform::CommandButton* Command3;  // "ＯＫ"
    platform::CommandButton* Command4;  // "キャンセル"

    void Form_Load() override;
    void Text1_Change();
    void Text2_Change();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();

private:
    int validWordCount = 0;
    int validSentenceCount = 0;
};
