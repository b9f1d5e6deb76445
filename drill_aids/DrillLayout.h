// Where every control of the drill screen goes, in twips, computed from the screen, the course and the
// sizes a few controls had before the layout ran. The drill screen applies it in its layoutControls.
#pragma once

#include "study/ScreenClass.h"

#include <QString>
#include <array>
#include <optional>

using DrillScreenMetrics = LayoutScreenSize;

// What this system's fonts need where the class values were made for other fonts (twips, 0: the class
// value will do). A control gets at least this room; what stands below it moves down, what stands right
// of it moves over.
struct DrillTextRoom {
    long long statusBarHeight = 0;          // the status bar along the top
    long long captionWidth = 0;             // Label3(0..2), "中学" and kin
    long long captionHeight = 0;            // the look-up captions, boxes and spin buttons
    long long lineHeight = 0;               // the message line and the answer row ("回答" and its box)
    long long questionCaptionWidth = 0;     // Label1, the question's caption with its source ("DB")
    std::array<long long, 12> buttonWidths{};  // Command1(0..11) showing their captions
    long long buttonHeight = 0;
    long long ruleNoteWidth = 0;            // RichTextBox6 showing a rule text row by row
    long long ruleNoteHeight = 0;
};

// What the layout reads besides the screen: the course, and sizes it uses before it sets them in the same
// run (those of the previous layout, or the design sizes on the first).
struct DrillLayoutInputs {
    DrillScreenMetrics screen;
    QString course = QStringLiteral("0");  // 中高専
    std::array<long long, 3> upDownWidths{255, 255, 255};  // UpDown1(0..2), enter the pane widths
    long long richTextBox2Height = 2050;                    // enters the splitter heights
    long long vScrollWidth = 255;                           // enters VScroll1's left
    long long frame1Width = 2400;                           // Frame1 keeps its size
    long long frame1Height = 1500;
    DrillTextRoom room;
};

// Wide integers: a 3840-pixel screen is wider than 16-bit twips can hold.
struct DrillPlace {
    long long left = 0, top = 0, width = 0, height = 0;
    long long right() const { return left + width; }
    long long bottom() const { return top + height; }
    bool operator==(const DrillPlace&) const = default;
};

// Font sizes in points; an empty one is left as it was.
struct DrillFonts {
    int Command1 = 0;  // Command1(0) to Command1(10); Command1(11) keeps its font
    std::optional<int> Label1;
    int Label2 = 0;
    int RichTextBox1 = 0;
    int RichTextBox2 = 0;
    int RichTextBox3 = 0;  // all three
    int RichTextBox4 = 0;
    int RichTextBox5 = 0;
    int RichTextBox6 = 0;
    int Text2 = 0;
    int Text3 = 0;                     // all three
    std::optional<QString> Text3Name;  // "ＭＳ ゴシック" in class 1024
};

struct DrillLayout {
    int layoutClass = 0;  // also stored in drillState.layoutClass
    DrillFonts fonts;
    DrillPlace formFirst;  // the form's place at the start of the layout (on the screen, outer size)
    DrillPlace form;       // its final place, fitted to the button row and centred
    long long StatusBar1Height = 260;
    std::array<DrillPlace, 3> Label3, Text3, UpDown1, RichTextBox3;
    DrillPlace Label5, Label6, Label7;
    DrillPlace RichTextBox5, RichTextBox2, Label2, Text2, Label1, RichTextBox4;
    std::array<DrillPlace, 12> Command1;
    DrillPlace VScroll1, RichTextBox1, Picture1, Frame1, RichTextBox6;
    long long keptUpDownWidth = 0;  // UpDown1(0)'s width as placed: the scroll bar takes it
    long long paneWidth = 0;
};

DrillLayout computeDrillLayout(const DrillLayoutInputs& in);

// The right-edge rule of the drill form's resize: the log's scroll bar against the form's right edge, the
// log pane and the answer box stretched to it. Nothing changes (no value) on a form too narrow for it.
struct DrillRightEdgeInputs {
    long long formWidth = 0;
    long long RichTextBox1Left = 0;
    long long VScroll1Width = 0;
    DrillPlace RichTextBox2;
    long long Label2Width = 0;
    long long Text2Left = 0;
};
struct DrillRightEdge {
    long long VScroll1Left = 0;
    long long RichTextBox1Width = 0;
    long long Text2Width = 0;
    bool operator==(const DrillRightEdge&) const = default;
};
std::optional<DrillRightEdge> drillRightEdge(const DrillRightEdgeInputs& in);
