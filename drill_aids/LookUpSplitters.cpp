// The six drops of the look-up panel's splitters, each with its test and its changes in order.
#include "drill_aids/LookUpSplitters.h"

#include "platform/text/VbText.h"

#include <tuple>

namespace {

// The x just past the control's right edge; the boundaries below are rebuilt from it so that
// neighbouring controls stay butted against each other.
double right(const SplitterRect& r) { return r.left + r.width; }

// The widths are compared as single-precision numbers, as the panel held them.
bool wider(double width, double than) { return float(width) > float(than); }

}  // namespace

// Builds the move from the press and release points in form coordinates, then runs the one branch
// that matches the splitter and the pane.
bool dropSplitter(LookUpColumns& c, SplitterLabel splitter, DropPane target, double x, double dragStartX)
{
    bool moved = false;
    // SplitterLabel::None gives no splitter, so nothing moves, but the tops below are still reset.
    const SplitterRect* s = splitter == SplitterLabel::Label5   ? &c.Label5
                            : splitter == SplitterLabel::Label6 ? &c.Label6
                            : splitter == SplitterLabel::Label7 ? &c.Label7
                                                                : nullptr;
    // Column0 to Column2 index RichTextBox3 directly by their enum values 0 to 2.
    SplitterRect* pane = target == DropPane::Log ? &c.RichTextBox1 : &c.RichTextBox3[size_t(target)];
    if (s) {
        const double pressed = s->left + dragStartX;
        const double dropped = pane->left + x;
        // Toward the target: a pane left of the splitter counts the distance leftward.
        const bool leftward = pane->left < s->left;
        // With Label5 at 3000 pressed 20 in, and Column0 at 100 let go 2500 in, pressed is 3020
        // and dropped is 2600; the pane lies left, so d is 420 and column 0 narrows by 420.
        const double d = double(platform::roundHalfEven(leftward ? pressed - dropped : dropped - pressed));
        // Bound by reference, so every change below is written into c.
        auto [L3, T3, U1, R3] = std::tie(c.Label3, c.Text3, c.UpDown1, c.RichTextBox3);

        if (splitter == SplitterLabel::Label5 && target == DropPane::Column0) {
            // The look-up box must be wider than 500 before the drop and still wider than 300
            // after it; otherwise nothing changes.
            if (wider(T3[0].width, 500) && wider(T3[0].width - d, 300)) {
                R3[0].width -= d;
                // Column 1's entry pane starts just past the splitter, which starts at column 0's
                // new right edge.
                R3[1].left = right(R3[0]) + c.Label5.width;
                R3[1].width += d;
                T3[0].width -= d;
                U1[0].left = right(T3[0]);
                c.Label5.left -= d;
                L3[1].left = right(c.Label5);
                T3[1].left = right(L3[1]);
                T3[1].width += d;
                moved = true;
            }
        } else if (splitter == SplitterLabel::Label5 && target == DropPane::Column1) {
            // Dropping on the right-hand pane narrows that pane, which must keep a positive width.
            if (wider(R3[1].width - d, 0) && wider(T3[1].width - d, 300)) {
                R3[0].width += d;
                R3[1].width -= d;
                R3[1].left += d;
                T3[0].width += d;
                U1[0].left = right(T3[0]);
                c.Label5.left += d;
                L3[1].left = right(c.Label5);
                T3[1].left = right(L3[1]);
                T3[1].width -= d;
                moved = true;
            }
        } else if (splitter == SplitterLabel::Label6 && target == DropPane::Column1) {
            if (wider(T3[1].width, 500) && wider(T3[1].width - d, 300)) {
                R3[1].width -= d;
                c.Label6.left -= d;
                R3[2].left = right(c.Label6);
                R3[2].width += d;
                T3[1].width -= d;
                U1[1].left = right(T3[1]);
                L3[2].left = right(c.Label6);
                T3[2].left = right(L3[2]);
                T3[2].width += d;
                moved = true;
            }
        } else if (splitter == SplitterLabel::Label6 && target == DropPane::Column2) {
            if (wider(R3[2].width - d, 0) && wider(T3[2].width - d, 300)) {
                R3[1].width += d;
                R3[2].width -= d;
                R3[2].left += d;
                T3[1].width += d;
                U1[1].left = right(T3[1]);
                c.Label6.left += d;
                L3[2].left = right(c.Label6);
                T3[2].left = right(L3[2]);
                T3[2].width -= d;
                moved = true;
            }
        } else if (splitter == SplitterLabel::Label7 && target == DropPane::Column2) {
            if (wider(T3[2].width, 500) && wider(T3[2].width - d, 300)) {
                R3[2].width -= d;
                T3[2].width -= d;
                U1[2].left = right(T3[2]);
                c.Label7.left -= d;
                c.RichTextBox1.left = right(R3[2]) + c.Label7.width;
                c.RichTextBox1.width += d;
                moved = true;
            }
        } else if (splitter == SplitterLabel::Label7 && target == DropPane::Log) {
            if (wider(c.RichTextBox1.width - d, 500)) {
                // The log pane is rebuilt whole, and its top is also aligned with column 0's
                // caption.
                c.RichTextBox1 = {c.RichTextBox1.left + d, L3[0].top, c.RichTextBox1.width - d, c.RichTextBox1.height};
                T3[2].width += d;
                U1[2].left = right(T3[2]);
                c.Label7.left += d;
                R3[2].width += d;
                moved = true;
            }
        }
    }
    // Runs after the branches, whether or not a splitter was found or the boundary moved.
    if (target != DropPane::Log) {
        c.Label5.top = -5000;
        c.Label6.top = -5000;
    }
    return moved;
}
