// The test-sheet maker's controls, its loading with the database it reads, and the choice handlers.
#include "sheets/LEXATest.h"

#include "platform/ScreenMetrics.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/files/ProgramPaths.h"
#include "platform/forms/Forms.h"
#include "platform/text/VbText.h"
#include "sheets/LEXATestProgress.h"
#include "sheets/TestCandidates.h"
#include "statistics/LEXAstate.h"
#include "study/database/StudyDb.h"
#include "study/state/SessionData.h"

#include <QFileInfo>
#include <QSignalBlocker>
#include <algorithm>

using namespace platform;

namespace {

// Each button's index is its caption's position, so the first caption is index 0, which the click
// handlers get as Index.
void addOptions(ControlArray<OptionButton>& array, QWidget* parent, const QStringList& captions)
{
    for (int i = 0; i < captions.size(); ++i)
        array.add(i, new OptionButton(parent, captions.at(i)));
}

// The range 0 to 10 matches the clamp in levelOf and the defaults of 0 and 10 that Form_Load
// writes into the two boxes.
UpDown* levelUpDown(QWidget* parent, TextBox* buddy, int value)
{
    auto* u = new UpDown(parent);
    u->setMin(0);
    u->setMax(10);
    u->setIncrement(1);
    u->setValue(value);
    u->setBuddy(buddy);
    return u;
}

// A level box's value as the window keeps it: its number, held within 0 to 10.
int levelOf(const QString& text) { return int(std::clamp(Val(text), 0.0, 10.0)); }

}  // namespace

LEXATest::LEXATest()
{
    // The controls must exist before connectHandlers connects their signals; the database is
    // opened only later, in Form_Load.
    buildControls();
    connectHandlers();
}

LEXATest::~LEXATest() = default;

void LEXATest::buildControls()
{
    setCaption(QStringLiteral("Lumora テスト問題作成　印刷"));
    // The window's font, which the controls without a font of their own take.
    QFont windowFont(QStringLiteral("ＭＳ Ｐゴシック"));
    windowFont.setPointSizeF(9);
    setFont(windowFont);

    Frame2 = new Frame(this, QStringLiteral("中学高校"));
    Frame5 = new Frame(this, QStringLiteral("記憶状態"));
    Frame3 = new Frame(this, QStringLiteral("レベル指定"));
    Frame1 = new Frame(this, QStringLiteral("出題範囲"));
    addOptions(Option2, Frame2, {QStringLiteral("中学"), QStringLiteral("高校")});
    addOptions(Option4, Frame5,
               {QStringLiteral("すべて"), QStringLiteral("全然"), QStringLiteral("うろ"), QStringLiteral("全然とうろ"),
                QStringLiteral("完全"), QStringLiteral("完全とうろ")});
    addOptions(Option3, Frame3, {QStringLiteral("レベルを指定しない"), QStringLiteral("レベルを指定する")});
    Text2 = new TextBox(Frame3);
    Label1 = new Label(Frame3, QStringLiteral("～"));
    Text3 = new TextBox(Frame3);
    UpDown1 = levelUpDown(Frame3, Text2, 0);
    UpDown2 = levelUpDown(Frame3, Text3, 10);
    addOptions(Option1, Frame1,
               {QStringLiteral("単語のみ"), QStringLiteral("熟語のみ"), QStringLiteral("単語と熟語"),
                QStringLiteral("文・問題"), QStringLiteral("レッスンファイルを指定")});
    Text1 = new TextBox(Frame1);
    Text1->setLocked(true);

    // Design sizes that the panel layout leaves alone.
    for (int i = 0; i < 2; ++i)
        Option2(i)->Move(0, 0, 800, 255);
    for (int i = 0; i < 6; ++i)
        Option4(i)->Move(0, 0, 850, 255);
    Option3(0)->Move(0, 0, 1800, 255);
    Option3(1)->Move(0, 0, 1800, 255);
    for (int i = 0; i < 5; ++i)
        Option1(i)->Move(0, 0, 1000, 255);
    Text2->Move(0, 0, 300, 270);
    Text3->Move(0, 0, 300, 270);
    // Only the up-downs change the levels: a paste (the middle button's too) or a drop is refused as
    // typing is.
    for (TextBox* box : {Text2, Text3}) {
        box->setAlignment(vbCenter);
        box->setLocked(true);
    }
    Label1->Move(0, 0, 195, 255);

    Command1 = new CommandButton(this, QStringLiteral("テスト問題作成・プレビュー"));
    Command2 = new CommandButton(this, QStringLiteral("印刷"));
    Command3 = new CommandButton(this, QStringLiteral("閉じる"));
    // The buttons take a font of their own at 9.75 points, larger than the window's 9-point font.
    for (CommandButton* b : {Command1, Command2, Command3}) {
        b->setFontName(QStringLiteral("ＭＳ Ｐゴシック"));
        b->setFontSize(9.75);
    }
    Label2 = new Label(this);

    HScroll1 = new HScrollBar(this);
    VScroll1 = new VScrollBar(this);
    Picture2 = new PictureBox(this);
    // Picture1 sits inside the grey Picture2; Form_Load sizes it to 12474 by 567 × 29.7 twips,
    // that is 22 by 29.7 cm at 567 twips to the centimetre.
    Picture2->setBackColor(QColor(128, 128, 128));
    Picture1 = new PictureBox(Picture2);
    Picture1->setBackColor(QColor(255, 255, 255));
    Picture1->setForeColor(QColor(0, 0, 0));
}

void LEXATest::connectHandlers()
{
    // A control array passes the clicked button's index to the handler.
    Option2.on(&OptionButton::Click, this, &LEXATest::Option2_Click);
    Option1.on(&OptionButton::Click, this, &LEXATest::Option1_Click);
    Option3.on(&OptionButton::Click, this, &LEXATest::Option3_Click);
    Option4.on(&OptionButton::Click, this, &LEXATest::Option4_Click);
    connect(Text2, &TextBox::Change, this, &LEXATest::Text2_Change);
    connect(Text3, &TextBox::Change, this, &LEXATest::Text3_Change);
    connect(Text2, &TextBox::KeyPress, this, &LEXATest::Text2_KeyPress);
    connect(Text3, &TextBox::KeyPress, this, &LEXATest::Text3_KeyPress);
    connect(Text1, &TextBox::Click, this, &LEXATest::Text1_Click);
    connect(Command1, &CommandButton::Click, this, &LEXATest::Command1_Click);
    connect(Command2, &CommandButton::Click, this, &LEXATest::Command2_Click);
    connect(Command3, &CommandButton::Click, this, &LEXATest::Command3_Click);
    connect(HScroll1, &ScrollBar::Change, this, &LEXATest::HScroll1_Change);
    connect(VScroll1, &ScrollBar::Change, this, &LEXATest::VScroll1_Change);
}

int LEXATest::tstCount() const { return int(testSheetCarryOver.candidates.size()); }

void LEXATest::Form_Load()
{
    Show(vbModeless);
    Picture1->Move(0, 0, 12474, 567 * 29.7);
    placeWindow();
    Label2->setCaption({});
    Text1->setText({});
    Text2->setText(QStringLiteral("0"));
    Text3->setText(QStringLiteral("10"));
    layoutSettingsPanel();
    tstBusy = false;
    tstLevelFrom = 0;
    tstLevelTo = 10;
    // -1 stands for no range chosen yet; restoreRange reselects nothing for it.
    tstRange = -1;
    Option4(0)->setValue(true);
    Option3(0)->setValue(true);

    // The session's default database is used when it is a file; otherwise the user is asked for
    // one, and only a chosen path is added to the caption.
    tstDbPath = sessionData.dbFilePathDefault;
    if (QFileInfo(tstDbPath).isFile()) {
        openTables(tstDbPath);
    } else {
        const QString chosen = dialogs().OpenFile(QStringLiteral("Lexaxxx.mdbデータベースの指定"),
                                                  ProgramPaths::programFolder(),
                                                  QStringLiteral("Lexaxxx.mdbデータベース (*.mdb LexaDB*)"));
        if (chosen.isEmpty()) {
            // Without a database there is nothing to draw from: only this window closes.
            Forms::Unload(this);
            return;
        }
        tstDbPath = chosen;
        setCaption(Caption() + QStringLiteral("  ") + chosen);
        openTables(chosen);
    }
    // These choices are made only after openTables, so the Click that setValue(true) raises, as
    // Text1_Click relies on, finds tablesOpen set and opens the course tables; when opening
    // failed, Option2_Click returns early and both command buttons stay disabled.
    Option2(1)->setValue(true);
    Option1(2)->setValue(true);
}

void LEXATest::placeWindow()
{
    // A screen 600 pixels high gets 90% of the height, any other 80%.
    const bool screen600 = ScreenMetrics::GetSystemMetrics(SM_CYSCREEN) == 600;
    double outerHeight = ScreenMetrics::GetSystemMetrics(SM_CYSCREEN) * ScreenMetrics::TwipsPerPixelY();
    double top = 0;
    // With the statistics window loaded, its height is used, and the top lands below its title and
    // border: Top 0, Height 9000, ScaleHeight 8500 gives top 500.
    if (Forms::isLoaded<LEXAstate>()) {
        LEXAstate* statistics = Forms::get<LEXAstate>();
        outerHeight = statistics->Height();
        top = statistics->Top() + statistics->Height() - statistics->ScaleHeight();
    }
    setHeight(outerHeight * (screen600 ? 0.9 : 0.8));
    setWidth(12000);
    VScroll1->setSmallChange(300);
    HScroll1->setSmallChange(300);
    const double screenWidth = ScreenMetrics::TwipsPerPixelX() * ScreenMetrics::GetSystemMetrics(SM_CXSCREEN);
    // Centred in twips: at 15 twips a pixel, a 1024-pixel screen is 15360 wide, so the 12000-wide
    // window starts at 1680.
    Move((screenWidth - Width()) / 2, top);
}

bool LEXATest::openTables(const QString& path)
{
    // Cleared first, so a failed open leaves neither the old database nor enabled buttons.
    tablesOpen = false;
    dbLumora.reset();
    int errNo = 0;
    openPersonalDb(path, dbLumora, errNo);
    // The error number is kept in the session whatever the outcome.
    sessionData.dbErrNo = errNo;
    if (!dbLumora) {
        dialogs().MsgBox(QStringLiteral("学習データベース ") + path + QStringLiteral(" を開けません。（エラー番号 ")
                             + QString::number(errNo) + QStringLiteral("）\nテスト問題は作成できません。"),
                         mb::OKOnly | mb::Exclamation);
    } else {
        // All three tables must exist; at the first one missing, the database is closed and
        // dropped, so the step below is skipped.
        for (const QString& table : {BDIC, JTDIC, STDIC}) {
            if (!dbLumora->hasTable(table)) {
                dialogs().MsgBox(QStringLiteral("学習データベース ") + path + QStringLiteral(" に表 ") + table
                                     + QStringLiteral(" がありません。\nテスト問題は作成できません。"),
                                 mb::OKOnly | mb::Exclamation);
                dbLumora->Close();
                dbLumora.reset();
                break;
            }
        }
    }
    if (dbLumora) {
        testrsBDIC = dbLumora->OpenRecordset(BDIC);
        // tablesOpen holds only when BDIC opens and takes its index; both command buttons follow
        // it.
        tablesOpen = testrsBDIC && testrsBDIC->setIndex(fld文番);
    }
    Command1->setEnabled(tablesOpen);
    Command2->setEnabled(tablesOpen);
    return tablesOpen;
}

void LEXATest::Form_Unload(int& Cancel)
{
    (void)Cancel;
    // The progress window is closed first, and the recordsets are dropped before the database is
    // closed.
    Forms::Unload<LEXATestProgress>();
    Testrs1st.reset();
    Testrs2nd.reset();
    testrsBDIC.reset();
    if (dbLumora)
        dbLumora->Close();
    dbLumora.reset();
    tablesOpen = false;
}

void LEXATest::Option2_Click(int Index)
{
    tstCourse = Index == 0 ? QStringLiteral("中学") : QStringLiteral("高校");
    tst中学高校 = courseLabel(Index);
    if (!tablesOpen)
        return;
    // The chosen course's table comes first: index 0 opens JTDIC then STDIC, index 1 the reverse.
    Testrs1st = dbLumora->OpenRecordset(Index == 0 ? JTDIC : STDIC);
    Testrs2nd = dbLumora->OpenRecordset(Index == 0 ? STDIC : JTDIC);
    // Short-circuiting means a recordset that failed to open is never given an index.
    const bool open = Testrs1st && Testrs2nd && Testrs1st->setIndex(fld英語) && Testrs2nd->setIndex(fld英語);
    tablesOpen = open;
    Command1->setEnabled(open);
    Command2->setEnabled(open);
}

void LEXATest::Option3_Click(int Index)
{
    // Index 1 turns the level range on; index 0 sets the full range 0 to 10 without touching the
    // boxes' text.
    const bool on = Index == 1;
    tstレベル指定 = on ? levelLabelOn : levelLabelOff;
    for (QWidget* w : std::initializer_list<QWidget*>{Text2, Text3, UpDown1, UpDown2})
        w->setEnabled(on);
    if (on) {
        tstLevelFrom = int(Val(Text2->Text()));
        tstLevelTo = int(Val(Text3->Text()));
    } else {
        tstLevelFrom = 0;
        tstLevelTo = 10;
    }
}

void LEXATest::Option4_Click(int Index)
{
    tstMemory = Index;
    記憶状態S = memoryLabel(Index);
}

// levelOf clamps the number: 12 is kept as 10, -3 as 0.
void LEXATest::Text2_Change() { tstLevelFrom = levelOf(Text2->Text()); }

void LEXATest::Text3_Change() { tstLevelTo = levelOf(Text3->Text()); }

// Zeroing the key drops every typed character, so the boxes change only through the up-downs.
void LEXATest::Text2_KeyPress(int& KeyAscii) { KeyAscii = 0; }

void LEXATest::Text3_KeyPress(int& KeyAscii) { KeyAscii = 0; }

// Clicking the locked path box means choosing the lesson file; when that option is already set,
// setting it again would raise no Click, so the handler is called directly to ask for a file
// again.
void LEXATest::Text1_Click()
{
    if (Option1(4)->Value())
        Option1_Click(4);
    else
        Option1(4)->setValue(true);
}

void LEXATest::Option1_Click(int Index)
{
    // The previous range and path are kept so that an unreadable lesson file can put them back.
    const int previous = tstRange;
    const QString previousLessonPath = testSheetCarryOver.tstLessonPath;
    tstRange = Index;
    tstRangeBusy = true;
    // For the fixed ranges, the level controls follow the level option.
    const bool levelOn = !Option3(0)->Value();
    for (QWidget* w : std::initializer_list<QWidget*>{Text2, Text3, UpDown1, UpDown2})
        w->setEnabled(levelOn);
    // Indexes 0 to 3 are fixed ranges that need no file.
    if (Index <= 3) {
        単熟文レ = rangeLabel(Index);
        Option3(0)->setEnabled(true);
        Option3(1)->setEnabled(true);
        tstRangeBusy = false;
        return;
    }

    // A lesson file takes no level choice, so the level range goes back to 0 to 10.
    for (QWidget* w : std::initializer_list<QWidget*>{Option3(0), Option3(1), Text2, Text3, UpDown1, UpDown2})
        w->setEnabled(false);
    tstレベル指定 = levelLabelOff;
    tstLevelFrom = 0;
    tstLevelTo = 10;
    const QString chosen = dialogs().OpenFile(QStringLiteral("レッスンファイルの指定"), ProgramPaths::programFolder(),
                                              QStringLiteral("レッスンファイル (*.lxa *.txt)"));
    // No file: the range stays on the lesson file, and nothing is drawn until a file or another range
    // is chosen.
    if (chosen.isEmpty())
        return;
    testSheetCarryOver.tstLessonPath = chosen;
    // Done keeps the new file; Stopped touches nothing more; Unreadable puts back the range and
    // file from before.
    switch (loadLessonCandidates()) {
    case LoadOutcome::Done:
        break;
    case LoadOutcome::Stopped:
        return;  // the window closed meanwhile
    case LoadOutcome::Unreadable:
        restoreRange(previous, previousLessonPath);
        break;
    }
}

void LEXATest::restoreRange(int previous, const QString& previousLessonPath)
{
    tstRangeBusy = false;
    tstRange = previous;
    testSheetCarryOver.tstLessonPath = previousLessonPath;
    // For 0 to 3, setValue raises that option's Click again, which resets the label and the level
    // controls; -1 reselects nothing.
    if (previous >= 0 && previous <= 3) {
        Option1(previous)->setValue(true);
    } else if (previous == 4) {
        // Back to the lesson file read before, without asking for a file again.
        {
            // Blocking the signal keeps the check from running Option1_Click and opening the file
            // dialog again.
            const QSignalBlocker quiet(Option1(4));
            Option1(4)->setChecked(true);
        }
        単熟文レ = lessonRangeLabel;
    }
}

void LEXATest::Command1_Click() { selectTestItems(); }

void LEXATest::Command3_Click() { Forms::Unload(this); }

QString LEXATest::conditionSummary() const
{
    // The course, level, memory and range labels are joined with "、", each as its option's last
    // Click left it.
    return tst中学高校 + QStringLiteral("、") + tstレベル指定 + QStringLiteral("、") + 記憶状態S + QStringLiteral("、")
        + 単熟文レ;
}
