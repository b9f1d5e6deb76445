// The system's product name from the os-release files, read as data.
#include "setup/OsRelease.h"

#include "platform/OsReleaseText.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

std::optional<std::string> readWholeFile(const std::string& path)
{
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    // An os-release file is a few hundred bytes; a larger one is not one.
    constexpr size_t limit = 64 * 1024;
    std::string text;
    char buffer[4096];
    ssize_t n = 0;
    while ((n = read(fd, buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR)) {
        if (n > 0)
            text.append(buffer, size_t(n));
        if (text.size() > limit)
            break;
    }
    close(fd);
    if (n < 0 || text.size() > limit)
        return std::nullopt;
    return text;
}

std::string readProductName(const std::vector<std::string>& files, const ReadFile& read)
{
    for (const std::string& path : files) {
        const std::optional<std::string> text = read(path);
        if (!text)
            continue;
        const auto values = platform::parseOsReleaseText(*text);
        if (!values || !values->count("NAME") || !values->count("VERSION_ID"))
            continue;
        return values->at("NAME") + ' ' + values->at("VERSION_ID");
    }
    return {};
}
