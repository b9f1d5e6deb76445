// Layout arithmetic of the listening screen.
#include "listening/ListeningLayout.h"

#include "platform/text/VbText.h"
#include "study/ScreenClass.h"

#include <algorithm>

using platform::roundHalfEven;

namespace {

// Per screen class: heights, widths and gaps in twips, and font sizes in points.
struct ClassParameters {
    int englishHeight, japaneseHeight, rowHeight, extraHeight, gap, upDownCorrection;
    int text1Width, text2Width, command1Width, command9Width, command8Width, command2Width, command3Width;
    int englishFont, japaneseFont, text1Font, text2Font, buttonFont;
};

// Any class other than 640, 800 or 1280 gets the 1024 parameters.
const ClassParameters& parametersOf(int layoutClass)
{
    // Class 640 places the read-aloud toggle with the width of class 800, so its caption fits.
    static const ClassParameters c640{2200, 2200, 200, 600, 100, 0, 1200, 2000, 800, 1500, 600, 3000, 1700,
                                      22, 20, 9, 9, 9};
    static const ClassParameters c800{3150, 3150, 200, 700, 50, -50, 1300, 2000, 800, 1500, 600, 3000, 1700,
                                      22, 20, 9, 9, 9};
    static const ClassParameters c1024{5000, 3500, 300, 700, 50, 0, 1500, 2600, 800, 2000, 800, 3900, 2300,
                                       32, 24, 10, 12, 12};
    static const ClassParameters c1280{5500, 5500, 500, 760, 100, -60, 2000, 3100, 1100, 2700, 1100, 5000, 2700,
                                       38, 30, 14, 14, 16};
    switch (layoutClass) {
    case 640: return c640;
    case 800: return c800;
    case 1280: return c1280;
    default: return c1024;
    }
}

}  // namespace

// Form height is the two box heights, the row height and the extra height, plus the menu height in
// twips. For class 800 with a 20-pixel menu at 15 twips per pixel: 3150+3150+200+700 = 7200, plus
// 300, gives 7500. An 800-pixel screen is 12000 twips wide, so the form is 11900 wide with left
// 50.
ListeningLayout computeListeningLayout(const ListeningScreenMetrics& screen)
{
    ListeningLayout l;
    l.layoutClass = screenClass(screen.cyScreen);
    const ClassParameters& p = parametersOf(l.layoutClass);
    l.englishFontSize = p.englishFont;
    l.japaneseFontSize = p.japaneseFont;
    l.text1FontSize = p.text1Font;
    l.text2FontSize = p.text2Font;
    l.buttonFontSize = p.buttonFont;

    const long long baseHeight = p.englishHeight + p.japaneseHeight + p.rowHeight + p.extraHeight;
    l.form.height = baseHeight + roundHalfEven(double(screen.cyMenu) * screen.twipsPerPixelY);
    const double screenWidth = double(screen.cxScreen) * screen.twipsPerPixelX;
    l.form.width = roundHalfEven(screenWidth - 100);
    l.form.left = roundHalfEven((screenWidth - double(l.form.width)) / 2);
    l.form.top = roundHalfEven((double(screen.cyMaximized) * screen.twipsPerPixelY - double(l.form.height)) / 2);

    // A 100 margin on each side plus 100 more; a form 11900 wide gives boxes 11600 wide.
    l.boxWidth = l.form.width - 2 * 100 - 100;
    l.RichTextBoxEJ1 = {100, 0, l.boxWidth, p.englishHeight};
    // The Japanese box starts directly below the English box, with no gap.
    l.RichTextBoxEJ2 = {100, l.RichTextBoxEJ1.top + l.RichTextBoxEJ1.height, l.boxWidth, p.japaneseHeight};

    // The row, left to right; Command3 alone is placed from the right edge of the boxes.
    const long long rowTop = l.RichTextBoxEJ2.top + l.RichTextBoxEJ2.height + 50;
    // The control row starts 50 below the Japanese box.
    l.Text1 = {100, rowTop, p.text1Width, p.rowHeight};
    // The UpDown is 60 taller than Text1, plus the class correction; in class 800 the -50 leaves
    // it 10 taller.
    l.UpDown1 = {l.Text1.right() + 100, rowTop, screen.upDownWidth, l.Text1.height + 60 + p.upDownCorrection};
    // Text2 starts at the UpDown's right edge, with no gap.
    l.Text2 = {l.UpDown1.right(), rowTop, p.text2Width, p.rowHeight};
    l.Command1 = {l.Text2.right() + p.gap, rowTop, p.command1Width, l.Text2.height};
    l.Command9 = {l.Command1.right() + p.gap, rowTop, p.command9Width, l.Text2.height};
    l.Command8 = {l.Command9.right() + p.gap, rowTop, p.command8Width, l.Text2.height};
    l.Command2 = {l.Command8.right() + p.gap, rowTop, p.command2Width, l.Text2.height};
    // Command3's right edge is at boxWidth, which is 100 short of the boxes' right edge at 100 +
    // boxWidth.
    l.Command3 = {l.boxWidth - p.command3Width, rowTop, p.command3Width, l.Text2.height};

    l.frame1Left = 200;
    l.frame1Top = l.RichTextBoxEJ1.top + 100;
    return l;
}

namespace {

// The lowest bottom edge among the row's controls; fitListeningRow compares it before and after
// fitting.
long long rowBottom(const ListeningLayout& l)
{
    long long bottom = 0;
    for (const TwipsPlace* p : {&l.Text1, &l.UpDown1, &l.Text2, &l.Command1, &l.Command9, &l.Command8, &l.Command2, &l.Command3})
        bottom = std::max(bottom, p->top + p->height);
    return bottom;
}

}  // namespace

// Widths only grow, to the room the captions need, and heights are replaced. Positions are then
// chained again from Text1, keeping the given gaps.
FittedListeningLayout fitListeningRow(const ListeningLayout& given, const ListeningRowRoom& room)
{
    FittedListeningLayout out{given};
    ListeningLayout& l = out.layout;
    const ListeningLayout& g = given;
    const long long buttonGap = g.Command1.left - g.Text2.right();

    // Buttons are never shorter than the text boxes, since the button height takes the box height
    // into its maximum.
    const long long boxHeight = std::max(g.Text2.height, room.boxHeight);
    long long buttonHeight = std::max({g.Text2.height, room.buttonHeight, boxHeight});
    auto size = [](TwipsPlace& p, long long needed, long long height) {
        p.width = std::max(p.width, needed);
        p.height = height;
    };
    size(l.Text1, room.text1, boxHeight);
    size(l.Text2, room.text2, boxHeight);
    // The UpDown keeps its extra height over Text1 from the given layout.
    l.UpDown1.height = boxHeight + (g.UpDown1.height - g.Text1.height);
    size(l.Command1, room.command1, buttonHeight);
    size(l.Command9, room.command9, buttonHeight);
    size(l.Command8, room.command8, buttonHeight);
    size(l.Command2, room.command2, buttonHeight);
    size(l.Command3, room.command3, buttonHeight);

    // Left to right with the given gaps; Command3 from the right.
    l.UpDown1.left = l.Text1.right() + (g.UpDown1.left - g.Text1.right());
    l.Text2.left = l.UpDown1.right() + (g.Text2.left - g.UpDown1.right());
    l.Command1.left = l.Text2.right() + buttonGap;
    l.Command9.left = l.Command1.right() + buttonGap;
    l.Command8.left = l.Command9.right() + buttonGap;
    l.Command2.left = l.Command8.right() + buttonGap;
    // Command3 keeps its right edge; a wider caption grows it leftward.
    l.Command3.left = g.Command3.right() - l.Command3.width;

    // When Command2 plus a gap reaches Command3, Command2 is narrowed to the free space, but never
    // below its wrapped width and never wider than given. For example, left 8000, Command3 at
    // 11000 and gap 50 leave 2950, so a given width of 3000 becomes 2950. Then all the buttons
    // take the wrapped height.
    if (l.Command2.right() + buttonGap > l.Command3.left) {
        out.command2Wrapped = true;
        const long long free = l.Command3.left - buttonGap - l.Command2.left;
        l.Command2.width = std::max(room.command2Wrapped, std::min(g.Command2.width, free));
        buttonHeight = std::max(buttonHeight, room.wrappedButtonHeight);
        for (TwipsPlace* p : {&l.Command1, &l.Command9, &l.Command8, &l.Command2, &l.Command3})
            p->height = buttonHeight;
    }

    // Any growth of the row lengthens the form, and its top moves up by half to stay centred; with
    // integer halving, a growth of 151 moves it up by 75.
    const long long grown = rowBottom(l) - rowBottom(g);
    if (grown > 0) {
        l.form.height += grown;
        l.form.top -= grown / 2;
    }
    return out;
}
