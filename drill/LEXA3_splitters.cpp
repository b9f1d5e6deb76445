// The splitters of the drill's look-up panel: a press on one starts dragging it, and letting it go over
// an entry pane or the practice-log pane moves the boundary there.
#include "drill/LEXA3.h"

#include "drill_aids/LookUpSplitters.h"
#include "platform/controls/ManualDrag.h"
#include "platform/text/VbText.h"
#include "study/state/AutoPlaySettings.h"

using namespace platform;

namespace {

template <class C>
SplitterRect rectOf(const C* c)
{
    return {c->Left(), c->Top(), c->Width(), c->Height()};
}

template <class C>
void place(C* c, const SplitterRect& r)
{
    c->Move(r.left, r.top, r.width, r.height);
}

LookUpColumns columnsOf(const LEXA3& f)
{
    LookUpColumns c;
    for (int i = 0; i < 3; ++i) {
        c.Label3[size_t(i)] = rectOf(f.Label3(i));
        c.Text3[size_t(i)] = rectOf(f.Text3(i));
        c.UpDown1[size_t(i)] = rectOf(f.UpDown1(i));
        c.RichTextBox3[size_t(i)] = rectOf(f.RichTextBox3(i));
    }
    c.Label5 = rectOf(f.Label5);
    c.Label6 = rectOf(f.Label6);
    c.Label7 = rectOf(f.Label7);
    c.RichTextBox1 = rectOf(f.RichTextBox1);
    return c;
}

void placeColumns(LEXA3& f, const LookUpColumns& now, const LookUpColumns& was)
{
    const auto update = [](auto* control, const SplitterRect& r, const SplitterRect& old) {
        if (r != old)
            place(control, r);
    };
    for (int i = 0; i < 3; ++i) {
        const size_t k = size_t(i);
        update(f.Label3(i), now.Label3[k], was.Label3[k]);
        update(f.Text3(i), now.Text3[k], was.Text3[k]);
        update(f.UpDown1(i), now.UpDown1[k], was.UpDown1[k]);
        update(f.RichTextBox3(i), now.RichTextBox3[k], was.RichTextBox3[k]);
    }
    update(f.Label5, now.Label5, was.Label5);
    update(f.Label6, now.Label6, was.Label6);
    update(f.Label7, now.Label7, was.Label7);
    update(f.RichTextBox1, now.RichTextBox1, was.RichTextBox1);
}

SplitterLabel splitterOf(const LEXA3& f, const QWidget* source)
{
    return source == f.Label5   ? SplitterLabel::Label5
           : source == f.Label6 ? SplitterLabel::Label6
           : source == f.Label7 ? SplitterLabel::Label7
                                : SplitterLabel::None;
}

void drop(LEXA3& f, DropPane target, QWidget* source, double x)
{
    // Nothing at all while the automatic play types and speaks.
    if (autoPlaySettings.autoPlayOn)
        return;
    const LookUpColumns was = columnsOf(f);
    LookUpColumns now = was;
    dropSplitter(now, splitterOf(f, source), target, x, f.dragStartX);
    placeColumns(f, now, was);
}

}  // namespace

void LEXA3::Label5_MouseDown(int, int, double X, double)
{
    beginDrag(Label5);
    dragStartX = double(roundHalfEven(X));
}

void LEXA3::Label6_MouseDown(int, int, double X, double)
{
    beginDrag(Label6);
    dragStartX = double(roundHalfEven(X));
}

void LEXA3::Label7_MouseDown(int, int, double X, double)
{
    beginDrag(Label7);
    dragStartX = double(roundHalfEven(X));
}

void LEXA3::RichTextBox1_DragDrop(QWidget* Source, double X, double) { drop(*this, DropPane::Log, Source, X); }

void LEXA3::RichTextBox3_DragDrop(int Index, QWidget* Source, double X, double)
{
    if (Index < 0 || Index > 2)
        return;
    drop(*this, DropPane(Index), Source, X);
}

void LEXA3::setUpSplitters()
{
    // The splitters show as coloured bars in the gaps between the columns, behind the panes they run
    // past; they are told apart by the control itself, so they carry no caption to be clipped.
    const std::pair<Label*, QColor> bars[] = {
        {Label5, QColor(255, 0, 255)}, {Label6, QColor(255, 0, 0)}, {Label7, QColor(0, 255, 255)}};
    for (const auto& [label, colour] : bars) {
        label->setCaption({});
        label->setBackStyle(1);
        label->setBackColor(colour);
        label->setCursor(Qt::SizeHorCursor);
        label->lower();
    }
    takeDrops(RichTextBox1, [this](QWidget* source, double x, double y) { RichTextBox1_DragDrop(source, x, y); });
    for (int i = 0; i < 3; ++i)
        takeDrops(RichTextBox3(i),
                    [this, i](QWidget* source, double x, double y) { RichTextBox3_DragDrop(i, source, x, y); });
}
