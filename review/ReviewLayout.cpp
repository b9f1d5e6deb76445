// Layout arithmetic of the review screen.
#include "review/ReviewLayout.h"

#include "platform/text/VbText.h"
#include "study/ScreenClass.h"

#include <algorithm>

using platform::roundHalfEven;

int reviewScreenClass(long long cyScreen)
{
    // The drill screen counts a 1536-pixel screen as 1280; the review screen keeps it at 1024.
    return cyScreen == 1536 ? 1024 : screenClass(cyScreen);
}

ReviewClassValues reviewClassValues(long long cyScreen)
{
    ReviewClassValues v;
    v.layoutClass = reviewScreenClass(cyScreen);
    switch (v.layoutClass) {
    case 640:
        // Each brace list fills ReviewClassValues in declaration order, from layoutClass through
        // buttonHeight, so adding or moving a field there shifts every value after it in all four
        // lists.
        v = {640, 9, 12, 12, 9, 9, 10, 9, 9, 998, 454, 1456, 504, 900, 1440, 20, 300};
        break;
    case 800:
        v = {800, 9, 14, 14, 14, 14, 14, 9, 10, 1425, 585, 2080, 650, 1120, 2015, 100, 300};
        break;
    case 1280:
        v = {1280, 11, std::nullopt, 14, 18, 18, 18, 16, 16, 3275, 850, 3950, 850, 1800, 3535, 200, 400};
        break;
    // Any class other than 640, 800 and 1280 takes the 1024 values. Its look-up pane is 2075 twips
    // high on a screen more than 720 pixels tall and 1375 otherwise.
    default:
        v = {1024, 9, std::nullopt, 14, 16, 14, 16, 12, 16, cyScreen > 720 ? 2075 : 1375, 700, 2850, 700, 1460,
             2420, 200, 300};
        break;
    }
    return v;
}

ReviewColumn reviewColumn(double windowWidth)
{
    ReviewColumn c;
    // The 1150 twips left over are split evenly as margins. For example, a 15310-twip window gives
    // w 14160, full 14490 and L 575, so the panes run from 575 to 15065.
    c.w = roundHalfEven(windowWidth - 1150);
    c.full = c.w + 330;
    c.L = roundHalfEven((windowWidth - double(c.w)) / 2);
    return c;
}

double reviewCentredTop(const ReviewScreenSize& s, double windowHeight)
{
    // On a small display the window is taller than the usable height: it starts at the top edge, so
    // that its menu bar stays on the screen.
    return std::max(0.0, (s.twipsPerPixelY * double(s.cyScreen - s.cyMaximized + s.cyFullScreen) - windowHeight) / 2);
}

std::optional<ReviewColumnFlow> reflowReviewColumn(double windowWidth, const ReviewColumnNow& now)
{
    // A window 5000 twips wide or less leaves the column alone, and the caller gets nothing to
    // apply.
    if (windowWidth <= 5000)
        return std::nullopt;
    const ReviewColumn c = reviewColumn(windowWidth);
    const double w = double(c.w), full = double(c.full), L = double(c.L);
    ReviewColumnFlow f;
    // Text3 is w − upDownWidth wide, so this puts UpDown1 exactly at Text3's end, with its right
    // edge at Label5.right() + w.
    f.upDownLeft = now.Label5.right() + w - now.upDownWidth;
    f.upDownTop = now.Label5.top;
    f.Text3 = {now.Label5.right(), now.Label5.top, w - now.upDownWidth, now.Label5.height};
    // Heights come from `now`, so only lefts and widths change; the panes stack with 20-twip gaps
    // after the message pane and after each row.
    f.RichTextBox3 = {L, now.Label5.bottom(), full, now.lookUpPaneHeight};
    f.RichTextBox5 = {L, f.RichTextBox3.bottom() + 20, full, now.messagePaneHeight};
    f.RichTextBox2 = {L, f.RichTextBox5.bottom(), full, now.answersPaneHeight};
    f.Label2 = {L, f.RichTextBox2.bottom() + 20, 330, now.answerRowHeight};
    f.Text2 = {L + 330, f.Label2.top, w, f.Label2.height};
    f.Label1 = {L, f.Text2.bottom() + 20, 330, now.questionRowHeight};
    f.RichTextBox4 = {L + 330, f.Label1.top, w, f.Label1.height};
    return f;
}

ReviewLayout computeReviewLayout(const ReviewScreenSize& s, const ReviewDesign& design, const ReviewTextRoom& room)
{
    ReviewLayout l;
    const ReviewClassValues& v = l.values = reviewClassValues(s.cyScreen);
    // Measured text room can only grow a class value, never shrink it, so zero in ReviewTextRoom
    // keeps the table's value.
    const double answerRowHeight = std::max(double(v.answerRowHeight), room.answerRowHeight);
    const double buttonWidth = std::max(double(v.buttonWidth), room.buttonWidth);
    const double nextButtonWidth = std::max(double(v.nextButtonWidth), room.nextButtonWidth);
    const double screenWidth = double(s.cxScreen) * s.twipsPerPixelX;

    // The window: full width less 50, the screen's height less 400, then centred across.
    l.firstHeight = roundHalfEven(double(s.cyScreen) * s.twipsPerPixelY - 400);
    l.window.width = screenWidth - 50;
    l.window.height = double(l.firstHeight);
    l.window.top = reviewCentredTop(s, l.window.height);
    l.window.left = (screenWidth - l.window.width) / 2;
    l.column = reviewColumn(l.window.width);
    const double w = double(l.column.w), full = double(l.column.full), L = double(l.column.L);

    ReviewPlaces& p = l.places;
    // Label3 is centred across the window's width at the top of the client area, never less than
    // 195 twips high.
    p.Label3 = {(l.window.width - design.label3Width) / 2, 0, design.label3Width, std::max(195.0, room.label3Height)};
    p.Label5 = {L, p.Label3.height, 330, design.label5Height};
    l.layoutUpDownLeft = p.Label5.right() + w - design.upDownWidth - 5;
    p.UpDown1 = {l.layoutUpDownLeft, p.Label5.top, design.upDownWidth, design.label5Height};
    p.Text3 = {p.Label5.right(), p.Label5.top, w - design.upDownWidth, p.Label5.height};
    p.RichTextBox3 = {L, p.Label5.bottom(), full, double(v.lookUpPaneHeight)};
    p.RichTextBox5 = {L, p.RichTextBox3.bottom() + 20, full, double(v.messagePaneHeight)};
    p.RichTextBox2 = {L, p.RichTextBox5.bottom(), full, double(v.answersPaneHeight)};
    p.Label2 = {L, p.RichTextBox2.bottom() + 20, 330, answerRowHeight};
    p.Text2 = {L + 330, p.Label2.top, w, p.Label2.height};
    p.Label1 = {L, p.Text2.bottom() + 20, 330, double(v.answersPaneHeight)};
    p.RichTextBox4 = {L + 330, p.Label1.top, w, p.Label1.height};

    // The button row starts 40 twips below the question row, rounded to whole twips.
    const double rowTop = double(roundHalfEven(p.Label1.bottom() + 40));
    double next = L;
    // A gap goes before index 4 and index 10, making groups 0–3, 4–7 and 10. For class 1024 with L
    // 575, button 4 starts at 575 + 4·1460 + 200 = 6615 and button 10 at 12655.
    for (int index : reviewButtonIndexes) {
        if (index == 4 || index == 10)
            next += double(v.buttonGap);
        const double width = index == 10 ? nextButtonWidth : buttonWidth;
        p.Command1[size_t(index)] = {next, rowTop, width, double(v.buttonHeight)};
        next += width;
    }
    // Picture1 stands at left 50, 400 wide, as tall as the stacked column's heights plus 50.
    p.Picture1 = {50, p.Label5.top, 400,
                  p.RichTextBox3.height + p.Label5.height + p.RichTextBox5.height + p.RichTextBox2.height
                      + p.Text2.height + p.Label1.height + 50};
    // This replaces firstHeight: the final height is 900 twips below the bottom of the button row.
    l.window.height = p.Command1[0].bottom() + 900;

    // The resize that follows the last height change centres the window for that height and puts the
    // spin button flush with the end of the look-up box; the rest it places where the layout did.
    const ReviewColumnNow now{p.Label5, design.upDownWidth, p.RichTextBox3.height, p.RichTextBox5.height,
                              p.RichTextBox2.height, p.Label2.height, p.Label1.height};
    // With the same heights and width, the re-flow places every other box where the layout already
    // did, so only the top and UpDown1's left are taken. At 5000 twips or less, UpDown1 stays 5
    // twips inside.
    if (const auto flow = reflowReviewColumn(l.window.width, now)) {
        l.window.top = reviewCentredTop(s, l.window.height);
        p.UpDown1.left = flow->upDownLeft;
    }
    return l;
}

QString reviewBanner(int layoutClass)
{
    const QString squares17(17, u'□');
    const QString middle = QStringLiteral("　　復習します。　　");
    // Classes 1024 and 1280 get their own runs of squares and blanks; every other value, 640 and
    // 800 included, gets twelve squares on each side.
    switch (layoutClass) {
    case 1024:
        return squares17 + QStringLiteral("　 ") + middle + squares17;
    case 1280:
        return QString(18, u'□') + QStringLiteral(" 　 ") + middle + QStringLiteral(" ") + squares17;
    default:
        return QString(12, u'□') + QStringLiteral("　 ") + middle + QStringLiteral("　") + QString(12, u'□');
    }
}
