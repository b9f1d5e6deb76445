// Keys of the text panes and their right-button pop-up menu, of which only "コピー" can be chosen.
#include "drill/LEXA3.h"

#include "platform/Clipboard.h"
#include "platform/controls/ControlEvents.h"
#include "study/state/AutoPlaySettings.h"

using namespace platform;

namespace {

// The selected text of a pane or a text box, as plain text (line breaks as CR LF); "" for other controls.
QString selectedText(QWidget* control)
{
    if (auto* pane = qobject_cast<RichTextBox*>(control))
        return pane->Text().mid(pane->SelStart(), pane->SelLength());
    if (auto* box = qobject_cast<TextBox*>(control))
        return box->SelText();
    return {};
}

}  // namespace

void LEXA3::connectPaneHandlers()
{
    for (RichTextBox* pane : {RichTextBox1, RichTextBox2, RichTextBox3(0), RichTextBox3(1), RichTextBox3(2),
                              RichTextBox4, RichTextBox5}) {
        pane->setContextMenuPolicy(Qt::PreventContextMenu);  // the drill's own pop-up takes the right button
        // Nothing is typed into the panes, nor pasted with the middle button or dropped.
        pane->setTakesPastes(false);
    }
    connect(RichTextBox1, &RichTextBox::KeyDown, this, &LEXA3::RichTextBox1_KeyDown);
    RichTextBox3.on(&RichTextBox::KeyDown, this, &LEXA3::RichTextBox3_KeyDown);
    connect(RichTextBox4, &RichTextBox::KeyDown, this, &LEXA3::RichTextBox4_KeyDown);
    connect(RichTextBox5, &RichTextBox::KeyDown, this, &LEXA3::RichTextBox5_KeyDown);
    connect(RichTextBox1, &RichTextBox::MouseDown, this, &LEXA3::RichTextBox1_MouseDown);
    connect(RichTextBox2, &RichTextBox::MouseDown, this, &LEXA3::RichTextBox2_MouseDown);
    RichTextBox3.on(&RichTextBox::MouseDown, this, &LEXA3::RichTextBox3_MouseDown);
    connect(RichTextBox4, &RichTextBox::MouseDown, this, &LEXA3::RichTextBox4_MouseDown);
    connect(RichTextBox5, &RichTextBox::MouseDown, this, &LEXA3::RichTextBox5_MouseDown);
}

// Up and Down move in the pane, F11 looks the word up (where `lookUp`), Enter goes back to the answer box;
// every key is then kept from the pane, the function keys included: the drill's buttons are pressed
// only from the answer box.
void LEXA3::paneKeyDown(QWidget* pane, bool lookUp, int& KeyCode)
{
    if (KeyCode == vbKeyUp || KeyCode == vbKeyDown)
        return;
    if (lookUp && KeyCode == vbKeyF1 + 10)
        lookUpWordAt(pane);
    if (KeyCode == vbKeyReturn)
        Text2->SetFocus();
    KeyCode = 0;
}

void LEXA3::RichTextBox1_KeyDown(int& KeyCode, int) { paneKeyDown(RichTextBox1, true, KeyCode); }

void LEXA3::RichTextBox3_KeyDown(int Index, int& KeyCode, int) { paneKeyDown(RichTextBox3(Index), false, KeyCode); }

// During the automatic play the question and message panes leave their keys to themselves.
void LEXA3::RichTextBox4_KeyDown(int& KeyCode, int)
{
    if (!autoPlaySettings.autoPlayOn)
        paneKeyDown(RichTextBox4, true, KeyCode);
}

void LEXA3::RichTextBox5_KeyDown(int& KeyCode, int)
{
    if (!autoPlaySettings.autoPlayOn)
        paneKeyDown(RichTextBox5, false, KeyCode);
}

void LEXA3::paneMouseDown(int Button)
{
    if (Button == vbRightButton) {
        popMenu11->setEnabled(false);
        popMenu13->setEnabled(false);
        popMenu1->Popup();
    }
    keepAnswerFocus();
}

void LEXA3::RichTextBox1_MouseDown(int Button, int, double, double) { paneMouseDown(Button); }
void LEXA3::RichTextBox2_MouseDown(int Button, int, double, double) { paneMouseDown(Button); }
void LEXA3::RichTextBox3_MouseDown(int, int Button, int, double, double) { paneMouseDown(Button); }
void LEXA3::RichTextBox4_MouseDown(int Button, int, double, double) { paneMouseDown(Button); }
void LEXA3::RichTextBox5_MouseDown(int Button, int, double, double) { paneMouseDown(Button); }

void LEXA3::popMenu12_Click()
{
    Clipboard::Clear();
    const QString text = selectedText(ActiveControl());
    if (!text.isEmpty())
        Clipboard::SetText(text);
}
