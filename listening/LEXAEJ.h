// The listening screen: plays the drill's items by itself from the current one on, each record's
// English shown and spoken, then its Japanese shown and read aloud. Shown modally by the drill's F10;
// its fields keep their values from one opening to the next (`ListeningPlayState`).
#pragma once

#include "listening/AutoEnd.h"
#include "platform/controls/Controls.h"
#include "platform/controls/RichTextBox.h"
#include "platform/forms/Form.h"

#include <QDateTime>

// The fields of the screen that outlive its unloading (the next load sets again only what it sets).
struct ListeningPlayState {
    int playPhase = -1;         // +1 English, -1 Japanese; negated at the start of every tick
    int playItem = 0;           // the record being played
    int speedDelay = 0;         // milliseconds added to every interval
    QString playEnglish;        // the trimmed English of the word record being played
    QString jpSpeechText;       // spoken in the Japanese phase
    QString jpDisplayText;      // shown in the balloon meanwhile
    int japaneseTextLength = 0;
    QString jpReadCaption;      // read-aloud is on while it reads "日本語読上げなし"
    bool raiseBusy = false;
    QString desktopFolder;      // where recordings go
    int englishSpeechLength = 0;
    int sentencePartCount = 0;
    int playedCount = 0;        // English phases since the automatic-end menu was last opened
    int raiseItem = 0;
    // The record the last English phase split into the current item; 0 before the first one, when
    // "知っている" has nothing of this screen's to act on.
    int parsedItem = 0;
    QDateTime StartTime;
    // The recording (kept for the whole run of the program, whichever opening of the screen made it).
    bool recorderOpen = false;  // the wave device is open under the alias "xxxx"
    int saveCount = 0;          // the number of the last save
    QString wavePath;           // the wave file of the current save
    QString encoderInput;       // the same without ".wav": the encoder's input
};

inline ListeningPlayState listeningPlayState;

struct Mp3Outcome;

class LEXAEJ : public platform::Form, public ListeningPlayState, public AutoEndScreen {
    Q_OBJECT
public:
    LEXAEJ();
    ~LEXAEJ() override;

    platform::RichTextBox* RichTextBoxEJ1;  // English
    platform::RichTextBox* RichTextBoxEJ2;  // Japanese
    platform::TextBox* Text1;               // position of the record
    platform::TextBox* Text2;               // speed message
    platform::TextBox* Text3;               // holds the keyboard focus
    platform::CommandButton* Command8;      // "次へ"
    platform::CommandButton* Command1;      // "戻る"
    platform::CommandButton* Command9;      // Japanese read-aloud toggle
    platform::CommandButton* Command3;      // memory state of the record
    platform::CommandButton* Command2;      // "知っている　⇒　うろ覚え状態にする"
    platform::UpDown* UpDown1;              // speed
    platform::Frame* Frame1;                // countdown of the automatic end
    platform::CommandButton* Command5;      // its countdown
    platform::CommandButton* Command4;      // its cancel
    platform::Frame* Frame2;                // recording panel
    platform::CommandButton* Command20;     // "録音開始・再開"
    platform::CommandButton* Command21;     // "中断"
    platform::CommandButton* Command22;     // "保存"
    platform::CommandButton* Command26;     // "録音中止"
    platform::CommandButton* Command25;     // the recording's state
    platform::Timer* ejTimer1;              // main tick
    platform::Timer* ejTimer2;              // countdown tick
    platform::Menu* menu1;                  // automatic end
    platform::Menu* menu2;                  // recording

    void Form_Load() override;
    void Form_Unload(int& Cancel) override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;

    // The play.
    void ejTimer1_Timer();
    void showEnglishRecord();
    void Command8_Click();
    void Command1_Click();
    void Command9_Click();
    void UpDown1_Change();

    // "知っている".
    void Command2_Click();
    void packPlayRecord();

    // Small handlers.
    void Command3_Click();
    void Command5_Click();
    void RichTextBoxEJ1_KeyDown(int& KeyCode, int Shift);
    void RichTextBoxEJ2_KeyDown(int& KeyCode, int Shift);
    void Text1_KeyPress(int& KeyAscii);
    void Text2_KeyPress(int& KeyAscii);

    void layoutControls();

    // The automatic end.
    void menu1_Click();
    void ejTimer2_Timer();
    void executeAutoEnd();
    void Command4_Click();
    void setAutoEndStartTime(const QDateTime& t) override;
    void startAutoEndCountdown() override;
    void stopAutoEndCountdown() override;
    void enableRecordingMenu() override;

    // The recording.
    void menu2_Click();
    void Command20_Click();
    void Command21_Click();
    void Command22_Click();
    void Command26_Click();
    bool openRecorder();
    void convertToMp3();
    // A conversion of save number `n` has ended (the screen may have been closed and opened since).
    static void recordingConverted(int n, const Mp3Outcome& outcome);

    // Whether Japanese read-aloud is on.
    bool readAloudOn() const;

private:
    void buildControls();
    void connectHandlers();
    // A record among the drill's items: one the play can show and "知っている" can change.
    static bool isPlayable(int item);
    void englishPhase();
    void japaneseWordPhase();
    void japaneseSentencePhase();
    void showRecordState(int state);
    // The speaking character back in English and silent (戻る and the close box).
    void silenceCharacter();
    // A message box of this screen: an automatic end that comes due meanwhile closes the screen after it.
    void ownMessage(const QString& prompt);
    // Runs an automatic end that came due while a box of this screen was open.
    void runDueAutoEnd();
    void layoutRecordingPanel();
    // The recording panel's buttons (start, pause, save) and its state display.
    void setRecordingButtons(bool start, bool pause, bool save);
    void showRecordingState(const QString& caption, const QColor& colour);
    void conversionEnded(int n, const Mp3Outcome& outcome);
    int boxesOpen_ = 0;
    bool autoEndDue_ = false;
    int savingNumber_ = 0;  // the save whose conversion the panel shows as running; 0 when none
};
