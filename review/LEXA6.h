// The repeat-count dialog of the review screen: how many times a word or a sentence part must be
// typed right again after its answer was requested with "正解". Modeless, so the review goes on.
#pragma once

#include "platform/controls/Controls.h"
#include "platform/forms/Form.h"

class LEXA6 : public platform::Form {
    Q_OBJECT
public:
    LEXA6();

    platform::Frame* Frame1;            // "単語・熟語"
    platform::TextBox* Text1;
    platform::UpDown* UpDown1;          // 1 to 5, buddy Text1
    platform::CommandButton* Command1;  // "標準値に戻す"
    platform::Label* Label1;
    platform::Frame* Frame2;            // "文"
    platform::TextBox* Text2;
    platform::UpDown* UpDown2;          // 1 to 3, buddy Text2
    platform::CommandButton* Command2;  // "標準値に戻す"
    platform::Label* Label2;
    platform::CommandButton* Command3;  // "ＯＫ"
    platform::CommandButton* Command4;  // "キャンセル"

    // The last accepted value of each box; a refused text gives way to it.
    int lastWordCount = 0;
    int lastSentenceCount = 0;

    void Form_Load() override;
    void Text1_Change();
    void Text2_Change();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
};
