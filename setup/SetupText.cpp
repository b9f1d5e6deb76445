// Small text helpers of the installer.
#include "setup/SetupText.h"

// The separator goes only between items: {"a","b","c"} with ", " gives "a, b, c", one item comes
// back unchanged and an empty list gives "".
std::string joined(const std::vector<std::string>& items, std::string_view separator)
{
    std::string text;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i > 0)
            text += separator;
        text += items[i];
    }
    return text;
}

std::string withArgs(std::string_view text, std::initializer_list<std::string_view> args)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // Only one digit from 1 to 9 after '%' is a marker, so "%10" reads as "%1" followed by
        // '0'; "%0" and a '%' at the very end are copied as they are.
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
            const size_t n = size_t(text[i + 1] - '1');
            // A marker past the given arguments stays literal: "%3" with two arguments remains
            // "%3"; withArgs("%1 of %2", {"3", "5"}) gives "3 of 5".
            if (n < args.size()) {
                out += *(args.begin() + n);
                ++i;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

bool startsWith(std::string_view text, std::string_view prefix)
{
    // substr stops at the text's end, so a prefix longer than the text compares unequal, and an
    // empty prefix always matches.
    return text.substr(0, prefix.size()) == prefix;
}

bool contains(std::string_view text, std::string_view part)
{
    return text.find(part) != std::string_view::npos;
}

std::string_view trimmed(std::string_view text)
{
    // Only these four ASCII characters count as space; any other kind of space stays in the text.
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && space(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && space(text.back()))
        text.remove_suffix(1);
    return text;
}

std::vector<std::string> splitLines(std::string_view text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        lines.emplace_back(text.substr(start, end - start));
        // Stepping past the '\n' keeps the blank lines in the middle: "a\n\nb" gives "a", "" and
        // "b".
        start = end + 1;
    }
    return lines;
}

std::string shellQuoted(std::string_view word)
{
    // An empty word is not plain, so it becomes '' and the shell still sees one empty argument.
    const bool plain = !word.empty() && word.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                                                               "0123456789_-./+:=@,") == std::string_view::npos;
    if (plain)
        return std::string(word);
    std::string quoted = "'";
    for (const char c : word) {
        // Ends the quoting, adds an escaped quote and reopens it: it's becomes 'it'\''s'.
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    return quoted + "'";
}

std::string bytesEscaped(std::string_view text, std::string_view alsoEscaped)
{
    static constexpr char hex[] = "0123456789abcdef";
    std::string escaped;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Control bytes and all bytes from 0x7f up are escaped, high nibble first: a tab (0x09)
        // becomes "\x09".
        if (byte < 0x20 || byte >= 0x7f) {
            escaped += "\\x";
            escaped += hex[byte >> 4];
            escaped += hex[byte & 0xf];
        } else {
            // alsoEscaped is checked only for printable bytes; the others are already spelled
            // \xNN.
            if (alsoEscaped.find(c) != std::string_view::npos)
                escaped += '\\';
            escaped += c;
        }
    }
    return escaped;
}

std::string bashBytesQuoted(std::string_view word)
{
    // Inside $'…' bash treats the backslash and the single quote as special, so both get a
    // backslash: a'b becomes $'a\'b'.
    return "$'" + bytesEscaped(word, "\\'") + "'";
}
