// The character's windows cut to their pictures, and where the figure and its balloon stand.
#include "platform/WindowShape.h"
#include "platform/speech/CharacterPlacement.h"
#include "platform/speech/CharacterWindow.h"

#include <QApplication>
#include <QPainter>
#include <gtest/gtest.h>

using namespace platform;

namespace {

bool same(const QRegion& a, const QRegion& b)
{
    return (a ^ b).isEmpty();
}

// Every pixel whose alpha is at least `least`, one rectangle each.
QRegion pixelsFrom(const QImage& image, int least)
{
    QRegion r;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) >= least)
                r += QRect(x, y, 1, 1);
    return r;
}

// A figure with a hole, soft edges and a lone opaque pixel; `shift` moves the body right.
QImage frameWithTransparency(int shift)
{
    QImage img(24, 20, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    for (int y = 4; y < 16; ++y)
        for (int x = 3 + shift; x < 13 + shift; ++x)
            img.setPixel(x, y, qRgba(40, 90, 200, 255));
    img.setPixel(6 + shift, 8, qRgba(0, 0, 0, 0));                   // a hole in the body
    for (int y = 4; y < 16; ++y) {
        img.setPixel(13 + shift, y, qRgba(40, 90, 200, y % 2 ? 200 : 90));  // a soft right edge
        img.setPixel(2 + shift, y, qRgba(40, 90, 200, 127));
    }
    img.setPixel(22, 1, qRgba(255, 0, 0, 255));
    return img;
}

CharacterFrames twoFrames()
{
    CharacterFrames c;
    c.name = QStringLiteral("test");
    c.frames = {frameWithTransparency(0), frameWithTransparency(5)};
    c.animations = {{QStringLiteral("Speak"), {1, 0}}};
    return c;
}

class CharacterWindowTest : public ::testing::Test {
protected:
    void TearDown() override { overrideCompositorForTests(std::nullopt); }
};

TEST_F(CharacterWindowTest, MaskCoversExactlyTheFramesOpaquePixelsAndFollowsEachFrame)
{
    const CharacterFrames frames = twoFrames();
    CharacterWindow w(frames);
    w.moveFigure(200, 100, 0);
    w.show();
    // The offscreen platform has no compositor: a hard edge, only the pixels at least half opaque.
    EXPECT_TRUE(same(w.mask(), pixelsFrom(frames.frames[0], 128)));
    EXPECT_FALSE(w.mask().contains(QPoint(6, 8)));
    EXPECT_FALSE(w.mask().contains(QPoint(2, 5)));

    w.play(QStringLiteral("Speak"));  // shows frame 1 at once
    EXPECT_TRUE(same(w.mask(), pixelsFrom(frames.frames[1], 128)));

    // With a compositor the soft edges stay, to blend with what lies under them.
    overrideCompositorForTests(true);
    w.stopped();
    EXPECT_TRUE(same(w.mask(), pixelsFrom(frames.frames[0], 1)));
}

TEST_F(CharacterWindowTest, ShapeOfPicturesWithoutTransparency)
{
    QImage opaque(5, 4, QImage::Format_RGB32);
    opaque.fill(Qt::white);
    EXPECT_EQ(shapeFromAlpha(opaque, false), QRegion(0, 0, 5, 4));
    QImage clear(5, 4, QImage::Format_ARGB32);
    clear.fill(Qt::transparent);
    EXPECT_TRUE(shapeFromAlpha(clear, true).isEmpty());

    // A window whose picture is wholly transparent shows nothing, not its whole square.
    QWidget w;
    w.resize(5, 4);
    shapeWindow(&w, clear);
    EXPECT_FALSE(w.mask().isEmpty());
    EXPECT_FALSE(w.mask().intersects(w.rect()));
}

TEST_F(CharacterWindowTest, BalloonIsCutToItsRoundedBoxAndTail)
{
    CharacterWindow w(twoFrames());
    w.moveFigure(600, 300, 0);
    w.show();
    w.utteranceStarted(QStringLiteral("Hello!"));
    CharacterBalloon* b = w.balloon();
    ASSERT_TRUE(w.balloonVisible());
    EXPECT_EQ(w.balloonText(), QStringLiteral("Hello!"));
    // Left of the figure, with its tail on the right pointing at it.
    EXPECT_LE(b->geometry().right(), w.geometry().left());
    const QRegion mask = b->mask();
    ASSERT_FALSE(mask.isEmpty());
    EXPECT_TRUE(b->rect().contains(mask.boundingRect()));
    EXPECT_FALSE(mask.contains(QPoint(0, 0)));  // a rounded corner
    EXPECT_FALSE(mask.contains(QPoint(b->width() - 1, 0)));
    EXPECT_TRUE(mask.contains(b->rect().center() - QPoint(6, 0)));
    EXPECT_TRUE(mask.intersects(QRect(b->width() - 10, 0, 10, b->height())));  // the tail

    w.utteranceEnded();
    w.stopped();
    EXPECT_FALSE(w.balloonVisible());
}

TEST_F(CharacterWindowTest, FigureShrinksAboveAnAreaToKeepClearAndGrowsBackWhenItHides)
{
    const CharacterFrames frames = twoFrames();  // opaque down to row 15 of 20
    QWidget screen;
    screen.setGeometry(0, 0, 800, 600);
    QWidget* log = new QWidget(&screen);
    log->setGeometry(100, 110, 300, 200);
    screen.show();
    CharacterWindow w(frames);
    w.keepClearOf(log);
    w.moveFigure(screen.mapToGlobal(QPoint(150, 100)).x(), screen.mapToGlobal(QPoint(150, 100)).y(), 0);
    w.show();
    QApplication::processEvents();
    EXPECT_LT(w.figureScale(), 1.0);
    EXPECT_LE(w.geometry().top() + int(16 * w.figureScale()), log->mapToGlobal(QPoint(0, 0)).y());

    log->hide();
    QApplication::processEvents();
    EXPECT_EQ(w.figureScale(), 1.0);
    EXPECT_EQ(w.size(), frames.frames[0].size());
}

TEST(CharacterPlacement, FigureScaleLeavesTheAreasBelowItFree)
{
    const QRect frame(1000, 0, 128, 128);
    const QRect picture(14, 6, 104, 112);  // rows 6 to 117
    const struct {
        const char* name;
        QList<QRect> areas;
        double scale;
    } cases[] = {
        {"nothing near", {QRect(0, 300, 900, 100)}, 1.0},
        {"area starts below the picture", {QRect(900, 118, 400, 100)}, 1.0},
        {"log 60 pixels down", {QRect(900, 60, 400, 200)}, 60.0 / 118},
        {"nearest of two", {QRect(900, 90, 400, 200), QRect(1100, 70, 50, 50)}, 70.0 / 118},
        {"at most halved", {QRect(900, 20, 400, 200)}, 0.5},
        {"area over the figure's top cannot be helped", {QRect(900, 0, 400, 200)}, 1.0},
        {"beside the picture", {QRect(1119, 0, 100, 300)}, 1.0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(figureScale(frame, picture, c.areas, 0.5), c.scale) << c.name;
}

TEST(CharacterPlacement, BalloonBesideTheFigureOrPastTheAreasItWouldCover)
{
    const QRect screen(0, 0, 1366, 768);
    const QRect figure(1240, 2, 52, 56);  // a shrunk figure at the top right, as in the drill
    const QRect log(930, 60, 430, 190);
    // One line of 40 pixels per 400 of text width, tail included in the width asked.
    auto sizeOf = [](int textWidth) {
        return [textWidth](int maxWidth, BalloonSide side) {
            const int lines = (textWidth + maxWidth - 1) / std::max(1, maxWidth);
            const int tail = side == BalloonSide::None ? 0 : 12;
            return QSize(std::min(textWidth, maxWidth), lines * 40 + (side == BalloonSide::LeftOfFigure ? 0 : tail));
        };
    };
    const struct {
        const char* name;
        int textWidth;
        QList<QRect> areas;
        BalloonSide side;
        QRect rect;
    } cases[] = {
        {"short text left of the figure, above the log", 200, {log}, BalloonSide::LeftOfFigure, QRect(1036, 2, 200, 40)},
        {"long text still one line there", 800, {log}, BalloonSide::LeftOfFigure, QRect(436, 2, 800, 40)},
        {"too long for one line: below the log", 1500, {log}, BalloonSide::None, QRect(872, 254, 420, 160)},
        {"nothing to keep clear: left of the figure", 1500, {}, BalloonSide::LeftOfFigure, QRect(0, 2, 1236, 80)},
    };
    for (const auto& c : cases) {
        const BalloonPlace p = balloonPlace(figure, screen, c.areas, sizeOf(c.textWidth), 420);
        EXPECT_EQ(p.side, c.side) << c.name;
        EXPECT_EQ(p.rect, c.rect) << c.name;
        for (const QRect& a : c.areas)
            EXPECT_FALSE(p.rect.intersects(a)) << c.name;
    }

    // The listening screen: its boxes fill the screen below a strip too low for two lines. The balloon
    // stays beside the figure, over as little of the boxes as it can.
    const QList<QRect> boxes{QRect(3, 70, 1360, 400), QRect(3, 470, 1360, 250)};
    const BalloonPlace tight = balloonPlace(figure, screen, boxes, sizeOf(1500), 420);
    EXPECT_EQ(tight.side, BalloonSide::LeftOfFigure);
    EXPECT_EQ(tight.rect, QRect(0, 2, 1236, 80));

    // A figure in the middle of the screen with an area on its left: the balloon goes below it.
    const QRect middle(600, 300, 100, 100);
    const BalloonPlace p = balloonPlace(middle, screen, {QRect(0, 250, 590, 100)}, sizeOf(200), 420);
    EXPECT_EQ(p.side, BalloonSide::BelowFigure);
    EXPECT_EQ(p.rect, QRect(500, 404, 200, 52));
}

}  // namespace
