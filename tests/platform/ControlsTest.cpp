// Controls: option buttons and text boxes driven from code, twips geometry, key preview, control
// arrays, the display-change notice and the smaller controls' values.
#include "support/FormsFixture.h"

#include "platform/controls/Controls.h"

#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTest>

using namespace platform;

namespace {

// A test form with two frames of two option buttons each, a single-line and a multi-line text box,
// and a SysInfo. Its handlers only record what reached them, so the tests can compare.
class PanelForm : public Form {
public:
    PanelForm()
    {
        Frame1 = new Frame(this, QStringLiteral("コース"));
        Frame2 = new Frame(this, QStringLiteral("方法"));
        // Both arrays use indexes 0 and 1 with one button per frame, so a choice in one frame
        // cannot clear the other frame's buttons.
        for (int i = 0; i < 2; ++i) {
            Option1.add(i, new OptionButton(Frame1, QString::number(i)));
            Option2.add(i, new OptionButton(Frame2, QString::number(i)));
        }
        // Only Option1's array gets a Click handler; Option1_Click receives the index of the
        // button that was selected.
        Option1.on(&OptionButton::Click, this, &PanelForm::Option1_Click);
        Text1 = new TextBox(this);
        // The second argument makes Text2 multi-line, which the CR LF checks below rely on.
        Text2 = new TextBox(this, true);
        connect(Text1, &TextBox::Change, this, [this] { ++text1Changes; });
        connect(Text1, &TextBox::KeyDown, this, [this](int& KeyCode, int) { text1Keys.append(KeyCode); });
        // KeyPress takes the character by reference: changing it changes what is typed, and zero
        // drops the key, as the "ba#" check shows.
        connect(Text1, &TextBox::KeyPress, this, [this](int& KeyAscii) {
            if (KeyAscii == 'a')
                KeyAscii = 'A';  // a screen may change what is typed
            if (KeyAscii == '#')
                KeyAscii = 0;
        });
        SysInfo1 = new SysInfo(this);
        connect(SysInfo1, &SysInfo::DisplayChanged, this, &PanelForm::SysInfo1_DisplayChanged);
    }
    void Option1_Click(int Index) { option1Clicks.append(Index); }
    // Reads the width through ScreenMetrics when the notice arrives, so the test sees the
    // overridden value and not the real screen.
    void SysInfo1_DisplayChanged() { displayWidthSeen = ScreenMetrics::GetSystemMetrics(SM_CXSCREEN); }
    // With KeyPreview on, this runs before the focused control's KeyDown, and zeroing KeyCode
    // keeps the key from reaching the control.
    void Form_KeyDown(int& KeyCode, int Shift) override
    {
        formKeys.append(KeyCode);
        lastShift = Shift;
        if (KeyCode == vbKeyF1 + 5)
            KeyCode = 0;  // F6 is the form's own key
    }

    Frame* Frame1;
    Frame* Frame2;
    ControlArray<OptionButton> Option1;
    ControlArray<OptionButton> Option2;
    TextBox* Text1;
    TextBox* Text2;
    SysInfo* SysInfo1;
    QList<int> option1Clicks;
    QList<int> text1Keys;
    QList<int> formKeys;
    // -1 marks that Form_KeyDown has not run yet.
    int lastShift = -1;
    int text1Changes = 0;
    int displayWidthSeen = 0;
};

using ControlsTest = FormsFixture;

// Setting Value to true from code runs Click every time, even when the button is already selected,
// so two calls record index 1 twice. A choice in Option2's frame leaves Option1 alone, while
// selecting Option1(0) clears Option1(1).
TEST_F(ControlsTest, OptionButtonFromCodeRunsItsClickEvenWhenAlreadySelected)
{
    PanelForm* f = Forms::get<PanelForm>();
    f->Option1(1)->setValue(true);
    f->Option1(1)->setValue(true);
    EXPECT_EQ(f->option1Clicks, (QList<int>{1, 1}));

    f->Option2(0)->setValue(true);  // another container: the first frame keeps its choice
    EXPECT_TRUE(f->Option1(1)->Value());
    f->Option1(0)->setValue(true);
    EXPECT_FALSE(f->Option1(1)->Value());
    EXPECT_TRUE(f->Option2(0)->Value());
    EXPECT_EQ(f->option1Clicks, (QList<int>{1, 1, 0}));

    f->Option1(0)->setValue(false);  // clearing runs nothing and leaves none selected
    EXPECT_FALSE(f->Option1(0)->Value());
    EXPECT_EQ(f->option1Clicks.size(), 3);
}

// Change runs only when the text really differs. Setting the same text again does not count, a
// typed key does, and clearing to empty does.
TEST_F(ControlsTest, TextBoxChangeRunsWhenCodeOrTheLearnerChangesTheText)
{
    PanelForm* f = Forms::get<PanelForm>();
    f->Show();
    f->Text1->setText(QStringLiteral("apple"));
    EXPECT_EQ(f->text1Changes, 1);
    f->Text1->setText(QStringLiteral("apple"));
    EXPECT_EQ(f->text1Changes, 1);  // same text, no change
    // The caret at 5, the end of "apple", makes the typed "s" append.
    f->Text1->setSelStart(5);
    QTest::keyClicks(f->Text1->editor(), QStringLiteral("s"));
    EXPECT_EQ(f->Text1->Text(), QStringLiteral("apples"));
    EXPECT_EQ(f->text1Changes, 2);
    f->Text1->setText({});
    EXPECT_EQ(f->text1Changes, 3);

    // Selection: SelStart and SelLength in the units the screens count, SelText replacing.
    f->Text1->setText(QStringLiteral("I have a pen"));
    f->Text1->setSelStart(2);
    f->Text1->setSelLength(4);
    EXPECT_EQ(f->Text1->SelText(), QStringLiteral("have"));
    f->Text1->setSelText(QStringLiteral("had"));
    EXPECT_EQ(f->Text1->Text(), QStringLiteral("I had a pen"));

    // A multi-line box gives its lines with CR LF, and counts the break as two in SelStart.
    f->Text2->setText(QStringLiteral("one\r\ntwo"));
    EXPECT_EQ(f->Text2->Text(), QStringLiteral("one\r\ntwo"));
    // In "one\r\ntwo" the break counts as two, so "t" is at 3 letters + CR + LF = 5, and SelStart
    // reads back 5 unchanged.
    f->Text2->setSelStart(5);
    f->Text2->setSelLength(3);
    EXPECT_EQ(f->Text2->SelText(), QStringLiteral("two"));
    EXPECT_EQ(f->Text2->SelStart(), 5);
}

// Twips are divided by twipsPerPixel and rounded to the nearest pixel. So 157/15 = 10.47 gives 10,
// 150/12 = 12.5 gives 13, and 3802.5/15 = 253.5 gives 254. Left and Width read back as pixels
// times the scale, so they come back on whole pixels.
TEST_F(ControlsTest, TwipsBecomePixelsAtTheWidgetBoundary)
{
    struct Case {
        double twipsPerPixel;
        double left, top, width, height;
        QRect pixels;
    };
    const Case cases[] = {
        {15, 150, 300, 1500, 450, QRect(10, 20, 100, 30)},
        {15, 157, 307, 1500, 450, QRect(10, 20, 100, 30)},   // rounded to the nearest pixel
        {12, 150, 300, 1500, 450, QRect(13, 25, 125, 38)},   // 120 dpi: edges at 12.5 and 62.5 px round up
        {15, 0, 0, 3802.5, 2535, QRect(0, 0, 254, 169)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.twipsPerPixel);
        // The fixture's screen is changed and installed before the form is fetched, so each case's
        // form converts at that case's scale.
        screen.twipsPerPixelX = screen.twipsPerPixelY = c.twipsPerPixel;
        ScreenMetrics::overrideForTests(screen);
        PanelForm* f = Forms::get<PanelForm>();
        f->Text1->Move(c.left, c.top, c.width, c.height);
        EXPECT_EQ(f->Text1->geometry(), c.pixels);
        EXPECT_DOUBLE_EQ(f->Text1->Left(), c.pixels.x() * c.twipsPerPixel);
        EXPECT_DOUBLE_EQ(f->Text1->Width(), c.pixels.width() * c.twipsPerPixel);
        // The form is unloaded and pending events settled before the next case fetches the form
        // again under a new scale.
        Forms::Unload(f);
        settle();
    }
}

// Top 150 twips is 10 pixels at 15 twips per pixel, measured from below the menu bar. So the
// widget's y is 10 plus the bar height while Top still reads 150, and ScaleHeight leaves the bar
// out as well.
TEST_F(ControlsTest, ControlsOfAFormWithAMenuSitBelowTheMenuBar)
{
    PanelForm* f = Forms::get<PanelForm>();
    f->Move(0, 0, 9000, 6000);
    f->Text1->Move(150, 150, 1500, 300);
    auto* Menu1 = new Menu(f, QStringLiteral("ファイル(&F)"));
    auto* Menu2 = new Menu(Menu1, QStringLiteral("印刷"));
    int printClicks = 0;
    QObject::connect(Menu2, &Menu::Click, [&] { ++printClicks; });
    // Triggering the action runs Click without toggling Checked, and once the menu is disabled a
    // trigger runs nothing.
    Menu2->setChecked(true);
    Menu2->action()->trigger();
    EXPECT_EQ(printClicks, 1);
    EXPECT_TRUE(Menu2->Checked());  // the check mark changes only when the handler sets it
    Menu2->setEnabled(false);
    Menu2->action()->trigger();
    EXPECT_EQ(printClicks, 1);
    // The form is shown before the menu bar's height is read, and the assert requires that height
    // to be nonzero.
    f->Show();
    const int bar = f->menuBar()->height();
    ASSERT_GT(bar, 0);
    EXPECT_EQ(f->Text1->y(), 10 + bar);
    EXPECT_DOUBLE_EQ(f->Text1->Top(), 150);
    EXPECT_DOUBLE_EQ(f->ScaleHeight(), (f->height() - bar) * 15.0);
}

// With KeyPreview on, each key reaches the form's KeyDown exactly once before the box.
// Shift+Return gives Shift then Return to both, and Shift is reported as vbShiftMask.
TEST_F(ControlsTest, KeyPreviewRunsTheFormsKeyDownOnceBeforeTheControls)
{
    PanelForm* f = Forms::get<PanelForm>();
    f->Show();
    f->setKeyPreview(true);
    f->Text1->SetFocus();
    QWidget* editor = f->Text1->editor();

    QTest::keyClick(editor, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(f->formKeys, (QList<int>{vbKeyShift, vbKeyReturn}));
    EXPECT_EQ(f->lastShift, vbShiftMask);
    EXPECT_EQ(f->text1Keys, (QList<int>{vbKeyShift, vbKeyReturn}));
    f->formKeys.clear();
    f->text1Keys.clear();

    QTest::keyClick(editor, Qt::Key_F6);  // consumed by the form: the box never sees it
    QTest::keyClick(editor, Qt::Key_F7);  // passed on: the box ignores it and the form must not see it twice
    // F6 appears only in the form's list because Form_KeyDown zeroed it, while F7 appears once in
    // each list.
    EXPECT_EQ(f->formKeys, (QList<int>{vbKeyF1 + 5, vbKeyF1 + 6}));
    EXPECT_EQ(f->text1Keys, (QList<int>{vbKeyF1 + 6}));

    QTest::keyClicks(editor, QStringLiteral("ba#"));
    EXPECT_EQ(f->Text1->Text(), QStringLiteral("bA"));  // changed by KeyPress; "#" dropped

    // With KeyPreview off, F6 never reaches Form_KeyDown, so nothing zeroes it and the box's
    // KeyDown sees it.
    f->setKeyPreview(false);
    const qsizetype formKeysBefore = f->formKeys.size();
    QTest::keyClick(editor, Qt::Key_F6);
    EXPECT_EQ(f->formKeys.size(), formKeysBefore);
    EXPECT_EQ(f->text1Keys.last(), vbKeyF1 + 5);
}

// The code comes from the physical key, not the shifted character. Shift+0 gives '0' whether the
// layout types ")" or "~", and scan code 48 gives 222 with a quote but ':' with a colon. Without a
// scan code the Qt key is used, and a letter reports its capital.
TEST(KeyCodes, PhysicalKeysReportTheirCodeWhateverShiftMakesOfThem)
{
    struct Case {
        const char* what;
        Qt::Key key;
        quint32 scanCode;  // XKB key code, 0 where the window system gives none
        const char* text;
        int code;
    };
    const Case cases[] = {
        {"Shift+0 on a US layout", Qt::Key_ParenRight, 19, ")", '0'},
        {"Shift+0 on a Japanese layout", Qt::Key_AsciiTilde, 19, "~", '0'},
        {"Shift+1", Qt::Key_Exclam, 10, "!", '1'},
        {"the ^ ~ key of a Japanese layout", Qt::Key_AsciiTilde, 21, "~", 222},
        {"the ' \" key of a US layout", Qt::Key_QuoteDbl, 48, "\"", 222},
        {"the : * key of a Japanese layout", Qt::Key_Colon, 48, ":", ':'},
        {"no scan code", Qt::Key_ParenRight, 0, ")", ')'},
        {"a letter", Qt::Key_A, 38, "a", 'A'},
    };
    for (const Case& c : cases) {
        // Each event carries Shift, the case's scan code as the native scan code, and the text the
        // layout produced.
        const QKeyEvent e(QEvent::KeyPress, c.key, Qt::ShiftModifier, c.scanCode, 0, 0, QString::fromLatin1(c.text));
        EXPECT_EQ(vbKeyCode(&e), c.code) << c.what;
    }
}

// A new box starts at imeNoControl. imeDisable switches off Qt's input-method attribute on the
// editor, and imeNoControl switches it back on.
TEST_F(ControlsTest, TextBoxInputMethodCanBeSwitchedOff)
{
    PanelForm* f = Forms::get<PanelForm>();
    EXPECT_EQ(f->Text1->IMEMode(), imeNoControl);
    f->Text1->setIMEMode(imeDisable);
    EXPECT_FALSE(f->Text1->editor()->testAttribute(Qt::WA_InputMethodEnabled));
    f->Text1->setIMEMode(imeNoControl);
    EXPECT_TRUE(f->Text1->editor()->testAttribute(Qt::WA_InputMethodEnabled));
}

// The notice reaches the loaded form's SysInfo, whose handler reads the overridden width of 800.
TEST_F(ControlsTest, DisplayChangeReachesEveryLoadedForm)
{
    PanelForm* f = Forms::get<PanelForm>();
    screen.width = 800;
    ScreenMetrics::overrideForTests(screen);
    SysInfo::notifyDisplayChanged();
    EXPECT_EQ(f->displayWidthSeen, 800);

    Forms::Unload(f);
    settle();
    // This second notice runs with no form loaded, and the test only needs it to complete.
    SysInfo::notifyDisplayChanged();  // an unloaded form's handler is gone with it
}

// Setting a CommandButton's Value to true runs Click with its index. Indexing past the array gives
// nullptr, and UBound is the highest index, 3.
TEST_F(ControlsTest, ButtonsChecksListsAndSpinnersFromCode)
{
    PanelForm* f = Forms::get<PanelForm>();
    ControlArray<CommandButton> Command1;
    QList<int> pressed;
    for (int i = 0; i < 3; ++i)
        Command1.add(i, new CommandButton(f, QStringLiteral("F%1").arg(i + 1)));
    // on() attaches the handler to the array as a whole, so a button added later is connected too.
    Command1.on(&CommandButton::Click, f, [&](int Index) { pressed.append(Index); });
    Command1(2)->setValue(true);
    Command1.add(3, new CommandButton(f));  // loaded later, still reaches the handler
    Command1(3)->setValue(true);
    EXPECT_EQ(pressed, (QList<int>{2, 3}));
    EXPECT_EQ(Command1(9), nullptr);
    EXPECT_EQ(Command1.UBound(), 3);

    // Events with by-reference arguments reach the array's handler, which can change them.
    ControlArray<TextBox> Text3;
    Text3.add(0, new TextBox(f));
    Text3.add(1, new TextBox(f));
    QList<int> keyIndexes;
    f->Show();  // keys reach only a screen on the display
    // The array's handler gets the index first and KeyAscii by reference; zeroing it keeps the "x"
    // out of Text3(1).
    Text3.on(&TextBox::KeyPress, f, [&](int Index, int& KeyAscii) {
        keyIndexes.append(Index);
        KeyAscii = 0;
    });
    QTest::keyClicks(Text3(1)->editor(), QStringLiteral("x"));
    EXPECT_EQ(keyIndexes, (QList<int>{1}));
    EXPECT_TRUE(Text3(1)->Text().isEmpty());

    auto* Check1 = new CheckBox(f);
    int checkClicks = 0;
    QObject::connect(Check1, &CheckBox::Click, [&] { ++checkClicks; });
    // Check box Click runs only when the value changes, so the second vbChecked adds nothing.
    Check1->setValue(vbChecked);
    Check1->setValue(vbChecked);
    EXPECT_EQ(checkClicks, 1);

    auto* Combo1 = new ComboBox(f);
    int comboClicks = 0;
    QObject::connect(Combo1, &ComboBox::Click, [&] { ++comboClicks; });
    Combo1->AddItem(QStringLiteral("中学"));
    Combo1->AddItem(QStringLiteral("高校"));
    EXPECT_EQ(Combo1->ListIndex(), -1);  // adding selects nothing
    EXPECT_EQ(comboClicks, 0);
    // Choosing an index from code runs Click once and sets Text. List past the last item gives an
    // empty string.
    Combo1->setListIndex(1);
    EXPECT_EQ(Combo1->Text(), QStringLiteral("高校"));
    EXPECT_EQ(comboClicks, 1);
    EXPECT_EQ(Combo1->List(5), QString());

    auto* buddy = new TextBox(f);
    auto* UpDown1 = new UpDown(f);
    // With Max 2, each of three presses raises UpClick but Value stops at 2. The buddy box shows
    // the value as text.
    UpDown1->setMin(0);
    UpDown1->setMax(2);
    UpDown1->setBuddy(buddy);
    int ups = 0;
    QObject::connect(UpDown1, &UpDown::UpClick, [&] { ++ups; });
    for (int i = 0; i < 3; ++i)
        UpDown1->pressUp();
    EXPECT_EQ(ups, 3);
    EXPECT_EQ(UpDown1->Value(), 2);  // held at Max
    EXPECT_EQ(buddy->Text(), QStringLiteral("2"));

    // The bar starts with 2 panels and Panels is 1-based. Addressing panel 3 makes it exist, so
    // PanelCount becomes 3.
    auto* StatusBar1 = new StatusBar(f, 2);
    StatusBar1->Panels(3).setText(QStringLiteral("経過 00:05"));
    EXPECT_EQ(StatusBar1->PanelCount(), 3);
    EXPECT_EQ(StatusBar1->Panels(3).Text(), QStringLiteral("経過 00:05"));

    auto* TabStrip1 = new TabStrip(f);
    int tabClicks = 0;
    QObject::connect(TabStrip1, &TabStrip::Click, [&] { ++tabClicks; });
    TabStrip1->AddTab(QStringLiteral("記憶"));
    TabStrip1->AddTab(QStringLiteral("時間"));
    // Tab indexes are 1-based, so 2 is the second tab added, and selecting it from code runs Click
    // once.
    TabStrip1->setSelectedIndex(2);
    EXPECT_EQ(TabStrip1->SelectedIndex(), 2);
    EXPECT_EQ(tabClicks, 1);
}

// In pixel scale the drawing from (0,0) to (9,9) colours pixel (5,5), and it survives the box
// shrinking and growing again. Print returns CurrentX to 0 and moves CurrentY down a line, and Cls
// clears both the drawing and the position.
TEST_F(ControlsTest, PictureBoxKeepsWhatWasDrawnAndPrintsDownTheLines)
{
    PanelForm* f = Forms::get<PanelForm>();
    auto* Picture1 = new PictureBox(f);
    Picture1->Move(0, 0, 3000, 1500);
    Picture1->setScaleMode(vbPixels);
    Picture1->Line(0, 0, 9, 9, Qt::red, true, true);
    EXPECT_EQ(Picture1->Image().toImage().pixelColor(5, 5), QColor(Qt::red));
    Picture1->Move(0, 0, 1500, 750);  // a smaller box keeps the drawing for when it grows again
    Picture1->Move(0, 0, 3000, 1500);
    EXPECT_EQ(Picture1->Image().toImage().pixelColor(5, 5), QColor(Qt::red));

    Picture1->Print(QStringLiteral("一行目"));
    EXPECT_DOUBLE_EQ(Picture1->CurrentX(), 0);
    EXPECT_GT(Picture1->CurrentY(), 9);
    Picture1->Cls();
    EXPECT_DOUBLE_EQ(Picture1->CurrentY(), 0);
    EXPECT_NE(Picture1->Image().toImage().pixelColor(5, 5), QColor(Qt::red));
}

// Font and position set through surface() show in the PictureBox's own properties, so both share
// one state. A Line at 1500 twips lands on pixel row 100 and leaves CurrentY at its end point.
TEST_F(ControlsTest, PictureBoxIsADrawingSurfaceWithItsOwnFontAndPosition)
{
    PanelForm* f = Forms::get<PanelForm>();
    auto* Picture1 = new PictureBox(f);
    Picture1->Move(0, 0, 6000, 3000);
    DrawingSurface& surface = Picture1->surface();
    surface.setFontName(QStringLiteral("ＭＳ ゴシック"));
    surface.setFontSize(12);
    surface.setFontUnderline(true);
    EXPECT_EQ(Picture1->FontName(), QStringLiteral("ＭＳ ゴシック"));
    EXPECT_EQ(Picture1->FontSize(), 12);
    EXPECT_TRUE(Picture1->FontUnderline());
    surface.setFontUnderline(false);

    Picture1->setCurrentX(300);
    Picture1->setCurrentY(150);
    EXPECT_EQ(std::pair(surface.CurrentX, surface.CurrentY), std::pair(300.0, 150.0));
    const double width = surface.TextWidth(QStringLiteral("テスト"));
    EXPECT_EQ(width, Picture1->TextWidth(QStringLiteral("テスト")));
    // The false ends this Print without a line break, so CurrentX grows by exactly TextWidth.
    surface.Print(QStringLiteral("テスト"), false);
    EXPECT_DOUBLE_EQ(Picture1->CurrentX(), 300 + width);
    surface.Line(0, 1500, 6000, 1500);
    EXPECT_EQ(Picture1->Image().toImage().pixelColor(200, 100), QColor(Qt::black));
    EXPECT_EQ(Picture1->CurrentY(), 1500);
}

// Pixel positions arrive in twips: (10,4) and (20,4) become (150,60) and (300,60) at 15 twips per
// pixel. Only the left press and release make a Click; the lone right-button release gives MouseUp
// and nothing more.
TEST_F(ControlsTest, MouseEventsGiveTheButtonShiftAndPositionInTwips)
{
    PanelForm* f = Forms::get<PanelForm>();
    auto* Label7 = new Label(f, QStringLiteral("|"));
    Label7->Move(0, 0, 1500, 1500);
    QList<QList<double>> seen;
    int clicks = 0;
    QObject::connect(Label7, &Label::MouseDown, [&](int b, int s, double x, double y) { seen.append({1, double(b), double(s), x, y}); });
    QObject::connect(Label7, &Label::MouseUp, [&](int b, int s, double x, double y) { seen.append({2, double(b), double(s), x, y}); });
    QObject::connect(Label7, &Label::Click, [&] { ++clicks; });
    QTest::mousePress(Label7, Qt::LeftButton, Qt::ShiftModifier, QPoint(10, 4));
    QTest::mouseRelease(Label7, Qt::LeftButton, Qt::ShiftModifier, QPoint(20, 4));
    QTest::mouseRelease(Label7, Qt::RightButton, {}, QPoint(20, 4));
    const QList<QList<double>> expected = {{1, vbLeftButton, vbShiftMask, 150, 60},
                                           {2, vbLeftButton, vbShiftMask, 300, 60},
                                           {2, vbRightButton, 0, 300, 60}};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(clicks, 1);  // the right button does not click
}

// The override gives, in order, screen width, height, full-screen height, maximized height and two
// twips-per-pixel values. An unknown index such as 5 gives 0.
TEST(ScreenMetricsTest, SystemMetricsByIndexFromTheInstalledValues)
{
    ScreenMetrics::overrideForTests({1024, 768, 705, 746, 15, 15});
    EXPECT_EQ(ScreenMetrics::GetSystemMetrics(SM_CXSCREEN), 1024);
    EXPECT_EQ(ScreenMetrics::GetSystemMetrics(SM_CYSCREEN), 768);
    EXPECT_EQ(ScreenMetrics::GetSystemMetrics(SM_CYFULLSCREEN), 705);
    EXPECT_EQ(ScreenMetrics::GetSystemMetrics(SM_CYMAXIMIZED), 746);
    EXPECT_EQ(ScreenMetrics::GetSystemMetrics(5), 0);
    // After clearOverride the values come from the real screen, so only ranges and order are
    // checked.
    ScreenMetrics::clearOverride();
    // The real screen: plausible values, the maximized height above the full-screen one.
    EXPECT_GT(ScreenMetrics::GetSystemMetrics(SM_CXSCREEN), 0);
    EXPECT_GT(ScreenMetrics::GetSystemMetrics(SM_CYMAXIMIZED), ScreenMetrics::GetSystemMetrics(SM_CYFULLSCREEN));
    EXPECT_GT(ScreenMetrics::TwipsPerPixelX(), 0);
}

}  // namespace
