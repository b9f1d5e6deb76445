// The display of marked-up text: its parser and the rich-text box it is shown in.
#include "study/items/CommentDisplay.h"

#include "platform/controls/RichTextBox.h"
#include "platform/dialogs/Dialogs.h"

#include <QColor>

namespace {

// Splitting stops once the 50th marking character has closed a segment, so any text after that
// mark is dropped and never reaches the display.
constexpr int maxSegments = 50;

// Each opening mark is the negative of its closing mark, so a well-formed pair's codes add up to
// zero. countBadMarkupPairs relies on this.
int markCode(QChar c)
{
    switch (c.unicode()) {
    case u'[': return 1;
    case u']': return -1;
    case u'{': return 2;
    case u'}': return -2;
    default: return 0;
    }
}

}  // namespace

// Each marking character closes the run gathered so far and becomes that run's end code.
// Consecutive marks give empty runs. "a[b]c" gives {"a",1}, {"b",-1}, {"c",0}. A text ending in a
// mark has no code-0 segment.
std::vector<MarkupSegment> splitMarkupSegments(const QString& text, bool lineMarkAsBreak)
{
    std::vector<MarkupSegment> segments;
    QString current;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const bool last = i == text.size() - 1;
        if (const int code = markCode(c)) {
            segments.push_back({current, code});
            current.clear();
            if (last || segments.size() == maxSegments)
                break;
            continue;
        }
        // The full-width "％" becomes two characters, so later offsets into the shown text count a
        // line break as two.
        if (c == u'％' && lineMarkAsBreak)
            current += QStringLiteral("\r\n");
        else
            current += c;
        if (last)
            segments.push_back({current, 0});
    }
    return segments;
}

// Only the segments before each opening or closing mark are checked (0, 2, 4…), and each is paired
// with the one after it. A missing partner reads as 0. "a[b" gives 1 + 0, "a[b}c" gives 1 - 2, so
// each is one bad pair.
int countBadMarkupPairs(const std::vector<MarkupSegment>& segments)
{
    const auto endCode = [&](size_t j) { return j < segments.size() ? segments[j].endCode : 0; };
    int bad = 0;
    for (size_t j = 0; j < segments.size(); j += 2) {
        if (segments[j].endCode == 0)
            break;
        if (segments[j].endCode + endCode(j + 1) != 0)
            ++bad;
    }
    return bad;
}

QColor highlightColour()
{
    return QColor(255, 0, 100);
}

// The selection is set over the whole text again before the underline is changed.
void clearFormatting(platform::RichTextBox& box)
{
    box.setSelStart(0);
    box.setSelLength(int(box.Text().size()));
    box.setSelColor(QColor(0, 0, 0));
    box.setSelStart(0);
    box.setSelLength(int(box.Text().size()));
    box.setSelUnderline(false);
}

// Even segments are plain text and odd segments are the marked stretches. The odd segments' own
// end codes are ignored here. "ab[cd]e" gives shown "abcde" and the mark {1, 2, 2}, its start
// taken before "cd" is appended.
ParsedMarkup parseTextMarkup(const QString& text)
{
    const std::vector<MarkupSegment> segments = splitMarkupSegments(text, true);
    ParsedMarkup out;
    out.badPairs = countBadMarkupPairs(segments);
    for (size_t j = 0; j < segments.size(); j += 2) {
        out.shown += segments[j].text;
        const int code = segments[j].endCode;
        if (code == 0)
            break;
        if (code > 0 && j + 1 < segments.size()) {
            const QString& marked = segments[j + 1].text;
            out.marks.push_back({code, int(out.shown.size()), int(marked.size())});
            out.shown += marked;
        } else if (code > 0) {
            out.marks.push_back({code, int(out.shown.size()), 0});
        }
    }
    return out;
}

void dispComment(platform::RichTextBox& box, const QString& text, const QString& caretMode)
{
    // The box comes to the front even when the text is too short to show. A short text leaves the
    // box's earlier content as it was.
    box.ZOrder(0);
    if (text.size() < 2)
        return;

    const ParsedMarkup parsed = parseTextMarkup(text);
    // One message box appears per ill-paired mark, before the text is put in the box.
    for (int i = 0; i < parsed.badPairs; ++i)
        platform::dialogs().MsgBox(QStringLiteral("下線高輝度エラー：dispComment") + text, platform::mb::OKOnly);

    // Formatting is cleared before the new text is set, so the marks below start from plain black
    // text.
    clearFormatting(box);
    box.setText(parsed.shown);

    // Each mark leaves its stretch selected. After the loop the last one is still selected, which
    // the caret modes below rely on.
    for (const MarkupMark& mark : parsed.marks) {
        box.setSelStart(mark.start);
        box.setSelLength(mark.length);
        if (mark.kind == MarkupMark::Highlight)
            box.setSelColor(highlightColour());
        else
            box.setSelUnderline(true);
    }

    if (caretMode == u"top" || caretMode == u"down") {
        box.setSelStart(caretMode == u"top" ? 0 : int(box.Text().size()));
        box.setSelLength(0);
        if (box.Visible())
            box.SetFocus();
    } else if (caretMode.isEmpty()) {
        // Only the length is collapsed, so the caret stays at the start of whatever was last
        // selected.
        box.setSelLength(0);
    }
}
