// Where the listening screen and its controls go, in twips, computed from the screen metrics alone by the
// screen-height class. The form applies it at every load.
#pragma once

// The screen as the layout reads it: sizes in pixels, and the twips in one pixel across and down.
struct ListeningScreenMetrics {
    long long cxScreen = 0;     // screen width
    long long cyScreen = 0;     // screen height
    long long cyMenu = 0;       // a single-line menu bar
    long long cyMaximized = 0;  // height of a maximized window
    double twipsPerPixelX = 15;
    double twipsPerPixelY = 15;
    long long upDownWidth = 240;  // the speed spin button keeps its own width
};

// Wide integers: a 3840-pixel screen lays out as fully as a 1024-pixel one.
struct TwipsPlace {
    long long left = 0, top = 0, width = 0, height = 0;
    long long right() const { return left + width; }
    bool operator==(const TwipsPlace&) const = default;
};

struct ListeningLayout {
    int layoutClass = 0;  // the screen class, also stored in the drill's layoutClass
    // Font sizes in points.
    int englishFontSize = 0;   // RichTextBoxEJ1
    int japaneseFontSize = 0;  // RichTextBoxEJ2
    int text1FontSize = 0;
    int text2FontSize = 0;
    int buttonFontSize = 0;    // Command1, Command2, Command3, Command8, Command9

    TwipsPlace form;  // on the screen, outer size
    long long boxWidth = 0;
    // In the form's client area.
    TwipsPlace RichTextBoxEJ1, RichTextBoxEJ2;
    TwipsPlace Text1, UpDown1, Text2, Command1, Command9, Command8, Command2, Command3;
    long long frame1Left = 0, frame1Top = 0;  // Frame1 keeps its size and is hidden
};

ListeningLayout computeListeningLayout(const ListeningScreenMetrics& screen);

// What this system's fonts need of the controls of the row, in twips, as the form measures them.
struct ListeningRowRoom {
    long long boxHeight = 0;            // Text1 and Text2 showing one line
    long long buttonHeight = 0;         // a button showing one line of its caption
    long long wrappedButtonHeight = 0;  // a button showing two lines
    // Widths showing the widest text each control takes.
    long long text1 = 0, text2 = 0, command1 = 0, command9 = 0, command8 = 0, command2 = 0, command3 = 0;
    long long command2Wrapped = 0;  // Command2 with its caption on two lines
};

// The row as it shows whole: the layout made for other fonts, with room only where a text needs more.
struct FittedListeningLayout {
    ListeningLayout layout;
    bool command2Wrapped = false;  // Command2's caption goes onto two lines
};

// A control narrower or lower than its text gets what the text needs and keeps its own size otherwise;
// the row is laid out again from left to right with the given gaps (Command3 still ends at the boxes'
// right edge). Where Command2 then runs into Command3, its caption goes onto two lines and the buttons
// take the height of two lines. The window grows by what the row grew in height, centred as before.
FittedListeningLayout fitListeningRow(const ListeningLayout& given, const ListeningRowRoom& room);
