// Keys of the answer pane: Enter after the answers of an item moves on, function keys press the drill's
// buttons, during the automatic play Enter cuts the answer display short, and nothing is typed into it.
#include "drill/LEXA3.h"

#include "platform/controls/ControlEvents.h"

using namespace platform;

void LEXA3::RichTextBox2_KeyDown(int& KeyCode, int)
{
    const int key = KeyCode;
    // The pane shows answers and is never typed into: only Up and Down reach it, to scroll.
    if (key != vbKeyUp && key != vbKeyDown)
        KeyCode = 0;
    if (ap確認中) {
        if (key == vbKeyReturn) {
            RichTextBox2->setText({});
            apTimer2->setEnabled(false);
            apTimer2_Timer();
            return;
        }
        if (key != functionKey(8))
            return;
    }
    if (key == functionKey(2) || key == functionKey(3) || key == functionKey(11)) {
        if (allAnswersShown)
            return;
        Command1(key - functionKey(1))->setValue(true);
    } else if (key == functionKey(4)) {
        allAnswersShown = false;
        Command1(3)->setValue(true);
    } else if (key >= functionKey(6) && key <= functionKey(10)) {
        Command1(key - functionKey(1))->setValue(true);
    } else if (key == vbKeyReturn) {
        RichTextBox2->setText({});
        RichTextBox5->setText({});
        if (allAnswersShown) {
            allAnswersShown = false;
            advancePending = true;
            stayOnQuestion = false;
        }
        Text2->SetFocus();
    }
}
