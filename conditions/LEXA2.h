// The conditions screen: the last run's conditions beside those of the coming run, the lesson-file
// choice with its preview, the review cycle, the target answer times and the way into the drill.
#pragma once

#include "platform/ScreenMetrics.h"
#include "platform/controls/Controls.h"
#include "platform/controls/FileLists.h"
#include "platform/controls/RichTextBox.h"
#include "platform/forms/Form.h"

class LEXA2 : public platform::Form {
    Q_OBJECT
public:
    LEXA2();

    // Column frames and the frames inside them.
    platform::Frame *Frame1, *Frame2, *Frame3, *Frame4, *Frame5, *Frame6, *Frame7, *Frame8, *Frame9, *Frame11,
        *Frame12, *Frame13, *Frame14, *Frame17, *Frame18, *Frame19;

    // 前回 column (display only) and 今回 column.
    platform::ControlArray<platform::OptionButton> Option10, Option11;  // course 0..2
    platform::ControlArray<platform::OptionButton> Option1, Option5;    // selection method 0..5
    platform::ControlArray<platform::OptionButton> Option2, Option6;    // start option 0..3
    platform::ControlArray<platform::OptionButton> Option3, Option7;    // memory filter 0..5

    platform::TextBox *Text1, *Text2;    // lesson file of the last run / of this run
    platform::TextBox *Text4, *Text5;    // last run's levels
    platform::TextBox *Text6, *Text7;    // levels
    platform::TextBox* Text8;            // review cycle
    platform::TextBox *Text9, *Text10;   // read limits of words / sentences
    platform::TextBox *Text11, *Text12;  // target time of sentences, A and B
    platform::TextBox *Text13, *Text14;  // target time of words, A and B
    platform::TextBox *Text15, *Text16;  // hidden buddies holding A × 100
    platform::TextBox *Text17, *Text18;  // specialist table of the last run / of this run

    platform::Label *Label0, *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label7, *Label8, *Label9,
        *Label10, *Label11, *Label12, *Label13, *Label14, *Label15, *Label16, *Label17, *Label18, *Label19,
        *Label20, *Label21, *Label22, *Label24, *Label25, *Label26, *Label27;

    platform::ComboBox* Combo1;  // start-item list
    platform::ComboBox* Combo2;  // past conditions

    platform::CommandButton* Command1;  // "次へ"
    platform::CommandButton* Command2;  // "標準値に戻す" of the target times
    platform::CommandButton* Command3;  // "標準値に戻す" of the review cycle
    platform::CommandButton* Command4;  // "標準の場所"
    platform::CommandButton* Command5;  // "終了"

    platform::UpDown *UpDown1, *UpDown3, *UpDown4, *UpDown5, *UpDown6, *UpDown7, *UpDown8, *UpDown9, *UpDown10;

    platform::DriveListBox* Drive1;
    platform::DirListBox* Dir1;
    platform::FileListBox* File1;
    platform::RichTextBox* RichTextBox1;  // lesson preview
    platform::VScrollBar* VScroll1;
    platform::SysInfo* SysInfo1;

    // The text of the preview page on show.
    QString lessonPreview;
    // Set when the start option "0" or "2" was chosen but the last run's item cannot be used.
    bool startFromBeginning = false;
    // True from the moment a history line selects a 前回 method option until its handler saw it.
    bool showingHistory = false;

    // Loading and the course.
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;
    void LEXA2L();
    void Option11_Click(int Index);
    void CHANGE2();

    // Lesson-file choice and preview.
    void showLessonPage(int first);
    void showLessonPreview(int first) { showLessonPage(first); }
    void VScroll1_Change();
    void Command4_Click();
    void Drive1_Change();
    void Dir1_Change();
    void File1_Click();
    void Text2_KeyDown(int& KeyCode, int Shift);
    void Text2_KeyPress(int& KeyAscii);
    void Text2_Change();
    void Label4_Click();
    void Label6_Click();
    void Label8_Click();
    void Text18_Click();
    void Text18_KeyDown(int& KeyCode, int Shift);
    void Text18_KeyPress(int& KeyAscii);

    // Selection method, start option and start item.
    void Option5_Click(int Index);
    void Option6_Click(int Index);
    void fillStartList();
    void offerLastRunStart();

    // Past conditions.
    void readConditions();
    void showHistoryLine(const QString& line);
    void Combo2_Click();
    void Combo2_KeyPress(int& KeyAscii);
    void Option1_Click(int Index);

    // Value fields.
    void Option7_Click(int Index);
    void Text6_Change();
    void Text7_Change();
    void Text8_Change();
    void Text9_Change();
    void Text10_Change();
    void Text9_LostFocus();
    void Text10_LostFocus();
    void Text11_Change();
    void Text12_Change();
    void Text13_Change();
    void Text14_Change();
    void Text15_Change();
    void Text16_Change();
    void Command2_Click();
    void Command3_Click();

    // Starting the drill and leaving the program.
    void Command1_Click();
    void Command5_Click();
    void Combo1_KeyDown(int& KeyCode, int Shift);

    // Layout by screen height.
    void layoutControls();
    void SysInfo1_DisplayChanged();

private:
    void buildControls();
    void connectHandlers();
    // Reads a lesson file into the lesson lines and shows its first page; false (lines as they were)
    // when it cannot be read, after telling the learner why.
    bool readLessonFile(const QString& path);
    bool loadLessonLines(const QString& path, QStringList& lines);
    void storeLessonLines(const QStringList& lines);
};
