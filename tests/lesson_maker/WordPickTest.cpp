// The word at the caret of the scan pane: clicks inside, after and between words, and drags.
#include "lesson_maker/WordPick.h"

#include <gtest/gtest.h>

namespace {

TEST(WordAtCaret, CasesAsATable)
{
    struct Case {
        const char* text;
        int selStart, selLength;
        const char* word;  // nullptr: no word
    } cases[] = {
        {"We visit Japan, then Korea.", 11, 0, "Japan"},           // inside Japan
        {"We visit Japan, then Korea.", 14, 0, "Japan"},           // on the comma that follows it
        {"We visit Japan, then Korea.", 15, 0, nullptr},           // after the comma, on the blank
        {"one two", 3, 0, "one"},                                  // the blank between two words
        {"I don't know", 3, 0, "don"},
        {"I don't know", 5, 0, "don"},
        {"I don't know", 6, 0, "t"},                              // its last letter
        {"\"Hello,\" she said.", 2, 0, "Hello"},                   // after a leading quotation mark
        {"\"Hello,\" she said.", 0, 0, nullptr},
        {" rich man", 2, 0, "rich"},
        {"the end", 7, 0, nullptr},                                // the caret after the last character
        {"ab  cd", 3, 0, nullptr},                                  // between two non-letters
        {"a", 0, 0, nullptr},                                      // a text under two characters
        {"rich", 0, 0, "rich"},
        {"x_y[z]", 2, 0, "x_y[z]"},                                // "[", "]" and "_" count as letters
        // Drags.
        {"we take part in it", 2, 14, "take part in"},             // a blank on each side
        {"日本、 take it", 2, 6, "take"},                          // an ideographic comma, a blank and take
        {"page 12.", 4, 4, nullptr},                               // digits and a full stop
        {"It is fine.\r\nNext line", 6, 11, "fine.\r\nNext"},   // a line break stays inside
        {"short", 0, 9, nullptr},                                  // longer than the text
        {"short", -1, 0, nullptr},
    };
    for (const Case& c : cases) {
        QString word = QStringLiteral("untouched");
        const bool got = wordAtCaret(QString::fromUtf8(c.text), c.selStart, c.selLength, word);
        if (c.word) {
            EXPECT_TRUE(got) << c.text << " @" << c.selStart;
            EXPECT_EQ(word, QString::fromUtf8(c.word)) << c.text << " @" << c.selStart;
        } else {
            EXPECT_FALSE(got) << c.text << " @" << c.selStart;
            EXPECT_EQ(word, QStringLiteral("untouched")) << c.text << " @" << c.selStart;
        }
    }
}

}  // namespace
