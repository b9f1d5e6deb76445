// The start screen: title pictures, user ID and password, the sign-in, and the way to relocation.
#pragma once

#include "platform/controls/Controls.h"
#include "platform/forms/Form.h"
#include "startup/SignIn.h"
#include "startup/StartLayout.h"
#include "startup/TitlePictures.h"

// SignInScreen is a private base: the screen can hand itself to signIn, but the overrides are not
// reachable through LEXA1 from outside.
class LEXA1 : public platform::Form, private SignInScreen {
    Q_OBJECT
public:
    LEXA1();

    platform::PictureBox* Picture1 = nullptr;
    platform::Frame* Frame2 = nullptr;
    platform::Label* Label4 = nullptr;
    platform::Label* Label1 = nullptr;
    platform::Label* Label2 = nullptr;
    platform::TextBox* Text1 = nullptr;
    platform::TextBox* Text2 = nullptr;
    platform::CommandButton* Command1 = nullptr;
    platform::CommandButton* Command2 = nullptr;
    platform::Label* lblVersion = nullptr;
    platform::Timer* Timer1 = nullptr;
    platform::Menu* menu11 = nullptr;
    platform::Menu* menuAbout = nullptr;
    platform::Menu* Version = nullptr;
    platform::PictureBox* PicB2 = nullptr;
    platform::PictureBox* BlackBackMask = nullptr;
    // Filled last in the constructor from titleLogoStrip and titleBannerStrip; composeTitle reads
    // cells 0 and 1 of each.
    PictureClip PictureClip3;
    PictureClip PictureClip4;
    platform::SysInfo* SysInfo1 = nullptr;

    // The layout class of the last layout run.
    StartLayoutClass layoutClass() const { return layoutClass_; }

    void Form_Load() override;
    void Timer1_Timer();
    void Text1_KeyDown(int& KeyCode, int Shift);
    void Text2_KeyPress(int& KeyAscii);
    void Text2_KeyDown(int& KeyCode, int Shift);
    void Command1_Click();
    void Command2_Click();
    void menu11_Click();
    void menuAbout_Click();
    // Does nothing; the version appears only in the menu caption.
    void Version_Click() {}
    void SysInfo1_DisplayChanged();
    void Form_Resize() override;

    void prepareTitlePictures();
    void layOutStartScreen();

private:
    void placePicture();
    void composeTitle();

    void setUserIdBox(const QString& text) override;
    void focusUserIdBox() override;
    void focusPasswordBox() override;
    void setHourglass(bool on) override;
    void loadStatisticsScreen() override;
    void loadEngineHelp() override;
    void unloadStartScreen() override;

    // Other until the first layout run.
    StartLayoutClass layoutClass_ = StartLayoutClass::Other;
    // Stays false until layOutStartScreen has run once, and Form_Resize returns early until then.
    bool laidOut_ = false;
    // The picture's top in pixels, turned into twips on each placement.
    int pictureTopPixels_ = 0;
    // Where composeTitle draws the logo and banner strips, as the last layout gave them.
    QPoint logoAt_, bannerAt_;
};
