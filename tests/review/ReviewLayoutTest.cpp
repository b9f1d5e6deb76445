// The review screen's layout: the class by display height, the 1024 × 768 layout position by
// position, wide displays, the column re-flow on resize, the banner, and the screen re-laid out on a
// display change only in the normal window state.
#include "ReviewScreenFixture.h"

#include "review/ReviewLayout.h"

using namespace platform;

namespace {

TEST(ReviewLayout, ClassAndLookUpPaneByDisplayHeight)
{
    const struct {
        long long height;
        int layoutClass;
        long long lookUpPane;
    } cases[] = {
        {480, 640, 998},    {500, 640, 998},    {576, 800, 1425},   {600, 800, 1425},
        {720, 1024, 1375},  {721, 1024, 2075},  {768, 1024, 2075},  {1024, 1280, 3275},
        {1050, 1280, 3275}, {1080, 1280, 3275}, {1200, 1280, 3275}, {1400, 1280, 3275},
        {1536, 1024, 2075}, {900, 1024, 2075},  {960, 1024, 2075},  {1152, 1024, 2075},
        {1440, 1024, 2075},
    };
    for (const auto& c : cases) {
        const ReviewClassValues v = reviewClassValues(c.height);
        EXPECT_EQ(v.layoutClass, c.layoutClass) << c.height;
        EXPECT_EQ(v.lookUpPaneHeight, c.lookUpPane) << c.height;
    }
}

const ReviewScreenSize xga{1024, 768, 740, 740, 15, 15};  // a usable height of the whole 768 pixels

TEST(ReviewLayout, WorkedExampleAt1024By768)
{
    const ReviewLayout l = computeReviewLayout(xga);
    EXPECT_EQ(l.values.layoutClass, 1024);
    EXPECT_EQ(l.firstHeight, 11120);
    EXPECT_EQ(l.window, (TwipsBox{25, (15.0 * 768 - 11105) / 2, 15310, 11105}));
    EXPECT_EQ(l.column.w, 14160);
    EXPECT_EQ(l.column.L, 575);

    const ReviewPlaces& p = l.places;
    EXPECT_EQ(p.Label3, (TwipsBox{5637.5, 0, 4035, 195}));
    EXPECT_EQ(p.Label5, (TwipsBox{575, 195, 330, 435}));
    EXPECT_EQ(p.Text3, (TwipsBox{905, 195, 13905, 435}));
    EXPECT_EQ(l.layoutUpDownLeft, 14805);
    EXPECT_EQ(p.UpDown1.left, 14810);  // flush with the look-up box after the resize that follows
    EXPECT_EQ(p.UpDown1.top, 195);
    EXPECT_EQ(p.RichTextBox3, (TwipsBox{575, 630, 14490, 2075}));
    EXPECT_EQ(p.RichTextBox5, (TwipsBox{575, 2725, 14490, 700}));
    EXPECT_EQ(p.RichTextBox2, (TwipsBox{575, 3425, 14490, 2850}));
    EXPECT_EQ(p.Label2, (TwipsBox{575, 6295, 330, 700}));
    EXPECT_EQ(p.Text2, (TwipsBox{905, 6295, 14160, 700}));
    EXPECT_EQ(p.Label1, (TwipsBox{575, 7015, 330, 2850}));
    EXPECT_EQ(p.RichTextBox4, (TwipsBox{905, 7015, 14160, 2850}));
    const std::pair<int, double> lefts[] = {{0, 575},  {1, 2035}, {2, 3495}, {3, 4955}, {4, 6615},
                                            {5, 8075}, {6, 9535}, {7, 10995}, {10, 12655}};
    for (const auto& [index, left] : lefts) {
        SCOPED_TRACE(index);
        EXPECT_EQ(p.Command1[size_t(index)], (TwipsBox{left, 9905, index == 10 ? 2420.0 : 1460.0, 300}));
    }
    EXPECT_EQ(p.Picture1, (TwipsBox{50, 195, 400, 9660}));
}

TEST(ReviewLayout, TextRoomGrowsItsControlAndMovesWhatFollows)
{
    const ReviewLayout base = computeReviewLayout(xga);
    const ReviewLayout l = computeReviewLayout(xga, {}, {.label3Height = 240, .answerRowHeight = 900, .buttonWidth = 1600, .nextButtonWidth = 2600});
    const ReviewPlaces& p = l.places;
    EXPECT_EQ(p.Label3.height, 240);
    EXPECT_EQ(p.Label5.top, 240);
    EXPECT_EQ(p.Text3.top, 240);
    EXPECT_EQ(p.RichTextBox3.top, 675);
    EXPECT_EQ(p.Label2, (TwipsBox{575, 6340, 330, 900}));
    EXPECT_EQ(p.Text2.height, 900);
    EXPECT_EQ(p.Label1.top, 7260);
    EXPECT_EQ(p.Command1[0], (TwipsBox{575, 10150, 1600, 300}));
    EXPECT_EQ(p.Command1[4].left, 575 + 4 * 1600 + 200);
    EXPECT_EQ(p.Command1[10], (TwipsBox{575 + 8 * 1600 + 400, 10150, 2600, 300}));
    EXPECT_EQ(p.Picture1.height, base.places.Picture1.height + 200);
    EXPECT_EQ(l.window.height, 10150 + 300 + 900);
    // Room smaller than the layout's own values changes nothing.
    const ReviewLayout same = computeReviewLayout(xga, {}, {.label3Height = 100, .answerRowHeight = 300, .buttonWidth = 800, .nextButtonWidth = 900});
    EXPECT_EQ(same.places.Command1, base.places.Command1);
    EXPECT_EQ(same.window, base.window);
}

TEST(ReviewLayout, WideDisplaysLayOutLikeA1024One)
{
    const ReviewLayout base = computeReviewLayout(xga);
    for (const ReviewScreenSize& s : {ReviewScreenSize{2560, 1440, 1377, 1418, 15, 15}, ReviewScreenSize{3840, 2160, 2097, 2138, 15, 15}}) {
        SCOPED_TRACE(s.cxScreen);
        const ReviewLayout l = computeReviewLayout(s);
        const double width = double(s.cxScreen) * 15 - 50;
        EXPECT_EQ(l.values.layoutClass, 1024);
        EXPECT_EQ(l.window.width, width);
        EXPECT_EQ(l.column.w, width - 1150);
        EXPECT_EQ(l.column.L, 575);
        EXPECT_EQ(l.places.RichTextBox2.width, width - 820);
        EXPECT_EQ(l.places.UpDown1.left, 575 + 330 + (width - 1150) - 255);
        EXPECT_EQ(l.places.Label3.left, (width - 4035) / 2);
        // Every height and top is the 1024 × 768 one; only the widths grow with the display.
        EXPECT_EQ(l.window.height, base.window.height);
        for (int i : reviewButtonIndexes)
            EXPECT_EQ(l.places.Command1[size_t(i)], base.places.Command1[size_t(i)]);
        EXPECT_EQ(l.places.RichTextBox4.top, base.places.RichTextBox4.top);
        EXPECT_EQ(l.places.Picture1, base.places.Picture1);
    }
}

TEST(ReviewLayout, AWindowTallerThanTheUsableHeightStartsAtTheTop)
{
    const ReviewLayout l = computeReviewLayout({800, 600, 577, 608, 15, 15});
    EXPECT_EQ(l.window.height, 8750);
    EXPECT_EQ(l.window.top, 0);  // centred it would start 107.5 twips above the screen
}

TEST(ReviewLayout, ColumnReflowsOnlyAboveAWidthOf5000)
{
    const ReviewColumnNow now{{575, 195, 330, 435}, 255, 2075, 700, 2850, 700, 2850};
    EXPECT_FALSE(reflowReviewColumn(5000, now));
    const auto flow = reflowReviewColumn(5001, now);
    ASSERT_TRUE(flow);
    EXPECT_EQ(flow->Text2.width, 3851);
    EXPECT_EQ(flow->RichTextBox5.width, 4181);
    EXPECT_EQ(flow->upDownLeft, 575 + 330 + 3851 - 255);
    EXPECT_EQ(flow->RichTextBox4, (TwipsBox{905, 7015, 3851, 2850}));
    for (double width : {5001.0, 9000.5, 57550.0})
        EXPECT_EQ(reviewColumn(width).L, 575) << width;
}

TEST(ReviewLayout, BannerWidthByClass)
{
    const struct {
        int layoutClass;
        int length;
    } cases[] = {{0, 37}, {640, 37}, {800, 37}, {1024, 46}, {1280, 49}};
    for (const auto& c : cases) {
        const QString banner = reviewBanner(c.layoutClass);
        EXPECT_EQ(banner.size(), c.length) << c.layoutClass;
        EXPECT_TRUE(banner.contains("　　復習します。　　")) << c.layoutClass;
        EXPECT_TRUE(banner.startsWith(QString(c.layoutClass == 1280 ? 18 : c.layoutClass == 1024 ? 17 : 12, u'□')));
    }
}

class ReviewScreenLayout : public ReviewScreen {
protected:
    void useDisplay(int width, int height)
    {
        screen.width = width;
        screen.height = height;
        screen.fullScreenHeight = height - 28;
        screen.maximizedHeight = height - 28;
        ScreenMetrics::overrideForTests(screen);
    }
    // The layout's twips as the window shows them: whole pixels of 15 twips.
    static double onScreen(double twips) { return ScreenMetrics::toTwipsX(ScreenMetrics::toPixelsX(twips)); }
};

TEST_F(ReviewScreenLayout, LoadLaysTheScreenOutCentredForItsFinalHeight)
{
    useDisplay(1024, 768);
    LEXA4* f = showScreen();
    EXPECT_EQ(drillState.layoutClass, 1024);
    EXPECT_EQ(f->Width(), onScreen(15310));
    // The worked example's places, grown only where this system's fonts need more room for a text.
    const double buttonBottom = f->Command1(0)->Top() + f->Command1(0)->Height();
    EXPECT_NEAR(f->Height(), buttonBottom + 900, 15);
    EXPECT_NEAR(f->Height(), 11105, 150);
    EXPECT_NEAR(f->Top(), (15.0 * 768 - f->Height()) / 2, 15);
    EXPECT_NEAR(f->Text2->Top(), f->RichTextBox2->Top() + f->RichTextBox2->Height() + 20, 15);  // re-flowed from tops read back in whole pixels
    EXPECT_GE(f->Command1(10)->Left(), onScreen(12655));
    EXPECT_EQ(f->UpDown1->Left() + f->UpDown1->Width(), f->Text3->Left() + f->Text3->Width() + 255);
    EXPECT_EQ(f->RichTextBox2->FontSize(), 16);
    EXPECT_EQ(f->Text3->FontSize(), 12);
    EXPECT_TRUE(f->RichTextBox5->Text().isEmpty());  // the load empties the banner the layout wrote
    EXPECT_EQ(f->Picture1->ScaleHeight(), 100);
}

TEST_F(ReviewScreenLayout, ResizeReflowsTheColumnAboveAWidthOf5000)
{
    useDisplay(1024, 768);
    LEXA4* f = showScreen();
    const double text2Width = f->Text2->Width();
    f->setWidth(4995);
    EXPECT_EQ(f->Text2->Width(), text2Width);
    f->setWidth(5010);
    EXPECT_NEAR(f->Text2->Width(), 5010 - 1150, 15);  // within the pixel its edges round to
    EXPECT_NEAR(f->RichTextBox3->Width(), 5010 - 820, 15);
    EXPECT_EQ(f->RichTextBox3->Height(), onScreen(2075));  // heights stay as the layout chose them
    EXPECT_EQ(f->Command1(10)->Left(), onScreen(12655));    // the buttons stay where they were
}

TEST_F(ReviewScreenLayout, DisplayChangeLaysOutAgainOnlyInTheNormalWindowState)
{
    useDisplay(1024, 768);
    LEXA4* f = showScreen();
    f->RichTextBox5->setText("○　正解です。");

    useDisplay(800, 600);
    for (int state : {vbMinimized, vbMaximized}) {
        f->setWindowState(state);
        SysInfo::notifyDisplayChanged();
        EXPECT_EQ(drillState.layoutClass, 1024) << state;
        EXPECT_EQ(f->RichTextBox5->Text(), "○　正解です。") << state;
    }

    f->setWindowState(vbNormal);
    f->Hide();  // between reviews the screen is hidden and still follows the display
    SysInfo::notifyDisplayChanged();
    EXPECT_EQ(drillState.layoutClass, 800);
    EXPECT_EQ(f->RichTextBox5->Text(), reviewBanner(800));  // the banner replaces the message
    EXPECT_EQ(f->RichTextBox5->SelAlignment(), rtfCenter);
    EXPECT_EQ(f->Label1->FontSize(), 14);
    EXPECT_EQ(f->Width(), onScreen(800 * 15 - 50));

    // Back in class 1024, Label1 keeps the size an earlier layout gave it.
    useDisplay(1280, 800);
    SysInfo::notifyDisplayChanged();
    EXPECT_EQ(drillState.layoutClass, 1024);
    EXPECT_EQ(f->Label1->FontSize(), 14);
    EXPECT_EQ(f->RichTextBox5->Text(), reviewBanner(1024));
}

}  // namespace
