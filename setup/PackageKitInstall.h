// The route where pkexec is missing: PackageKit's daemon on the system bus installs the steps in its
// transactions (asking for the administrator's rights itself), and its signals become the same
// SetupEvents the elevated helper writes.
#pragma once

#include "setup/AptLock.h"
#include "setup/InstallSteps.h"
#include "setup/LockWait.h"
#include "setup/SetupEvent.h"

#include <gio/gio.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The system bus, or the bus at the given address; null when it cannot be reached. The caller unrefs it.
GDBusConnection* connectSystemBus(const std::string& address);

// PackageKit runs on the bus or the bus can start it.
bool packageKitPresent(GDBusConnection* bus);

// How a PackageKit run goes about its steps.
struct PackageKitOptions {
    bool repairFirst = false;   // an interrupted dpkg left work: the daemon repairs the system first
    bool refreshFirst = false;  // the package lists are missing: they are refreshed first
    LockWaitTimes lockWait;
    std::function<AptLockLook(bool lists)> lookAtLock;  // who holds apt's lock, and whether it still does
    std::string aptGet;         // asked why the package file was not found when the daemon does not say
    std::function<bool()> dpkgLeftWork;  // dpkg's work is unfinished (asked after a failed transaction and a repair)
    std::function<bool()> otherSetupRuns;  // another LumoraSetup runs (its transaction ahead of this one's)
};

class PackageKitInstall {
public:
    using Report = std::function<void(const SetupEvent&)>;

    // The run's steps are one list walked in order, each once: the refresh of the lists (refreshFirst),
    // the repair (repairFirst), then the steps. finished is called once, after the last transaction or
    // the first that failed, or once the daemon went away in the middle of a transaction (StepKilled,
    // code 0). A transaction that fails because another program holds apt's lock is made again, as the
    // helper tries apt-get again, for at most the wait's limit. A step of the installation (not the
    // refresh nor the repair) that fails where dpkg left work unfinished is tried once more after the
    // daemon repaired the system (RepairSystem, which finishes what apt sees unfinished in dpkg's status
    // file): the two are put next in the list, once a run. A repair after which dpkg's record still
    // shows work left ends the run (WorkLeft).
    PackageKitInstall(GDBusConnection* bus, std::vector<InstallStep> steps, std::string packagePath, PackageKitOptions options,
                      Report report, std::function<void()> finished);
    ~PackageKitInstall();
    PackageKitInstall(const PackageKitInstall&) = delete;
    PackageKitInstall& operator=(const PackageKitInstall&) = delete;

    void start();
    // After a run whose message gives a command to paste: Debian 12's daemon, idle after a failed
    // transaction, may keep dpkg's lock until it ends by itself minutes later, and the command would
    // fail on it. While the lock table shows the daemon holding the lock it is asked to end
    // (SuggestDaemonQuit, again every second: it ends once no transaction is left), for at most limitMs;
    // done then says whether the daemon held the lock, and whether it let it go.
    enum class LetGo { NotHeld, Freed, StillHeld };
    void letGo(int limitMs, std::function<void(LetGo)> done);
    // The learner left the lock wait: a transaction waiting for the lock is cancelled (PackageKit has
    // changed nothing yet), and none is made again after one that failed on the lock; one already at
    // work is left to end, and nothing starts after it.
    void cancel();

private:
    enum class Phase { Repair, Refresh, InstallFile, Resolve, InstallPackages };
    using Clock = std::chrono::steady_clock;

    void beginStep(int step);
    void nextStep();
    bool repairAfterFailure(unsigned exitValue);
    int failureCode(unsigned exitValue) const;
    std::string failureReason(unsigned exitValue) const;
    void daemonGone();
    void transaction(Phase phase, GVariant* parameters);
    void tryTransaction();
    void onCreated(const std::string& path);
    void onSignal(const char* name, GVariant* parameters);
    void onStatus(unsigned status);
    void onFinished(unsigned exitValue);
    enum class Retry { None, Lock, LostFile };
    Retry retryAfterFailure() const;
    void lockTry();
    void noteHolder(const std::string& holder);
    void showLockTry();
    bool lockWaitRanOut();
    void tryAgainAfterTheLock();
    void nextTry();
    double workFraction(unsigned percentage) const;
    void fail(int code, const std::string& reason);
    void askAptWhy();
    void failWithAptsReason(const std::string& aptOutput);
    void stop(SetupEvent::Kind kind, int step, const std::string& text = {});
    void stepDone();
    void end();
    void unsubscribe();

    static void createdThunk(GObject* source, GAsyncResult* result, void* self);
    static void calledThunk(GObject* source, GAsyncResult* result, void* self);
    static void cancelledThunk(GObject* source, GAsyncResult* result, void* self);
    static void signalThunk(GDBusConnection*, const char*, const char*, const char*, const char* name,
                            GVariant* parameters, void* self);
    static void nameThunk(GDBusConnection*, const char*, const char*, const char*, const char*, GVariant* parameters,
                          void* self);
    static gboolean retryThunk(void* self);
    static gboolean letGoThunk(void* self);
    static gboolean queueThunk(void* self);
    void askToQuit();
    void lookAtTheQueue();
    static void aptAnsweredThunk(GObject* source, GAsyncResult* result, void* self);

    GDBusConnection* bus_;
    GCancellable* cancellable_;
    std::vector<InstallStep> steps_;
    std::string packagePath_;
    PackageKitOptions options_;
    Report report_;
    std::function<void()> finished_;

    std::vector<int> plan_;  // the steps in the order they run (updateStep, repairStep, the steps)
    size_t planned_ = 0;     // how many of them have begun
    int step_ = 0;
    bool repaired_ = false;  // a failed step was repaired and tried again
    Phase phase_ = Phase::InstallFile;
    GVariant* parameters_ = nullptr;  // the phase's, for each of its transactions
    unsigned subscription_ = 0;
    unsigned nameWatch_ = 0;      // the daemon's name on the bus
    bool inTransaction_ = false;  // a transaction is being made or runs: the daemon works for a step
    std::string transactionPath_;
    unsigned status_ = 0;
    bool tryShown_ = false;        // the transaction's wait is shown as a try
    bool otherHolderSeen_ = false; // the lock table named another program while the transaction waited
    bool working_ = false;         // the transaction is past its preparation: its percentage counts
    bool cancelRequested_ = false;
    bool ended_ = false;
    // The phase waited for another program's lock; a package file lost after such a wait was tried again.
    bool waitedForAnother_ = false;
    bool lostFileRetried_ = false;
    int errorCode_ = 0;
    std::string errorDetails_;
    std::vector<std::string> resolved_;  // package ids Resolve found not installed
    // The phase's wait for the lock (set while it lasts, between tries too): when it began, who holds
    // the lock (as the daemon's apt named it), when the current try began, and the pause before the next.
    std::optional<Clock::time_point> lockWaitBegan_;
    std::string lockHolder_;
    Clock::time_point tryBegan_;
    unsigned retrySource_ = 0;
    // A transaction still waiting in the daemon's queue a while after it was asked for is held back
    // behind another's: the window says so once (queueShown_), until the transaction gets going.
    unsigned queueSource_ = 0;
    bool queueShown_ = false;
    // Letting go of the lock after the run.
    unsigned letGoSource_ = 0;
    std::function<void(LetGo)> letGoDone_;
    Clock::time_point letGoBegan_;
    Clock::time_point lastQuitAsk_;
    int letGoLimitMs_ = 0;
};
