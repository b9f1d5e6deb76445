// Handlers of the review screen whose behaviour is still to come; each moves to its own unit (and out
// of this file) when it is written.
#include "review/LEXA4.h"

// Starts a review on the shown screen: the drill's timer off, the banner, the ring range, the first item.
void LEXA4::REVIEW() {}
// Asks the next item of the ring range, or ends the review and hands the drill back at its question.
void LEXA4::askNextItem() {}
// Shows the asked item's question and prepares the answer box.
void LEXA4::showQuestion() {}
// 正解 shows the answer, 終了 asks and ends drill and program, 次へ skips to the next item.
void LEXA4::Command1_Click(int Index) { (void)Index; }
// The close box asks "終了しますか？" as 終了 does until leaving is confirmed.
void LEXA4::Form_Unload(int& Cancel) { (void)Cancel; }
// The focus step: the next part or item, the answer timer and its target time.
void LEXA4::Text2_GotFocus() {}
// Break-time bookkeeping when the answer box loses the focus.
void LEXA4::Text2_LostFocus() {}
// Enter and "~" are not typed into the answer box.
void LEXA4::Text2_KeyPress(int& KeyAscii) { (void)KeyAscii; }
// Function keys, the full-width tilde and judging on Enter.
void LEXA4::Text2_KeyDown(int& KeyCode, int Shift)
{
    (void)KeyCode;
    (void)Shift;
}
// The answer-time bar and the one time-up alert of a question.
void LEXA4::Timer1_Timer() {}
// The answer in the message pane after two wrong answers, with the item's details.
void LEXA4::showAnswer() {}
// A word item's answer, pronunciation note, synonyms, meanings and comment in the answers pane.
void LEXA4::showWordDetails() {}
// A sentence item's question, parts and comment in the answers pane.
void LEXA4::showSentenceDetails() {}
// The answers pane's caret to the top and its colour to black before the next text.
void LEXA4::resetRichTextBox2() {}
