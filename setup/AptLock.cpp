// Who holds apt's locks, from the kernel's lock table.
#include "setup/AptLock.h"

#include "setup/AptOutput.h"
#include "setup/SetupText.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace {

template <typename T>
bool number(std::string_view text, T& value, int base = 10)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

// "fe:00:10953320": the device's major and minor in hexadecimal, the inode in decimal.
std::optional<LockedFile> lockedFile(std::string_view field)
{
    const size_t first = field.find(':');
    const size_t second = first == std::string_view::npos ? first : field.find(':', first + 1);
    LockedFile file;
    if (second == std::string_view::npos || !number(field.substr(0, first), file.deviceMajor, 16)
        || !number(field.substr(first + 1, second - first - 1), file.deviceMinor, 16) || !number(field.substr(second + 1), file.inode))
        return std::nullopt;
    return file;
}

// The process's name as the kernel keeps it ("" when it is gone).
std::string processName(long pid, const std::string& proc)
{
    std::string name;
    if (pid > 0) {
        std::ifstream comm(proc + '/' + std::to_string(pid) + "/comm");
        std::getline(comm, name);
    }
    return std::string(trimmed(name));
}

}  // namespace

std::optional<long> lockingProcess(std::string_view lockTable, const std::vector<LockedFile>& files)
{
    // "1: POSIX  ADVISORY  WRITE 4242 fe:00:408225 0 EOF"; a waiter's line has "->" after its number.
    for (const std::string& line : splitLines(lockTable)) {
        std::istringstream words(line);
        std::vector<std::string> fields;
        for (std::string word; words >> word;)
            fields.push_back(word);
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
    return std::nullopt;
}

std::string wholeProgramName(const std::string& cutName, long pid, const std::string& proc)
{
    constexpr size_t cutLength = 15;  // the kernel's name of a process holds 15 characters and its end
    if (cutName.size() < cutLength || pid <= 0)
        return cutName;
    std::ifstream cmdline(proc + '/' + std::to_string(pid) + "/cmdline", std::ios::binary);
    for (std::string word; std::getline(cmdline, word, '\0');) {
        const std::string name = word.substr(word.rfind('/') + 1);
        if (name.size() > cutName.size() && startsWith(name, cutName))
            return name;
    }
    return cutName;
}

std::string aptLockHolder(const std::vector<std::string>& aptLines, const std::string& proc)
{
    const long pid = lockHolderProcess(aptLines);
    // dpkg names the process by its number only.
    const std::string named = lockHolder(aptLines);
    return wholeProgramName(named.empty() ? processName(pid, proc) : named, pid, proc);
}

AptLockLook lookAtLocks(const std::vector<std::string>& files, const std::string& proc)
{
    std::vector<LockedFile> ids;
    for (const std::string& path : files) {
        struct stat info {};
        if (stat(path.c_str(), &info) == 0)
            ids.push_back({major(info.st_dev), minor(info.st_dev), info.st_ino});
    }
    if (ids.empty())
        return {AptLockLook::Free, {}};
    std::ifstream table(proc + "/locks");
    if (!table)
        return {};
    std::ostringstream text;
    text << table.rdbuf();
    const std::optional<long> pid = lockingProcess(text.str(), ids);
    if (!pid)
        return {AptLockLook::Free, {}};
    return {AptLockLook::Held, wholeProgramName(processName(*pid, proc), *pid, proc)};
}

AptLockLook lookAtAptLock(bool lists)
{
    if (lists)
        return lookAtLocks({"/var/lib/apt/lists/lock"});
    return lookAtLocks({"/var/lib/dpkg/lock-frontend", "/var/lib/dpkg/lock", "/var/cache/apt/archives/lock"});
}
