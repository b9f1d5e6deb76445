// The start screen: title pictures, user ID and password, the sign-in, and the way to relocation.
#include "startup/LEXA1.h"

#include "platform/Clock.h"
#include "platform/Settings.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Forms.h"
#include "startup/AllocationFile.h"
#include "startup/Err429.h"
#include "startup/LEXA11.h"
#include "startup/Relocation.h"
#include "study/SharedState.h"
#include "study/SharedTables.h"
#include "statistics/LEXAstate.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPalette>

using platform::Forms;
using platform::ScreenMetrics;

namespace {

// Appended to the Version menu caption in Form_Load as major.minor.revision, so the caption ends
// in "9.4.44 )".
constexpr int versionMajor = 9;
constexpr int versionMinor = 4;
constexpr int versionRevision = 44;
// Shared by the constructor and layOutStartScreen, which pads it with the layout's count of
// blanks.
const QString aboutLabel = QStringLiteral("Lumoraについて");

// Both the caption Label4 gets after layout and the text measured for its height, with CR LF
// turned into LF for the measurement.
const QString noticeText = QStringLiteral("２人以上が使用する場合はパスワードを設定して下さい。\r\n"
                                          "誤って個人データベースが変更されることを防止します。\r\n"
                                          "登録済み標準ユーザーIDは 000と001です。");

void place(QWidget* w, const TwipsRect& r)
{
    platform::control::move(w, r.left, r.top, r.width, r.height);
}

}  // namespace

// Builds the controls only; sizes, fonts and most places come later from layOutStartScreen, and
// Label4's unbroken text is replaced there by noticeText.
LEXA1::LEXA1()
{
    setCaption(QStringLiteral("英語学習ソフト　Lumora   パスワード入力"));

    Picture1 = new platform::PictureBox(this);
    Frame2 = new platform::Frame(Picture1);
    Label4 = new platform::Label(Frame2, QStringLiteral("２人以上が使用する場合はパスワードを設定して下さい。"
                                                        "誤って個人データベースが変更されることを防止します。"));
    Label4->setWordWrap(true);
    Label4->Move(200, 120, 4650, 600);
    Label2 = new platform::Label(Frame2, QString::fromUtf16(startPasswordCaption));
    Text2 = new platform::TextBox(Frame2);
    Text2->setPasswordChar(QStringLiteral("*"));
    Label1 = new platform::Label(Frame2, QString::fromUtf16(startUserIdCaption));
    Text1 = new platform::TextBox(Frame2);
    // The input method is switched off on both boxes; Timer1_Timer switches it off again on Text1
    // on every tick.
    for (platform::TextBox* box : {Text1, Text2})
        box->editor()->setAttribute(Qt::WA_InputMethodEnabled, false);
    Command1 = new platform::CommandButton(Picture1, QStringLiteral("終了"));
    Command2 = new platform::CommandButton(Picture1, QStringLiteral("次へ"));
    lblVersion = new platform::Label(Picture1, QStringLiteral("ﾊﾞｰｼﾞｮﾝ"));
    PicB2 = new platform::PictureBox(Picture1);
    BlackBackMask = new platform::PictureBox(Picture1);

    Timer1 = new platform::Timer(this, 0, false);
    SysInfo1 = new platform::SysInfo(this);

    menu11 = new platform::Menu(this, QStringLiteral("◆個人ＤＢ位置の変更、再配置"));
    // The 51 blanks are a first value only; layOutStartScreen rebuilds the caption with the
    // layout's count.
    menuAbout = new platform::Menu(this, QStringLiteral("◆ ") + aboutLabel + QString(51, u' '));
    // Completed with the version numbers in Form_Load.
    Version = new platform::Menu(this, QString(42, u' ') + QStringLiteral("( ﾊﾞｰｼﾞｮﾝ "));
    // Taken last: drawn ahead, they are then most likely ready.
    PictureClip3 = titleLogoStrip();
    PictureClip4 = titleBannerStrip();

    connect(Timer1, &platform::Timer::Tick, this, &LEXA1::Timer1_Timer);
    connect(Text1, &platform::TextBox::KeyDown, this, &LEXA1::Text1_KeyDown);
    connect(Text2, &platform::TextBox::KeyPress, this, &LEXA1::Text2_KeyPress);
    connect(Text2, &platform::TextBox::KeyDown, this, &LEXA1::Text2_KeyDown);
    connect(Command1, &platform::CommandButton::Click, this, &LEXA1::Command1_Click);
    connect(Command2, &platform::CommandButton::Click, this, &LEXA1::Command2_Click);
    connect(menu11, &platform::Menu::Click, this, &LEXA1::menu11_Click);
    connect(menuAbout, &platform::Menu::Click, this, &LEXA1::menuAbout_Click);
    connect(Version, &platform::Menu::Click, this, &LEXA1::Version_Click);
    connect(SysInfo1, &platform::SysInfo::DisplayChanged, this, &LEXA1::SysInfo1_DisplayChanged);
}

// The allocation file is read, and its message shown, before the screen is laid out and shown; the
// shared tables are filled only once it is visible.
void LEXA1::Form_Load()
{
    prepareTitlePictures();
    Timer1->setInterval(2000);
    Timer1->setEnabled(true);
    Version->setCaption(Version->Caption()
                        + QStringLiteral("%1.%2.%3 )").arg(versionMajor).arg(versionMinor).arg(versionRevision));
    lblVersion->hide();
    sessionData.monthChanged = false;
    sessionData.dbPathDefault = workingDataFolder();
    const AllocationRead allocation = readAllocationFile(sessionData.dbPathDefault);
    // dbPath is taken from the read even when a message reports trouble with the file.
    sessionData.dbPath = allocation.dbPath;
    if (!allocation.message.isEmpty())
        platform::dialogs().MsgBox(allocation.message);
    layOutStartScreen();
    Show(platform::vbModeless);
    fillSharedTables();
    // Start and end time both begin at the moment of loading.
    sessionClock.開始時刻 = platform::Clock::Now();
    sessionClock.終了時刻 = platform::Clock::Now();
    drillState.logCount = 0;
    printQueue.prCount = 0;
    const QColor captionText = QApplication::palette().color(QPalette::Active, QPalette::HighlightedText);
    // Both captions of the sign-in panel get the palette's highlighted-text colour as their
    // background.
    for (platform::Label* label : {Label1, Label2}) {
        label->setBackStyle(1);
        label->setBackColor(captionText);
    }
}

// Ticks every 2000 ms until Text2 is enabled; the first such tick focuses the password box and
// stops the timer.
void LEXA1::Timer1_Timer()
{
    if (Text2->Enabled()) {
        Text2->SetFocus();
        Timer1->setEnabled(false);
    }
    Text1->editor()->setAttribute(Qt::WA_InputMethodEnabled, false);
}

// In the ID box, Enter signs in with both boxes and Up moves to the password box.
void LEXA1::Text1_KeyDown(int& KeyCode, int Shift)
{
    (void)Shift;
    if (KeyCode == platform::vbKeyReturn)
        Command2_Click();
    else if (KeyCode == platform::vbKeyUp)
        Text2->SetFocus();
}

// Setting KeyAscii to 0 swallows Enter as a character; Text2_KeyDown still moves the focus on.
void LEXA1::Text2_KeyPress(int& KeyAscii)
{
    if (KeyAscii == platform::vbKeyReturn)
        KeyAscii = 0;
}

// Enter or Down in the password box moves to the ID box, where Enter then signs in.
void LEXA1::Text2_KeyDown(int& KeyCode, int Shift)
{
    (void)Shift;
    if (KeyCode == platform::vbKeyReturn || KeyCode == platform::vbKeyDown)
        Text1->SetFocus();
}

void LEXA1::Command1_Click()
{
    // Unloaded first, then the whole program ends.
    Forms::Unload(this);
    Forms::End();
}

void LEXA1::Command2_Click()
{
    // The screen passes itself as the SignInScreen that signIn drives through the overrides below.
    signIn(Text1->Text(), Text2->Text(), *this);
}

void LEXA1::menu11_Click()
{
    const QString answer = platform::dialogs().InputBox(
        QStringLiteral("個人データベースの位置指定のためのパスワードを入れて下さい。\r\nこの機能は標準サポート機能ではありません。"),
        QString(), true);
    // An empty answer returns without any message.
    if (answer.isEmpty())
        return;
    // The answer is checked against the access code from the program settings; the relocation
    // dialog is then shown modally.
    if (relocationCodeAccepted(answer, platform::ProgramSettings::relocationAccessCode()))
        Forms::get<LEXA11>()->Show(platform::vbModal);
    else
        platform::dialogs().MsgBox(QStringLiteral("パスワードが間違っています。"));
}

void LEXA1::menuAbout_Click()
{
    platform::dialogs().MsgBox(QStringLiteral("1. Lumora uses \"Microsoft Agent technology\".\r\n2. Lumora uses character Peedy."));
}

void LEXA1::SysInfo1_DisplayChanged()
{
    // Only a window in the normal state is laid out again; a minimized or maximized one keeps its
    // layout.
    if (WindowState() != platform::vbNormal)
        return;
    layOutStartScreen();
    prepareTitlePictures();
}

// PicB2 and BlackBackMask stay hidden: they only carry each strip's two cells into composeTitle.
void LEXA1::prepareTitlePictures()
{
    Picture1->show();
    for (platform::PictureBox* box : {Picture1, PicB2, BlackBackMask})
        box->setScaleMode(platform::vbTwips);
    PicB2->Move(0, 0, 8000, 1800);
    BlackBackMask->Move(0, 0, 7000, 1800);
    PicB2->hide();
    BlackBackMask->hide();
}

void LEXA1::layOutStartScreen()
{
    // The two measurers let layOutStart try font sizes and widths; each returns a size in twips
    // for a text set in the asked point size.
    const platform::ScreenInfo screen = ScreenMetrics::current();
    auto noticeHeight = [this](double fontSize, double width) {
        QFont f = Label4->font();
        f.setPointSizeF(fontSize);
        // The 10000-pixel height leaves only the width to limit the wrapping.
        const QRectF r = QFontMetricsF(f).boundingRect(QRectF(0, 0, ScreenMetrics::toPixelsX(width), 10000),
                                                       Qt::TextWordWrap, QString(noticeText).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        // Rounded up before converting, so 37.2 pixels count as 38 and the text is not cut off.
        return ScreenMetrics::toTwipsY(int(std::ceil(r.height())));
    };
    auto captionWidth = [this](double fontSize, const QString& caption) {
        QFont f = Label1->font();
        f.setPointSizeF(fontSize);
        return ScreenMetrics::toTwipsX(int(std::ceil(QFontMetricsF(f).horizontalAdvance(caption))));
    };
    const StartScreenLayout l = layOutStart(screen, noticeHeight, captionWidth);
    layoutClass_ = l.layoutClass;

    Move(l.window.left, l.window.top, l.window.width, l.window.height);
    menuAbout->setCaption(QStringLiteral("◆ ") + aboutLabel + QString(l.aboutBlanks, u' '));
    // Kept in pixels so that placePicture can place the picture again on every resize.
    pictureTopPixels_ = l.pictureTopPixels;
    placePicture();
    place(Frame2, l.panel);
    sessionClock.lastActivityTime = platform::Clock::Now();
    Text1->setFontSize(l.textFontSize);
    Text2->setFontSize(l.textFontSize);
    place(Command1, l.command1);
    Label4->setFontSize(l.noticeFontSize);
    Label4->setCaption(noticeText);
    // Without a set top, the notice keeps the top it already has.
    const double noticeTop = l.noticeTopSet ? l.noticeTop : Label4->Top();
    // Its height is measured at the same font size and width the layout chose, so the wrapped
    // notice fits.
    Label4->Move(l.noticeLeft, noticeTop, l.noticeWidth, noticeHeight(l.noticeFontSize, l.noticeWidth));
    place(Label2, l.label2);
    place(Command2, l.command2);
    Label1->setFontSize(l.labelFontSize);
    Label2->setFontSize(l.labelFontSize);
    place(Label1, l.label1);
    place(Text2, l.text2);
    place(Text1, l.text1);
    PicB2->Move(0, 0, 8000, 1800);
    logoAt_ = l.logoAt;
    bannerAt_ = l.bannerAt;
    // Set before composeTitle; until the first layout, Form_Resize does nothing.
    laidOut_ = true;
    composeTitle();
}

void LEXA1::Form_Resize()
{
    // The window system may give the window another size than the layout asked for (its frame becomes
    // known only once it is shown, or the learner maximizes it): the picture follows the client area.
    if (!laidOut_)
        return;
    placePicture();
    // Recomposed only when the box outgrows its picture in width or height; a smaller box keeps
    // the larger picture.
    if (Picture1->width() > Picture1->Picture().width() || Picture1->height() > Picture1->Picture().height())
        composeTitle();
}

void LEXA1::placePicture()
{
    // The picture fills the client area below its top, which is converted from pixels to twips
    // first.
    const double pictureTop = ScreenMetrics::toTwipsY(pictureTopPixels_);
    Picture1->Move(0, pictureTop, ScaleWidth(), ScaleHeight() - pictureTop);
}

void LEXA1::composeTitle()
{
    // The photograph is drawn larger where the client area is larger than it (the listed class's window
    // is wider than 1024 pixels), so that it covers the whole area. The strips go straight onto this
    // picture of its own, which the picture box then takes over.
    QImage canvas = titleBackground(Picture1->size());
    // For each strip, cell 0 goes through PicB2 and cell 1 through BlackBackMask, and composeCells
    // draws the two onto the canvas at that strip's place.
    for (const auto& [strip, at] : {std::pair{&PictureClip3, logoAt_}, std::pair{&PictureClip4, bannerAt_}}) {
        PicB2->setPicture(QPixmap::fromImage(strip->GraphicCell(0)));
        BlackBackMask->setPicture(QPixmap::fromImage(strip->GraphicCell(1)));
        composeCells(canvas, at, PicB2->Picture().toImage(), BlackBackMask->Picture().toImage());
    }
    Picture1->setPicture(QPixmap::fromImage(std::move(canvas)));
}

// The overrides below are how signIn reads and drives this screen.
void LEXA1::setUserIdBox(const QString& text)
{
    Text1->setText(text);
}

void LEXA1::focusUserIdBox()
{
    Text1->SetFocus();
}

void LEXA1::focusPasswordBox()
{
    Text2->SetFocus();
}

void LEXA1::setHourglass(bool on)
{
    setMousePointer(on ? platform::vbHourglass : platform::vbDefault);
}

void LEXA1::loadStatisticsScreen()
{
    // Only obtains the statistics screen through Forms::get; nothing is shown here.
    Forms::get<LEXAstate>();
}

void LEXA1::loadEngineHelp()
{
    Forms::get<Err429>();
}

void LEXA1::unloadStartScreen()
{
    // Only unloads this screen; unlike Command1_Click, the program does not end.
    Forms::Unload(this);
}
