// Who holds apt's locks, from the kernel's lock table.
#include "setup/AptLock.h"

#include "platform/files/LockTable.h"
#include "setup/AptOutput.h"
#include "setup/SetupText.h"

#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <sstream>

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

// The parent of a process (0 when it cannot be told): the fourth field of its stat line, after the
// name in parentheses (which may hold blanks and parentheses of its own).
long parentProcess(long pid, const std::string& proc)
{
    std::ifstream statFile(proc + '/' + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(statFile, line);
    const size_t close = line.rfind(')');
    if (close == std::string::npos)
        return 0;
    std::istringstream fields(line.substr(close + 1));
    std::string state;
    long parent = 0;
    fields >> state >> parent;
    return fields ? parent : 0;
}

// The kernel's name of LumoraSetup's helper, cut to 15 characters.
constexpr std::string_view setupHelperProcess = "LumoraSetupHelp";

// The program that holds the lock, whole; the apt-get or dpkg of another LumoraSetup's helper (a
// second window started while the first installs) as that installer.
std::string holderName(const std::string& cutName, long pid, const std::string& proc)
{
    for (long ancestor = pid, up = 0; ancestor > 1 && up < 4; ++up) {
        ancestor = parentProcess(ancestor, proc);
        if (ancestor > 1 && processName(ancestor, proc) == setupHelperProcess)
            return std::string(otherSetupName);
    }
    return wholeProgramName(cutName, pid, proc);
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
    return holderName(named.empty() ? processName(pid, proc) : named, pid, proc);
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
    return {AptLockLook::Held, holderName(processName(*pid, proc), *pid, proc)};
}

bool anotherSetupRuns(long self, const std::string& proc)
{
    DIR* dir = opendir(proc.c_str());
    if (!dir)
        return false;
    bool found = false;
    while (const dirent* entry = readdir(dir)) {
        char* end = nullptr;
        const long pid = std::strtol(entry->d_name, &end, 10);
        found = found || (pid > 0 && *end == '\0' && pid != self && processName(pid, proc) == otherSetupName);
    }
    closedir(dir);
    return found;
}

AptLockLook lookAtAptLock(bool lists)
{
    if (lists)
        return lookAtLocks({"/var/lib/apt/lists/lock"});
    return lookAtLocks({"/var/lib/dpkg/lock-frontend", "/var/lib/dpkg/lock", "/var/cache/apt/archives/lock"});
}
