// The lesson-file maker's layout: the window and every control placed by the computed layout, run at
// the start-up and again on a display change while the window is in its normal state.
#include "lesson_maker/LEXALesson1.h"
#include "lesson_maker/LessonMakerLayout.h"

#include "platform/ErrorState.h"
#include "platform/controls/TextRoom.h"

using namespace platform;

namespace {

// LessonRect's fields are passed to Move as doubles.
template <class C>
void place(C* control, const LessonRect& r)
{
    control->Move(double(r.left), double(r.top), double(r.width), double(r.height));
}

}  // namespace

void LEXALesson1::layoutControls()
{
    // The frame caption's right edge, one pixel past, is given in twips. An empty caption
    // rectangle gives zero room both across and below.
    const QRect caption = textroom::frameCaptionRect(Frame1);
    const FrameCaptionRoom captionRoom{
        caption.isEmpty() ? 0 : (long long)ScreenMetrics::toTwipsX(caption.right() + 1),
        caption.isEmpty() ? 0 : (long long)textroom::belowFrameCaption(Frame1)};
    const LessonMakerLayout l = computeLessonMakerLayout(ScreenMetrics::current(), 270, captionRoom);
    // The lesson grid's header and column widths are reset only when the computed layout asks for
    // it.
    if (l.setsLessonGrid) {
        MSHFlexGrid1->setFormatString(QStringLiteral("^No. |^英　　語"));
        MSHFlexGrid1->setColAlignment(1, Qt::AlignLeft);
        MSHFlexGrid1->setColWidth(0, double(l.lessonGridColumn0));
        MSHFlexGrid1->setColWidth(1, double(l.lessonGridColumn1));
    }
    if (l.text4FontSize > 0)
        Text4->setFontSize(l.text4FontSize);
    // Any error left by the grid and font settings is cleared before the window is moved.
    Err::Clear();

    Move(double(l.window.left), double(l.window.top), double(l.window.width), double(l.window.height));
    place(Frame1, l.Frame1);
    place(Frame2, l.Frame2);
    place(MSHFlexGrid1, l.MSHFlexGrid1);
    place(Text3, l.Text3);
    place(RichTextBox1, l.RichTextBox1);
    place(Text1, l.Text1);
    place(MSHFlexGrid2, l.MSHFlexGrid2);
    place(Text2, l.Text2);
    place(MSHFlexGrid3, l.MSHFlexGrid3);
    place(Command1, l.Command1);
    place(Command2, l.Command2);
    place(Command3, l.Command3);
    place(Command4, l.Command4);
    place(Text4, l.Text4);
    Err::Clear();
}

// A display change while the window is minimized or maximized leaves the layout as it is.
void LEXALesson1::SysInfo1_DisplayChanged()
{
    if (WindowState() == vbNormal)
        layoutControls();
}
