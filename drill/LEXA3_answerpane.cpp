// Keys of the answer pane: Enter after the answers of an item moves on, function keys press the drill's
// buttons, and during the automatic play Enter cuts the answer display short.
#include "drill/LEXA3.h"

#include "platform/controls/ControlEvents.h"

using namespace platform;

void LEXA3::RichTextBox2_KeyDown(int& KeyCode, int)
{
    if (ap確認中) {
        if (KeyCode == vbKeyReturn) {
            RichTextBox2->setText({});
            apTimer2->setEnabled(false);
            apTimer2_Timer();
            KeyCode = 0;
            return;
        }
        if (KeyCode != functionKey(8))
            return;
    }
    if (KeyCode == vbKeyUp || KeyCode == vbKeyDown)
        return;
    if (KeyCode == functionKey(2) || KeyCode == functionKey(3) || KeyCode == functionKey(11)) {
        if (allAnswersShown)
            return;
        Command1(KeyCode - functionKey(1))->setValue(true);
    } else if (KeyCode == functionKey(4)) {
        allAnswersShown = false;
        Command1(3)->setValue(true);
    } else if (KeyCode >= functionKey(6) && KeyCode <= functionKey(10)) {
        Command1(KeyCode - functionKey(1))->setValue(true);
    } else if (KeyCode == vbKeyReturn) {
        RichTextBox2->setText({});
        RichTextBox5->setText({});
        if (allAnswersShown) {
            allAnswersShown = false;
            advancePending = true;
            stayOnQuestion = false;
        }
        Text2->SetFocus();
        // The key has done its work: the pane, which has lost the focus, does not take it as a line break.
        KeyCode = 0;
    }
}
