// The clipboard on a real X display: emptying it also takes away another program's text. The other
// program and the program that empties it are runs of this test program on their own display.
#include "platform/Clipboard.h"
#include "support/TestDisplay.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTimer>
#include <cstdio>
#include <gtest/gtest.h>

using platform::Clipboard;

namespace {

const char* helperVariable = "LUMORA_CLIPBOARD_HELPER";

// A run of this program's helper case on `display`: "own:<text>" puts the text on the clipboard and
// keeps serving it, "clear" empties the clipboard, "read" prints what is on it.
std::unique_ptr<QProcess> startHelper(const TestDisplay& display, const QString& task)
{
    return display.run("ClipboardHelper.Run", helperVariable, task);
}

// The line the helper printed after `marker`, waiting up to ten seconds for it.
QString helperLine(QProcess& p, const QString& marker)
{
    QString out;
    for (int i = 0; i < 100; ++i) {
        p.waitForReadyRead(100);
        out += QString::fromUtf8(p.readAllStandardOutput());
        const qsizetype at = out.indexOf(marker);
        if (at >= 0 && out.indexOf(u'\n', at) > at)
            return out.mid(at + marker.size(), out.indexOf(u'\n', at) - at - marker.size());
        if (p.state() == QProcess::NotRunning && !p.bytesAvailable())
            break;
    }
    return QStringLiteral("(no answer)");
}

QString clipboardOn(const TestDisplay& display)
{
    std::unique_ptr<QProcess> reader = startHelper(display, QStringLiteral("read"));
    const QString text = helperLine(*reader, QStringLiteral("clipboard:"));
    reader->waitForFinished(10000);
    return text;
}

}  // namespace

// Not a test of its own: the other program and the programs of ClipboardTest run this case.
TEST(ClipboardHelper, Run)
{
    const QString task = qEnvironmentVariable(helperVariable);
    if (task.isEmpty())
        GTEST_SKIP() << "run by ClipboardTest as another program";
    if (task.startsWith(QStringLiteral("own:"))) {
        Clipboard::SetText(task.mid(4));
        std::printf("ready:\n");
        std::fflush(stdout);
        // It serves the text until the test ends it.
        QTimer::singleShot(60000, qApp, &QCoreApplication::quit);
        QCoreApplication::exec();
    } else if (task == QStringLiteral("clear")) {
        Clipboard::Clear();
        QCoreApplication::processEvents();
        std::printf("cleared:\n");
    } else {
        std::printf("clipboard:%s\n", Clipboard::GetText().toUtf8().constData());
    }
    std::fflush(stdout);
}

TEST(ClipboardTest, ClearingTakesAwayAnotherProgramsText)
{
    if (!TestDisplay::available())
        GTEST_SKIP() << "no Xvfb to run programs on";
    const TestDisplay display(QStringLiteral("320x240x24"));
    ASSERT_FALSE(display.name().isEmpty());

    std::unique_ptr<QProcess> owner = startHelper(display, QStringLiteral("own:another program's text"));
    ASSERT_EQ(helperLine(*owner, QStringLiteral("ready:")), "");
    EXPECT_EQ(clipboardOn(display), "another program's text");

    std::unique_ptr<QProcess> clearer = startHelper(display, QStringLiteral("clear"));
    EXPECT_EQ(helperLine(*clearer, QStringLiteral("cleared:")), "");
    clearer->waitForFinished(10000);
    EXPECT_EQ(clipboardOn(display), "");

    owner->kill();
    owner->waitForFinished(5000);
}
