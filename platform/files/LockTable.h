// The kernel's lock table as anyone may read it (/proc/locks): which process holds a lock on a file,
// also a file the reader cannot open. Plain strings, so that the installer shares it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A file as the lock table names it: its device (major, minor) and inode.
struct LockedFile {
    unsigned deviceMajor = 0;
    unsigned deviceMinor = 0;
    unsigned long long inode = 0;
};

// The file at `path` as the lock table would name it; none when it is missing.
std::optional<LockedFile> lockedFileAt(const std::string& path);

// The process that holds a lock on one of the files, by the lock table's text (0 when the table does
// not say, as for a lock of an open file description); empty when none is locked. Processes waiting
// for a lock hold none.
std::optional<long> lockingProcess(std::string_view lockTable, const std::vector<LockedFile>& files);

// The lock table of the given /proc; empty when it cannot be read.
std::optional<std::string> readLockTable(const std::string& proc = "/proc");

}  // namespace platform
