// The automatic-end dialog of the listening play: end the drill (and the program or the computer) after
// a number of minutes or of played records, repeating a window of records meanwhile.
#pragma once

#include "platform/controls/Controls.h"
#include "platform/forms/Form.h"

#include <QDateTime>
#include <array>

// What the dialog starts and stops on the listening screen that opened it.
class AutoEndScreen {
public:
    virtual ~AutoEndScreen() = default;
    // The start of the minutes count.
    virtual void setAutoEndStartTime(const QDateTime& t) = 0;
    // The countdown timer started every 5 s, the automatic-end menu disabled, one tick at once.
    virtual void startAutoEndCountdown() = 0;
    // The countdown timer stopped.
    virtual void stopAutoEndCountdown() = 0;
    // The recording menu enabled again.
    virtual void enableRecordingMenu() = 0;
};

class AutoEnd : public platform::Form {
    Q_OBJECT
public:
    AutoEnd();

    // Set by the listening screen before it shows the dialog.
    AutoEndScreen* screen = nullptr;

    platform::TextBox* Text1;  // minutes, then shut down
    platform::TextBox* Text2;  // minutes, then end the program
    platform::TextBox* Text3;  // records, then shut down
    platform::TextBox* Text4;  // records, then end the program
    platform::TextBox* Text5;  // records to repeat
    platform::UpDown* UpDown1;
    platform::UpDown* UpDown2;
    platform::UpDown* UpDown3;
    platform::UpDown* UpDown4;
    platform::UpDown* UpDown5;
    platform::Label* Label1;
    platform::Label* Label2;
    platform::Label* Label3;
    platform::Label* Label4;
    platform::Label* Label5;
    platform::CommandButton* Command1;  // "実行"
    platform::CommandButton* Command2;  // "中止"

    void Form_Load() override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    void Text1_Click();
    void Text2_Click();
    void Text3_Click();
    void Text4_Click();
    void Text5_Click() {}
    void UpDown1_UpClick();
    void UpDown1_DownClick();
    void UpDown2_UpClick();
    void UpDown2_DownClick();
    void UpDown3_UpClick();
    void UpDown3_DownClick();
    void UpDown4_UpClick();
    void UpDown4_DownClick();
    void UpDown5_UpClick();
    void UpDown5_DownClick();
    void Command1_Click();
    void Command2_Click();
    void clearModeFields();

private:
    // A mode field chosen by its arrow: the other fields emptied, the new value written.
    void writeModeField(platform::TextBox* field, int value);
    // An arrow of a minute field, and of a record or repeat field (whose up-down keeps its increment).
    void stepModeField(platform::TextBox* field, int (*rule)(int));
    void stepCountField(platform::TextBox* field, platform::UpDown* upDown, int (*rule)(int, int&), bool choosesMode);
    std::array<platform::TextBox*, 4> modeFields() const { return {Text1, Text2, Text3, Text4}; }
    int stepValue = 0;
    // Unloading from "実行" or "中止" (not the close box).
    bool closingByButton_ = false;
};
