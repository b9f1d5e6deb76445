// apt's own words read back: its lock message, its reason for a failure, its status lines, and
// whether the package lists are there at all; and what dpkg's database says an installation left.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// apt or dpkg says another program holds one of their locks (the dpkg front end, the lists, the archives).
bool saysLockHeld(const std::vector<std::string>& lines);
// apt or dpkg ended because another program holds one of their locks: nothing was changed, and the
// same command can run again once the lock is free.
bool isLockFailure(int exitCode, const std::vector<std::string>& lines);

// The program that holds the lock, as apt names it ("unattended-upgr"); "" when apt does not say.
std::string lockHolder(const std::vector<std::string>& lines);
// The process that holds it, as apt ("held by process 4242") or dpkg ("with pid 4242") numbers it; 0
// when neither says.
long lockHolderProcess(const std::vector<std::string>& lines);

// apt's explanation of a failure: its error lines ("E: ..."), else its warnings, else its last line.
std::string aptReason(const std::vector<std::string>& lines);
// dpkg's: its own error lines ("dpkg: error processing package …") each with the lines that go on from
// it (why), a repeat being one of the whole complaint, else what apt would give.
std::string dpkgReason(const std::vector<std::string>& lines);

// apt refuses to work until dpkg's interrupted work is finished ("dpkg was interrupted, you must
// manually run 'dpkg --configure -a'").
bool saysDpkgInterrupted(const std::vector<std::string>& lines);
// dpkg was stopped before it wrote its journal back into its status (a file named by digits in its
// updates folder): apt refuses to run until "dpkg --configure -a" has, whatever dpkg --audit lists.
bool dpkgWasInterrupted(const std::string& dpkgFolder);

// The packages an installation left unfinished, as dpkg's database records them: unpacked, half
// installed, half configured, or awaiting or pending triggers (what "dpkg --configure -a" goes on
// with; dpkg --audit lists them, but also packages it has other complaints about, such as a missing
// md5sums file, and Debian 12's refuses a user without root's rights). The database is read from its
// files, which every user may read: the status file, then dpkg's journal in updates/ over it, as dpkg
// reads them; each package as "name:architecture" (a package of another architecture beside the
// machine's is a package of its own). known is false, with the system's words in error, when the status
// file or an entry of the journal cannot be read.
struct DpkgLeftovers {
    bool known = false;
    std::vector<std::string> packages;
    // Of those, the ones left half installed (their unpacking stopped), as apt-get names them ("name", or
    // "name:architecture" for a package of an architecture other than "all"): apt-get -f install leaves
    // such a package as it is, only --reinstall unpacks it again.
    std::vector<std::string> halfInstalled;
    std::string error;
};
DpkgLeftovers unfinishedPackages(const std::string& dpkgFolder);
// dpkg left work unfinished, or the state cannot be told: the work is to be finished.
bool dpkgMayHaveLeftWork(const std::string& dpkgFolder);

// apt could not find or fetch a package in the lists it has: reading the lists again may mend it.
bool asksForUpdate(const std::vector<std::string>& lines);

// One line apt writes to its status descriptor ("dlstatus:pkg:12.5:Retrieving file 1 of 3",
// "pmstatus:libc6:amd64:40:Installing libc6 (amd64)", "pmerror:pkg:50:error text").
struct AptStatus {
    enum Kind { Download, Install, Error } kind = Install;
    double percent = 0;
    std::string package;
    std::string text;
};
std::optional<AptStatus> parseAptStatus(std::string_view line);

// The share of a step done by a status line: downloading fills the first 30 %, installing the rest.
double stepFraction(const AptStatus& status);

// No package list in apt's lists folder (a fresh system, or one whose lists were cleaned).
bool packageListsMissing(const std::string& listsFolder);
