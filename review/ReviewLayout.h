// Where the review screen and its controls go, in twips, from the screen metrics: the class by screen
// height, the font sizes and heights of that class, the window, the column of panes and rows, the
// button row and the time bar; and the re-flow of the column when the window's width changes.
#pragma once

#include "study/ScreenClass.h"

#include <QString>
#include <array>
#include <optional>

using ReviewScreenSize = LayoutScreenSize;

// The review screen's class: the shared rule, except that a screen 1536 pixels high is 1024 here.
int reviewScreenClass(long long cyScreen);

// Font sizes in points and heights and widths in twips of one class.
struct ReviewClassValues {
    int layoutClass = 0;
    double buttonFont = 0;                // Command1(0), Command1(5), Command1(10)
    std::optional<double> label1Font;     // classes 640 and 800 only; the others keep Label1's size
    double label2Font = 0;
    double answersFont = 0;               // RichTextBox2 and RichTextBox4
    double messageFont = 0;               // RichTextBox5
    double answerBoxFont = 0;             // Text2
    double lookUpBoxFont = 0;             // Text3
    double lookUpPaneFont = 0;            // RichTextBox3
    long long lookUpPaneHeight = 0;       // RichTextBox3
    long long messagePaneHeight = 0;      // RichTextBox5
    long long answersPaneHeight = 0;      // RichTextBox2, and Label1 (the question row)
    long long answerRowHeight = 0;        // Label2 (the answer row)
    long long buttonWidth = 0;
    long long nextButtonWidth = 0;        // Command1(10)
    long long buttonGap = 0;              // between the button groups
    long long buttonHeight = 0;
};
ReviewClassValues reviewClassValues(long long cyScreen);

struct TwipsBox {
    double left = 0, top = 0, width = 0, height = 0;
    double right() const { return left + width; }
    double bottom() const { return top + height; }
    bool operator==(const TwipsBox&) const = default;
};

// Design values the layout reads from the controls and leaves as they are.
struct ReviewDesign {
    double label3Width = 4035;
    double label5Height = 435;
    double upDownWidth = 255;
};

// The room the texts need in this system's fonts, measured by the form at the class's font sizes; a
// layout value smaller than this grows to it, and what stands below or beside it moves on. Zero keeps
// the layout's own values.
struct ReviewTextRoom {
    double label3Height = 0;     // a line of the hint
    double answerRowHeight = 0;  // "回答" wrapped in its 330-twip column
    double buttonWidth = 0;      // the widest caption of the buttons but Command1(10)
    double nextButtonWidth = 0;  // Command1(10)
};

// The column: inner width w (the boxes beside the row labels), full width w + 330 (the panes), left
// edge L, from the window's outer width. Wide integers, halves rounded to even.
struct ReviewColumn {
    long long w = 0, full = 0, L = 0;
};
ReviewColumn reviewColumn(double windowWidth);

// The buttons in the order they stand: indexes 0 to 7, then 10.
inline constexpr std::array<int, 9> reviewButtonIndexes{0, 1, 2, 3, 4, 5, 6, 7, 10};

// Every placed control in the form's client area, in twips.
struct ReviewPlaces {
    TwipsBox Label3, Label5, UpDown1, Text3, RichTextBox3, RichTextBox5, RichTextBox2, Label2, Text2, Label1,
        RichTextBox4, Picture1;
    std::array<TwipsBox, 11> Command1{};  // by button index; 8 and 9 unused
};

struct ReviewLayout {
    ReviewClassValues values;
    long long firstHeight = 0;  // the window's height before the button row fixes it
    TwipsBox window;            // outer, on the screen, as the screen ends up: final height, centred for it
    ReviewColumn column;
    ReviewPlaces places;        // as the screen ends up: UpDown1 flush with the end of the look-up box
    double layoutUpDownLeft = 0;  // UpDown1's left as the layout itself puts it, 5 twips inside
};
ReviewLayout computeReviewLayout(const ReviewScreenSize& screen, const ReviewDesign& design = {},
                                 const ReviewTextRoom& room = {});

// The window's top that centres a window of this outer height in the screen's usable height, and 0
// when the window is taller than that.
double reviewCentredTop(const ReviewScreenSize& screen, double windowHeight);

// The controls the column re-flow moves, as they stand before it.
struct ReviewColumnNow {
    TwipsBox Label5;
    double upDownWidth = 255;
    double lookUpPaneHeight = 0, messagePaneHeight = 0, answersPaneHeight = 0;
    double answerRowHeight = 0, questionRowHeight = 0;  // Label2's and Label1's heights
};
struct ReviewColumnFlow {
    double upDownLeft = 0, upDownTop = 0;
    TwipsBox Text3, RichTextBox3, RichTextBox5, RichTextBox2, Label2, Text2, Label1, RichTextBox4;
};
// The column re-flowed to a new window width, heights kept; nothing for a width of 5000 or less.
std::optional<ReviewColumnFlow> reflowReviewColumn(double windowWidth, const ReviewColumnNow& now);

// The message pane's banner for the class laid out last: 37, 46 or 49 characters.
QString reviewBanner(int layoutClass);
