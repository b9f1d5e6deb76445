// The rich-text box: CR LF counted as two characters in its positions, and selection formatting.
#include "platform/controls/RichTextBox.h"

#include <gtest/gtest.h>

namespace {

using platform::RichTextBox;

TEST(RichTextBox, LineBreaksCountAsTwoCharacters)
{
    RichTextBox box;
    // setText turns each CR LF, lone LF and lone CR into CR LF in Text, while the document keeps
    // one paragraph break for each, so this 11-character input becomes 13 characters of Text over
    // a 10-character document.
    box.setText("ab\r\ncd\nef\rg");
    EXPECT_EQ(box.Text(), "ab\r\ncd\r\nef\r\ng");
    EXPECT_EQ(box.toPlainText(), "ab\ncd\nef\ng");
    struct Case {
        int position, document;
    } cases[] = {{0, 0}, {2, 2}, {3, 2}, {4, 3}, {5, 4}, {8, 6}, {13, 10}, {99, 10}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.position);
        EXPECT_EQ(box.toDocumentPosition(k.position), k.document);
    }
    // The reverse mapping counts each break before the position as two. Document 3 is 'c', after
    // "ab" and one break: 2 + 2 = 4.
    EXPECT_EQ(box.fromDocumentPosition(3), 4);
    EXPECT_EQ(box.fromDocumentPosition(10), 13);

    box.setSelStart(4);
    box.setSelLength(6);  // "cd", CR LF, "ef"
    EXPECT_EQ(box.SelStart(), 4);
    EXPECT_EQ(box.SelLength(), 6);
    // The six Text characters are five in the document, where the break is a
    // QChar::ParagraphSeparator.
    EXPECT_EQ(box.textCursor().selectedText(), QString("cd") + QChar::ParagraphSeparator + "ef");
    // A start past the end clamps to Text's length, 13, and leaves nothing selected.
    box.setSelStart(100);
    EXPECT_EQ(box.SelStart(), 13);
    EXPECT_EQ(box.SelLength(), 0);
}

TEST(RichTextBox, SelectionFormatting)
{
    RichTextBox box;
    box.setText("plain red under bold");
    box.setSelStart(6);
    box.setSelLength(3);
    box.setSelColor(QColor(255, 0, 100));
    box.setSelStart(10);
    box.setSelLength(5);
    box.setSelUnderline(true);
    box.setSelStart(16);
    box.setSelLength(4);
    box.setSelBold(true);

    // Selecting exactly one character makes SelColor, SelUnderline and SelBold report that
    // character's own format.
    const auto formatAt = [&](int position) {
        box.setSelStart(position);
        box.setSelLength(1);
        return std::tuple(box.SelColor(), box.SelUnderline(), box.SelBold());
    };
    EXPECT_EQ(formatAt(6), std::tuple(QColor(255, 0, 100), false, false));
    // Position 10 is the 'u' of "under". It was never coloured, so it reports the palette's text
    // colour.
    EXPECT_EQ(formatAt(10), std::tuple(box.palette().color(QPalette::Text), true, false));
    EXPECT_EQ(formatAt(19), std::tuple(box.palette().color(QPalette::Text), false, true));
    // Position 9 is the space between "red" and "under". The underline set on 10..14 does not
    // spread to it.
    EXPECT_FALSE(std::get<1>(formatAt(9)));

    // A new text takes the format of the old first character.
    box.setSelStart(0);
    box.setSelLength(1);
    box.setSelUnderline(true);
    box.setText("next");
    // Position 3 is the last 't' of "next". The old first character's underline carries over to
    // the whole new text, not just its first character.
    EXPECT_TRUE(std::get<1>(formatAt(3)));
}

}  // namespace
