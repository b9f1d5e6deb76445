// The character's windows cut to their pictures, where the figure and its balloon stand, and how they
// keep clear of a window's menus, status-bar panels and title-bar buttons and follow the window.
#include "platform/WindowShape.h"
#include "platform/controls/Common.h"
#include "platform/speech/CharacterPlacement.h"
#include "platform/speech/CharacterWindow.h"

#include <QApplication>
#include <QMenuBar>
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

TEST_F(CharacterWindowTest, HalfOpaqueEdgesShowTheirOwnColourWithoutACompositor)
{
    // A soft edge of the balloon's border colour, as the painter leaves it (premultiplied).
    QImage edge(3, 1, QImage::Format_ARGB32_Premultiplied);
    edge.setPixel(0, 0, qPremultiply(qRgba(64, 64, 64, 160)));
    edge.setPixel(1, 0, qPremultiply(qRgba(255, 255, 240, 255)));
    edge.setPixel(2, 0, qRgba(0, 0, 0, 0));
    const QImage solid = pictureForShape(edge, false);
    EXPECT_EQ(solid.pixel(0, 0), qRgba(64, 64, 64, 255));  // not a darker share of it over black
    EXPECT_EQ(solid.pixel(1, 0), qRgba(255, 255, 240, 255));
    EXPECT_EQ(qAlpha(solid.pixel(2, 0)), 0);
    // With a compositor the edge blends as drawn.
    EXPECT_EQ(pictureForShape(edge, true), edge);
}

// The pixels of `image` inside `mask`, transparent elsewhere.
QImage inMask(const QImage& image, const QRegion& mask)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    QImage kept(argb.size(), QImage::Format_ARGB32);
    kept.fill(Qt::transparent);
    for (const QRect& r : mask)
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                kept.setPixel(x, y, argb.pixel(x, y));
    return kept;
}

QImage paintedInMask(QWidget& w)
{
    return inMask(w.grab().toImage(), w.mask());
}

TEST_F(CharacterWindowTest, EachWindowPaintsItsPictureAsItIsNow)
{
    const CharacterFrames frames = twoFrames();
    CharacterWindow w(frames);
    w.moveFigure(200, 100, 0);
    w.show();
    // The offscreen platform has no compositor.
    const auto showsFrame = [&](int n) {
        return paintedInMask(w) == inMask(pictureForShape(frames.frames[n], false), w.mask());
    };
    EXPECT_TRUE(showsFrame(0));
    w.play(QStringLiteral("Speak"));
    EXPECT_TRUE(showsFrame(1));

    w.utteranceStarted(QStringLiteral("Hello!"));
    CharacterBalloon& b = *w.balloon();
    const QImage hello = paintedInMask(b);
    b.setText(QStringLiteral("Bye!"));
    EXPECT_NE(paintedInMask(b), hello);
    b.setText(QStringLiteral("Hello!"));
    EXPECT_EQ(paintedInMask(b), hello);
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

TEST_F(CharacterWindowTest, AreasOfDeletedScreensGoWhenTheNextIsNamed)
{
    CharacterWindow w(twoFrames());
    QWidget drill;
    w.keepClearOf(&drill);
    // Each review names its pane and is deleted when it unloads.
    for (int review = 0; review < 3; ++review) {
        auto* pane = new QWidget;
        w.keepClearOf(pane);
        delete pane;
    }
    QWidget next;
    w.keepClearOf(&next);
    EXPECT_EQ(w.areasKeptClear(), 2);
}

TEST_F(CharacterWindowTest, KeepsClearOfItsWindowsMenusAndStatusPanelsAndFollowsTheWindow)
{
    QWidget window;
    window.setGeometry(100, 50, 900, 600);
    auto* bar = new QMenuBar(&window);
    bar->addAction(QStringLiteral("◆繰返し回数の設定"));
    bar->addAction(QStringLiteral("◆オート日→英 の設定"));
    bar->addAction(QStringLiteral("◆練習回数表示"));
    bar->setGeometry(0, 0, 900, bar->sizeHint().height());
    auto* status = new StatusBar(&window);
    status->setAlign(vbAlignTop);
    for (int i = 1; i <= 3; ++i) {
        status->Panels(i).setAutoSize(sbrContents);
        status->Panels(i).setText(QStringLiteral("開始時刻　09:30"));
    }
    status->move(0, bar->height());
    auto* log = new QWidget(&window);
    log->setGeometry(600, status->geometry().bottom() + 1, 280, 200);
    window.show();
    QApplication::processEvents();

    CharacterWindow w(twoFrames());
    w.keepClearOf(log);
    const QRect frame = window.frameGeometry();
    w.moveFigure(frame.right() + 1 - 40, frame.top(), 0);
    w.show();
    QApplication::processEvents();
    auto global = [](QWidget* widget, const QRect& r) { return QRect(widget->mapToGlobal(r.topLeft()), r.size()); };
    QList<QRect> kept{global(log, log->rect()), global(status, status->childrenRect())};
    for (QAction* item : bar->actions())
        kept << global(bar, bar->actionGeometry(item));

    for (const QString& text : {QStringLiteral("accomplish"), QStringLiteral("a c c o m p l i s h "),
                                QStringLiteral("He studied hard in order to pass the exam, and he passed it.")}) {
        w.utteranceStarted(text);
        ASSERT_TRUE(w.balloonVisible());
        for (const QRect& k : kept)
            EXPECT_FALSE(w.balloon()->geometry().intersects(k)) << text.toStdString();
        EXPECT_FALSE(w.geometry().intersects(kept.first()));
        w.utteranceEnded();
    }

    // Moved, the window takes the figure along: it keeps its place from the window's top right corner.
    const QPoint before = w.pos();
    window.move(window.x() + 150, window.y() + 80);
    QApplication::processEvents();
    EXPECT_EQ(w.pos(), before + QPoint(150, 80));
    // Narrower, the same.
    window.resize(window.width() - 100, window.height());
    QApplication::processEvents();
    EXPECT_EQ(w.pos(), before + QPoint(50, 80));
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

// One line of 40 pixels per `textWidth` of text wrapped at the width asked, a tail of 12 below or above.
std::function<QSize(int, BalloonSide)> sizeOf(int textWidth)
{
    return [textWidth](int maxWidth, BalloonSide side) {
        const int lines = (textWidth + maxWidth - 1) / std::max(1, maxWidth);
        const int tail = side == BalloonSide::BelowFigure || side == BalloonSide::AboveFigure ? 12 : 0;
        return QSize(std::min(textWidth, maxWidth), lines * 40 + tail);
    };
}

TEST(CharacterPlacement, BalloonBesideTheFigureOrInTheNearestFreePlace)
{
    const QRect screen(0, 0, 1366, 768);
    const QRect figure(1240, 2, 52, 56);  // a shrunk figure at the top right, as in the drill
    const QRect log(930, 60, 430, 190);
    const struct {
        const char* name;
        int textWidth;
        QList<QRect> areas;
        BalloonSide side;
        QRect rect;
    } cases[] = {
        {"short text left of the figure, above the log", 200, {log}, BalloonSide::LeftOfFigure, QRect(1036, 2, 200, 40)},
        {"long text still one line there", 800, {log}, BalloonSide::LeftOfFigure, QRect(436, 2, 800, 40)},
        {"too long for one line: the free place nearest, below the log", 1500, {log}, BalloonSide::None,
         QRect(452, 254, 840, 80)},
        {"nothing to keep clear: left of the figure", 1500, {}, BalloonSide::LeftOfFigure, QRect(0, 2, 1236, 80)},
        // The strip right of the menus and the status-bar panels holds a short text beside the figure.
        {"between the menus and the figure", 300, {log, QRect(10, 19, 712, 19), QRect(0, 39, 765, 19)},
         BalloonSide::LeftOfFigure, QRect(936, 2, 300, 40)},
        {"wrapped at the room up to the status bar's panels", 600, {QRect(0, 39, 765, 19)}, BalloonSide::LeftOfFigure,
         QRect(769, 2, 467, 80)},
        // Too wide for that room: the nearest free place, under the log.
        {"below the log when the strip is full", 600, {log, QRect(10, 19, 712, 19), QRect(0, 39, 765, 19)},
         BalloonSide::None, QRect(692, 254, 600, 40)},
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

TEST(CharacterPlacement, TheDrillsAreasAndTheWindowsPartsStayFreeOfEveryBalloon)
{
    // The drill at 1366 × 768 under a window manager: title-bar buttons, menus, status-bar panels and
    // the named panes. Whatever the text's length, the balloon covers none of them and stays on screen.
    const QRect screen(0, 0, 1366, 768);
    const QRect figure(1233, 2, 52, 56);
    QList<QRect> areas = titleBarButtons(QRect(0, 0, 1366, 768), QRect(1, 19, 1364, 748));
    areas << QRect(10, 19, 712, 19) << QRect(0, 39, 765, 19)                 // menus, status panels
          << QRect(930, 60, 410, 190) << QRect(1342, 60, 17, 190)             // log, its scroll bar
          << QRect(0, 60, 285, 26) << QRect(330, 60, 280, 26) << QRect(657, 60, 255, 26)  // look-up boxes
          << QRect(49, 250, 1270, 40) << QRect(49, 292, 1270, 180)            // message and answer panes
          << QRect(71, 475, 1248, 41) << QRect(77, 518, 1242, 182);           // answer box, question pane
    for (int textWidth = 40; textWidth <= 3000; textWidth += 37) {
        const BalloonPlace p = balloonPlace(figure, screen, areas, sizeOf(textWidth), 420);
        EXPECT_TRUE(screen.contains(p.rect)) << textWidth;
        for (const QRect& a : areas)
            EXPECT_FALSE(p.rect.intersects(a)) << textWidth << " covers " << a.x() << "," << a.y();
    }
}

TEST(CharacterPlacement, FigureMovesLeftPastTheTitleBarButtonsItWouldCover)
{
    const QRect picture(14, 6, 104, 112);  // rows 6 to 117
    const QRect screen(0, 0, 1366, 768);
    const QList<QRect> buttons = titleBarButtons(QRect(0, 0, 1366, 768), QRect(1, 19, 1364, 748));
    ASSERT_EQ(buttons, (QList<QRect>{QRect(0, 0, 76, 19), QRect(1290, 0, 76, 19)}));
    const QRect log(930, 60, 430, 190);
    const double shrunk = 60.0 / 118;
    const struct {
        const char* name;
        QRect frame;
        QList<QRect> areas;
        QPoint topLeft;
        double scale;
    } cases[] = {
        {"clear where it was asked", QRect(1100, 0, 128, 128), buttons + QList<QRect>{log}, QPoint(1100, 0), shrunk},
        {"over the buttons: left of them", QRect(1238, 0, 128, 128), buttons + QList<QRect>{log}, QPoint(1226, 0), shrunk},
        {"no room on the left: where it was asked", QRect(20, 0, 128, 128), buttons, QPoint(20, 0), 1.0},
        {"no window manager: no buttons", QRect(1238, 0, 128, 128), {QRect(930, 40, 430, 190)}, QPoint(1238, 0), 40.0 / 118},
    };
    for (const auto& c : cases) {
        const FigurePlace p = figurePlace(c.frame, picture, c.areas, 1.0 / 3, screen);
        EXPECT_EQ(p.topLeft, c.topLeft) << c.name;
        EXPECT_DOUBLE_EQ(p.scale, c.scale) << c.name;
    }
    EXPECT_TRUE(titleBarButtons(QRect(0, 0, 800, 600), QRect(0, 0, 800, 600)).isEmpty());
}

}  // namespace
