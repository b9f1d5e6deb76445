// The preview page: what is drawn on it and where, and the viewport with its scroll bars as the window
// changes size.
#include "TestSheetFixture.h"

#include <QImage>

namespace {

bool dark(const QImage& image, int x, int y) { return qGray(image.pixel(x, y)) < 128; }

// The first row in [top, bottom) with a dark pixel between left and right, or -1.
int firstDarkRow(const QImage& image, int top, int bottom, int left, int right)
{
    for (int y = top; y < bottom && y < image.height(); ++y)
        for (int x = left; x < right && x < image.width(); ++x)
            if (dark(image, x, y))
                return y;
    return -1;
}

int firstDarkColumn(const QImage& image, int top, int bottom)
{
    for (int x = 0; x < image.width(); ++x)
        for (int y = top; y < bottom && y < image.height(); ++y)
            if (dark(image, x, y))
                return x;
    return -1;
}

TEST_F(TestSheetScreen, ThePreviewPageShowsTheSheetWhereItBelongs)
{
    createDb();
    LEXATest* f = open();
    select(f, 1, 3);
    const QImage page = f->Picture1->Image().toImage();
    // At 15 twips a pixel: the header rule at 567 twips (38 px), the first question at x 1134, y 800
    // (76, 53 px), line pitch 200 twips.
    EXPECT_TRUE(dark(page, 100, 38) || dark(page, 100, 37));
    const int questionTop = firstDarkRow(page, 40, 70, 70, 500);
    EXPECT_GE(questionTop, 53);
    EXPECT_LE(questionTop, 58);
    const int questionLeft = firstDarkColumn(page, 53, 66);
    EXPECT_GE(questionLeft, 75);
    EXPECT_LE(questionLeft, 80);
    // The answers at the foot of the page.
    EXPECT_GE(firstDarkRow(page, 1000, page.height(), 0, 400), 1000);

    // A later sheet of fewer items leaves nothing of the earlier one.
    f->tstPick = {f->tstPick.first()};
    f->tstPickCount = 1;
    f->tstAnswers.clear();
    f->composeSheet();
    const QImage again = f->Picture1->Image().toImage();
    EXPECT_EQ(firstDarkRow(again, 140, 900, 0, again.width()), -1);  // where items 2 and 3 stood
}

TEST_F(TestSheetScreen, ThePreviewAreaFollowsTheWindow)
{
    createDb();
    LEXATest* f = open();
    const double top = f->Command1->Top() + f->Command1->Height() + 100 + 250;
    struct Case {
        const char* what;
        double width, height;  // twips of the window
        double viewWidth, pageWidth;
        int vMax;
    };
    const double pageHeight = f->Picture1->Height();
    const std::vector<Case> cases{
        {"as opened", 12000, f->Height(), 11500, 12474, int(pageHeight - (f->Height() - top - 650))},
        {"taller than the page", 12000, 30000, 11500, 12474, 0},
        {"widened beyond the page", 18000, 12000, 17500, 17500, int(pageHeight - (12000 - top - 650))},
        {"narrowed again: the page keeps its width", 9000, 12000, 8500, 17500, int(pageHeight - (12000 - top - 650))},
        {"a maximised window on a wide screen", 3840 * 15, 12000, 3840 * 15 - 500, 3840 * 15 - 500,
         int(pageHeight - (12000 - top - 650))},
    };
    for (const Case& c : cases) {
        f->Move(0, 0, c.width, c.height);
        EXPECT_NEAR(f->Picture2->Width(), c.viewWidth, 15) << c.what;
        EXPECT_NEAR(f->Picture1->Width(), c.pageWidth, 15) << c.what;
        EXPECT_NEAR(f->HScroll1->Max(), c.pageWidth, 15) << c.what;
        EXPECT_NEAR(f->VScroll1->Max(), c.vMax, 15) << c.what;
        EXPECT_NEAR(f->Picture2->Top(), top, 15) << c.what;
        EXPECT_NEAR(f->HScroll1->Top(), top - 250, 15) << c.what;
        EXPECT_NEAR(f->VScroll1->Left(), 50 + f->Picture2->Width(), 15) << c.what;
    }

    // Scrolling moves the page, and the place survives a resize; a window too small changes nothing.
    f->Move(0, 0, 9000, 12000);
    f->VScroll1->setValue(3000);
    f->HScroll1->setValue(600);
    EXPECT_NEAR(f->Picture1->Top(), -3000, 15);
    EXPECT_NEAR(f->Picture1->Left(), -600, 15);
    f->Move(0, 0, 9500, 12000);
    EXPECT_NEAR(f->Picture1->Top(), -3000, 15);
    const double viewHeight = f->Picture2->Height();
    f->Move(0, 0, 9500, top + 600);
    EXPECT_EQ(f->Picture2->Height(), viewHeight);
    f->Move(0, 0, 450, 12000);
    EXPECT_NEAR(f->Picture2->Width(), 9000, 15);
}

}  // namespace
