// LumoraSetup's window under test: a display of its own (Xvfb), an os-release fixture, a release
// folder, stand-in pkexec and apt-get that log their arguments and end as each test scripts, the
// test helper in place of LumoraSetupHelper, scripted message boxes and a counted program end.
#pragma once

#include "setup/Form1.h"
#include "setup/SetupSystem.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <deque>
#include <functional>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <unistd.h>

// Readable texts in failure messages.
inline void PrintTo(const std::string& s, std::ostream* os) { *os << '"' << s << '"'; }

// One Xvfb for the test process, and GTK on it; false (with the reason) when it cannot start. A child
// test that is to be killed uses its parent's (LUMORA_SETUP_TEST_DISPLAY), which outlives it.
inline bool ensureGtkDisplay(std::string& why)
{
    static std::string failure = [] {
        if (const char* shared = std::getenv("LUMORA_SETUP_TEST_DISPLAY")) {
            setenv("DISPLAY", shared, 1);
            setenv("GDK_BACKEND", "x11", 1);
            return gtk_init_check(nullptr, nullptr) ? std::string() : std::string("gtk_init_check failed on ") + shared;
        }
        int raw[2];
        if (pipe(raw) != 0)
            return std::string("pipe");
        const int reading = fcntl(raw[0], F_DUPFD_CLOEXEC, 10), writing = fcntl(raw[1], F_DUPFD_CLOEXEC, 10);
        close(raw[0]);
        close(raw[1]);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, writing, 3);
        const char* argv[] = {"Xvfb", "-displayfd", "3", "-screen", "0", "1366x768x24", "-nolisten", "tcp", nullptr};
        pid_t pid = 0;
        const int spawned = posix_spawnp(&pid, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ);
        posix_spawn_file_actions_destroy(&actions);
        int fds[2] = {reading, writing};
        close(fds[1]);
        std::string display;
        char c;
        while (spawned == 0 && read(fds[0], &c, 1) == 1 && c != '\n')
            display += c;
        close(fds[0]);
        if (display.empty())
            return std::string("Xvfb did not start (package xvfb, scripts/ensure-deps.sh)");
        static const pid_t server = pid;
        std::atexit([] { kill(server, SIGTERM); });
        setenv("DISPLAY", (":" + display).c_str(), 1);
        unsetenv("WAYLAND_DISPLAY");
        setenv("GDK_BACKEND", "x11", 1);
        return gtk_init_check(nullptr, nullptr) ? std::string() : std::string("gtk_init_check failed on :") + display;
    }();
    why = failure;
    return failure.empty();
}

// The label's text laid out as it wraps (its own wrap mode) at each width from 20 to 100 characters:
// the first line break found inside a word of a command line ("" when every such break is at a blank).
// withoutItsAttributes: laid out as a plain label would lay it out.
inline std::string commandBrokenInsideAWord(GtkWidget* label, bool withoutItsAttributes = false)
{
    const std::string text = gtk_label_get_text(GTK_LABEL(label));
    PangoLayout* layout = gtk_widget_create_pango_layout(label, text.c_str());
    if (!withoutItsAttributes)
        pango_layout_set_attributes(layout, gtk_label_get_attributes(GTK_LABEL(label)));
    pango_layout_set_wrap(layout, gtk_label_get_line_wrap_mode(GTK_LABEL(label)));
    PangoLayout* one = gtk_widget_create_pango_layout(label, "m");
    int charWidth = 0;
    pango_layout_get_pixel_size(one, &charWidth, nullptr);
    g_object_unref(one);
    std::string found;
    for (int chars = 20; chars <= 100 && found.empty(); ++chars) {
        pango_layout_set_width(layout, chars * charWidth * PANGO_SCALE);
        for (GSList* l = pango_layout_get_lines_readonly(layout); l && found.empty(); l = l->next) {
            const size_t start = size_t(static_cast<PangoLayoutLine*>(l->data)->start_index);
            // At a blank: the blank ends the line before, or begins this one.
            if (start == 0 || text[start - 1] == '\n' || text[start - 1] == ' ' || text[start] == ' ')
                continue;
            const size_t lineStart = text.rfind('\n', start - 1) + 1;  // npos + 1 == 0
            const std::string line = text.substr(lineStart, text.find('\n', start) - lineStart);
            if (line.starts_with("sudo ") || line.starts_with("su - -c ") || line.starts_with("cd "))
                found = std::to_string(chars) + " characters wide: \"" + text.substr(lineStart, start - lineStart) + "\" / \""
                        + text.substr(start, text.find('\n', start) - start) + "\"";
        }
    }
    g_object_unref(layout);
    return found;
}

class SetupWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string why;
        ASSERT_TRUE(ensureGtkDisplay(why)) << why;
        bin = dir.filePath(QStringLiteral("bin")).toStdString();
        release = dir.filePath(QStringLiteral("release")).toStdString();
        lists = dir.filePath(QStringLiteral("lists")).toStdString();
        log = dir.filePath(QStringLiteral("steps.log")).toStdString();
        copies = dir.filePath(QStringLiteral("copies")).toStdString();
        osRelease = dir.filePath(QStringLiteral("os-release")).toStdString();
        dpkgState = dir.filePath(QStringLiteral("dpkg")).toStdString();
        for (const std::string& d : {bin, release, lists, copies, dpkgState + "/updates"})
            QDir().mkpath(QString::fromStdString(d));
        writeFile(osRelease, "NAME=\"Debian GNU/Linux\"\nVERSION_ID=\"12\"\n");
        writeFile(lists + "/deb.debian.org_debian_dists_bookworm_main_binary-amd64_Packages", "Package: x\n");
        setenv("LUMORA_TEST_APT_GET", (bin + "/apt-get").c_str(), 1);
        setenv("LUMORA_TEST_APT_LISTS", lists.c_str(), 1);
        setenv("LUMORA_TEST_OS_RELEASE", osRelease.c_str(), 1);
        setenv("LUMORA_TEST_DPKG", (bin + "/dpkg").c_str(), 1);
        setenv("LUMORA_TEST_DPKG_FOLDER", dpkgState.c_str(), 1);
        setenv("LUMORA_TEST_LOCK_RETRY_MS", "20", 1);
        setenv("LUMORA_TEST_LOCK_LIMIT_MS", "5000", 1);
        dpkgLock = dir.filePath(QStringLiteral("dpkg-lock")).toStdString();
        setenv("LUMORA_TEST_DPKG_LOCK", dpkgLock.c_str(), 1);
        pkexec("exec \"$@\"");
        aptGet({});
        dpkg({});
    }

    // By the path's bytes: a folder name made on Windows is no UTF-8, which Qt cannot name.
    // The release folder under a name made of the given bytes (a name in code page 932, as a zip made on
    // Windows unpacks it). Qt cannot name it to remove it: the fixture does, with the package and its list.
    void releaseFolderNamed(const std::string& bytes)
    {
        release = dir.path().toStdString() + '/' + bytes;
        ASSERT_EQ(mkdir(release.c_str(), 0755), 0);
        bytesNamedRelease = release;
    }
    void TearDown() override
    {
        if (bytesNamedRelease.empty())
            return;
        unlink((bytesNamedRelease + '/' + productPackageFileName()).c_str());
        unlink((bytesNamedRelease + "/SHA256SUMS").c_str());
        rmdir(bytesNamedRelease.c_str());
    }

    static void writeFile(const std::string& path, const std::string& text, bool executable = false)
    {
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        ASSERT_TRUE(file.is_open()) << path;
        file.write(text.data(), std::streamsize(text.size()));
        file.close();
        if (executable)
            chmod(path.c_str(), 0700);
    }
    static std::string readFile(const std::string& path)
    {
        std::ifstream file(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    }

    // The product's package in the release folder, as the build names it, with its SHA-256 beside it
    // as the release lists it.
    std::string packagePath() const { return release + '/' + productPackageFileName(); }
    void putPackage(const std::string& bytes = "!<arch>\n")
    {
        writeFile(packagePath(), bytes);
        listSha256(bytes);
    }
    void listSha256(const std::string& bytes)
    {
        writeFile(release + "/SHA256SUMS", sha256Of(bytes) + "  " + productPackageFileName() + "\n");
    }
    static std::string sha256Of(const std::string& bytes)
    {
        return QCryptographicHash::hash(QByteArray(bytes.data(), qsizetype(bytes.size())), QCryptographicHash::Sha256)
            .toHex()
            .toStdString();
    }

    // The stand-in pkexec logs "--- pkexec" and its arguments, then does what the test says.
    void pkexec(const std::string& action)
    {
        writeFile(bin + "/pkexec", "#!/bin/sh\n{ echo '--- pkexec'; printf '%s\\n' \"$@\"; } >> '" + log + "'\n" + action + "\n", true);
    }
    // The stand-in apt-get logs "--- apt-get" and its arguments; its n-th start runs endings[n-1]
    // (a shell snippet; past the list it installs).
    void aptGet(const std::vector<std::string>& endings)
    {
        std::string script = "#!/bin/sh\n{ echo '--- apt-get'; printf '%s\\n' \"$@\"; } >> '" + log + "'\n"
                             "n=$(grep -c '^--- apt-get' '" + log + "')\ncase $n in\n";
        for (size_t i = 0; i < endings.size(); ++i)
            script += std::to_string(i + 1) + ") " + endings[i] + " ;;\n";
        script += "esac\n" + installs() + "\n";
        writeFile(bin + "/apt-get", script, true);
    }
    // dpkg's record (its status file) with a package installed and the given ones unpacked but not
    // configured, as a failed or interrupted installation leaves them.
    static std::string dpkgStatus(const std::vector<std::string>& unconfigured)
    {
        std::string status = "Package: base-files\nStatus: install ok installed\nArchitecture: amd64\nVersion: 12.4\n";
        for (const std::string& package : unconfigured)
            status += "\nPackage: " + package + "\nStatus: install ok unpacked\nArchitecture: amd64\nVersion: 1.0\n";
        return status;
    }
    // A shell snippet that leaves the packages so (apt-get's, as a package script fails).
    std::string leavesUnconfigured(const std::vector<std::string>& unconfigured) const
    {
        return "printf '%s' '" + dpkgStatus(unconfigured) + "' > '" + dpkgState + "/status'; ";
    }
    // The stand-in dpkg (for the window and the helper alike) writes its arguments to a log of its own.
    // dpkg's record lists the given packages unconfigured until a --configure -a has finished them, and
    // --audit (as root would run it) lists them too; --configure -a runs configureEnding (a shell snippet:
    // by default it configures them and writes dpkg's journal back).
    void dpkg(const std::vector<std::string>& unconfigured, const std::string& configureEnding = {})
    {
        std::string audit;
        if (!unconfigured.empty()) {
            audit = "The following packages have been unpacked but not yet configured.\n"
                    "They must be configured using dpkg --configure or the configure menu option\n"
                    "in dselect for them to work:\n";
            for (const std::string& package : unconfigured)
                audit += ' ' + package + std::string(package.size() < 20 ? 20 - package.size() : 1, ' ') + " a package\n";
            audit += "\n";
        }
        writeFile(dpkgState + "/status", dpkgStatus(unconfigured));
        dpkgAudits("cat <<'AUDIT'\n" + audit + "AUDIT\nexit 0", configureEnding);
    }
    // What --audit does (a shell snippet), the record left as it is.
    void dpkgAudits(const std::string& audit, const std::string& configureEnding = {})
    {
        const std::string configures = configureEnding.empty()
                                           ? "echo 'Setting up lumora (1.0.0) ...'; printf '%s' '" + dpkgStatus({}) + "' > '"
                                                 + dpkgState + "/status'; rm -f '" + dpkgState + "'/updates/*; exit 0"
                                           : configureEnding;
        writeFile(bin + "/dpkg", "#!/bin/sh\necho \"$*\" >> '" + log + ".dpkg'\ncase $1 in\n"
                                 "--audit) " + audit + " ;;\n"
                                 "--configure) " + configures + " ;;\nesac\n",
                  true);
    }
    // Debian 12's dpkg --audit, run by a user without root's rights where there is something to list.
    static std::string auditRefused()
    {
        return "echo 'dpkg: error: unable to check lock file for dpkg database directory /var/lib/dpkg: Permission denied' >&2; exit 2";
    }
    // dpkg was stopped before it wrote its journal back (apt refuses to work until it has).
    void dpkgJournalLeft() { writeFile(dpkgState + "/updates/0001", "Package: lumora\n"); }
    // What apt says as it installs, on its output and its status descriptor.
    static std::string installs()
    {
        return "echo 'Unpacking stand-in ...'; echo 'dlstatus:stand-in:50:Retrieving file 1 of 2' >&3; "
               "echo 'pmstatus:stand-in:amd64:50:Installing stand-in (amd64)' >&3; echo 'Setting up stand-in ...'; exit 0";
    }
    static std::string fails(const std::string& errorLine, int code = 100)
    {
        return "echo 'Reading package lists...'; echo '" + errorLine + "' >&2; exit " + std::to_string(code);
    }
    static std::string lockHeld()
    {
        return "echo 'Reading package lists...'; "
               "echo 'E: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 4242 (unattended-upgr)' >&2; "
               "echo 'N: Be aware that removing the lock file is not a solution and may break your system.' >&2; "
               "echo 'E: Unable to acquire the dpkg frontend lock (/var/lib/dpkg/lock-frontend), is another process using it?' >&2; "
               "exit 100";
    }

    SetupSystem system(bool asRoot)
    {
        SetupSystem s;
        s.osReleaseFiles = {osRelease};
        s.readFile = [this](const std::string& path) {
            reads.push_back(path);
            return readWholeFile(path);
        };
        s.setupFolder = release;
        s.asRoot = asRoot;
        s.sudoUsable = true;
        s.pkexec = bin + "/pkexec";
        s.helper = LUMORA_TEST_HELPER;
        s.systemBus = "unix:path=" + dir.filePath(QStringLiteral("no-bus")).toStdString();
        s.aptListsFolder = lists;
        s.aptGet = bin + "/apt-get";
        s.dpkgFolder = dpkgState;
        s.copyFolder = copies;
        s.closeMsgBoxes = [this] { ++boxesClosed; };
        s.msgBox = [this](GtkWindow*, const std::string& text, MsgBoxStyle style) {
            messages.push_back(text);
            if (style == MsgBoxStyle::OkOnly)
                return MsgBoxResult::Ok;
            const MsgBoxResult answer = answers.empty() ? MsgBoxResult::Yes : answers.front();
            if (!answers.empty())
                answers.pop_front();
            return answer;
        };
        s.endProgram = [this] { ++programEnds; };
        return s;
    }

    // Starts LumoraSetup's window and runs the main loop until its steps have ended.
    void runSetup(Form1& form)
    {
        watch(form);
        startSetup(form);
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (form.running() && std::chrono::steady_clock::now() < limit)
            g_main_context_iteration(nullptr, TRUE);
        while (g_main_context_iteration(nullptr, FALSE)) {
        }
        EXPECT_FALSE(form.running());
    }
    // Every text Label3 and the progress bar show, as they change, and every share the bar shows.
    void watch(Form1& form)
    {
        g_signal_connect(form.ProgressBar1, "notify::fraction",
                         G_CALLBACK(+[](GtkProgressBar* bar, GParamSpec*, std::vector<double>* seen) {
                             seen->push_back(gtk_progress_bar_get_fraction(bar));
                         }),
                         &fractions);
        g_signal_connect(form.Label3, "notify::label", G_CALLBACK(+[](GtkLabel* label, GParamSpec*, std::vector<std::string>* seen) {
                             const std::string text = gtk_label_get_text(label);
                             if (seen->empty() || seen->back() != text)
                                 seen->push_back(text);
                         }),
                         &statusTexts);
        g_signal_connect(form.ProgressBar1, "notify::text",
                         G_CALLBACK(+[](GtkProgressBar* bar, GParamSpec*, std::vector<std::string>* seen) {
                             const char* text = gtk_progress_bar_get_text(bar);
                             if (text && (seen->empty() || seen->back() != text))
                                 seen->push_back(text);
                         }),
                         &progressTexts);
    }

    // What pkexec and apt-get were given, the copy of the package named as handedPath() names it.
    std::vector<std::string> logged() const
    {
        QFile file(QString::fromStdString(log));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        std::vector<std::string> lines;
        for (const QByteArray& line : file.readAll().split('\n'))
            lines.push_back(normalized(line.toStdString()));
        lines.pop_back();
        return lines;
    }
    // The run hands the package system a copy of the package it checked, in a folder whose name is
    // made by chance: "<copy>/lumora_….deb" in the logs.
    static std::string handedPath() { return "<copy>/" + productPackageFileName(); }
    std::string normalized(std::string text) const
    {
        const std::string folder = copies + "/lumora-setup-";
        for (size_t at; (at = text.find(folder)) != std::string::npos;)
            text.replace(at, folder.size() + 6, "<copy>");
        return text;
    }
    static std::vector<std::string> aptLog(const std::vector<std::string>& arguments)
    {
        std::vector<std::string> lines{"--- apt-get"};
        lines.insert(lines.end(), arguments.begin(), arguments.end());
        return lines;
    }
    std::vector<std::string> stepLog(int step) const
    {
        const InstallStep s = installSequence("Debian GNU/Linux 12").at(size_t(step));
        return aptLog(stepAptArguments(s, handedPath()));
    }
    std::vector<std::string> pkexecLog() const { return {"--- pkexec", LUMORA_TEST_HELPER, handedPath()}; }
    static std::vector<std::string> concat(std::initializer_list<std::vector<std::string>> parts)
    {
        std::vector<std::string> all;
        for (const auto& p : parts)
            all.insert(all.end(), p.begin(), p.end());
        return all;
    }

    // The bar never went back.
    bool progressNeverFell() const { return std::is_sorted(fractions.begin(), fractions.end()); }
    // Runs the main loop until the condition holds (false when it did not within the seconds).
    static bool runUntil(const std::function<bool()>& condition, int seconds = 30)
    {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (!condition()) {
            if (std::chrono::steady_clock::now() >= limit)
                return false;
            if (!g_main_context_iteration(nullptr, FALSE))
                g_usleep(2000);
        }
        return true;
    }

    // Starts the window and runs it until the 中止 button shows (another program holds apt's lock).
    bool startUntilTheButtonShows(Form1& form)
    {
        watch(form);
        startSetup(form);
        return runUntil([&] { return gtk_widget_get_visible(form.Command3); });
    }

    // Runs the main loop for a while: what would follow has the time to come.
    static void runFor(int milliseconds)
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        runUntil([&] { return std::chrono::steady_clock::now() >= until; });
    }

    static std::string text(GtkWidget* label) { return gtk_label_get_text(GTK_LABEL(label)); }
    // The output's last line (the one its final line break ends).
    static GtkTextIter lastLineStart(Form1& form)
    {
        GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(form.Text1));
        GtkTextIter line;
        gtk_text_buffer_get_end_iter(buffer, &line);
        if (gtk_text_iter_starts_line(&line) && !gtk_text_iter_is_start(&line))
            gtk_text_iter_backward_line(&line);
        gtk_text_iter_set_line_offset(&line, 0);
        return line;
    }
    static std::string lastLine(Form1& form)
    {
        GtkTextIter start = lastLineStart(form), end = start;
        if (!gtk_text_iter_ends_line(&end))
            gtk_text_iter_forward_to_line_end(&end);
        gchar* line = gtk_text_iter_get_text(&start, &end);
        std::string s = line;
        g_free(line);
        return s;
    }
    // The output's last line lies wholly in the visible part of Text1.
    static bool lastLineInSight(Form1& form)
    {
        const GtkTextIter line = lastLineStart(form);
        int y = 0, height = 0;
        gtk_text_view_get_line_yrange(GTK_TEXT_VIEW(form.Text1), &line, &y, &height);
        GdkRectangle visible;
        gtk_text_view_get_visible_rect(GTK_TEXT_VIEW(form.Text1), &visible);
        return height > 0 && y >= visible.y && y + height <= visible.y + visible.height;
    }
    static std::string output(Form1& form)
    {
        GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(form.Text1));
        GtkTextIter start, end;
        gtk_text_buffer_get_bounds(buffer, &start, &end);
        gchar* t = gtk_text_buffer_get_text(buffer, &start, &end, FALSE);
        std::string s = t;
        g_free(t);
        return s;
    }

    QTemporaryDir dir;
    std::string bin, release, lists, log, osRelease, copies, dpkgState;
    std::string dpkgLock;  // the helper's apt lock (nobody holds it unless a test does)
    std::string bytesNamedRelease;
    std::vector<std::string> reads;
    std::deque<MsgBoxResult> answers;
    std::vector<std::string> messages;
    std::vector<std::string> statusTexts, progressTexts;
    std::vector<double> fractions;
    int programEnds = 0;
    int boxesClosed = 0;
};
