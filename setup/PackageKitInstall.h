// The route where pkexec is missing: PackageKit's daemon on the system bus installs the steps in its
// transactions (asking for the administrator's rights itself), and its signals become the same
// SetupEvents the elevated helper writes.
#pragma once

#include "setup/InstallSteps.h"
#include "setup/SetupEvent.h"

#include <gio/gio.h>

#include <functional>
#include <string>
#include <vector>

// The system bus, or the bus at the given address; null when it cannot be reached. The caller unrefs it.
GDBusConnection* connectSystemBus(const std::string& address);

// PackageKit runs on the bus or the bus can start it.
bool packageKitPresent(GDBusConnection* bus);

class PackageKitInstall {
public:
    using Report = std::function<void(const SetupEvent&)>;

    // The package lists are refreshed first when refreshFirst is set; finished is called once, after
    // the last transaction or the first that failed.
    PackageKitInstall(GDBusConnection* bus, std::vector<InstallStep> steps, std::string packagePath, bool refreshFirst,
                      Report report, std::function<void()> finished);
    ~PackageKitInstall();
    PackageKitInstall(const PackageKitInstall&) = delete;
    PackageKitInstall& operator=(const PackageKitInstall&) = delete;

    void start();
    // The learner left the lock wait: a transaction waiting for the lock is cancelled (PackageKit has
    // changed nothing yet); one already at work is left to end, and nothing starts after it.
    void cancel();

private:
    enum class Phase { Refresh, InstallFile, Resolve, InstallPackages };

    void beginStep(int step);
    void transaction(Phase phase, GVariant* parameters);
    void onCreated(const std::string& path);
    void onSignal(const char* name, GVariant* parameters);
    void onFinished(unsigned exitValue);
    void fail(int code, const std::string& reason);
    void stop(SetupEvent::Kind kind, int step, const std::string& text = {});
    void stepDone();
    void unsubscribe();

    static void createdThunk(GObject* source, GAsyncResult* result, void* self);
    static void calledThunk(GObject* source, GAsyncResult* result, void* self);
    static void cancelledThunk(GObject* source, GAsyncResult* result, void* self);
    static void signalThunk(GDBusConnection*, const char*, const char*, const char*, const char* name,
                            GVariant* parameters, void* self);

    GDBusConnection* bus_;
    GCancellable* cancellable_;
    std::vector<InstallStep> steps_;
    std::string packagePath_;
    bool refreshFirst_;
    Report report_;
    std::function<void()> finished_;

    int step_ = 0;
    Phase phase_ = Phase::InstallFile;
    GVariant* pendingParameters_ = nullptr;
    unsigned subscription_ = 0;
    std::string transactionPath_;
    bool waitingForLock_ = false;
    bool working_ = false;  // the transaction is past its preparation: its percentage counts
    bool cancelRequested_ = false;
    int errorCode_ = 0;
    std::string errorDetails_;
    std::vector<std::string> resolved_;  // package ids Resolve found not installed
};
