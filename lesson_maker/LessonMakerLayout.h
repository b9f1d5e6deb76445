// Where the lesson-file maker's window and controls go, in twips, by a band of the screen height.
#pragma once

#include "platform/ScreenMetrics.h"

// A place in twips of the control's container, in wide integers.
struct LessonRect {
    long long left = 0, top = 0, width = 0, height = 0;
    bool operator==(const LessonRect&) const = default;
};

struct LessonMakerLayout {
    int band = 0;                 // 1 below 600, 2 at 600, 3 at 768 or 864, 4 the 1024 group, 5 any other
    long long H = 0, W = 0;       // usable height and screen width
    long long Hw = 0, Ww = 0;     // the window's height and width
    long long Lc = 0, Rc = 0;     // widths of the left and right columns
    long long F1 = 0, F2 = 0, S = 0, G = 0;
    long long B = 0, g = 0;       // left of the button row, gap between its controls

    LessonRect window;            // on the screen
    LessonRect Frame1, Frame2, MSHFlexGrid1, Text3, RichTextBox1;
    LessonRect Text1, MSHFlexGrid2, Text2, MSHFlexGrid3;
    LessonRect Command1, Command2, Command3, Command4, Text4;

    bool setsLessonGrid = false;  // the band sets the lesson grid's format and column widths again
    long long lessonGridColumn0 = 0, lessonGridColumn1 = 0;
    int text4FontSize = 0;        // 0: the band leaves the font as it is
};

// Where the lesson frame's caption ends, in twips from the frame's top left corner (0, 0: none).
struct FrameCaptionRoom {
    long long right = 0, bottom = 0;
};

// The layout for a screen; `command1Height` is the height of "英語削除" (270 as the layout sets it).
// A button row that would cover the lesson frame's caption moves down below it, the lesson grid with
// it; the path box ends inside the frame.
LessonMakerLayout computeLessonMakerLayout(const platform::ScreenInfo& screen, long long command1Height = 270,
                                           FrameCaptionRoom caption = {});
