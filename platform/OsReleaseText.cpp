// The os-release format read as data, on plain strings.
#include "platform/OsReleaseText.h"

namespace platform {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isSpace(char c) { return isBlank(c) || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
// A key starts with a letter or underscore and may go on with digits, so "1KEY=x" or "-KEY=x"
// makes the whole text malformed.
bool isKeyStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool isKeyChar(char c) { return isKeyStart(c) || (c >= '0' && c <= '9'); }

// One value in the shell's quoting, without any expansion. Empty when it is malformed.
std::optional<std::string> unquote(std::string_view raw)
{
    std::string value;
    // The state is whether the scan is outside quotes, inside double quotes or inside single
    // quotes. Quoted and unquoted pieces join into one value, so a"b c"'d' gives "ab cd".
    enum class In { Plain, Double, Single } in = In::Plain;
    for (size_t i = 0; i < raw.size(); ++i) {
        const char c = raw[i];
        switch (in) {
        case In::Plain:
            if (c == '"') {
                in = In::Double;
            } else if (c == '\'') {
                in = In::Single;
            } else if (c == '\\') {
                if (++i == raw.size())
                    return std::nullopt;
                value += raw[i];
            } else if (isBlank(c)) {
                // Only blanks or a comment may follow; a second word would be a command to the shell.
                size_t rest = i;
                while (rest < raw.size() && isSpace(raw[rest]))
                    ++rest;
                // Trailing blanks or a comment end the value, so "x  # note" gives "x", while "x
                // y" fails.
                if (rest < raw.size() && raw[rest] != '#')
                    return std::nullopt;
                return value;
            } else {
                value += c;
            }
            break;
        case In::Double:
            if (c == '"') {
                in = In::Plain;
            } else if (c == '\\' && i + 1 < raw.size() && std::string_view("$`\"\\").find(raw[i + 1]) != std::string_view::npos) {
                value += raw[++i];
            } else {
                value += c;
            }
            break;
        case In::Single:
            // Inside single quotes every character is literal, backslashes included, until the
            // closing quote.
            if (c == '\'')
                in = In::Plain;
            else
                value += c;
            break;
        }
    }
    // Ending inside a quote means the quote was never closed.
    if (in != In::Plain)
        return std::nullopt;
    return value;
}

}  // namespace

// Lead bytes C0, C1 and F5 to FF are rejected at once, and continuation bytes are not valid leads.
// Overlong 3- and 4-byte forms only show after decoding.
bool isWellFormedUtf8(std::string_view text)
{
    size_t i = 0;
    while (i < text.size()) {
        const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
        const unsigned char lead = byte(i);
        int length = 0;
        char32_t code = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            code = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            code = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            code = lead & 0x07;
        } else {
            return false;
        }
        // A sequence cut off by the end of the text is malformed.
        if (i + length > text.size())
            return false;
        for (int k = 1; k < length; ++k) {
            if ((byte(i + k) & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (byte(i + k) & 0x3F);
        }
        // E0 80 80 decodes to 0, below 0x800, so it is overlong. ED A0 80 decodes to D800, a
        // surrogate. F4 90 80 80 decodes to 0x110000, above the limit.
        if ((length == 3 && code < 0x800) || (length == 4 && code < 0x10000) || code > 0x10FFFF
            || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

std::optional<std::map<std::string, std::string>> parseOsReleaseText(std::string_view text)
{
    if (text.find('\0') != std::string_view::npos || !isWellFormedUtf8(text))
        return std::nullopt;
    std::map<std::string, std::string> values;
    size_t start = 0;
    // "<=" lets a last line without a newline be read. Empty text runs once with an empty line and
    // gives an empty map.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        // When the last line has no newline, end is the text's size and start goes one past it,
        // which ends the loop.
        start = end + 1;
        // A line ending in "\r\n" is read like one ending in "\n".
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        while (!line.empty() && isBlank(line.front()))
            line.remove_prefix(1);
        if (line.empty() || line.front() == '#')
            continue;
        size_t key = 0;
        if (!isKeyStart(line[0]))
            return std::nullopt;
        while (key < line.size() && isKeyChar(line[key]))
            ++key;
        // Nothing may come between the key and "=", so "KEY =x" fails.
        if (key == line.size() || line[key] != '=')
            return std::nullopt;
        // The value is everything after "="; "KEY=" gives an empty value.
        const std::optional<std::string> value = unquote(line.substr(key + 1));
        if (!value)
            return std::nullopt;
        values[std::string(line.substr(0, key))] = *value;
    }
    return values;
}

}  // namespace platform
