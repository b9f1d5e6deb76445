// The installer's only window: its load handler asks, checks the release and starts the steps under
// one elevation; the window then shows which step runs, its progress and apt's output, and how it ended.
#pragma once

#include "setup/Elevation.h"
#include "setup/LockWait.h"
#include "setup/SetupEvent.h"
#include "setup/SetupRun.h"

#include <gtk/gtk.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class PackageKitInstall;
class PrivateFolder;

class Form1 {
public:
    Form1();
    ~Form1();
    Form1(const Form1&) = delete;
    Form1& operator=(const Form1&) = delete;

    void Form_Load();
    // "閉じる": ends the program once nothing runs.
    void Command1_Click();
    // "コマンドをコピー": the command shown to the clipboard.
    void Command2_Click();
    // "中止" (shown during a lock wait): the run stops before its next apt-get.
    void Command3_Click();
    // Closing the window: refused while the steps run (apt must not be left half done).
    bool Form_QueryUnload();

    // The load handler or a button ended the program.
    bool ended() const { return ended_; }
    // Steps are running: the window cannot be closed.
    bool running() const { return running_; }
    const std::optional<SetupRun>& run() const { return run_; }

    GtkWidget* window;              // the form, titled with the product and the task
    GtkWidget* Label1;              // what the window is about
    std::vector<GtkWidget*> Label2;  // one line a step, marked waiting, running, installed or failed
    GtkWidget* ProgressBar1;
    GtkWidget* Label3;              // what happens now: the running step, a lock wait, the result
    GtkWidget* Text1;               // apt's output as it comes, or the command to type
    GtkWidget* Command1;            // "閉じる"
    GtkWidget* Command2;            // "コマンドをコピー" (only with a command to type)
    GtkWidget* Command3;            // "中止" (only while another program holds apt's lock)

private:
    void End();
    std::optional<std::string> checkPackage(const std::string& folder, const std::string& packagePath, Elevation elevation);
    void showSteps(const std::vector<InstallStep>& steps);
    void showStopped(const std::string& message);
    void startHelper(Elevation elevation, const std::string& packagePath);
    void startPackageKit(GDBusConnection* bus, const std::string& packagePath, bool listsMissing);
    void showManualCommand();
    void showCommand(const std::string& text, const std::string& command, const std::string& copiedText);
    void showStoppedWithCommand(const std::string& message, const std::string& command);
    void apply(const SetupEvent& event);
    void refresh();
    void showRunning();
    void appendOutput(const std::string& line);
    // lineShown: an earlier try of this wait has its line in Text1 already.
    void showLockWait(bool lineShown);
    int countDown(int secondsLeft, bool waitBegins);
    void scheduleTick(std::chrono::steady_clock::time_point now);
    static gboolean lockTickThunk(void* self);
    // Text1 from the mark to its end.
    void deleteTryOutput(GtkTextMark* from);
    void helperLine(const std::string& line);
    void errorLine(const std::string& line);
    void maybeFinish();
    void finish(bool killed, int code);
    void showEndMessage();

    static gboolean readThunk(GIOChannel* channel, GIOCondition condition, void* self);
    static void childThunk(GPid pid, int status, void* self);

    GtkWidget* stepBox_;  // holds Label2
    std::vector<InstallStep> steps_;
    std::optional<SetupRun> run_;
    std::unique_ptr<PackageKitInstall> packageKit_;
    std::unique_ptr<PrivateFolder> copy_;  // the checked bytes of the package, as handed on
    bool running_ = false;
    bool lettingGo_ = false;  // the run has ended; PackageKit's daemon is asked to let go of dpkg's lock first
    bool ended_ = false;
    ManualInstall manual_;
    std::string copyCommand_;  // what "コマンドをコピー" copies
    std::string copiedText_;   // the status line once it has

    // Text1 from where the current try's output begins, and the lock wait's one line (while it waits).
    GtkTextMark* tryStart_ = nullptr;
    GtkTextMark* lockLine_ = nullptr;

    LockCountdown countdown_;  // the lock wait's, on either route
    unsigned lockTick_ = 0;

    GPid pid_ = 0;
    int cancelFd_ = -1;  // the helper's input, where "cancel" goes
    std::optional<int> childStatus_;
    struct Pipe {
        GIOChannel* channel = nullptr;
        unsigned watch = 0;
        std::string pending;
    } out_, err_;
    std::vector<std::string> errorLines_;
    bool glibNoted_ = false;  // pkexec's GLib complaints were told once
};

// LumoraSetup's start: loads Form1, whose load handler asks and starts the work. True when the
// window stays open and the main loop must run until the program ends.
bool startSetup(Form1& form);
