// The conditions screen's controls, its loading, the course choice and the display of loaded conditions.
#include "conditions/LEXA2.h"
#include "conditions/WorkingStudyDb.h"

#include "conditions/ConditionsModel.h"
#include "conditions/LEXA8.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Forms.h"
#include "platform/text/VbText.h"
#include "study/database/StudyDb.h"
#include "study/records/ConditionsRecord.h"
#include "study/records/EudcFont.h"
#include "study/state/DrillItems.h"
#include "study/state/DrillState.h"
#include "study/state/PracticeConditions.h"
#include "study/state/SessionData.h"

#include <QFileInfo>

using namespace platform;

namespace {

// Shorthands that create a control as a child of `parent`. The builder keeps the returned pointer
// in one of the form's fields.
Frame* frame(QWidget* parent, const QString& caption) { return new Frame(parent, caption); }
Label* label(QWidget* parent, const QString& caption = {}) { return new Label(parent, caption); }
TextBox* textBox(QWidget* parent) { return new TextBox(parent); }

// Button i gets captions[i], so a stored code such as "3" selects the fourth caption through
// `select` below.
void addOptions(ControlArray<OptionButton>& array, QWidget* parent, const QStringList& captions)
{
    for (int i = 0; i < captions.size(); ++i)
        array.add(i, new OptionButton(parent, captions.at(i)));
}

// Gives the spin control its range, step and start value, and ties it to the text box that shows
// its value.
UpDown* upDown(QWidget* parent, TextBox* buddy, int value, int increment, int min, int max)
{
    auto* u = new UpDown(parent);
    u->setMin(min);
    u->setMax(max);
    u->setIncrement(increment);
    u->setValue(value);
    u->setBuddy(buddy);
    return u;
}

// Course codes 0 to 2, shared by the 前回 and 今回 course frames.
const QStringList courseCaptions{QStringLiteral("中学英語"), QStringLiteral("高校英語"), QStringLiteral("専門英語⇒")};
// Three pairs of in-order and random options. The layout puts 0 and 1 under the lesson-file label,
// 2 and 3 under the word-database label, and 4 and 5 under the sentence-database label.
const QStringList methodCaptions{QStringLiteral("順に"), QStringLiteral("ランダムに"), QStringLiteral("順に"),
                                 QStringLiteral("ランダムに"), QStringLiteral("順 に"), QStringLiteral("ランダムに")};
// Index 3 (指定する) is the only start option that lets a stored start item into Label11 and Combo1;
// CHANGE2 tests the code "3" for it.
const QStringList startCaptions{QStringLiteral("前回と同じ英語から"), QStringLiteral("最初から"),
                                QStringLiteral("前回の最後に続けて"), QStringLiteral("指定する")};
// The six memory filters. The 前回 column shows these captions as they are; the 今回 column gets a
// padded copy with notes.
const QStringList memoryCaptions{QStringLiteral("「全然」"), QStringLiteral("「全然」と「うろ覚え」"),
                                 QStringLiteral("「うろ覚え」"), QStringLiteral("「完全」"),
                                 QStringLiteral("「完全」と「うろ覚え」"),
                                 QStringLiteral("「完全」と「うろ覚え」と「全然」")};

}  // namespace

// The handlers are wired only after every control exists, because connectHandlers uses the
// pointers that buildControls fills.
LEXA2::LEXA2()
{
    buildControls();
    connectHandlers();
}

// Creates every control under its frame with its caption, ranges and start values. Places and
// sizes are mostly left to layoutControls, which the load runs before showing the form.
void LEXA2::buildControls()
{
    setCaption(QStringLiteral("練習対象の選択条件／復習周期／目標回答時間"));

    // Frame1 is the first column. It has no caption, and the layout also leaves it out of the
    // common frame font.
    Frame1 = frame(this, {});
    Frame2 = frame(this, QStringLiteral("前回（中学／高校／専門別）"));
    Frame3 = frame(this, QStringLiteral("今回"));
    Frame6 = frame(this, QStringLiteral("レッスンファイルの選択"));
    SysInfo1 = new SysInfo(this);

    Label0 = label(Frame1, QStringLiteral("過去の練習条件"));
    Combo2 = new ComboBox(Frame1, 0);
    Frame19 = frame(Frame1, QStringLiteral("復習周期の指定"));
    Frame4 = frame(Frame1, QStringLiteral("目標回答時間の指定"));
    Command1 = new CommandButton(Frame1, QStringLiteral("次へ"));
    Command5 = new CommandButton(Frame1, QStringLiteral("終了"));

    Text8 = textBox(Frame19);
    // Review cycle 0 to 9 in steps of 1. The size given here is only a start; the layout puts the
    // spin control right of Text8 at Text8's height.
    UpDown1 = upDown(Frame19, Text8, 0, 1, 0, 9);
    UpDown1->Move(0, 0, 255, 300);
    Label2 = label(Frame19, QStringLiteral("復習周期 = 0の場合は復習をしない"));
    Command3 = new CommandButton(Frame19, QStringLiteral("標準値に戻す"));

    Label5 = label(Frame4, QStringLiteral("目標回答時間(秒)"));
    Label9 = label(Frame4, QStringLiteral(" =正解長 X A＋B"));
    Label20 = label(Frame4, QStringLiteral("A        B"));
    Label21 = label(Frame4, QStringLiteral("文"));
    Text11 = textBox(Frame4);
    Text15 = textBox(Frame4);
    // Holds sentence A × 100 in its hidden buddy Text15. The range 10 to 1000 in steps of 5 is A
    // from 0.10 to 10.00 in steps of 0.05. The start value 50 is A = 0.5.
    UpDown7 = upDown(Frame4, Text15, 50, 5, 10, 1000);
    Text12 = textBox(Frame4);
    // B of sentences, whole seconds from 1 to 99.
    UpDown8 = upDown(Frame4, Text12, 1, 1, 1, 99);
    Label22 = label(Frame4, QStringLiteral("単熟"));
    Text13 = textBox(Frame4);
    Text16 = textBox(Frame4);
    // Word A × 100 in its hidden buddy Text16. The start value 25 is A = 0.25.
    UpDown9 = upDown(Frame4, Text16, 25, 5, 10, 1000);
    Text14 = textBox(Frame4);
    UpDown10 = upDown(Frame4, Text14, 1, 1, 1, 99);
    Command2 = new CommandButton(Frame4, QStringLiteral("標準値に戻す"));

    Frame18 = frame(Frame2, QStringLiteral("中学／高校／専門の選択"));
    Frame5 = frame(Frame2, QStringLiteral("練習対象の選択方法"));
    Frame7 = frame(Frame2, QStringLiteral("開始英語の指定"));
    Frame8 = frame(Frame2, QStringLiteral("記憶状態"));
    Frame13 = frame(Frame2, QStringLiteral("単語・熟語レベルの指定"));
    Frame17 = frame(Frame3, QStringLiteral("中学／高校／専門の選択"));
    Frame9 = frame(Frame3, QStringLiteral("練習対象の選択方法"));
    Frame12 = frame(Frame3, QStringLiteral("開始英語の指定"));
    Frame11 = frame(Frame3, QStringLiteral("記憶状態"));
    Frame14 = frame(Frame3, QStringLiteral("単語・熟語レベルの指定"));

    addOptions(Option10, Frame18, courseCaptions);
    addOptions(Option11, Frame17, courseCaptions);
    // Only the 今回 course options get tooltips; the 前回 ones only show.
    Option11(0)->setToolTip(QStringLiteral("多義語の場合中学DBを優先します。"));
    Option11(1)->setToolTip(QStringLiteral("多義語の場合高校DBを優先します。"));
    Option11(2)->setToolTip(QStringLiteral("多義語の場合専門DBを優先します。"));
    // Text17 shows the last run's specialist table and is locked below. Text18 names this run's
    // table and is emptied on every course click.
    Text17 = textBox(Frame18);
    Text18 = textBox(Frame17);

    addOptions(Option1, Frame5, methodCaptions);
    Label7 = label(Frame5, QStringLiteral("レッスンファイルを使用"));
    Label24 = label(Frame5, QStringLiteral("使用ファイル："));
    Text1 = textBox(Frame5);
    Label1 = label(Frame5, QStringLiteral("単語・熟語データベースを使用"));
    Label14 = label(Frame5);
    Label15 = label(Frame5, QStringLiteral("～"));
    Label16 = label(Frame5);
    Label3 = label(Frame5, QStringLiteral("例文データベースを使用"));
    Label17 = label(Frame5);
    Label18 = label(Frame5, QStringLiteral("～"));
    Label19 = label(Frame5);

    addOptions(Option5, Frame9, methodCaptions);
    Label4 = label(Frame9, QStringLiteral("レッスンファイルを使用"));
    Label25 = label(Frame9, QStringLiteral("使用ファイル："));
    Text2 = textBox(Frame9);
    Label6 = label(Frame9, QStringLiteral("単語・熟語データベースを使用"));
    Label26 = label(Frame9, QStringLiteral("最大読込数："));
    Text9 = textBox(Frame9);
    // Word read limit from 10 to 15000 in steps of 100, starting at 200.
    UpDown5 = upDown(Frame9, Text9, 200, 100, 10, 15000);
    Label8 = label(Frame9, QStringLiteral("例文データベースを使用"));
    // The width given here is kept as the floor when the layout widens Label8 to its text.
    Label8->Move(100, 0, 2655, 210);
    Label27 = label(Frame9, QStringLiteral("最大読込数："));
    Text10 = textBox(Frame9);
    // Sentence read limit from 10 to 10000 in steps of 10, starting at 10.
    UpDown6 = upDown(Frame9, Text10, 10, 10, 10, 10000);

    addOptions(Option2, Frame7, startCaptions);
    Label11 = label(Frame7);
    // A start item's first twelve characters (a number and words) are wider than its place.
    Label11->setShrinksToFit(true);
    addOptions(Option6, Frame12, startCaptions);
    Combo1 = new ComboBox(Frame12, 0);
    // Its entries (a sentence's number and words) are longer than the box is wide.
    Combo1->setListFitsEntries(true);

    addOptions(Option3, Frame8, memoryCaptions);
    // The 今回 memory options get a padded copy of the captions: 0 and 1 are marked おすすめ and 3 is
    // marked たまには. The copy is taken after Option3 is built, so the 前回 captions stay plain.
    QStringList memoryNow = memoryCaptions;
    memoryNow[0] += QString(18, u' ') + QStringLiteral("（おすすめ）");
    memoryNow[1] += QStringLiteral(" （おすすめ）");
    memoryNow[3] += QStringLiteral("　") + QString(13, u' ') + QStringLiteral("　（たまには）");
    addOptions(Option7, Frame11, memoryNow);

    Text4 = textBox(Frame13);
    Label12 = label(Frame13, QStringLiteral("～"));
    Text5 = textBox(Frame13);
    Text6 = textBox(Frame14);
    UpDown3 = upDown(Frame14, Text6, 0, 1, 0, 10);
    Label13 = label(Frame14, QStringLiteral("～"));
    Text7 = textBox(Frame14);
    UpDown4 = upDown(Frame14, Text7, 0, 1, 0, 10);

    // The lesson-file column: drive, the standard-place button, folders, files, the preview and
    // its scroll bar.
    Drive1 = new DriveListBox(Frame6);
    Command4 = new CommandButton(Frame6, QStringLiteral("標準の場所"));
    Dir1 = new DirListBox(Frame6);
    Label10 = label(Frame6, QStringLiteral("レッスンファイル（ﾀﾞﾌﾞﾙｸﾘｯｸで選択)"));
    File1 = new FileListBox(Frame6);
    RichTextBox1 = new RichTextBox(Frame6);
    // The preview only shows file lines. Without wrapping, each stored line stays on one row.
    RichTextBox1->setReadOnly(true);
    RichTextBox1->setLineWrapMode(QTextEdit::NoWrap);
    // One Japanese font with every character of a lesson line: in a Latin font, a line whose Japanese
    // begins with kana after its number ("010006･あれは") went whole to a fallback font of another size.
    RichTextBox1->setFontName(QStringLiteral("ＭＳ ゴシック"));
    VScroll1 = new VScrollBar(Frame6);

    // The 前回 column only shows.
    for (TextBox* t : {Text1, Text4, Text5, Text17})
        t->setLocked(true);
}

void LEXA2::connectHandlers()
{
    // Option arrays route a click with the button's index. Of the 前回 arrays only Option1 has a
    // handler; Option10, Option2 and Option3 get none.
    Option11.on(&OptionButton::Click, this, &LEXA2::Option11_Click);
    Option5.on(&OptionButton::Click, this, &LEXA2::Option5_Click);
    Option6.on(&OptionButton::Click, this, &LEXA2::Option6_Click);
    Option1.on(&OptionButton::Click, this, &LEXA2::Option1_Click);
    Option7.on(&OptionButton::Click, this, &LEXA2::Option7_Click);

    connect(VScroll1, &ScrollBar::Change, this, &LEXA2::VScroll1_Change);
    connect(Command4, &CommandButton::Click, this, &LEXA2::Command4_Click);
    connect(Drive1, &DriveListBox::Change, this, &LEXA2::Drive1_Change);
    connect(Dir1, &DirListBox::Change, this, &LEXA2::Dir1_Change);
    connect(File1, &FileListBox::Click, this, &LEXA2::File1_Click);
    connect(Text2, &TextBox::KeyDown, this, &LEXA2::Text2_KeyDown);
    connect(Text2, &TextBox::KeyPress, this, &LEXA2::Text2_KeyPress);
    connect(Text2, &TextBox::Change, this, &LEXA2::Text2_Change);
    connect(Label4, &Label::Click, this, &LEXA2::Label4_Click);
    connect(Label6, &Label::Click, this, &LEXA2::Label6_Click);
    connect(Label8, &Label::Click, this, &LEXA2::Label8_Click);
    connect(Text18, &TextBox::Click, this, &LEXA2::Text18_Click);
    connect(Text18, &TextBox::KeyDown, this, &LEXA2::Text18_KeyDown);
    connect(Text18, &TextBox::KeyPress, this, &LEXA2::Text18_KeyPress);

    // Past conditions, the value fields and the two buttons that reset to standard values.
    connect(Combo2, &ComboBox::Click, this, &LEXA2::Combo2_Click);
    connect(Combo2, &ComboBox::KeyPress, this, &LEXA2::Combo2_KeyPress);
    connect(Text6, &TextBox::Change, this, &LEXA2::Text6_Change);
    connect(Text7, &TextBox::Change, this, &LEXA2::Text7_Change);
    connect(Text8, &TextBox::Change, this, &LEXA2::Text8_Change);
    connect(Text9, &TextBox::Change, this, &LEXA2::Text9_Change);
    connect(Text10, &TextBox::Change, this, &LEXA2::Text10_Change);
    connect(Text9, &TextBox::LostFocus, this, &LEXA2::Text9_LostFocus);
    connect(Text10, &TextBox::LostFocus, this, &LEXA2::Text10_LostFocus);
    connect(Text11, &TextBox::Change, this, &LEXA2::Text11_Change);
    connect(Text12, &TextBox::Change, this, &LEXA2::Text12_Change);
    connect(Text13, &TextBox::Change, this, &LEXA2::Text13_Change);
    connect(Text14, &TextBox::Change, this, &LEXA2::Text14_Change);
    connect(Text15, &TextBox::Change, this, &LEXA2::Text15_Change);
    connect(Text16, &TextBox::Change, this, &LEXA2::Text16_Change);
    connect(Command2, &CommandButton::Click, this, &LEXA2::Command2_Click);
    connect(Command3, &CommandButton::Click, this, &LEXA2::Command3_Click);

    connect(Command1, &CommandButton::Click, this, &LEXA2::Command1_Click);
    connect(Command5, &CommandButton::Click, this, &LEXA2::Command5_Click);
    connect(Combo1, &ComboBox::KeyDown, this, &LEXA2::Combo1_KeyDown);
    connect(SysInfo1, &SysInfo::DisplayChanged, this, &LEXA2::SysInfo1_DisplayChanged);
}

namespace {

// Reads a stored code's number through Val and truncates it to int, so "2" gives 2.
int num(const QString& code) { return static_cast<int>(Val(code)); }

// An index with no button (the array returns null) leaves the options as they were.
void select(const ControlArray<OptionButton>& options, const QString& code)
{
    if (OptionButton* b = options(num(code)))
        b->setValue(true);
}

}  // namespace

// Controls are sized and placed before the conditions fill them and before the form shows. Text15
// and Text16 stay hidden because they only carry A × 100 for the spin controls. The focus goes to
// 次へ.
void LEXA2::Form_Load()
{
    drillItems.ensureSized();
    layoutControls();
    Text15->hide();
    Text16->hide();
    LEXA2L();
    Show(vbModeless);
    Command1->SetFocus();
}

// Fills the history list, then selects both course options from the stored course code.
// fillingForm is raised only around those two selects, so code that reads it can tell a fill from
// the learner's choice.
void LEXA2::LEXA2L()
{
    VScroll1->setMin(1);
    readConditions();
    practiceConditions.fillingForm = true;
    select(Option10, practiceConditions.中高専);
    select(Option11, practiceConditions.中高専);
    practiceConditions.fillingForm = false;
}

// Opens the working study database, then finds the course's word table. Courses 0 and 1 take a
// fixed table; course 2 takes the stored specialist name. If the table is found, the index is set,
// the conditions record is loaded and CHANGE2 fills the columns. offerLastRunStart runs after a
// found table and after a missing specialist table alike.
void LEXA2::Option11_Click(int Index)
{
    PracticeConditions& c = practiceConditions;
    SessionData& s = sessionData;
    Text18->setText({});
    if (!openWorkingStudyDb())
        return;

    bool found = true;
    if (Index == 0 || Index == 1) {
        c.中高専 = Index == 0 ? course中学 : course高校;
        const QString table = Index == 0 ? JTDIC : STDIC;
        // The recordset is null when the table is absent or cannot be opened. The check below
        // handles both cases with the same message.
        s.rsTDIC = s.dbLEXA12K->hasTable(table) ? s.dbLEXA12K->OpenRecordset(table) : nullptr;
        s.wordTableName = table;
        s.tableNames[1] = table;
        if (!s.rsTDIC) {
            dialogs().MsgBox(QStringLiteral("単語・熟語データベース ") + table + QStringLiteral(" が見つかりません。"),
                             mb::OKOnly);
            closeWorkingStudyDb();
            return;
        }
    } else if (Index == 2) {
        c.中高専 = course専門;
        const QString wanted = Trim(c.specialistTableName);
        // A blank name is never looked up, so an empty specialist setting counts as not found.
        found = !wanted.isEmpty() && specialistTableNames(*s.dbLEXA12K).contains(wanted);
        if (found) {
            Text18->setText(c.specialistTableName);
            s.rsTDIC = s.dbLEXA12K->OpenRecordset(wanted);
            found = s.rsTDIC != nullptr;
        }
        // For a missing specialist table the database is closed here and the LEXA8 form is
        // fetched; CHANGE2 is not run.
        if (!found) {
            // Quietly: the start-item list and "次へ" name the missing table when it matters.
            closeWorkingStudyDb();
            Forms::get<LEXA8>();
        }
    } else {
        closeWorkingStudyDb();
        return;
    }

    // The recordset stays open for loadConditionsRecord. CHANGE2 closes the working database at
    // its end.
    if (found) {
        s.rsTDIC->setIndex(fld英語);
        loadConditionsRecord(s.rsTDIC);
        CHANGE2();
    }
    offerLastRunStart();
}

// Fills both columns from practiceConditions. It clears the 前回 texts and range labels and puts
// back Frame2's own caption, which showHistoryLine replaces with a history entry. fillingForm is
// held true for the whole fill.
void LEXA2::CHANGE2()
{
    PracticeConditions& c = practiceConditions;
    Text1->setText({});
    Text17->setText({});
    for (Label* l : {Label14, Label16, Label17, Label19})
        l->setCaption({});
    Frame2->setCaption(QStringLiteral("前回（中学／高校／専門別）"));

    c.fillingForm = true;
    select(Option10, c.中高専);

    // Both file boxes show the stored name before the check. lessonFileNow is then read back from
    // Text2 trimmed, so blanks around the stored name do not count.
    c.lessonFileNow = c.lessonFileName;
    Text1->setText(c.lessonFileNow);
    Text2->setText(c.lessonFileNow);
    c.lessonFilePath = lessonPathOf(c.lessonFolder, c.lessonFileName);
    c.lessonFileNow = Trim(Text2->Text());
    if (!c.lessonFileNow.isEmpty()) {
        const QFileInfo found(c.lessonFilePath);
        // The file is read only if the path names an existing file and the path's name part equals
        // the trimmed name. Otherwise lessonFileNow is emptied, while Text2 still shows the stored
        // name.
        if (found.isFile() && found.fileName() == c.lessonFileNow) {
            Text2->setText(c.lessonFileNow);
            readLessonFile(c.lessonFilePath);
        } else {
            c.lessonFileNow.clear();
        }
    }

    RichTextBox1->setEnabled(true);
    select(Option2, c.condStartMode);
    // Only the 指定する code enables the start-item list. Label11 shows a blank and the item's first
    // 12 characters; the combo shows the whole item trimmed.
    if (c.condStartMode == u"3") {
        Label11->setCaption(u' ' + platform::Left(c.condStartItem, 12));
        Combo1->setText(Trim(c.condStartItem));
        Combo1->setEnabled(true);
    } else {
        Combo1->setText({});
        Combo1->setEnabled(false);
        Label11->setCaption({});
    }
    select(Option3, c.condMemoryMode);
    select(Option7, c.condMemoryMode);
    // The level "from" value is shown through Val in its shortest form; the level "to" value is
    // shown exactly as stored, in both columns.
    Text4->setText(shortNumber(Val(c.condLevelFrom)));
    Text5->setText(c.condLevelTo);
    Text6->setText(shortNumber(Val(c.condLevelFrom)));
    Text7->setText(c.condLevelTo);
    Text8->setText(QString::number(c.reviewCycle));
    UpDown1->setValue(c.reviewCycle);
    Text9->setText(shortNumber(Val(c.condMaxReadWords)));
    Text10->setText(shortNumber(Val(c.condMaxReadSentences)));
    Text11->setText(shortNumber(c.targetTimeSentenceA));
    // The spin control holds A × 100 as a whole number. For A = 0.55 the float becomes 55.0000011…
    // after widening and multiplying, and half-even rounding brings it back to 55.
    UpDown7->setValue(int(roundHalfEven(double(c.targetTimeSentenceA) * 100)));
    Text12->setText(shortNumber(c.targetTimeSentenceB));
    Text13->setText(shortNumber(c.targetTimeWordA));
    UpDown9->setValue(int(roundHalfEven(double(c.targetTimeWordA) * 100)));
    Text14->setText(shortNumber(c.targetTimeWordB));
    // The file list shows both lesson extensions.
    File1->setPattern(QStringLiteral("*.txt;*.lxa"));
    Drive1->setDrive(lessonDriveFor(c.lessonFolder, c.condDrive));
    Dir1->setPath(Trim(c.lessonFolder));
    // The method that will run starts as the stored one. Both method columns and this run's start
    // option are selected from the stored codes.
    c.runMethod = c.condMethod;
    select(Option1, c.condMethod);
    select(Option6, c.condStartMode);
    select(Option5, c.condMethod);
    c.fillingForm = false;
    // Closes the working database that Option11_Click opened before calling CHANGE2.
    closeWorkingStudyDb();
}

void LEXA2::Command5_Click() { Forms::Unload(this); }

// Cancel is never set, so unloading always goes on: the EUDC font is restored, then the program
// ends.
void LEXA2::Form_Unload(int& Cancel)
{
    (void)Cancel;
    restoreEudcFont();
    Forms::End();
}
