// How the installer gets the administrator's rights.
#include "setup/Elevation.h"

#include "setup/SetupText.h"

#include <glib.h>

#include <algorithm>

// Checked in a fixed order, root first, then pkexec, then PackageKit: with asRoot false, no pkexec
// and PackageKit present, the result is PackageKit.
Elevation chooseElevation(bool asRoot, bool pkexecPresent, bool packageKitPresent)
{
    if (asRoot)
        return Elevation::Root;
    if (pkexecPresent)
        return Elevation::Pkexec;
    return packageKitPresent ? Elevation::PackageKit : Elevation::Manual;
}

std::vector<std::string> helperCommandLine(Elevation elevation, const std::string& pkexec, const std::string& helper,
                                           const std::string& packagePath)
{
    // Only the Pkexec route puts pkexec in front; every other elevation runs the helper directly
    // with the package path.
    if (elevation == Elevation::Pkexec)
        return {pkexec, helper, packagePath};
    return {helper, packagePath};
}

ManualInstall manualInstall(const std::string& folder, const std::vector<InstallStep>& steps, bool listsMissing,
                            bool sudoUsable)
{
    // Without sudo the whole command runs under su as root, so no word takes a prefix.
    const std::string asRoot = sudoUsable ? "sudo " : "";
    // A folder name that is no UTF-8 (unpacked from a zip made on Windows) cannot be shown or copied
    // as text: its bytes are spelled out for bash, which both routes end in on Debian.
    const bool text = g_utf8_validate(folder.data(), gssize(folder.size()), nullptr);
    std::vector<std::string> words{"cd", text ? shellQuoted(folder) : bashBytesQuoted(folder), "&&"};
    if (listsMissing)
        words.insert(words.end(), {asRoot + "apt-get", "update", "&&"});
    words.insert(words.end(), {asRoot + "apt", "install"});
    // A step's package file gets "./" so apt reads it as a local file rather than a package name.
    for (const InstallStep& step : steps) {
        if (!step.packageFile.empty())
            words.push_back(shellQuoted("./" + step.packageFile));
        for (const std::string& package : step.packages)
            words.push_back(shellQuoted(package));
    }
    const std::string command = joined(words, " ");
    // halfInstalled starts empty here.
    return {sudoUsable ? command : "su - -c " + shellQuoted(command), sudoUsable, listsMissing, {}};
}

bool isGlibComplaint(std::string_view line)
{
    // A blank line counts as a complaint too.
    return trimmed(line).empty()
           || (startsWith(line, "(pkexec:") && (contains(line, "-CRITICAL **") || contains(line, "-WARNING **")));
}

PkexecEnd pkexecEnd(int exitCode, const std::vector<std::string>& pkexecWords)
{
    // 126 is Cancelled whatever pkexec wrote.
    if (exitCode == 126)
        return PkexecEnd::Cancelled;
    const bool notAuthorized = std::any_of(pkexecWords.begin(), pkexecWords.end(),
                                           [](const std::string& line) { return contains(line, "Not authorized"); });
    // Both conditions are needed: 127 without "Not authorized", or the words with another code,
    // gives Failed.
    return exitCode == 127 && notAuthorized ? PkexecEnd::Refused : PkexecEnd::Failed;
}
