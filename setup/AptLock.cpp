// Who holds apt's locks, from the kernel's lock table.
#include "setup/AptLock.h"

#include "platform/files/LockTable.h"
#include "setup/AptOutput.h"
#include "setup/SetupText.h"

#include <fstream>

namespace {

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
    std::vector<platform::LockedFile> ids;
    for (const std::string& path : files)
        if (const std::optional<platform::LockedFile> id = platform::lockedFileAt(path))
            ids.push_back(*id);
    if (ids.empty())
        return {AptLockLook::Free, {}};
    const std::optional<std::string> table = platform::readLockTable(proc);
    if (!table)
        return {};
    const std::optional<long> pid = platform::lockingProcess(*table, ids);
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
