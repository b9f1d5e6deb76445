// The drill screen: the question and answer panes, the answer box, the button row, the practice log,
// the word look-up panel, the count grid, the status panels and the speaking character of a practice
// run. Loaded anew for every run and unloaded at its end.
#pragma once

#include "drill/DrillFormState.h"
#include "platform/controls/Controls.h"
#include "platform/controls/FlexGrid.h"
#include "platform/controls/RichTextBox.h"
#include "platform/db/Database.h"
#include "platform/forms/Form.h"
#include "platform/print/Printer.h"
#include "platform/speech/AgentHost.h"

#include <array>
#include <memory>

class DrillScreenLink;

// The target answer time in seconds: A × the answer's length + B, with the sentence or the word
// coefficients of the practice conditions.
float answerTargetTime(bool sentence, int answerLength);

class LEXA3 : public platform::Form, public DrillFormState {
    Q_OBJECT
public:
    LEXA3();
    ~LEXA3() override;

    // Panels 1 review cycle, 2 position in the list, 3 compare mode, 4 start time, 5 break, 6 elapsed
    // time, 7 practice count, 8 order of the set.
    platform::StatusBar* StatusBar1;

    // Word look-up panel; columns 0 中学, 1 高校, 2 専門.
    platform::ControlArray<platform::Label> Label3;           // column captions
    platform::ControlArray<platform::TextBox> Text3;          // look-up boxes
    platform::ControlArray<platform::UpDown> UpDown1;         // previous and next headword
    platform::ControlArray<platform::RichTextBox> RichTextBox3;  // entries
    platform::Label *Label5, *Label6, *Label7;                // splitters after columns 0, 1, 2

    platform::RichTextBox* RichTextBox1;  // practice log
    platform::VScrollBar* VScroll1;       // its scroll bar
    platform::RichTextBox* RichTextBox5;  // message line
    platform::RichTextBox* RichTextBox2;  // answers and comment
    platform::Label* Label2;              // "回答"
    platform::TextBox* Text2;             // the answer box
    platform::Label* Label1;              // question caption
    platform::RichTextBox* RichTextBox4;  // the question
    platform::ControlArray<platform::CommandButton> Command1;  // index i is the button of F(i+1)
    platform::PictureBox* Picture1;       // answer-time gauge
    platform::Frame* Frame1;              // "練習回数（今回、今月）"
    platform::TextBox* Text1;             // items practised in this run
    platform::FlexGrid* MSFlexGrid1;      // this month's practice counts
    platform::RichTextBox* RichTextBox6;  // note box over the answers
    platform::SysInfo* SysInfo1;
    platform::Timer* Timer1;              // answer timer, 1000 ms
    platform::Timer* apTimer2;            // automatic Japanese-to-English play
    platform::AgentHost& Agent1;          // the speaking character's host
    platform::CommonDialog CommonDialog1{QStringLiteral("練習記録")};  // printer dialog of the practice record

    // Menus of the drill screen and the pop-up menu of its panes.
    platform::Menu* menu1;            // repeat counts
    platform::Menu* menu2;            // reshuffle
    platform::Menu* menu3;            // practice-log view
    platform::Menu* Menu4;            // compare mode
    platform::Menu *menu41, *menu42, *menu43, *menu44;
    platform::Menu* menuTimeUp;       // time-up sound
    platform::Menu *menuTimeUp1, *menuTimeUp2, *menuTimeUp3;
    platform::Menu* MenuAutoPlay;     // automatic-play settings
    platform::Menu* menu_DispKaisuu;  // count grid
    platform::Menu* popMenu1;         // pop-up of the panes
    platform::Menu *popMenu11, *popMenu12, *popMenu13;

    // Start-up and loading.
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;
    // The end of a run that started: every asked item written back and the run saved.
    void endPracticeRun(int& Cancel);
    void LEXA3L();
    void loadWordTable();
    void loadSentenceTable();
    void filterLoadedItem(int& keep, int& position);
    void shuffleAfterStart();

    // Buttons and their sets.
    void Command1_Click(int Index);
    void buttonsAutoPlayOn();
    void buttonsAutoPlayOff();
    void enableStepButtons();

    // Compare-mode, time-up-sound and order menus, the compare panel.
    void menu41_Click();
    void menu42_Click();
    void menu43_Click();
    void menu44_Click();
    void menuTimeUp1_Click();
    void menuTimeUp2_Click();
    void menuTimeUp3_Click();
    void menu2_Click();
    void StatusBar1_PanelClick(int Index);

    // Question flow and display.
    void Text2_GotFocus();
    void goToQuestion(int& index);
    void nextQuestion();
    bool findNextSubQuestion();
    void showQuestion();
    void showAnswers();
    QString buildSynonymLines();
    void showQuestionSource();
    void disableStepButtons();

    // Judging.
    void Text2_KeyDown(int& KeyCode, int& Shift);
    void Text2_KeyPress(int& KeyAscii);
    void promoteNewSubQuestion();
    void packItemRecord();
    void resetMessageColour();
    void tidyAnswerBlanks(QString& answer);
    void hintOnlyCheck(bool& blocked);
    void miniTest(int& KeyCode, int& Shift);
    void 回数カウント();

    // Review, answer timer, practice log and count grid, repeat counts.
    void checkReviewCycle();
    void startAnswerTimer();
    void Timer1_Timer();
    void Text2_Click();
    void Text2_LostFocus();
    void Text2_MouseUp(int Button, int Shift, double X, double Y);
    void menu3_Click();
    void VScroll1_Change();
    void buildLogView(int n, QString& text);
    void appendSentenceLog(QString& answerLines, int& partCount, QString& plainAnswers);
    void menu_DispKaisuu_Click();
    void fillCountGrid();
    void menu1_Click();

    // Pane keys and the pop-up menu.
    void RichTextBox1_KeyDown(int& KeyCode, int Shift);
    void RichTextBox3_KeyDown(int Index, int& KeyCode, int Shift);
    void RichTextBox4_KeyDown(int& KeyCode, int Shift);
    void RichTextBox5_KeyDown(int& KeyCode, int Shift);
    void RichTextBox1_MouseDown(int Button, int Shift, double X, double Y);
    void RichTextBox2_MouseDown(int Button, int Shift, double X, double Y);
    void RichTextBox3_MouseDown(int Index, int Button, int Shift, double X, double Y);
    void RichTextBox4_MouseDown(int Button, int Shift, double X, double Y);
    void RichTextBox5_MouseDown(int Button, int Shift, double X, double Y);
    void popMenu12_Click();

    // Speech.
    void speechQA(QString& S1, QString& S2, int 小問数);
    void speechAns(const QString& S1);
    void speechComment(QString& comment);
    void commentPieceSpeech(QString& piece, int cut, std::array<QString, 51>& segments, int& count);
    void answerSegment(const QString& answer, int part);
    void SPEECH(int& J4);
    bool 発Exception(int& J1);

    // Automatic Japanese-to-English play.
    void MenuAutoPlay_Click();
    void startAutoPlay();
    void stopAutoPlay();
    void apTimer2_Timer();
    void apShowQuestion(int& part);
    void apShowSentenceAnswers();
    void apShowWordAnswers();
    void menusOff();
    void menusOn();
    void RichTextBox2_KeyDown(int& KeyCode, int Shift);

    // Word look-up panel and its splitters.
    void enableLookUpColumns();
    void Text3_Change(int Index);
    void seekLookUp(int index, std::shared_ptr<platform::Recordset>& rs);
    void showLookUpEntry(int index, std::shared_ptr<platform::Recordset>& rs);
    void UpDown1_UpClick(int Index);
    void UpDown1_DownClick(int Index);
    void lookUpWordAt(QWidget* source);
    void Text3_KeyDown(int Index, int& KeyCode, int Shift);
    void Text3_KeyPress(int Index, int& KeyAscii);
    void Text3_MouseUp(int Index, int Button, int Shift, double X, double Y);
    void RichTextBox1_MouseUp(int Button, int Shift, double X, double Y);
    void RichTextBox2_MouseUp(int Button, int Shift, double X, double Y);
    void RichTextBox3_MouseUp(int Index, int Button, int Shift, double X, double Y);
    void RichTextBox4_MouseUp(int Button, int Shift, double X, double Y);
    void RichTextBox5_MouseUp(int Button, int Shift, double X, double Y);
    void keepAnswerFocus();
    void Label5_MouseDown(int Button, int Shift, double X, double Y);
    void Label6_MouseDown(int Button, int Shift, double X, double Y);
    void Label7_MouseDown(int Button, int Shift, double X, double Y);
    void RichTextBox1_DragDrop(QWidget* Source, double X, double Y);
    void RichTextBox3_DragDrop(int Index, QWidget* Source, double X, double Y);

    // F10: the listening play, the drill hidden meanwhile (the F10 button's steps).
    void playListening();

    // Layout by screen height.
    void layoutControls();
    void SysInfo1_DisplayChanged();
    void Form_Resize() override;

private:
    class TimePanels;
    void buildControls();
    void buildMenus();
    void connectHandlers();
    // Installs, and removes, what the shared procedures reach of this screen (time panels, message
    // pane, speaking character).
    void linkSharedProcedures(platform::AgentCharacter* character);
    void unlinkSharedProcedures();
    // False once the screen was unloaded or the program ended while a loop gave the message loop a turn.
    bool alive() const;
    void readDrillSettings();
    void loadCharacter();
    void placeCountGrid();
    // The text panes' keys and pop-up menu: handlers connected, and the steps the panes share.
    void connectPaneHandlers();
    void paneKeyDown(QWidget* pane, bool lookUp, int& KeyCode);
    void paneMouseDown(int Button);
    void lessonPath();
    void finishLoading();
    void closeRunDatabase();

    // The question flow's own helpers.
    bool currentIsSentence() const;
    // The run was not ended meanwhile (the end of the list may end it).
    bool runGoesOn() const;
    // POS1 names a sub-question of the item's lists (1..20).
    bool subQuestionInRange() const;
    void judgeNewSubQuestion();
    void testKnownSubQuestion();
    // F11 during the test of a known sub-question.
    void knownButNotTested();
    void movePastKnownSubQuestion();
    // The sub-question is done: the next one, or the end of the item, is the next step.
    void endSubQuestion();
    void raiseSubQuestionCount();
    // The judged answer's message in its pane, and a plain message in a pane, old colours cleared.
    void presentCode(int code);
    void showInPane(platform::RichTextBox& pane, const QString& text);
    // The key code of function key Fn.
    static int functionKey(int n);
    static bool isTildeKey(int KeyCode, int Shift);
    // The answer text of a finished sentence (question, answer lines, comment), spoken `times` times.
    void composeSentenceAnswerAndSpeak(const QString& displayLines, QString plainLines, int times);
    // The answer text of a word into displayText; returns its synonym and meaning lines.
    QString composeWordAnswer();
    // Whether the box holds an answer for the sub-question on display; a hint alone is put back.
    bool hasAnswerToJudge();
    // The box's blanks tidied and its answer judged: the judge code.
    int judgeTheBox();
    // A missing final mark (the typed answer back, the focus stays) or a wrong one (the answer, its
    // coloured mark and the message kept through a focus return).
    void showFinalMarkResult(int code);
    // "～" typed at the box's caret in place of the key.
    static void insertTilde(platform::TextBox& box, int& KeyCode);

    // The look-up panel's mouse-ups, and the splitters' colours, pointer and drop targets.
    void connectLookUpPanel();
    void setUpSplitters();
    // What the texts need of the layout at the class's fonts.
    struct DrillTextRoom textRoom(const struct DrillFonts& fonts) const;
    // The end of the run: the save with the write-back in its unit (offered again when it fails), the
    // copies back to the data folder, and the power-off of an automatic end.
    bool saveRunWithWriteBack();
    void reopenRunDatabase();
    bool writeBackAskedItems();
    void writeBackItem(int index);
    // False when the row was not found (reported) or could not be stored.
    bool writeWordRow(std::shared_ptr<platform::Recordset>& rs, int index, const QString& state);
    // False when a copy failed (reported); the working copies are removed only when all were copied.
    bool copyBackToDataFolder(bool removeWorkingCopies);
    void shutdownWindows();
    bool writeBackFailed_ = false;
    // The presses of the function-key buttons, and what several of them share.
    void pressShowAnswer();
    void pressNextSubQuestion();
    void pressNextItem();
    void pressPreviousItem();
    void pressEnd();
    void pressLessonChange();
    void pressAutoPlay();
    void pressPrint();
    void pressKnown();
    void hideRulePane();
    // The message pane takes the focus and the emptied answer box takes it back: the dispatcher steps.
    void bounceToAnswerBox();
    // The current item marked asked and put (its first sub-question); false when that ended the run.
    bool goToCurrentItem();
    // The sub-question asked afresh: message pane emptied, and a step through the focus bounce.
    void askAfresh();
    // 終了 or レッスン変更 answered No: with the answers on display the next step moves on.
    void declinedToLeave();
    // targetTime of the question on display (kept when the item or part index is out of range).
    void computeTargetTime();
    // Compare mode 1 to 4 (the entries menu41 to menu44): the conditions, the checks and panel 3.
    void setCompareMode(int entry);

    std::unique_ptr<TimePanels> timePanels_;
    std::unique_ptr<DrillScreenLink> link_;
    platform::AgentCharacter* character_ = nullptr;
};
