// Layout arithmetic of the drill screen by screen class and course.
#include "drill_aids/DrillLayout.h"

#include "platform/text/VbText.h"
#include "study/ScreenClass.h"

#include <algorithm>
#include <cmath>

using platform::roundHalfEven;

namespace {

struct ClassLengths {
    long long captionHeight, listHeight, paneLeft, paneWidthLess, lineHeight, overlap, paneHeight;
    long long buttonLeft, buttonHeight, width05, width1238, groupGap, width4, width6, width7, width9, width10,
        width11;
    long long note6Width, note6Height;
};

struct ClassFonts {
    int buttons, label1, label2, rtb1, rtb2, rtb3, rtb4, rtb5, rtb6, text2, text3;  // label1 0: unchanged
};

// Screens at least 1280 pixels wide get the wide fourth and last buttons and look-up boxes in class 1024;
// screens at most 720 pixels high get the short look-up lists there.
ClassLengths lengthsOf(int layoutClass, bool wide, bool low)
{
    switch (layoutClass) {
    case 640:
        return {390, 997, 480, 744, 504, 0, 1435, 32, 240, 720, 870, 20, 100, 1050, 1160, 1200, 1200, 190,
                3360, 1050};
    case 800:
        return {390, 1400, 600, 930, 630, 0, 2050, 40, 300, 830, 1050, 40, 200, 1250, 1400, 1400, 1350, 100,
                4300, 1400};
    case 1280:
        return {450, 3425, 800, 1400, 800, 5, 3900, 800, 400, 1410, 1410, 60, 935, 1800, 1900, 1900, 1800, 860,
                8000, 1950};
    default:
        return {390, low ? 1725 : 2425, 700, 1400, 630, 0, 2730, 700, 300, 1100, 1200, 59, wide ? 700 : 350,
                1510, 1550, 1550, 1510, wide ? 700 : 350, 5000, 1760};
    }
}

ClassFonts fontsOf(int layoutClass)
{
    switch (layoutClass) {
    case 640: return {7, 12, 12, 8, 9, 9, 9, 9, 8, 10, 9};
    case 800: return {8, 14, 14, 9, 14, 10, 14, 14, 9, 14, 9};
    case 1280: return {11, 0, 16, 14, 18, 16, 18, 18, 16, 18, 16};
    default: return {9, 0, 14, 10, 14, 11, 16, 14, 12, 14, 11};
    }
}

// The look-up boxes of the 中学, 高校 and 専門 columns: the learner's own course gets the widest.
std::array<long long, 3> lookUpWidths(int layoutClass, const QString& course, bool wide)
{
    const int c = course == u"1" ? 1 : course == u"2" ? 2 : 0;
    switch (layoutClass) {
    case 640: {
        static const long long w[3][3] = {{3040, 800, 640}, {1600, 3040, 160}, {800, 1600, 2400}};
        return {w[c][0], w[c][1], w[c][2]};
    }
    case 800: {
        static const long long w[3][3] = {{3800, 2000, 800}, {2000, 3800, 200}, {1000, 2000, 3000}};
        return {w[c][0], w[c][1], w[c][2]};
    }
    case 1280: {
        static const long long w[3][3] = {{6000, 5000, 300}, {5000, 6000, 300}, {2300, 4500, 4500}};
        return {w[c][0], w[c][1], w[c][2]};
    }
    default: {
        const long long w[3][3] = {{4200, 3800, wide ? 3800 : 200}, {3800, 4200, wide ? 3800 : 200},
                                   {wide ? 3000 : 1200, 3200, 3800}};
        return {w[c][0], w[c][1], w[c][2]};
    }
    }
}

// A width in twips as a control holds it: a whole number of pixels.
long long onPixelGrid(long long twips, double twipsPerPixel)
{
    if (twipsPerPixel <= 0)
        return twips;
    return roundHalfEven(double(std::lround(double(twips) / twipsPerPixel)) * twipsPerPixel);
}

}  // namespace

DrillLayout computeDrillLayout(const DrillLayoutInputs& in)
{
    const DrillScreenMetrics& s = in.screen;
    DrillLayout l;
    const long long screenWidth = roundHalfEven(double(s.cxScreen) * s.twipsPerPixelX);
    const long long screenHeight = roundHalfEven(double(s.cyScreen) * s.twipsPerPixelY);
    const bool wide = s.cxScreen >= 1280;

    // The whole screen first.
    l.formFirst = {25, 0, screenWidth - 30, screenHeight - 450};

    // Class, fonts, lengths.
    l.layoutClass = screenClass(s.cyScreen);
    ClassLengths k = lengthsOf(l.layoutClass, wide, s.cyScreen <= 720);
    const DrillTextRoom& room = in.room;
    k.captionHeight = std::max(k.captionHeight, room.captionHeight);
    k.buttonHeight = std::max(k.buttonHeight, room.buttonHeight);
    k.lineHeight = std::max(k.lineHeight, room.lineHeight);
    k.note6Width = std::max(k.note6Width, room.ruleNoteWidth);
    k.note6Height = std::max(k.note6Height, room.ruleNoteHeight);
    l.StatusBar1Height = std::max(l.StatusBar1Height, room.statusBarHeight);
    const long long captionWidth = std::max(300LL, room.captionWidth);
    const ClassFonts f = fontsOf(l.layoutClass);
    l.fonts.Command1 = f.buttons;
    if (f.label1)
        l.fonts.Label1 = f.label1;
    l.fonts.Label2 = f.label2;
    l.fonts.RichTextBox1 = f.rtb1;
    l.fonts.RichTextBox2 = f.rtb2;
    l.fonts.RichTextBox3 = f.rtb3;
    l.fonts.RichTextBox4 = f.rtb4;
    l.fonts.RichTextBox5 = f.rtb5;
    l.fonts.RichTextBox6 = f.rtb6;
    l.fonts.Text2 = f.text2;
    l.fonts.Text3 = f.text3;
    if (l.layoutClass == 1024)
        l.fonts.Text3Name = QStringLiteral("ＭＳ ゴシック");
    const std::array<long long, 3> boxWidths = lookUpWidths(l.layoutClass, in.course, wide);
    l.paneWidth = l.formFirst.width - k.paneWidthLess;

    // The look-up columns, each followed by its splitter. A column's pane spans its caption, box and
    // spin button as they stood before the spin button got its new width.
    const long long captionTop = l.StatusBar1Height + 20;
    long long columnLeft = 20;
    const std::array<DrillPlace*, 3> splitters{&l.Label5, &l.Label6, &l.Label7};
    for (size_t i = 0; i < 3; ++i) {
        l.Label3[i] = {columnLeft, captionTop, captionWidth, k.captionHeight};
        l.RichTextBox3[i] = {columnLeft, l.Label3[i].bottom(), captionWidth + boxWidths[i] + in.upDownWidths[i],
                             k.listHeight};
        l.Text3[i] = {l.Label3[i].right(), captionTop, boxWidths[i], k.captionHeight};
        l.UpDown1[i] = {l.Text3[i].right(), captionTop, 255, k.captionHeight};
        *splitters[i] = {l.RichTextBox3[i].right(), captionTop - 5000, 60,
                         k.captionHeight + k.listHeight + in.richTextBox2Height + 5000};
        columnLeft = splitters[i]->right();
    }
    l.keptUpDownWidth = onPixelGrid(l.UpDown1[0].width, s.twipsPerPixelX);

    // Message line, answers pane, answer row, question row.
    l.RichTextBox5 = {k.paneLeft, l.RichTextBox3[0].bottom() + 20, l.paneWidth, k.lineHeight};
    l.RichTextBox2 = {k.paneLeft, l.RichTextBox5.bottom() - k.overlap, l.paneWidth, k.paneHeight};
    l.Label2 = {k.paneLeft, l.RichTextBox2.bottom() + 20, 330, k.lineHeight};
    l.Text2 = {l.Label2.right(), l.Label2.top, l.paneWidth - 330, k.lineHeight};
    const long long questionCaption = std::max(330LL, room.questionCaptionWidth);
    l.Label1 = {k.paneLeft, l.Label2.bottom() + 20, questionCaption, k.paneHeight};
    l.RichTextBox4 = {l.Label1.right(), l.Label1.top, l.paneWidth - questionCaption, k.paneHeight};

    // The button row, in groups F1-F4, F5-F7 | F8, F9-F11 | F12.
    const long long rowTop = l.Label1.bottom() + 40;
    const std::array<long long, 12> widths{k.width05,  k.width1238, k.width1238, k.width1238,
                                           k.width4,   k.width05,   k.width6,    k.width7,
                                           k.width1238, k.width9,   k.width10,   k.width11};
    long long x = k.buttonLeft;
    for (size_t i = 0; i < 12; ++i) {
        if (i == 4)
            x += k.groupGap;
        else if (i == 7 || i == 11)
            x += 5;
        else if (i == 8)
            x += k.groupGap + 6;
        l.Command1[i] = {x, rowTop, std::max(widths[i], room.buttonWidths[i]), k.buttonHeight};
        x = l.Command1[i].right();
    }

    // The practice log and its scroll bar, right of the last splitter.
    l.VScroll1 = {screenWidth - in.vScrollWidth - 100, captionTop, l.keptUpDownWidth,
                  k.listHeight + k.captionHeight};
    l.RichTextBox1 = {l.Label7.right(), captionTop, l.VScroll1.left - l.Label7.right(),
                      k.listHeight + k.captionHeight};

    // The time gauge, the count-grid frame and the note box inside the answers pane.
    l.Picture1 = {l.Label3[0].left, l.RichTextBox5.top, 400,
                  l.RichTextBox2.height + l.RichTextBox5.height + l.Text2.height + l.Label1.height + 30};
    l.Frame1 = {l.RichTextBox2.right() - in.frame1Width - 20, l.RichTextBox2.bottom() - in.frame1Height - 40,
                in.frame1Width, in.frame1Height};
    l.RichTextBox6 = {l.Frame1.left - k.note6Width, l.RichTextBox2.bottom() - 50 - k.note6Height, k.note6Width,
                      k.note6Height};
    if (wide)
        l.RichTextBox6.left = l.RichTextBox2.left + roundHalfEven(double(l.RichTextBox2.width - k.note6Width) / 2);

    // The form fits the button row and is centred in the work area.
    l.form.width = l.formFirst.width;
    l.form.height = l.Command1[0].bottom() + 900;
    // A form taller than the work area (its texts needed more room) starts at the top edge, so that its
    // menu bar stays on the screen.
    l.form.top = std::max(0LL, roundHalfEven((s.twipsPerPixelY * double(s.cyScreen - s.cyMaximized + s.cyFullScreen)
                                              - double(l.form.height)) / 2));
    l.form.left = roundHalfEven(double(screenWidth - l.form.width) / 2);
    return l;
}

std::optional<DrillRightEdge> drillRightEdge(const DrillRightEdgeInputs& in)
{
    if (in.RichTextBox1Left + 400 >= in.formWidth)
        return std::nullopt;
    DrillRightEdge e;
    // The margin of the older systems; the larger one of two later ones never applies here.
    e.VScroll1Left = in.formWidth - in.VScroll1Width - 100;
    e.RichTextBox1Width = e.VScroll1Left - in.RichTextBox1Left;
    const long long scrollRight = e.VScroll1Left + in.VScroll1Width;
    if (scrollRight > in.RichTextBox2.right())
        e.Text2Width = in.RichTextBox2.width - in.Label2Width;
    else
        e.Text2Width = scrollRight - in.Text2Left;
    return e;
}
