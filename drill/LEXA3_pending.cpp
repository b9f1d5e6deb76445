// Handlers and procedures of the drill screen whose behaviour is still to come; each moves to its own
// unit (and out of this file) when it is written.
#include "drill/LEXA3.h"



// The review every N finished questions.
void LEXA3::checkReviewCycle() {}
// The practice-log view on and off.
void LEXA3::menu3_Click() {}
// Shows the practice log ending at the scroll bar's value.
void LEXA3::VScroll1_Change() {}
// The count grid shown and hidden.
void LEXA3::menu_DispKaisuu_Click() {}
// Fills the count grid.
void LEXA3::fillCountGrid() {}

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

