// The scan pane's text: its change tracking.
#include "lesson_maker/LEXALesson1.h"

void LEXALesson1::RichTextBox1_Change()
{
    if (ignoreNextScanChange) {
        ignoreNextScanChange = false;
        scanTextChanged = false;
    } else {
        scanTextChanged = true;
    }
}
