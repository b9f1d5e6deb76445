// The test-sheet maker: the learner picks course, range or lesson file, level range and memory states,
// draws up to eleven items from the working study database, previews the sheet and prints it.
#pragma once

#include "platform/controls/Controls.h"
#include "platform/forms/Form.h"
#include "platform/print/Printer.h"
#include "sheets/SheetDrawing.h"

#include <QStringList>
#include <memory>
#include <optional>

namespace platform {
class Database;
class Recordset;
}  // namespace platform

class LEXATest : public platform::Form {
    Q_OBJECT
public:
    LEXATest();
    ~LEXATest() override;

    platform::Frame *Frame2, *Frame5, *Frame3, *Frame1;
    platform::ControlArray<platform::OptionButton> Option2;  // course: 中学, 高校
    platform::ControlArray<platform::OptionButton> Option4;  // memory states 0..5
    platform::ControlArray<platform::OptionButton> Option3;  // level range off, on
    platform::ControlArray<platform::OptionButton> Option1;  // range 0..4
    platform::TextBox *Text1, *Text2, *Text3;                // lesson file, lowest and highest level
    platform::Label *Label1, *Label2;                        // "～", the count line
    platform::UpDown *UpDown1, *UpDown2;
    platform::CommandButton* Command1;  // "テスト問題作成・プレビュー"
    platform::CommandButton* Command2;  // "印刷"
    platform::CommandButton* Command3;  // "閉じる"
    platform::PictureBox* Picture2;     // the preview's viewport
    platform::PictureBox* Picture1;     // the page inside it
    platform::VScrollBar* VScroll1;
    platform::HScrollBar* HScroll1;
    platform::CommonDialog CommonDialog2{QStringLiteral("テスト問題")};  // the printer dialog

    // The database as this window opened it, and its tables.
    std::shared_ptr<platform::Database> dbLumora;
    std::shared_ptr<platform::Recordset> testrsBDIC, Testrs1st, Testrs2nd;
    // True when the database and BDIC, JTDIC and STDIC are open: nothing is read otherwise.
    bool tablesOpen = false;

    // Labels of the choices and the condition summary.
    QString tst中学高校, tstレベル指定, 記憶状態S, 単熟文レ, tst条件;

    QString tstDbPath;
    QString tstCourse;
    int tstRange = -1;
    int tstMemory = 0;
    int tstLevelFrom = 0;
    int tstLevelTo = 10;
    bool tstBusy = false;
    bool tstRangeBusy = false;

    // The selection: matching keys, the drawn keys and the answer text of the sheet.
    QStringList tstMatchList;
    int tstMatchCount = 0;
    QStringList tstPick;
    int tstPickCount = 0;
    QString tstAnswers;
    // The candidates held now (the set outlives the window).
    int tstCount() const;

    // Loading and the choices.
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;
    void Option2_Click(int Index);
    void Option1_Click(int Index);
    void Option3_Click(int Index);
    void Option4_Click(int Index);
    void Text2_Change();
    void Text3_Change();
    void Text2_KeyPress(int& KeyAscii);
    void Text3_KeyPress(int& KeyAscii);
    void Text1_Click();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

    // The selection and its loaders.
    void selectTestItems();
    void matchesConditions(bool& result, int& index);
    enum class LoadOutcome { Done, Unreadable, Stopped };
    LoadOutcome loadLessonCandidates();

    // The sheet: question lines, display lines and the parse fields of the item being composed.
    QStringList tstQuestion;
    QStringList tstSheetLine;
    int tstSheetLineCount() const { return int(tstSheetLine.size()); }
    QStringList tstWrapLine;
    QString tstQuestionText;
    QString tstSynonyms;
    QStringList tstAnswer;
    QList<int> tstHintLen;
    QStringList tstMarkInfo;
    QList<int> tstMarkStart, tstMarkEnd;
    int tstLineHeight = 200;
    // The header of the sheet on the preview page, as it was composed; none until a sheet is composed.
    std::optional<SheetHeader> tstSheetHeader;

    void composeSheet();
    void ExtractBUN(QString 発同日コ1, int J0);
    void ExtractTAN(const QString& W1);
    static QString Rep(const QString& S1, int J1);
    QStringList wrapLines(const QStringList& src, double width, const platform::DrawingSurface& target);
    void printMarkedLine(const QString& line, platform::DrawingSurface& target);
    void printSheetHeader(platform::DrawingSurface& target);
    void printSheet();

    // Layout of the settings panel and of the preview area.
    void layoutSettingsPanel();
    void fitFramesToTheirCaptions();
    void Form_Resize() override;
    void HScroll1_Change();
    void VScroll1_Change();

private:
    void buildControls();
    void connectHandlers();
    bool openTables(const QString& path);
    void placeWindow();
    LoadOutcome loadCandidateSet();
    // Disables (or enables again) the four frames and the two buttons while candidates load; nested
    // calls leave them to the outermost.
    void holdChoices(bool hold);
    void showProgress();
    void hideProgress();
    bool yieldToEvents();
    void restoreRange(int previous, const QString& previousLessonPath);
    QString conditionSummary() const;
    SheetHeader headerOfChoices() const;
    // The foot of the printable area of the printer in use, at most the sheet's A4 height.
    static double printerFoot();
    void drawPreview();

    int choicesHeld = 0;
    // The foot the preview's pages were broken at, and how many pages it shows.
    double previewFoot = 0;
    int previewPages = 1;
    static constexpr double previewPageGap = 300;
};
