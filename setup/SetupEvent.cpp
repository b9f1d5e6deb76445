// The installation's events, one a line.
#include "setup/SetupEvent.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <vector>

namespace {

// A marker no other program writes at the start of a line.
constexpr std::string_view marker = "@lumora-setup\t";
// Indexed by SetupEvent::Kind, so its order must stay the enum's: Begin is "begin" and Queued, the
// fifteenth, is "queued". encodeEvent looks a name up by the kind's value, and decodeEvent turns a
// name's position back into the kind.
constexpr std::array<std::string_view, 15> kindNames{"begin",     "step",        "out",     "progress", "lock",
                                                     "end",       "killed",      "nostart", "done",     "cancelled",
                                                     "locktimeout", "refused", "lockleft", "workleft", "queued"};

std::string escaped(std::string_view text)
{
    std::string out;
    // The backslash is doubled, so a tab in the text (sent as backslash and t) cannot be confused
    // with a backslash already followed by t, which is sent as three characters.
    for (const char c : text) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\t')
            out += "\\t";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else
            out += c;
    }
    return out;
}

std::string unescaped(std::string_view text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // A backslash at the very end has nothing after it and is kept as it is. After any other
        // backslash, t, n and r become the control characters, and every other character, a
        // backslash included, stands for itself.
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char c = text[++i];
        out += c == 't' ? '\t' : c == 'n' ? '\n' : c == 'r' ? '\r' : c;
    }
    return out;
}

template <typename T>
bool number(std::string_view field, T& value)
{
    // from_chars skips no spaces and takes no "+", but it does take "-", so updateStep (-1) reads
    // back. The whole field must be used, so "3x" is refused.
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    return error == std::errc() && end == field.data() + field.size() && !field.empty();
}

}  // namespace

std::string encodeEvent(const SetupEvent& event)
{
    char fraction[32];
    // Four decimals: a fraction of 0.123456 travels as "0.1235", so a decoded event equals the
    // sent one only up to that rounding.
    std::snprintf(fraction, sizeof fraction, "%.4f", event.fraction);
    // Fields in order: marker, kind name, step, code, fraction, command, text. Only the last two
    // can hold tabs, and both are escaped. Example: Output of step 2 with text "ok" and no command
    // gives out, 2, 0, 0.0000, an empty command and ok after the marker.
    return std::string(marker) + std::string(kindNames[size_t(event.kind)]) + '\t' + std::to_string(event.step) + '\t'
           + std::to_string(event.code) + '\t' + fraction + '\t' + escaped(event.command) + '\t' + escaped(event.text);
}

std::optional<SetupEvent> decodeEvent(std::string_view line)
{
    if (line.substr(0, marker.size()) != marker)
        return std::nullopt;
    line.remove_prefix(marker.size());
    std::vector<std::string_view> fields;
    // Exactly five tab-ended fields are cut off. Everything after the fifth tab is the text, which
    // has no raw tab of its own.
    for (int i = 0; i < 5; ++i) {
        const size_t tab = line.find('\t');
        if (tab == std::string_view::npos)
            return std::nullopt;
        fields.push_back(line.substr(0, tab));
        line.remove_prefix(tab + 1);
    }
    SetupEvent event;
    size_t kind = 0;
    while (kind < kindNames.size() && kindNames[kind] != fields[0])
        ++kind;
    if (kind == kindNames.size() || !number(fields[1], event.step) || !number(fields[2], event.code)
        || !number(fields[3], event.fraction))
        return std::nullopt;
    event.kind = SetupEvent::Kind(kind);
    event.command = unescaped(fields[4]);
    event.text = unescaped(line);
    return event;
}
