// The real message box: the program's title, plain text, Japanese buttons, default and Escape keys.
#include "platform/dialogs/Dialogs.h"
#include "support/WhenModalIsUp.h"

#include <QApplication>
#include <QDialog>
#include <QScreen>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace platform;

namespace {

TEST(DialogsTest, MessageBoxCarriesTheTitlePlainTextAndKeyboardDefaults)
{
    // buttons is the flags passed to MsgBox, key is the key pressed while the box is up,
    // defaultCaption is the caption expected on the default button, and answer is what MsgBox
    // should return.
    struct Case {
        int buttons;
        Qt::Key key;
        QString defaultCaption;
        int answer;
    };
    // Return presses the default button, which is the first unless DefaultButton2 is given. Escape
    // answers No when there is no Cancel, Cancel when there is one, and OK in an OK-only box.
    const Case cases[] = {
        {mb::YesNo, Qt::Key_Return, QStringLiteral("はい(&Y)"), mb::Yes},
        {mb::YesNo | mb::DefaultButton2, Qt::Key_Return, QStringLiteral("いいえ(&N)"), mb::No},
        {mb::YesNo, Qt::Key_Escape, QStringLiteral("はい(&Y)"), mb::No},
        {mb::YesNoCancel, Qt::Key_Escape, QStringLiteral("はい(&Y)"), mb::Cancel},
        {mb::OKOnly, Qt::Key_Escape, QStringLiteral("OK"), mb::OK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.buttons);
        QString title, text, defaultCaption;
        Qt::TextFormat format = Qt::AutoText;
        // The callback reads the box while MsgBox holds it up; the key press it sends is what
        // closes the box so MsgBox can return.
        whenModalIsUp<QMessageBox>([&](QMessageBox* box) {
            title = box->windowTitle();
            text = box->text();
            format = box->textFormat();
            // A box with no default button gives an empty caption.
            defaultCaption = box->defaultButton() ? box->defaultButton()->text() : QString();
            QTest::keyClick(box, c.key);
        });
        const int answer = dialogs().MsgBox(QStringLiteral("<b>record</b> を削除しますか？"), c.buttons);
        EXPECT_EQ(answer, c.answer);
        EXPECT_EQ(title, programTitle());
        EXPECT_EQ(text, QStringLiteral("<b>record</b> を削除しますか？"));
        EXPECT_EQ(format, Qt::PlainText);
        EXPECT_EQ(defaultCaption, c.defaultCaption);
    }
}

}  // namespace

TEST(DialogsTest, SaveDialogTakesItsDefaultExtensionFromTheFilter)
{
    const struct {
        const char* filter;
        const char* suffix;
    } cases[] = {
        {"Lumoraレッスンファイル (*.lxa)", "lxa"},
        {"スキャンファイル (*.txt)", "txt"},
        {"Lessons (*.txt *.lxa)", "txt"},
        {"Lessons (*.txt;*.lxa)", "txt"},
        {"All (*)", ""},
        {"", ""},
    };
    // The suffix comes from the filter's first pattern, whether patterns are split by spaces or
    // semicolons; "*" and an empty filter give no suffix.
    for (const auto& c : cases)
        EXPECT_EQ(saveDefaultSuffix(QString::fromUtf8(c.filter)), QString::fromUtf8(c.suffix)) << c.filter;
}

// A dialog that Qt placed partly off the screen (above it, left of it, beyond its right or bottom
// edge) is moved wholly onto it, its frame included; one that is on the screen stays where it is.
TEST(DialogsTest, ADialogIsMovedWhollyOntoTheScreen)
{
    QWidget owner;
    owner.setGeometry(100, 100, 400, 200);
    // The owner is shown so that it has a screen, and area is that screen's usable part.
    owner.show();
    const QRect area = owner.screen()->availableGeometry();
    const QSize size(300, 240);
    // The places are above the top, left of the left edge, 200 pixels past the right edge (300
    // wide, 100 inside), 190 past the bottom (240 high, 50 inside), and one wholly inside.
    const QPoint places[] = {{150, -120}, {-80, 150}, {area.right() - 100, 150}, {150, area.bottom() - 50}, {150, 150}};
    for (const QPoint& at : places) {
        SCOPED_TRACE(std::to_string(at.x()) + "," + std::to_string(at.y()));
        QDialog dialog(&owner);
        dialog.setGeometry(QRect(at, size));
        dialog.show();
        platform::keepWhollyOnScreen(dialog);
        // The frame, not just the client area, must fit.
        const QRect frame = dialog.frameGeometry();
        EXPECT_TRUE(area.contains(frame)) << frame.x() << "," << frame.y();
        // The dialog is only moved, never resized.
        EXPECT_EQ(dialog.size(), size);
        // Only a dialog already wholly on screen must keep its place.
        if (area.contains(QRect(at, size)))
            EXPECT_EQ(dialog.geometry().topLeft(), at);
    }
}
