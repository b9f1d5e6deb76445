// The system's product name from the os-release files, read as data: quotes and escapes are undone,
// nothing is expanded and nothing is run.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

// Reads a whole file; empty when it is missing, cannot be read or is too large to be an os-release file.
using ReadFile = std::function<std::optional<std::string>(const std::string& path)>;
std::optional<std::string> readWholeFile(const std::string& path);

// NAME, a blank and VERSION_ID ("Debian GNU/Linux 12") from the first file that gives both keys,
// trying the files in order; "" when none does.
std::string readProductName(const std::vector<std::string>& files, const ReadFile& read);
