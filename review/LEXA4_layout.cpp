// The review screen's layout: class, fonts and banner, the window across the display, the column of
// panes and rows, the button row and the time bar; again on a display change in the normal window
// state; the column re-flowed and the window centred on every resize.
#include "review/LEXA4.h"

#include "platform/controls/TextRoom.h"
#include "review/ReviewLayout.h"
#include "study/state/DrillState.h"

#include <algorithm>

using namespace platform;

namespace {

ReviewScreenSize currentScreen()
{
    return {ScreenMetrics::GetSystemMetrics(SM_CXSCREEN), ScreenMetrics::GetSystemMetrics(SM_CYSCREEN),
            ScreenMetrics::GetSystemMetrics(SM_CYFULLSCREEN), ScreenMetrics::GetSystemMetrics(SM_CYMAXIMIZED),
            ScreenMetrics::TwipsPerPixelX(), ScreenMetrics::TwipsPerPixelY()};
}

template <class C>
void place(C* control, const TwipsBox& b)
{
    control->Move(b.left, b.top, b.width, b.height);
}

template <class C>
TwipsBox boxOf(const C* control)
{
    return {control->Left(), control->Top(), control->Width(), control->Height()};
}

}  // namespace

ReviewTextRoom LEXA4::textRoom(const ReviewClassValues& v) const
{
    using namespace platform::textroom;
    ReviewTextRoom room;
    room.label3Height = lineHeight(Label3, Label3->FontSize());
    room.answerRowHeight = wrappedHeight(Label2, v.label2Font, 330, Label2->Caption());
    for (int i : {0, 5})
        room.buttonWidth = std::max(room.buttonWidth, buttonWidth(Command1(i), v.buttonFont, Command1(i)->Caption()));
    room.nextButtonWidth = buttonWidth(Command1(10), v.buttonFont, Command1(10)->Caption());
    return room;
}

void LEXA4::layoutControls()
{
    const ReviewScreenSize screen = currentScreen();
    const ReviewLayout l = computeReviewLayout(screen, {Label3->Width(), Label5->Height(), UpDown1->Width()},
                                               textRoom(reviewClassValues(screen.cyScreen)));
    const ReviewClassValues& v = l.values;

    for (int i : {0, 5, 10})
        Command1(i)->setFontSize(v.buttonFont);
    if (v.label1Font)
        Label1->setFontSize(*v.label1Font);
    Label2->setFontSize(v.label2Font);
    drillState.layoutClass = v.layoutClass;
    RichTextBox2->setFontSize(v.answersFont);
    RichTextBox4->setFontSize(v.answersFont);
    RichTextBox5->setFontSize(v.messageFont);
    Text2->setFontSize(v.answerBoxFont);
    Text3->setFontSize(v.lookUpBoxFont);
    RichTextBox3->setFontSize(v.lookUpPaneFont);

    showReviewBanner();

    Move(l.window.left, l.window.top, l.window.width, double(l.firstHeight));
    const ReviewPlaces& p = l.places;
    place(Label3, p.Label3);
    place(Label5, p.Label5);
    UpDown1->Move(l.layoutUpDownLeft, p.UpDown1.top);
    place(Text3, p.Text3);
    place(RichTextBox3, p.RichTextBox3);
    place(RichTextBox5, p.RichTextBox5);
    place(RichTextBox2, p.RichTextBox2);
    place(Label2, p.Label2);
    place(Text2, p.Text2);
    place(Label1, p.Label1);
    place(RichTextBox4, p.RichTextBox4);
    for (int i : reviewButtonIndexes)
        place(Command1(i), p.Command1[size_t(i)]);
    place(Picture1, p.Picture1);
    Picture1->setScaleHeight(100);
    setHeight(l.window.height);
    // Whether the toolkit delivered the resizes already, delivers them later or not at all (the same
    // height again), the window ends centred for its final height.
    Form_Resize();
}

void LEXA4::SysInfo1_DisplayChanged()
{
    if (WindowState() == vbNormal)
        layoutControls();
}

void LEXA4::Form_Resize()
{
    // Resizes that come while the controls are being made have nothing to move yet.
    if (!RichTextBox4)
        return;
    const double width = Width();
    if (width <= 5000)
        return;
    setTop(reviewCentredTop(currentScreen(), Height()));
    const ReviewColumnNow now{boxOf(Label5),           UpDown1->Width(),      RichTextBox3->Height(),
                              RichTextBox5->Height(), RichTextBox2->Height(), Label2->Height(),
                              Label1->Height()};
    const auto flow = reflowReviewColumn(width, now);
    if (!flow)
        return;
    UpDown1->Move(flow->upDownLeft, flow->upDownTop);
    place(Text3, flow->Text3);
    place(RichTextBox3, flow->RichTextBox3);
    place(RichTextBox5, flow->RichTextBox5);
    place(RichTextBox2, flow->RichTextBox2);
    place(Label2, flow->Label2);
    place(Text2, flow->Text2);
    place(Label1, flow->Label1);
    place(RichTextBox4, flow->RichTextBox4);
}
