// The listening screen's layout as numbers: class by screen height, the worked examples, wide screens.
#include "listening/ListeningLayout.h"

#include "study/ScreenClass.h"

#include <gtest/gtest.h>

namespace {

ListeningScreenMetrics screen(long long w, long long h, long long menu = 20, long long maximized = 0)
{
    ListeningScreenMetrics m;
    m.cxScreen = w;
    m.cyScreen = h;
    m.cyMenu = menu;
    m.cyMaximized = maximized ? maximized : h - 40;
    return m;
}

}  // namespace

TEST(ListeningLayout, ClassByScreenHeight)
{
    const struct {
        long long height;
        int layoutClass;
    } cases[] = {
        {479, 640},  {480, 640},  {575, 640},  {576, 800},  {600, 800},   {601, 1024},  {720, 1024},
        {768, 1024}, {864, 1024}, {1600, 1024}, {1024, 1280}, {1050, 1280}, {1080, 1280}, {1200, 1280},
        {1400, 1280}, {1536, 1280}, {2160, 1024},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(screenClass(c.height), c.layoutClass) << c.height;
        EXPECT_EQ(computeListeningLayout(screen(1024, c.height)).layoutClass, c.layoutClass) << c.height;
    }
}

TEST(ListeningLayout, Class1024On1024x768)
{
    const ListeningLayout l = computeListeningLayout(screen(1024, 768, 20, 738));
    EXPECT_EQ(l.form.width, 15260);
    EXPECT_EQ(l.form.left, 50);
    EXPECT_EQ(l.form.height, 9500 + 20 * 15);
    EXPECT_EQ(l.form.top, (738 * 15 - (9500 + 300)) / 2);
    EXPECT_EQ(l.boxWidth, 14960);
    EXPECT_EQ(l.RichTextBoxEJ1, (TwipsPlace{100, 0, 14960, 5000}));
    EXPECT_EQ(l.RichTextBoxEJ2, (TwipsPlace{100, 5000, 14960, 3500}));
    EXPECT_EQ(l.Text1, (TwipsPlace{100, 8550, 1500, 300}));
    EXPECT_EQ(l.UpDown1, (TwipsPlace{1700, 8550, 240, 360}));
    EXPECT_EQ(l.Text2, (TwipsPlace{1940, 8550, 2600, 300}));
    EXPECT_EQ(l.Command1, (TwipsPlace{4590, 8550, 800, 300}));
    EXPECT_EQ(l.Command9, (TwipsPlace{5440, 8550, 2000, 300}));
    EXPECT_EQ(l.Command8, (TwipsPlace{7490, 8550, 800, 300}));
    EXPECT_EQ(l.Command2, (TwipsPlace{8340, 8550, 3900, 300}));
    EXPECT_EQ(l.Command2.right(), 12240);
    EXPECT_EQ(l.Command3, (TwipsPlace{12660, 8550, 2300, 300}));
    EXPECT_EQ(l.Command3.right(), 14960);
    EXPECT_EQ(l.frame1Left, 200);
    EXPECT_EQ(l.frame1Top, 100);
    EXPECT_EQ((std::array{l.englishFontSize, l.japaneseFontSize, l.text1FontSize, l.text2FontSize, l.buttonFontSize}),
              (std::array{32, 24, 10, 12, 12}));
}

TEST(ListeningLayout, Class800On800x600)
{
    const ListeningLayout l = computeListeningLayout(screen(800, 600));
    EXPECT_EQ(l.layoutClass, 800);
    EXPECT_EQ(l.form.width, 11900);
    EXPECT_EQ(l.form.height, 7200 + 300);
    EXPECT_EQ(l.UpDown1.height, 200 + 60 - 50);
    EXPECT_EQ(l.Command2.right(), 9840);
    EXPECT_EQ(l.Command3.left, 9900);
    EXPECT_EQ(l.Command3.right(), l.boxWidth);
}

TEST(ListeningLayout, Class640GivesTheToggleAWidth)
{
    const ListeningLayout l = computeListeningLayout(screen(640, 480));
    EXPECT_EQ(l.layoutClass, 640);
    EXPECT_EQ(l.form.height, 5200 + 300);
    EXPECT_EQ(l.Command9.width, 1500);
    EXPECT_EQ(l.Command9.left, l.Command1.right() + 100);
    EXPECT_EQ(l.Command8.left, l.Command9.right() + 100);
}

TEST(ListeningLayout, WideScreensLayOutFully)
{
    const struct {
        long long w, h;
        int layoutClass;
    } cases[] = {{2560, 1440, 1024}, {3840, 2160, 1024}, {3840, 1080, 1280}};
    for (const auto& c : cases) {
        const ListeningLayout l = computeListeningLayout(screen(c.w, c.h, 20, c.h - 40));
        EXPECT_EQ(l.layoutClass, c.layoutClass);
        EXPECT_EQ(l.form.width, c.w * 15 - 100) << c.w;
        EXPECT_EQ(l.form.left, 50);
        EXPECT_EQ(l.boxWidth, c.w * 15 - 400);
        EXPECT_EQ(l.RichTextBoxEJ1.width, l.boxWidth);
        EXPECT_EQ(l.Command3.right(), l.boxWidth);
        EXPECT_GT(l.form.top, 0);
    }
    EXPECT_EQ(computeListeningLayout(screen(3840, 2160)).Command3.left, 3840 * 15 - 400 - 2300);
}

TEST(ListeningLayout, HighDpiTwipsAreRounded)
{
    ListeningScreenMetrics m = screen(1366, 768, 25, 728);
    m.twipsPerPixelX = m.twipsPerPixelY = 1440.0 / 144;  // 150 % scaling
    const ListeningLayout l = computeListeningLayout(m);
    EXPECT_EQ(l.form.width, 13560);
    EXPECT_EQ(l.form.height, 9500 + 250);
    EXPECT_EQ(l.form.top, (7280 - 9750) / 2);
}
