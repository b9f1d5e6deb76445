// The kernel's lock table, read from /proc/locks.
#include "platform/files/LockTable.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace platform {
namespace {

template <typename T>
bool number(std::string_view text, T& value, int base = 10)
{
    // Succeeds only when the whole non-empty text parses; a trailing character or an out-of-range
    // value fails.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

// "fe:00:10953320": the device's major and minor in hexadecimal, the inode in decimal.
std::optional<LockedFile> lockedFile(std::string_view field)
{
    // A missing first or second colon leaves second at npos, and the field is rejected. A third
    // colon lands in the inode part and fails its parse.
    const size_t first = field.find(':');
    const size_t second = first == std::string_view::npos ? first : field.find(':', first + 1);
    LockedFile file;
    if (second == std::string_view::npos || !number(field.substr(0, first), file.deviceMajor, 16)
        || !number(field.substr(first + 1, second - first - 1), file.deviceMinor, 16) || !number(field.substr(second + 1), file.inode))
        return std::nullopt;
    return file;
}

}  // namespace

std::optional<LockedFile> lockedFileAt(const std::string& path)
{
    struct stat info {};
    if (stat(path.c_str(), &info) != 0)
        return std::nullopt;
    // Given in the same three parts that lockedFile reads from the table, so lockingProcess can
    // compare field by field.
    return LockedFile{major(info.st_dev), minor(info.st_dev), info.st_ino};
}

std::optional<long> lockingProcess(std::string_view lockTable, const std::vector<LockedFile>& files)
{
    // "1: POSIX  ADVISORY  WRITE 4242 fe:00:408225 0 EOF"; a waiter's line has "->" after its number.
    std::istringstream lines{std::string(lockTable)};
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::vector<std::string> fields;
        for (std::string word; words >> word;)
            fields.push_back(word);
        // Lines with fewer than six words are skipped, as are waiter lines, where "->" shifts
        // every later field one place right.
        if (fields.size() < 6 || fields[1] == "->")
            continue;
        const std::optional<LockedFile> locked = lockedFile(fields[5]);
        long pid = 0;
        if (!locked || !number(std::string_view(fields[4]), pid))
            continue;
        for (const LockedFile& file : files) {
            if (file.deviceMajor == locked->deviceMajor && file.deviceMinor == locked->deviceMinor && file.inode == locked->inode)
                return pid > 0 ? pid : 0;
        }
    }
    // nullopt means no listed lock matches any of files; an empty table or an empty files list
    // gives the same.
    return std::nullopt;
}

std::optional<std::string> readLockTable(const std::string& proc)
{
    // A locks file that cannot be opened, and a read error, both give nullopt. An empty file gives
    // an empty string, which lockingProcess treats as holding no locks.
    std::ifstream table(proc + "/locks");
    if (!table)
        return std::nullopt;
    std::ostringstream text;
    text << table.rdbuf();
    if (table.bad())
        return std::nullopt;
    return text.str();
}

}  // namespace platform
