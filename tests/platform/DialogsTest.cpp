// The real message box: the program's title, plain text, Japanese buttons, default and Escape keys.
#include "platform/dialogs/Dialogs.h"
#include "support/WhenModalIsUp.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace platform;

namespace {

TEST(DialogsTest, MessageBoxCarriesTheTitlePlainTextAndKeyboardDefaults)
{
    struct Case {
        int buttons;
        Qt::Key key;
        QString defaultCaption;
        int answer;
    };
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
        whenModalIsUp<QMessageBox>([&](QMessageBox* box) {
            title = box->windowTitle();
            text = box->text();
            format = box->textFormat();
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
    for (const auto& c : cases)
        EXPECT_EQ(saveDefaultSuffix(QString::fromUtf8(c.filter)), QString::fromUtf8(c.suffix)) << c.filter;
}
