// Small text helpers of the installer, which works on UTF-8 strings without Qt.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

std::string joined(const std::vector<std::string>& items, std::string_view separator);

// The text with "%1", "%2", ... replaced by the arguments in one pass (an argument's own "%1" stays).
std::string withArgs(std::string_view text, std::initializer_list<std::string_view> args);

bool startsWith(std::string_view text, std::string_view prefix);
bool contains(std::string_view text, std::string_view part);
std::string_view trimmed(std::string_view text);

// The text split at each '\n' ("" gives no lines; a trailing '\n' gives no empty last line).
std::vector<std::string> splitLines(std::string_view text);

// One word for the shell: single quotes, with a quote inside as '\''. A word of only safe characters
// stays as it is.
std::string shellQuoted(std::string_view word);
// The text with every byte outside printable ASCII spelled \xNN (a name in no encoding we can tell, as
// plain ASCII text), and a backslash before each character of alsoEscaped.
std::string bytesEscaped(std::string_view text, std::string_view alsoEscaped = {});
// One word for bash as $'…' with every byte outside printable ASCII spelled \xNN: a word in no
// encoding of its own (a folder name made on Windows) becomes plain ASCII text.
std::string bashBytesQuoted(std::string_view word);
