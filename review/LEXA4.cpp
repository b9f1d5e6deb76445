// The review screen's controls, its loading, the banner, the key preview and the repeat-count menu.
#include "review/LEXA4.h"

#include "platform/controls/ControlEvents.h"
#include "platform/forms/Forms.h"
#include "platform/speech/AgentCharacter.h"
#include "review/LEXA6.h"
#include "review/ReviewLayout.h"
#include "study/state/DrillState.h"
#include "study/state/SpeechState.h"

using namespace platform;

namespace {

const QString gothic = QStringLiteral("ＭＳ ゴシック");

// Returns the control it was given, so it can wrap each new; a size of 0 or less leaves the
// control's font size as it was.
template <class C>
C* inGothic(C* control, double points = 0)
{
    control->setFontName(gothic);
    if (points > 0)
        control->setFontSize(points);
    return control;
}

}  // namespace

// The controls are built before any handler is connected, because connectHandlers uses their
// pointers.
LEXA4::LEXA4()
{
    buildControls();
    connectHandlers();
}

void LEXA4::buildControls()
{
    setCaption(QStringLiteral("復習"));
    menu1 = new Menu(this, QStringLiteral("　◆繰返し回数の設定"));

    Label3 = new Label(this, QStringLiteral("復習周期は 「 条件設定 」 画面で変更できます。"));
    Label3->setFontName(QStringLiteral("ＭＳ Ｐゴシック"));
    Label3->setFontSize(9.75);
    Label3->setAlignment(vbCenter);
    Label3->Move(0, 0, 4035, 195);

    Label5 = inGothic(new Label(this), 9);
    Label5->setWordWrap(true);
    Label5->Move(0, 195, 330, 435);
    Text3 = inGothic(new TextBox(this));
    UpDown1 = new UpDown(this);
    UpDown1->Move(0, 195, 255, 435);

    RichTextBox3 = inGothic(new RichTextBox(this));
    RichTextBox5 = inGothic(new RichTextBox(this));
    // Its messages end with a line break; the line holds one line of text.
    RichTextBox5->letTrailingBreakTakeNoRoom();
    RichTextBox2 = inGothic(new RichTextBox(this));
    // The row captions stand one character to a line in their narrow column.
    Label2 = inGothic(new Label(this, QStringLiteral("回答")));
    Label2->setWordWrap(true);
    Text2 = inGothic(new TextBox(this));
    Label1 = inGothic(new Label(this, QStringLiteral("問題")), 14.25);
    Label1->setWordWrap(true);
    RichTextBox4 = inGothic(new RichTextBox(this));

    const QStringList captions{QStringLiteral("正解 F1(&Z)"), {}, {}, {}, {}, QStringLiteral("終了 F6"), {}, {}};
    // The eight captions make buttons 0 to 7, the empty ones without a caption; button 10 is added
    // on its own, so indexes 8 and 9 hold no button.
    for (int i = 0; i < captions.size(); ++i)
        inGothic(Command1.add(i, new CommandButton(this, captions.at(i))), 9);
    inGothic(Command1.add(10, new CommandButton(this, QStringLiteral(" 次へ F11 ( &L )"))), 9);

    Picture1 = new PictureBox(this);
    // Made with a 1000 ms interval and disabled; Form_Load keeps it off and the answer box's focus
    // step turns it on.
    Timer1 = new Timer(this, 1000, false);
    SysInfo1 = new SysInfo(this);

    // The tab order follows this list, from the answer box first to the look-up pane last.
    int tab = 0;
    for (QWidget* w : std::initializer_list<QWidget*>{Text2, RichTextBox4, RichTextBox5, RichTextBox2, Text3,
                                                      RichTextBox3})
        control::setTabIndex(w, tab++);
}

void LEXA4::connectHandlers()
{
    Command1.on(&CommandButton::Click, this, &LEXA4::Command1_Click);
    connect(menu1, &Menu::Click, this, &LEXA4::menu1_Click);
    connect(Timer1, &Timer::Tick, this, &LEXA4::Timer1_Timer);
    connect(SysInfo1, &SysInfo::DisplayChanged, this, &LEXA4::SysInfo1_DisplayChanged);

    connect(Text2, &TextBox::GotFocus, this, &LEXA4::Text2_GotFocus);
    connect(Text2, &TextBox::LostFocus, this, &LEXA4::Text2_LostFocus);
    connect(Text2, &TextBox::KeyPress, this, &LEXA4::Text2_KeyPress);
    connect(Text2, &TextBox::KeyDown, this, &LEXA4::Text2_KeyDown);

    connect(Text3, &TextBox::Change, this, &LEXA4::Text3_Change);
    connect(Text3, &TextBox::KeyDown, this, &LEXA4::Text3_KeyDown);
    connect(Text3, &TextBox::KeyPress, this, &LEXA4::Text3_KeyPress);
    connect(UpDown1, &UpDown::UpClick, this, &LEXA4::UpDown1_UpClick);
    connect(UpDown1, &UpDown::DownClick, this, &LEXA4::UpDown1_DownClick);
    connect(RichTextBox2, &RichTextBox::KeyDown, this, &LEXA4::RichTextBox2_KeyDown);
    connect(RichTextBox3, &RichTextBox::KeyDown, this, &LEXA4::RichTextBox3_KeyDown);
    connect(RichTextBox4, &RichTextBox::KeyDown, this, &LEXA4::RichTextBox4_KeyDown);
    connect(RichTextBox5, &RichTextBox::KeyDown, this, &LEXA4::RichTextBox5_KeyDown);
    connect(RichTextBox2, &RichTextBox::MouseUp, this, &LEXA4::RichTextBox2_MouseUp);
    connect(RichTextBox3, &RichTextBox::MouseUp, this, &LEXA4::RichTextBox3_MouseUp);
    connect(RichTextBox4, &RichTextBox::MouseUp, this, &LEXA4::RichTextBox4_MouseUp);
    connect(RichTextBox5, &RichTextBox::MouseUp, this, &LEXA4::RichTextBox5_MouseUp);
}

void LEXA4::Form_Load()
{
    // Key preview lets Form_KeyDown see each key before the focused control does.
    setKeyPreview(true);
    layoutControls();
    // The answer-time bar: 100 units high, drawn so that it inverts what lies under it.
    Picture1->Cls();
    // With a scale height of 100 the timer's bar is drawn in hundredths of the box's height, from
    // the bottom line at 100 upward.
    Picture1->setScaleHeight(100);
    Picture1->setDrawMode(vbNotXorPen);
    Picture1->setForeColor(QColor(0, 0, 255));
    Picture1->setAutoRedraw(true);
    // The look-up's flag and texts and the message pane are reset on each load.
    lookUpStepping = false;
    Text3->setText({});
    RichTextBox3->setText(QStringLiteral("マウスでクリック又は選択した英語の説明を表示します。"));
    RichTextBox5->setText({});
    Timer1->setEnabled(false);
    setMousePointer(vbDefault);
    // The drill's character stays off the panes and boxes of the review, as it does on the drill.
    if (AgentCharacter* character = speechState.agentCharacter)
        for (QWidget* area : std::initializer_list<QWidget*>{RichTextBox5, RichTextBox2, RichTextBox4, Text2, Text3,
                                                              RichTextBox3})
            character->keepClearOf(area);
}

void LEXA4::Form_KeyDown(int& KeyCode, int Shift)
{
    // F10 alone would open the menu bar.
    if (KeyCode == vbKeyF1 + 9 && Shift == 0)
        KeyCode = 0;
}

void LEXA4::menu1_Click()
{
    // The dialog shows itself when it loads; while it is loaded this finds it and does nothing more.
    Forms::get<LEXA6>();
}

void LEXA4::showReviewBanner()
{
    // The banner text depends on the drill's layout class and is centred after it is written.
    RichTextBox5->setText(reviewBanner(drillState.layoutClass));
    RichTextBox5->setSelAlignment(rtfCenter);
}
