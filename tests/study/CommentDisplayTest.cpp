// Marked-up text: the parser's shown text and marks, and dispComment on a real rich-text box.
#include "study/items/CommentDisplay.h"

#include "platform/controls/RichTextBox.h"
#include "platform/dialogs/ScriptedDialogs.h"

#include <QApplication>
#include <QImage>
#include <gtest/gtest.h>

namespace {

using platform::RichTextBox;

// What the parser should give for one text; badPairs counts the marking characters that do not
// pair up.
struct Expected {
    QString shown;
    std::vector<std::tuple<int, int, int>> marks;  // kind, start, length
    int badPairs;
};

// Square brackets give kind-1 marks and braces give kind-2 marks, each start counted in the shown
// text, while ％ becomes a CR LF pair. In "a[b]c{d}e", b is shown at 1 and d at 3.
TEST(TextMarkup, ShownTextMarksAndPairing)
{
    const QString fiftyOne = QString("a[b]").repeated(26);
    struct Case {
        QString text;
        Expected expected;
    } cases[] = {
        {"a[b]c{d}e", {"abcde", {{1, 1, 1}, {2, 3, 1}}, 0}},
        {"[abc]", {"abc", {{1, 0, 3}}, 0}},
        {"one％two", {"one\r\ntwo", {}, 0}},
        {"x％[y]", {"x\r\ny", {{1, 3, 1}}, 0}},
        {"a]b", {"a", {}, 1}},
        {"a[b", {"ab", {{1, 1, 1}}, 1}},
        {"[a{b}c]", {"ab", {{1, 0, 1}}, 2}},
        {"a{b]c", {"abc", {{2, 1, 1}}, 1}},
        {"stress′ and ’ are plain", {"stress′ and ’ are plain", {}, 0}},
        {"", {"", {}, 0}},
        // 26 pairs are 52 marking characters: the text ends at the 50th.
        {fiftyOne, {QString("ab").repeated(25), {}, 0}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text.toStdString());
        const ParsedMarkup parsed = parseTextMarkup(k.text);
        EXPECT_EQ(parsed.shown, k.expected.shown);
        EXPECT_EQ(parsed.badPairs, k.expected.badPairs);
        // The long text's marks are only counted: 25 survive, one for each "ab" kept.
        if (k.text != fiftyOne) {
            std::vector<std::tuple<int, int, int>> marks;
            for (const MarkupMark& m : parsed.marks)
                marks.emplace_back(m.kind, m.start, m.length);
            EXPECT_EQ(marks, k.expected.marks);
        } else {
            EXPECT_EQ(parsed.marks.size(), 25u);
        }
    }
}

class CommentDisplay : public ::testing::Test {
protected:
    // Scripted dialogs record each message instead of showing it.
    platform::ScopedScriptedDialogs dialogs;
    RichTextBox box;

    // Colour and underline of each shown character (positions as the box counts them).
    QString formats()
    {
        QString out;
        const QString text = box.Text();
        for (int i = 0; i < text.size(); ++i) {
            // CR and LF are skipped but still counted in i, so i stays a position in the box's own
            // text.
            if (text[i] == u'\r' || text[i] == u'\n')
                continue;
            box.setSelStart(i);
            box.setSelLength(1);
            const bool red = box.SelColor() == QColor(255, 0, 100);
            const bool black = box.SelColor() == QColor(0, 0, 0);
            // 'R' or 'r' is the highlight colour with or without underline, 'U' or '.' is black
            // with or without it, and '?' is anything else.
            out += red ? (box.SelUnderline() ? 'R' : 'r') : black ? (box.SelUnderline() ? 'U' : '.') : '?';
        }
        return out;
    }
};

TEST_F(CommentDisplay, AppliesUnderlineAndHighlight)
{
    dispComment(box, "a[b]c{d}e％[line two]", "top");
    EXPECT_EQ(box.Text(), "abcde\r\nline two");
    // Traced: a '.', b 'U', c '.', d 'r', e '.', then all eight characters of "line two" 'U'.
    EXPECT_EQ(formats(), ".U.r.UUUUUUUU");
    EXPECT_TRUE(dialogs->messages().isEmpty());

    dispComment(box, "{x}y", "");  // old underline and colour do not leak into the new text
    EXPECT_EQ(formats(), "r.");
}

TEST_F(CommentDisplay, IllPairedMarksAreReportedPerPair)
{
    dispComment(box, "[a{b}c]", "");
    EXPECT_EQ(box.Text(), "ab");
    EXPECT_EQ(formats(), "U.");
    // Two bad pairs give two messages, each with only an OK button; only "a" keeps an underline.
    ASSERT_EQ(dialogs->messages().size(), 2);
    EXPECT_EQ(dialogs->messages()[0], "下線高輝度エラー：dispComment[a{b}c]");
    EXPECT_EQ(dialogs->shown[0].buttons, platform::mb::OKOnly);
}

TEST_F(CommentDisplay, ShortTextOnlyRaisesTheBox)
{
    // Stacking order follows the order of children: the last child is the one in front.
    QWidget parent;
    RichTextBox* front = new RichTextBox(&parent);
    RichTextBox* back = new RichTextBox(&parent);
    back->raise();
    dispComment(*front, "[keep]", "");
    back->raise();
    // Empty or one-character text leaves the old text and its underline in place and only brings
    // the box to the front, whatever the mode.
    for (const QString& text : {QString(), QString("x")}) {
        dispComment(*front, text, "down");
        EXPECT_EQ(parent.children().last(), front);
        EXPECT_EQ(front->Text(), "keep");
        front->setSelStart(2);
        front->setSelLength(1);
        EXPECT_TRUE(front->SelUnderline());
        back->raise();
    }
}

TEST_F(CommentDisplay, CaretModes)
{
    QWidget window;
    RichTextBox* shown = new RichTextBox(&window);
    QWidget* other = new QWidget(&window);
    other->setFocusPolicy(Qt::StrongFocus);
    window.show();
    struct Case {
        QString mode;
        int selStart, selLength;
        bool takesFocus;
    } cases[] = {{"top", 0, 0, true}, {"down", 9, 0, true}, {"", 6, 0, false}, {"keep", 6, 3, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.mode.toStdString());
        // Focus is moved away first, so takesFocus shows only what dispComment did.
        other->setFocus();
        dispComment(*shown, "ab％cd{efg}", k.mode);
        EXPECT_EQ(shown->SelStart(), k.selStart);
        EXPECT_EQ(shown->SelLength(), k.selLength);
        EXPECT_EQ(window.focusWidget() == shown, k.takesFocus);
    }
    // An invisible box gets its text and caret but not the focus.
    shown->hide();
    other->setFocus();
    dispComment(*shown, "hidden text", "down");
    EXPECT_EQ(shown->Text(), "hidden text");
    // The caret lands at 11, the end of the 11-character text.
    EXPECT_EQ(shown->SelStart(), 11);
    EXPECT_EQ(window.focusWidget(), other);
}

TEST_F(CommentDisplay, HighlightIsRenderedInItsColour)
{
    box.resize(400, 120);
    QFont font = box.font();
    // A large bold font gives enough pixels of each colour to count.
    font.setPixelSize(48);
    font.setBold(true);
    box.setFont(font);
    dispComment(box, "{MM}[WW]", "keep-selection");
    box.setSelStart(0);  // no selection colours in the picture
    const QImage image = box.viewport()->grab().toImage();
    int highlighted = 0, dark = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Loose ranges around the highlight colour (255, 0, 100) and around black allow for
            // anti-aliased edges.
            if (c.red() > 200 && c.green() < 60 && c.blue() > 60 && c.blue() < 140)
                ++highlighted;
            if (c.red() < 60 && c.green() < 60 && c.blue() < 60)
                ++dark;
        }
    }
    // More than 50 pixels of each shows that both the highlight and the black text were drawn.
    EXPECT_GT(highlighted, 50);
    EXPECT_GT(dark, 50);
}

}  // namespace
