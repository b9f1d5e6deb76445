// apt's own words read back.
#include "setup/AptOutput.h"

#include "setup/SetupText.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <unistd.h>

bool saysLockHeld(const std::vector<std::string>& lines)
{
    return std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        return startsWith(line, "E: Could not get lock ") || contains(line, "Unable to acquire the dpkg frontend lock")
               || contains(line, "Unable to lock the administration directory") || startsWith(line, "E: Unable to lock directory ")
               || (startsWith(line, "dpkg: error: ") && contains(line, " was locked by another process"));
    });
}

bool isLockFailure(int exitCode, const std::vector<std::string>& lines)
{
    // apt ends so with 100, dpkg with 2.
    return (exitCode == 100 || exitCode == 2) && saysLockHeld(lines);
}

std::string lockHolder(const std::vector<std::string>& lines)
{
    static constexpr std::string_view held = "It is held by process ";
    for (const std::string& line : lines) {
        const size_t at = line.find(held);
        if (at == std::string::npos)
            continue;
        const size_t open = line.find(" (", at + held.size());
        const size_t close = line.rfind(')');
        if (open != std::string::npos && close != std::string::npos && close > open + 2)
            return line.substr(open + 2, close - open - 2);
    }
    return {};
}

long lockHolderProcess(const std::vector<std::string>& lines)
{
    for (const std::string& line : lines) {
        for (const std::string_view held : {"It is held by process ", " was locked by another process with pid "}) {
            const size_t at = line.find(held);
            if (at == std::string::npos)
                continue;
            const char* begin = line.data() + at + held.size();
            long pid = 0;
            const auto [end, error] = std::from_chars(begin, line.data() + line.size(), pid);
            if (error == std::errc() && end != begin)
                return pid;
        }
    }
    return 0;
}

namespace {

// A reason keeps each of its entries whole (a package and why): the first entries as far as they fit in
// a dozen lines with what comes before them, the first always, then `more` where some were left out.
void appendWhole(std::vector<std::string>& found, const std::vector<std::vector<std::string>>& entries, const char* more)
{
    constexpr size_t shown = 12;
    size_t entriesShown = 0;
    for (const std::vector<std::string>& entry : entries) {
        if (entriesShown > 0 && found.size() + entry.size() > shown)
            break;
        found.insert(found.end(), entry.begin(), entry.end());
        ++entriesShown;
    }
    if (entriesShown < entries.size())
        found.emplace_back(more);
}

// apt's list of what it could not resolve ("The following packages have unmet dependencies:", then a
// line for each package led by a blank, " lumora : Depends: libfoo but it is not installable", and the
// lines of its further dependencies led by more blanks): the packages whole, the first of them as far
// as they fit in a dozen lines.
std::vector<std::string> unmetDependencies(const std::vector<std::string>& lines)
{
    std::vector<std::vector<std::string>> packages;
    bool inList = false;
    for (const std::string& line : lines) {
        if (startsWith(line, "The following packages have unmet dependencies:")) {
            inList = true;
            packages.clear();
        } else if (!inList || !startsWith(line, " ") || trimmed(line).empty()) {
            inList = false;
        } else if (!startsWith(line, "  ") || packages.empty()) {
            packages.push_back({line});
        } else {
            packages.back().push_back(line);
        }
    }
    if (packages.empty())
        return {};
    std::vector<std::string> found{"The following packages have unmet dependencies:"};
    appendWhole(found, packages, " …");
    return found;
}

}  // namespace

std::string aptReason(const std::vector<std::string>& lines)
{
    for (const std::string_view prefix : {"E: ", "W: "}) {
        std::vector<std::string> found;
        for (const std::string& line : lines) {
            if (startsWith(line, prefix) && std::find(found.begin(), found.end(), line) == found.end())
                found.push_back(line);
        }
        if (found.empty())
            continue;
        // "Unable to correct problems, you have held broken packages" says nothing of why: apt's lines
        // before it name the package and the dependency it cannot meet.
        if (prefix == "E: ") {
            std::vector<std::string> why = unmetDependencies(lines);
            found.insert(found.begin(), why.begin(), why.end());
        }
        return joined(found, "\n");
    }
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
        if (!trimmed(*it).empty())
            return std::string(trimmed(*it));
    }
    return {};
}

std::string dpkgReason(const std::vector<std::string>& lines)
{
    // Each of dpkg's complaints is its "dpkg: " line with the lines led by a blank that say why. A
    // complaint is kept whole, and a repeat is one of the whole complaint: two packages that fail for
    // the same words each keep their "error processing package" line with the words after it.
    std::vector<std::vector<std::string>> complaints;
    bool goesOn = false;
    for (const std::string& line : lines) {
        if (startsWith(line, "dpkg: ")) {
            complaints.push_back({line});
            goesOn = true;
        } else if (goesOn && startsWith(line, " ")) {
            complaints.back().push_back(line);
        } else {
            goesOn = false;
        }
    }
    std::vector<std::vector<std::string>> kept;
    for (std::vector<std::string>& complaint : complaints) {
        if (std::find(kept.begin(), kept.end(), complaint) == kept.end())
            kept.push_back(std::move(complaint));
    }
    if (kept.empty())
        return aptReason(lines);
    // A run that failed on many packages says so of each: the first complaints tell the learner enough,
    // never one cut from its reason.
    std::vector<std::string> found;
    appendWhole(found, kept, "…");
    return joined(found, "\n");
}

bool saysDpkgInterrupted(const std::vector<std::string>& lines)
{
    return std::any_of(lines.begin(), lines.end(), [](const std::string& line) { return contains(line, "dpkg was interrupted"); });
}

namespace {

// A file's whole text; nothing, with errno set, when it cannot be read.
std::optional<std::string> readAll(const std::string& path)
{
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    std::string text;
    char buffer[65536];
    ssize_t n;
    while ((n = read(fd, buffer, sizeof buffer)) != 0) {
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int error = errno;
            close(fd);
            errno = error;
            return std::nullopt;
        }
        text.append(buffer, size_t(n));
    }
    close(fd);
    return text;
}

// Each record's state by "package:architecture", as dpkg keys its records (libc6:i386 is another package
// than libc6:amd64), later records of a package over earlier ones.
void readRecords(std::string_view text, std::map<std::string, std::string>& states)
{
    std::string package, architecture, state;
    const auto record = [&] {
        if (!package.empty())
            states[architecture.empty() ? package : package + ':' + architecture] = state;
        package.clear();
        architecture.clear();
        state.clear();
    };
    for (const std::string& line : splitLines(text)) {
        if (trimmed(line).empty()) {
            record();
        } else if (startsWith(line, "Package:")) {
            package = trimmed(std::string_view(line).substr(8));
        } else if (startsWith(line, "Architecture:")) {
            architecture = trimmed(std::string_view(line).substr(13));
        } else if (startsWith(line, "Status:")) {
            // "want flag state": the state is the last word.
            const std::string_view words = trimmed(std::string_view(line).substr(7));
            state = words.substr(words.rfind(' ') + 1);
        }
    }
    record();
}

bool isJournalName(std::string_view name)
{
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

bool dpkgWasInterrupted(const std::string& dpkgFolder)
{
    DIR* dir = opendir((dpkgFolder + "/updates").c_str());
    if (!dir)
        return false;
    bool pending = false;
    while (const dirent* entry = readdir(dir))
        pending = pending || isJournalName(entry->d_name);
    closedir(dir);
    return pending;
}

DpkgLeftovers unfinishedPackages(const std::string& dpkgFolder)
{
    DpkgLeftovers left;
    const std::optional<std::string> status = readAll(dpkgFolder + "/status");
    if (!status) {
        left.error = std::strerror(errno);
        return left;
    }
    std::map<std::string, std::string> states;
    readRecords(*status, states);
    // dpkg writes each change to its journal first and into the status file only later: the journal's
    // entries, in the order of their numbers, are the newer word.
    std::vector<std::string> journal;
    if (DIR* dir = opendir((dpkgFolder + "/updates").c_str())) {
        while (const dirent* entry = readdir(dir)) {
            if (isJournalName(entry->d_name))
                journal.emplace_back(entry->d_name);
        }
        closedir(dir);
    }
    std::sort(journal.begin(), journal.end(), [](const std::string& a, const std::string& b) {
        return a.size() != b.size() ? a.size() < b.size() : a < b;
    });
    for (const std::string& name : journal) {
        const std::optional<std::string> entry = readAll(dpkgFolder + "/updates/" + name);
        if (!entry) {
            // A newer word that cannot be read: what is left cannot be told.
            left.error = std::strerror(errno);
            return left;
        }
        readRecords(*entry, states);
    }
    for (const auto& [package, state] : states) {
        if (state == "unpacked" || state == "half-installed" || state == "half-configured" || state == "triggers-awaited"
            || state == "triggers-pending")
            left.packages.push_back(package);
        if (state == "half-installed")
            left.halfInstalled.push_back(package.ends_with(":all") ? package.substr(0, package.size() - 4) : package);
    }
    left.known = true;
    return left;
}

bool dpkgMayHaveLeftWork(const std::string& dpkgFolder)
{
    if (dpkgWasInterrupted(dpkgFolder))
        return true;
    const DpkgLeftovers left = unfinishedPackages(dpkgFolder);
    return !left.known || !left.packages.empty();
}

bool asksForUpdate(const std::vector<std::string>& lines)
{
    return std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        return contains(line, "Unable to locate package") || contains(line, "has no installation candidate")
               || contains(line, "but it is not installable") || contains(line, "maybe run apt-get update")
               || contains(line, "Unable to fetch some archives");
    });
}

std::optional<AptStatus> parseAptStatus(std::string_view line)
{
    AptStatus status;
    if (startsWith(line, "dlstatus:"))
        status.kind = AptStatus::Download;
    else if (startsWith(line, "pmstatus:"))
        status.kind = AptStatus::Install;
    else if (startsWith(line, "pmerror:"))
        status.kind = AptStatus::Error;
    else
        return std::nullopt;
    // The package may carry its architecture after a colon; the first field that is a number is the
    // percentage, and the text after it may hold colons of its own.
    std::vector<std::string_view> fields;
    size_t start = line.find(':') + 1;
    while (true) {
        const size_t colon = line.find(':', start);
        fields.push_back(line.substr(start, colon == std::string_view::npos ? std::string_view::npos : colon - start));
        if (colon == std::string_view::npos)
            break;
        start = colon + 1;
    }
    for (size_t i = 1; i < fields.size(); ++i) {
        double percent = 0;
        const std::string_view f = fields[i];
        const auto [end, error] = std::from_chars(f.data(), f.data() + f.size(), percent);
        if (error != std::errc() || end != f.data() + f.size() || f.empty())
            continue;
        status.percent = std::clamp(percent, 0.0, 100.0);
        std::string package;
        for (size_t k = 0; k < i; ++k)
            package += (k ? ":" : "") + std::string(fields[k]);
        status.package = package;
        const size_t textStart = size_t(fields[i].data() + fields[i].size() - line.data());
        status.text = textStart < line.size() ? std::string(line.substr(textStart + 1)) : std::string();
        return status;
    }
    return std::nullopt;
}

double stepFraction(const AptStatus& status)
{
    const double share = status.percent / 100.0;
    return status.kind == AptStatus::Download ? 0.3 * share : 0.3 + 0.7 * share;
}

bool packageListsMissing(const std::string& listsFolder)
{
    DIR* dir = opendir(listsFolder.c_str());
    if (!dir)
        return true;
    bool missing = true;
    while (const dirent* entry = readdir(dir)) {
        if (contains(entry->d_name, "_Packages")) {
            missing = false;
            break;
        }
    }
    closedir(dir);
    return missing;
}
