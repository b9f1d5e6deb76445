// The installer's only window: its load handler asks, checks the release and starts the steps under
// one elevation; the window shows which step runs, its progress and apt's output, and how it ended.
#include "setup/Form1.h"

#include "setup/AptOutput.h"
#include "setup/PackageCheck.h"
#include "setup/PackageKitInstall.h"
#include "setup/PrivateFolder.h"
#include "setup/SetupMessages.h"
#include "setup/SetupSystem.h"
#include "setup/SetupText.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

namespace {

bool isRegularFile(const std::string& path)
{
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Where the installer's copies of the package go.
std::string copyBase()
{
    const std::string& folder = setupSystem().copyFolder;
    return folder.empty() ? std::string(g_get_tmp_dir()) : folder;
}

GtkWidget* leftLabel(const char* text)
{
    GtkWidget* label = gtk_label_new(text);
    gtk_label_set_xalign(GTK_LABEL(label), 0);
    gtk_label_set_line_wrap(GTK_LABEL(label), TRUE);
    gtk_label_set_line_wrap_mode(GTK_LABEL(label), PANGO_WRAP_WORD_CHAR);
    return label;
}

// The status line's height at most, in lines: the window keeps to a 768-pixel screen.
constexpr int statusLinesShown = 8;

// One line of the label's text, in pixels.
int lineHeight(GtkWidget* label)
{
    int height = 0;
    PangoLayout* layout = gtk_widget_create_pango_layout(label, "あA");
    pango_layout_get_pixel_size(layout, nullptr, &height);
    g_object_unref(layout);
    return height;
}

// The window's content width, in pixels.
constexpr int boxWidth = 640;

// The width GTK counts a label's characters by, in whole pixels.
int charWidth(GtkWidget* label)
{
    return std::max(PANGO_PIXELS_CEIL(labelCharWidth(label)), 1);
}

// The output's last line at the foot of its box.
void showEnd(GtkAdjustment* lines)
{
    gtk_adjustment_set_value(lines, gtk_adjustment_get_upper(lines) - gtk_adjustment_get_page_size(lines));
}

const char* stateMark(SetupRun::StepState state)
{
    switch (state) {
    case SetupRun::StepState::Running: return "［実行中］";
    case SetupRun::StepState::Installed: return "［完了］";
    case SetupRun::StepState::Failed: return "［失敗］";
    case SetupRun::StepState::Waiting: break;
    }
    return "［待機］";
}

// The end's message on the error output too, whole, for a terminal that started LumoraSetup (a command
// in it can be copied from there as well).
void logMessage(const std::string& message)
{
    std::fprintf(stderr, "LumoraSetup: %s\n", message.c_str());
    std::fflush(stderr);
}

}  // namespace

Form1::Form1()
{
    // The status line can be selected to copy a message, but focus alone does not select it all.
    g_object_set(gtk_settings_get_default(), "gtk-label-select-on-focus", FALSE, nullptr);
    window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window), std::string(setupTitle).c_str());
    gtk_window_set_default_size(GTK_WINDOW(window), 680, 520);
    gtk_window_set_position(GTK_WINDOW(window), GTK_WIN_POS_CENTER);
    gtk_container_set_border_width(GTK_CONTAINER(window), 16);
    g_signal_connect(window, "delete-event", G_CALLBACK(+[](GtkWidget*, GdkEvent*, Form1* self) -> gboolean {
                         self->Form_QueryUnload();
                         return TRUE;
                     }),
                     this);

    GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 10);
    // GTK sizes a window by its content's height at the content's narrowest; without a width the
    // wrapping labels would ask for a window taller than the screen.
    gtk_widget_set_size_request(box, boxWidth, -1);
    gtk_container_add(GTK_CONTAINER(window), box);

    Label1 = leftLabel("");
    gtk_box_pack_start(GTK_BOX(box), Label1, FALSE, FALSE, 0);
    stepBox_ = gtk_box_new(GTK_ORIENTATION_VERTICAL, 4);
    gtk_box_pack_start(GTK_BOX(box), stepBox_, FALSE, FALSE, 0);

    ProgressBar1 = gtk_progress_bar_new();
    gtk_progress_bar_set_show_text(GTK_PROGRESS_BAR(ProgressBar1), TRUE);
    gtk_box_pack_start(GTK_BOX(box), ProgressBar1, FALSE, FALSE, 0);

    Label3 = leftLabel("");
    gtk_label_set_selectable(GTK_LABEL(Label3), TRUE);
    // Its scrolled part below takes the label's height at the label's natural width: held to about the
    // width the label gets (the box's, less a scroll bar), its wrapped lines are counted as they show,
    // and a message that fits in the lines allowed shows whole.
    gtk_label_set_max_width_chars(GTK_LABEL(Label3), (boxWidth - 24) / charWidth(Label3));
    // A long end message (a failed step, the finishing after it, what is left and how to finish it)
    // scrolls within a few lines' height rather than stretching the window past a small screen.
    GtkWidget* statusScroll = gtk_scrolled_window_new(nullptr, nullptr);
    gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(statusScroll), GTK_POLICY_NEVER, GTK_POLICY_AUTOMATIC);
    gtk_scrolled_window_set_propagate_natural_height(GTK_SCROLLED_WINDOW(statusScroll), TRUE);
    // A bar always in sight says that more of the message is below.
    gtk_scrolled_window_set_overlay_scrolling(GTK_SCROLLED_WINDOW(statusScroll), FALSE);
    gtk_scrolled_window_set_max_content_height(GTK_SCROLLED_WINDOW(statusScroll), statusLinesShown * lineHeight(Label3));
    gtk_container_add(GTK_CONTAINER(statusScroll), Label3);
    gtk_viewport_set_shadow_type(GTK_VIEWPORT(gtk_bin_get_child(GTK_BIN(statusScroll))), GTK_SHADOW_NONE);
    gtk_box_pack_start(GTK_BOX(box), statusScroll, FALSE, FALSE, 0);

    Text1 = gtk_text_view_new();
    gtk_text_view_set_editable(GTK_TEXT_VIEW(Text1), FALSE);
    gtk_text_view_set_monospace(GTK_TEXT_VIEW(Text1), TRUE);
    gtk_text_view_set_wrap_mode(GTK_TEXT_VIEW(Text1), GTK_WRAP_WORD_CHAR);
    GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(Text1));
    GtkTextIter end;
    gtk_text_buffer_get_end_iter(buffer, &end);
    tryStart_ = gtk_text_buffer_create_mark(buffer, nullptr, &end, TRUE);
    lockLine_ = gtk_text_buffer_create_mark(buffer, nullptr, &end, TRUE);
    GtkWidget* scroll = gtk_scrolled_window_new(nullptr, nullptr);
    gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scroll), GTK_POLICY_AUTOMATIC, GTK_POLICY_AUTOMATIC);
    gtk_scrolled_window_set_shadow_type(GTK_SCROLLED_WINDOW(scroll), GTK_SHADOW_IN);
    gtk_scrolled_window_set_min_content_height(GTK_SCROLLED_WINDOW(scroll), 160);
    gtk_container_add(GTK_CONTAINER(scroll), Text1);
    gtk_box_pack_start(GTK_BOX(box), scroll, TRUE, TRUE, 0);
    // Text1 shows the output's end whatever changes its height or the box's: the text view measures its
    // lines after they came, a lock wait's line replaces the tries' output, the status line grows at
    // the end.
    g_signal_connect(gtk_scrolled_window_get_vadjustment(GTK_SCROLLED_WINDOW(scroll)), "changed",
                     G_CALLBACK(+[](GtkAdjustment* lines, gpointer) { showEnd(lines); }), nullptr);

    GtkWidget* buttons = gtk_button_box_new(GTK_ORIENTATION_HORIZONTAL);
    gtk_button_box_set_layout(GTK_BUTTON_BOX(buttons), GTK_BUTTONBOX_END);
    gtk_box_set_spacing(GTK_BOX(buttons), 8);
    Command2 = gtk_button_new_with_label("コマンドをコピー");
    Command3 = gtk_button_new_with_label("中止");
    Command1 = gtk_button_new_with_label("閉じる");
    gtk_container_add(GTK_CONTAINER(buttons), Command2);
    gtk_container_add(GTK_CONTAINER(buttons), Command3);
    gtk_container_add(GTK_CONTAINER(buttons), Command1);
    gtk_box_pack_start(GTK_BOX(box), buttons, FALSE, FALSE, 0);
    g_signal_connect_swapped(Command1, "clicked", G_CALLBACK(+[](Form1* self) { self->Command1_Click(); }), this);
    g_signal_connect_swapped(Command2, "clicked", G_CALLBACK(+[](Form1* self) { self->Command2_Click(); }), this);
    g_signal_connect_swapped(Command3, "clicked", G_CALLBACK(+[](Form1* self) { self->Command3_Click(); }), this);

    gtk_widget_show_all(box);
    gtk_widget_hide(Command2);
    gtk_widget_hide(Command3);
}

Form1::~Form1()
{
    if (lockTick_)
        g_source_remove(lockTick_);
    packageKit_.reset();
    copy_.reset();
    if (cancelFd_ >= 0)
        close(cancelFd_);
    for (Pipe* pipe : {&out_, &err_}) {
        if (pipe->watch)
            g_source_remove(pipe->watch);
        if (pipe->channel)
            g_io_channel_unref(pipe->channel);
    }
    gtk_widget_destroy(window);
}

void Form1::Form_Load()
{
    SetupSystem& system = setupSystem();
    // A run killed before it could remove its copy of the package left it in the folder for copies.
    removeLeftoverFolders(copyBase());
    if (system.msgBox(nullptr, std::string(setupQuestion), MsgBoxStyle::YesNo) != MsgBoxResult::Yes) {
        End();
        return;
    }
    steps_ = installSequence(readProductName(system.osReleaseFiles, system.readFile));
    if (steps_.empty()) {
        system.msgBox(nullptr, std::string(setupRefusal), MsgBoxStyle::OkOnly);
        End();
        return;
    }
    showSteps(steps_);
    const std::string folder = setupFolder();
    const std::string packagePath = stepPackagePath(steps_.front(), folder);
    if (!isRegularFile(packagePath)) {
        showStopped(missingFileMessage(productPackageFileName(), shownPath(folder)));
        return;
    }
    const bool listsMissing = packageListsMissing(system.aptListsFolder);
    manual_ = manualInstall(folder, steps_, listsMissing, sudoUsable());

    const bool asRoot = runningAsRoot();
    const bool pkexecPresent = access(system.pkexec.c_str(), X_OK) == 0;
    GDBusConnection* bus = asRoot || pkexecPresent ? nullptr : connectSystemBus(system.systemBus);
    const Elevation elevation = chooseElevation(asRoot, pkexecPresent, packageKitPresent(bus));
    const std::optional<std::string> checked = checkPackage(folder, packagePath, elevation);
    const bool byHelper = elevation == Elevation::Root || elevation == Elevation::Pkexec;
    if (!checked) {
        // refused: the check has said why
    } else if (byHelper && access(helperProgram().c_str(), X_OK) != 0) {
        showStopped(missingFileMessage(helperFileName, shownPath(folder)));
    } else if (byHelper) {
        startHelper(elevation, *checked);
    } else if (elevation == Elevation::PackageKit) {
        startPackageKit(bus, *checked, listsMissing);
    } else {
        showManualCommand();
    }
    if (bus)
        g_object_unref(bus);
}

// The package file against the SHA-256 its release folder lists, before anything runs: a file that does
// not match is refused at once. The package system is handed a copy of the bytes checked, never the
// release folder's file, which may change while the steps wait for another program (and whose path the
// daemon and pkexec take only in UTF-8). The path to hand on, or nothing after the refusal.
std::optional<std::string> Form1::checkPackage(const std::string& folder, const std::string& packagePath, Elevation elevation)
{
    const std::string sumsPath = folder + '/' + checksumFileName;
    if (!isRegularFile(sumsPath)) {
        showStopped(missingFileMessage(checksumFileName, shownPath(folder)));
        return std::nullopt;
    }
    // The command typed by hand reads the release folder itself.
    std::string handed = packagePath;
    if (elevation != Elevation::Manual) {
        copy_ = std::make_unique<PrivateFolder>(copyBase());
        if (copy_->path().empty()) {
            showStopped(workFolderFailedMessage(shownPath(copyBase()), copy_->error(), copy_->errorNumber()));
            copy_.reset();
            return std::nullopt;
        }
        handed = copy_->path() + '/' + productPackageFileName();
    }
    const ReleaseCheck check = checkRelease(sumsPath, packagePath, handed == packagePath ? std::string() : handed);
    const std::string name = productPackageFileName();
    switch (check.outcome) {
    case ReleaseCheck::Good:
        return handed;
    case ReleaseCheck::ListUnreadable:
    case ReleaseCheck::NotListed:
        showStopped(checksumListMessage(name, shownPath(folder), check.error));
        break;
    case ReleaseCheck::ListContradicts:
        showStopped(contradictoryListMessage(name, shownPath(folder)));
        break;
    case ReleaseCheck::PackageUnreadable:
        showStopped(unreadablePackageMessage(name, shownPath(folder), check.error));
        break;
    case ReleaseCheck::CopyFailed:
        showStopped(packageCopyFailedMessage(shownPath(copy_->path()), check.error, check.errorNumber));
        break;
    case ReleaseCheck::Mismatch:
        showStopped(damagedPackageMessage(name, shownPath(folder)));
        break;
    }
    copy_.reset();
    return std::nullopt;
}

void Form1::Command1_Click()
{
    if (!running_)
        End();
}

void Form1::Command2_Click()
{
    gtk_clipboard_set_text(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD), copyCommand_.c_str(), -1);
    setMessageText(GTK_LABEL(Label3), copiedText_);
}

void Form1::Command3_Click()
{
    if (!running_ || !run_->lockWaiting())
        return;
    run_->cancel();
    if (packageKit_) {
        packageKit_->cancel();
    } else if (cancelFd_ >= 0) {
        static constexpr char line[] = "cancel\n";
        // A helper that has just ended reads nothing: no signal for that, its end follows anyway.
        while (send(cancelFd_, line, sizeof line - 1, MSG_NOSIGNAL) < 0 && errno == EINTR) {
        }
    }
    refresh();
}

bool Form1::Form_QueryUnload()
{
    if (running_ || lettingGo_) {
        const std::string_view busy = run_ && run_->lockWaiting() ? setupBusyWaiting : setupBusy;
        setupSystem().msgBox(GTK_WINDOW(window), std::string(busy), MsgBoxStyle::OkOnly);
        return false;
    }
    End();
    return true;
}

void Form1::End()
{
    ended_ = true;
    setupSystem().endProgram();
}

void Form1::showSteps(const std::vector<InstallStep>& steps)
{
    for (size_t i = 0; i < steps.size(); ++i) {
        Label2.push_back(leftLabel(""));
        gtk_box_pack_start(GTK_BOX(stepBox_), Label2.back(), FALSE, FALSE, 0);
        gtk_widget_show(Label2.back());
    }
    gtk_label_set_markup(GTK_LABEL(Label1), "<big><b>英語学習ソフト Lumora をインストールします</b></big>");
    refresh();
}

void Form1::showStopped(const std::string& message)
{
    gtk_label_set_markup(GTK_LABEL(Label1), "<big><b>インストールを中止しました</b></big>");
    setMessageText(GTK_LABEL(Label3), message);
    logMessage(message);
    gtk_widget_hide(ProgressBar1);
    gtk_widget_show(window);
    gtk_widget_grab_focus(Command1);
    setupSystem().msgBox(GTK_WINDOW(window), message, MsgBoxStyle::OkOnly);
}

void Form1::startHelper(Elevation elevation, const std::string& packagePath)
{
    const SetupSystem& system = setupSystem();
    std::vector<std::string> command = helperCommandLine(elevation, system.pkexec, helperProgram(), packagePath);
    std::vector<char*> argv;
    for (std::string& word : command)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    int outFd = -1, errFd = -1;
    // The helper's input is a socket: a "cancel" sent after it ended raises no SIGPIPE here.
    int input[2] = {-1, -1};
    GError* error = nullptr;
    const bool spawned = socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, input) == 0
                         && g_spawn_async_with_pipes_and_fds(nullptr, argv.data(), nullptr, G_SPAWN_DO_NOT_REAP_CHILD, nullptr,
                                                             nullptr, input[1], -1, -1, nullptr, nullptr, 0, &pid_, nullptr,
                                                             &outFd, &errFd, &error);
    if (input[1] >= 0)
        close(input[1]);
    if (!spawned) {
        const std::string missing = command.front() + "（" + (error ? error->message : g_strerror(errno)) + "）";
        if (error)
            g_error_free(error);
        if (input[0] >= 0)
            close(input[0]);
        showStopped(stepCannotStartMessage(steps_, 0, missing));
        return;
    }
    cancelFd_ = input[0];
    run_.emplace(steps_, elevation, helperFileName, manual_);
    running_ = true;
    for (auto [pipe, fd] : {std::pair{&out_, outFd}, std::pair{&err_, errFd}}) {
        pipe->channel = g_io_channel_unix_new(fd);
        g_io_channel_set_close_on_unref(pipe->channel, TRUE);
        g_io_channel_set_encoding(pipe->channel, nullptr, nullptr);
        g_io_channel_set_flags(pipe->channel, G_IO_FLAG_NONBLOCK, nullptr);
        pipe->watch = g_io_add_watch(pipe->channel, GIOCondition(G_IO_IN | G_IO_HUP | G_IO_ERR), readThunk, this);
    }
    g_child_watch_add(pid_, childThunk, this);
    showRunning();
}

void Form1::startPackageKit(GDBusConnection* bus, const std::string& packagePath, bool listsMissing)
{
    const SetupSystem& system = setupSystem();
    // dpkg's record and its journal need no rights: the window reads them itself on this route.
    const auto dpkgLeftWork = [] { return dpkgMayHaveLeftWork(setupSystem().dpkgFolder); };
    // What another program's dpkg does while it holds the lock looks unfinished until it ends: the
    // steps wait for it, and what it leaves is finished after a step that fails on it.
    const bool leftWork = dpkgLeftWork();
    const bool anotherAtWork = leftWork && system.aptLockLook(false).state == AptLockLook::Held;
    // dpkg's journal not written back: apt refuses every transaction until it is, and the daemon's
    // repair reads no journal (it says it succeeded and changes nothing). Only the command finishes
    // it, before anything is asked of the daemon.
    if (!anotherAtWork && dpkgWasInterrupted(system.dpkgFolder)) {
        const DpkgLeftovers left = unfinishedPackages(system.dpkgFolder);
        manual_.halfInstalled = left.halfInstalled;
        copy_.reset();
        showStoppedWithCommand(packageKitCannotFinishMessage(left.packages.size(), manual_), finishingCommand(manual_));
        return;
    }
    run_.emplace(steps_, Elevation::PackageKit, "PackageKit", manual_);
    running_ = true;
    PackageKitOptions options{leftWork && !anotherAtWork, listsMissing, system.lockWait,   system.aptLockLook,
                              system.aptGet,                dpkgLeftWork, system.otherSetupRuns};
    packageKit_ = std::make_unique<PackageKitInstall>(bus, steps_, packagePath, std::move(options),
                                                      [this](const SetupEvent& event) { apply(event); }, [this] { finish(false, 0); });
    showRunning();
    packageKit_->start();
}

// The window while the steps run. GTK gives a new window's focus to its first control that takes it,
// the status line (selectable, so that its text can be copied), whose caret would then blink at its
// start: no control has the focus until the run ends on 閉じる.
void Form1::showRunning()
{
    refresh();
    gtk_widget_show(window);
    gtk_window_set_focus(GTK_WINDOW(window), nullptr);
}

void Form1::showManualCommand()
{
    gtk_label_set_markup(GTK_LABEL(Label1), "<big><b>端末でインストールしてください</b></big>");
    showCommand(manualInstallText(manual_), manual_.command, manualCommandCopiedText(manual_));
}

// A command for the learner to copy in Text1, what it is for in the status line, and what that line
// says once it was copied.
void Form1::showCommand(const std::string& text, const std::string& command, const std::string& copiedText)
{
    // Text1 holds the command on a line of its own that does not wrap (a text view cannot keep its
    // words whole: it would break "--reinstall" after its dashes), scrolled sideways when it is long;
    // the status line shows it whole below what it is for, wrapped only at its blanks.
    copyCommand_ = command;
    copiedText_ = copiedText + "\n\n" + command;
    setMessageText(GTK_LABEL(Label3), text + "\n\n" + command);
    gtk_text_buffer_set_text(gtk_text_view_get_buffer(GTK_TEXT_VIEW(Text1)), command.c_str(), -1);
    gtk_text_view_set_wrap_mode(GTK_TEXT_VIEW(Text1), GTK_WRAP_NONE);
    gtk_widget_hide(ProgressBar1);
    gtk_widget_show(Command2);
    gtk_widget_show(window);
    // The explanation stays selectable for copying, but its caret would blink at its start: what the
    // learner does here is copy the command.
    gtk_widget_grab_focus(Command2);
}

// The installation stops before any step with a command that the learner runs first; its message is
// told in a box as well, as any stop is.
void Form1::showStoppedWithCommand(const std::string& message, const std::string& command)
{
    gtk_label_set_markup(GTK_LABEL(Label1), "<big><b>インストールを中止しました</b></big>");
    showCommand(message, command, message + "\n\nコマンドをコピーしました。端末に貼り付けて実行してください。");
    logMessage(message + "\n\n" + command);
    setupSystem().msgBox(GTK_WINDOW(window), message + "\n\n" + command, MsgBoxStyle::OkOnly);
    gtk_widget_grab_focus(Command2);
}

void Form1::apply(const SetupEvent& received)
{
    // A wait's line is in Text1 from its first try until the run has the lock or stops.
    const bool lockLineShown = run_->lockTries() > 0;
    SetupEvent event = received;
    if (event.kind == SetupEvent::LockWait)
        event.code = countDown(event.code, !lockLineShown);
    run_->apply(event);
    GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(Text1));
    GtkTextIter end;
    gtk_text_buffer_get_end_iter(buffer, &end);
    if (event.kind == SetupEvent::Step)
        gtk_text_buffer_move_mark(buffer, tryStart_, &end);
    else if (event.kind == SetupEvent::Output)
        appendOutput(event.text);
    else if (event.kind == SetupEvent::LockWait)
        showLockWait(lockLineShown);
    else if (event.kind == SetupEvent::LockTimeout && lockLineShown)
        deleteTryOutput(tryStart_);
    else if (event.kind == SetupEvent::Queued)
        appendOutput("［待機］" + queuedText(event.text));
    refresh();
}

// Each try of a lock wait says how long the wait may still last (every few seconds, on either route):
// the window counts down a second at a time between them, from the soonest deadline the wait's tries
// gave. The figure to show now.
int Form1::countDown(int secondsLeft, bool waitBegins)
{
    const auto now = std::chrono::steady_clock::now();
    // Waited for without a limit (another LumoraSetup): nothing to count down, until a try gives one.
    if (secondsLeft < 0) {
        countdown_.reset();
        if (lockTick_)
            g_source_remove(std::exchange(lockTick_, 0));
        return secondsLeft;
    }
    if (waitBegins)
        countdown_.reset();
    countdown_.report(secondsLeft, now);
    scheduleTick(now);
    return countdown_.secondsLeft(now);
}

void Form1::scheduleTick(std::chrono::steady_clock::time_point now)
{
    if (lockTick_)
        g_source_remove(lockTick_);
    lockTick_ = g_timeout_add(guint(countdown_.msToNextChange(now)), lockTickThunk, this);
}

gboolean Form1::lockTickThunk(void* data)
{
    auto* self = static_cast<Form1*>(data);
    self->lockTick_ = 0;
    if (!self->running_ || !self->run_->lockWaiting())
        return G_SOURCE_REMOVE;
    const auto now = std::chrono::steady_clock::now();
    self->scheduleTick(now);
    self->apply({SetupEvent::LockCountdown, 0, self->countdown_.secondsLeft(now), 0, {}});
    return G_SOURCE_REMOVE;
}

// A try that found the lock held said only that: its output and the wait's earlier line give way to
// one line that counts the tries. What comes after it is the next try's.
void Form1::showLockWait(bool lineShown)
{
    GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(Text1));
    GtkTextIter at;
    if (!lineShown) {
        gtk_text_buffer_get_iter_at_mark(buffer, &at, tryStart_);
        gtk_text_buffer_move_mark(buffer, lockLine_, &at);
    }
    deleteTryOutput(lockLine_);
    appendOutput(lockOutputLine(run_->lockHolder(), run_->lockTries()));
    gtk_text_buffer_get_end_iter(buffer, &at);
    gtk_text_buffer_move_mark(buffer, tryStart_, &at);
}

void Form1::deleteTryOutput(GtkTextMark* from)
{
    GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(Text1));
    GtkTextIter start, end;
    gtk_text_buffer_get_iter_at_mark(buffer, &start, from);
    gtk_text_buffer_get_end_iter(buffer, &end);
    gtk_text_buffer_delete(buffer, &start, &end);
}

void Form1::refresh()
{
    for (size_t i = 0; i < Label2.size(); ++i) {
        const SetupRun::StepState state = run_ ? run_->stepState(int(i)) : SetupRun::StepState::Waiting;
        const std::string text = withArgs("%1 %2. %3（%4）", {stateMark(state), std::to_string(i + 1), steps_[i].name,
                                                              stepItems(steps_[i])});
        gtk_label_set_text(GTK_LABEL(Label2[i]), text.c_str());
    }
    gtk_widget_set_sensitive(Command1, !running_ && !lettingGo_);
    gtk_widget_set_visible(Command3, running_ && run_->lockWaiting());
    if (!run_)
        return;
    gtk_progress_bar_set_fraction(GTK_PROGRESS_BAR(ProgressBar1), run_->fraction());
    gtk_progress_bar_set_text(GTK_PROGRESS_BAR(ProgressBar1), run_->progressText().c_str());
    setMessageText(GTK_LABEL(Label3), run_->statusText());
    const char* heading = run_->outcome() == SetupRun::Outcome::Installed ? "<big><b>インストールが完了しました</b></big>"
                          : run_->outcome() == SetupRun::Outcome::Failed  ? "<big><b>インストールを中止しました</b></big>"
                                                                          : "<big><b>英語学習ソフト Lumora をインストールしています</b></big>";
    gtk_label_set_markup(GTK_LABEL(Label1), heading);
}

void Form1::appendOutput(const std::string& line)
{
    GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(Text1));
    GtkTextIter end;
    gtk_text_buffer_get_end_iter(buffer, &end);
    // apt's output is UTF-8 under its C.UTF-8 locale; anything else is shown with its bad bytes replaced.
    gchar* valid = g_utf8_make_valid(line.c_str(), gssize(line.size()));
    gtk_text_buffer_insert(buffer, &end, valid, -1);
    gtk_text_buffer_insert(buffer, &end, "\n", 1);
    g_free(valid);
}

void Form1::helperLine(const std::string& line)
{
    if (const std::optional<SetupEvent> event = decodeEvent(line))
        apply(*event);
    else
        appendOutput(line);
}

void Form1::errorLine(const std::string& line)
{
    // pkexec's own complaints come on the helper's error output, at whatever point its lines are read.
    if (isGlibComplaint(line)) {
        if (!glibNoted_ && !trimmed(line).empty()) {
            appendOutput(std::string(pkexecGlibNote));
            glibNoted_ = true;
        }
        return;
    }
    appendOutput(line);
    errorLines_.push_back(line);
}

gboolean Form1::readThunk(GIOChannel* channel, GIOCondition, void* data)
{
    auto* self = static_cast<Form1*>(data);
    Pipe& pipe = channel == self->out_.channel ? self->out_ : self->err_;
    char buffer[4096];
    gsize n = 0;
    const GIOStatus status = g_io_channel_read_chars(channel, buffer, sizeof buffer, &n, nullptr);
    pipe.pending.append(buffer, n);
    size_t newline;
    while ((newline = pipe.pending.find('\n')) != std::string::npos) {
        const std::string line = pipe.pending.substr(0, newline);
        pipe.pending.erase(0, newline + 1);
        &pipe == &self->out_ ? self->helperLine(line) : self->errorLine(line);
    }
    if (status == G_IO_STATUS_NORMAL || status == G_IO_STATUS_AGAIN)
        return TRUE;
    if (!pipe.pending.empty())
        &pipe == &self->out_ ? self->helperLine(std::exchange(pipe.pending, {})) : self->errorLine(std::exchange(pipe.pending, {}));
    pipe.watch = 0;
    self->maybeFinish();
    return FALSE;
}

void Form1::childThunk(GPid pid, int status, void* data)
{
    auto* self = static_cast<Form1*>(data);
    g_spawn_close_pid(pid);
    self->childStatus_ = status;
    self->maybeFinish();
}

void Form1::maybeFinish()
{
    if (!childStatus_ || out_.watch || err_.watch || !running_)
        return;
    const int status = *childStatus_;
    finish(WIFSIGNALED(status), WIFSIGNALED(status) ? WTERMSIG(status) : WEXITSTATUS(status));
}

void Form1::finish(bool killed, int code)
{
    running_ = false;
    if (cancelFd_ >= 0)
        close(std::exchange(cancelFd_, -1));
    // The copy handed to the package system has served.
    copy_.reset();
    run_->ended(killed, code, errorLines_);
    if (run_->mayHaveLeftPackages()) {
        const std::string& dpkgFolder = setupSystem().dpkgFolder;
        run_->noteListsMissing(packageListsMissing(setupSystem().aptListsFolder));
        const DpkgLeftovers left = unfinishedPackages(dpkgFolder);
        run_->noteHalfInstalled(left.halfInstalled);
        if (left.known)
            run_->noteUnconfigured(left.packages.size(), dpkgWasInterrupted(dpkgFolder));
        else
            run_->noteUnknownLeftovers(shownPath(dpkgFolder + "/status"), left.error);
    }
    // PackageKit's daemon may hold dpkg's lock while it idles after the failure, and the command the
    // message gives would fail on it: the daemon is asked to let go first. The window stays as it is
    // (閉じる too) until then.
    if (packageKit_ && run_->givesCommand()) {
        lettingGo_ = true;
        packageKit_->letGo(setupSystem().lockWait.daemonLetGoMs, [this](PackageKitInstall::LetGo result) {
            lettingGo_ = false;
            run_->noteLetGo(result == PackageKitInstall::LetGo::NotHeld ? std::nullopt
                                                                          : std::optional(result == PackageKitInstall::LetGo::Freed));
            showEndMessage();
        });
        // The daemon holds the lock (else the message was given at once): what the window waits for.
        if (lettingGo_) {
            run_->noteLettingGo();
            refresh();
        }
        return;
    }
    showEndMessage();
}

void Form1::showEndMessage()
{
    // The box that refused to close the window while the steps ran has nothing more to wait for.
    setupSystem().closeMsgBoxes();
    logMessage(run_->endMessage());
    refresh();
    showEnd(gtk_scrollable_get_vadjustment(GTK_SCROLLABLE(Text1)));
    gtk_widget_grab_focus(Command1);
    setupSystem().msgBox(GTK_WINDOW(window), run_->endMessage(), MsgBoxStyle::OkOnly);
    if (run_->outcome() == SetupRun::Outcome::Installed)
        End();
}

bool startSetup(Form1& form)
{
    form.Form_Load();
    return !form.ended();
}
