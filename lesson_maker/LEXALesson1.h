// The lesson-file maker: a scanned English text to pick words from, the headwords and idioms they
// match, and the lesson list built from them at the insertion cursor.
#pragma once

#include "lesson_maker/HeadwordIndex.h"
#include "lesson_maker/LessonList.h"
#include "lesson_maker/LessonMakerKept.h"
#include "platform/controls/Controls.h"
#include "platform/controls/FlexGrid.h"
#include "platform/controls/RichTextBox.h"
#include "platform/forms/Form.h"
#include "platform/print/Printer.h"

#include <memory>

namespace platform {
class Database;
class Recordset;
}  // namespace platform

class LEXALesson1 : public platform::Form {
    Q_OBJECT
public:
    LEXALesson1();
    ~LEXALesson1() override;

    platform::Frame* Frame1 = nullptr;               // "レッスンファイル"
    platform::Frame* Frame2 = nullptr;               // "スキャンデータ"
    platform::RichTextBox* RichTextBox1 = nullptr;   // scan pane
    platform::FlexGrid* MSHFlexGrid1 = nullptr;      // lesson grid
    platform::FlexGrid* MSHFlexGrid2 = nullptr;      // headword matches
    platform::FlexGrid* MSHFlexGrid3 = nullptr;      // idioms found through their tails
    platform::TextBox* Text1 = nullptr;              // look-up word and headword count
    platform::TextBox* Text2 = nullptr;              // look-up word and idiom count
    platform::TextBox* Text3 = nullptr;              // entry box and message line
    platform::TextBox* Text4 = nullptr;              // path of the lesson file
    platform::CommandButton* Command1 = nullptr;     // "英語削除"
    platform::CommandButton* Command2 = nullptr;     // "重複除去"
    platform::CommandButton* Command3 = nullptr;     // "順不同に並べ替え"
    platform::CommandButton* Command4 = nullptr;     // "印刷"
    platform::Menu *menu0, *menu1, *menu2;           // "◆スキャンデータ": "読込み", "上書き保存"
    platform::Menu *menu10, *menu3, *Menu4, *Menu5;  // the lesson-file menu: "読込み", "上書き保存", "名前をつけて保存"
    platform::Menu *PopUpMenu1, *PopCopy1, *PopPaste1;
    platform::SysInfo* SysInfo1 = nullptr;
    platform::CommonDialog CommonDialog2{QStringLiteral("レッスン一覧")};  // the printer dialog

    // The database of the standard learner "000" in the working folder, and its tables.
    QString dictDbPath;
    std::shared_ptr<platform::Database> dictDb;
    std::shared_ptr<platform::Recordset> dictRsBDIC, dictRsJTDIC, dictRsSTDIC;

    // The headwords of JTDIC and STDIC and the tails of their idioms (read-only after the start-up).
    HeadwordIndex index;
    // The last look-up.
    QStringList phraseMatches;
    int headMatchCount = 0;
    int phraseMatchCount = 0;
    bool headwordFound = true;
    // The word to insert for the last look-up: the headword as stored (see lookUpHeadwords).
    QString foundHeadword;
    // The match grids still show their help texts; clicking them inserts nothing.
    bool gridHelpShown = true;

    LessonList list;
    int entryCount() const { return list.entryCount(); }
    static constexpr int firstEntryIndex = 1;
    int selFirstRow = 0;
    int selLastRow = 0;

    bool scanTextChanged = false;
    bool ignoreNextScanChange = false;
    QString desktopFolder;

    // Set while the start-up runs: the window is not to be shown before it ends.
    bool startingUp() const { return startingUp_; }

    void Form_Load() override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    void Form_Unload(int& Cancel) override;

    // Scan data files. One of at least longScanBytes is read as a long command, its message shown first.
    static constexpr qint64 longScanBytes = 1'000'000;
    void menu1_Click();
    void menu2_Click();

    // Lesson files.
    void menu10_Click();
    void menu3_Click();
    void Menu4_Click();
    void Menu5_Click();

    // Whole-list commands and printing.
    void disableCommands();
    void enableCommands();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();

    // Look-up.
    void RichTextBox1_MouseUp(int Button, int Shift, double X, double Y);
    void RichTextBox1_Change();
    bool wordAtCaret(platform::RichTextBox* rtb, QString& word) const;
    void lookUpHeadwords(const QString& word);
    void PopCopy1_Click();
    void PopPaste1_Click();

    // The lesson list.
    void ReDisp();
    void MSHFlexGrid1_MouseUp(int Button, int Shift, double X, double Y);
    void MSHFlexGrid1_Click();
    void MSHFlexGrid2_MouseUp(int Button, int Shift, double X, double Y);
    void MSHFlexGrid3_MouseUp(int Button, int Shift, double X, double Y);
    void Command1_Click();
    void Text3_GotFocus();
    void Text3_KeyDown(int& KeyCode, int Shift);
    void Text3_KeyPress(int& KeyAscii);

    // Layout.
    void layoutControls();
    void SysInfo1_DisplayChanged();

private:
    void buildControls();
    void connectHandlers();
    void prepareScreen();
    void openDictionary();
    void readHeadwords();
    void setUpMatchGrid(platform::FlexGrid* grid);
    void setUpLessonGrid();
    // The common step of the entry box and the match grids; false when the list is full (after the message).
    bool insertAtCursor(const QString& entry);
    void insertGridRows(platform::FlexGrid* grid);
    void markCursorRow(bool marked);
    void fillMatchGrid(platform::FlexGrid* grid, const QStringList& rows);
    // Offers to save a changed scan text as the window closes; false when the chosen file could not
    // be written (the window then stays, so the text is not lost).
    bool offerScanSave();
    // Ends the long command of a scan read; false when the window was closed meanwhile.
    bool endLongRead();
    void showMessage(const QString& text, double fontSize = 0);
    // Asks before an overwrite that would leave `path` empty or holding only the help text; No is the
    // default. `what` says what would replace the file's content.
    bool confirmEmptyingOverwrite(const QString& what, const QString& path);
    bool paneHoldsOnlyHelpText() const;
    // The files the two "上書き保存" write: the lesson file's path in Text4, the scan file's in Frame2's caption.
    void showScanPath();
    // The lesson file's path in Text4 with the caret after it, so the file name shows; Text4 takes the focus.
    void showLessonPath();

    // A read, de-duplication or printing that yields: the list takes no edit meanwhile, and closing
    // the window first stops it.
    enum class Yield { Go, Stop, Gone };
    Yield yieldDuringCommand();
    void beginCommand();
    // Ends the command; closes the window when the learner asked to while it ran.
    void endCommand();
    bool busy_ = false;
    bool stopRequested_ = false;
    bool closeRequested_ = false;

    bool startingUp_ = false;
};

// The text of a lesson-grid or match-grid cell (row, column), through the grid's flat cell index.
QString cellText(const platform::FlexGrid* grid, int row, int column);
void setCellText(platform::FlexGrid* grid, int row, int column, const QString& text);
