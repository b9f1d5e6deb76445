// The drill screen's controls, its start-up when it loads, and what it installs for the shared procedures
// while it is loaded.
#include "drill/LEXA3.h"

#include "conditions/WorkingStudyDb.h"
#include "drill/DrillStart.h"
#include "drill/PracticeSet.h"
#include "platform/Clock.h"
#include "platform/OsRelease.h"
#include "platform/ScreenMetrics.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Forms.h"
#include "platform/text/VbText.h"
#include "study/DrillScreenLink.h"
#include "study/database/StudyDb.h"
#include "study/state/AutoPlaySettings.h"
#include "study/state/DrillItems.h"
#include "study/state/DrillState.h"
#include "study/state/PracticeConditions.h"
#include "study/state/PrintQueue.h"
#include "study/state/SessionClock.h"
#include "study/state/SessionData.h"

#include <cmath>

using namespace platform;

// The status bar's break and elapsed-time panels as the shared time panels see them.
class LEXA3::TimePanels : public TimePanelsView {
public:
    // The shared time panels write into the status bar through this form pointer.
    explicit TimePanels(LEXA3* form) : form_(form) {}
    bool drillScreenVisible() const override { return form_->isVisible(); }
    void setPanelText(int panel, const QString& text) override { form_->StatusBar1->Panels(panel).setText(text); }

private:
    LEXA3* form_;
};

namespace {

// gapBefore is extra space left of the button, added before it is placed.
struct ButtonDesign {
    QString caption;
    QString toolTip;
    double width;
    double gapBefore;
};

// Captions, tool tips and widths of the button row; index i answers to F(i+1).
const ButtonDesign buttonDesigns[12] = {
    {QStringLiteral("正解F1(&Z)"), QStringLiteral("F1 ｷｰ又は Ａlt ｷｰ ＋ Z ｷｰで正解を表示します。"), 1100, 0},
    {QStringLiteral("次小問F2(&X)"), QStringLiteral("F２ ｷｰ又は Ａlt ｷｰ ＋ X ｷｰで次の小問に移ります。"), 1200, 0},
    {QStringLiteral("次問題F3(&C)"), QStringLiteral("Ｆ３ ｷｰ又は Ａlt ｷｰ ＋ C ｷｰで次の問題に移ります。"), 1200, 0},
    {QStringLiteral("前問題F4(&V)"), QStringLiteral("Ｆ４ ｷｰ又は  Ａlｔ ｷｰ ＋ Ｖ ｷｰで一つ前の問題に移ります。"), 1200, 0},
    {QString(), QString(), 350, 59},
    {QStringLiteral("終了 F6"), QStringLiteral("Ｆ６ｷｰで　このﾌﾟﾛｸﾞﾗﾑを終了します。"), 1100, 0},
    {QStringLiteral("レッスン変更 F7"),
     QStringLiteral("Ｆ７ｷｰで このレッスンファイルの使用を終了し、別のレッスンファイルを使用する。"), 1510, 0},
    {QStringLiteral("オート 日→英 F8"), QStringLiteral("コンピュータが自動で回答入力をします。"), 1550, 5},
    {QStringLiteral("問題印刷 F9"), QStringLiteral("F９ｷｰで この問題を終了時に印刷します。"), 1200, 65},
    {QStringLiteral("オート 英→日 F10"), QStringLiteral("コンピュータが自動で英語→日本語の順に表示します"), 1550, 0},
    {QStringLiteral("知っているF11(&L)"),
     QStringLiteral("F１１キー又は Altキー＋ Ｌキーでこの小問の記憶状態「全然」を「うろ覚え」状態にします。"), 1510, 0},
    {QString(), QString(), 350, 5},
};

RichTextBox* pane(QWidget* parent, double fontSize)
{
    auto* box = new RichTextBox(parent);
    box->setFontSize(fontSize);
    return box;
}

}  // namespace

// timePanels_ must exist before loadCharacter links the shared procedures in Form_Load. Controls
// and menus must exist before connectHandlers wires them.
LEXA3::LEXA3() : Agent1(AgentHost::instance())
{
    timePanels_ = std::make_unique<TimePanels>(this);
    buildControls();
    buildMenus();
    connectHandlers();
    connectLookUpPanel();
    setUpSplitters();
    // The layout places every control for the size it gives the window, so the learner does not resize it.
    setFixedBorder(true);
}

// Leaving through the destructor also stops and hides the character if Form_Unload did not.
LEXA3::~LEXA3() { unlinkSharedProcedures(); }

void LEXA3::buildControls()
{
    // The design places every control plainly; the layout by screen height replaces these places.
    StatusBar1 = new StatusBar(this, 1);
    StatusBar1->setAlign(vbAlignTop);

    const QStringList columns{QStringLiteral("中学"), QStringLiteral("高校"), QStringLiteral("専門")};
    // Each column is 300 + 2400 + 255 = 2955 wide plus the 60 gap, so after three columns left =
    // 20 + 3 × 3015 = 9065.
    const double listTop = 360, captionHeight = 390, listHeight = 1725, boxWidth = 2400, columnGap = 60;
    double left = 20;
    for (int i = 0; i < 3; ++i) {
        Label3.add(i, new Label(this, columns.at(i)))->Move(left, listTop, 300, captionHeight);
        Text3.add(i, new TextBox(this))->Move(left + 300, listTop, boxWidth, captionHeight);
        Text3(i)->setFontName(QStringLiteral("ＭＳ ゴシック"));
        Text3(i)->setFontSize(11);
        UpDown1.add(i, new UpDown(this))->Move(left + 300 + boxWidth, listTop, 255, captionHeight);
        RichTextBox3.add(i, pane(this, 11))->Move(left, listTop + captionHeight, 300 + boxWidth + 255, listHeight);
        left += 300 + boxWidth + 255;
        auto* splitter = new Label(this);
        splitter->Move(left, listTop, columnGap, captionHeight + listHeight);
        (i == 0 ? Label5 : i == 1 ? Label6 : Label7) = splitter;
        left += columnGap;
    }

    const double formWidth = 20100;
    VScroll1 = new VScrollBar(this);
    VScroll1->setMin(0);
    VScroll1->setMax(32767);
    VScroll1->setSmallChange(1);
    VScroll1->setLargeChange(1);
    // The bar stands 400 in from the right edge, at x = 20100 − 255 − 400 = 19445.
    VScroll1->Move(formWidth - 255 - 400, listTop, 255, captionHeight + listHeight);
    RichTextBox1 = pane(this, 10);
    // The log pages back with VScroll1 beside it; a scroll bar of the pane's own would be a second one.
    RichTextBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The log pane fills the space from the last splitter to the bar: 19445 − 9065 = 10380 wide.
    RichTextBox1->Move(left, listTop, VScroll1->Left() - left, captionHeight + listHeight);

    const double paneLeft = 700, paneWidth = formWidth - 1400, lineHeight = 630, paneHeight = 2000;
    // Below the columns, top = 360 + 390 + 1725 + 20 = 2495. The message line, answer pane, answer
    // box and question pane stack from there, and the buttons land at 7835.
    double top = listTop + captionHeight + listHeight + 20;
    RichTextBox5 = pane(this, 14);
    // Its messages end with a line break; the line holds one line of text.
    RichTextBox5->letTrailingBreakTakeNoRoom();
    RichTextBox5->Move(paneLeft, top, paneWidth, lineHeight);
    top += lineHeight;
    RichTextBox2 = pane(this, 14);
    RichTextBox2->Move(paneLeft, top, paneWidth, paneHeight);
    top += paneHeight + 20;
    Label2 = new Label(this, QStringLiteral("回答"));
    Label2->setFontSize(14);
    Label2->Move(paneLeft, top, 330, lineHeight);
    Text2 = new TextBox(this);
    Text2->setFontSize(14);
    Text2->Move(paneLeft + 330, top, paneWidth - 330, lineHeight);
    top += lineHeight + 20;
    Label1 = new Label(this, QStringLiteral("問題"));
    Label1->setWordWrap(true);
    Label1->Move(paneLeft, top, 330, paneHeight);
    RichTextBox4 = pane(this, 16);
    RichTextBox4->Move(paneLeft + 330, top, paneWidth - 330, paneHeight);
    top += paneHeight + 40;

    // x runs on from 700 by each gap and width. For example, the first four buttons end at 700 +
    // 1100 + 3 × 1200 = 5400.
    double x = 700;
    for (int i = 0; i < 12; ++i) {
        const ButtonDesign& d = buttonDesigns[i];
        x += d.gapBefore;
        auto* b = Command1.add(i, new CommandButton(this, d.caption));
        b->setToolTip(d.toolTip);
        // Only the last, captionless button keeps its default font size.
        if (i != 11)
            b->setFontSize(9);
        b->Move(x, top, d.width, 300);
        x += d.width;
    }

    Picture1 = new PictureBox(this);
    // Picture1 runs from the message line down over all four panes: 2000 + 630 + 630 + 2000 + 30 =
    // 5290 high.
    Picture1->Move(20, RichTextBox5->Top(), 400,
                   RichTextBox2->Height() + RichTextBox5->Height() + Text2->Height() + Label1->Height() + 30);

    Frame1 = new Frame(this, QStringLiteral("練習回数（今回、今月）"));
    Text1 = new TextBox(Frame1);
    MSFlexGrid1 = new FlexGrid(Frame1);
    MSFlexGrid1->setRows(4);
    MSFlexGrid1->setCols(4);

    RichTextBox6 = pane(this, 12);
    // The note shows its whole text in the room the layout gives it: a scroll bar would only narrow it,
    // so that its lines wrap and the last one drops out of sight.
    RichTextBox6->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The note is centred on the answer pane and ends 50 above its bottom: left 700 + (18700 −
    // 5000) / 2 = 7550, top 3125 + 2000 − 50 − 1500 = 3575.
    RichTextBox6->Move(RichTextBox2->Left() + (RichTextBox2->Width() - 5000) / 2,
                       RichTextBox2->Top() + RichTextBox2->Height() - 50 - 1500, 5000, 1500);

    SysInfo1 = new SysInfo(this);
    Timer1 = new Timer(this, 1000, false);
    apTimer2 = new Timer(this, 0, false);

    // The form ends 900 below the button row: 7835 + 300 + 900 = 9035.
    const double formHeight = Command1(0)->Top() + Command1(0)->Height() + 900;
    // Centred on the screen width in twips. On a screen narrower than the form it is clamped to
    // the left edge.
    Move(std::max(0.0, (ScreenMetrics::toTwipsX(ScreenMetrics::GetSystemMetrics(SM_CXSCREEN)) - formWidth) / 2), 0,
         formWidth, formHeight);
}

void LEXA3::buildMenus()
{
    menu1 = new Menu(this, QStringLiteral(" ◆繰返し回数の設定"));
    menu2 = new Menu(this, QStringLiteral("   ◆出題順変更"));
    menu3 = new Menu(this, QStringLiteral(" ◆練習経過表示"));
    Menu4 = new Menu(this, QStringLiteral(" ◆比較方法"));
    menu41 = new Menu(Menu4, QStringLiteral("大文字＝小文字"));
    menu42 = new Menu(Menu4, QStringLiteral("大文字≠小文字"));
    menu43 = new Menu(Menu4, QStringLiteral("スペースと「-」を無視し、大文字＝小文字"));
    menu44 = new Menu(Menu4, QStringLiteral("スペースと「-」を無視し、大文字≠小文字"));
    // All four compare entries start unchecked. compareMenuFor picks the entry that the stored
    // compare mode applies.
    for (Menu* m : {menu41, menu42, menu43, menu44})
        m->setChecked(false);
    menuTimeUp = new Menu(this, QStringLiteral(" ◆時間切れ音"));
    menuTimeUp1 = new Menu(menuTimeUp, QStringLiteral("音なし"));
    menuTimeUp2 = new Menu(menuTimeUp, QStringLiteral("ポン"));
    menuTimeUp3 = new Menu(menuTimeUp, QStringLiteral("\"Time is up.\" 発音"));
    menuTimeUp1->setChecked(false);
    menuTimeUp2->setChecked(false);
    // "Time is up." is checked here, matching the default timeUpSetting of 2. A settings row that
    // was read can change it in readDrillSettings.
    menuTimeUp3->setChecked(true);
    MenuAutoPlay = new Menu(this, QStringLiteral(" ◆オート日→英 の設定"));
    menu_DispKaisuu = new Menu(this, QStringLiteral(" ◆練習回数表示"));
    popMenu1 = new Menu(this, QStringLiteral("popMenu1"));
    popMenu11 = new Menu(popMenu1, QStringLiteral("切取り"));
    popMenu12 = new Menu(popMenu1, QStringLiteral("コピー"));
    popMenu13 = new Menu(popMenu1, QStringLiteral("貼付け"));
    // Only its コピー entry is connected to a handler below.
    popMenu1->setVisible(false);
}

void LEXA3::connectHandlers()
{
    // One connection covers all twelve buttons of the array, the captionless ones included.
    Command1.on(&CommandButton::Click, this, &LEXA3::Command1_Click);
    connect(menu1, &Menu::Click, this, &LEXA3::menu1_Click);
    connect(menu2, &Menu::Click, this, &LEXA3::menu2_Click);
    connect(menu3, &Menu::Click, this, &LEXA3::menu3_Click);
    connect(menu41, &Menu::Click, this, &LEXA3::menu41_Click);
    connect(menu42, &Menu::Click, this, &LEXA3::menu42_Click);
    connect(menu43, &Menu::Click, this, &LEXA3::menu43_Click);
    connect(menu44, &Menu::Click, this, &LEXA3::menu44_Click);
    connect(menuTimeUp1, &Menu::Click, this, &LEXA3::menuTimeUp1_Click);
    connect(menuTimeUp2, &Menu::Click, this, &LEXA3::menuTimeUp2_Click);
    connect(menuTimeUp3, &Menu::Click, this, &LEXA3::menuTimeUp3_Click);
    connect(MenuAutoPlay, &Menu::Click, this, &LEXA3::MenuAutoPlay_Click);
    connect(menu_DispKaisuu, &Menu::Click, this, &LEXA3::menu_DispKaisuu_Click);
    connect(popMenu12, &Menu::Click, this, &LEXA3::popMenu12_Click);
    connect(StatusBar1, &StatusBar::PanelClick, this, &LEXA3::StatusBar1_PanelClick);

    connect(Text2, &TextBox::GotFocus, this, &LEXA3::Text2_GotFocus);
    connect(Text2, &TextBox::KeyDown, this, [this](int& KeyCode, int Shift) { Text2_KeyDown(KeyCode, Shift); });
    connect(Text2, &TextBox::KeyPress, this, &LEXA3::Text2_KeyPress);
    connect(Text2, &TextBox::Click, this, &LEXA3::Text2_Click);
    connect(Text2, &TextBox::LostFocus, this, &LEXA3::Text2_LostFocus);
    connect(Text2, &TextBox::MouseUp, this, &LEXA3::Text2_MouseUp);
    connect(RichTextBox2, &RichTextBox::KeyDown, this, &LEXA3::RichTextBox2_KeyDown);
    connectPaneHandlers();
    connect(Timer1, &Timer::Tick, this, &LEXA3::Timer1_Timer);
    connect(apTimer2, &Timer::Tick, this, &LEXA3::apTimer2_Timer);
    connect(VScroll1, &ScrollBar::Change, this, &LEXA3::VScroll1_Change);
    connect(SysInfo1, &SysInfo::DisplayChanged, this, &LEXA3::SysInfo1_DisplayChanged);

    Text3.on(&TextBox::Change, this, &LEXA3::Text3_Change);
    Text3.on(&TextBox::KeyDown, this, &LEXA3::Text3_KeyDown);
    Text3.on(&TextBox::KeyPress, this, &LEXA3::Text3_KeyPress);
    Text3.on(&TextBox::MouseUp, this, &LEXA3::Text3_MouseUp);
    UpDown1.on(&UpDown::UpClick, this, &LEXA3::UpDown1_UpClick);
    UpDown1.on(&UpDown::DownClick, this, &LEXA3::UpDown1_DownClick);
    connect(Label5, &Label::MouseDown, this, &LEXA3::Label5_MouseDown);
    connect(Label6, &Label::MouseDown, this, &LEXA3::Label6_MouseDown);
    connect(Label7, &Label::MouseDown, this, &LEXA3::Label7_MouseDown);
}

void LEXA3::linkSharedProcedures(AgentCharacter* character)
{
    // The character may be null, and the link is built with it all the same.
    character_ = character;
    // The link is given the status-bar panels, a writer into the one-line message pane
    // RichTextBox5, and the character.
    link_ = std::make_unique<DrillScreenLink>(
        timePanels_.get(), [this](const QString& text) { RichTextBox5->setText(text); }, character);
}

void LEXA3::unlinkSharedProcedures()
{
    link_.reset();
    // The character belongs to this screen while it is loaded: it goes with the screen. It is asked for
    // by name again, since the host may have let it go meanwhile.
    if (character_) {
        if (AgentCharacter* c = Agent1.Characters(QStringLiteral("peedy")); c == character_) {
            c->Stop();
            c->Hide();
        }
        character_ = nullptr;
    }
}

// The screen counts as alive only while the forms have not ended and this screen is not unloading.
bool LEXA3::alive() const { return !Forms::ended() && !unloading(); }

void LEXA3::Form_Load()
{
    drillItems.ensureSized();
    apTimer2->setEnabled(false);
    autoPlaySettings.autoPlayOn = false;
    // This runs before the character and panes are set up. Its time-up choice can change the menu
    // checks made in buildMenus.
    readDrillSettings();
    sessionData.osVersion = osNameCode(systemProductName());

    stayOnQuestion = true;
    RichTextBox6->setText({});
    RichTextBox6->setAlignment(Qt::AlignHCenter);
    RichTextBox6->hide();

    終了3 = false;
    drillState.学習完了 = false;
    drillState.drillLoadFailed = false;
    autoPlaySettings.autoPlayOn = false;
    drillState.freshQuestion = true;
    printQueue.prCount = 0;
    printQueue.prEnglish.fill(QString());
    // The log starts as maxLogLines + 1 empty lines.
    drillState.practiceLog = QStringList(DrillState::maxLogLines + 1);
    sessionClock.開始時刻 = Clock::Now();

    // loadCharacter links the shared procedures even when no character loads, so link_ exists from
    // here on.
    loadCharacter();
    drillState.logViewOn = 1;

    for (int i = 0; i <= 2; ++i) {
        RichTextBox3(i)->setText({});
        Text3(i)->setText({});
    }
    for (RichTextBox* box : {RichTextBox1, RichTextBox2, RichTextBox4, RichTextBox5})
        box->setText({});
    Text2->setText({});
    RichTextBox3(1)->setText(QStringLiteral("マウスでクリック又は選択した英語の説明を表示します。"));

    Picture1->setForeColor(QColor(0, 0, 255));
    Picture1->setAutoRedraw(true);

    StatusBar1->Panels(8);
    for (int i = 1; i <= 8; ++i) {
        StatusBar::Panel& p = StatusBar1->Panels(i);
        p.setBevel(sbrRaised);
        p.setAutoSize(sbrContents);
        p.setAlignment(vbCenter);
    }
    // Panel 4 shows the start time, read from the clock again as hh:mm.
    StatusBar1->Panels(4).setText(QStringLiteral("開始時刻　") + Format(Clock::Now(), QStringLiteral("hh:mm")));

    const QString method = practiceConditions.condMethod;
    // These are the odd member of each source pair from methodSource.
    if (method == u"1" || method == u"3" || method == u"5")
        Random::Randomize();
    drillState.freshQuestion = true;
    Timer1->setEnabled(false);

    placeCountGrid();
    layoutControls();

    if (character_) {
        // The panes and boxes the learner reads and types in; the message pane shows the answer it speaks.
        for (QWidget* area : std::initializer_list<QWidget*>{RichTextBox1, VScroll1, RichTextBox5, RichTextBox2,
                                                              RichTextBox4, Text2, Text3(0), Text3(1), Text3(2)})
            character_->keepClearOf(area);
        const double perPixelX = ScreenMetrics::TwipsPerPixelX(), perPixelY = ScreenMetrics::TwipsPerPixelY();
        // The character's position is in pixels. It sits 1600 twips left of the log pane's right
        // edge, at the form's top, and each coordinate is rounded half to even.
        const double x = (Left() + RichTextBox1->Left() + RichTextBox1->Width() - 1600) / perPixelX;
        const double y = Top() / perPixelY;
        character_->MoveTo(int(roundHalfEven(x)), int(roundHalfEven(y)), 0);
        character_->Speak(QStringLiteral("Hello!"));
    }

    LEXA3L();
    // The loading's end gave the answer box the focus, which asked the start item; moving the focus
    // again would take a second step (an item without a sub-question, shown finished, would be left
    // before the learner saw its answers).
}

void LEXA3::readDrillSettings()
{
    SessionData& s = sessionData;
    // Here only a missing database object stops the read. The settings then stay as they were and
    // the menus as built.
    s.dbLEXA12K.reset();
    openPersonalDb(s.dbFilePathDefault, s.dbLEXA12K, s.dbErrNo);
    if (!s.dbLEXA12K) {
        dialogs().MsgBox(openWorkingStudyDbErrorText(s.dbErrNo), mb::OKOnly);
        return;
    }
    s.rsBDIC = s.dbLEXA12K->OpenRecordset(BDIC);
    // Sets index 文番, which ::readDrillSettings needs for its seek. A recordset that failed to open
    // reaches it as null and is reported Unreadable.
    if (s.rsBDIC)
        s.rsBDIC->setIndex(fld文番);
    // The time-up menu follows the stored setting only for a row that was read. A created row
    // already matches the default check.
    if (::readDrillSettings(s.rsBDIC.get(), autoPlaySettings) == DrillSettingsRow::Read) {
        switch (autoPlaySettings.timeUpSetting) {
        case 0: menuTimeUp1_Click(); break;
        case 1: menuTimeUp2_Click(); break;
        case 2: menuTimeUp3_Click(); break;
        default: break;
        }
    }
    // Closing the database and releasing the recordset means the drill does not keep this open.
    s.dbLEXA12K->Close();
    s.rsBDIC.reset();
}

void LEXA3::loadCharacter()
{
    // A load problem is shown, but the character is still asked for by name, because the host may
    // already hold it.
    const QString problem = Agent1.Load(QStringLiteral("peedy"), QStringLiteral("\\PEEDY.acs"));
    if (!problem.isEmpty())
        dialogs().MsgBox(problem, mb::OKOnly);
    AgentCharacter* character = Agent1.Characters(QStringLiteral("peedy"));
    linkSharedProcedures(character);
    if (!character)
        return;
    character->setTTSModeID(ttsmode::English);
    character->Show();
    character->setBalloonFontSize(24);
}

void LEXA3::placeCountGrid()
{
    Frame1->setWidth(4300);
    Text1->setWidth(4200);
    Frame1->Move(RichTextBox2->Left() + RichTextBox2->Width() - Frame1->Width() - 50, RichTextBox2->Top() + 100, 4300,
                 2200);
    // Text1 is centred in the frame: (4300 − 4200) / 2 = 50.
    Text1->Move(std::floor((Frame1->Width() - 4200) / 2), 285, 4200, 220);
    // Four columns of floor(1050) + 1 = 1051 make the grid 4204 wide.
    const double column = std::floor(4200.0 / 4) + 1;
    MSFlexGrid1->Move(Text1->Left(), Text1->Top() + Text1->Height() + 10, 4 * column, 4 * MSFlexGrid1->RowHeight(0));
    for (int c = 0; c <= 3; ++c)
        MSFlexGrid1->setColWidth(c, column);
    // The frame's height is fitted to the grid plus 50, and the frame stays hidden until it is
    // shown.
    Frame1->setHeight(MSFlexGrid1->Top() + MSFlexGrid1->Height() + 50);
    Frame1->hide();
}

void LEXA3::Form_Unload(int& Cancel)
{
    // A practice set too small to start with saves nothing at all.
    if (!drillState.drillLoadFailed)
        endPracticeRun(Cancel);
    // endPracticeRun can set Cancel and keep the screen open. The shared procedures are unlinked
    // only when the unload goes through.
    if (!Cancel)
        unlinkSharedProcedures();
}
