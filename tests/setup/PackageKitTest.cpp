// Without pkexec, PackageKit's daemon installs: a stand-in PackageKit on a private bus records the
// transactions LumoraSetup asks for and answers with the signals the daemon sends.
#include "SetupFixture.h"

#include "setup/AptOutput.h"
#include "setup/SetupMessages.h"

#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>

namespace {

bool has(const std::vector<std::string>& texts, const std::string& text)
{
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

constexpr const char* managerXml =
    "<node><interface name='org.freedesktop.PackageKit'>"
    "<method name='CreateTransaction'><arg type='o' direction='out'/></method>"
    "<method name='SuggestDaemonQuit'/>"
    "</interface></node>";
constexpr const char* transactionXml =
    "<node><interface name='org.freedesktop.PackageKit.Transaction'>"
    "<method name='InstallFiles'><arg type='t' direction='in'/><arg type='as' direction='in'/></method>"
    "<method name='InstallPackages'><arg type='t' direction='in'/><arg type='as' direction='in'/></method>"
    "<method name='Resolve'><arg type='t' direction='in'/><arg type='as' direction='in'/></method>"
    "<method name='RefreshCache'><arg type='b' direction='in'/></method>"
    "<method name='RepairSystem'><arg type='t' direction='in'/></method>"
    "<method name='Cancel'/>"
    "</interface></node>";

// A private message bus with a stand-in PackageKit on it.
class FakePackageKit {
public:
    explicit FakePackageKit(const QString& folder)
    {
        const std::string socket = (folder + QStringLiteral("/bus")).toStdString();
        address = "unix:path=" + socket;
        socketPath = socket;
        const std::string config = (folder + QStringLiteral("/bus.conf")).toStdString();
        writeConfig(config, socket);
        const char* argv[] = {"dbus-daemon", "--nofork", "--config-file", config.c_str(), nullptr};
        GError* error = nullptr;
        if (!g_spawn_async(nullptr, const_cast<char**>(argv), nullptr, G_SPAWN_SEARCH_PATH, nullptr, nullptr, &daemon, &error)) {
            g_error_free(error);
            return;
        }
        for (int i = 0; i < 200 && !service; ++i) {
            service = g_dbus_connection_new_for_address_sync(
                address.c_str(),
                GDBusConnectionFlags(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT | G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
                nullptr, nullptr, nullptr);
            if (!service)
                g_usleep(20000);
        }
        if (!service)
            return;
        GVariant* owned = g_dbus_connection_call_sync(service, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                                      "RequestName", g_variant_new("(su)", "org.freedesktop.PackageKit", 4u),
                                                      nullptr, G_DBUS_CALL_FLAGS_NONE, 3000, nullptr, nullptr);
        if (owned)
            g_variant_unref(owned);
        manager = g_dbus_node_info_new_for_xml(managerXml, nullptr);
        transaction = g_dbus_node_info_new_for_xml(transactionXml, nullptr);
        static const GDBusInterfaceVTable vtable{managerCall, nullptr, nullptr, {}};
        g_dbus_connection_register_object(service, "/org/freedesktop/PackageKit", manager->interfaces[0], &vtable, this, nullptr, nullptr);
    }
    ~FakePackageKit()
    {
        if (service) {
            g_dbus_connection_close_sync(service, nullptr, nullptr);
            g_object_unref(service);
        }
        if (manager)
            g_dbus_node_info_unref(manager);
        if (transaction)
            g_dbus_node_info_unref(transaction);
        if (daemon) {
            kill(daemon, SIGTERM);
            // The bus removes its socket as it ends: the test's folder is removed only after that.
            for (int i = 0; i < 200 && QFileInfo::exists(QString::fromStdString(socketPath)); ++i)
                g_usleep(10000);
        }
    }
    bool ready() const { return service != nullptr; }
    // The held InstallFiles gets the lock, then installs its file and ends.
    void takeLock() { lockTaken(held); }
    void installHeld() { installFile(held); }

    std::string address;
    std::string socketPath;
    std::set<std::string> installed;  // package names Resolve reports installed
    std::string failing;               // a method that fails with the error below
    int failingTimes = -1;             // how many times it fails (-1: every time)
    std::function<void()> failingDoes = [] {};  // what its failure leaves on the system
    unsigned errorCode = 13;           // dep-resolution-failed
    std::string errorDetails;
    int failingPackages = 0;           // packages the failing method reports before its error
    int failingWaits = 0;              // and the times it says it waits for the lock before them
    // What InstallFiles reports, in order: its download's count, then its installation's.
    std::vector<unsigned> downloadPercentages;
    std::vector<unsigned> installPercentages{50};
    bool holdLock = false;             // InstallFiles waits for the lock until it is cancelled
    bool tooLateToCancel = false;      // Cancel fails: the held InstallFiles gets the lock and installs
    // Another program holds apt's lock through the first lockFailures transactions of lockedMethod:
    // each tries daemonTries times (waiting between, as the daemon does) and fails with the daemon's
    // error; 0 tries: it fails at once, as on the lists' lock.
    std::string lockedMethod = "InstallFiles";
    int lockFailures = 0;
    int daemonTries = 3;
    unsigned lockError = 26;           // cannot-get-lock
    // The lock is let go while the next InstallFiles waits for it: as Debian 12's daemon does, it has
    // forgotten the package file by then and cannot find it.
    bool releasedWhileWaiting = false;
    std::string lockDetails = "E: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 4242 (apt-get)\n"
                              "E: Unable to acquire the dpkg frontend lock (/var/lib/dpkg/lock-frontend), is another process using it?\n";
    bool noSuchFile = false;           // InstallFiles is refused as the daemon refuses a file it cannot take
    bool slowCancel = false;           // Cancel is taken, but the transaction ends only later (not in the test)
    std::vector<std::string> calls;    // "Method flags arg arg ...", each through normalize
    std::function<std::string(std::string)> normalize = [](std::string call) { return call; };
    std::map<std::string, std::string> filesHanded;  // each InstallFiles path, and what the file held then
    std::vector<std::string> installedFiles;         // what each InstallFiles installed, read as it installs
    std::function<void()> repairs = [] {};           // what RepairSystem does to the system
    // The daemon goes away in the middle of this method's transaction (killed), after what vanishing
    // does to the system; or, with dropsTransaction, drops the transaction without finishing it.
    std::string vanishOn;
    std::function<void()> vanishing = [] {};
    bool dropsTransaction = false;
    bool restsAfterLockFailure = false;  // the daemon leaves the bus after a lock failure, then is started again
    bool repairFails = false;                        // RepairSystem fails instead, with the details below
    std::string repairDetails;
    int quitAsked = 0;                               // SuggestDaemonQuit calls
    // InstallFiles waits in the daemon's queue (behind another's transaction) this long, then installs.
    int queuedMs = 0;
    // apt's words when it will not open its cache on the system as it is now ("" when it opens it): every
    // transaction then fails with them, as the daemon's apt refuses them all.
    std::function<std::string()> aptRefuses = [] { return std::string(); };

private:
    static void writeConfig(const std::string& path, const std::string& socket)
    {
        writeText(path, "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\" "
                                "\"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                                "<busconfig><type>session</type><listen>unix:path=" + socket + "</listen>"
                                "<auth>EXTERNAL</auth><policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
                                "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n");
    }
    static void writeText(const std::string& path, const std::string& text)
    {
        QFile file(QString::fromStdString(path));
        if (file.open(QIODevice::WriteOnly))
            file.write(text.data(), qint64(text.size()));
    }

    void report(const std::string& path, const char* interface, const char* name, GVariant* parameters)
    {
        g_dbus_connection_emit_signal(service, nullptr, path.c_str(), interface, name, parameters, nullptr);
    }
    void property(const std::string& path, const char* name, unsigned value)
    {
        GVariantBuilder changed;
        g_variant_builder_init(&changed, G_VARIANT_TYPE("a{sv}"));
        g_variant_builder_add(&changed, "{sv}", name, g_variant_new_uint32(value));
        report(path, "org.freedesktop.DBus.Properties", "PropertiesChanged",
             g_variant_new("(sa{sv}as)", "org.freedesktop.PackageKit.Transaction", &changed, nullptr));
    }
    void package(const std::string& path, unsigned info, const std::string& id)
    {
        report(path, "org.freedesktop.PackageKit.Transaction", "Package", g_variant_new("(uss)", info, id.c_str(), ""));
    }
    // A transaction's start: the rights, the queue, the setting up.
    void starting(const std::string& path)
    {
        for (const unsigned status : {31u, 1u, 2u})
            property(path, "Status", status);
    }
    void finished(const std::string& path, unsigned exitValue)
    {
        property(path, "Status", 18);
        report(path, "org.freedesktop.PackageKit.Transaction", "Finished", g_variant_new("(uu)", exitValue, 10u));
    }
    void lockTaken(const std::string& path)
    {
        property(path, "Status", 27);  // loading the cache, counted on its own
        property(path, "Percentage", 93);
        property(path, "Status", 4);  // query: the daemon has the lock
    }
    void installFile(const std::string& path)
    {
        std::ifstream file(fileOf[path], std::ios::binary);
        installedFiles.emplace_back(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        if (!downloadPercentages.empty())
            property(path, "Status", 8);
        for (const unsigned percentage : downloadPercentages)
            property(path, "Percentage", percentage);
        property(path, "Status", 9);
        package(path, 12, "lumora;1.0.0;amd64;local");
        for (const unsigned percentage : installPercentages)
            property(path, "Percentage", percentage);
        finished(path, 1);
    }
    // The lock stays held through the transaction: the daemon's own tries, then its error.
    bool lockStaysHeld(const std::string& path, const std::string& method)
    {
        const bool released = lockFailures == 0 && releasedWhileWaiting && method == "InstallFiles";
        if (method != lockedMethod || (lockFailures == 0 && !released))
            return false;
        for (int i = 0; i < daemonTries; ++i) {
            property(path, "Status", 27);
            property(path, "Status", 30);
        }
        property(path, "Status", 27);
        if (released) {
            releasedWhileWaiting = false;
            property(path, "Status", 4);
            report(path, "org.freedesktop.PackageKit.Transaction", "ErrorCode", g_variant_new("(us)", 8u, "Could not find package(s)"));
        } else {
            --lockFailures;
            report(path, "org.freedesktop.PackageKit.Transaction", "ErrorCode", g_variant_new("(us)", lockError, lockDetails.c_str()));
        }
        finished(path, 2);
        if (restsAfterLockFailure) {
            // Idle between two transactions, the daemon ends; the next call starts it again.
            for (const char* method : {"ReleaseName", "RequestName"}) {
                GVariant* parameters = method == std::string("ReleaseName") ? g_variant_new("(s)", "org.freedesktop.PackageKit")
                                                                           : g_variant_new("(su)", "org.freedesktop.PackageKit", 4u);
                GVariant* reply = g_dbus_connection_call_sync(service, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                              "org.freedesktop.DBus", method, parameters, nullptr,
                                                              G_DBUS_CALL_FLAGS_NONE, 3000, nullptr, nullptr);
                if (reply)
                    g_variant_unref(reply);
            }
        }
        return true;
    }

    static void managerCall(GDBusConnection*, const char*, const char*, const char*, const char* method, GVariant*,
                            GDBusMethodInvocation* invocation, void* data)
    {
        auto* self = static_cast<FakePackageKit*>(data);
        if (method == std::string("SuggestDaemonQuit")) {
            ++self->quitAsked;
            g_dbus_method_invocation_return_value(invocation, nullptr);
            return;
        }
        const std::string path = "/transaction" + std::to_string(++self->transactions);
        static const GDBusInterfaceVTable vtable{transactionCall, nullptr, nullptr, {}};
        g_dbus_connection_register_object(self->service, path.c_str(), self->transaction->interfaces[0], &vtable, self, nullptr, nullptr);
        g_dbus_method_invocation_return_value(invocation, g_variant_new("(o)", path.c_str()));
    }

    static void transactionCall(GDBusConnection*, const char*, const char* path, const char*, const char* method,
                                GVariant* parameters, GDBusMethodInvocation* invocation, void* data)
    {
        auto* self = static_cast<FakePackageKit*>(data);
        const std::string name = method;
        std::string call = name;
        std::vector<std::string> items;
        if (name == "Cancel") {
            self->calls.push_back(call);
            if (self->slowCancel) {
                g_dbus_method_invocation_return_value(invocation, nullptr);
                return;
            }
            if (self->tooLateToCancel) {
                g_dbus_method_invocation_return_dbus_error(invocation, "org.freedesktop.PackageKit.Transaction.CannotCancel",
                                                           "The transaction can no longer be cancelled");
                self->takeLock();
                self->installHeld();
                return;
            }
            g_dbus_method_invocation_return_value(invocation, nullptr);
            self->report(path, "org.freedesktop.PackageKit.Transaction", "ErrorCode",
                         g_variant_new("(us)", 17u, "The task was stopped successfully"));
            self->finished(path, 3);
            return;
        }
        if (name == "RefreshCache") {
            gboolean force = TRUE;
            g_variant_get(parameters, "(b)", &force);
            call += force ? " force" : " no-force";
        } else if (name == "RepairSystem") {
            guint64 flags = 0;
            g_variant_get(parameters, "(t)", &flags);
            call += ' ' + std::to_string(flags);
        } else {
            guint64 flags = 0;
            GVariantIter* iter = nullptr;
            const char* item = nullptr;
            g_variant_get(parameters, "(tas)", &flags, &iter);
            call += ' ' + std::to_string(flags);
            while (g_variant_iter_next(iter, "&s", &item)) {
                items.emplace_back(item);
                call += std::string(" ") + item;
                if (name == "InstallFiles") {
                    std::ifstream file(item, std::ios::binary);
                    self->filesHanded[item] = std::string(std::istreambuf_iterator<char>(file), {});
                    self->fileOf[path] = item;
                }
            }
            g_variant_iter_free(iter);
        }
        self->calls.push_back(self->normalize(call));
        if (name == "InstallFiles" && self->noSuchFile) {
            g_dbus_method_invocation_return_dbus_error(invocation, "org.freedesktop.PackageKit.Transaction.NoSuchFile",
                                                       ("File '" + items.front() + "' is not found or unsupported").c_str());
            return;
        }
        g_dbus_method_invocation_return_value(invocation, nullptr);
        if (name == "InstallFiles" && self->queuedMs > 0) {
            // The rights, then the queue: nothing more until the transaction ahead has ended.
            for (const unsigned status : {31u, 1u})
                self->property(path, "Status", status);
            self->queuedPath = path;
            g_timeout_add(unsigned(self->queuedMs), +[](void* data) -> gboolean {
                auto* fake = static_cast<FakePackageKit*>(data);
                fake->property(fake->queuedPath, "Status", 2);
                fake->lockTaken(fake->queuedPath);
                fake->installFile(fake->queuedPath);
                return G_SOURCE_REMOVE;
            }, self);
            return;
        }
        self->starting(path);
        if (name == self->vanishOn) {
            self->property(path, "Status", 9);
            self->package(path, 12, "libespeak-ng1;1.0;amd64;debian");
            self->vanishing();
            if (self->dropsTransaction) {
                self->report(path, "org.freedesktop.PackageKit.Transaction", "Destroy", nullptr);
                return;
            }
            // Once what it said has gone out: the bus sees the daemon's name go.
            g_timeout_add(50, +[](void* data) -> gboolean {
                auto* fake = static_cast<FakePackageKit*>(data);
                g_dbus_connection_flush_sync(fake->service, nullptr, nullptr);
                g_dbus_connection_close_sync(fake->service, nullptr, nullptr);
                return G_SOURCE_REMOVE;
            }, self);
            return;
        }
        if (self->lockStaysHeld(path, name))
            return;
        if (const std::string refused = self->aptRefuses(); !refused.empty()) {
            self->report(path, "org.freedesktop.PackageKit.Transaction", "ErrorCode", g_variant_new("(us)", 4u, refused.c_str()));
            self->finished(path, 2);
            return;
        }
        if (name == self->failing && self->failingTimes != 0) {
            if (self->failingTimes > 0)
                --self->failingTimes;
            self->failingDoes();
            for (int i = 0; i < self->failingWaits; ++i)
                self->property(path, "Status", 30);
            for (int i = 0; i < self->failingPackages; ++i)
                self->package(path, 12, "part" + std::to_string(i) + ";1.0;amd64;debian");
            self->report(path, "org.freedesktop.PackageKit.Transaction", "ErrorCode",
                       g_variant_new("(us)", self->errorCode, self->errorDetails.c_str()));
            self->finished(path, 2);
            return;
        }
        if (name == "InstallFiles") {
            self->property(path, "Status", 30);  // waiting for the lock
            if (self->holdLock) {
                self->held = path;
                return;
            }
            self->lockTaken(path);
            self->installFile(path);
            return;
        }
        if (name == "Resolve") {
            for (const std::string& p : items) {
                if (!self->installed.count(p))
                    self->package(path, 2, p + ";1.0;amd64;debian");
            }
        } else if (name == "InstallPackages") {
            for (const std::string& id : items)
                self->package(path, 12, id);
        } else if (name == "RefreshCache") {
            self->property(path, "Status", 7);
            for (const unsigned percentage : {50u, 99u})
                self->property(path, "Percentage", percentage);
        } else if (name == "RepairSystem") {
            self->property(path, "Status", 9);
            self->package(path, 12, "libespeak-ng1;1.0;amd64;debian");
            if (self->repairFails) {
                self->report(path, "org.freedesktop.PackageKit.Transaction", "ErrorCode",
                             g_variant_new("(us)", 58u, self->repairDetails.c_str()));
                self->finished(path, 2);
                return;
            }
            self->repairs();
        }
        self->finished(path, 1);
    }

    GPid daemon = 0;
    GDBusConnection* service = nullptr;
    GDBusNodeInfo* manager = nullptr;
    GDBusNodeInfo* transaction = nullptr;
    int transactions = 0;
    std::string held;  // the InstallFiles waiting for the lock
    std::string queuedPath;  // the InstallFiles waiting in the queue
    std::map<std::string, std::string> fileOf;  // each InstallFiles transaction's file
};

class PackageKitRoute : public SetupWindow {
protected:
    void SetUp() override
    {
        SetupWindow::SetUp();
        fake = std::make_unique<FakePackageKit>(dir.path());
        ASSERT_TRUE(fake->ready()) << "dbus-daemon (package dbus-daemon, scripts/ensure-deps.sh)";
        fake->normalize = [this](std::string call) { return normalized(std::move(call)); };
        putPackage();
        // The learner's dpkg --audit, as Debian 12 refuses it where there is something to list.
        dpkgAudits(auditRefused());
        // A package left half installed is unpacked again from the archive: without the package lists
        // apt finds none, and opens its cache for nothing, the lists' refresh and the repair included.
        fake->aptRefuses = [this] {
            const DpkgLeftovers left = unfinishedPackages(dpkgState);
            if (left.halfInstalled.empty() || !packageListsMissing(lists))
                return std::string();
            const std::string& package = left.halfInstalled.front();
            return "E: The package " + package.substr(0, package.find(':'))
                   + " needs to be reinstalled, but I can't find an archive for it.";
        };
    }
    // dpkg's record with these packages unpacked but not configured.
    void leave(const std::vector<std::string>& unconfigured) { writeFile(dpkgState + "/status", dpkgStatus(unconfigured)); }
    SetupSystem withoutPkexec(LockWaitTimes lockWait = {20, 5000})
    {
        SetupSystem s = system(false);
        s.pkexec = bin + "/no-pkexec";
        s.systemBus = fake->address;
        s.lockWait = lockWait;
        s.aptLockLook = [this](bool lists) {
            looks.push_back(lists);
            return lockTable(int(looks.size()));
        };
        return s;
    }
    // Presses 中止 once it shows and runs the window until its steps have ended.
    void leaveTheWait(Form1& form)
    {
        ASSERT_TRUE(startUntilTheButtonShows(form));
        EXPECT_EQ(gtk_window_get_focus(GTK_WINDOW(form.window)), nullptr);  // no caret in the status line
        gtk_button_clicked(GTK_BUTTON(form.Command3));
        ASSERT_TRUE(runUntil([&] { return !form.running(); }));
    }
    std::unique_ptr<FakePackageKit> fake;
    // What the lock table shows at the n-th look (from 1); by default nothing can be seen there.
    std::function<AptLockLook(int n)> lockTable = [](int) { return AptLockLook{}; };
    std::vector<bool> looks;  // the looks, at the lists' lock or at the installing ones
    // not-installed, newest and this architecture; only trusted packages.
    const std::string resolveFilter = std::to_string((1u << 3) | (1u << 16) | (1u << 18));
};

}  // namespace

TEST_F(PackageKitRoute, InstallsThePackageFileAndWhatIsNotYetInstalled)
{
    fake->installed = {"libespeak-ng1", "libmecab2", "mecab-ipadic-utf8"};
    const ScopedSetupSystem scoped(withoutPkexec());
    Form1 form;
    runSetup(form);
    EXPECT_EQ(fake->calls, (std::vector<std::string>{"InstallFiles 0 " + handedPath(),
                                                     "Resolve " + resolveFilter + " libespeak-ng1 espeak-ng-data",
                                                     "InstallPackages 2 espeak-ng-data;1.0;amd64;debian",
                                                     "Resolve " + resolveFilter + " libmecab2 mecab-ipadic-utf8"}));
    EXPECT_EQ(messages, (std::vector<std::string>{std::string(setupQuestion), std::string(setupDone)}));
    EXPECT_EQ(programEnds, 1);
    EXPECT_TRUE(logged().empty());  // neither pkexec nor apt-get
    const std::string shown = output(form);
    EXPECT_NE(shown.find("Installing lumora 1.0.0 (amd64)\n"), std::string::npos) << shown;
    EXPECT_NE(shown.find("Installing espeak-ng-data 1.0 (amd64)\n"), std::string::npos) << shown;
    EXPECT_NE(shown.find("libmecab2 mecab-ipadic-utf8: already installed\n"), std::string::npos) << shown;
    EXPECT_NE(std::find(statusTexts.begin(), statusTexts.end(), lockWaitText("", 5)), statusTexts.end());
    // Installing half of the file is the step's 30 % (its download, none here) and half the rest.
    EXPECT_NE(std::find(progressTexts.begin(), progressTexts.end(), "手順 1/3　21%"), progressTexts.end());
}

TEST_F(PackageKitRoute, MissingListsAreRefreshedFirst)
{
    QDir(QString::fromStdString(lists)).removeRecursively();
    const ScopedSetupSystem scoped(withoutPkexec());
    Form1 form;
    runSetup(form);
    ASSERT_GE(fake->calls.size(), 2u);
    EXPECT_EQ(fake->calls[0], "RefreshCache no-force");
    EXPECT_EQ(fake->calls[1], "InstallFiles 0 " + handedPath());
    EXPECT_EQ(messages.back(), std::string(setupDone));
    // The update adds nothing to the bar: its text shows the bar's figure, not the update's own.
    EXPECT_NE(std::find(progressTexts.begin(), progressTexts.end(), "パッケージ一覧の更新　0%"), progressTexts.end());
    // No apt-get runs on this route: the status names what reads the lists.
    EXPECT_NE(std::find(statusTexts.begin(), statusTexts.end(), "パッケージ一覧の更新（PackageKit）中です…"), statusTexts.end());
    for (const std::string& shown : statusTexts)
        EXPECT_EQ(shown.find("apt-get"), std::string::npos) << shown;
    for (const std::string& shown : progressTexts)
        EXPECT_TRUE(!shown.starts_with("パッケージ一覧の更新") || shown.ends_with("　0%")) << shown;
}

TEST_F(PackageKitRoute, AFailedTransactionNamesTheStepAndTheDaemonsWordsWithoutItsErrorNumber)
{
    fake->failing = "InstallFiles";
    fake->errorDetails = "The following packages have unmet dependencies:\n lumora: Depends: lame but it is not installable";
    const ScopedSetupSystem scoped(withoutPkexec());
    Form1 form;
    runSetup(form);
    EXPECT_EQ(fake->calls, std::vector<std::string>{"InstallFiles 0 " + handedPath()});
    EXPECT_EQ(messages.back(), packageKitFailedMessage(installSequence("Debian GNU/Linux 12"), 0, fake->errorDetails));
    EXPECT_EQ(messages.back().find("終了コード"), std::string::npos);
    EXPECT_EQ(programEnds, 0);
    EXPECT_TRUE(gtk_widget_get_sensitive(form.Command1));
}

TEST_F(PackageKitRoute, ARefusedAuthenticationIsToldAsARefusalWithTheCommand)
{
    fake->failing = "InstallFiles";
    fake->errorCode = 48;  // not-authorized
    fake->errorDetails = "Failed to obtain authentication.";
    const ScopedSetupSystem scoped(withoutPkexec());
    Form1 form;
    runSetup(form);
    const std::vector<InstallStep> steps = installSequence("Debian GNU/Linux 12");
    const std::string message = packageKitRefusedMessage(steps, 0, manualInstall(release, steps, false, true));
    EXPECT_EQ(messages, (std::vector<std::string>{std::string(setupQuestion), message}));
    EXPECT_EQ(message.substr(0, message.find('\n')),
              "管理者の認証が認められなかったため、手順 1/3「英語学習ソフト Lumora」（" + productPackageFileName()
                  + "）のインストールを始められませんでした。");
    EXPECT_NE(message.find("sudo apt install ./" + productPackageFileName()), std::string::npos) << message;
    EXPECT_EQ(message.find("48"), std::string::npos) << message;
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(text(form.Label2[i]).substr(0, std::string("［待機］").size()), "［待機］") << i;
    EXPECT_EQ(text(form.Label1), "インストールを中止しました");
    EXPECT_EQ(gtk_progress_bar_get_text(GTK_PROGRESS_BAR(form.ProgressBar1)), std::string("中止　0%"));
}

TEST_F(PackageKitRoute, TheBarMovesThroughTheDownloadAndTheInstallationAndNeverFalls)
{
    // Each phase counts from 0 again; the cache's count before them is no share of the work.
    fake->downloadPercentages = {0, 40, 100};
    fake->installPercentages = {0, 20, 60, 100};
    const ScopedSetupSystem scoped(withoutPkexec());
    Form1 form;
    runSetup(form);
    EXPECT_EQ(messages.back(), std::string(setupDone));
    EXPECT_TRUE(progressNeverFell());
    // Downloading fills the step's first 30 %, installing the rest: a third of the bar each step.
    for (const char* shown : {"手順 1/3　4%", "手順 1/3　10%", "手順 1/3　14%", "手順 1/3　24%", "手順 1/3　33%"})
        EXPECT_NE(std::find(progressTexts.begin(), progressTexts.end(), shown), progressTexts.end()) << shown;
    EXPECT_EQ(std::find(progressTexts.begin(), progressTexts.end(), "手順 1/3　31%"), progressTexts.end());
}

TEST_F(PackageKitRoute, ALockHeldThroughSeveralTriesIsWaitedOutOnOneLineThatNamesTheHolder)
{
    struct Case {
        const char* title;
        std::string method;  // the transaction that finds the lock held
        int daemonTries;     // its own tries before it fails
        unsigned error;
        std::string details;
        bool listsMissing;
        bool released;     // let go while the daemon waits within a transaction
        int transactions;  // of the method
        int tries;         // the wait's, as its line counts them
        int waits;         // one line each (the stand-in's package file finds the lock held once more)
    };
    const Case cases[] = {
        {"the package file, the daemon waiting a while each time", "InstallFiles", 3, 26, fake->lockDetails, false, false, 4, 4, 1},
        {"the package file, let go while the daemon waits: it lost the file", "InstallFiles", 3, 26, fake->lockDetails, false,
         true, 5, 4, 2},
        {"the lists, failing at once with apt's words", "RefreshCache", 0, 64,
         "E: Could not get lock /var/lib/apt/lists/lock. It is held by process 4242 (apt-get)\n"
         "E: Unable to lock directory /var/lib/apt/lists/\n",
         true, false, 4, 3, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        fake->calls.clear();
        messages.clear();
        statusTexts.clear();
        fractions.clear();
        fake->lockedMethod = c.method;
        fake->lockFailures = 3;
        fake->daemonTries = c.daemonTries;
        fake->lockError = c.error;
        fake->lockDetails = c.details;
        fake->releasedWhileWaiting = c.released;
        if (c.listsMissing)
            QDir(QString::fromStdString(lists)).removeRecursively();
        const ScopedSetupSystem scoped(withoutPkexec());
        Form1 form;
        runSetup(form);
        EXPECT_EQ(std::count(fake->calls.begin(), fake->calls.end(), c.method + (c.listsMissing ? " no-force" : " 0 " + handedPath())),
                  c.transactions);
        EXPECT_EQ(messages.back(), std::string(setupDone));
        const std::string shown = output(form);
        EXPECT_NE(shown.find(lockOutputLine("apt-get", c.tries) + "\n"), std::string::npos) << shown;
        int lines = 0;
        for (size_t at = shown.find("［ロック待ち］"); at != std::string::npos; at = shown.find("［ロック待ち］", at + 1))
            ++lines;
        EXPECT_EQ(lines, c.waits) << shown;
        EXPECT_EQ(shown.find("Could not get lock"), std::string::npos) << shown;
        EXPECT_EQ(shown.find("Could not find"), std::string::npos) << shown;
        EXPECT_NE(shown.find("Installing lumora 1.0.0 (amd64)\n"), std::string::npos) << shown;
        EXPECT_TRUE(std::any_of(statusTexts.begin(), statusTexts.end(), [](const std::string& t) {
            return t.starts_with("ほかのプログラム（apt-get）がパッケージをインストールしています。終わるのを待っています…（あと最長 ");
        }));
        EXPECT_TRUE(progressNeverFell());
        EXPECT_FALSE(gtk_widget_get_visible(form.Command3));
    }
}

TEST_F(PackageKitRoute, ALockHeldPastTheLimitSaysSoAndStartsNothingMore)
{
    fake->lockFailures = 1000;
    fake->daemonTries = 1;
    const ScopedSetupSystem scoped(withoutPkexec({20, 1000}));
    Form1 form;
    runSetup(form);
    EXPECT_GE(fake->calls.size(), 2u);
    EXPECT_EQ(std::count(fake->calls.begin(), fake->calls.end(), "InstallFiles 0 " + handedPath()), long(fake->calls.size()));
    EXPECT_EQ(messages.back(), lockTimeoutMessage(installSequence("Debian GNU/Linux 12"), 0, 1, "apt-get"));
    const std::string shown = output(form);
    EXPECT_EQ(shown, lockOutputLine("apt-get", int(fake->calls.size())) + "\n");
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(text(form.Label2[i]).substr(0, std::string("［待機］").size()), "［待機］") << i;
    EXPECT_EQ(gtk_progress_bar_get_text(GTK_PROGRESS_BAR(form.ProgressBar1)), std::string("中止　0%"));
    EXPECT_FALSE(gtk_widget_get_visible(form.Command3));
}

TEST_F(PackageKitRoute, TheLockWaitIsLeftBetweenTwoTriesAndNoTransactionFollows)
{
    fake->lockFailures = 5;
    fake->daemonTries = 0;
    // A try a minute: the button is pressed while the installer waits for the next.
    const ScopedSetupSystem scoped(withoutPkexec({60000, 600000}));
    Form1 form;
    leaveTheWait(form);
    runFor(500);
    EXPECT_EQ(fake->calls, std::vector<std::string>{"InstallFiles 0 " + handedPath()});
    EXPECT_EQ(messages.back(), cancelledMessage(installSequence("Debian GNU/Linux 12"), 0));
    EXPECT_EQ(output(form), lockOutputLine("apt-get", 1) + "\n");
    EXPECT_EQ(programEnds, 0);
}

TEST_F(PackageKitRoute, WhileTheLockTableShowsTheLockHeldNoTransactionAsksAgain)
{
    // Each transaction that installs the package file asks for the password: after the daemon gave
    // up, the lock is only looked at until it is free.
    fake->lockFailures = 1;
    fake->daemonTries = 2;
    fake->lockDetails = "E: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 4242 (unattended-upgr)\n";
    lockTable = [](int n) { return n <= 3 ? AptLockLook{AptLockLook::Held, "unattended-upgr"} : AptLockLook{AptLockLook::Free, {}}; };
    const ScopedSetupSystem scoped(withoutPkexec());
    Form1 form;
    runSetup(form);
    EXPECT_EQ(std::count(fake->calls.begin(), fake->calls.end(), "InstallFiles 0 " + handedPath()), 2);
    EXPECT_EQ(messages.back(), std::string(setupDone));
    // The holder is named from the first line on: the first transaction's try, two looks; the second
    // transaction finds the lock free (the daemon's own word of a wait is no try then).
    EXPECT_NE(output(form).find(lockOutputLine("unattended-upgr", 3) + "\n"), std::string::npos) << output(form);
    EXPECT_EQ(output(form).find(lockOutputLine("unattended-upgr", 4)), std::string::npos) << output(form);
    const auto firstWait = std::find_if(statusTexts.begin(), statusTexts.end(),
                                        [](const std::string& t) { return t.starts_with("ほかのプログラム"); });
    ASSERT_NE(firstWait, statusTexts.end());
    EXPECT_TRUE(firstWait->starts_with("ほかのプログラム（unattended-upgr）が")) << *firstWait;
    EXPECT_EQ(looks, std::vector<bool>(5, false));
}

// The daemon ends by itself while no transaction of the run is under way (here while the window waits
// for apt's lock): the next transaction starts it again and the run goes on.
TEST_F(PackageKitRoute, TheDaemonEndingBetweenTransactionsStopsNothing)
{
    fake->lockFailures = 1;
    fake->daemonTries = 0;
    fake->restsAfterLockFailure = true;
    lockTable = [](int n) { return n <= 3 ? AptLockLook{AptLockLook::Held, "unattended-upgr"} : AptLockLook{AptLockLook::Free, {}}; };
    const ScopedSetupSystem scoped(withoutPkexec());
    Form1 form;
    runSetup(form);
    EXPECT_EQ(messages.back(), std::string(setupDone));
    EXPECT_EQ(std::count(fake->calls.begin(), fake->calls.end(), "InstallFiles 0 " + handedPath()), 2);
}

// Another LumoraSetup (on the root or pkexec route) holds apt's lock: it is waited for as long as it
// installs, past the limit other programs get, without a countdown.
TEST_F(PackageKitRoute, AnotherLumoraSetupHoldingTheLockIsWaitedForAsLongAsItInstalls)
{
    fake->lockFailures = 1;
    fake->daemonTries = 1;
    lockTable = [](int n) { return n <= 30 ? AptLockLook{AptLockLook::Held, "LumoraSetup"} : AptLockLook{AptLockLook::Free, {}}; };
    const ScopedSetupSystem scoped(withoutPkexec({20, 200}));
    Form1 form;
    runSetup(form);
    EXPECT_GT(looks.size(), 30u);
    EXPECT_EQ(messages.back(), std::string(setupDone));
    EXPECT_EQ(std::count(fake->calls.begin(), fake->calls.end(), "InstallFiles 0 " + handedPath()), 2);
    EXPECT_TRUE(has(statusTexts, "もう一つの LumoraSetup がパッケージをインストールしています。終わるのを待っています…"));
    for (const std::string& status : statusTexts)
        EXPECT_EQ(status.find("あと最長"), std::string::npos) << status;
    EXPECT_NE(output(form).find("［ロック待ち］もう一つの LumoraSetup が apt を使っています（"), std::string::npos) << output(form);
}

TEST_F(PackageKitRoute, ALockTheTableShowsHeldPastTheLimitEndsWithoutAnotherTransaction)
{
    // The table names the holder while the daemon waits; its words name another (as apt named it when it
    // looked). The limit has surely passed once the second look (between two tries) is over, however
    // slowly the first try went.
    fake->lockFailures = 1;
    constexpr int limitMs = 300;
    lockTable = [](int n) {
        if (n == 2)
            g_usleep(limitMs * 1000);
        return AptLockLook{AptLockLook::Held, "unattended-upgr"};
    };
    const ScopedSetupSystem scoped(withoutPkexec({20, limitMs}));
    Form1 form;
    runSetup(form);
    EXPECT_EQ(fake->calls, std::vector<std::string>{"InstallFiles 0 " + handedPath()});
    EXPECT_EQ(messages.back(), lockTimeoutMessage(installSequence("Debian GNU/Linux 12"), 0, 1, "unattended-upgr"));
    EXPECT_EQ(output(form).find("［ロック待ち］"), output(form).rfind("［ロック待ち］")) << output(form);
    EXPECT_LE(looks.size(), 2u);
}

// A damaged package file: the daemon holds apt's lock itself while it looks at the file, then fails.
// That is no lock of another program: the step fails once, with the daemon's words and apt's reason
// (the daemon's own, or, when it only says it found no package, apt's simulation of the install), and
// nothing is tried again. A file the daemon lost after a real wait is tried once more.
TEST_F(PackageKitRoute, AFailureWithoutAnotherProgramsLockFailsTheStepOnceWithAptsReason)
{
    const std::string aptsWords = "E: Invalid archive member header\nE: Could not read meta data from " + packagePath()
                                  + "\nE: The package lists or status file could not be parsed or opened.";
    const std::string notFound = "Could not find package(s)";
    struct Case {
        const char* title;
        unsigned code;
        std::string details;
        std::string holder;  // who the lock table shows holding the lock while the daemon waits
        int lockFailures;    // transactions before that failed on another program's lock
        bool lostAfterTheWait;
        int transactions;
        bool aptAsked;       // apt's simulation gives the reason
    };
    const Case cases[] = {
        {"not found, the lock held by the daemon itself", 8, notFound, "packagekitd", 0, false, 1, true},
        {"apt's reason in the daemon's words, told as a lock it could not get", 26, aptsWords, "packagekitd", 0, false, 1,
         false},
        {"apt's reason in the daemon's words, the lock table unreadable", 26, aptsWords, "", 0, false, 1, false},
        {"not found again after the one more try a lost file gets", 8, notFound, "", 1, true, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        fake->calls.clear();
        messages.clear();
        QFile::remove(QString::fromStdString(log));
        aptGet({"echo 'NOTE: This is only a simulation!'; echo 'Reading package lists...'; printf '%s\\n' '"
                + aptsWords.substr(0, aptsWords.find('\n')) + "' 'E: Could not read meta data from " + packagePath()
                + "' 'E: The package lists or status file could not be parsed or opened.' >&2; exit 100"});
        fake->failing = "InstallFiles";
        fake->errorCode = c.code;
        fake->errorDetails = c.details;
        fake->failingWaits = 3;
        fake->lockFailures = c.lockFailures;
        fake->releasedWhileWaiting = c.lostAfterTheWait;
        lockTable = [&c](int) { return c.holder.empty() ? AptLockLook{} : AptLockLook{AptLockLook::Held, c.holder}; };
        const ScopedSetupSystem scoped(withoutPkexec());
        Form1 form;
        runSetup(form);
        runFor(200);
        EXPECT_EQ(fake->calls, std::vector<std::string>(size_t(c.transactions), "InstallFiles 0 " + handedPath()));
        const std::string reason = c.aptAsked ? c.details + "\n" + aptsWords : c.details;
        EXPECT_EQ(messages.back(), packageKitFailedMessage(installSequence("Debian GNU/Linux 12"), 0, reason));
        EXPECT_EQ(logged(), c.aptAsked ? aptLog({"-s", "install", handedPath()}) : std::vector<std::string>{});
        const std::string shown = output(form);
        EXPECT_NE(shown.find("E: The package lists or status file could not be parsed or opened.\n"), std::string::npos)
            << shown;
        EXPECT_EQ(shown.find("packagekitd"), std::string::npos) << shown;
        EXPECT_TRUE(gtk_widget_get_sensitive(form.Command1));
        EXPECT_FALSE(gtk_widget_get_visible(form.Command3));
        EXPECT_EQ(programEnds, 0);
    }
}

TEST_F(PackageKitRoute, TheCountdownGoesOnWhileTheDaemonWaitsWithinItsTransaction)
{
    fake->holdLock = true;
    const ScopedSetupSystem scoped(withoutPkexec({20, 5000}));
    Form1 form;
    ASSERT_TRUE(startUntilTheButtonShows(form));
    EXPECT_TRUE(runUntil([&] { return text(form.Label3) == lockWaitText("", 3); }, 10)) << text(form.Label3);
    EXPECT_EQ(output(form), lockOutputLine("", 1) + "\n");
    gtk_button_clicked(GTK_BUTTON(form.Command3));
    ASSERT_TRUE(runUntil([&] { return !form.running(); }));
    EXPECT_EQ(messages.back(), cancelledMessage(installSequence("Debian GNU/Linux 12"), 0));
}

TEST_F(PackageKitRoute, AFailuresLastLineIsInSight)
{
    fake->failing = "InstallFiles";
    fake->failingPackages = 60;
    fake->errorCode = 58;  // package-failed-to-install
    fake->errorDetails = "E: Sub-process /usr/bin/dpkg returned an error code (1)";
    const ScopedSetupSystem scoped(withoutPkexec());
    Form1 form;
    runSetup(form);
    EXPECT_EQ(lastLine(form), fake->errorDetails);
    EXPECT_TRUE(runUntil([&] { return lastLineInSight(form); }, 3));
}

TEST_F(PackageKitRoute, TheLockWaitIsLeftByItsButton)
{
    fake->holdLock = true;
    const ScopedSetupSystem scoped(withoutPkexec());
    Form1 form;
    leaveTheWait(form);
    EXPECT_EQ(fake->calls, (std::vector<std::string>{"InstallFiles 0 " + handedPath(), "Cancel"}));
    EXPECT_EQ(messages.back(), cancelledMessage(installSequence("Debian GNU/Linux 12"), 0));
    EXPECT_EQ(output(form), lockOutputLine("", 1) + "\n");
    EXPECT_EQ(programEnds, 0);
}

TEST_F(PackageKitRoute, ACancelTooLateLetsTheStepEndAndStartsNothingAfterIt)
{
    fake->holdLock = true;
    fake->tooLateToCancel = true;
    const ScopedSetupSystem scoped(withoutPkexec());
    Form1 form;
    leaveTheWait(form);
    EXPECT_EQ(fake->calls, (std::vector<std::string>{"InstallFiles 0 " + handedPath(), "Cancel"}));
    EXPECT_EQ(messages.back(), cancelledMessage(installSequence("Debian GNU/Linux 12"), 1));
    EXPECT_EQ(text(form.Label2[0]).substr(0, std::string("［完了］").size()), "［完了］");
    EXPECT_EQ(text(form.Label2[1]).substr(0, std::string("［待機］").size()), "［待機］");
    EXPECT_NE(output(form).find("Installing lumora 1.0.0 (amd64)\n"), std::string::npos) << output(form);
}

TEST_F(PackageKitRoute, TheButtonGoesOnceTheDaemonHasTheLock)
{
    fake->holdLock = true;
    const ScopedSetupSystem scoped(withoutPkexec());
    Form1 form;
    ASSERT_TRUE(startUntilTheButtonShows(form));
    // The daemon reads its cache first: no share of the work is counted yet.
    fake->takeLock();
    const std::string running = stepWhat(installSequence("Debian GNU/Linux 12"), 0) + "中です…";
    ASSERT_TRUE(runUntil([&] { return text(form.Label3) == running; }));
    EXPECT_FALSE(gtk_widget_get_visible(form.Command3));
    EXPECT_FALSE(form.Form_QueryUnload());
    EXPECT_EQ(messages.back(), std::string(setupBusy));
    fake->installHeld();
    ASSERT_TRUE(runUntil([&] { return !form.running(); }));
    EXPECT_EQ(messages.back(), std::string(setupDone));
    EXPECT_TRUE(progressNeverFell());
}

TEST_F(PackageKitRoute, APackageThatDoesNotMatchItsSha256MakesNoTransaction)
{
    std::string flipped(4096, 'x');
    putPackage(flipped);
    flipped[2048] = 'y';
    writeFile(packagePath(), flipped);
    const ScopedSetupSystem scoped(withoutPkexec());
    Form1 form;
    runSetup(form);
    EXPECT_TRUE(fake->calls.empty());
    EXPECT_EQ(messages, (std::vector<std::string>{std::string(setupQuestion), damagedPackageMessage(productPackageFileName(), release)}));
    EXPECT_TRUE(looks.empty());
}

TEST_F(PackageKitRoute, AFolderNameThatIsNoUtf8ReachesTheDaemonAsAPrivateCopyInUtf8)
{
    // "レルース" in code page 932: no D-Bus string can carry it.
    releaseFolderNamed("\x83\x8c\x83\x8b\x81\x5b\x83\x58");
    std::string bytes = "!<arch>\n";
    for (int i = 0; i < 5000; ++i)
        bytes += char(i % 253);
    putPackage(bytes);
    const ScopedSetupSystem scoped(withoutPkexec());
    Form1 form;
    runSetup(form);
    EXPECT_EQ(messages.back(), std::string(setupDone));
    ASSERT_EQ(fake->filesHanded.size(), 1u);
    const auto& [handed, held] = *fake->filesHanded.begin();
    EXPECT_TRUE(g_utf8_validate(handed.data(), gssize(handed.size()), nullptr)) << handed;
    EXPECT_TRUE(handed.starts_with(copies + "/lumora-setup-")) << handed;
    EXPECT_TRUE(handed.ends_with("/" + productPackageFileName())) << handed;
    EXPECT_EQ(held, bytes);
    EXPECT_EQ(fake->calls.front(), "InstallFiles 0 " + handedPath());
    EXPECT_TRUE(QDir(QString::fromStdString(copies)).isEmpty());
}

TEST_F(PackageKitRoute, AFileTheDaemonSaysItCannotFindGetsAptsReason)
{
    const std::string aptsWords = "E: Invalid archive member header";
    aptGet({"echo 'NOTE: This is only a simulation!'; echo '" + aptsWords + "' >&2; exit 100"});
    fake->noSuchFile = true;
    const ScopedSetupSystem scoped(withoutPkexec());
    Form1 form;
    runSetup(form);
    EXPECT_EQ(fake->calls, std::vector<std::string>{"InstallFiles 0 " + handedPath()});
    EXPECT_EQ(logged(), aptLog({"-s", "install", handedPath()}));
    ASSERT_EQ(fake->filesHanded.size(), 1u);
    const std::string daemonsWords = "PackageKit: GDBus.Error:org.freedesktop.PackageKit.Transaction.NoSuchFile: File '"
                                     + fake->filesHanded.begin()->first + "' is not found or unsupported";
    EXPECT_EQ(messages.back(),
              packageKitFailedMessage(installSequence("Debian GNU/Linux 12"), 0, daemonsWords + "\n" + aptsWords));
    EXPECT_NE(output(form).find(aptsWords + "\n"), std::string::npos) << output(form);
}

TEST_F(PackageKitRoute, TheLockWaitIsLeftAtOnceWhileTheDaemonGoesOnWaitingItself)
{
    // The daemon takes the cancel but ends its transaction only after its own tries (some seconds).
    fake->holdLock = true;
    fake->slowCancel = true;
    const ScopedSetupSystem scoped(withoutPkexec());
    Form1 form;
    ASSERT_TRUE(startUntilTheButtonShows(form));
    gtk_button_clicked(GTK_BUTTON(form.Command3));
    EXPECT_TRUE(runUntil([&] { return !form.running(); }, 2));
    EXPECT_EQ(messages.back(), cancelledMessage(installSequence("Debian GNU/Linux 12"), 0, Elevation::PackageKit));
    EXPECT_EQ(fake->calls, (std::vector<std::string>{"InstallFiles 0 " + handedPath(), "Cancel"}));
    // What the daemon says later changes nothing.
    fake->takeLock();
    fake->installHeld();
    runFor(300);
    EXPECT_EQ(messages.back(), cancelledMessage(installSequence("Debian GNU/Linux 12"), 0, Elevation::PackageKit));
    EXPECT_EQ(programEnds, 0);
}

// What an interrupted dpkg left is finished first on this route too, by the daemon's RepairSystem, as a
// step of its own; a step that fails where dpkg left work is tried once more after the repair. What
// cannot be finished is counted in the message with the command that finishes it, as on the other
// routes: the window reads dpkg's record itself, which the learner may read (not dpkg --audit, which
// Debian 12's dpkg refuses the learner exactly when there is something to list).
TEST_F(PackageKitRoute, WhatAnInterruptedDpkgLeftIsRepairedFirst)
{
    const std::vector<InstallStep> steps = installSequence("Debian GNU/Linux 12");
    const ManualInstall manual = manualInstall(release, steps, false, true);
    const std::string interrupted = "E: dpkg was interrupted, you must manually run 'dpkg --configure -a' to correct the problem.";
    const std::string dpkgFailed = "E: Sub-process /usr/bin/dpkg returned an error code (1)";
    const std::string install = "InstallFiles 0 " + handedPath();
    const std::string repair = "RepairSystem 0";
    struct Case {
        const char* title;
        std::vector<std::string> unconfigured;  // what dpkg's record lists at the start
        bool journalLeft;
        bool recordUnreadable;                  // dpkg's record cannot be read
        unsigned code;                          // the package file's transaction fails with it (0: never)
        bool failsAgain;                        // every time, not once
        std::string details;
        bool failureLeavesPackages;             // dpkg's record lists three after that failure
        bool repairFails;
        std::vector<std::string> calls;         // but Resolve and InstallPackages
        std::string message;                    // "" when installed
        bool journalAfterFailure = false;       // the failure leaves dpkg's journal, which the repair does not write back
    };
    const Case cases[] = {
        {"packages left unconfigured", {"libespeak-ng1"}, false, false, 0, false, "", false, false, {repair, install}, ""},
        {"the daemon says dpkg was interrupted", {}, false, false, 26, false, interrupted, false, false, {install, repair, install}, ""},
        {"the repair says it succeeded and leaves dpkg's journal: the run stops with the command", {}, false, false, 26, false,
         interrupted, true, false, {install, repair},
         failuresInTurn(packageKitFailedMessage(steps, 0, interrupted), workLeftMessage(steps, repairStep, Elevation::PackageKit))
             + "\n\n" + unconfiguredPackagesNote(3, manual, true, true),
         true},
        {"a dependency's postinst failed in the step", {}, false, false, 58, false, dpkgFailed, true, false, {install, repair, install},
         ""},
        {"the repair fails too: the step told first, then the repair, and what is left counted", {}, false, false, 58, false,
         dpkgFailed, true, true, {install, repair},
         failuresInTurn(packageKitFailedMessage(steps, 0, dpkgFailed), packageKitFailedMessage(steps, leftoverRepairStep, dpkgFailed))
             + "\n\n" + unconfiguredPackagesNote(3, manual)},
        {"the step fails again after the repair: not repaired twice", {}, false, false, 58, true, dpkgFailed, true, false,
         {install, repair, install}, packageKitFailedMessage(steps, 0, dpkgFailed) + "\n\n" + unconfiguredPackagesNote(3, manual)},
        {"the first repair fails: not repeated", {"libespeak-ng1"}, false, false, 0, false, "", false, true, {repair},
         packageKitFailedMessage(steps, repairStep, dpkgFailed) + "\n\n" + unconfiguredPackagesNote(1, manual)},
        {"a failure that left nothing is not repaired", {}, false, false, 58, false, dpkgFailed, false, false, {install},
         packageKitFailedMessage(steps, 0, dpkgFailed)},
        {"dpkg's record unreadable: repaired first, but not done without a record that shows it", {}, false, true, 58, true,
         dpkgFailed, false, false, {repair},
         workLeftMessage(steps, repairStep, Elevation::PackageKit) + "\n\n"
             + unknownLeftoversNote(dpkgState + "/status", std::strerror(EISDIR), manual)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        fake->calls.clear();
        messages.clear();
        statusTexts.clear();
        QDir(QString::fromStdString(dpkgState + "/updates")).removeRecursively();
        QDir(QString::fromStdString(dpkgState + "/status")).removeRecursively();
        QDir().mkpath(QString::fromStdString(dpkgState + "/updates"));
        leave(c.unconfigured);
        if (c.journalLeft)
            dpkgJournalLeft();
        if (c.recordUnreadable) {
            QFile::remove(QString::fromStdString(dpkgState + "/status"));
            QDir().mkpath(QString::fromStdString(dpkgState + "/status"));
        }
        fake->installed = {"libespeak-ng1", "espeak-ng-data", "libmecab2", "mecab-ipadic-utf8"};
        fake->failing = c.code ? "InstallFiles" : "";
        fake->failingTimes = c.failsAgain ? -1 : 1;
        fake->errorCode = c.code;
        fake->errorDetails = c.details;
        fake->failingDoes = [&] {
            if (c.failureLeavesPackages)
                leave({"libespeak-ng1", "libpcaudio0", "lumora"});
            if (c.journalAfterFailure)
                dpkgJournalLeft();
        };
        // The daemon's repair finishes what apt sees in dpkg's status file; it reads no journal.
        fake->repairs = [&] {
            if (c.journalAfterFailure)
                return;
            if (!c.recordUnreadable)
                leave({});
            QDir(QString::fromStdString(dpkgState + "/updates")).removeRecursively();
        };
        fake->repairFails = c.repairFails;
        fake->repairDetails = dpkgFailed;
        const ScopedSetupSystem scoped(withoutPkexec());
        Form1 form;
        runSetup(form);
        std::vector<std::string> calls;
        for (const std::string& call : fake->calls)
            if (!call.starts_with("Resolve"))
                calls.push_back(call);
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(messages.back(), c.message.empty() ? std::string(setupDone) : c.message);
        const bool repairedFirst = !c.calls.empty() && c.calls.front() == repair;
        const auto firstInstall = std::find(c.calls.begin(), c.calls.end(), install);
        const bool repairedAfter = firstInstall != c.calls.end() && std::find(firstInstall, c.calls.end(), repair) != c.calls.end();
        const auto shown = [&](const std::string& status) {
            return std::find(statusTexts.begin(), statusTexts.end(), status) != statusTexts.end();
        };
        EXPECT_EQ(shown("中断されたインストールの仕上げ（PackageKit）中です…"), repairedFirst || (repairedAfter && c.details == interrupted));
        EXPECT_EQ(shown("失敗した手順がやり残したパッケージの設定（PackageKit）中です…"), repairedAfter && c.details != interrupted);
        EXPECT_TRUE(gtk_widget_get_sensitive(form.Command1));
    }
    // The learner's dpkg is never asked.
    EXPECT_EQ(readFile(log + ".dpkg"), "");
}

// Without package lists the daemon's repair finds no archive to unpack a package left half installed
// again from: the lists are refreshed first, then the repair, then the steps.
TEST_F(PackageKitRoute, WithoutListsTheRepairComesAfterTheRefresh)
{
    QDir(QString::fromStdString(lists)).removeRecursively();
    leave({"libespeak-ng1"});
    fake->installed = {"libespeak-ng1", "espeak-ng-data", "libmecab2", "mecab-ipadic-utf8"};
    fake->repairs = [&] { leave({}); };
    const ScopedSetupSystem scoped(withoutPkexec());
    Form1 form;
    runSetup(form);
    ASSERT_GE(fake->calls.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(fake->calls.begin(), fake->calls.begin() + 3),
              (std::vector<std::string>{"RefreshCache no-force", "RepairSystem 0", "InstallFiles 0 " + handedPath()}));
    EXPECT_EQ(messages.back(), std::string(setupDone));

    // The daemon's repair leaves a package half installed as it is (it downloads it, as apt-get -f
    // install does): the command that unpacks it again, not LumoraSetup again, which would do the same.
    const std::vector<InstallStep> steps = installSequence("Debian GNU/Linux 12");
    fake->calls.clear();
    QDir().mkpath(QString::fromStdString(lists));
    writeFile(lists + "/deb.debian.org_debian_dists_bookworm_main_binary-amd64_Packages", "Package: x\n");
    writeFile(dpkgState + "/status", dpkgStatus({}) + "\nPackage: b\nStatus: install reinstreq half-installed\nArchitecture: amd64\n");
    fake->repairs = [] {};
    Form1 again;
    runSetup(again);
    ManualInstall manual = manualInstall(release, steps, false, true);
    manual.halfInstalled = {"b:amd64"};
    EXPECT_EQ(fake->calls, (std::vector<std::string>{"RepairSystem 0"}));
    EXPECT_EQ(messages.back(), workLeftMessage(steps, repairStep, Elevation::PackageKit) + "\n\n"
                                   + unconfiguredPackagesNote(1, manual, false, true));
    EXPECT_NE(messages.back().find("\nsudo dpkg --configure -a && sudo apt-get -f install --reinstall b:amd64"), std::string::npos);
}

// A package left half installed and no package lists: apt opens its cache for no transaction, the
// lists' refresh included ("needs to be reinstalled, but I can't find an archive for it"), and the
// repair would fail the same way. The refresh's failure is told once, with the command that reads the
// lists and unpacks the package again; nothing after it is tried.
TEST_F(PackageKitRoute, WithoutListsAPackageLeftHalfInstalledStopsAtTheRefreshWithTheCommand)
{
    const std::vector<InstallStep> steps = installSequence("Debian GNU/Linux 12");
    QDir(QString::fromStdString(lists)).removeRecursively();
    writeFile(dpkgState + "/status", dpkgStatus({}) + "\nPackage: b\nStatus: install reinstreq half-installed\nArchitecture: amd64\n");
    const ScopedSetupSystem scoped(withoutPkexec());
    Form1 form;
    runSetup(form);
    EXPECT_EQ(fake->calls, (std::vector<std::string>{"RefreshCache no-force"}));
    ManualInstall manual = manualInstall(release, steps, true, true);
    manual.halfInstalled = {"b:amd64"};
    const std::string refused = "E: The package b needs to be reinstalled, but I can't find an archive for it.";
    EXPECT_EQ(messages.back(), packageKitFailedMessage(steps, updateStep, refused) + "\n\n"
                                   + unconfiguredPackagesNote(1, manual, false, true));
    EXPECT_EQ(messages.back().find("失敗した手順がやり残した"), std::string::npos);
    EXPECT_EQ(commandBrokenInsideAWord(form.Label3), "");
    EXPECT_NE(messages.back().find("\nsudo dpkg --configure -a && sudo apt-get update && sudo apt-get -f install --reinstall b:amd64"),
              std::string::npos);
    // apt's words once in the message.
    const std::string& message = messages.back();
    EXPECT_EQ(message.find(refused), message.rfind(refused)) << message;
}

// Each step runs once, in the order of one list. No lists and dpkg's work left: the refresh, the
// repair, the steps. A refresh that fails (the network down for a moment) ends the run with its
// reason: the repair does not follow it to send the run back to the refresh, as it once did
// without end (thousands of transactions).
TEST_F(PackageKitRoute, AFailedRefreshWithWorkLeftEndsTheRunAfterOneTransaction)
{
    const std::vector<InstallStep> steps = installSequence("Debian GNU/Linux 12");
    const std::string unreachable = "E: Failed to fetch http://deb.debian.org/debian/dists/bookworm/InRelease  "
                                    "Temporary failure resolving 'deb.debian.org'";
    QDir(QString::fromStdString(lists)).removeRecursively();
    leave({"libespeak-ng1"});
    fake->installed = {"libespeak-ng1", "espeak-ng-data", "libmecab2", "mecab-ipadic-utf8"};
    fake->repairs = [&] { leave({}); };
    fake->failing = "RefreshCache";
    fake->failingTimes = 1;
    fake->errorCode = 2;  // no-network
    fake->errorDetails = unreachable;
    const ScopedSetupSystem scoped(withoutPkexec());
    Form1 form;
    runSetup(form);
    EXPECT_EQ(fake->calls, (std::vector<std::string>{"RefreshCache no-force"}));
    EXPECT_EQ(messages.back(), packageKitFailedMessage(steps, updateStep, unreachable) + "\n\n"
                                   + unconfiguredPackagesNote(1, manualInstall(release, steps, true, true)));

    // Started again, the refresh works: refresh, repair, then each step once.
    fake->calls.clear();
    Form1 again;
    runSetup(again);
    std::vector<std::string> calls;
    for (const std::string& call : fake->calls)
        if (!call.starts_with("Resolve") && !call.starts_with("InstallPackages"))
            calls.push_back(call);
    EXPECT_EQ(calls, (std::vector<std::string>{"RefreshCache no-force", "RepairSystem 0", "InstallFiles 0 " + handedPath()}));
    EXPECT_EQ(messages.back(), std::string(setupDone));
}

// The daemon, idle after a failed repair, may hold dpkg's lock for minutes: the command the message gives
// would fail on it. Before the message the daemon is asked to end while the lock table shows it holding
// the lock, and the message says whether it let go; a lock it does not hold asks nothing of it.
TEST_F(PackageKitRoute, TheDaemonIsAskedToLetGoOfTheLockBeforeTheCommandIsGiven)
{
    const std::vector<InstallStep> steps = installSequence("Debian GNU/Linux 12");
    const std::string dpkgFailed = "E: Sub-process /usr/bin/dpkg returned an error code (1)";
    const std::string failed =
        packageKitFailedMessage(steps, repairStep, dpkgFailed) + "\n\n" + unconfiguredPackagesNote(1, manualInstall(release, steps, false, true));
    struct Case {
        const char* title;
        bool held;         // the table shows the daemon holding the lock
        bool letsGo;       // once asked to end
        bool asked;
        std::string message;
        const char* holder = "packagekitd";
    };
    const Case cases[] = {
        {"held, let go when asked", true, true, true, failed + "\n\n" + daemonLetGoNote(true)},
        {"held past the wait", true, false, true, failed + "\n\n" + daemonLetGoNote(false)},
        {"not held: nothing asked, nothing said", false, false, false, failed},
        {"held by another program: the daemon is not asked", false, false, false, failed, "unattended-upgrade"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        messages.clear();
        statusTexts.clear();
        fake->quitAsked = 0;
        leave({"libespeak-ng1"});
        fake->repairFails = true;
        fake->repairDetails = dpkgFailed;
        fake->calls.clear();
        // The daemon keeps the lock once its repair has failed.
        lockTable = [&](int) {
            const bool repaired = has(fake->calls, "RepairSystem 0");
            const bool held = (c.held || c.holder != std::string("packagekitd")) && repaired && (fake->quitAsked == 0 || !c.letsGo);
            return held ? AptLockLook{AptLockLook::Held, c.holder} : AptLockLook{AptLockLook::Free, {}};
        };
        LockWaitTimes times{20, 5000};
        times.daemonLetGoMs = 1500;
        const ScopedSetupSystem scoped(withoutPkexec(times));
        Form1 form;
        watch(form);
        startSetup(form);
        // 閉じる stays off until the message is given (after the question).
        bool closeOffWhileAsking = true;
        ASSERT_TRUE(runUntil([&] {
            if (has(statusTexts, std::string(daemonLettingGoText)) && messages.size() == 1)
                closeOffWhileAsking = closeOffWhileAsking && !gtk_widget_get_sensitive(form.Command1);
            return messages.size() > 1;
        }));
        EXPECT_EQ(messages.back(), c.message);
        EXPECT_EQ(fake->quitAsked > 0, c.asked);
        EXPECT_EQ(has(statusTexts, std::string(daemonLettingGoText)), c.held);
        EXPECT_TRUE(closeOffWhileAsking);
        EXPECT_TRUE(gtk_widget_get_sensitive(form.Command1));
        // Held past the wait: asked again while it lasted.
        if (c.held && !c.letsGo) {
            EXPECT_GE(fake->quitAsked, 2);
        }
    }
}

// The daemon runs one transaction at a time: one held in its queue behind another LumoraSetup's (or
// another program's) says what it waits for, in the status line and the output, until it gets going.
TEST_F(PackageKitRoute, ATransactionHeldInTheQueueSaysWhatItWaitsFor)
{
    for (const bool otherSetup : {true, false}) {
        SCOPED_TRACE(otherSetup ? "another LumoraSetup" : "another program");
        messages.clear();
        statusTexts.clear();
        fake->calls.clear();
        fake->queuedMs = 2600;
        fake->installed = {"libespeak-ng1", "espeak-ng-data", "libmecab2", "mecab-ipadic-utf8"};
        SetupSystem s = withoutPkexec();
        s.otherSetupRuns = [otherSetup] { return otherSetup; };
        const ScopedSetupSystem scoped(std::move(s));
        Form1 form;
        runSetup(form);
        const std::string waits = queuedText(otherSetup ? "LumoraSetup" : "");
        EXPECT_TRUE(has(statusTexts, waits));
        EXPECT_NE(output(form).find("［待機］" + waits + "\n"), std::string::npos) << output(form);
        // Out of the queue, the step's own line again, and it installs.
        const auto waited = std::find(statusTexts.begin(), statusTexts.end(), waits);
        EXPECT_NE(std::find(waited, statusTexts.end(), stepWhat(installSequence("Debian GNU/Linux 12"), 0, Elevation::PackageKit) + "中です…"),
                  statusTexts.end());
        EXPECT_EQ(messages.back(), std::string(setupDone));
    }
    EXPECT_NE(queuedText("LumoraSetup").find("もう一つの LumoraSetup"), std::string::npos);
}

// dpkg's journal not written back (PackageKit's daemon killed with its dpkg): apt refuses every
// transaction, and the daemon's repair reads no journal. The window says so before any transaction and
// gives the command that finishes it, to be copied; unless another program's dpkg is at work (its
// journal), which the step waits for.
TEST_F(PackageKitRoute, DpkgsJournalLeftIsToldBeforeAnyStepWithTheCommandThatFinishesIt)
{
    const std::vector<InstallStep> steps = installSequence("Debian GNU/Linux 12");
    for (const bool sudo : {true, false}) {
        SCOPED_TRACE(sudo ? "sudo" : "su");
        fake->calls.clear();
        messages.clear();
        leave({"libespeak-ng1", "lumora"});
        dpkgJournalLeft();
        lockTable = [](int) { return AptLockLook{AptLockLook::Free, {}}; };
        SetupSystem s = withoutPkexec();
        s.sudoUsable = sudo;
        const ScopedSetupSystem scoped(std::move(s));
        const ManualInstall manual = manualInstall(release, steps, false, sudo);
        Form1 form;
        runSetup(form);
        EXPECT_TRUE(fake->calls.empty());
        const std::string message = packageKitCannotFinishMessage(2, manual);
        EXPECT_EQ(messages.back(), message + "\n\n" + finishingCommand(manual));
        EXPECT_EQ(finishingCommand(manual), sudo ? "sudo dpkg --configure -a && sudo apt-get -f install"
                                                 : "su - -c 'dpkg --configure -a && apt-get -f install'");
        EXPECT_EQ(output(form), finishingCommand(manual));
        EXPECT_EQ(text(form.Label3), message + "\n\n" + finishingCommand(manual));
        EXPECT_EQ(text(form.Label1), "インストールを中止しました");
        EXPECT_TRUE(gtk_widget_get_visible(form.Command2));
        EXPECT_TRUE(gtk_widget_get_sensitive(form.Command1));
        EXPECT_EQ(gtk_window_get_focus(GTK_WINDOW(form.window)), form.Command2);
        gtk_button_clicked(GTK_BUTTON(form.Command2));
        gchar* copied = gtk_clipboard_wait_for_text(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD));
        EXPECT_EQ(copied ? std::string(copied) : std::string(), finishingCommand(manual));
        g_free(copied);
        EXPECT_NE(text(form.Label3).find("コマンドをコピーしました"), std::string::npos);
        // No copy of the package is left behind by a run that stopped before it began.
        EXPECT_TRUE(QDir(QString::fromStdString(copies)).isEmpty());
    }
    EXPECT_EQ(packageKitCannotFinishMessage(2, manualInstall(release, steps, false, true)).substr(0, 150),
              std::string("前のインストールが途中で止まったため、dpkg の作業記録（/var/lib/dpkg/updates）が書き戻されないまま残っています"
                          "（インストールの済んでいないパッケージ 2 個）。").substr(0, 150));

    // Another program's dpkg at work keeps a journal while it runs: the steps go on and wait for it.
    fake->calls.clear();
    messages.clear();
    lockTable = [](int) { return AptLockLook{AptLockLook::Held, "unattended-upgr"}; };
    const ScopedSetupSystem scoped(withoutPkexec());
    Form1 form;
    watch(form);
    startSetup(form);
    ASSERT_TRUE(runUntil([&] { return !fake->calls.empty(); }, 10));
    EXPECT_EQ(fake->calls.front(), "InstallFiles 0 " + handedPath());
    EXPECT_EQ(messages, std::vector<std::string>{std::string(setupQuestion)});
    QDir(QString::fromStdString(dpkgState + "/updates")).removeRecursively();
    QDir().mkpath(QString::fromStdString(dpkgState + "/updates"));
    lockTable = [](int) { return AptLockLook{AptLockLook::Free, {}}; };
    ASSERT_TRUE(runUntil([&] { return !form.running(); }, 20));
    EXPECT_EQ(messages.back(), std::string(setupDone));
}

// The daemon says it waits for apt's lock whenever apt will not open its cache: also when dpkg was
// interrupted and nothing holds the lock. No other program is waited for then, and no wait is shown.
TEST_F(PackageKitRoute, TheDaemonWaitingWhileNothingHoldsTheLockShowsNoLockWait)
{
    const std::string interrupted = "E: dpkg was interrupted, you must manually run 'dpkg --configure -a' to correct the problem.";
    lockTable = [](int) { return AptLockLook{AptLockLook::Free, {}}; };
    fake->installed = {"libespeak-ng1", "espeak-ng-data", "libmecab2", "mecab-ipadic-utf8"};
    fake->failing = "InstallFiles";
    fake->failingTimes = 1;
    fake->failingWaits = 3;
    fake->errorCode = 26;  // cannot-get-lock
    fake->errorDetails = interrupted;
    fake->repairs = [&] { leave({}); };
    const ScopedSetupSystem scoped(withoutPkexec());
    Form1 form;
    runSetup(form);
    EXPECT_EQ(messages.back(), std::string(setupDone));
    EXPECT_EQ(output(form).find("ロック待ち"), std::string::npos) << output(form);
    for (const std::string& status : statusTexts)
        EXPECT_EQ(status.find("終わるのを待っています"), std::string::npos) << status;
    const std::vector<std::string> calls(fake->calls.begin(), fake->calls.begin() + 2);
    EXPECT_EQ(calls, (std::vector<std::string>{"InstallFiles 0 " + handedPath(), "RepairSystem 0"}));
}

// PackageKit's daemon killed (or its transaction dropped) in the middle of a step: the run ends as it does
// when the helper is killed on the other routes, instead of waiting for a transaction that never ends.
TEST_F(PackageKitRoute, TheDaemonGoneMidStepEndsTheRunWithTheStepFailed)
{
    const std::vector<InstallStep> steps = installSequence("Debian GNU/Linux 12");
    std::vector<std::string> eleven;
    for (int i = 0; i < 11; ++i)
        eleven.push_back("lib" + std::to_string(i));
    for (const bool dropped : {false, true}) {
        SCOPED_TRACE(dropped ? "the transaction dropped" : "the daemon left the bus");
        if (!fake) {
            // A bus and a daemon of their own for the next case.
            QDir().mkpath(dir.path() + "/again");
            fake = std::make_unique<FakePackageKit>(dir.path() + "/again");
            fake->normalize = [this](std::string call) { return normalized(std::move(call)); };
        }
        ASSERT_TRUE(fake->ready());
        messages.clear();
        programEnds = 0;
        leave({});
        fake->installed = {"libmecab2", "mecab-ipadic-utf8"};
        fake->vanishOn = "InstallPackages";
        fake->dropsTransaction = dropped;
        fake->vanishing = [&] { leave(eleven); };
        const ScopedSetupSystem scoped(withoutPkexec());
        Form1 form;
        watch(form);
        startSetup(form);
        ASSERT_TRUE(runUntil([&] { return !form.running(); }, 10));
        EXPECT_EQ(messages.back(), packageKitStoppedMessage(steps, 1) + "\n\n"
                                       + unconfiguredPackagesNote(11, manualInstall(release, steps, false, true)));
        const char* marks[] = {"［完了］", "［失敗］", "［待機］"};
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ(text(form.Label2[i]).substr(0, std::string(marks[i]).size()), marks[i]) << i;
        EXPECT_EQ(text(form.Label1), "インストールを中止しました");
        EXPECT_TRUE(gtk_widget_get_sensitive(form.Command1));
        EXPECT_TRUE(form.Form_QueryUnload());
        EXPECT_EQ(programEnds, 1);
        if (!dropped)
            fake.reset();
    }
    EXPECT_EQ(packageKitStoppedMessage(steps, 1).substr(0, packageKitStoppedMessage(steps, 1).find('\n')),
              "インストールの手順を実行する PackageKit のデーモン（packagekitd）が、手順 2/3「音声エンジンと音声データ」"
              "（libespeak-ng1 espeak-ng-data）のインストールの途中で止まりました。");
}

// The daemon reads the package file when it gets apt's lock, long after the check: it is handed the
// copy of the checked bytes, so that a package replaced meanwhile in the release folder (another valid
// build of the same version, its list with it) is not what is installed.
TEST_F(PackageKitRoute, APackageReplacedAfterTheCheckIsNotWhatIsInstalled)
{
    const std::string checked = "!<arch>\nlumora 1.0.0, as checked\n";
    const std::string other = "!<arch>\nlumora 1.0.0, another build\n";
    putPackage(checked);
    fake->holdLock = true;
    const ScopedSetupSystem scoped(withoutPkexec());
    Form1 form;
    ASSERT_TRUE(startUntilTheButtonShows(form));
    putPackage(other);
    fake->takeLock();
    fake->installHeld();
    ASSERT_TRUE(runUntil([&] { return !form.running(); }));
    EXPECT_EQ(messages.back(), std::string(setupDone));
    EXPECT_EQ(fake->installedFiles, std::vector<std::string>{checked});
    EXPECT_EQ(fake->calls.front(), "InstallFiles 0 " + handedPath());
    EXPECT_TRUE(QDir(QString::fromStdString(copies)).isEmpty());
}
