// Handlers and procedures of the drill screen whose behaviour is still to come; each moves to its own
// unit (and out of this file) when it is written.
#include "drill/LEXA3.h"

// End of the run: write every asked item back, save the run, copy the files back, end the program.
void LEXA3::endPracticeRun(int&) {}

// The function-key buttons F1 to F11; only F10 so far.
void LEXA3::Command1_Click(int Index)
{
    if (Index == 9)
        playListening();
}
// Reshuffle of the set from the start item.
void LEXA3::menu2_Click() {}
// A click on panel 3 cycles the compare mode.
void LEXA3::StatusBar1_PanelClick(int) {}

// The review every N finished questions.
void LEXA3::checkReviewCycle() {}
// Starts timing the question on display.
void LEXA3::startAnswerTimer() {}
// The answer timer's tick.
void LEXA3::Timer1_Timer() {}
// Clicks and focus changes of the answer box.
void LEXA3::Text2_Click() {}
void LEXA3::Text2_LostFocus() {}
void LEXA3::Text2_MouseUp(int, int, double, double) {}
// The practice-log view on and off.
void LEXA3::menu3_Click() {}
// Shows the practice log ending at the scroll bar's value.
void LEXA3::VScroll1_Change() {}
// The count grid shown and hidden.
void LEXA3::menu_DispKaisuu_Click() {}
// Fills the count grid.
void LEXA3::fillCountGrid() {}
// The repeat-count dialog.
void LEXA3::menu1_Click() {}

// Keys of the text panes.
void LEXA3::RichTextBox1_KeyDown(int&, int) {}
void LEXA3::RichTextBox3_KeyDown(int, int&, int) {}
void LEXA3::RichTextBox4_KeyDown(int&, int) {}
void LEXA3::RichTextBox5_KeyDown(int&, int) {}
// The right button's pop-up menu of the text panes.
void LEXA3::RichTextBox1_MouseDown(int, int, double, double) {}
void LEXA3::RichTextBox2_MouseDown(int, int, double, double) {}
void LEXA3::RichTextBox3_MouseDown(int, int, int, double, double) {}
void LEXA3::RichTextBox4_MouseDown(int, int, double, double) {}
void LEXA3::RichTextBox5_MouseDown(int, int, double, double) {}
// "コピー" of the pop-up menu.
void LEXA3::popMenu12_Click() {}

// Speech segments of a sentence item.
void LEXA3::speechQA(QString&, QString&, int) {}
// The speech segment of a word answer.
void LEXA3::speechAns(const QString&) {}
// Speech segments of a comment's English lines.
void LEXA3::speechComment(QString&) {}
// At most one segment for one comment line.
void LEXA3::commentPieceSpeech(QString&, int, std::array<QString, 51>&, int&) {}
// The speech segment of one answer part.
void LEXA3::answerSegment(const QString&, int) {}
// Speaks the segments J4 times over.
void LEXA3::SPEECH(int&) {}
// Whether a segment is spoken without the context tag.
bool LEXA3::発Exception(int&)
{
    return false;
}

// The automatic-play settings dialog.
void LEXA3::MenuAutoPlay_Click() {}
// The automatic Japanese-to-English play.
void LEXA3::startAutoPlay() {}
void LEXA3::stopAutoPlay() {}
void LEXA3::apTimer2_Timer() {}
void LEXA3::apShowQuestion(int&) {}
void LEXA3::apShowSentenceAnswers() {}
void LEXA3::apShowWordAnswers() {}
void LEXA3::menusOff() {}
void LEXA3::menusOn() {}

// The word look-up panel.
void LEXA3::Text3_Change(int) {}
void LEXA3::seekLookUp(int, std::shared_ptr<platform::Recordset>&) {}
void LEXA3::showLookUpEntry(int, std::shared_ptr<platform::Recordset>&) {}
void LEXA3::UpDown1_UpClick(int) {}
void LEXA3::UpDown1_DownClick(int) {}
void LEXA3::lookUpWordAt(QWidget*) {}
void LEXA3::Text3_KeyDown(int, int&, int) {}
void LEXA3::Text3_KeyPress(int, int&) {}
void LEXA3::Text3_MouseUp(int, int, int, double, double) {}
void LEXA3::RichTextBox1_MouseUp(int, int, double, double) {}
void LEXA3::RichTextBox2_MouseUp(int, int, double, double) {}
void LEXA3::RichTextBox3_MouseUp(int, int, int, double, double) {}
void LEXA3::RichTextBox4_MouseUp(int, int, double, double) {}
void LEXA3::RichTextBox5_MouseUp(int, int, double, double) {}
void LEXA3::keepAnswerFocus() {}
// The splitters of the look-up panel.
void LEXA3::Label5_MouseDown(int, int, double, double) {}
void LEXA3::Label6_MouseDown(int, int, double, double) {}
void LEXA3::Label7_MouseDown(int, int, double, double) {}
void LEXA3::RichTextBox1_DragDrop(QWidget*, double, double) {}
void LEXA3::RichTextBox3_DragDrop(int, QWidget*, double, double) {}

// The layout by screen height and course; until it comes the controls keep their design places.
void LEXA3::layoutControls() {}
void LEXA3::SysInfo1_DisplayChanged() {}
void LEXA3::Form_Resize() {}
