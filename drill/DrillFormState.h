// The drill screen's own variables, shared by its question flow, buttons, timer, speech, automatic play
// and look-up panel. None is stored; each load of the screen starts from the values below.
#pragma once

#include <QString>

struct DrillFormState {
    // Public to the other screens.
    bool 終了3 = false;          // leaving the drill has been confirmed
    int Cancel = 0;              // passed when the drill's own handlers call the unload handler
    bool 読み込み完了 = false;    // the practice set is loaded; the dispatcher waits for it
    bool うろテスト中 = false;    // a known sub-question in state うろ覚え is being tested
    bool 完全テスト中 = false;    // ... in state 完全
    bool ap確認中 = false;        // the automatic play shows the answers just played and waits

    bool showCountReset = false;   // the first promotion attempt of a run is still to come
    bool allAnswersShown = false;  // all answers of the item are on display
    bool advancePending = false;   // the next step moves on although the answer pane was cleared
    bool nextRecordFound = true;   // the current item has a sub-question the memory filter admits
    bool countsForReview = true;   // leaving the current item counts for the review cycle
    bool FK前問題 = false;          // F4 was pressed for the current item
    bool FK次問題 = false;          // F3 was pressed for the current item
    bool answerRevealed = false;   // F1 showed the answer of the current sub-question
    bool stayOnQuestion = true;    // one-shot: the next dispatcher run does nothing
    bool Text2GotFocusExit = false;  // one-shot: the next dispatcher run returns at once
    bool f1KeyPressed = false;     // F1 typed in the answer box is pressing the F1 button
    bool filterUnmatched = false;  // no sub-question passed the filter since the item became current
    QString displayText;           // answer text of a finished word item; the practice-log view text
    QString sentenceAnswerText;    // answer text of the current sentence item
    int answerPartCount = 0;       // answer parts of the current sentence item
    int wrongCount = 0;            // weighted count of the answers judged on the current sub-question
    int tryCount = 0;              // key-downs in the answer box since the question was shown
    float targetTime = 0;          // target answer time of the question on display, seconds
    bool timeOver = false;         // the elapsed time has reached targetTime
    bool timeUpArmed = false;      // the time-up signal is due
    int lessonStartLine = 0;       // the kept lesson line that holds the start item
    bool suppressLookUp = false;   // an arrow of the look-up panel is writing into its box
    double dragStartX = 0;         // where a splitter label was pressed, twips
    // The automatic Japanese-to-English play.
    int apItem = 0, apPart = 0, apCharCount = 0, apQuestionCount = 0;
    bool apStopPending = false, apStartPause = false;
    QString apAnswer;              // the answer text being typed, kept between ticks
};
