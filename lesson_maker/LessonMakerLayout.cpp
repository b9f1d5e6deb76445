// The lesson-file maker's layout as arithmetic in twips: wide integers, every stored product or
// quotient taken to the nearest twip with halves going to the even neighbour.
#include "lesson_maker/LessonMakerLayout.h"

#include "platform/text/VbText.h"

#include <algorithm>

namespace {

// value × per-mille factor, rounded as the layout stores it.
long long scaled(long long value, long long perMille)
{
    // Example with perMille 500: value 1250 gives 625. Value 3 gives 1500, so q = 1 with remainder
    // 500 and q odd, rounding up to 2. Value 1 gives q = 0 with remainder 500, which stays 0.
    const long long product = value * perMille;
    long long q = product / 1000, r = product % 1000;
    // C++ division truncates toward zero, so a negative remainder is moved into 0..999 and q
    // lowered, making q the floor before rounding. For example, -500 becomes q = -1, r = 500, and
    // then rounds to 0.
    if (r < 0) {
        r += 1000;
        --q;
    }
    if (r > 500 || (r == 500 && (q % 2 != 0)))
        ++q;
    return q;
}

long long half(long long value) { return scaled(value, 500); }

}  // namespace

LessonMakerLayout computeLessonMakerLayout(const platform::ScreenInfo& s, long long command1Height,
                                           FrameCaptionRoom caption)
{
    LessonMakerLayout l;
    const long long h = s.height;
    l.H = platform::roundHalfEven(s.twipsPerPixelY * double(h - s.maximizedHeight + s.fullScreenHeight));
    l.W = platform::roundHalfEven(s.twipsPerPixelX * double(s.width));
    // Bands 3 and 4 need exact heights. Any other height above 600, such as 720 or 900, falls into
    // band 5.
    if (h < 600)
        l.band = 1;
    else if (h == 600)
        l.band = 2;
    else if (h == 768 || h == 864)
        l.band = 3;
    else if (h == 1024 || h == 1050 || h == 1200 || h == 1400 || h == 1080)
        l.band = 4;
    else
        l.band = 5;

    // These tables are indexed by band 1..5, and index 0 is never used.
    static constexpr long long hwFactor[] = {0, 1000, 950, 900, 900, 900};
    static constexpr long long wwFactor[] = {0, 1000, 1000, 950, 850, 800};
    static constexpr long long bFactor[] = {0, 30, 60, 130, 130, 130};
    static constexpr long long gap[] = {0, 30, 40, 150, 200, 200};
    static constexpr long long command3Width[] = {0, 1600, 2000, 2000, 2000, 2000};
    static constexpr long long text4Width[] = {0, 1700, 2400, 2700, 3500, 3000};
    const int b = l.band;

    l.Hw = scaled(l.H, hwFactor[b]);
    l.Ww = scaled(l.W, wwFactor[b]);
    // The left column is 680‰ of the window width in band 5 and 666‰ otherwise. Bands 1 and 2 add
    // 100 twips.
    l.Lc = scaled(l.Ww, b == 5 ? 680 : 666) + (b <= 2 ? 100 : 0);
    l.Rc = scaled(l.Ww, 290);
    // Example: Hw 10000 outside band 1 gives half(10000 - 1890) - 500 = 4055 - 500 = 3555. F2 is
    // then 3555 + 1150 = 4705.
    l.F1 = half(l.Hw - 3 * 630) - (b == 1 ? 0 : 500);
    l.F2 = l.F1 + (b == 1 ? 500 : 1150);
    l.B = scaled(l.Lc, bFactor[b]);
    l.g = gap[b];
    // Frame2 starts below Frame1 (20 + F1), below Text3's 630-twip height, and after a 150-twip
    // gap.
    l.S = 20 + l.F1 + 630 + 150;
    // The lesson grid's height is taken before the button row may move, and the shift below
    // subtracts from it.
    const long long lessonGridHeight = l.F1 - 2 * command1Height;
    l.G = half(l.Hw - 2 * 360 - 1000);

    // Bands 3 and 5 keep the lesson grid's own column widths. The zero at index 3 of the column
    // tables is never read.
    if (b == 1 || b == 2 || b == 4) {
        l.setsLessonGrid = true;
        static constexpr long long col0[] = {0, 1500, 1200, 0, 1500};
        static constexpr long long col1[] = {0, 8000, 12800, 0, 17400};
        l.lessonGridColumn0 = scaled(567, col0[b]);
        l.lessonGridColumn1 = scaled(567, col1[b]);
    }
    if (b == 1)
        l.text4FontSize = 8;

    // The window is centred: half the spare width and height goes on each side.
    l.window = {half(l.W - l.Ww), half(l.H - l.Hw), l.Ww, l.Hw};
    l.Frame1 = {20, 20, l.Lc, l.F1};
    l.Frame2 = {20, l.S, l.Lc, l.F2};
    l.MSHFlexGrid1 = {50, 500, l.Lc - 100, lessonGridHeight};
    l.Text3 = {50, 20 + l.F1, l.Lc - 100, 630};
    l.RichTextBox1 = {50, 300, l.Lc - 100, l.F2 - 350};

    const long long x = 20 + l.Lc;
    l.Text1 = {x, 20, l.Rc - 40, 360};
    // The right column stacks Text1, grid 2, Text2 and grid 3, each 10 or 100 twips below the one
    // above. Grid 3 is 140 twips shorter than grid 2.
    l.MSHFlexGrid2 = {x, 20 + 360 + 10, l.Rc, l.G};
    l.Text2 = {x, 20 + l.G + 360 + 100, l.Rc - 40, 360};
    l.MSHFlexGrid3 = {x, l.Text2.top + 360 + 10, l.Rc, l.G - 140};

    // The row stays at 200 unless "英語削除" would stand on the frame's caption.
    const long long rowTop = caption.right > l.B ? std::max<long long>(200, caption.bottom) : 200;
    // Example: caption right 1200 past B 1000 with caption bottom 260 puts the row at 260, which
    // moves the lesson grid down by 60 and makes it 60 shorter. A caption bottom below 200 leaves
    // the row at 200.
    l.MSHFlexGrid1.top += rowTop - 200;
    l.MSHFlexGrid1.height -= rowTop - 200;

    // The buttons run left to right, each starting after the one before plus the gap g. Only
    // Command3 and Text4 change width by band.
    l.Command1 = {l.B, rowTop, 1000, 270};
    l.Command2 = {l.B + l.g + 1000, rowTop, 1000, 270};
    l.Command3 = {l.Command2.left + 1000 + l.g, rowTop, command3Width[b], 270};
    l.Command4 = {l.Command3.left + command3Width[b] + l.g, rowTop, 1000, 270};
    l.Text4 = {l.Command4.left + 1000 + l.g, rowTop, text4Width[b], 270};
    // On a narrow screen the path box ends where the lesson grid ends.
    l.Text4.width = std::max<long long>(0, std::min(l.Text4.width, l.Lc - 50 - l.Text4.left));
    return l;
}
