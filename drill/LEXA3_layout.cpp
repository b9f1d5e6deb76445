// The drill screen laid out for the screen: class, fonts, the look-up panel and its splitters, the log,
// the panes and the button row; again on a display change in the normal window state; the log's scroll
// bar kept against the form's right edge on every resize.
#include "drill/LEXA3.h"

#include "drill/QuestionTexts.h"
#include "drill_aids/DrillLayout.h"
#include "platform/ScreenMetrics.h"
#include "platform/controls/TextRoom.h"
#include "study/state/DrillState.h"
#include "study/items/CommentDisplay.h"
#include "study/state/PracticeConditions.h"

#include <algorithm>
#include <cmath>

using namespace platform;

namespace {

DrillScreenMetrics currentScreen()
{
    DrillScreenMetrics s;
    s.cxScreen = ScreenMetrics::GetSystemMetrics(SM_CXSCREEN);
    s.cyScreen = ScreenMetrics::GetSystemMetrics(SM_CYSCREEN);
    s.cyFullScreen = ScreenMetrics::GetSystemMetrics(SM_CYFULLSCREEN);
    s.cyMaximized = ScreenMetrics::GetSystemMetrics(SM_CYMAXIMIZED);
    s.twipsPerPixelX = ScreenMetrics::TwipsPerPixelX();
    s.twipsPerPixelY = ScreenMetrics::TwipsPerPixelY();
    return s;
}

template <class C>
void place(C* control, const DrillPlace& p)
{
    control->Move(double(p.left), double(p.top), double(p.width), double(p.height));
}

}  // namespace

DrillTextRoom LEXA3::textRoom(const DrillFonts& fonts) const
{
    using namespace platform::textroom;
    DrillTextRoom room;
    room.statusBarHeight = std::llround(StatusBar1->Height());
    for (int i = 0; i < 3; ++i) {
        const double caption = textWidth(Label3(i), Label3(i)->FontSize(), Label3(i)->Caption());
        room.captionWidth = std::max(room.captionWidth, std::llround(std::ceil(caption)) + 30);
    }
    room.captionHeight = std::llround(std::ceil(std::max(boxHeight(Text3(0), fonts.Text3),
                                                         wrappedHeight(Label3(0), Label3(0)->FontSize(), 1e6, QStringLiteral("中学")))));
    for (int i = 0; i <= 10; ++i)
        if (!Command1(i)->Caption().isEmpty())
            room.buttonWidths[size_t(i)] =
                std::llround(std::ceil(buttonWidth(Command1(i), fonts.Command1, Command1(i)->Caption())));
    room.buttonHeight = std::llround(std::ceil(buttonHeight(Command1(0), fonts.Command1)));
    // The question's caption wraps a word to a line: "問題", the table's name, "DB".
    const double questionFont = fonts.Label1.value_or(Label1->FontSize());
    double widestWord = 0;
    for (const char* word : {"問題", "中学", "高校", "専門", "DB"})
        widestWord = std::max(widestWord, textWidth(Label1, questionFont, QString::fromUtf8(word)));
    room.questionCaptionWidth = std::llround(std::ceil(widestWord)) + 60;
    room.lineHeight = std::llround(std::ceil(std::max(wrappedHeight(Label2, fonts.Label2, 330, Label2->Caption()),
                                                      boxHeight(Text2, fonts.Text2))));
    // The rule pane shows the longer of the two rule texts, one row to a line (a part number of two digits).
    const double ruleFont = fonts.RichTextBox6 ? fonts.RichTextBox6 : RichTextBox6->FontSize();
    for (const QString& state : {QStringLiteral("1"), QStringLiteral("2")}) {
        QString shown = parseTextMarkup(knownRuleText(state, 20)).shown;
        const QSizeF need = paneSize(RichTextBox6, ruleFont, shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        room.ruleNoteWidth = std::max(room.ruleNoteWidth, std::llround(std::ceil(need.width())));
        room.ruleNoteHeight = std::max(room.ruleNoteHeight, std::llround(std::ceil(need.height())));
    }
    return room;
}

void LEXA3::layoutControls()
{
    DrillLayoutInputs in;
    in.screen = currentScreen();
    in.course = practiceConditions.中高専;
    for (int i = 0; i < 3; ++i)
        in.upDownWidths[size_t(i)] = std::llround(UpDown1(i)->Width());
    in.richTextBox2Height = std::llround(RichTextBox2->Height());
    in.vScrollWidth = std::llround(VScroll1->Width());
    in.frame1Width = std::llround(Frame1->Width());
    in.frame1Height = std::llround(Frame1->Height());
    // The class's fonts first, then the room their texts need.
    in.room = textRoom(computeDrillLayout(in).fonts);
    const DrillLayout l = computeDrillLayout(in);

    // The whole screen first.
    place(this, l.formFirst);

    // The class and its fonts.
    const DrillFonts& f = l.fonts;
    for (int i = 0; i <= 10; ++i)
        Command1(i)->setFontSize(f.Command1);
    if (f.Label1)
        Label1->setFontSize(*f.Label1);
    Label2->setFontSize(f.Label2);
    RichTextBox1->setFontSize(f.RichTextBox1);
    RichTextBox2->setFontSize(f.RichTextBox2);
    RichTextBox4->setFontSize(f.RichTextBox4);
    RichTextBox5->setFontSize(f.RichTextBox5);
    RichTextBox6->setFontSize(f.RichTextBox6);
    Text2->setFontSize(f.Text2);
    for (int i = 0; i < 3; ++i) {
        RichTextBox3(i)->setFontSize(f.RichTextBox3);
        Text3(i)->setFontSize(f.Text3);
        if (f.Text3Name)
            Text3(i)->setFontName(*f.Text3Name);
    }
    drillState.layoutClass = l.layoutClass;

    // The look-up columns and their splitters.
    for (int i = 0; i < 3; ++i) {
        const size_t k = size_t(i);
        place(Label3(i), l.Label3[k]);
        place(RichTextBox3(i), l.RichTextBox3[k]);
        place(Text3(i), l.Text3[k]);
        place(UpDown1(i), l.UpDown1[k]);
    }
    place(Label5, l.Label5);
    place(Label6, l.Label6);
    place(Label7, l.Label7);

    // Message line, answers, answer row, question row.
    place(RichTextBox5, l.RichTextBox5);
    place(RichTextBox2, l.RichTextBox2);
    place(Label2, l.Label2);
    place(Text2, l.Text2);
    place(Label1, l.Label1);
    place(RichTextBox4, l.RichTextBox4);

    // The button row.
    for (int i = 0; i < 12; ++i)
        place(Command1(i), l.Command1[size_t(i)]);

    // The log and its scroll bar, the time gauge, the count grid's frame and the note box.
    place(VScroll1, l.VScroll1);
    place(RichTextBox1, l.RichTextBox1);
    place(Picture1, l.Picture1);
    place(Frame1, l.Frame1);
    Picture1->setScaleHeight(100);
    place(RichTextBox6, l.RichTextBox6);

    // The practice-log view drawn anew in its new size.
    VScroll1_Change();

    // The form fitted to the button row and centred.
    place(this, l.form);
    // Whether the toolkit delivered the resizes already, delivers them later or not at all (the same
    // size again), the right edge follows the final width.
    Form_Resize();
}

void LEXA3::SysInfo1_DisplayChanged()
{
    if (WindowState() == vbNormal)
        layoutControls();
}

void LEXA3::Form_Resize()
{
    // Resizes that come while the controls are being made have nothing to move yet.
    if (!RichTextBox4 || !VScroll1)
        return;
    DrillRightEdgeInputs in;
    in.formWidth = std::llround(Width());
    in.RichTextBox1Left = std::llround(RichTextBox1->Left());
    in.VScroll1Width = std::llround(VScroll1->Width());
    in.RichTextBox2 = {std::llround(RichTextBox2->Left()), std::llround(RichTextBox2->Top()),
                       std::llround(RichTextBox2->Width()), std::llround(RichTextBox2->Height())};
    in.Label2Width = std::llround(Label2->Width());
    in.Text2Left = std::llround(Text2->Left());
    const std::optional<DrillRightEdge> e = drillRightEdge(in);
    if (!e)
        return;
    VScroll1->setLeft(double(e->VScroll1Left));
    RichTextBox1->setWidth(double(e->RichTextBox1Width));
    Text2->setWidth(double(e->Text2Width));
}
