// The elevated half of the installer: run once as root (through pkexec, or directly when LumoraSetup
// runs as root), it runs every step with apt-get and reports each as SetupEvents on its output.
#pragma once

#include "setup/AptLock.h"
#include "setup/InstallSteps.h"
#include "setup/LockWait.h"
#include "setup/SetupEvent.h"

#include <functional>
#include <string>
#include <vector>

struct HelperOptions {
    std::string aptGet = "/usr/bin/apt-get";
    std::string dpkg = "/usr/bin/dpkg";
    std::string dpkgFolder = "/var/lib/dpkg";
    std::string listsFolder = "/var/lib/apt/lists";
    std::vector<std::string> osReleaseFiles{"/etc/os-release", "/usr/lib/os-release"};
    LockWaitTimes lockWait;
    // Who holds apt's locks for installing, as the kernel's lock table shows it.
    std::function<AptLockLook()> lookAtLock = [] { return lookAtAptLock(false); };
    // Where the window writes the line "cancel" (standard input; -1: nowhere), and whose end says the
    // window is gone. Either is honoured only before an apt-get or dpkg starts, so during a lock wait at
    // once, and never inside their work.
    int cancelFd = 0;
};

// apt's environment: nothing of the caller's, a search path for dpkg and its scripts, no questions,
// and apt's messages in the words the window reads.
std::vector<std::string> aptEnvironment();

// Runs the steps in order, each its own apt-get. What an interrupted dpkg left (its journal not written
// back, or packages its record shows unfinished; not while another program holds apt's lock, whose dpkg
// at work looks so until it ends) is finished first with "dpkg --configure -a", then
// "apt-get -f install" for what dpkg leaves half installed (repairStep, done only when dpkg's record shows
// nothing left after it, else WorkLeft ends the run), and
// once more before a failed step is tried again, when the step failed on it; the package lists are read
// first when they are missing, and once more when apt says it cannot find a package; a held lock is
// waited out up to the limit (then LockTimeout; another LumoraSetup's for as long as it holds it),
// unless the window cancels the wait or is gone
// (Cancelled: nothing more starts, what runs ends first). Every
// step (and the update, and the repair) reports Step ... StepEnd; the first that fails ends the run,
// but for a step tried again after the repair, whose failed try reports its StepEnd before the repair.
// 0 when all installed, 1 when the run stopped.
int runInstallSteps(const std::vector<InstallStep>& steps, const std::string& packagePath, const HelperOptions& options,
                    const std::function<void(const SetupEvent&)>& report);

// The helper program: its one argument is the product's package file, which must be an absolute path
// to a file of the name the build gave it; the steps are those of this release. The package's folder
// holds a shared lock until the helper ends (holdFolder), and is removed then when the window is gone.
// Events go to standard output. 0 when every step installed, 1 when one failed or the run stopped, 2
// when the run could not begin.
int installHelperMain(int argc, char** argv, const HelperOptions& options);
