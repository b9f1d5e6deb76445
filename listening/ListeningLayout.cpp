// Layout arithmetic of the listening screen.
#include "listening/ListeningLayout.h"

#include "platform/text/VbText.h"
#include "study/ScreenClass.h"

using platform::roundHalfEven;

namespace {

struct ClassParameters {
    int englishHeight, japaneseHeight, rowHeight, extraHeight, gap, upDownCorrection;
    int text1Width, text2Width, command1Width, command9Width, command8Width, command2Width, command3Width;
    int englishFont, japaneseFont, text1Font, text2Font, buttonFont;
};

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

    l.boxWidth = l.form.width - 2 * 100 - 100;
    l.RichTextBoxEJ1 = {100, 0, l.boxWidth, p.englishHeight};
    l.RichTextBoxEJ2 = {100, l.RichTextBoxEJ1.top + l.RichTextBoxEJ1.height, l.boxWidth, p.japaneseHeight};

    // The row, left to right; Command3 alone is placed from the right edge of the boxes.
    const long long rowTop = l.RichTextBoxEJ2.top + l.RichTextBoxEJ2.height + 50;
    l.Text1 = {100, rowTop, p.text1Width, p.rowHeight};
    l.UpDown1 = {l.Text1.right() + 100, rowTop, screen.upDownWidth, l.Text1.height + 60 + p.upDownCorrection};
    l.Text2 = {l.UpDown1.right(), rowTop, p.text2Width, p.rowHeight};
    l.Command1 = {l.Text2.right() + p.gap, rowTop, p.command1Width, l.Text2.height};
    l.Command9 = {l.Command1.right() + p.gap, rowTop, p.command9Width, l.Text2.height};
    l.Command8 = {l.Command9.right() + p.gap, rowTop, p.command8Width, l.Text2.height};
    l.Command2 = {l.Command8.right() + p.gap, rowTop, p.command2Width, l.Text2.height};
    l.Command3 = {l.boxWidth - p.command3Width, rowTop, p.command3Width, l.Text2.height};

    l.frame1Left = 200;
    l.frame1Top = l.RichTextBoxEJ1.top + 100;
    return l;
}
