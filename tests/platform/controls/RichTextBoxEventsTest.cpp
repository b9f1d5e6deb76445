// The rich-text box's Change (once for each change of the text, none for formatting) and SelText.
#include "platform/controls/RichTextBox.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(RichTextBoxEvents, ChangeRunsOnceForEachChangeOfTheText)
{
    platform::RichTextBox box;
    int changes = 0;
    QObject::connect(&box, &platform::RichTextBox::Change, [&] { ++changes; });
    box.setText(QStringLiteral("take part in"));
    EXPECT_EQ(changes, 1);
    box.setText(QStringLiteral("take part in"));
    EXPECT_EQ(changes, 1);
    box.setSelStart(0);
    box.setSelLength(4);
    box.setSelBold(true);
    box.setSelColor(Qt::red);
    EXPECT_EQ(changes, 1);
    box.setText(QString());
    box.setText(QStringLiteral("two\r\nlines"));
    EXPECT_EQ(changes, 3);
    box.setSelStart(3);
    QTest::keyClicks(box.viewport(), QStringLiteral("x"));
    QTest::keyClick(&box, Qt::Key_X);
    EXPECT_EQ(changes, 5);  // one for each key typed
}

TEST(RichTextBoxEvents, SelTextReadsAndReplacesTheSelection)
{
    platform::RichTextBox box;
    box.setText(QStringLiteral("one\r\ntwo three"));
    box.setSelStart(2);
    box.setSelLength(4);
    EXPECT_EQ(box.SelText(), QStringLiteral("e\r\nt"));
    box.setSelText(QStringLiteral("ONE\r\nTWO"));
    EXPECT_EQ(box.Text(), QStringLiteral("onONE\r\nTWOwo three"));
    EXPECT_EQ(box.SelStart(), 10);
    box.setSelText(QStringLiteral("!"));  // nothing selected: inserted at the caret
    EXPECT_EQ(box.Text(), QStringLiteral("onONE\r\nTWO!wo three"));
}

}  // namespace
