// The conditions screen's layout: class by screen height, fonts, form size and centring, and the
// place of every control, run at load and again when the display changes in the normal window state.
#include "conditions/ConditionsModel.h"
#include "conditions/LEXA2.h"
#include "platform/controls/TextRoom.h"

#include <algorithm>
#include <cmath>

using namespace platform;

namespace {

// Value of the small, large and standard layout.
struct By {
    // One value for each layout class, picked by the class the screen height gives.
    double small, large, standard;
    double operator()(LayoutClass c) const
    {
        return c == LayoutClass::Small ? small : c == LayoutClass::Large ? large : standard;
    }
};

// Right and bottom edges, which every "place below" or "place beside" step reads.
template <class W>
double right(const W* w) { return w->Left() + w->Width(); }
template <class W>
double bottom(const W* w) { return w->Top() + w->Height(); }

// Width less the other, rounded to a whole number and halved with the remainder dropped.
double centredHalf(double outer, double inner) { return double(static_cast<long long>(std::llround(outer - inner)) / 2); }

}  // namespace

// Picks the class once, then v(small, large, standard) gives each base length in twips. kx scales
// a length by k in float: kx(2535) is 3802.5 in the Large class. The same steps run again when the
// display changes, so every control is placed from scratch.
void LEXA2::layoutControls()
{
    const LayoutClass lc = layoutClassFor(ScreenMetrics::GetSystemMetrics(SM_CYSCREEN));
    auto v = [lc](double s, double l, double st) { return By{s, l, st}(lc); };
    const float k = float(v(1.0, 1.5, 1.2));
    auto kx = [k](double length) { return double(k * float(length)); };

    // T is the columns' top (100 only in the Large class). W1 and H1 size the first column, and W2
    // and W3 are the base widths of the 前回 and 今回 columns. BW and BH are the base button size, OL
    // is the option indent and MH the memory frames' height.
    const double T = v(0, 100, 0), W1 = v(2000, 3000, 2450), H1 = v(8000, 12000, 9600);
    const double W2 = v(2900, 4350, 3480), W3 = v(3400, 5100, 4080);
    const double BW = v(1600, 2400, 1920), BH = v(270, 405, 324);
    // TH, LH and MH are not const because the text-room checks below raise them.
    double TH = v(300, 360, 300), LH = v(210, 315, 252);
    const double OL = v(100, 300, 200);
    double MH = v(1720, 2650, 2200);

    // Step 2: caption and fonts before anything moves.
    Label10->setCaption(lc == LayoutClass::Small ? QStringLiteral("レッスンファイル(ﾀﾞﾌﾞﾙｸﾘｯｸで選択)")
                                                 : QStringLiteral("レッスンファイル(ダブルクリックで選択する)"));
    // Every frame except Frame1, and every text box except the hidden Text15 and Text16, takes the
    // common size (9, 12 or 10 points).
    const double common = v(9, 12, 10);
    for (Frame* f : findChildren<Frame*>())
        if (f != Frame1)
            f->setFontSize(common);
    for (Label* l : findChildren<Label*>())
        l->setFontSize(common);
    for (TextBox* t : findChildren<TextBox*>())
        if (t != Text15 && t != Text16)
            t->setFontSize(common);
    for (ComboBox* c : findChildren<ComboBox*>())
        c->setFontSize(common);
    for (CommandButton* b : findChildren<CommandButton*>())
        b->setFontSize(common);
    for (OptionButton* o : findChildren<OptionButton*>())
        o->setFontSize(common);
    Command1->setFontSize(v(14, 18, 16));
    Command5->setFontSize(v(14, 18, 14));
    const double listFont = v(9, 11, 10);
    Drive1->setFontSize(listFont);
    Dir1->setFontSize(listFont);
    File1->setFontSize(listFont);
    Command4->setFontSize(listFont);
    RichTextBox1->setFontSize(listFont);

    // The values above were made for other fonts. Where this system's fonts need more room, a control
    // gets the room its text needs (never less than its own value), and what stands below it moves down.
    namespace room = platform::textroom;
    // Rounds the needed room up and never goes below the base value. For example, a base of 300
    // with 312.4 needed gives 313.
    auto atLeast = [](double own, double needed) { return std::max(own, std::ceil(needed)); };
    const double line = room::lineHeight(Label0, common);
    TH = atLeast(TH, room::boxHeight(Text8, common));
    LH = atLeast(LH, line);
    const double OH = atLeast(kx(180), room::lineHeight(Option10(0), common));  // an option button's height
    auto optionWidth = [&](OptionButton* o, double own) { return atLeast(own, room::optionWidth(o, common, o->Caption())); };
    auto labelWidth = [&](Label* l, double own) { return atLeast(own, room::textWidth(l, common, l->Caption())); };

    // Step 3: size and centre the form.
    const double formW = v(11900, 17750, 14280), formH = v(8400, 12600, 10080);
    // The width must be set first because the horizontal centring reads Width(). The vertical
    // centring uses the screen height less the maximized height plus the full-screen client
    // height, in twips.
    setWidth(formW);
    const double usable = (ScreenMetrics::GetSystemMetrics(SM_CYSCREEN) - ScreenMetrics::GetSystemMetrics(SM_CYMAXIMIZED)
                           + ScreenMetrics::GetSystemMetrics(SM_CYFULLSCREEN))
        * ScreenMetrics::TwipsPerPixelY();
    Move((ScreenMetrics::GetSystemMetrics(SM_CXSCREEN) * ScreenMetrics::TwipsPerPixelX() - Width()) / 2,
         (usable - formH) / 2, formW, formH);

    // Step 4: the first column.
    Frame1->Move(20, T, W1, H1);
    Label0->Move(50, v(120, 180, 150), W1 - 100, v(240, 360, 288));
    Combo2->Move(50, bottom(Label0), W1 - 100);
    Frame19->Move(50, v(2350, 3600, 2930), W1 - 100, v(1300, 1950, 1560));
    Text8->setAlignment(vbRightJustify);
    Text8->setWidth(300);
    Text8->setHeight(TH);
    // Text8 and UpDown1 are centred together inside Frame19, using the spin control's width from
    // when it was built.
    Text8->Move((Frame19->Width() - Text8->Width() - UpDown1->Width()) / 2, v(300, 450, 360));
    UpDown1->Move(right(Text8), Text8->Top());
    UpDown1->setHeight(Text8->Height());
    Label2->setWidth(Frame19->Width() - 510);
    const double noteHeight = atLeast(v(300, 450, 360), room::wrappedHeight(Label2, common, Label2->Width(), Label2->Caption()));
    Label2->Move((Frame19->Width() - Label2->Width()) / 2, std::max(v(620, 930, 744), bottom(Text8) + 40),
                 Label2->Width(), noteHeight);
    // One button size, wide enough for Command3's caption, is used for both 標準値に戻す buttons.
    const double buttonW = atLeast(BW, room::buttonWidth(Command3, common, Command3->Caption()));
    const double buttonH = atLeast(BH, room::buttonHeight(Command3, common));
    Command3->setWidth(buttonW);
    Command3->Move(centredHalf(Frame19->Width(), Command3->Width()), std::max(v(960, 1440, 1150), bottom(Label2) + 40),
                   buttonW, buttonH);
    // Frame19 grows to hold its button, and Frame4 is placed below whichever is lower: its base
    // top or Frame19's bottom.
    Frame19->setHeight(std::max(v(1300, 1950, 1560), bottom(Command3) + 100));

    Frame4->Move(50, std::max(v(3800, 5700, 4600), bottom(Frame19) + 100), W1 - 100, v(1950, 2925, 2300));
    const double headingTop = std::max(v(280, 420, 336), room::belowFrameCaption(Frame4));
    Label5->Move(v(100, 150, 120), headingTop, W1 - 300, atLeast(kx(180), line));
    Label9->Move(Label5->Left(), std::max(v(500, 750, 600), bottom(Label5)), Label5->Width(), atLeast(kx(180), line));
    // The boxes of a row show their widest values; the "A  B" heading stands just above the first row.
    const double boxH = atLeast(270, room::boxHeight(Text11, common));
    const double aWidth = atLeast(400, room::boxWidth(Text11, common, QStringLiteral("0.55")));
    const double bWidth = atLeast(300, room::boxWidth(Text12, common, QStringLiteral("99")));
    const double rowLabelW = atLeast(v(400, 600, 480), room::textWidth(Label22, common, Label22->Caption()));
    const double headingH = atLeast(225, line);
    // The first row leaves headingH of room above it for the "A  B" heading, which is placed next
    // at the row's top less headingH and 10.
    const double firstRow = std::max(v(960, 1500, 1200), bottom(Label9) + headingH + 40);
    Label21->Move(v(100, 150, 120), firstRow, rowLabelW, atLeast(225, line));
    const double gap = v(60, 90, 72);
    Text11->Move(right(Label21), Label21->Top() - 20, aWidth, boxH);
    UpDown7->Move(right(Text11), Text11->Top(), 255, Text11->Height());
    Text12->Move(right(UpDown7) + gap, UpDown7->Top(), bWidth, boxH);
    UpDown8->Move(right(Text12), Text12->Top(), 255, Text12->Height());
    Label20->Move(v(700, 1050, 840), Text11->Top() - headingH - 10, atLeast(1000, room::textWidth(Label20, common, Label20->Caption())),
                  headingH);
    Label22->Move(Label21->Left(), std::max(v(1300, 1950, 1560), bottom(Text11) + 60), Label21->Width(), Label21->Height());
    Text13->Move(right(Label22), Label22->Top() - 20, aWidth, boxH);
    UpDown9->Move(right(Text13), Text13->Top(), 255, Text13->Height());
    Text14->Move(right(UpDown9) + gap, UpDown9->Top(), bWidth, boxH);
    UpDown10->Move(right(Text14), Text14->Top(), 255, Text14->Height());
    Command2->setWidth(buttonW);
    // The button goes under the word row: at least 350 (plus 0, 100 or 50) below its label, or 60
    // below its boxes.
    Command2->Move(centredHalf(Frame4->Width(), Command2->Width()),
                   std::max(Label22->Top() + 350 + v(0, 100, 50), bottom(Text13) + 60), buttonW, buttonH);
    Frame4->setHeight(std::max(v(1950, 2925, 2300), bottom(Command2) + 100));
    const double command1H = v(1500, 2250, 1800);
    // 次へ is anchored to the bottom of Frame1, and 終了 sits 100 above it. In the Standard class 次へ's
    // top is 9600 − 1800 − 100 = 7700 and 終了's top is 7000, unless Frame4 reaches past 6900.
    Command1->Move(100, Frame1->Height() - command1H - 100, W1 - 200, command1H);
    const double command5H = v(500, 750, 600);
    Command5->Move(100, Command1->Top() - command5H - 100, W1 - 200, command5H);
    // Grown frames above push "終了" down; "次へ" gives up height below it.
    if (Command5->Top() < bottom(Frame4) + 100) {
        Command5->setTop(bottom(Frame4) + 100);
        Command1->Move(100, bottom(Command5) + 100, W1 - 200, Frame1->Height() - bottom(Command5) - 200);
    }

    // Step 5: the other columns and their frames. The memory-state captions are the widest texts of
    // the two middle columns: the columns get the width they need, the lesson-file column gives it up.
    double memoryWidth3 = v(2475, 3300, 2800), memoryWidth7 = v(3015, 3800, 3015);
    // Option3 and Option7 both come from six captions, so the same index is valid in both.
    for (int i = 0; i <= Option3.UBound(); ++i) {
        memoryWidth3 = optionWidth(Option3(i), memoryWidth3);
        memoryWidth7 = optionWidth(Option7(i), memoryWidth7);
    }
    // A column widens only when a memory caption needs it. For example, in the Standard class a 前回
    // caption of 3200 gives max(3480, 200 + 3200 + 160) = 3560, and the lesson-file column loses
    // the extra 80.
    const double lastW = std::max(W2, OL + memoryWidth3 + 160), nowW = std::max(W3, OL + memoryWidth7 + 160);
    const double lessonW = W3 - (lastW - W2) - (nowW - W3);
    // The course frames hold two rows of options and the specialist box below the caption.
    const double courseRow = std::max(v(200, 340, 280), room::belowFrameCaption(Frame18));
    const double specialistRow = courseRow + OH + kx(60);
    // Holds the first option row, the lower row with the specialist box (whichever is taller, the
    // option or the box) and 60 more, but never less than kx(750).
    const double courseH = std::max(kx(750), std::max(specialistRow + OH, specialistRow - 40 + TH) + 60);
    // The memory-state frames hold their six rows.
    const double memoryH = atLeast(v(180, 290, 235), room::lineHeight(Option3(0), common));
    const double memoryTop = 300 + v(0, 200, 70);
    // Six option rows with 40 between them, the top offset and 60 below.
    MH = std::max(MH, memoryTop + 6 * memoryH + 5 * 40 + 60);
    // Grown frames take their room from the gaps between the frames first (down to 40 twips each).
    double gaps[] = {150, 150, 150, v(170, 470, 180)};
    // The frames of the middle columns stacked with their gaps. If the stack exceeds Frame1's
    // height, each gap gives up a quarter of the excess, down to 40. An excess of 200 turns the
    // Standard gaps 150, 150, 150, 180 into 100, 100, 100, 130.
    const double stacked = kx(320) + courseH + kx(2535) + kx(1335) + MH + kx(600) + 60;
    const double over = stacked + gaps[0] + gaps[1] + gaps[2] + gaps[3] - Frame1->Height();
    if (over > 0)
        for (double& g : gaps)
            g = std::max(40.0, g - over / 4);
    // The three columns stand 20 apart at Frame1's height. Each 今回 frame copies the top of its 前回
    // frame, so the rows line up across the columns.
    Frame2->Move(right(Frame1) + 20, T, lastW, Frame1->Height());
    Frame18->Move(50, kx(320), Frame2->Width() - 100, courseH);
    Frame5->Move(50, bottom(Frame18) + gaps[0], Frame2->Width() - 100, kx(2535));
    Frame7->Move(50, bottom(Frame5) + gaps[1], Frame2->Width() - 100, kx(1335));
    Frame8->Move(50, bottom(Frame7) + gaps[2], Frame2->Width() - 100, MH);
    Frame13->Move(50, bottom(Frame8) + gaps[3], Frame2->Width() - 100, kx(600));
    Frame3->Move(right(Frame2) + 20, T, nowW, Frame2->Height());
    Frame17->Move(50, Frame18->Top(), Frame3->Width() - 100, courseH);
    Frame9->Move(50, Frame5->Top(), Frame17->Width(), kx(2535));
    Frame12->Move(50, Frame7->Top(), Frame17->Width(), kx(1335));
    Frame11->Move(50, Frame8->Top(), Frame17->Width(), MH);
    Frame14->Move(50, Frame13->Top(), Frame17->Width(), kx(600));
    Frame6->Move(right(Frame3) + 20, T, lessonW, Frame3->Height());

    // Step 6: course options and the specialist boxes.
    for (const auto& arr : {&Option10, &Option11}) {
        for (int i = 0; i <= arr->UBound(); ++i) {
            OptionButton* o = (*arr)(i);
            o->setHeight(OH);
            if (i % 2 == 0)
                o->Move(OL, o->Top(), optionWidth(o, v(1200, 1600, 1300)));
            else
                o->Move(OL + v(1320, 1800, 1400), o->Top(), optionWidth(o, v(1350, 1500, 1680)));
        }
        (*arr)(0)->setTop(courseRow);
        (*arr)(1)->setTop(courseRow);
        (*arr)(2)->setTop(bottom((*arr)(1)) + kx(60));
    }
    Text17->Move(right(Option10(2)) + v(40, 60, 50), Option10(2)->Top() - 40, v(1400, 2200, 1750), TH);
    Text18->Move(Text17->Left(), Option11(2)->Top() - 40, Text17->Width(), TH);

    // Step 7: labels of the method frames.
    Label7->setWidth(labelWidth(Label7, kx(2200)));
    for (Label* l : {Label7, Label1, Label3, Label24, Label4, Label6, Label8})
        l->setHeight(LH);
    Label3->setWidth(labelWidth(Label3, kx(2200)));
    Label1->setWidth(labelWidth(Label1, kx(2300) + 50));
    for (Label* l : {Label1, Label3, Label6, Label8})
        l->setLeft(100);
    Label6->setWidth(labelWidth(Label6, kx(2300) + 50));
    Label8->setWidth(labelWidth(Label8, Label8->Width()));

    // Steps 8 to 10: method, start and memory options.
    for (const auto& arr : {&Option1, &Option5}) {
        for (int i = 0; i <= arr->UBound(); ++i) {
            OptionButton* o = (*arr)(i);
            o->setHeight(OH);
            if (i % 2 == 0)
                o->Move(OL, o->Top(), optionWidth(o, v(800, 1102, 882)));
            else
                o->Move(right((*arr)(i - 1)) + 40, o->Top(), optionWidth(o, v(1300, 1950, 1560)));
        }
    }
    for (const auto& arr : {&Option2, &Option6}) {
        for (int i = 0; i <= arr->UBound(); ++i) {
            OptionButton* o = (*arr)(i);
            o->setHeight(atLeast(kx(180) + 20, line));
            // Rows are stacked at a button height plus 40, starting under Frame7's caption in both
            // columns, so the start rows of the two columns match.
            o->Move(OL, ((*arr)(0)->Height() + 40) * i + std::max(300 + v(0, 100, 50), room::belowFrameCaption(Frame7)));
            o->setWidth(optionWidth(o, i < 3 ? v(1900, 2500, 2200) : v(990, 1250, 1100)));
        }
    }
    // The start item and the start-item list are right-aligned on the row of option 3 (指定する).
    Label11->Move(Frame7->Width() - 1580 - 90, Option2(3)->Top() - 10, 1580, LH);
    Combo1->setWidth(v(1870, 2800, 2200));
    Combo1->Move(Frame12->Width() - Combo1->Width() - 100, Option6(3)->Top() - 40);
    for (int i = 0; i <= Option3.UBound(); ++i) {
        Option3(i)->setWidth(memoryWidth3);
        Option7(i)->setWidth(memoryWidth7);
        Option3(i)->setHeight(memoryH);
        Option7(i)->setHeight(memoryH);
        Option3(i)->Move(OL, (Option3(0)->Height() + 40) * i + memoryTop);
        Option7(i)->Move(OL, (Option7(0)->Height() + 40) * i + memoryTop);
    }

    // Step 11: the lesson-file column.
    // "標準の場所" keeps its caption whole; a narrow column shortens the drive list.
    const double standardW = room::buttonWidth(Command4, listFont, Command4->Caption());
    // The drive list takes 65% of the column, or less if the button needs more room. In a column
    // of 3000 with a button of 1200, it gets min(1950, 1720) = 1720.
    Drive1->Move(40, Frame17->Top() - 80, std::min(Frame6->Width() * 0.65, Frame6->Width() - 80 - standardW));
    Command4->Move(right(Drive1), Drive1->Top(), Frame6->Width() - Drive1->Width() - 80, Drive1->Height() - 20);
    Dir1->Move(40, bottom(Drive1), Frame6->Width() - 80, v(3000, 4500, 3600));
    Label10->Move(40, bottom(Dir1) + 20, Frame6->Width() - 80,
                  atLeast(v(220, 330, 264), room::wrappedHeight(Label10, common, Frame6->Width() - 80, Label10->Caption())));
    File1->Move(40, bottom(Label10) - 20, Frame6->Width() - 80, v(2190, 3285, 2628));
    RichTextBox1->setTop(bottom(File1) + 20);
    // The preview fills the rest of the column. It leaves 250 at the right, where the scroll bar
    // stands at the same top and height.
    RichTextBox1->Move(40, RichTextBox1->Top(), Frame6->Width() - 80 - 250, Frame6->Height() - RichTextBox1->Top() - 90);
    VScroll1->Move(right(RichTextBox1), RichTextBox1->Top(), 260, RichTextBox1->Height());

    // Step 12: rows of the last run's method frame.
    const double E = v(0, 60, 30);
    const double fileW = v(1400, 2200, 1750), fileLabelW = v(1300, 1900, 1550);
    // The lesson-file row, then the file box right-aligned with its label to the left. The word
    // and sentence rows follow below, each with its first and last item and a tilde centred
    // between them.
    Label7->Move(100, 250 + E);
    Option1(0)->setTop(bottom(Label7));
    Option1(1)->setTop(bottom(Label7));
    Text1->Move(Frame5->Width() - fileW - 80, bottom(Option1(0)), fileW, TH);
    Label24->setWidth(fileLabelW);
    Label24->Move(Text1->Left() - fileLabelW, Text1->Top() + 20, fileLabelW, LH);
    Label1->setTop(bottom(Text1) + 60 + E);
    Option1(2)->setTop(Label1->Top() + LH);
    Option1(3)->setTop(Label1->Top() + LH);
    const double itemW = v(1100, 1700, 1350), itemLeft = v(200, 300, 250);
    Label16->Move(Frame5->Width() - itemW - 80, bottom(Option1(2)) + 40, itemW, LH);
    Label14->Move(itemLeft, Label16->Top(), Label16->Width(), LH);
    const double rangeW = atLeast(220, room::textWidth(Label15, common, Label15->Caption()));
    // The tilde is centred in the space between the first-item and last-item labels, 40 lower than
    // them.
    Label15->Move(right(Label14) + (Label16->Left() - right(Label14) - rangeW) / 2, Label16->Top() + 40, rangeW, LH);
    Label3->setTop(bottom(Label14) + 60 + E);
    Option1(4)->setTop(bottom(Label3));
    Option1(5)->setTop(bottom(Label3));
    Label19->setWidth(Label16->Width());
    Label19->Move(Frame5->Width() - Label19->Width() - 80, bottom(Option1(4)) + 40, Label19->Width(), LH);
    Label17->Move(Label14->Left(), Label19->Top(), Label19->Width(), LH);
    Label18->Move(right(Label17) + (Label19->Left() - right(Label17) - rangeW) / 2, Label17->Top() + 40, rangeW, LH);

    // Step 13: the last run's levels.
    const double levelTop = v(250, 400, 300);
    // Level boxes are wide enough for "10", the highest level the spin controls allow.
    const double levelW = atLeast(300, room::boxWidth(Text4, common, QStringLiteral("10")));
    const double tildeW = atLeast(240, room::textWidth(Label12, common, Label12->Caption()));
    Text4->Move(1000, levelTop, levelW, TH);
    Label12->Move(right(Text4) + 40, Text4->Top() + 40, tildeW, Text4->Height());
    Text5->Move(right(Label12), Text4->Top(), levelW, TH);

    // Step 14: rows of this run's method frame, level with the last run's.
    Label4->Move(Label7->Left(), Label7->Top(), Label7->Width());
    Option5(0)->setTop(Option1(0)->Top());
    Option5(1)->setTop(Option1(0)->Top());
    Text2->Move(Frame9->Width() - fileW - 320, bottom(Option5(0)), fileW + 250, TH);
    Label25->Move(Text2->Left() - Label24->Width(), Text2->Top() + 20, Label24->Width(), LH);
    Label6->setTop(Label1->Top());
    Option5(2)->setTop(bottom(Label6) + 20);
    Option5(3)->setTop(bottom(Label6) + 20);
    Label8->setTop(Label3->Top());
    Option5(4)->setTop(bottom(Label8) + 20);
    Option5(5)->setTop(bottom(Label8) + 20);
    const double countW = v(700, 1000, 800);
    const double countLabelW = v(1300, 1900, 1550);
    UpDown5->Move(Frame9->Left() + Frame9->Width() - 255 - 120, bottom(Option5(2)), 255, TH);
    Text9->setWidth(countW);
    Text9->Move(UpDown5->Left() - countW, UpDown5->Top(), countW, TH);
    Label26->setWidth(countLabelW);
    Label26->Move(Text9->Left() - countLabelW, UpDown5->Top() + 20, countLabelW, LH);
    UpDown6->Move(Frame9->Left() + Frame9->Width() - 255 - 120, bottom(Option5(4)), 255, TH);
    Text10->setWidth(countW);
    Text10->Move(UpDown6->Left() - countW, UpDown6->Top(), countW, TH);
    Label27->setWidth(countLabelW);
    Label27->Move(Text10->Left() - countLabelW, UpDown6->Top() + 20, countLabelW, LH);

    // Step 15: this run's levels.
    Text6->Move(1000, levelTop, levelW, TH);
    UpDown3->Move(right(Text6), Text6->Top(), 255, Text6->Height());
    Label13->Move(right(UpDown3) + 40, Text6->Top() + 40, tildeW, Text6->Height());
    Text7->Move(right(Label13), Text6->Top(), levelW, TH);
    UpDown4->Move(right(Text7), Text7->Top(), 255, Text7->Height());
}

// Only the normal window state is laid out again. A minimized or maximized form keeps its places
// until the next change in the normal state.
void LEXA2::SysInfo1_DisplayChanged()
{
    if (WindowState() == vbNormal)
        layoutControls();
}
