// How the installer gets the administrator's rights, once for the whole sequence: already root, pkexec
// around the elevated helper, PackageKit's daemon, or a command for the learner to type.
#pragma once

#include "setup/InstallSteps.h"

#include <string>
#include <string_view>
#include <vector>

enum class Elevation {
    Root,        // LumoraSetup runs as root: the helper runs as it is
    Pkexec,      // pkexec runs the helper: one administrator prompt
    PackageKit,  // no pkexec, but the desktop's PackageKit daemon installs (it asks for the rights)
    Manual,      // neither: the window shows the sudo command to copy
};

Elevation chooseElevation(bool asRoot, bool pkexecPresent, bool packageKitPresent);

// The command line that runs the helper with the product's package file; without pkexec as root.
std::vector<std::string> helperCommandLine(Elevation elevation, const std::string& pkexec, const std::string& helper,
                                           const std::string& packagePath);

// The command that installs everything by hand from the installer's folder, as this system can run it:
//   cd '<folder>' && [sudo apt-get update && ]sudo apt install ./lumora_1.0.0_amd64.deb <the steps' packages>
// with the lists read first when they are missing; for a user who may not use sudo, the same as root:
//   su - -c 'cd … && [apt-get update && ]apt install ./lumora_….deb …'
// (a login shell: root's own environment and search path, nothing of the learner's). A folder name
// that is no UTF-8 is written in bash's $'…' form.
struct ManualInstall {
    std::string command;
    bool withSudo = true;
    bool readsListsFirst = false;
    // Packages dpkg's record shows left half installed, which the finishing command unpacks again.
    std::vector<std::string> halfInstalled;
};
ManualInstall manualInstall(const std::string& folder, const std::vector<InstallStep>& steps, bool listsMissing,
                            bool sudoUsable);

// How pkexec ended when the helper never began: 126 is a dismissed prompt, 127 with "Not authorized" a
// refusal; any other end means pkexec could not ask (no polkit, no authentication agent).
enum class PkexecEnd { Cancelled, Refused, Failed };
PkexecEnd pkexecEnd(int exitCode, const std::vector<std::string>& pkexecWords);

// A line GLib's log writes for pkexec ("(pkexec:4242): GLib-CRITICAL **: …", and the blank line before
// it) on the error output it shares with the helper: pkexec complains so of a command line that is no
// UTF-8 (the helper's path in a folder named on Windows) and goes on.
bool isGlibComplaint(std::string_view line);
