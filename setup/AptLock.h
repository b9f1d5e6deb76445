// Who holds apt's locks, as the kernel's lock table shows it to anyone: the learner cannot open apt's
// lock files, but /proc/locks names the process that holds a lock on each, and /proc that process.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Unknown: the lock table cannot be read. Held names the program (whole) when the table says which
// process holds the lock and that process can be looked at.
struct AptLockLook {
    enum State { Unknown, Free, Held } state = Unknown;
    std::string holder;

    bool operator==(const AptLockLook&) const = default;
};

// A program's name as the kernel keeps it (/proc/<pid>/comm, and apt's lock message) is cut to 15
// characters ("unattended-upgr"): the whole name is the one of its command line's words (the program,
// or the script an interpreter runs) whose file name begins with the cut one. The cut name stays when
// none does (the process is gone, or named itself otherwise).
std::string wholeProgramName(const std::string& cutName, long pid, const std::string& proc = "/proc");
// How a lock holder is named when it is the apt-get or dpkg of another LumoraSetup's helper (a second
// window started while the first installs), and the name of the window's own process.
inline constexpr std::string_view otherSetupName = "LumoraSetup";
// A lock holder waited for as long as it holds the lock: another LumoraSetup, whose installation is
// one to let end, not a program that may hang; any other only up to the wait's limit.
inline bool waitsWithoutLimit(const std::string& holder)
{
    return holder == otherSetupName;
}
// Another LumoraSetup than the process self runs (its window: a process of that name in proc).
bool anotherSetupRuns(long self, const std::string& proc = "/proc");
// The program that holds the lock as apt names it in its words (dpkg, which gives only its process
// number: as /proc names that process), whole ("" when neither names one).
std::string aptLockHolder(const std::vector<std::string>& aptLines, const std::string& proc = "/proc");

// Looks at the files' locks through the given /proc. Files that are missing are locked by no one.
AptLockLook lookAtLocks(const std::vector<std::string>& files, const std::string& proc = "/proc");

// apt's locks for reading its lists (lists), or for installing: the dpkg front end and database, the
// downloaded archives.
AptLockLook lookAtAptLock(bool lists);
