// The settings dialog of the automatic Japanese-to-English play: questions per play, key speed and the
// wait before Enter. The spin buttons hold the values; the boxes only show them.
#pragma once

#include "platform/controls/Controls.h"
#include "platform/forms/Form.h"

class LEXAAutoSet : public platform::Form {
    Q_OBJECT
public:
    LEXAAutoSet();

    platform::Frame* Frame1;  // "１回のオートプレイの問題数"
    platform::TextBox* Text1;
    platform::UpDown* UpDown1;
    platform::CommandButton* Command3;  // "標準値に戻す"
    platform::Frame* Frame2;  // "キー入力スピード（秒／1文字）"
    platform::TextBox* Text2;
    platform::UpDown* UpDown2;
    platform::CommandButton* Command4;
    platform::Frame* Frame3;  // "Enterキー入力時間(秒)"
    platform::TextBox* Text3;
    platform::UpDown* UpDown3;
    platform::CommandButton* Command5;
    platform::CommandButton* Command1;  // "ＯＫ"
    platform::CommandButton* Command2;  // "キャンセル"

    void Form_Load() override;
    void UpDown1_Change();
    void UpDown2_Change();
    void UpDown3_Change();
    void Text1_KeyPress(int& KeyAscii);
    void Text2_KeyPress(int& KeyAscii);
    void Text3_KeyPress(int& KeyAscii);
    void Text1_MouseUp(int Button, int Shift, double X, double Y);
    void Text2_MouseUp(int Button, int Shift, double X, double Y);
    void Text3_MouseUp(int Button, int Shift, double X, double Y);
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
};
