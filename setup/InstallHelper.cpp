// The elevated half of the installer: runs the steps with apt-get and reports them as events.
#include "setup/InstallHelper.h"

#include "setup/AptLock.h"
#include "setup/AptOutput.h"
#include "setup/OsRelease.h"
#include "setup/PrivateFolder.h"
#include "setup/SetupText.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace {

struct AptRun {
    bool started = false;
    int startError = 0;
    bool killed = false;
    int code = 0;  // the exit code, or the signal when killed
    std::vector<std::string> lines;  // what apt said, for its reason
};

// A pipe whose ends are above the standard descriptors and 3, so that the child's dup2 onto 1, 2 and
// 3 never lands on an end itself; both ends close on exec.
bool highPipe(int ends[2])
{
    int raw[2];
    if (pipe2(raw, O_CLOEXEC) != 0)
        return false;
    for (int i = 0; i < 2; ++i) {
        ends[i] = fcntl(raw[i], F_DUPFD_CLOEXEC, 4);
        close(raw[i]);
    }
    if (ends[0] >= 0 && ends[1] >= 0)
        return true;
    for (int i = 0; i < 2; ++i)
        if (ends[i] >= 0)
            close(ends[i]);
    return false;
}

// Splits what arrives on a descriptor into lines and hands each complete one on.
struct LineReader {
    int fd;
    std::string pending;
    bool open = true;

    template <typename F>
    void read(F onLine)
    {
        char buffer[4096];
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            return;
        if (n <= 0) {
            open = false;
            if (!pending.empty())
                onLine(std::exchange(pending, {}));
            return;
        }
        pending.append(buffer, size_t(n));
        size_t newline;
        while ((newline = pending.find('\n')) != std::string::npos) {
            std::string line = pending.substr(0, newline);
            pending.erase(0, newline + 1);
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            onLine(std::move(line));
        }
    }
};

// Runs apt-get or dpkg with the arguments, its output reported as the step's (when report is given)
// and kept, its status lines on descriptor 3 turned into progress.
AptRun runApt(const std::string& program, const std::vector<std::string>& arguments, int step,
              const std::function<void(const SetupEvent&)>* report)
{
    AptRun run;
    int output[2], status[2];
    if (!highPipe(output)) {
        run.startError = errno;
        return run;
    }
    if (!highPipe(status)) {
        run.startError = errno;
        close(output[0]);
        close(output[1]);
        return run;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, output[1], 1);
    posix_spawn_file_actions_adddup2(&actions, output[1], 2);
    posix_spawn_file_actions_adddup2(&actions, status[1], 3);

    std::vector<std::string> argStrings{program};
    argStrings.insert(argStrings.end(), arguments.begin(), arguments.end());
    std::vector<std::string> envStrings = aptEnvironment();
    std::vector<char*> argv, envp;
    for (std::string& a : argStrings)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    for (std::string& e : envStrings)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(output[1]);
    close(status[1]);
    if (spawned != 0) {
        close(output[0]);
        close(status[0]);
        run.startError = spawned;
        return run;
    }
    run.started = true;

    LineReader out{output[0], {}}, stat{status[0], {}};
    while (out.open || stat.open) {
        pollfd fds[2] = {{out.open ? out.fd : -1, POLLIN, 0}, {stat.open ? stat.fd : -1, POLLIN, 0}};
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        if (fds[0].revents)
            out.read([&](std::string line) {
                if (report)
                    (*report)({SetupEvent::Output, step, 0, 0, line});
                run.lines.push_back(std::move(line));
            });
        if (fds[1].revents)
            stat.read([&](std::string line) {
                const std::optional<AptStatus> s = parseAptStatus(line);
                if (!s)
                    return;
                if (s->kind == AptStatus::Error)
                    run.lines.push_back("E: " + s->package + ": " + s->text);
                else if (report)
                    (*report)({SetupEvent::Progress, step, 0, stepFraction(*s), s->text});
            });
    }
    close(output[0]);
    close(status[0]);
    int waitStatus = 0;
    while (waitpid(pid, &waitStatus, 0) < 0 && errno == EINTR) {
    }
    if (WIFSIGNALED(waitStatus)) {
        run.killed = true;
        run.code = WTERMSIG(waitStatus);
    } else {
        run.code = WEXITSTATUS(waitStatus);
    }
    return run;
}

// The window's "cancel" on the helper's input, and the input's end: the window went away (killed, or
// its session ended). Either stops the run before its next apt-get or dpkg, as PackageKit starts no
// transaction for a client that is gone; one that has begun is never interrupted.
class CancelWatch {
public:
    explicit CancelWatch(int fd)
        : fd_(fd)
    {
    }

    // Waits up to ms for a cancel or the window's end (0: only looks); true once either came.
    bool waitFor(int ms)
    {
        using Clock = std::chrono::steady_clock;
        const Clock::time_point until = Clock::now() + std::chrono::milliseconds(ms);
        while (!cancelled_ && !windowGone_) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
            if (fd_ < 0) {
                if (left > 0)
                    std::this_thread::sleep_for(std::chrono::milliseconds(left));
                break;
            }
            pollfd input{fd_, POLLIN, 0};
            const int ready = poll(&input, 1, int(std::max<long long>(left, 0)));
            if (ready == 0)
                break;
            if (ready < 0) {
                if (errno != EINTR)
                    fd_ = -1;
                continue;
            }
            char buffer[256];
            const ssize_t n = ::read(fd_, buffer, sizeof buffer);
            if (n < 0 && (errno == EINTR || errno == EAGAIN))
                continue;
            if (n <= 0) {
                windowGone_ = true;
                fd_ = -1;
                continue;
            }
            pending_.append(buffer, size_t(n));
            for (size_t newline; (newline = pending_.find('\n')) != std::string::npos; pending_.erase(0, newline + 1))
                cancelled_ = cancelled_ || trimmed(std::string_view(pending_).substr(0, newline)) == "cancel";
        }
        return cancelled_ || windowGone_;
    }

    bool windowGone() const { return windowGone_; }

private:
    int fd_;
    std::string pending_;
    bool cancelled_ = false;
    bool windowGone_ = false;
};

// One apt-get (or dpkg) run of a step, again while another program holds apt's lock (up to the limit).
// False, after its events, when it could not start, was killed, the wait ran out or was cancelled
// (before the try: nothing starts after a cancel or once the window is gone); otherwise the run's end
// is in the result.
bool runWaitingForLock(const HelperOptions& options, const std::string& program, const std::vector<std::string>& arguments,
                       int step, const std::function<void(const SetupEvent&)>& report, CancelWatch& cancel, AptRun& run)
{
    using Clock = std::chrono::steady_clock;
    Clock::time_point begin = Clock::now();
    while (true) {
        if (cancel.waitFor(0)) {
            report({SetupEvent::Cancelled, step, 0, 0, {}});
            return false;
        }
        report({SetupEvent::Step, step, 0, 0, {}});
        run = runApt(program, arguments, step, &report);
        if (!run.started) {
            report({SetupEvent::CannotStart, step, 0, 0, withArgs("%1（%2）", {program, std::strerror(run.startError)})});
            return false;
        }
        if (run.killed) {
            report({SetupEvent::StepKilled, step, run.code, 0, {}});
            return false;
        }
        if (run.code == 0 || !isLockFailure(run.code, run.lines))
            return true;
        const std::string holder = aptLockHolder(run.lines);
        // Another LumoraSetup is waited for as long as it installs (its first step alone may take
        // minutes); the limit counts from the last try that found it at work.
        if (waitsWithoutLimit(holder))
            begin = Clock::now();
        const long long waited = msSince(begin);
        if (options.lockWait.over(waited)) {
            report({SetupEvent::LockTimeout, step, options.lockWait.limitSeconds(), 0, holder});
            return false;
        }
        report({SetupEvent::LockWait, step, waitsWithoutLimit(holder) ? -1 : options.lockWait.secondsLeft(waited), 0, holder});
        if (cancel.waitFor(options.lockWait.retryMs)) {
            report({SetupEvent::Cancelled, step, 0, 0, {}});
            return false;
        }
    }
}

// The update, run before a step as a step of its own; true when it succeeded.
bool runUpdate(const HelperOptions& options, const std::function<void(const SetupEvent&)>& report, CancelWatch& cancel)
{
    AptRun run;
    if (!runWaitingForLock(options, options.aptGet, updateAptArguments(), updateStep, report, cancel, run))
        return false;
    report({SetupEvent::StepEnd, updateStep, run.code, 0, run.code == 0 ? std::string() : aptReason(run.lines)});
    return run.code == 0;
}

// dpkg finishes its journal and what it left unpacked or half configured; a package left half installed
// (its unpacking stopped) it leaves as it is, and apt then unpacks it again ("apt-get -f install"), from
// the archive: on a system without package lists they are read first (once a run, updated), or apt
// finds no archive to unpack it from. The finishing is done only when dpkg's record shows nothing left
// after it: else the run stops there (WorkLeft), as apt would refuse the steps or take them up. A
// failure names the command that failed.
bool runRepair(const HelperOptions& options, const std::function<void(const SetupEvent&)>& report, CancelWatch& cancel,
               bool& updated)
{
    AptRun run;
    if (!runWaitingForLock(options, options.dpkg, repairDpkgArguments(), repairStep, report, cancel, run))
        return false;
    if (run.code != 0) {
        report({SetupEvent::StepEnd, repairStep, run.code, 0, dpkgReason(run.lines)});
        return false;
    }
    const DpkgLeftovers left = unfinishedPackages(options.dpkgFolder);
    if (!dpkgWasInterrupted(options.dpkgFolder) && !left.packages.empty()) {
        if (!updated && packageListsMissing(options.listsFolder)) {
            updated = true;
            if (!runUpdate(options, report, cancel))
                return false;
        }
        if (!runWaitingForLock(options, options.aptGet, repairAptArguments(left.halfInstalled), repairStep, report, cancel, run))
            return false;
        if (run.code != 0) {
            report({SetupEvent::StepEnd, repairStep, run.code, 0, aptReason(run.lines), repairAptCommand});
            return false;
        }
    }
    if (dpkgMayHaveLeftWork(options.dpkgFolder)) {
        report({SetupEvent::WorkLeft, repairStep, 0, 0, {}});
        return false;
    }
    report({SetupEvent::StepEnd, repairStep, 0, 0, {}});
    return true;
}

// The user whose window started the helper: pkexec names them; started directly, the helper runs as them.
uid_t windowUser()
{
    const char* pkexecUid = std::getenv("PKEXEC_UID");
    char* end = nullptr;
    const unsigned long uid = pkexecUid && *pkexecUid ? std::strtoul(pkexecUid, &end, 10) : 0;
    return end && *end == '\0' ? uid_t(uid) : getuid();
}

}  // namespace

std::vector<std::string> aptEnvironment()
{
    return {"PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin", "DEBIAN_FRONTEND=noninteractive",
            "LC_ALL=C.UTF-8"};
}

int runInstallSteps(const std::vector<InstallStep>& steps, const std::string& packagePath, const HelperOptions& options,
                    const std::function<void(const SetupEvent&)>& report)
{
    report({SetupEvent::Begin, 0, int(steps.size()), 0, {}});
    CancelWatch cancel(options.cancelFd);
    bool updated = false;
    bool repaired = false;
    // apt refuses to work while an interrupted dpkg's work is unfinished (a power cut, a crash, a kill).
    // What another program's dpkg does while it holds the lock (another LumoraSetup's first of all)
    // looks unfinished until it ends: it is no interrupted installation. The steps wait for the lock
    // then, and what that program leaves is finished after a step that fails on it.
    if (dpkgMayHaveLeftWork(options.dpkgFolder) && options.lookAtLock().state != AptLockLook::Held
        && !runRepair(options, report, cancel, updated))
        return 1;
    if (!updated && packageListsMissing(options.listsFolder)) {
        updated = true;
        if (!runUpdate(options, report, cancel))
            return 1;
    }
    for (size_t i = 0; i < steps.size(); ++i) {
        const int step = int(i);
        const std::vector<std::string> arguments = stepAptArguments(steps[i], packagePath);
        AptRun run;
        if (!runWaitingForLock(options, options.aptGet, arguments, step, report, cancel, run))
            return 1;
        if (run.code != 0 && !updated && asksForUpdate(run.lines)) {
            updated = true;
            if (!runUpdate(options, report, cancel) || !runWaitingForLock(options, options.aptGet, arguments, step, report, cancel, run))
                return 1;
        }
        // A step that failed where dpkg left work unfinished (a package's script failed, dpkg was
        // stopped) is tried once more after that work is finished.
        if (run.code != 0 && !repaired && (saysDpkgInterrupted(run.lines) || dpkgMayHaveLeftWork(options.dpkgFolder))) {
            repaired = true;
            // The try's failure is told first, whatever the finishing then does.
            report({SetupEvent::StepEnd, step, run.code, 0, aptReason(run.lines)});
            if (!runRepair(options, report, cancel, updated) || !runWaitingForLock(options, options.aptGet, arguments, step, report, cancel, run))
                return 1;
        }
        report({SetupEvent::StepEnd, step, run.code, 0, run.code == 0 ? std::string() : aptReason(run.lines)});
        if (run.code != 0)
            return 1;
    }
    report({SetupEvent::Done, 0, 0, 0, {}});
    return 0;
}

int installHelperMain(int argc, char** argv, const HelperOptions& options)
{
    // Should the window go away, apt is still read to its end rather than left half done.
    std::signal(SIGPIPE, SIG_IGN);
    const auto report = [](const SetupEvent& event) {
        std::fputs((encodeEvent(event) + '\n').c_str(), stdout);
        std::fflush(stdout);
    };
    const std::string packagePath = argc == 2 ? argv[1] : "";
    const size_t slash = packagePath.rfind('/');
    struct stat info {};
    if (argc != 2 || !startsWith(packagePath, "/") || packagePath.substr(slash + 1) != productPackageFileName()
        || stat(packagePath.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        report({SetupEvent::CannotStart, 0, 0, 0, packagePath.empty() ? productPackageFileName() : packagePath});
        return 2;
    }
    const std::vector<InstallStep> steps = installSequence(readProductName(options.osReleaseFiles, readWholeFile));
    if (steps.empty()) {
        report({SetupEvent::CannotStart, 0, 0, 0, "Debian 12"});
        return 2;
    }
    // The window's copy of the package stays while the steps use it, even should the window be gone:
    // a LumoraSetup started meanwhile removes only copies no run holds.
    const std::string folder = packagePath.substr(0, slash == 0 ? 1 : slash);
    const int folderLock = holdFolder(folder);
    if (folderLock < 0) {
        report({SetupEvent::CannotStart, 0, 0, 0, withArgs("%1（%2）", {folder, std::strerror(errno)})});
        return 2;
    }
    const int result = runInstallSteps(steps, packagePath, options, report);
    close(folderLock);
    // A window that is gone removes nothing more: its copy of the package goes with the helper.
    CancelWatch window(options.cancelFd);
    window.waitFor(0);
    if (window.windowGone())
        removeLeftoverFolder(folder, windowUser(), 5000);
    return result;
}
