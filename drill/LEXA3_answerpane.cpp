// Keys of the answer pane: Enter after the answers of an item moves on, function keys press the drill's
// buttons, and during the automatic play Enter cuts the answer display short.
#include "drill/LEXA3.h"

#include "platform/controls/ControlEvents.h"

using namespace platform;

void LEXA3::RichTextBox2_KeyDown(int& KeyCode, int)
{
    const auto fKey = [](int n) { return vbKeyF1 + n - 1; };
    if (ap確認中) {
        if (KeyCode == vbKeyReturn) {
            RichTextBox2->setText({});
            apTimer2->setEnabled(false);
            apTimer2_Timer();
            KeyCode = 0;
            return;
        }
        if (KeyCode != fKey(8))
            return;
    }
    if (KeyCode == vbKeyUp || KeyCode == vbKeyDown)
        return;
    if (KeyCode == fKey(2) || KeyCode == fKey(3) || KeyCode == fKey(11)) {
        if (allAnswersShown)
            return;
        Command1(KeyCode - fKey(1))->setValue(true);
    } else if (KeyCode == fKey(4)) {
        allAnswersShown = false;
        Command1(3)->setValue(true);
    } else if (KeyCode >= fKey(6) && KeyCode <= fKey(10)) {
        Command1(KeyCode - fKey(1))->setValue(true);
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
