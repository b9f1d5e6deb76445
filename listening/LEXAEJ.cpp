// The listening screen's controls, its load and unload, its layout and its small handlers.
#include "listening/LEXAEJ.h"

#include "listening/ListeningLayout.h"
#include "listening/ListeningPlay.h"
#include "listening/RecordingSave.h"
#include "platform/controls/TextRoom.h"
#include "platform/ScreenMetrics.h"
#include "platform/audio/WaveRecorder.h"
#include "platform/files/DesktopFolder.h"
#include "platform/speech/AgentHost.h"
#include "study/state/DrillState.h"
#include "study/state/DrillItems.h"
#include "study/state/SpeechState.h"

#include <QApplication>
#include <QMenuBar>
#include <QPalette>

#include <algorithm>
#include <cmath>

using namespace platform;

namespace {

// The monospaced font name that Form_Load sets on both rich text boxes.
const QString gothic = QStringLiteral("ＭＳ ゴシック");
const QString readAloudOffCaption = QStringLiteral("日本語読上げなし");  // offered while read-aloud is on
const QString readAloudOnCaption = QStringLiteral("日本語も読上げる");

// Moves a control to a laid-out place, turning the place's whole-number fields into the doubles
// that Move takes.
template <class C>
void place(C* control, const TwipsPlace& p)
{
    control->Move(double(p.left), double(p.top), double(p.width), double(p.height));
}

// The captions the memory-state button shows after an English phase.
const QString stateCaptions[] = {QStringLiteral("記憶の状態："), QStringLiteral("記憶の状態： 全然"),
                                 QStringLiteral("記憶の状態： 完全"), QStringLiteral("記憶の状態： うろ")};

// A caption on two lines: the blank after the arrow becomes the line break.
QString wrappedAfterArrow(const QString& caption)
{
    QString wrapped = caption;
    const qsizetype arrow = wrapped.indexOf(u'⇒');
    if (arrow >= 0 && arrow + 1 < wrapped.size() && wrapped[arrow + 1].isSpace())
        wrapped[arrow + 1] = u'\n';
    return wrapped;
}

// Rounds up so that a fractional measure never loses room. For example, 1234.2 becomes 1235, and
// 1234.0 stays 1234.
long long twips(double value)
{
    return (long long)std::ceil(value);
}

// What the row's texts need in this system's fonts at the layout's font sizes: the widest position,
// every speed message, both read-aloud captions and every memory-state caption.
ListeningRowRoom rowRoom(const LEXAEJ& f, const ListeningLayout& l)
{
    namespace room = platform::textroom;
    const double buttonFont = l.buttonFontSize;
    auto buttonWidth = [&](const CommandButton* b, const QString& caption) { return twips(room::buttonWidth(b, buttonFont, caption)); };
    ListeningRowRoom r;
    // One height serves both boxes, so it is the taller of the two at their own font sizes.
    r.boxHeight = twips(std::max(room::boxHeight(f.Text1, l.text1FontSize), room::boxHeight(f.Text2, l.text2FontSize)));
    r.buttonHeight = twips(room::buttonHeight(f.Command2, buttonFont));
    // A wrapped caption needs the one-line button height plus one more line at the same font size.
    r.wrappedButtonHeight = twips(room::buttonHeight(f.Command2, buttonFont) + room::lineHeight(f.Command2, buttonFont));
    // The widest position text has the most items on both sides of the slash.
    const QString last = QString::number(DrillItems::maxItems);
    r.text1 = twips(room::boxWidth(f.Text1, l.text1FontSize, last + u'／' + last));
    r.text2 = twips(room::boxWidth(f.Text2, l.text2FontSize, QStringLiteral("スピードを変更できます")));
    // Every step of UpDown1's range is measured, using the same argument of step × 100 that the
    // speed message is built from. Because of this, Form_Load must set Min and Max before it calls
    // layoutControls.
    for (int step = f.UpDown1->Min(); step <= f.UpDown1->Max(); ++step)
        r.text2 = std::max(r.text2, twips(room::boxWidth(f.Text2, l.text2FontSize, speedMessage(step * 100))));
    r.command1 = buttonWidth(f.Command1, f.Command1->Caption());
    // Command9 toggles between the two captions, so it gets room for whichever of them is wider.
    r.command9 = std::max(buttonWidth(f.Command9, readAloudOffCaption), buttonWidth(f.Command9, readAloudOnCaption));
    r.command8 = buttonWidth(f.Command8, QStringLiteral("次へ"));
    // Command2 may already be wrapped by an earlier layout. The line break is turned back into a
    // blank, so both widths are measured from the same one-line caption.
    const QString command2Line = f.Command2->Caption().replace(u'\n', u'　');
    r.command2 = buttonWidth(f.Command2, command2Line);
    r.command2Wrapped = buttonWidth(f.Command2, wrappedAfterArrow(command2Line));
    // Command3 gets the width of its widest memory-state caption, so that no caption change after
    // an English phase overflows the button.
    for (const QString& caption : stateCaptions)
        r.command3 = std::max(r.command3, buttonWidth(f.Command3, caption));
    return r;
}

}  // namespace

// The base part is copied from the saved listeningPlayState, and the destructor copies it back.
// Because of this, the play's fields carry over from one opening of the screen to the next.
LEXAEJ::LEXAEJ() : ListeningPlayState(listeningPlayState)
{
    buildControls();
    connectHandlers();
}

LEXAEJ::~LEXAEJ()
{
    // The screen's fields outlive its window.
    listeningPlayState = static_cast<const ListeningPlayState&>(*this);
}

// Creates every control and sets its first caption. The row's final places and font sizes come
// later from layoutControls. Only the two panels, Text3 and UpDown1 get sizes here, and both
// panels start hidden.
void LEXAEJ::buildControls()
{
    setCaption(QStringLiteral("オートプレイ　英語→日本語"));
    menu1 = new Menu(this, QStringLiteral("◆　自動終了の設定・実行　◆"));
    menu2 = new Menu(this, QStringLiteral("　　◆　録音　◆"));

    RichTextBoxEJ1 = new RichTextBox(this);
    RichTextBoxEJ2 = new RichTextBox(this);
    Text1 = new TextBox(this);
    Text2 = new TextBox(this);
    // A box that only keeps the focus between the phases: as small as a box can be and still take it.
    Text3 = new TextBox(this);
    Text3->Move(0, 0, 60, 60);
    UpDown1 = new UpDown(this);
    // This width is later read as screen.upDownWidth, so the layout is computed for the spinner at
    // this size.
    UpDown1->Move(0, 0, 240, 360);
    Command1 = new CommandButton(this, QStringLiteral("戻る"));
    Command9 = new CommandButton(this, readAloudOffCaption);
    Command8 = new CommandButton(this, QStringLiteral("次へ"));
    Command2 = new CommandButton(this, QStringLiteral("知っている　⇒　うろ覚え状態にする"));
    Command3 = new CommandButton(this, QStringLiteral("記憶の状態："));

    Frame1 = new Frame(this);
    Frame1->Move(200, 100, 6000, 1500);
    // Command5 gets no caption here, and clicking it only moves the focus to Command4.
    Command5 = new CommandButton(Frame1);
    Command5->Move(120, 300, 5760, 500);
    Command4 = new CommandButton(Frame1, QStringLiteral("シャットダウン・Lumora終了 を中止"));
    Command4->Move(120, 880, 5760, 500);
    Frame1->setVisible(false);
    Frame2 = new Frame(this);
    Frame2->Move(200, 100, 7000, 2000);
    Command20 = new CommandButton(Frame2, QStringLiteral("録音開始・再開"));
    Command21 = new CommandButton(Frame2, QStringLiteral("中断"));
    Command22 = new CommandButton(Frame2, QStringLiteral("保存"));
    Command26 = new CommandButton(Frame2, QStringLiteral("録音中止"));
    // Command25 is created without a caption.
    Command25 = new CommandButton(Frame2);
    Frame2->setVisible(false);

    ejTimer1 = new Timer(this, 2000, false);
    ejTimer2 = new Timer(this, 5000, false);
}

void LEXAEJ::connectHandlers()
{
    // Each control and timer event is joined to its handler here. The four key handlers only zero
    // the key they are given.
    connect(ejTimer1, &Timer::Tick, this, &LEXAEJ::ejTimer1_Timer);
    connect(Command8, &CommandButton::Click, this, &LEXAEJ::Command8_Click);
    connect(Command1, &CommandButton::Click, this, &LEXAEJ::Command1_Click);
    connect(Command9, &CommandButton::Click, this, &LEXAEJ::Command9_Click);
    connect(Command2, &CommandButton::Click, this, &LEXAEJ::Command2_Click);
    connect(Command3, &CommandButton::Click, this, &LEXAEJ::Command3_Click);
    connect(Command5, &CommandButton::Click, this, &LEXAEJ::Command5_Click);
    connect(Command4, &CommandButton::Click, this, &LEXAEJ::Command4_Click);
    connect(ejTimer2, &Timer::Tick, this, &LEXAEJ::ejTimer2_Timer);
    connect(menu1, &Menu::Click, this, &LEXAEJ::menu1_Click);
    connect(menu2, &Menu::Click, this, &LEXAEJ::menu2_Click);
    connect(Command20, &CommandButton::Click, this, &LEXAEJ::Command20_Click);
    connect(Command21, &CommandButton::Click, this, &LEXAEJ::Command21_Click);
    connect(Command22, &CommandButton::Click, this, &LEXAEJ::Command22_Click);
    connect(Command26, &CommandButton::Click, this, &LEXAEJ::Command26_Click);
    connect(UpDown1, &UpDown::Change, this, &LEXAEJ::UpDown1_Change);
    connect(RichTextBoxEJ1, &RichTextBox::KeyDown, this, &LEXAEJ::RichTextBoxEJ1_KeyDown);
    connect(RichTextBoxEJ2, &RichTextBox::KeyDown, this, &LEXAEJ::RichTextBoxEJ2_KeyDown);
    connect(Text1, &TextBox::KeyPress, this, &LEXAEJ::Text1_KeyPress);
    connect(Text2, &TextBox::KeyPress, this, &LEXAEJ::Text2_KeyPress);
}

void LEXAEJ::Form_Load()
{
    // Without a desktop folder the recordings go to the home folder, and the caption says so.
    desktopFolder = platform::desktopFolder();
    // The panel caption is built from the desktop folder found above, before the recording panel
    // is laid out.
    Frame2->setCaption(recordingPanelCaption(desktopFolder));
    layoutRecordingPanel();

    raiseBusy = false;
    RichTextBoxEJ1->setText({});
    RichTextBoxEJ2->setText({});
    // The play restarts at one before the drill's current item, with no phase yet (-1).
    playItem = drillItems.curItem - 1;
    playPhase = -1;
    // Nothing has been split by this opening's play yet.
    parsedItem = 0;

    // The interval is set to 2000 ms again at each opening before the timer is enabled. ejTimer2
    // is not enabled here.
    ejTimer1->setInterval(2000);
    ejTimer1->setEnabled(true);

    // The speed delay starts at zero to match the spinner's starting value of 0 set below.
    speedDelay = 0;
    Text1->setText({});
    Text2->setText(QStringLiteral("スピードを変更できます"));

    // The spinner runs from -70 to 100 in steps of 1. rowRoom measures a speed message for each of
    // these 171 steps.
    UpDown1->setIncrement(1);
    UpDown1->setMin(-70);
    UpDown1->setMax(100);
    UpDown1->setValue(0);

    Text3->setVisible(true);
    RichTextBoxEJ1->setBackColor(QApplication::palette().color(QPalette::ToolTipBase));
    RichTextBoxEJ1->setFontName(gothic);
    RichTextBoxEJ2->setFontName(gothic);

    // The layout runs after the spinner range and the fonts are set, because it measures texts in
    // them. The "peedy" character is told to keep clear of the two rich boxes only if it exists.
    layoutControls();
    if (AgentCharacter* peedy = AgentHost::instance().Characters(QStringLiteral("peedy"))) {
        peedy->keepClearOf(RichTextBoxEJ1);
        peedy->keepClearOf(RichTextBoxEJ2);
    }
}

void LEXAEJ::Form_QueryUnload(int&, int UnloadMode)
{
    // The close box: the speech stops and the character speaks English again, as with "戻る"; the
    // automatic end's mode stays for the drill.
    if (UnloadMode == vbFormControlMenu)
        silenceCharacter();
}

void LEXAEJ::Form_Unload(int&)
{
    ejTimer1->setEnabled(false);
    ejTimer2->setEnabled(false);
    // A recording goes on only while the play does: the drill's own speech is not recorded. It stays
    // open, paused, to be resumed or saved at a later opening.
    if (recorderOpen)
        mciSendString(QStringLiteral("stop xxxx"));
}

void LEXAEJ::silenceCharacter()
{
    // Each of the two characters is touched only if it is present. The "peedy" character goes back
    // to English mode, and the speech state's character is stopped.
    if (AgentCharacter* peedy = AgentHost::instance().Characters(QStringLiteral("peedy")))
        peedy->setTTSModeID(ttsmode::English);
    if (AgentCharacter* c = speechState.agentCharacter)
        c->Stop();
}

void LEXAEJ::layoutControls()
{
    ListeningScreenMetrics screen;
    // The screen's size, the maximized height and the twips-per-pixel ratios are read from the
    // system at each layout.
    screen.cxScreen = ScreenMetrics::GetSystemMetrics(SM_CXSCREEN);
    screen.cyScreen = ScreenMetrics::GetSystemMetrics(SM_CYSCREEN);
    // The height of this form's own one-line menu bar.
    screen.cyMenu = menuBar()->sizeHint().height();
    screen.cyMaximized = ScreenMetrics::GetSystemMetrics(SM_CYMAXIMIZED);
    screen.twipsPerPixelX = ScreenMetrics::TwipsPerPixelX();
    screen.twipsPerPixelY = ScreenMetrics::TwipsPerPixelY();
    screen.upDownWidth = (long long)UpDown1->Width();
    // The layout was made for other fonts: the row gets room where this system's fonts need more.
    const ListeningLayout given = computeListeningLayout(screen);
    const FittedListeningLayout fitted = fitListeningRow(given, rowRoom(*this, given));
    const ListeningLayout& l = fitted.layout;

    // The drill state records the layout class this screen was laid out for.
    drillState.layoutClass = l.layoutClass;
    RichTextBoxEJ1->setFontSize(l.englishFontSize);
    RichTextBoxEJ2->setFontSize(l.japaneseFontSize);
    Text1->setFontSize(l.text1FontSize);
    Text2->setFontSize(l.text2FontSize);
    // All five row buttons share one font size. The buttons on the panels keep theirs.
    for (CommandButton* b : {Command1, Command2, Command3, Command8, Command9})
        b->setFontSize(l.buttonFontSize);

    Move(double(l.form.left), double(l.form.top), double(l.form.width), double(l.form.height));
    place(RichTextBoxEJ1, l.RichTextBoxEJ1);
    place(RichTextBoxEJ2, l.RichTextBoxEJ2);
    place(Text1, l.Text1);
    place(UpDown1, l.UpDown1);
    place(Text2, l.Text2);
    place(Command1, l.Command1);
    place(Command9, l.Command9);
    place(Command8, l.Command8);
    // Each layout puts Command9 back to the read-aloud-on state and updates jpReadCaption to
    // match. A toggle made before the layout does not survive it.
    Command8->setCaption(QStringLiteral("次へ"));
    Command9->setCaption(readAloudOffCaption);
    jpReadCaption = Command9->Caption();
    Command9->setBackColor(QColor(192, 255, 255));
    const QString command2Line = Command2->Caption().replace(u'\n', u'　');
    // The wrapped or one-line caption follows the fitted layout's choice and is always built from
    // the one-line form.
    Command2->setCaption(fitted.command2Wrapped ? wrappedAfterArrow(command2Line) : command2Line);
    place(Command2, l.Command2);
    place(Command3, l.Command3);
    // Only Frame1's position changes here. Its size stays as set in buildControls.
    Frame1->Move(double(l.frame1Left), double(l.frame1Top));
    Frame1->setVisible(false);
}

// Read-aloud is on while the button offers to turn it off. This is decided from jpReadCaption, not
// from the button's current caption.
bool LEXAEJ::readAloudOn() const
{
    return jpReadCaption == readAloudOffCaption;
}

void LEXAEJ::Command9_Click()
{
    // Any caption other than the "off" offer switches the button to it, in light cyan, which turns
    // read-aloud on. The "off" offer switches the button to the "on" offer, in white.
    if (Command9->Caption() != readAloudOffCaption) {
        Command9->setCaption(readAloudOffCaption);
        Command9->setBackColor(QColor(192, 255, 255));
    } else {
        Command9->setCaption(readAloudOnCaption);
        Command9->setBackColor(QColor(255, 255, 255));
    }
    jpReadCaption = Command9->Caption();
    // The focus goes back to the small holding box after the toggle, as it also does after a click
    // on Command3.
    Text3->SetFocus();
}

void LEXAEJ::Command3_Click()
{
    Text3->SetFocus();
}

void LEXAEJ::Command5_Click()
{
    Command4->SetFocus();
}

void LEXAEJ::RichTextBoxEJ1_KeyDown(int& KeyCode, int)
{
    // The key-down code is set to zero for every key. The other rich box and both text boxes do
    // the same with their keys.
    KeyCode = 0;
}

void LEXAEJ::RichTextBoxEJ2_KeyDown(int& KeyCode, int)
{
    KeyCode = 0;
}

void LEXAEJ::Text1_KeyPress(int& KeyAscii)
{
    KeyAscii = 0;
}

void LEXAEJ::Text2_KeyPress(int& KeyAscii)
{
    KeyAscii = 0;
}
