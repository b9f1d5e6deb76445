// The test-sheet maker's fixed settings panel and button row, and the preview area below them.
#include "sheets/LEXATest.h"

#include "platform/ScreenMetrics.h"

#include <algorithm>
#include <limits>

using namespace platform;

void LEXATest::layoutSettingsPanel()
{
    // Each placement reads back the control it depends on, as placed before it.
    Frame2->Move(20, 50, 1010, 1100);
    Frame5->Move(Frame2->Left() + Frame2->Width() + 20, 50, 2100, 1100);
    Frame3->Move(Frame5->Left() + Frame5->Width() + 20, 50, 1900, 1100);
    Frame1->Move(Frame3->Left() + Frame3->Width() + 20, 50, 6650, 1100);
    const double H = Frame2->Height();

    Option2(0)->Move(100, H / 3 - 50);
    Option2(1)->Move(100, 2 * H / 3 - 50);

    Option4(0)->setWidth(850);
    Option4(3)->setWidth(1060);
    Option4(5)->setWidth(1060);
    for (int row = 0; row < 3; ++row)
        Option4(2 * row)->Move(80, (row + 1) * H / 4 - 50);
    for (int row = 0; row < 3; ++row)
        Option4(2 * row + 1)->Move(Frame5->Width() / 2 - 70, (row + 1) * H / 4 - 50);

    Option3(0)->Move(80, H / 4 - 90, 1800);
    Option3(1)->Move(80, 2 * H / 4 - 60);
    Text2->Move(300, 750, 300);
    Label1->Move(900, 800, 195);
    Text3->Move(1140, 750, 300);
    UpDown1->Move(Text2->Left() + Text2->Width(), Text2->Top(), 240, Text2->Height());
    UpDown2->Move(Text3->Left() + Text3->Width(), Text2->Top(), 240, Text2->Height());

    Text1->Move(100, H / 2, Frame1->Width() - 200, 460);
    Option1(0)->Move(100, H / 4, 1035);
    const double widths[] = {1035, 1160, 1000, 2025};
    for (int k = 1; k <= 4; ++k)
        Option1(k)->Move(Option1(k - 1)->Left() + Option1(k - 1)->Width() + 50, H / 4, widths[k - 1]);

    fitFramesToTheirCaptions();

    Command1->Move(2300, Frame2->Top() + Frame2->Height() + 50, 3000, 320);
    Command2->Move(Command1->Left() + Command1->Width() + 200, Command1->Top(), 2000, 320);
    Command3->Move(Command2->Left() + Command2->Width() + 200, Command1->Top(), 2000, 320);
    Label2->Move(Command3->Left() + Command3->Width() + 300, Command1->Top() + 50, 2000, 320);

    Form_Resize();
}

// This system draws a frame's line under its caption, not through it: where the rows placed from H
// would sit on that line, the frame's controls move down below it together, and the frame row grows
// by what the lowest of them then needs.
void LEXATest::fitFramesToTheirCaptions()
{
    using control::height;
    using control::top;
    Frame* const frames[] = {Frame2, Frame5, Frame3, Frame1};
    double frameHeight = Frame2->Height();
    for (Frame* frame : frames) {
        // The controls built into the frame, without the lines of a caption of more than one line.
        QList<QWidget*> controls = frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        controls.removeAll(frame->captionLines());
        double first = std::numeric_limits<double>::max();
        for (const QWidget* w : controls)
            first = std::min(first, top(w));
        // The room the frame keeps for its contents begins below the line.
        const double contentsTop = ScreenMetrics::toTwipsY(frame->contentsRect().top());
        const double shift = std::max(0.0, contentsTop - first);
        double lowest = 0;
        for (QWidget* w : controls) {
            if (shift > 0)
                control::move(w, control::left(w), top(w) + shift, {}, {});
            lowest = std::max(lowest, top(w) + height(w));
        }
        // The frame's own line below its contents.
        const double border = ScreenMetrics::toTwipsY(frame->height() - frame->contentsRect().bottom());
        frameHeight = std::max(frameHeight, lowest + border);
    }
    for (Frame* frame : frames)
        frame->setHeight(frameHeight);
}

void LEXATest::Form_Resize()
{
    if (WindowState() == vbMinimized)
        return;
    constexpr double bar = 250;
    // Wide figures throughout: a maximised window on a wide screen is far beyond 16-bit twips.
    const double W = Width();
    const double H = Height();
    const double top = Command1->Top() + Command1->Height() + 100 + bar;
    if (W - 500 < 1 || H - top - bar - 500 < 1)
        return;  // too small: the preview keeps its last layout
    const double viewWidth = W - 500;
    const double viewHeight = H - top - bar - 400;
    Picture2->Move(50, top, viewWidth, viewHeight);
    HScroll1->Move(50, top - bar, viewWidth, bar);
    VScroll1->Move(50 + viewWidth, top, bar, viewHeight);

    // The page widens with the viewport and never narrows again.
    const bool widened = Picture1->Width() < Picture2->Width();
    if (widened)
        Picture1->Move(0, 0, Picture2->Width());
    else
        Picture1->Move(0, 0);
    const auto scrollRange = [](double v) { return int(std::clamp(v, 0.0, double(std::numeric_limits<int>::max()))); };
    // The page may be scrolled right out of view, and down until its foot meets the viewport's foot; a
    // viewport taller than the page has nothing to scroll.
    HScroll1->setMax(scrollRange(Picture1->Width()));
    VScroll1->setMax(scrollRange(Picture1->Height() - Picture2->Height()));
    HScroll1->setLargeChange(scrollRange(viewWidth));
    VScroll1->setLargeChange(scrollRange(viewHeight));
    Picture1->Move(-HScroll1->Value(), -VScroll1->Value());
    // The gaps between the pages run across the whole width.
    if (widened && previewPages > 1)
        drawPreview();
}

void LEXATest::HScroll1_Change() { Picture1->setLeft(-HScroll1->Value()); }

void LEXATest::VScroll1_Change() { Picture1->setTop(-VScroll1->Value()); }
