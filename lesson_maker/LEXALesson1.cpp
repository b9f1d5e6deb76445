// The lesson-file maker's controls, its start-up (help texts, grids, the standard learner's database
// and the headword index) and its closing.
#include "lesson_maker/LEXALesson1.h"

#include "platform/ErrorState.h"
#include "platform/db/Database.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/files/Cp932.h"
#include "platform/files/ProgramPaths.h"
#include "platform/forms/Forms.h"
#include "platform/text/VbText.h"
#include "startup/AllocationFile.h"
#include "study/database/StudyDb.h"
#include "study/items/AnswerBox.h"

#include <QFileInfo>

using namespace platform;

namespace {

const QString crlf = QStringLiteral("\r\n");

const QString scanHelpText =
    QStringLiteral("　レッスンファイルを作成する方法として、学習したい本をスキャナで読込んでOCR機能で英語のテキスト形式に変換して、それを利用する方法があります。")
    + crlf
    + QStringLiteral("ここには、レッスンファイルの元になるテキストデータを読み込みます。メニューの「スキャンデータ読込み」を使用するか、元ファイルを別ソフトで開いて、コピー＆貼付けで、ここに表示します。")
    + crlf
    + QStringLiteral("　ここの英語のうち、レッスンファイルに入れる単語（スペースを含まない英文字列）をクリックしたり、")
    + QStringLiteral("スペースを含む熟語はマウスで文字列を選択（左ボタンを押したままマウスを動かす）することでレッスンファイルに入れることができます。")
    + crlf
    + QStringLiteral("選択された文字列はデータベース内で検索され、見つかれば、画面右の表に表示されますので、それをクリックすることでレッスンファイルに追加することができます。")
    + QStringLiteral("これをクリックしてみてください。→ rich ") + crlf
    + QStringLiteral("　ここに表示された内容はキー入力によって変更できます。　変更後の内容は、メニュー「スキャンデータ上書き保存」で保存することもできます。終了時には名前をつけて保存することもできます。");

const QString entryHelpText = QStringLiteral("ここに入力された英語はデータベースにあればレッスンファイルに追加されます。") + crlf
    + QStringLiteral("先頭に * をつけるとコメントとして追加されます。");

const QStringList gridHelpTexts{QStringLiteral("ここに表示された英語を"), QStringLiteral("クリックすると、その英語が"),
                                QStringLiteral("レッスンファイルに"), QStringLiteral("追加されます。")};

}  // namespace

// A size of zero or below leaves the message line's current font size unchanged, so callers pass a
// size only when the line should switch to it.
void LEXALesson1::showMessage(const QString& text, double fontSize)
{
    Text3->setText(text);
    if (fontSize > 0)
        Text3->setFontSize(fontSize);
}

// Returns true only when the learner answers Yes. The message puts the path on a line of its own
// between the warning and the question.
bool LEXALesson1::confirmEmptyingOverwrite(const QString& what, const QString& path)
{
    return dialogs().MsgBox(what + QStringLiteral("このまま上書き保存すると、") + crlf + path + crlf
                                + QStringLiteral("の内容は失われます。上書きしますか。"),
                            mb::YesNo | mb::Question | mb::DefaultButton2)
        == mb::Yes;
}

// The length check runs before the full comparison, so a long scan text is rejected without
// comparing it character by character.
bool LEXALesson1::paneHoldsOnlyHelpText() const
{
    return RichTextBox1->textLength() == scanHelpText.size() && RichTextBox1->Text() == scanHelpText;
}

// With no scan path the caption is just "スキャンデータ". Otherwise a full-width space and the path
// follow, so the caption shows which file "上書き保存" will write.
void LEXALesson1::showScanPath()
{
    const QString& path = lessonMakerKept.scanPath;
    Frame2->setCaption(path.isEmpty() ? QStringLiteral("スキャンデータ") : QStringLiteral("スキャンデータ　") + path);
}

// Stop and close requests left over from an earlier command are cleared here, so a new command
// never stops or closes at its first yield.
void LEXALesson1::beginCommand()
{
    busy_ = true;
    stopRequested_ = closeRequested_ = false;
}

// Gone means DoEvents reported the window as no longer there. Callers then return at once and skip
// endCommand. Stop is the answer only after Form_QueryUnload asked for a close.
LEXALesson1::Yield LEXALesson1::yieldDuringCommand()
{
    if (!Forms::DoEvents(this))
        return Yield::Gone;
    return stopRequested_ ? Yield::Stop : Yield::Go;
}

// busy_ is cleared before the deferred Unload, because Form_QueryUnload cancels any close while
// busy_ is set.
void LEXALesson1::endCommand()
{
    busy_ = false;
    stopRequested_ = false;
    if (closeRequested_) {
        closeRequested_ = false;
        Forms::Unload(this, vbFormControlMenu);
    }
}

QString cellText(const FlexGrid* grid, int row, int column)
{
    return grid->TextArray(gridCellIndex(*grid, row, column));
}

void setCellText(FlexGrid* grid, int row, int column, const QString& text)
{
    grid->setTextArray(gridCellIndex(*grid, row, column), text);
}

// Only the controls and their signal connections are made here; screen texts, layout, the
// dictionary and the headword index wait for Form_Load.
LEXALesson1::LEXALesson1()
{
    setCaption(QStringLiteral("スキャン文書からレッスンファイル作成する"));
    buildControls();
    connectHandlers();
}

LEXALesson1::~LEXALesson1() = default;

// Command2 and Command3 belong to the window, not to Frame1, and are raised so they draw over the
// lesson frame.
void LEXALesson1::buildControls()
{
    menu0 = new Menu(this, QStringLiteral("◆スキャンデータ"));
    menu1 = new Menu(menu0, QStringLiteral("読込み"));
    menu2 = new Menu(menu0, QStringLiteral("上書き保存"));
    menu10 = new Menu(this, QStringLiteral("　　　　　　　　◆レッスンファイル"));
    menu3 = new Menu(menu10, QStringLiteral("読込み"));
    Menu4 = new Menu(menu10, QStringLiteral("上書き保存"));
    Menu5 = new Menu(menu10, QStringLiteral("名前をつけて保存"));
    PopUpMenu1 = new Menu(this, QStringLiteral("メニュー"));
    PopCopy1 = new Menu(PopUpMenu1, QStringLiteral("コピー"));
    PopPaste1 = new Menu(PopUpMenu1, QStringLiteral("貼付け"));
    PopUpMenu1->setVisible(false);  // opened only as the scan pane's pop-up

    Frame1 = new Frame(this, QStringLiteral("レッスンファイル"));
    Frame2 = new Frame(this, QStringLiteral("スキャンデータ"));
    MSHFlexGrid1 = new FlexGrid(Frame1);
    Command1 = new CommandButton(Frame1, QStringLiteral("英語削除"));
    Command4 = new CommandButton(Frame1, QStringLiteral("印刷"));
    Text4 = new TextBox(Frame1);
    RichTextBox1 = new RichTextBox(Frame2);
    RichTextBox1->setContextMenuPolicy(Qt::NoContextMenu);  // the right button opens PopUpMenu1
    // Over the lesson frame, between "英語削除" and "印刷".
    Command2 = new CommandButton(this, QStringLiteral("重複除去"));
    Command3 = new CommandButton(this, QStringLiteral("順不同に並べ替え"));
    Command2->raise();
    Command3->raise();
    Text1 = new TextBox(this);
    Text2 = new TextBox(this);
    Text3 = new TextBox(this, true);
    MSHFlexGrid2 = new FlexGrid(this);
    MSHFlexGrid3 = new FlexGrid(this);
    for (FlexGrid* g : {MSHFlexGrid1, MSHFlexGrid2, MSHFlexGrid3})
        g->setHighLight(true);
    SysInfo1 = new SysInfo(this);
}

void LEXALesson1::connectHandlers()
{
    connect(RichTextBox1, &RichTextBox::MouseUp, this, &LEXALesson1::RichTextBox1_MouseUp);
    connect(RichTextBox1, &RichTextBox::Change, this, &LEXALesson1::RichTextBox1_Change);
    connect(PopCopy1, &Menu::Click, this, &LEXALesson1::PopCopy1_Click);
    connect(PopPaste1, &Menu::Click, this, &LEXALesson1::PopPaste1_Click);
    connect(MSHFlexGrid1, &FlexGrid::MouseUp, this, &LEXALesson1::MSHFlexGrid1_MouseUp);
    connect(MSHFlexGrid1, &FlexGrid::Click, this, &LEXALesson1::MSHFlexGrid1_Click);
    connect(MSHFlexGrid2, &FlexGrid::MouseUp, this, &LEXALesson1::MSHFlexGrid2_MouseUp);
    connect(MSHFlexGrid3, &FlexGrid::MouseUp, this, &LEXALesson1::MSHFlexGrid3_MouseUp);
    connect(Command1, &CommandButton::Click, this, &LEXALesson1::Command1_Click);
    connect(Text3, &TextBox::GotFocus, this, &LEXALesson1::Text3_GotFocus);
    connect(Text3, &TextBox::KeyDown, this, &LEXALesson1::Text3_KeyDown);
    connect(Text3, &TextBox::KeyPress, this, &LEXALesson1::Text3_KeyPress);
    connect(SysInfo1, &SysInfo::DisplayChanged, this, &LEXALesson1::SysInfo1_DisplayChanged);
    connect(menu1, &Menu::Click, this, &LEXALesson1::menu1_Click);
    connect(menu2, &Menu::Click, this, &LEXALesson1::menu2_Click);
    connect(menu10, &Menu::Click, this, &LEXALesson1::menu10_Click);
    connect(menu3, &Menu::Click, this, &LEXALesson1::menu3_Click);
    connect(Menu4, &Menu::Click, this, &LEXALesson1::Menu4_Click);
    connect(Menu5, &Menu::Click, this, &LEXALesson1::Menu5_Click);
    connect(Command2, &CommandButton::Click, this, &LEXALesson1::Command2_Click);
    connect(Command3, &CommandButton::Click, this, &LEXALesson1::Command3_Click);
    connect(Command4, &CommandButton::Click, this, &LEXALesson1::Command4_Click);
}

// startingUp_ brackets the whole start-up so the window is not shown before it ends. The headwords
// are read only when openDictionary left a database in dictDb; otherwise the index stays empty and
// look-ups find nothing.
void LEXALesson1::Form_Load()
{
    startingUp_ = true;
    prepareScreen();
    layoutControls();
    openDictionary();
    if (dictDb)
        readHeadwords();
    Err::Clear();
    startingUp_ = false;
}

void LEXALesson1::prepareScreen()
{
    Text1->setText(QString());
    Text2->setText(QString());
    // The paths of an earlier opening stay the files "上書き保存" writes, so they stay in view.
    Text4->setText(lessonMakerKept.lessonPath);
    showScanPath();
    menu2->setEnabled(false);
    Menu4->setEnabled(false);

    RichTextBox1->setText(scanHelpText);
    scanTextChanged = false;  // the help text is no change of the scan text

    Text3->setFontSize(9);
    Text3->setText(entryHelpText);

    // headwordFound starts true and gridHelpShown true, so clicks on the match grids insert
    // nothing until a look-up has filled them.
    selFirstRow = selLastRow = 0;
    headwordFound = true;
    gridHelpShown = true;
    // The lesson list starts empty at each opening, even though Text4 still shows the earlier
    // lesson path.
    list = LessonList();

    // Each match grid gets six rows: the header row 0, the four help rows 1 to 4 filled below, and
    // one more. gridHelpTexts must keep four items for the at() calls.
    for (FlexGrid* grid : {MSHFlexGrid3, MSHFlexGrid2})
        setUpMatchGrid(grid);
    for (FlexGrid* grid : {MSHFlexGrid2, MSHFlexGrid3})
        for (int r = 1; r <= 4; ++r)
            setCellText(grid, r, 1, gridHelpTexts.at(r - 1));
    // This runs after the list is emptied, so the lesson grid gets 0 + 5 rows with the cursor
    // marker at list.insertCursor.
    setUpLessonGrid();
    Err::Clear();
}

void LEXALesson1::setUpMatchGrid(FlexGrid* grid)
{
    // Column 1 is six times column 0 (3402 = 6 × 567).
    grid->Clear();
    grid->setFormatString(QStringLiteral("^No.|^英  語"));
    grid->setRows(6);
    grid->setColWidth(0, 567);
    grid->setColWidth(1, 3402);
    grid->setColAlignment(1, Qt::AlignLeft);
}

void LEXALesson1::setUpLessonGrid()
{
    MSHFlexGrid1->Clear();
    MSHFlexGrid1->setFormatString(QStringLiteral("^No. |^英　　語"));
    // Row 0 is the header and rows 1 to entryCount() hold entries; the five extra rows leave room
    // below the last entry.
    MSHFlexGrid1->setRows(entryCount() + 5);
    // The widths are rounded half to even: 567 × 1.5 = 850.5 becomes 850, and 567 × 16.3 = 9242.1
    // becomes 9242.
    MSHFlexGrid1->setColWidth(0, double(roundHalfEven(567 * 1.5)));
    MSHFlexGrid1->setColWidth(1, double(roundHalfEven(567 * 16.3)));
    MSHFlexGrid1->setColAlignment(1, Qt::AlignLeft);
    setCellText(MSHFlexGrid1, list.insertCursor, 0, QStringLiteral("⇒⇒"));
}

void LEXALesson1::openDictionary()
{
    // The standard learner's database in the working folder that sign-in uses. The delivered file
    // carries ".mdb"; it is taken when no file of the bare name exists.
    dictDbPath = ProgramPaths::join(workingDataFolder(), QStringLiteral("\\LexaDB000"));
    // When neither the bare name nor the ".mdb" file exists, the message is shown and the bare
    // path is still tried, so openPersonalDb reports its own error.
    QString path = dictDbPath;
    if (!QFileInfo(path).isFile()) {
        const QString delivered = dictDbPath + QStringLiteral(".mdb");
        if (QFileInfo(delivered).isFile())
            path = delivered;
        else
            dialogs().MsgBox(QStringLiteral("エラー") + dictDbPath + QStringLiteral(" : not found"));
    }
    // The message box above can outlast the program's end, so nothing more is opened then.
    if (Forms::ended())
        return;
    int errNo = 0;
    std::shared_ptr<Database> db;
    openPersonalDb(path, db, errNo);
    // On failure dictDb stays empty, and Form_Load then skips reading the headwords.
    if (!db) {
        dialogs().MsgBox(QStringLiteral("ユーザーIDを入れ直してください。") + crlf + path
                         + QStringLiteral(" : not found    Err.Number=") + Str(errNo));
        return;
    }
    dictDb = db;
}

void LEXALesson1::readHeadwords()
{
    // DoEvents runs between row batches so the window stays responsive during the long read. A
    // false return stops readWordTableHeadwords.
    const auto yield = [this] { return Forms::DoEvents(this); };
    // BDIC is only opened and given its index here; no rows of it are read at start-up.
    dictRsBDIC = dictDb->OpenRecordset(BDIC);
    if (dictRsBDIC)
        dictRsBDIC->setIndex(fld文番);
    dictRsJTDIC = dictDb->OpenRecordset(JTDIC);
    const QStringList junior = readWordTableHeadwords(dictRsJTDIC, yield);
    // The window may have been closed during either read, so the check follows each one before
    // anything more is built.
    if (Forms::ended() || unloading())
        return;
    dictRsSTDIC = dictDb->OpenRecordset(STDIC);
    const QStringList senior = readWordTableHeadwords(dictRsSTDIC, yield);
    if (Forms::ended() || unloading())
        return;
    Err::Clear();

    // Junior is passed first, so on a tie mergeHeadwords keeps the junior spelling.
    index = buildHeadwordIndex(mergeHeadwords(junior, senior));
    // Nothing reads the dump; a file that cannot be written is passed over.
    writeCp932Lines(ProgramPaths::writable(QStringLiteral("\\aaa.txt")), headwordDumpLines(index));
}

void LEXALesson1::Form_QueryUnload(int& Cancel, int UnloadMode)
{
    (void)UnloadMode;
    // Cancel keeps the window. The running command sees Stop at its next yield, and endCommand
    // then unloads the window.
    if (busy_) {
        // The running command stops first and then closes the window itself.
        stopRequested_ = closeRequested_ = true;
        Cancel = 1;
    }
}

void LEXALesson1::Form_Unload(int& Cancel)
{
    // The database stays open until the scan text is safe: a failed save keeps the window.
    if (!offerScanSave()) {
        Cancel = 1;
        return;
    }
    // The database is closed before the recordsets and the database handle are released.
    if (dictDb)
        dictDb->Close();
    dictRsBDIC.reset();
    dictRsJTDIC.reset();
    dictRsSTDIC.reset();
    dictDb.reset();
}
