// The route where pkexec is missing: PackageKit's transactions, reported as SetupEvents.
#include "setup/PackageKitInstall.h"

#include "setup/AptOutput.h"
#include "setup/SetupText.h"

#include <algorithm>
#include <utility>

namespace {

constexpr const char* service = "org.freedesktop.PackageKit";
constexpr const char* transactionInterface = "org.freedesktop.PackageKit.Transaction";

// PackageKit's enumerations, as its D-Bus interface numbers them.
constexpr guint64 onlyTrusted = guint64(1) << 1;   // transaction flag
constexpr guint64 notInstalled = guint64(1) << 3;  // filter
constexpr guint64 newest = guint64(1) << 16;
constexpr guint64 thisArch = guint64(1) << 18;
constexpr unsigned exitSuccess = 1;
constexpr unsigned exitCancelled = 3;
constexpr unsigned errorPackageNotFound = 8;
constexpr unsigned errorCancelled = 17;
constexpr unsigned errorFileNotFound = 42;
constexpr unsigned errorNotAuthorized = 48;
constexpr unsigned statusWaitingInQueue = 1;
constexpr unsigned statusWaitingForLock = 30;
// How long after it was asked for a transaction that still waits is taken as held in the queue: the
// daemon says "wait" for a moment before any transaction starts.
constexpr int queueLookMs = 2000;
constexpr unsigned percentageUnknown = 101;

// The daemon's own process, as the lock table and apt name it: it is no other program to wait for.
constexpr const char* daemonProcess = "packagekitd";

// The lock table shows apt's lock held by a program other than the daemon (named or not).
bool heldByAnother(const AptLockLook& look)
{
    return look.state == AptLockLook::Held && look.holder != daemonProcess;
}

// The daemon has not got apt's lock (yet): it asks for the rights, waits in its queue, sets up, reads
// its cache (also between its own tries for the lock), waits for the lock, or ends the transaction.
bool withoutTheLock(unsigned status)
{
    switch (status) {
    case 0:   // unknown
    case statusWaitingInQueue:
    case 2:   // setup
    case 18:  // finished
    case 19:  // cancel
    case 27:  // loading-cache
    case statusWaitingForLock:
    case 31:  // waiting-for-auth
        return true;
    default:
        return false;
    }
}

bool isDownloadStatus(unsigned status)
{
    return status == 8 || (status >= 20 && status <= 25);  // download, download-repository .. download-updateinfo
}

// The daemon counts each phase of a transaction from 0 again: reading its cache and resolving come
// first, then the work (reading lists, downloading, installing), whose count is the one shown.
bool isWorkStatus(unsigned status)
{
    switch (status) {
    case 6:   // remove
    case 7:   // refresh-cache
    case 9:   // install
    case 10:  // update
    case 11:  // cleanup
    case 16:  // commit
        return true;
    default:
        return isDownloadStatus(status);
    }
}

const char* infoWord(unsigned info)
{
    switch (info) {
    case 1: return "Installed";
    case 2: return "Available";
    case 10: return "Downloading";
    case 11: return "Updating";
    case 12: return "Installing";
    case 18: return "Finished";
    case 19: return "Reinstalling";
    case 21: return "Preparing";
    case 22: return "Decompressing";
    default: return "Package";
    }
}

// The daemon's words for an error as output lines, as apt's own errors read ("E: ..."): its backend
// often writes apt's lines with their prefix already.
std::vector<std::string> errorLines(const std::string& details)
{
    std::vector<std::string> lines;
    for (const std::string& line : splitLines(details)) {
        if (!trimmed(line).empty())
            lines.push_back(line);
    }
    if (lines.empty())
        lines.emplace_back();
    if (!startsWith(lines.front(), "E: ") && !startsWith(lines.front(), "W: "))
        lines.front() = "E: " + lines.front();
    return lines;
}

// "name;version;arch;repository" as apt would print it: "name version (arch)".
std::string packageIdText(const std::string& id)
{
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t semicolon; (semicolon = id.find(';', start)) != std::string::npos; start = semicolon + 1)
        parts.push_back(id.substr(start, semicolon - start));
    parts.push_back(id.substr(start));
    if (parts.size() < 3)
        return id;
    return parts[0] + ' ' + parts[1] + (parts[2].empty() ? "" : " (" + parts[2] + ")");
}

GVariant* callBus(GDBusConnection* bus, const char* method, GVariant* parameters, const char* replyType)
{
    return g_dbus_connection_call_sync(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", method,
                                       parameters, G_VARIANT_TYPE(replyType), G_DBUS_CALL_FLAGS_NONE, 3000, nullptr, nullptr);
}

struct CallFailure {
    int code;
    std::string message;
    std::string name;  // the daemon's D-Bus error name, when it gave one
};

// How a call to the daemon ended: nothing for a reply, or for a call this installer cancelled as it
// went away (its object may be gone then); else the error.
std::optional<CallFailure> callFailure(GObject* source, GAsyncResult* result)
{
    GError* error = nullptr;
    GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &error);
    if (reply) {
        g_variant_unref(reply);
        return std::nullopt;
    }
    std::optional<CallFailure> failure;
    if (!g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED)) {
        gchar* name = g_dbus_error_get_remote_error(error);
        failure = CallFailure{error->code, std::string("PackageKit: ") + error->message, name ? name : ""};
        g_free(name);
    }
    g_error_free(error);
    return failure;
}

}  // namespace

GDBusConnection* connectSystemBus(const std::string& address)
{
    if (address.empty())
        return g_bus_get_sync(G_BUS_TYPE_SYSTEM, nullptr, nullptr);
    return g_dbus_connection_new_for_address_sync(
        address.c_str(),
        GDBusConnectionFlags(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT | G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, nullptr);
}

bool packageKitPresent(GDBusConnection* bus)
{
    if (!bus)
        return false;
    bool present = false;
    if (GVariant* owned = callBus(bus, "NameHasOwner", g_variant_new("(s)", service), "(b)")) {
        g_variant_get(owned, "(b)", &present);
        g_variant_unref(owned);
    }
    if (GVariant* names = present ? nullptr : callBus(bus, "ListActivatableNames", nullptr, "(as)")) {
        GVariantIter* iter = nullptr;
        const char* name = nullptr;
        g_variant_get(names, "(as)", &iter);
        while (g_variant_iter_next(iter, "&s", &name))
            present = present || g_strcmp0(name, service) == 0;
        g_variant_iter_free(iter);
        g_variant_unref(names);
    }
    return present;
}

PackageKitInstall::PackageKitInstall(GDBusConnection* bus, std::vector<InstallStep> steps, std::string packagePath,
                                     PackageKitOptions options, Report report, std::function<void()> finished)
    : bus_(G_DBUS_CONNECTION(g_object_ref(bus)))
    , cancellable_(g_cancellable_new())
    , steps_(std::move(steps))
    , packagePath_(std::move(packagePath))
    , options_(std::move(options))
    , report_(std::move(report))
    , finished_(std::move(finished))
{
    // The daemon's name leaves the bus when it ends (killed, crashed, or idle between transactions).
    nameWatch_ = g_dbus_connection_signal_subscribe(bus_, "org.freedesktop.DBus", "org.freedesktop.DBus", "NameOwnerChanged",
                                                    "/org/freedesktop/DBus", service, G_DBUS_SIGNAL_FLAGS_NONE, nameThunk, this,
                                                    nullptr);
}

PackageKitInstall::~PackageKitInstall()
{
    g_cancellable_cancel(cancellable_);
    unsubscribe();
    if (nameWatch_)
        g_dbus_connection_signal_unsubscribe(bus_, nameWatch_);
    for (const unsigned source : {retrySource_, queueSource_, letGoSource_})
        if (source)
            g_source_remove(source);
    if (parameters_)
        g_variant_unref(parameters_);
    g_object_unref(cancellable_);
    g_object_unref(bus_);
}

void PackageKitInstall::start()
{
    report_({SetupEvent::Begin, 0, int(steps_.size()), 0, {}});
    // The daemon's repair unpacks a package left half installed again from the archive: without the
    // package lists it finds none ("needs to be reinstalled, but I can't find an archive for it"), so
    // they are read first then.
    if (options_.refreshFirst)
        plan_.push_back(updateStep);
    if (options_.repairFirst)
        plan_.push_back(repairStep);
    for (size_t i = 0; i < steps_.size(); ++i)
        plan_.push_back(int(i));
    nextStep();
}

// The next step of the list, or the end once each has run.
void PackageKitInstall::nextStep()
{
    if (planned_ < plan_.size()) {
        beginStep(plan_[planned_++]);
        return;
    }
    report_({SetupEvent::Done, 0, 0, 0, {}});
    end();
}

void PackageKitInstall::beginStep(int step)
{
    step_ = step;
    report_({SetupEvent::Step, step, 0, 0, {}});
    if (step == repairStep) {
        transaction(Phase::Repair, g_variant_new("(t)", guint64(0)));
        return;
    }
    if (step == updateStep) {
        transaction(Phase::Refresh, g_variant_new("(b)", FALSE));
        return;
    }
    const InstallStep& s = steps_[size_t(step)];
    if (!s.packageFile.empty()) {
        const char* files[] = {packagePath_.c_str(), nullptr};
        transaction(Phase::InstallFile, g_variant_new("(t^as)", guint64(0), files));
        return;
    }
    std::vector<const char*> names;
    for (const std::string& p : s.packages)
        names.push_back(p.c_str());
    names.push_back(nullptr);
    resolved_.clear();
    transaction(Phase::Resolve, g_variant_new("(t^as)", notInstalled | newest | thisArch, names.data()));
}

void PackageKitInstall::transaction(Phase phase, GVariant* parameters)
{
    if (parameters_)
        g_variant_unref(parameters_);
    parameters_ = g_variant_ref_sink(parameters);
    phase_ = phase;
    lockWaitBegan_.reset();
    lockHolder_.clear();
    waitedForAnother_ = false;
    lostFileRetried_ = false;
    tryTransaction();
}

void PackageKitInstall::tryTransaction()
{
    // Nothing starts after the learner left a lock wait.
    if (cancelRequested_) {
        stop(SetupEvent::Cancelled, step_);
        return;
    }
    status_ = 0;
    working_ = false;
    tryShown_ = false;
    queueShown_ = false;
    otherHolderSeen_ = false;
    errorCode_ = 0;
    errorDetails_.clear();
    tryBegan_ = Clock::now();
    inTransaction_ = true;
    g_dbus_connection_call(bus_, service, "/org/freedesktop/PackageKit", service, "CreateTransaction", nullptr,
                           G_VARIANT_TYPE("(o)"), G_DBUS_CALL_FLAGS_NONE, -1, cancellable_, createdThunk, this);
}

void PackageKitInstall::createdThunk(GObject* source, GAsyncResult* result, void* self)
{
    GError* error = nullptr;
    GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &error);
    if (!reply) {
        auto* install = static_cast<PackageKitInstall*>(self);
        if (!g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED) && !install->ended_) {
            install->inTransaction_ = false;
            install->fail(error->code, std::string("PackageKit: ") + error->message);
        }
        g_error_free(error);
        return;
    }
    const char* path = nullptr;
    g_variant_get(reply, "(&o)", &path);
    static_cast<PackageKitInstall*>(self)->onCreated(path);
    g_variant_unref(reply);
}

void PackageKitInstall::onCreated(const std::string& path)
{
    // The learner left the wait while the transaction was being made.
    if (cancelRequested_) {
        stop(SetupEvent::Cancelled, step_);
        return;
    }
    transactionPath_ = path;
    subscription_ = g_dbus_connection_signal_subscribe(bus_, service, nullptr, nullptr, path.c_str(), nullptr,
                                                       G_DBUS_SIGNAL_FLAGS_NONE, signalThunk, this, nullptr);
    const char* method = phase_ == Phase::Repair        ? "RepairSystem"
                         : phase_ == Phase::Refresh     ? "RefreshCache"
                         : phase_ == Phase::InstallFile ? "InstallFiles"
                         : phase_ == Phase::Resolve     ? "Resolve"
                                                        : "InstallPackages";
    g_dbus_connection_call(bus_, service, path.c_str(), transactionInterface, method, parameters_, nullptr,
                           G_DBUS_CALL_FLAGS_ALLOW_INTERACTIVE_AUTHORIZATION, -1, cancellable_, calledThunk, this);
    if (queueSource_)
        g_source_remove(queueSource_);
    queueSource_ = g_timeout_add(unsigned(queueLookMs), queueThunk, this);
}

gboolean PackageKitInstall::queueThunk(void* self)
{
    auto* install = static_cast<PackageKitInstall*>(self);
    install->queueSource_ = 0;
    install->lookAtTheQueue();
    return G_SOURCE_REMOVE;
}

// The daemon runs one transaction at a time: one asked for while another runs (a second LumoraSetup's,
// a software centre's) waits in its queue, saying nothing more than that it waits. Without a word the
// window would show the step at 0 % and no output: it says what it waits for, naming the other
// installer when one runs.
void PackageKitInstall::lookAtTheQueue()
{
    if (ended_ || !inTransaction_ || transactionPath_.empty() || queueShown_ || working_ || tryShown_
        || (status_ != 0 && status_ != statusWaitingInQueue))
        return;
    queueShown_ = true;
    report_({SetupEvent::Queued, step_, 0, 0, options_.otherSetupRuns && options_.otherSetupRuns() ? std::string(otherSetupName) : std::string()});
}

void PackageKitInstall::calledThunk(GObject* source, GAsyncResult* result, void* self)
{
    if (const std::optional<CallFailure> failure = callFailure(source, result)) {
        auto* install = static_cast<PackageKitInstall*>(self);
        if (install->ended_)
            return;
        install->unsubscribe();
        install->inTransaction_ = false;
        // The daemon refuses a file it cannot take as a package ("NoSuchFile: File … is not found or
        // unsupported", also for one that is there): apt says what is wrong with it.
        if (install->phase_ == Phase::InstallFile && failure->name == transactionInterface + std::string(".NoSuchFile")) {
            install->errorCode_ = 0;
            install->errorDetails_ = failure->message;
            for (const std::string& line : errorLines(failure->message))
                install->report_({SetupEvent::Output, install->step_, 0, 0, line});
            install->askAptWhy();
            return;
        }
        install->fail(failure->code, failure->message);
    }
}

void PackageKitInstall::cancel()
{
    cancelRequested_ = true;
    // Between two tries: the next one stops at once (from the main loop, as a cancelled transaction's end).
    if (retrySource_) {
        g_source_remove(retrySource_);
        retrySource_ = g_idle_add(retryThunk, this);
        return;
    }
    if (lockWaitBegan_ && !transactionPath_.empty())
        g_dbus_connection_call(bus_, service, transactionPath_.c_str(), transactionInterface, "Cancel", nullptr, nullptr,
                               G_DBUS_CALL_FLAGS_NONE, -1, cancellable_, cancelledThunk, this);
}

void PackageKitInstall::cancelledThunk(GObject* source, GAsyncResult* result, void* self)
{
    GError* error = nullptr;
    GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &error);
    if (reply)
        g_variant_unref(reply);
    // Cancelled as this installer went away: nothing of it is left.
    if (error && g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED)) {
        g_error_free(error);
        return;
    }
    auto* install = static_cast<PackageKitInstall*>(self);
    if (error && install->ended_) {
        g_error_free(error);
        return;
    }
    if (error) {
        // Too late to cancel: the transaction ends as it would have, and nothing starts after it.
        install->report_({SetupEvent::Output, install->step_, 0, 0, std::string("PackageKit: ") + error->message});
        g_error_free(error);
        return;
    }
    // The daemon took the cancel while it waited for the lock: it installs nothing of this transaction
    // now, but ends it only once its own wait is over (some seconds). The wait is left at once.
    if (!install->ended_ && install->lockWaitBegan_ && !install->transactionPath_.empty()) {
        install->unsubscribe();
        install->transactionPath_.clear();
        install->inTransaction_ = false;
        install->stop(SetupEvent::Cancelled, install->step_);
    }
}

void PackageKitInstall::signalThunk(GDBusConnection*, const char*, const char*, const char*, const char* name,
                                    GVariant* parameters, void* self)
{
    static_cast<PackageKitInstall*>(self)->onSignal(name, parameters);
}

void PackageKitInstall::onSignal(const char* name, GVariant* parameters)
{
    if (ended_)
        return;
    const std::string signal = name;
    if (signal == "Package" && g_variant_is_of_type(parameters, G_VARIANT_TYPE("(uss)"))) {
        unsigned info = 0;
        const char* id = nullptr;
        g_variant_get(parameters, "(u&s&s)", &info, &id, nullptr);
        if (phase_ == Phase::Resolve) {
            if (info != 1)
                resolved_.emplace_back(id);
            return;
        }
        report_({SetupEvent::Output, step_, 0, 0, std::string(infoWord(info)) + ' ' + packageIdText(id)});
    } else if (signal == "ErrorCode" && g_variant_is_of_type(parameters, G_VARIANT_TYPE("(us)"))) {
        unsigned code = 0;
        const char* details = nullptr;
        g_variant_get(parameters, "(u&s)", &code, &details);
        errorCode_ = int(code);
        errorDetails_ = details;
        // The learner's own cancel is no error to show, nor a failure tried again: the wait says why.
        if (!(cancelRequested_ && code == errorCancelled) && retryAfterFailure() == Retry::None) {
            for (const std::string& line : errorLines(details))
                report_({SetupEvent::Output, step_, 0, 0, line});
        }
    } else if (signal == "Destroy") {
        // The daemon dropped the transaction before it finished.
        daemonGone();
    } else if (signal == "Finished" && g_variant_is_of_type(parameters, G_VARIANT_TYPE("(uu)"))) {
        unsigned exitValue = 0, runtime = 0;
        g_variant_get(parameters, "(uu)", &exitValue, &runtime);
        onFinished(exitValue);
    } else if (signal == "PropertiesChanged" && g_variant_is_of_type(parameters, G_VARIANT_TYPE("(sa{sv}as)"))) {
        GVariant* changed = g_variant_get_child_value(parameters, 1);
        unsigned value = 0;
        if (g_variant_lookup(changed, "Status", "u", &value))
            onStatus(value);
        if (g_variant_lookup(changed, "Percentage", "u", &value) && value != percentageUnknown && working_)
            report_({SetupEvent::Progress, step_, 0, workFraction(value), {}});
        g_variant_unref(changed);
    }
}

void PackageKitInstall::onStatus(unsigned status)
{
    status_ = status;
    // Out of the queue: the step's own line again.
    if (queueShown_ && status != 0 && status != statusWaitingInQueue) {
        queueShown_ = false;
        report_({SetupEvent::Step, step_, 0, 0, {}});
    }
    working_ = working_ || isWorkStatus(status);
    if (status == statusWaitingForLock) {
        if (!tryShown_)
            lockTry();
    } else if (lockWaitBegan_ && !withoutTheLock(status)) {
        // The daemon has the lock: the wait is over (and can no longer be left) before the work's first count.
        lockWaitBegan_.reset();
        report_({SetupEvent::Step, step_, 0, 0, {}});
        report_({SetupEvent::Progress, step_, 0, 0.0, {}});
    }
}

// The daemon counts its download and its installation each from 0: they share the step as apt's status
// lines share it on the other routes. Reading the lists is the whole of the update.
double PackageKitInstall::workFraction(unsigned percentage) const
{
    const double percent = std::min(percentage, 100u);
    if (phase_ == Phase::Refresh)
        return percent / 100.0;
    return stepFraction({isDownloadStatus(status_) ? AptStatus::Download : AptStatus::Install, percent, {}, {}});
}

// A transaction that found the lock held is one try of the wait, shown once however often the daemon
// tries within it; the lock table names the holder at once (the daemon's words only when it gives up).
// While the table shows the daemon itself holding the lock (looking at the package file), it waits for
// no other program.
void PackageKitInstall::lockTry()
{
    const AptLockLook look = options_.lookAtLock(phase_ == Phase::Refresh);
    // The daemon says it waits for the lock whenever apt does not open its cache: also when nothing
    // holds the lock (dpkg was interrupted, and apt refuses). No other program is waited for then.
    if (look.state == AptLockLook::Free || (look.state == AptLockLook::Held && !heldByAnother(look)))
        return;
    tryShown_ = true;
    if (!look.holder.empty())
        otherHolderSeen_ = waitedForAnother_ = true;
    if (!lockWaitBegan_)
        lockWaitBegan_ = tryBegan_;
    noteHolder(look.holder);
    showLockTry();
}

void PackageKitInstall::noteHolder(const std::string& holder)
{
    if (!holder.empty() && holder != daemonProcess)
        lockHolder_ = holder;
}

// A wait is a try of its own: the window's output of the try starts at its Step. The window counts the
// wait down from here, also while the daemon waits within its transaction.
void PackageKitInstall::showLockTry()
{
    report_({SetupEvent::Step, step_, 0, 0, {}});
    const bool unlimited = waitsWithoutLimit(lockHolder_);
    report_({SetupEvent::LockWait, step_, unlimited ? -1 : options_.lockWait.secondsLeft(msSince(*lockWaitBegan_)), 0, lockHolder_});
}

// The wait has lasted its limit: it ends, with who held the lock, and nothing starts after it. Another
// LumoraSetup is waited for as long as it installs: the limit counts from the last try that found it.
bool PackageKitInstall::lockWaitRanOut()
{
    if (waitsWithoutLimit(lockHolder_))
        lockWaitBegan_ = Clock::now();
    if (!options_.lockWait.over(msSince(*lockWaitBegan_)))
        return false;
    report_({SetupEvent::LockTimeout, step_, options_.lockWait.limitSeconds(), 0, lockHolder_});
    end();
    return true;
}

// A failure is tried again when another program held apt's lock: the lock table named it while the
// transaction waited, or the daemon says so in apt's words (its error numbers alone do not tell: it
// gives cannot-get-lock for whatever kept it from opening apt's cache). Debian 12's daemon also forgets
// the package file once it had to wait for another program within a transaction, and then cannot find
// it ("Could not find package(s)") when it gets the lock: the next transaction, made with the lock free,
// finds it, so that failure after such a wait is tried again once. Any other failure ends the step.
PackageKitInstall::Retry PackageKitInstall::retryAfterFailure() const
{
    if (phase_ == Phase::InstallFile && errorCode_ == int(errorPackageNotFound))
        return tryShown_ && waitedForAnother_ && !lostFileRetried_ ? Retry::LostFile : Retry::None;
    const std::vector<std::string> words = splitLines(errorDetails_);
    if (otherHolderSeen_ || (saysLockHeld(words) && lockHolder(words) != daemonProcess))
        return Retry::Lock;
    return Retry::None;
}

// The daemon gave up on the lock (its own wait is short): the next try comes retryMs after this one
// began at the latest, until the wait's limit.
void PackageKitInstall::tryAgainAfterTheLock()
{
    if (lockHolder_.empty())
        noteHolder(aptLockHolder(splitLines(errorDetails_)));
    if (!lockWaitBegan_)
        lockWaitBegan_ = tryBegan_;
    if (cancelRequested_) {
        stop(SetupEvent::Cancelled, step_);
        return;
    }
    if (lockWaitRanOut())
        return;
    if (!tryShown_)
        lockTry();
    retrySource_ = g_timeout_add(unsigned(std::max(options_.lockWait.retryMs - msSince(tryBegan_), 0LL)), retryThunk, this);
}

gboolean PackageKitInstall::retryThunk(void* self)
{
    auto* install = static_cast<PackageKitInstall*>(self);
    install->retrySource_ = 0;
    install->nextTry();
    return G_SOURCE_REMOVE;
}

// While the lock table shows the lock still held, a try only looks: each transaction asks for the
// administrator's password anew (installing a package file is never authorised for a while), for
// nothing. Once the lock looks free, or cannot be looked at, the transaction is made again.
void PackageKitInstall::nextTry()
{
    if (cancelRequested_) {
        stop(SetupEvent::Cancelled, step_);
        return;
    }
    const AptLockLook look = options_.lookAtLock(phase_ == Phase::Refresh);
    if (!heldByAnother(look)) {
        tryTransaction();
        return;
    }
    noteHolder(look.holder);
    if (lockWaitRanOut())
        return;
    showLockTry();
    retrySource_ = g_timeout_add(unsigned(options_.lockWait.retryMs), retryThunk, this);
}

void PackageKitInstall::nameThunk(GDBusConnection*, const char*, const char*, const char*, const char*, GVariant* parameters,
                                  void* self)
{
    const char* newOwner = nullptr;
    if (!g_variant_is_of_type(parameters, G_VARIANT_TYPE("(sss)")))
        return;
    g_variant_get(parameters, "(&s&s&s)", nullptr, nullptr, &newOwner);
    if (*newOwner == '\0')
        static_cast<PackageKitInstall*>(self)->daemonGone();
}

// The daemon left the bus (or dropped the transaction) while a transaction of a step was under way: the
// step stops there, as it does when the helper or apt is killed on the other routes. Between two
// transactions the daemon may end by itself; the next one starts it again.
void PackageKitInstall::daemonGone()
{
    if (ended_ || !inTransaction_)
        return;
    unsubscribe();
    transactionPath_.clear();
    inTransaction_ = false;
    stop(SetupEvent::StepKilled, step_);
}

void PackageKitInstall::onFinished(unsigned exitValue)
{
    unsubscribe();
    transactionPath_.clear();
    inTransaction_ = false;
    if (exitValue == exitCancelled && cancelRequested_) {
        stop(SetupEvent::Cancelled, step_);
        return;
    }
    if (exitValue != exitSuccess && errorCode_ == int(errorNotAuthorized)) {
        stop(SetupEvent::Refused, step_, errorDetails_);
        return;
    }
    if (const Retry retry = exitValue == exitSuccess ? Retry::None : retryAfterFailure(); retry != Retry::None) {
        waitedForAnother_ = true;
        lostFileRetried_ = lostFileRetried_ || retry == Retry::LostFile;
        tryAgainAfterTheLock();
        return;
    }
    if (exitValue != exitSuccess && repairAfterFailure(exitValue))
        return;
    if (exitValue != exitSuccess && phase_ == Phase::InstallFile
        && (errorCode_ == int(errorPackageNotFound) || errorCode_ == int(errorFileNotFound))) {
        askAptWhy();
        return;
    }
    if (exitValue != exitSuccess) {
        fail(failureCode(exitValue), failureReason(exitValue));
        return;
    }
    // The daemon's repair finishes only what apt sees in dpkg's status file: it reads no journal, and
    // says it succeeded when it found nothing to do. It is done only when dpkg's record shows nothing left.
    if (phase_ == Phase::Repair && options_.dpkgLeftWork && options_.dpkgLeftWork()) {
        stop(SetupEvent::WorkLeft, step_);
        return;
    }
    if (phase_ == Phase::Resolve) {
        if (resolved_.empty()) {
            report_({SetupEvent::Output, step_, 0, 0, joined(steps_[size_t(step_)].packages, " ") + ": already installed"});
            stepDone();
            return;
        }
        std::vector<const char*> ids;
        for (const std::string& id : resolved_)
            ids.push_back(id.c_str());
        ids.push_back(nullptr);
        transaction(Phase::InstallPackages, g_variant_new("(t^as)", onlyTrusted, ids.data()));
        return;
    }
    stepDone();
}

// A step of the installation that failed where dpkg left work unfinished (a package's script failed,
// dpkg was stopped: the daemon then says that dpkg was interrupted) is tried once more after the daemon
// repaired the system: the repair and the step come next. A failed refresh or repair is not repaired:
// what keeps apt from them keeps the repair from its work too.
bool PackageKitInstall::repairAfterFailure(unsigned exitValue)
{
    if (repaired_ || step_ < 0)
        return false;
    if (!saysDpkgInterrupted(splitLines(errorDetails_)) && !(options_.dpkgLeftWork && options_.dpkgLeftWork()))
        return false;
    repaired_ = true;
    plan_.insert(plan_.begin() + std::ptrdiff_t(planned_), {repairStep, step_});
    // The try's failure is told first, whatever the repair then does.
    report_({SetupEvent::StepEnd, step_, failureCode(exitValue), 0, failureReason(exitValue)});
    nextStep();
    return true;
}

// A failed transaction's error number (never 0) and the daemon's words for it.
int PackageKitInstall::failureCode(unsigned exitValue) const
{
    const int code = errorCode_ ? errorCode_ : int(exitValue);
    return code == 0 ? 1 : code;
}

std::string PackageKitInstall::failureReason(unsigned exitValue) const
{
    return errorDetails_.empty() ? "PackageKit: exit " + std::to_string(exitValue) : errorDetails_;
}

void PackageKitInstall::stepDone()
{
    report_({SetupEvent::StepEnd, step_, 0, 0, {}});
    nextStep();
}

void PackageKitInstall::fail(int code, const std::string& reason)
{
    report_({SetupEvent::StepEnd, step_, code == 0 ? 1 : code, 0, reason});
    end();
}

// The daemon does not say why it found no package in the file (Debian 12's says "Could not find
// package(s)" for a damaged one): apt, asked to simulate installing the file (which needs no rights and
// reads it whole), says why, as it does on the other routes.
void PackageKitInstall::askAptWhy()
{
    GSubprocessLauncher* launcher =
        g_subprocess_launcher_new(GSubprocessFlags(G_SUBPROCESS_FLAGS_STDOUT_PIPE | G_SUBPROCESS_FLAGS_STDERR_MERGE));
    const char* environment[] = {"LC_ALL=C.UTF-8", "DEBIAN_FRONTEND=noninteractive", "PATH=/usr/sbin:/usr/bin:/sbin:/bin", nullptr};
    g_subprocess_launcher_set_environ(launcher, const_cast<char**>(environment));
    const char* argv[] = {options_.aptGet.c_str(), "-s", "install", packagePath_.c_str(), nullptr};
    GSubprocess* apt = g_subprocess_launcher_spawnv(launcher, argv, nullptr);
    g_object_unref(launcher);
    if (!apt) {
        failWithAptsReason({});
        return;
    }
    g_subprocess_communicate_async(apt, nullptr, cancellable_, aptAnsweredThunk, this);
}

void PackageKitInstall::aptAnsweredThunk(GObject* source, GAsyncResult* result, void* self)
{
    GBytes* output = nullptr;
    GError* error = nullptr;
    const bool answered = g_subprocess_communicate_finish(G_SUBPROCESS(source), result, &output, nullptr, &error);
    // Cancelled as this installer went away: nothing of it is left to report to.
    if (answered || !g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED)) {
        std::string text;
        if (answered && output && !g_subprocess_get_successful(G_SUBPROCESS(source))) {
            gsize size = 0;
            const auto* bytes = static_cast<const char*>(g_bytes_get_data(output, &size));
            text.assign(bytes ? bytes : "", size);
        }
        static_cast<PackageKitInstall*>(self)->failWithAptsReason(text);
    }
    if (output)
        g_bytes_unref(output);
    if (error)
        g_error_free(error);
    g_object_unref(source);
}

void PackageKitInstall::failWithAptsReason(const std::string& aptOutput)
{
    const std::vector<std::string> lines = splitLines(aptOutput);
    const std::string reason = lines.empty() ? std::string() : aptReason(lines);
    for (const std::string& line : splitLines(reason))
        report_({SetupEvent::Output, step_, 0, 0, line});
    fail(errorCode_, reason.empty() ? errorDetails_ : errorDetails_ + '\n' + reason);
}

void PackageKitInstall::stop(SetupEvent::Kind kind, int step, const std::string& text)
{
    report_({kind, step, 0, 0, text});
    end();
}

void PackageKitInstall::letGo(int limitMs, std::function<void(LetGo)> done)
{
    const AptLockLook look = options_.lookAtLock(false);
    if (look.state != AptLockLook::Held || look.holder != daemonProcess) {
        done(LetGo::NotHeld);
        return;
    }
    letGoDone_ = std::move(done);
    letGoBegan_ = Clock::now();
    letGoLimitMs_ = limitMs;
    askToQuit();
    letGoSource_ = g_timeout_add(100, letGoThunk, this);
}

// The daemon ends at once when no transaction is left, else as soon as the last one has gone; it
// answers nothing worth reading.
void PackageKitInstall::askToQuit()
{
    lastQuitAsk_ = Clock::now();
    g_dbus_connection_call(bus_, service, "/org/freedesktop/PackageKit", service, "SuggestDaemonQuit", nullptr, nullptr,
                           G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr, nullptr);
}

gboolean PackageKitInstall::letGoThunk(void* self)
{
    auto* install = static_cast<PackageKitInstall*>(self);
    const AptLockLook look = install->options_.lookAtLock(false);
    const bool held = look.state == AptLockLook::Held && look.holder == daemonProcess;
    if (held && msSince(install->letGoBegan_) < install->letGoLimitMs_) {
        if (msSince(install->lastQuitAsk_) >= 1000)
            install->askToQuit();
        return G_SOURCE_CONTINUE;
    }
    install->letGoSource_ = 0;
    std::exchange(install->letGoDone_, {})(held ? LetGo::StillHeld : LetGo::Freed);
    return G_SOURCE_REMOVE;
}

// After the last event: no countdown follows it.
void PackageKitInstall::end()
{
    ended_ = true;
    finished_();
}

void PackageKitInstall::unsubscribe()
{
    if (subscription_)
        g_dbus_connection_signal_unsubscribe(bus_, std::exchange(subscription_, 0));
}
