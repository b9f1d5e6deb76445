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

// The second pass for this system's fonts, on the 1024 × 768 layout (row top 8550, Command3 from 12660).
TEST(ListeningLayout, FittingKeepsWhatFitsAndGrowsOnlyWhatDoesNot)
{
    const ListeningLayout given = computeListeningLayout(screen(1024, 768, 20, 738));

    // Texts that fit leave the layout as given.
    const ListeningRowRoom small{.boxHeight = 250, .buttonHeight = 280, .wrappedButtonHeight = 500, .text1 = 900,
                                 .text2 = 2000, .command1 = 400, .command9 = 1800, .command8 = 400, .command2 = 3500,
                                 .command3 = 1600, .command2Wrapped = 2000};
    FittedListeningLayout f = fitListeningRow(given, small);
    EXPECT_FALSE(f.command2Wrapped);
    EXPECT_EQ(f.layout.Command2, given.Command2);
    EXPECT_EQ(f.layout.Text2, given.Text2);
    EXPECT_EQ(f.layout.form, given.form);

    // A wider speed message and a taller line: Text2 and the row grow, what follows Text2 moves right by
    // as much, Command3 keeps its right edge, the window grows by the row's growth and stays centred.
    ListeningRowRoom wider = small;
    wider.text2 = 2900;
    wider.boxHeight = 330;
    wider.command3 = 2350;
    f = fitListeningRow(given, wider);
    const ListeningLayout& l = f.layout;
    EXPECT_FALSE(f.command2Wrapped);
    EXPECT_EQ(l.Text2, (TwipsPlace{1940, 8550, 2900, 330}));
    EXPECT_EQ(l.UpDown1.height, 330 + 60);
    EXPECT_EQ(l.Command1, (TwipsPlace{4890, 8550, 800, 330}));
    EXPECT_EQ(l.Command2.left, given.Command2.left + 300);
    EXPECT_EQ(l.Command3, (TwipsPlace{12610, 8550, 2350, 330}));
    EXPECT_EQ(l.form.height, given.form.height + 30);
    EXPECT_EQ(l.form.top, given.form.top - 15);
    EXPECT_EQ(l.RichTextBoxEJ2, given.RichTextBoxEJ2);

    // A row that would run into Command3: Command2 goes onto two lines in the room left to it, and every
    // button takes the height of two lines.
    ListeningRowRoom crowded = wider;
    crowded.command2 = 4100;
    crowded.wrappedButtonHeight = 600;
    f = fitListeningRow(given, crowded);
    EXPECT_TRUE(f.command2Wrapped);
    EXPECT_EQ(f.layout.Command2, (TwipsPlace{given.Command2.left + 300, 8550, 3900, 600}));
    EXPECT_LE(f.layout.Command2.right() + 50, f.layout.Command3.left);
    EXPECT_EQ(f.layout.Command9.height, 600);
    EXPECT_EQ(f.layout.Text2.height, 330);
    EXPECT_EQ(f.layout.form.height, given.form.height + 600 - 360);

    // Less room than the two lines need: Command2 keeps what its caption needs.
    crowded.command2Wrapped = 4000;
    EXPECT_EQ(fitListeningRow(given, crowded).layout.Command2.width, 4000);
}
