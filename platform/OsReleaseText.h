// The os-release format read as data, on plain strings: the installer shares it and must run where Qt
// is not installed.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The assignments of one os-release file, as UTF-8 text. Empty when the text is malformed: a line that
// is not KEY=value, an unterminated quote, an unquoted blank inside a value, a NUL or invalid UTF-8.
// Blank lines and "#" comments are skipped; a key given twice keeps its last value. Quotes and escapes
// are undone; nothing is expanded and nothing is run.
std::optional<std::map<std::string, std::string>> parseOsReleaseText(std::string_view text);

// Well-formed UTF-8: no overlong form, no surrogate, nothing above U+10FFFF.
bool isWellFormedUtf8(std::string_view text);

}  // namespace platform
