// The character's balloon on a real X display lets clicks through to the window under it: its input
// shape is empty each time it is shown, whatever its size. The balloon runs in a helper run of this test
// program on a display of its own.
#include "platform/WindowShape.h"
#include "platform/speech/CharacterWindow.h"
#include "support/TestDisplay.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <cstdio>
#include <gtest/gtest.h>

using namespace platform;

namespace {

const char* helperVariable = "LUMORA_BALLOON_HELPER";

void settle()
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 300) {
        QApplication::processEvents();
        QThread::msleep(10);
    }
}

// "empty" or the input rectangles' bounding rectangle.
QString describedInput(const QWidget* w)
{
    const std::optional<QRegion> input = inputShape(w);
    if (!input)
        return QStringLiteral("unknown");
    if (input->isEmpty())
        return QStringLiteral("empty");
    const QRect r = input->boundingRect();
    return QStringLiteral("%1x%2").arg(r.width()).arg(r.height());
}

}  // namespace

// Not a test of its own: BalloonClicks runs it on its display.
TEST(BalloonClicksHelper, Run)
{
    if (qEnvironmentVariableIsEmpty(helperVariable))
        GTEST_SKIP() << "run by BalloonClicks on a display of its own";
    CharacterFrames frames;
    QImage figure(64, 64, QImage::Format_ARGB32_Premultiplied);
    figure.fill(QColor(40, 90, 200));
    frames.frames = {figure};
    CharacterWindow w(frames);
    w.moveFigure(500, 200, 0);
    w.show();
    const QStringList texts{QStringLiteral("Hello!"),
                            QStringLiteral("A longer sentence that makes the balloon wider than it was."),
                            QStringLiteral("Short")};
    for (const QString& text : texts) {
        w.utteranceStarted(text);
        settle();
        std::printf("input:%s\n", describedInput(w.balloon()).toUtf8().constData());
        w.utteranceEnded();
        w.stopped();
        settle();
    }
    std::fflush(stdout);
}

TEST(BalloonClicks, TheBalloonsInputShapeIsEmptyEachTimeItShows)
{
    if (!TestDisplay::available())
        GTEST_SKIP() << "no Xvfb to show the balloon on";
    const TestDisplay display(QStringLiteral("1024x768x24"));
    ASSERT_FALSE(display.name().isEmpty());
    std::unique_ptr<QProcess> helper = display.run("BalloonClicksHelper.Run", helperVariable, QStringLiteral("1"));
    ASSERT_TRUE(helper->waitForFinished(30000));
    const QString out = QString::fromUtf8(helper->readAllStandardOutput());
    QStringList inputs;
    for (const QString& line : out.split(u'\n'))
        if (line.startsWith(QStringLiteral("input:")))
            inputs << line.mid(6);
    EXPECT_EQ(inputs, QStringList({"empty", "empty", "empty"})) << out.toStdString();
}
