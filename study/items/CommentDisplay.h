// Marked-up study text ("％" line break, [underline], {highlight}) parsed and shown in a rich-text box.
#pragma once

#include <QColor>
#include <QString>
#include <vector>

namespace platform {
class RichTextBox;
}

// A run of marked-up text and the marking character that ended it: 1 "[", -1 "]", 2 "{", -2 "}", or 0
// for the end of the text.
struct MarkupSegment {
    QString text;
    int endCode = 0;
};

// At most 50 segments; an empty text gives none. "％" becomes CR LF when `lineMarkAsBreak` (on screen)
// and stays an ordinary character otherwise (on paper).
std::vector<MarkupSegment> splitMarkupSegments(const QString& text, bool lineMarkAsBreak);
// Ill-paired marks: each odd segment whose end code and its partner's do not cancel out.
int countBadMarkupPairs(const std::vector<MarkupSegment>& segments);

struct MarkupMark {
    enum Kind { Underline = 1, Highlight = 2 };
    int kind = Underline;
    int start = 0;   // characters of the shown text before the stretch, a line break counting two
    int length = 0;
};

struct ParsedMarkup {
    QString shown;                  // the text without marks, line breaks as CR LF
    std::vector<MarkupMark> marks;  // in the order of the text
    int badPairs = 0;               // ill-paired marks, each reported once
};

// At most 50 stretches are read; what follows the 50th marking character is not shown.
ParsedMarkup parseTextMarkup(const QString& text);

// Puts `text` into `box` with its markup applied, then places the caret by `caretMode`: "top", "down",
// "" (nothing selected) or anything else (the last marked stretch stays selected). A text of fewer than
// two characters only brings the box to the front.
void dispComment(platform::RichTextBox& box, const QString& text, const QString& caretMode);

// The screen colour of a highlighted stretch, RGB(255, 0, 100).
QColor highlightColour();
// Makes the whole text of `box` black and not underlined (and so the next text set into it).
void clearFormatting(platform::RichTextBox& box);
