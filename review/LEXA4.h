// The review screen "復習": at the end of a review cycle it asks the items of the cycle before again
// without changing any study data, with a one-column word look-up over the course's word table.
#pragma once

#include "platform/ScreenMetrics.h"
#include "platform/controls/Controls.h"
#include "platform/controls/RichTextBox.h"
#include "platform/forms/Form.h"

namespace platform {
class Recordset;
}
struct JudgePresentation;
struct ReviewClassValues;
struct ReviewTextRoom;

class LEXA4 : public platform::Form {
    Q_OBJECT
public:
    LEXA4();

    // Buttons 0 to 7 and 10, by the function key they answer to: 0 "正解 F1(&Z)", 5 "終了 F6",
    // 10 " 次へ F11 ( &L )"; the others carry no caption.
    platform::ControlArray<platform::CommandButton> Command1;
    platform::TextBox* Text2;              // answer box
    platform::Label* Label2;               // "回答"
    platform::RichTextBox* RichTextBox4 = nullptr;  // question pane
    platform::Label* Label1;               // "問題"
    platform::RichTextBox* RichTextBox5;   // message pane: banner, right-answer marks, repetitions
    platform::RichTextBox* RichTextBox2;   // answers pane: answers and details
    platform::RichTextBox* RichTextBox3;   // look-up pane
    platform::TextBox* Text3;              // look-up box
    platform::UpDown* UpDown1;             // previous / next headword
    platform::Label* Label3;               // where the review cycle is changed
    platform::Label* Label5;               // course of the drill: "中学", "高校" or "専門"
    platform::PictureBox* Picture1;        // answer-time bar
    platform::Timer* Timer1;               // answer timer, 1000 ms
    platform::SysInfo* SysInfo1;
    platform::Menu* menu1;                 // "　◆繰返し回数の設定"

    // State of the review run (all False or 0 when the form loads).
    bool exitConfirmed = false;   // leaving was confirmed by 終了
    float targetTime = 0;         // target answer time of the question, seconds
    int askedItem = 0;            // index into the drill's items of the item asked
    int askedPart = 0;            // sentence part asked, 1 to 20
    int ringPos = 0;              // next review-ring slot to ask
    int ringEnd = 0;              // first slot past the review's range
    int wrongCount = 0;           // wrong answers to the question
    int requestReps = 0;          // right answers typed since the answer was requested
    bool advancePending = false;  // the question or part is done: the next focus step moves on
    bool timeUpPending = false;   // the time-up alert is armed
    bool reviewEnded = false;     // the next focus step of the answer box skips the answer timer
    bool answerRequested = false; // the answer was shown by 正解
    bool partCorrect = false;     // the last typed answer was accepted
    // True while an arrow of the look-up is handled, so its own write into the box searches nothing.
    bool lookUpStepping = false;
    // True while a synonym answer is looked up: the entry shows, the answer box keeps the focus.
    bool answerKeepsFocus = false;

    // The review run.
    void REVIEW();
    void askNextItem();
    void showQuestion();
    void showReviewBanner();
    void Command1_Click(int Index);
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void menu1_Click();

    // Answers.
    void Text2_GotFocus();
    void Text2_LostFocus();
    void Text2_KeyPress(int& KeyAscii);
    void Text2_KeyDown(int& KeyCode, int Shift);
    void Timer1_Timer();
    void showAnswer();
    void showWordDetails();
    void showSentenceDetails();
    void resetRichTextBox2();

    // Look-up panel.
    void Text3_Change();
    void UpDown1_UpClick();
    void UpDown1_DownClick();
    void showLookUpEntry(QString& lines, QString& entry);
    void lookUpWordAt(platform::RichTextBox* source, platform::TextBox* target);
    void Text3_KeyDown(int& KeyCode, int Shift);
    void Text3_KeyPress(int& KeyAscii);
    void RichTextBox2_KeyDown(int& KeyCode, int Shift);
    void RichTextBox3_KeyDown(int& KeyCode, int Shift);
    void RichTextBox4_KeyDown(int& KeyCode, int Shift);
    void RichTextBox5_KeyDown(int& KeyCode, int Shift);
    void RichTextBox2_MouseUp(int Button, int Shift, double X, double Y);
    void RichTextBox3_MouseUp(int Button, int Shift, double X, double Y);
    void RichTextBox4_MouseUp(int Button, int Shift, double X, double Y);
    void RichTextBox5_MouseUp(int Button, int Shift, double X, double Y);
    void functionKeysToButtons(int& KeyCode);

    // Layout by screen height.
    void layoutControls();
    void SysInfo1_DisplayChanged();
    void Form_Resize() override;

private:
    // The review run's helpers.
    bool askedIsSentence() const;
    // Part p of the asked sentence, its hint length and its text with the optional part in parentheses;
    // empty (0) outside parts 1 to 20.
    QString answerPart(int p) const;
    int hintLength(int p) const;
    QString answerPartShown(int p) const;
    // A text in the message pane, in the judge presentation's way.
    void showInMessagePane(const QString& text);
    void computeTargetTime();
    void judgeTypedAnswer();
    void answeredRight(const JudgePresentation& shown, bool exact);
    void answeredWrong(const JudgePresentation& shown);

    void buildControls();
    void connectHandlers();
    // What the captions need in this system's fonts at the sizes of a layout class.
    ReviewTextRoom textRoom(const ReviewClassValues& values) const;
    // Moves the look-up by one arrow: `step` positions the word table from the box's text.
    void stepLookUp(bool (*step)(platform::Recordset&, const QString&));
    // Keys of the four panes: Up and Down pass, Enter goes back to the answer box, the rest is dropped.
    void paneKeyDown(int& KeyCode);
    // The last look-up search left a headword to show.
    bool lookUpRowFound = false;
};
