// LumoraSetup through its window: the question, the release check, one elevation for every step, the
// progress and output shown, the lock wait, the lists' update, and how each kind of end is told.
#include "SetupFixture.h"

#include <QProcess>

#include <cstring>
#include <sstream>

#include <sys/stat.h>

#include "setup/AptOutput.h"
#include "setup/SetupMessages.h"
#include "setup/SetupText.h"

namespace {

const std::vector<std::string> debian12Steps = {"英語学習ソフト Lumora", "音声エンジンと音声データ", "日本語の読み（漢字かな変換）"};

bool has(const std::vector<std::string>& texts, const std::string& text)
{
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// A release folder's path of 300 bytes without a blank, as a learner may unpack it: the start and the
// part repeated, in folders of 255 bytes at most.
std::string pathOf300Bytes(std::string path, const std::string& part)
{
    // A folder's name has 255 bytes at most.
    const auto nameSize = [&] { return path.size() - path.rfind('/') - 1; };
    while (path.size() + part.size() + 1 < 300) {
        if (nameSize() + part.size() > 255)
            path += '/';
        path += part;
    }
    while (path.size() < 300)
        path += nameSize() < 255 ? 'x' : '/';
    return path;
}

struct ReleasePath {
    const char* title;
    std::string path;
    std::string_view brokenAfter;  // the characters a line may end after inside it; "*": any
};

// A short path, kept whole; 300 bytes under folders whose names fit a line, under one long name, one
// of words joined by "-", "." and "_", under folders so named that fit a line (broken after their "/"
// only), and in Japanese.
const ReleasePath releasePaths[] = {
    {"a short path", "/home/learner/ダウンロード/lumora-1.0.0", ""},
    {"folders", pathOf300Bytes("/home/learner/", "LumoraReleaseFolder/"), "/"},
    {"one long name", pathOf300Bytes("/home/learner/", "LumoraReleaseFolder"), "*"},
    {"a name of words", pathOf300Bytes("/home/learner/", "lumora-release.folder_"), "/-._"},
    {"folders named of words", pathOf300Bytes("/home/learner/", "lumora-release.folder/"), "/"},
    {"Japanese", pathOf300Bytes("/home/学習者/", "英語学習ソフトのリリースフォルダー"), "*"},
};

// A line of a label's text as the label lays it out: where it begins, how wide it is (pixels), and
// whether Pango drew a glyph of its own there (a hyphen where it broke a word between two letters).
struct LaidLine {
    size_t start;
    int width;
    bool glyphAdded;
};

std::vector<LaidLine> laidOut(GtkWidget* label, int width)
{
    const char* text = gtk_label_get_text(GTK_LABEL(label));
    // The label's own, with the attributes as GTK merged them.
    PangoLayout* layout = pango_layout_copy(gtk_label_get_layout(GTK_LABEL(label)));
    pango_layout_set_width(layout, width * PANGO_SCALE);
    std::vector<LaidLine> lines;
    for (GSList* l = pango_layout_get_lines_readonly(layout); l; l = l->next) {
        auto* line = static_cast<PangoLayoutLine*>(l->data);
        PangoRectangle logical;
        pango_layout_line_get_pixel_extents(line, nullptr, &logical);
        int glyphs = 0;
        for (GSList* run = line->runs; run; run = run->next)
            glyphs += static_cast<PangoGlyphItem*>(run->data)->glyphs->num_glyphs;
        lines.push_back({size_t(line->start_index), logical.width, glyphs > g_utf8_strlen(text + line->start_index, line->length)});
    }
    g_object_unref(layout);
    return lines;
}

// The first line of the label, at any width from its smallest to twice its widest, that is wider than
// that width, that ends in a hyphen Pango added, or that begins inside a word or an option where it
// should not: inside the path only
// after one of brokenAfter's characters (any, where that is "*"), inside no other word of a command
// and inside no option of the other lines ("--audit"). "" when there is none.
std::string wronglyBroken(GtkWidget* label, const std::string& path, std::string_view brokenAfter)
{
    const std::string text = gtk_label_get_text(GTK_LABEL(label));
    int smallest = 0, natural = 0;
    gtk_widget_get_preferred_width(label, &smallest, &natural);
    const int widest = PANGO_PIXELS(gtk_label_get_max_width_chars(GTK_LABEL(label)) * labelCharWidth(label));
    if (smallest > widest)
        return "the label asks for " + std::to_string(smallest) + " pixels, more than its " + std::to_string(widest);
    for (int width = smallest; width <= 2 * widest; width += 7) {
        for (const auto& [start, lineWidth, glyphAdded] : laidOut(label, width)) {
            const std::string at = std::to_string(width) + " pixels wide: \"" + text.substr(start, 40) + "\"";
            if (lineWidth > width)
                return at + " is " + std::to_string(lineWidth) + " pixels wide";
            // A hyphen that is not in the text would be typed.
            if (glyphAdded)
                return at + " has a hyphen of Pango's";
            if (start == 0 || text[start - 1] == '\n' || text[start - 1] == ' ' || text[start] == ' ')
                continue;
            const size_t lineStart = text.rfind('\n', start - 1) + 1;  // npos + 1 == 0
            const std::string line = text.substr(lineStart, text.find('\n', start) - lineStart);
            const size_t wordStart = text.rfind(' ', start) == std::string::npos || text.rfind(' ', start) < lineStart
                                         ? lineStart
                                         : text.rfind(' ', start) + 1;
            const std::string word = text.substr(wordStart, text.find_first_of(" \n", start) - wordStart);
            const bool inPath = word.find(path) != std::string::npos;
            if (inPath && (brokenAfter == "*" || brokenAfter.find(text[start - 1]) != std::string_view::npos))
                continue;
            if (line.starts_with("sudo ") || line.starts_with("su - -c ") || line.starts_with("cd ") || word.starts_with("-")
                || word.starts_with("（-"))
                return at + " begins inside \"" + word + "\"";
        }
    }
    return "";
}

}  // namespace

TEST_F(SetupWindow, NoEndsWithoutReadingOrStartingAnything)
{
    putPackage();
    const ScopedSetupSystem scoped(system(false));
    answers = {MsgBoxResult::No};
    Form1 form;
    EXPECT_FALSE(startSetup(form));
    EXPECT_EQ(messages, std::vector<std::string>{std::string(setupQuestion)});
    EXPECT_TRUE(reads.empty());
    EXPECT_TRUE(logged().empty());
    EXPECT_EQ(programEnds, 1);
    EXPECT_FALSE(gtk_widget_get_visible(form.window));
}

// A LumoraSetup killed while its steps ran left its copy of the package behind: the next start removes
// it, whatever the learner answers, and leaves what is not such a copy.
TEST_F(SetupWindow, ACopyLeftByAKilledRunIsRemovedAtTheNextStart)
{
    putPackage();
    for (const char* folder : {"lumora-setup-k1LLed", "lumora-setup-other-name"}) {
        QDir().mkpath(QString::fromStdString(copies + '/' + folder));
        writeFile(copies + '/' + folder + '/' + productPackageFileName(), "!<arch>\n");
    }
    const ScopedSetupSystem scoped(system(false));
    answers = {MsgBoxResult::No};
    Form1 form;
    EXPECT_FALSE(startSetup(form));
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(copies + "/lumora-setup-k1LLed")));
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(copies + "/lumora-setup-other-name/" + productPackageFileName())));
}

TEST_F(SetupWindow, OtherReleasesAndUnreadableFilesAreRefused)
{
    putPackage();
    for (const std::string text : {"NAME=\"Debian GNU/Linux\"\nVERSION_ID=\"13\"\n", "NAME=\"Ubuntu\"\nVERSION_ID=\"22.04\"\n",
                                   "\x01\x02garbage"}) {
        SCOPED_TRACE(text);
        messages.clear();
        writeFile(osRelease, text);
        const ScopedSetupSystem scoped(system(false));
        Form1 form;
        EXPECT_FALSE(startSetup(form));
        EXPECT_EQ(messages, (std::vector<std::string>{std::string(setupQuestion), std::string(setupRefusal)}));
    }
    EXPECT_TRUE(logged().empty());
    EXPECT_EQ(programEnds, 3);
}

TEST_F(SetupWindow, OneElevationRunsEveryStepInOrderAndSaysItIsDone)
{
    for (const bool asRoot : {false, true}) {
        SCOPED_TRACE(asRoot ? "root" : "user");
        QFile::remove(QString::fromStdString(log));
        messages.clear();
        statusTexts.clear();
        progressTexts.clear();
        fractions.clear();
        putPackage();
        const ScopedSetupSystem scoped(system(asRoot));
        Form1 form;
        runSetup(form);
        EXPECT_TRUE(progressNeverFell());

        const std::vector<std::string> steps = concat({stepLog(0), stepLog(1), stepLog(2)});
        EXPECT_EQ(logged(), asRoot ? steps : concat({pkexecLog(), steps}));
        EXPECT_EQ(stepLog(2), aptLog({"-o", "APT::Status-Fd=3", "install", "-y", "--no-install-recommends", "libmecab2",
                                      "mecab-ipadic-utf8"}));
        EXPECT_EQ(messages, (std::vector<std::string>{std::string(setupQuestion), std::string(setupDone)}));
        EXPECT_EQ(programEnds, asRoot ? 2 : 1);
        EXPECT_TRUE(has(statusTexts, "手順 1/3「英語学習ソフト Lumora」（" + productPackageFileName() + "）のインストール中です…"));
        EXPECT_TRUE(has(statusTexts, "手順 2/3「音声エンジンと音声データ」（libespeak-ng1 espeak-ng-data）のインストール中です…"));
        EXPECT_TRUE(has(statusTexts, "手順 3/3「日本語の読み（漢字かな変換）」（libmecab2 mecab-ipadic-utf8）のインストール中です…"));
        EXPECT_EQ(text(form.Label3), "インストールが完了しました。");
        // The whole run's share: downloading fills the first 30 % of a step, installing the rest.
        for (const char* shown : {"手順 1/3　0%", "手順 1/3　5%", "手順 1/3　21%", "手順 2/3　38%", "手順 2/3　55%", "手順 3/3　88%", "完了　100%"})
            EXPECT_TRUE(has(progressTexts, shown)) << shown;
        EXPECT_DOUBLE_EQ(gtk_progress_bar_get_fraction(GTK_PROGRESS_BAR(form.ProgressBar1)), 1.0);
        ASSERT_EQ(form.Label2.size(), 3u);
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ(text(form.Label2[i]).substr(0, std::string("［完了］").size()), "［完了］");
        const std::string shown = output(form);
        EXPECT_NE(shown.find("Unpacking stand-in ...\nSetting up stand-in ...\n"), std::string::npos) << shown;
        EXPECT_EQ(shown.find("pmstatus"), std::string::npos);
        EXPECT_EQ(gtk_window_get_title(GTK_WINDOW(form.window)), std::string("Lumora のインストール"));
    }
}

TEST_F(SetupWindow, AReleaseFolderWithBlanksAndQuotesInstallsFromTheCheckedCopy)
{
    release = dir.filePath(QStringLiteral("my \"release\" 'folder' $(x) ; y")).toStdString();
    QDir().mkpath(QString::fromStdString(release));
    putPackage();
    const ScopedSetupSystem scoped(system(false));
    Form1 form;
    runSetup(form);
    EXPECT_EQ(logged(), concat({pkexecLog(), stepLog(0), stepLog(1), stepLog(2)}));
    EXPECT_EQ(messages.back(), std::string(setupDone));
}

// The package file is read once, for its check, and what was read is what the package system gets:
// the release folder's file may change while the steps wait for another program's lock.
TEST_F(SetupWindow, APackageReplacedAfterTheCheckIsNotWhatIsInstalled)
{
    const std::string checked = "!<arch>\nlumora 1.0.0, as checked\n";
    const std::string other = "!<arch>\nlumora 1.0.0, another build\n";
    const std::string seen = dir.filePath(QStringLiteral("seen.deb")).toStdString();
    for (const bool asRoot : {true, false}) {
        SCOPED_TRACE(asRoot ? "root" : "pkexec");
        QFile::remove(QString::fromStdString(log));
        QFile::remove(QString::fromStdString(seen));
        // While the first step waits for the lock, the release folder gets another valid package.
        putPackage(other);
        const std::string otherSums = readFile(release + "/SHA256SUMS");
        putPackage(checked);
        std::ostringstream replace;
        replace << "printf '%s' '" << other << "' > '" << packagePath() << "'; printf '%s' '" << otherSums << "' > '" << release
                << "/SHA256SUMS'; ";
        aptGet({replace.str() + lockHeld(), "cp \"$6\" '" + seen + "'; " + installs()});
        const ScopedSetupSystem scoped(system(asRoot));
        Form1 form;
        runSetup(form);
        EXPECT_EQ(messages.back(), std::string(setupDone));
        EXPECT_EQ(readFile(packagePath()), other);
        EXPECT_EQ(readFile(seen), checked);
        const std::vector<std::string> steps = concat({stepLog(0), stepLog(0), stepLog(1), stepLog(2)});
        EXPECT_EQ(logged(), asRoot ? steps : concat({pkexecLog(), steps}));
        EXPECT_TRUE(QDir(QString::fromStdString(copies)).isEmpty());
    }
}

TEST_F(SetupWindow, ThePackageListsAreReadOnceWhenMissingOrWhenAptCannotFindAPackage)
{
    struct Case {
        const char* title;
        bool listsMissing;
        std::vector<std::string> endings;
        std::vector<std::vector<std::string>> runs;  // apt-get's starts in order
        bool installed;
    };
    const std::string notFound = fails("E: Unable to locate package libespeak-ng1");
    const std::vector<std::string> update = aptLog(updateAptArguments());
    const Case cases[] = {
        {"lists missing: update first", true, {}, {update, stepLog(0), stepLog(1), stepLog(2)}, true},
        {"a package not found: update, then the step again", false, {installs(), notFound},
         {stepLog(0), stepLog(1), update, stepLog(1), stepLog(2)}, true},
        {"not found after the update: no second update", true, {installs(), installs(), notFound},
         {update, stepLog(0), stepLog(1)}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        QFile::remove(QString::fromStdString(log));
        messages.clear();
        statusTexts.clear();
        fractions.clear();
        QDir(QString::fromStdString(lists)).removeRecursively();
        QDir().mkpath(QString::fromStdString(lists));
        if (!c.listsMissing)
            writeFile(lists + "/deb.debian.org_debian_dists_bookworm_main_binary-amd64_Packages", "Package: x\n");
        aptGet(c.endings);
        putPackage();
        const ScopedSetupSystem scoped(system(true));
        Form1 form;
        runSetup(form);
        std::vector<std::string> expected;
        for (const auto& r : c.runs)
            expected.insert(expected.end(), r.begin(), r.end());
        EXPECT_EQ(logged(), expected);
        EXPECT_TRUE(has(statusTexts, "パッケージ一覧の更新（apt-get update）中です…"));
        // An update between two tries of a step does not take the bar back.
        EXPECT_TRUE(progressNeverFell());
        EXPECT_EQ(messages.back(), c.installed ? std::string(setupDone)
                                               : stepFailedMessage(installSequence("Debian GNU/Linux 12"), 1, 100,
                                                                   "E: Unable to locate package libespeak-ng1"));
    }
}

namespace {

// apt's words for a held lock, which the output shows only as the wait's one line.
bool saysOnlyTheLockLine(const std::string& shown, const std::string& line)
{
    const size_t at = shown.find(line + "\n");
    return at != std::string::npos && shown.find("［ロック待ち］", at + 1) == std::string::npos
           && shown.find("Could not get lock") == std::string::npos && shown.find("dpkg frontend lock") == std::string::npos;
}

}  // namespace

TEST_F(SetupWindow, AHeldLockIsWaitedOutWithAVisibleMessageAndOneOutputLine)
{
    aptGet({lockHeld(), lockHeld()});
    putPackage();
    const ScopedSetupSystem scoped(system(false));
    Form1 form;
    runSetup(form);
    EXPECT_EQ(logged(), concat({pkexecLog(), stepLog(0), stepLog(0), stepLog(0), stepLog(1), stepLog(2)}));
    const auto waiting = std::find_if(statusTexts.begin(), statusTexts.end(), [](const std::string& t) {
        return t.starts_with("ほかのプログラム（unattended-upgr）がパッケージをインストールしています。終わるのを待っています…（あと最長 ");
    });
    EXPECT_NE(waiting, statusTexts.end());
    EXPECT_EQ(messages.back(), std::string(setupDone));
    const std::string shown = output(form);
    EXPECT_TRUE(saysOnlyTheLockLine(shown, lockOutputLine("unattended-upgr", 2))) << shown;
    EXPECT_NE(shown.find("Setting up stand-in ..."), std::string::npos) << shown;
    EXPECT_TRUE(progressNeverFell());
    EXPECT_FALSE(gtk_widget_get_visible(form.Command3));
}

TEST_F(SetupWindow, ALockHeldPastTheLimitSaysSoAndToTryAgainLater)
{
    setenv("LUMORA_TEST_LOCK_LIMIT_MS", "1000", 1);
    aptGet(std::vector<std::string>(200, lockHeld()));
    putPackage();
    const ScopedSetupSystem scoped(system(false));
    Form1 form;
    runSetup(form);
    const std::vector<InstallStep> steps = installSequence("Debian GNU/Linux 12");
    EXPECT_EQ(messages.back(), lockTimeoutMessage(steps, 0, 1, "unattended-upgr"));
    EXPECT_EQ(lockTimeoutMessage(steps, 0, 300, "unattended-upgr"),
              "ほかのプログラム（unattended-upgr）が 5 分のあいだ apt を使い続けていたため、手順 1/3「英語学習ソフト Lumora」（"
                  + productPackageFileName()
                  + "）のインストールを始められませんでした。\n\nそのプログラムが終わってから、もう一度 LumoraSetup を起動してください。"
                    "\n\nインストールを中止します。");
    const std::string shown = output(form);
    EXPECT_NE(shown.find("［ロック待ち］ほかのプログラム（unattended-upgr）が apt を使っています（"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("Could not get lock"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("［ロック待ち］"), shown.rfind("［ロック待ち］"));
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(text(form.Label2[i]).substr(0, std::string("［待機］").size()), "［待機］") << i;
    EXPECT_FALSE(gtk_widget_get_visible(form.Command3));
}

TEST_F(SetupWindow, TheLockWaitIsLeftByItsButtonAndNothingRunsAfterIt)
{
    const std::vector<InstallStep> steps = installSequence("Debian GNU/Linux 12");
    // A try a minute, a limit of ten: only the button ends the wait within the test.
    setenv("LUMORA_TEST_LOCK_RETRY_MS", "60000", 1);
    setenv("LUMORA_TEST_LOCK_LIMIT_MS", "600000", 1);
    struct Case {
        const char* title;
        std::vector<std::string> endings;
        int stepsTried;
        const char* marks;
        const char* progress;
    };
    const Case cases[] = {
        {"waiting for the first step", {lockHeld()}, 1, "WWW", "中止　0%"},
        {"waiting for the second step", {installs(), lockHeld()}, 2, "IWW", "中止　33%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        QFile::remove(QString::fromStdString(log));
        messages.clear();
        progressTexts.clear();
        aptGet(c.endings);
        putPackage();
        const ScopedSetupSystem scoped(system(false));
        Form1 form;
        ASSERT_TRUE(startUntilTheButtonShows(form));
        // No caret blinks in the status line while the steps run.
        EXPECT_EQ(gtk_window_get_focus(GTK_WINDOW(form.window)), nullptr);
        // The helper tries once a minute here: the window counts down a second at a time meanwhile.
        EXPECT_TRUE(runUntil([&] { return text(form.Label3) == lockWaitText("unattended-upgr", 598); }, 5)) << text(form.Label3);
        EXPECT_FALSE(form.Form_QueryUnload());
        EXPECT_EQ(messages.back(), std::string(setupBusyWaiting));
        gtk_button_clicked(GTK_BUTTON(form.Command3));
        EXPECT_FALSE(gtk_widget_get_visible(form.Command3));
        EXPECT_EQ(text(form.Label3), "中止しています…");
        ASSERT_TRUE(runUntil([&] { return !form.running(); }, 20));
        g_usleep(200000);

        std::vector<std::string> expected = pkexecLog();
        for (int i = 0; i < c.stepsTried; ++i) {
            const std::vector<std::string> step = stepLog(i);
            expected.insert(expected.end(), step.begin(), step.end());
        }
        EXPECT_EQ(logged(), expected);
        EXPECT_EQ(messages.back(), cancelledMessage(steps, c.stepsTried - 1));
        for (size_t i = 0; i < 3; ++i) {
            const std::string mark = c.marks[i] == 'I' ? "［完了］" : "［待機］";
            EXPECT_EQ(text(form.Label2[i]).substr(0, mark.size()), mark) << i;
        }
        EXPECT_EQ(gtk_progress_bar_get_text(GTK_PROGRESS_BAR(form.ProgressBar1)), std::string(c.progress));
        EXPECT_EQ(text(form.Label1), "インストールを中止しました");
        EXPECT_TRUE(gtk_widget_get_sensitive(form.Command1));
        EXPECT_TRUE(saysOnlyTheLockLine(output(form), lockOutputLine("unattended-upgr", 1))) << output(form);
        EXPECT_EQ(programEnds, 0);
    }
    EXPECT_EQ(cancelledMessage(steps, 0),
              "待つのをやめて、インストールを中止しました。\n手順 1/3「英語学習ソフト Lumora」（" + productPackageFileName()
                  + "）のインストールから後は行っていません。\n\n"
                    "ほかのプログラムがパッケージのインストールを終えてから、もう一度 LumoraSetup を起動してください。");
}

// The helper says how long the wait may last at each try, some seconds apart: the window's figure goes
// down a second at a time in between and across the tries, never skipping one or going back up.
TEST_F(SetupWindow, TheLockWaitCountsDownEverySecondAcrossTheTries)
{
    setenv("LUMORA_TEST_LOCK_RETRY_MS", "2500", 1);
    setenv("LUMORA_TEST_LOCK_LIMIT_MS", "600000", 1);
    aptGet({lockHeld(), lockHeld(), lockHeld(), lockHeld()});
    putPackage();
    const ScopedSetupSystem scoped(system(false));
    Form1 form;
    ASSERT_TRUE(startUntilTheButtonShows(form));
    runFor(6500);
    gtk_button_clicked(GTK_BUTTON(form.Command3));
    ASSERT_TRUE(runUntil([&] { return !form.running(); }, 20));
    std::vector<int> shown;
    const std::string before = "ほかのプログラム（unattended-upgr）がパッケージをインストールしています。終わるのを待っています…（あと最長 ";
    for (const std::string& t : statusTexts) {
        if (t == "中止しています…")
            break;
        // Nothing else takes the status line while the wait lasts, not even a try that runs.
        if (!shown.empty()) {
            EXPECT_TRUE(t.starts_with(before)) << t;
        }
        if (t.starts_with(before))
            shown.push_back(std::stoi(t.substr(before.size())));
    }
    ASSERT_GE(shown.size(), 6u);
    EXPECT_EQ(shown.front(), 600);
    for (size_t i = 1; i < shown.size(); ++i)
        EXPECT_EQ(shown[i], shown[i - 1] - 1) << i;
}

TEST_F(SetupWindow, AFailureNamesTheStepTheReasonAndTheCodeAndLeavesTheWindow)
{
    const std::vector<InstallStep> steps = installSequence("Debian GNU/Linux 12");
    const ManualInstall manual = manualInstall(release, steps, false, true);
    struct Case {
        const char* title;
        std::string pkexecAction;
        std::vector<std::string> endings;
        int stepsRun;
        std::string message;
        const char* marks;  // Label2's marks: W waiting, I installed, F failed
        const char* progress;
    };
    const std::string dpkgFailed = fails("E: Sub-process /usr/bin/dpkg returned an error code (1)");
    const Case cases[] = {
        {"apt fails in the second step", "exec \"$@\"", {installs(), dpkgFailed}, 2,
         stepFailedMessage(steps, 1, 100, "E: Sub-process /usr/bin/dpkg returned an error code (1)"), "IFW", "中止　33%"},
        {"apt is killed", "exec \"$@\"", {installs(), installs(), "kill -KILL $$"}, 3, stepKilledMessage(steps, 2, 9), "IIF",
         "中止　66%"},
        {"the prompt is dismissed", "echo 'Error executing command as another user: Request dismissed' >&2; exit 126", {}, 0,
         elevationCancelledMessage(126), "WWW", "中止　0%"},
        {"the prompt is refused", "printf 'Error executing command as another user: Not authorized\\n\\nThis incident has been reported.\\n' >&2; exit 127",
         {}, 0, elevationRefusedMessage(127), "WWW", "中止　0%"},
        {"polkit cannot be reached",
         "echo 'Error checking for authorization org.freedesktop.policykit.exec: GDBus.Error:org.freedesktop.DBus.Error.ServiceUnknown' >&2; exit 127",
         {}, 0,
         elevationFailedMessage(127, "Error checking for authorization org.freedesktop.policykit.exec: GDBus.Error:org.freedesktop.DBus.Error.ServiceUnknown", manual),
         "WWW", "中止　0%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        QFile::remove(QString::fromStdString(log));
        messages.clear();
        pkexec(c.pkexecAction);
        aptGet(c.endings);
        putPackage();
        const ScopedSetupSystem scoped(system(false));
        Form1 form;
        runSetup(form);
        std::vector<std::string> expected = pkexecLog();
        for (int i = 0; i < c.stepsRun; ++i) {
            const std::vector<std::string> s = stepLog(i);
            expected.insert(expected.end(), s.begin(), s.end());
        }
        EXPECT_EQ(logged(), expected);
        EXPECT_EQ(messages, (std::vector<std::string>{std::string(setupQuestion), c.message}));
        EXPECT_EQ(programEnds, 0);
        EXPECT_TRUE(gtk_widget_get_visible(form.window));
        EXPECT_TRUE(gtk_widget_get_sensitive(form.Command1));
        EXPECT_EQ(text(form.Label1), "インストールを中止しました");
        for (size_t i = 0; i < 3; ++i) {
            const std::string mark = c.marks[i] == 'I' ? "［完了］" : c.marks[i] == 'F' ? "［失敗］" : "［待機］";
            EXPECT_EQ(text(form.Label2[i]).substr(0, mark.size()), mark) << i;
        }
        // The progress line says the run stopped, not what it waited for before.
        EXPECT_EQ(gtk_progress_bar_get_text(GTK_PROGRESS_BAR(form.ProgressBar1)), std::string(c.progress));
        form.Command1_Click();
        EXPECT_EQ(programEnds, 1);
        programEnds = 0;
    }
}

TEST_F(SetupWindow, TheOutputsLastLineIsInSightAtTheEnd)
{
    std::string manyLines;
    for (int i = 0; i < 60; ++i)
        manyLines += "echo 'Unpacking part " + std::to_string(i) + " ...'; ";
    const std::string failed = "E: Sub-process /usr/bin/dpkg returned an error code (1)";
    struct Case {
        const char* title;
        std::string ending;
        std::string lastLine;
    };
    const Case cases[] = {
        {"a failed step", manyLines + fails(failed), failed},
        {"the last step installed", manyLines + installs(), "Setting up stand-in ..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        QFile::remove(QString::fromStdString(log));
        aptGet({installs(), installs(), c.ending});
        putPackage();
        const ScopedSetupSystem scoped(system(false));
        Form1 form;
        runSetup(form);
        EXPECT_EQ(lastLine(form), c.lastLine);
        EXPECT_TRUE(runUntil([&] { return lastLineInSight(form); }, 3));
    }
}

TEST_F(SetupWindow, AStepThatCannotStartNamesWhatIsMissing)
{
    const std::vector<InstallStep> steps = installSequence("Debian GNU/Linux 12");
    struct Case {
        const char* title;
        bool package;
        std::string helper;
        std::string aptGet;
        std::string message;
    };
    const std::string noAptGet = dir.filePath(QStringLiteral("none/apt-get")).toStdString();
    const Case cases[] = {
        {"no package file", false, LUMORA_TEST_HELPER, "", missingFileMessage(productPackageFileName(), release)},
        {"no helper", true, release + "/LumoraSetupHelper", "", missingFileMessage("LumoraSetupHelper", release)},
        {"no apt-get", true, LUMORA_TEST_HELPER, noAptGet,
         stepCannotStartMessage(steps, 0, noAptGet + "（No such file or directory）")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        QFile::remove(QString::fromStdString(log));
        QFile::remove(QString::fromStdString(packagePath()));
        messages.clear();
        if (c.package)
            putPackage();
        setenv("LUMORA_TEST_APT_GET", (c.aptGet.empty() ? bin + "/apt-get" : c.aptGet).c_str(), 1);
        SetupSystem s = system(false);
        s.helper = c.helper;
        const ScopedSetupSystem scoped(std::move(s));
        Form1 form;
        runSetup(form);
        EXPECT_EQ(messages, (std::vector<std::string>{std::string(setupQuestion), c.message}));
        EXPECT_EQ(text(form.Label3), c.message);
        EXPECT_EQ(logged(), c.aptGet.empty() ? std::vector<std::string>() : pkexecLog());
        EXPECT_TRUE(gtk_widget_get_visible(form.window));
        EXPECT_EQ(programEnds, 0);
    }
}

namespace {

// Stand-ins of the terminal's commands: sudo runs its command, su - starts root's login shell (bash) in
// another folder, apt-get update reads the lists, and apt (logging its folder) finds no candidate
// without them.
class TerminalCommand : public SetupWindow {
protected:
    void SetUp() override
    {
        SetupWindow::SetUp();
        terminal = dir.filePath(QStringLiteral("terminal")).toStdString();
        terminalLog = dir.filePath(QStringLiteral("terminal.log")).toStdString();
        QDir().mkpath(QString::fromStdString(terminal));
        writeFile(terminal + "/sudo", "#!/bin/sh\necho sudo >> '" + terminalLog + "'\nexec \"$@\"\n", true);
        writeFile(terminal + "/su",
                  "#!/bin/sh\n[ \"$1 $2\" = '- -c' ] || exit 1\necho su >> '" + terminalLog + "'\ncd / && exec bash -c \"$3\"\n", true);
        writeFile(terminal + "/apt-get", "#!/bin/sh\necho \"apt-get $*\" >> '" + terminalLog + "'\ntouch '" + lists
                                             + "/deb.debian.org_debian_dists_bookworm_main_binary-amd64_Packages'\n",
                  true);
        writeFile(terminal + "/apt",
                  "#!/bin/sh\necho \"apt $* in $(pwd)\" >> '" + terminalLog + "'\n"
                  "ls '" + lists + "' | grep -q _Packages || { echo \"E: Package 'libespeak-ng1' has no installation candidate\"; exit 100; }\n"
                  "for a; do case $a in ./*) [ -f \"$a\" ] || exit 100;; esac; done\n",
                  true);
    }

    // The window's command, and what Command2 put on the clipboard.
    static std::string copied(Form1& form)
    {
        form.Command2_Click();
        gchar* text = gtk_clipboard_wait_for_text(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD));
        const std::string pasted = text ? text : "";
        g_free(text);
        return pasted;
    }
    // Pasted into a terminal of this system (bash), it installs: what the stand-ins ran.
    std::vector<std::string> runInTerminal(const std::string& pasted) const
    {
        QFile::remove(QString::fromStdString(terminalLog));
        QProcess shell;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("PATH"), QString::fromStdString(terminal) + QStringLiteral(":/usr/bin:/bin"));
        shell.setProcessEnvironment(environment);
        shell.start(QStringLiteral("bash"), {QStringLiteral("-c"), QString::fromStdString(pasted)});
        EXPECT_TRUE(shell.waitForFinished(10000));
        EXPECT_EQ(shell.exitCode(), 0) << shell.readAll().toStdString();
        QFile ran(QString::fromStdString(terminalLog));
        std::vector<std::string> lines;
        if (ran.open(QIODevice::ReadOnly)) {
            for (const QByteArray& line : ran.readAll().split('\n'))
                if (!line.isEmpty())
                    lines.push_back(line.toStdString());
        }
        return lines;
    }
    SetupSystem manualOnly(bool sudo)
    {
        SetupSystem s = system(false);
        s.pkexec = bin + "/no-pkexec";
        s.sudoUsable = sudo;
        return s;
    }

    std::string terminal, terminalLog;
    const std::string packages = "./" + productPackageFileName() + " libespeak-ng1 espeak-ng-data libmecab2 mecab-ipadic-utf8";
};

}  // namespace

TEST_F(TerminalCommand, WithoutPkexecOrPackageKitTheWindowShowsACommandThatWorksHere)
{
    // A folder the command must quote, inside su's quotes too.
    release = dir.filePath(QStringLiteral("my \"release\" 'folder' $(x)")).toStdString();
    QDir().mkpath(QString::fromStdString(release));
    putPackage();
    const std::vector<InstallStep> steps = installSequence("Debian GNU/Linux 12");
    struct Case {
        const char* title;
        bool listsMissing;
        bool sudo;
        std::string command;
        std::vector<std::string> ran;
    };
    const std::string cd = "cd " + shellQuoted(release) + " && ";
    const std::string install = "apt install " + packages + " in " + release;
    const Case cases[] = {
        {"lists, sudo", false, true, cd + "sudo apt install " + packages, {"sudo", install}},
        {"no lists, sudo", true, true, cd + "sudo apt-get update && sudo apt install " + packages,
         {"sudo", "apt-get update", "sudo", install}},
        {"lists, outside sudo", false, false, "su - -c " + shellQuoted(cd + "apt install " + packages), {"su", install}},
        {"no lists, outside sudo", true, false, "su - -c " + shellQuoted(cd + "apt-get update && apt install " + packages),
         {"su", "apt-get update", install}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        messages.clear();
        QDir(QString::fromStdString(lists)).removeRecursively();
        QDir().mkpath(QString::fromStdString(lists));
        if (!c.listsMissing)
            writeFile(lists + "/deb.debian.org_debian_dists_bookworm_main_binary-amd64_Packages", "Package: x\n");
        const ScopedSetupSystem scoped(manualOnly(c.sudo));
        Form1 form;
        runSetup(form);
        const ManualInstall manual = manualInstall(release, steps, c.listsMissing, c.sudo);
        EXPECT_EQ(manual.command, c.command);
        EXPECT_EQ(output(form), c.command);
        // The output box shows the command on one line that does not wrap; the status line shows it
        // whole below what it is for, wrapped only at its blanks.
        GtkTextIter start;
        gtk_text_buffer_get_start_iter(gtk_text_view_get_buffer(GTK_TEXT_VIEW(form.Text1)), &start);
        EXPECT_FALSE(gtk_text_view_forward_display_line(GTK_TEXT_VIEW(form.Text1), &start));
        EXPECT_EQ(text(form.Label3), manualInstallText(manual) + "\n\n" + c.command);
        EXPECT_EQ(commandBrokenInsideAWord(form.Label3), "");
        // ... and whole, without its scroll bar (once the window has been laid out).
        GtkAdjustment* lines = gtk_scrolled_window_get_vadjustment(GTK_SCROLLED_WINDOW(gtk_widget_get_ancestor(form.Label3, GTK_TYPE_SCROLLED_WINDOW)));
        EXPECT_TRUE(runUntil([&] { return gtk_adjustment_get_upper(lines) <= gtk_adjustment_get_page_size(lines) + 1; }, 5))
            << gtk_adjustment_get_upper(lines) << " pixels in " << gtk_adjustment_get_page_size(lines);
        EXPECT_NE(text(form.Label3).find(c.sudo ? "sudo があなたのパスワード" : "su が root（管理者）のパスワード"), std::string::npos);
        EXPECT_EQ(text(form.Label3).find("apt-get update") != std::string::npos, c.listsMissing);
        EXPECT_TRUE(gtk_widget_get_visible(form.Command2));
        // The copy button has the focus: no caret blinks in the explanation.
        EXPECT_EQ(gtk_window_get_focus(GTK_WINDOW(form.window)), form.Command2);
        EXPECT_EQ(messages, std::vector<std::string>{std::string(setupQuestion)});
        EXPECT_TRUE(logged().empty());

        const std::string pasted = copied(form);
        EXPECT_EQ(pasted, c.command);
        // Whose password is asked still stands beside the word that the command was copied.
        EXPECT_EQ(text(form.Label3), manualCommandCopiedText(manual) + "\n\n" + c.command);
        EXPECT_NE(text(form.Label3).find(c.sudo ? "sudo があなたのパスワード" : "su が root（管理者）のパスワード"), std::string::npos);
        EXPECT_EQ(runInTerminal(pasted), c.ran);
    }
}

// A release folder's path of 300 bytes, with no blank (a long folder name, in ASCII or in Japanese):
// the window opens as wide as with a short one, its buttons on a screen of 1,024 pixels, the command
// broken inside the path and no other word; the copy button gives it whole, which installs as pasted.
TEST_F(TerminalCommand, AReleaseFolderOf300BytesKeepsTheWindowAtItsWidth)
{
    const std::string base = dir.path().toStdString() + '/';
    for (const std::string& part : {std::string("LumoraReleaseFolder"), std::string("英語学習ソフトのリリースフォルダー")}) {
        release = pathOf300Bytes(base, part);
        SCOPED_TRACE(release);
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(release)));
        putPackage();
        const ScopedSetupSystem scoped(manualOnly(true));
        Form1 form;
        runSetup(form);
        const std::string command = manualInstall(release, installSequence("Debian GNU/Linux 12"), false, true).command;
        ASSERT_EQ(output(form), command);
        EXPECT_TRUE(runUntil([&] { return gtk_widget_get_mapped(form.window); }, 5));
        GdkRectangle shown{};
        gdk_window_get_frame_extents(gtk_widget_get_window(form.window), &shown);
        EXPECT_EQ(shown.width, 680);
        for (GtkWidget* button : {form.Command2, form.Command1}) {
            int x = 0, y = 0;
            ASSERT_TRUE(gtk_widget_translate_coordinates(button, form.window, 0, 0, &x, &y));
            EXPECT_LE(x + gtk_widget_get_allocated_width(button), std::min(shown.width, 1024));
        }
        EXPECT_EQ(wronglyBroken(form.Label3, release, "*"), "");
        const std::string pasted = copied(form);
        EXPECT_EQ(pasted, command);
        EXPECT_EQ(runInTerminal(pasted), (std::vector<std::string>{"sudo", "apt install " + packages + " in " + release}));
    }
}

TEST_F(TerminalCommand, AFolderNameThatIsNoUtf8GetsACommandThatInstallsFromIt)
{
    // "ソフト '表'" in code page 932: ソ and 表 end in the byte of '\'.
    releaseFolderNamed("\x83\x5c\x83\x74\x83\x67 '\x95\x5c'");
    putPackage();
    for (const bool sudo : {true, false}) {
        SCOPED_TRACE(sudo ? "sudo" : "su");
        const ScopedSetupSystem scoped(manualOnly(sudo));
        Form1 form;
        runSetup(form);
        const std::string command = manualInstall(release, installSequence("Debian GNU/Linux 12"), false, sudo).command;
        EXPECT_TRUE(g_utf8_validate(command.data(), gssize(command.size()), nullptr)) << command;
        EXPECT_EQ(output(form), command);
        const std::string pasted = copied(form);
        ASSERT_EQ(pasted, command);
        EXPECT_EQ(runInTerminal(pasted),
                  (std::vector<std::string>{sudo ? "sudo" : "su", "apt install " + packages + " in " + release}));
    }
}

TEST_F(SetupWindow, AMissingFileInAFolderNameThatIsNoUtf8IsNamedReadably)
{
    releaseFolderNamed("\x83\x5c\x83\x74\x83\x67");
    const ScopedSetupSystem scoped(system(false));
    Form1 form;
    runSetup(form);
    const std::string shown = text(form.Label3);
    EXPECT_TRUE(g_utf8_validate(shown.data(), gssize(shown.size()), nullptr));
    EXPECT_EQ(shown, missingFileMessage(productPackageFileName(), dir.path().toStdString() + "/ソフト"));
    EXPECT_EQ(messages.back(), shown);
}

TEST(ShownPath, NamesInNoUtf8AreReadAsCodePage932ElseShownWithTheirBytesEscaped)
{
    EXPECT_EQ(shownPath("/home/学習者/\x83\x8c\x83\x8b\x81\x5b\x83\x58/lumora"), "/home/学習者/レルース/lumora");
    // 0x80 and a lone lead byte at the end are no code page 932 either.
    EXPECT_EQ(shownPath("/tmp/a\x80\x83"), "/tmp/a\\x80\\x83");
    // "レルース 1" in EUC-JP: neither UTF-8 nor code page 932, though "\xEB\xA1\xBC" alone would be UTF-8.
    EXPECT_EQ(shownPath("/home/学習者/\xA5\xEC\xA5\xEB\xA1\xBC\xA5\xB9 1/lumora"),
              "/home/学習者/\\xa5\\xec\\xa5\\xeb\\xa1\\xbc\\xa5\\xb9 1/lumora");
    EXPECT_EQ(shownPath("relative/plain/"), "relative/plain/");
}

TEST_F(SetupWindow, TheWindowCannotBeClosedWhileAptRuns)
{
    aptGet({"sleep 1; " + installs()});
    putPackage();
    const ScopedSetupSystem scoped(system(false));
    Form1 form;
    watch(form);
    startSetup(form);
    while (statusTexts.empty())
        g_main_context_iteration(nullptr, TRUE);
    EXPECT_FALSE(form.Form_QueryUnload());
    form.Command1_Click();
    EXPECT_EQ(messages.back(), std::string(setupBusy));
    EXPECT_EQ(programEnds, 0);
    while (form.running())
        g_main_context_iteration(nullptr, TRUE);
    EXPECT_EQ(messages.back(), std::string(setupDone));
    EXPECT_EQ(programEnds, 1);
}

namespace {

// A package of some size, as the release lists it, and what a copy or a mix-up makes of it.
std::string packageBytes()
{
    std::string bytes = "!<arch>\ndebian-binary   ";
    for (int i = 0; bytes.size() < 8192; ++i)
        bytes += char((i * 37 + 11) % 251);
    return bytes;
}

}  // namespace

// A package or a list that fails the check is refused before anything runs, on every route (the
// terminal command's too): what is at fault is named, the package or its list. The system's words for
// a read that fails come from a file that opens but cannot be read (/proc/self/mem at its start).
TEST_F(SetupWindow, APackageThatDoesNotMatchItsSha256IsRefusedBeforeAnythingRuns)
{
    const std::string good = packageBytes();
    std::string flipped = good;
    flipped[flipped.size() / 2] = char(flipped[flipped.size() / 2] ^ 0x01);
    const std::string name = productPackageFileName();
    const std::string sums = sha256Of(good) + "  " + name + "\n";
    const std::string unreadable = "/proc/self/mem";  // as a link's target: no read of it succeeds
    struct Case {
        const char* title;
        std::string file;  // the package's bytes, or unreadable
        std::string sums;  // SHA256SUMS as the folder holds it, or unreadable
        bool missingSums;
        std::string message;
    };
    const std::string damaged = damagedPackageMessage(name, release);
    const Case cases[] = {
        {"cut short", good.substr(0, good.size() / 2), sums, false, damaged},
        {"one byte flipped in the middle", flipped, sums, false, damaged},
        {"empty", "", sums, false, damaged},
        {"another file", "Release notes\n", sums, false, damaged},
        {"a second line for the package that does not match", good, sums + sha256Of(flipped) + " *" + name + "\n", false,
         contradictoryListMessage(name, release)},
        {"the package cannot be read", unreadable, sums, false, unreadablePackageMessage(name, release, "Input/output error")},
        {"a list that names another file", good, sha256Of(good) + "  lumora_0.9.0_amd64.deb\n", false,
         checksumListMessage(name, release, "")},
        {"an empty list", good, "", false, checksumListMessage(name, release, "")},
        {"a list that cannot be read", good, unreadable, false, checksumListMessage(name, release, "Input/output error")},
        {"no list", good, "", true, missingFileMessage("SHA256SUMS", release)},
    };
    const auto put = [this](const std::string& path, const std::string& bytes) {
        QFile::remove(QString::fromStdString(path));
        if (bytes == "/proc/self/mem")
            ASSERT_EQ(symlink(bytes.c_str(), path.c_str()), 0);
        else
            writeFile(path, bytes);
    };
    for (const char* route : {"pkexec", "root", "terminal command"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.title) + ", " + route);
            QFile::remove(QString::fromStdString(log));
            messages.clear();
            put(packagePath(), c.file);
            put(release + "/SHA256SUMS", c.sums);
            if (c.missingSums)
                QFile::remove(QString::fromStdString(release + "/SHA256SUMS"));
            SetupSystem s = system(std::string(route) == "root");
            if (std::string(route) == "terminal command")
                s.pkexec = bin + "/no-pkexec";
            const ScopedSetupSystem scoped(std::move(s));
            Form1 form;
            runSetup(form);
            EXPECT_EQ(messages, (std::vector<std::string>{std::string(setupQuestion), c.message}));
            EXPECT_EQ(text(form.Label3), c.message);
            EXPECT_TRUE(logged().empty());  // no password asked, no apt-get
            EXPECT_EQ(output(form), "");     // no command to type
            EXPECT_FALSE(gtk_widget_get_visible(form.Command2));
            EXPECT_EQ(programEnds, 0);
            EXPECT_FALSE(form.running());
            EXPECT_TRUE(QDir(QString::fromStdString(copies)).isEmpty());
        }
    }
    QFile::remove(QString::fromStdString(packagePath()));
    QFile::remove(QString::fromStdString(release + "/SHA256SUMS"));
    EXPECT_EQ(damagedPackageMessage("lumora_1.0.0_amd64.deb", "/home/learner/release"),
              "パッケージファイル lumora_1.0.0_amd64.deb が壊れています。\nリリースフォルダー\n/home/learner/release\nの SHA256SUMS "
              "に記された SHA-256 と一致しません（コピーが途中で切れたか、中身が変わったか、別のファイルです）。\n\n"
              "何もインストールしていません。リリースフォルダーをもう一度まるごとコピーしてから、LumoraSetup を起動してください。");
    EXPECT_EQ(checksumListMessage("lumora_1.0.0_amd64.deb", "/home/learner/release", ""),
              "リリースフォルダー\n/home/learner/release\nの SHA256SUMS に、パッケージファイル lumora_1.0.0_amd64.deb の SHA-256 "
              "が記されていません（空のファイルか、別のファイルの一覧です）。\n"
              "パッケージファイルが壊れていないかを確かめられないため、インストールしません。\n\n"
              "何もインストールしていません。リリースフォルダーをもう一度まるごとコピーしてから、LumoraSetup を起動してください。");
}

// The package system gets only the copy of the checked bytes: where the installer's folder for it
// cannot be made, nothing runs, and the message says what failed, the system's reason and only the
// advice that reason calls for.
TEST_F(SetupWindow, NoCopyOfTheCheckedPackageNoInstallation)
{
    putPackage();
    const std::string file = dir.filePath(QStringLiteral("a-file")).toStdString();
    writeFile(file, "not a folder\n");
    struct Case {
        std::string base;
        std::string why;
        int errorNumber;
    };
    const Case cases[] = {
        {dir.filePath(QStringLiteral("no-such-folder")).toStdString(), "No such file or directory", ENOENT},
        {file, "Not a directory", ENOTDIR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.base);
        messages.clear();
        SetupSystem s = system(false);
        s.copyFolder = c.base;
        const ScopedSetupSystem scoped(std::move(s));
        Form1 form;
        runSetup(form);
        EXPECT_EQ(messages, (std::vector<std::string>{std::string(setupQuestion), workFolderFailedMessage(c.base, c.why, c.errorNumber)}));
        EXPECT_TRUE(logged().empty());
        EXPECT_FALSE(form.running());
    }
    EXPECT_EQ(workFolderFailedMessage("/tmp", "Permission denied", EACCES),
              "LumoraSetup の作業用のフォルダーを\n/tmp\nの中に作れませんでした。（Permission denied）\n"
              "このフォルダーに、インストールするパッケージファイルのコピーを置きます。\n\n何もインストールしていません。\n\n"
              "このフォルダーにファイルを作る権限があるかを確かめてから、もう一度 LumoraSetup を起動してください。");
    struct Advice {
        int errorNumber;
        const char* advice;
    };
    const Advice advices[] = {
        {ENOSPC, "このフォルダーのあるディスクの空き領域を確かめてから、"},
        {EDQUOT, "このフォルダーのあるディスクの空き領域を確かめてから、"},
        {EPERM, "このフォルダーにファイルを作る権限があるかを確かめてから、"},
        {EROFS, "このフォルダーのあるディスクが読み取り専用になっていないかを確かめてから、"},
        {ENOENT, "このフォルダーがあるかを確かめてから、"},
        {EIO, "何もインストールしていません。\n\n"},
    };
    for (const Advice& a : advices) {
        SCOPED_TRACE(a.errorNumber);
        for (const std::string& message : {workFolderFailedMessage("/tmp", "why", a.errorNumber),
                                           packageCopyFailedMessage("/tmp/lumora-setup-Ab12Cd", "why", a.errorNumber)}) {
            EXPECT_NE(message.find(std::string(a.advice) + "もう一度 LumoraSetup を起動してください。"), std::string::npos) << message;
            // The space on the disk is spoken of only when it ran out.
            EXPECT_EQ(message.find("空き領域") != std::string::npos, a.errorNumber == ENOSPC || a.errorNumber == EDQUOT) << message;
        }
    }
    EXPECT_EQ(contradictoryListMessage("lumora_1.0.0_amd64.deb", "/home/learner/release"),
              "リリースフォルダー\n/home/learner/release\nの SHA256SUMS には、パッケージファイル lumora_1.0.0_amd64.deb の行がいくつもあり、"
              "記された SHA-256 が互いに食い違っています。\n"
              "パッケージファイルが壊れていないかを確かめられないため、インストールしません。\n\n"
              "何もインストールしていません。リリースフォルダーをもう一度まるごとコピーしてから、LumoraSetup を起動してください。");
}

// What sha256sum -c accepts for the package is accepted: a list written from another folder's view
// ("sha256sum ./lumora_….deb") or in the tagged form ("sha256sum --tag").
TEST_F(SetupWindow, ListsThatSha256sumAcceptsInstall)
{
    const std::string bytes = packageBytes();
    const std::string digest = sha256Of(bytes);
    const std::string name = productPackageFileName();
    for (const std::string& sums : {digest + "  ./" + name + "\n", "SHA256 (" + name + ") = " + digest + "\n"}) {
        SCOPED_TRACE(sums);
        QFile::remove(QString::fromStdString(log));
        messages.clear();
        putPackage(bytes);
        writeFile(release + "/SHA256SUMS", sums);
        const ScopedSetupSystem scoped(system(true));
        Form1 form;
        runSetup(form);
        EXPECT_EQ(messages.back(), std::string(setupDone));
        EXPECT_EQ(logged(), concat({stepLog(0), stepLog(1), stepLog(2)}));
    }
}

TEST_F(SetupWindow, AFolderNameThatIsNoUtf8ReachesPkexecAsAPrivateCopyInUtf8)
{
    releaseFolderNamed("\x83\x8c\x83\x8b\x81\x5b\x83\x58");  // "レルース" in code page 932
    const std::string bytes = packageBytes();
    putPackage(bytes);
    const std::string seen = dir.filePath(QStringLiteral("seen.deb")).toStdString();
    // pkexec still names the helper by its path in the folder, and GLib complains of it on its way.
    const std::string complaint = "(pkexec:4242): GLib-CRITICAL **: 10:00:00.000: g_variant_new_string: assertion "
                                  "'g_utf8_validate (string, -1, NULL)' failed";
    pkexec("cp \"$2\" '" + seen + "'; ls -ld \"$(dirname \"$2\")\" | cut -c1-10 > '" + seen + ".mode'; "
           "printf '\\n%s\\n\\n%s\\n' \"" + complaint + "\" \"" + complaint + "\" >&2; exec \"$@\"");
    const ScopedSetupSystem scoped(system(false));
    Form1 form;
    runSetup(form);
    EXPECT_EQ(messages.back(), std::string(setupDone));
    EXPECT_EQ(logged(), concat({pkexecLog(), stepLog(0), stepLog(1), stepLog(2)}));
    const std::string raw = readFile(log);
    EXPECT_TRUE(g_utf8_validate(raw.data(), gssize(raw.size()), nullptr)) << raw;
    EXPECT_EQ(readFile(seen), bytes);
    // Only its owner lists or writes the folder; apt's download user may pass through it.
    EXPECT_EQ(readFile(seen + ".mode"), "drwx--x--x\n");
    // The copy is gone with its folder once the steps ended.
    EXPECT_TRUE(QDir(QString::fromStdString(copies)).isEmpty());
    const std::string shown = output(form);
    EXPECT_NE(shown.find(std::string(pkexecGlibNote) + "\n"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("GLib"), std::string::npos) << shown;
    EXPECT_EQ(shown.find(std::string(pkexecGlibNote), shown.find(std::string(pkexecGlibNote)) + 1), std::string::npos) << shown;
}

// What an interrupted dpkg left (a power cut, a crash, a kill during a package's configuration) is
// finished first, through the helper, as a step of its own; a step that fails where dpkg left work is
// tried once more after it is finished. What cannot be finished is counted in the message, with the one
// command that finishes it (apt refuses every command until dpkg has). What is left is read from dpkg's
// record, which the learner may read: Debian 12's dpkg --audit refuses a user without root's rights, and
// lists packages that only lack their md5sums file too.
TEST_F(SetupWindow, WhatAnInterruptedDpkgLeftIsFinishedFirst)
{
    const std::vector<InstallStep> steps = installSequence("Debian GNU/Linux 12");
    const std::string dpkgFailed = "E: Sub-process /usr/bin/dpkg returned an error code (1)";
    const std::string interrupted = "E: dpkg was interrupted, you must manually run 'dpkg --configure -a' to correct the problem.";
    const std::string postinstFails = "echo 'Setting up lumora (1.0.0) ...'; "
                                      "echo 'dpkg: error processing package lumora (--configure):' >&2; "
                                      "echo ' installed lumora package post-installation script subprocess returned error exit status 1' >&2; "
                                      "echo 'Errors were encountered while processing:' >&2; echo ' lumora' >&2; exit 1";
    const std::string postinstReason = "dpkg: error processing package lumora (--configure):\n"
                                       " installed lumora package post-installation script subprocess returned error exit status 1";
    const std::string md5sumsOnly = "cat <<'AUDIT'\nThe following packages are missing the md5sums control file in the database,\n"
                                    "they need to be reinstalled:\n libfoo1              a package\n libbar2              a package\n\nAUDIT\nexit 0";
    const std::vector<std::string> three{"libespeak-ng1", "libpcaudio0", "lumora"};
    struct Case {
        const char* title;
        std::vector<std::string> unconfigured;  // what dpkg's record lists at the start
        bool journalLeft;                       // dpkg's journal was not written back
        std::string configure;                  // how --configure -a ends ("" finishes everything)
        std::vector<std::string> endings;       // apt-get's
        bool sudo;
        std::string audit;                      // what dpkg --audit does ("": lists the unconfigured)
        bool recordUnreadable;                  // dpkg's record cannot be read
        const char* repair;                     // the name --configure -a runs under (once), or none
        int stepRuns;                           // apt-get's starts
        std::string message;                    // "" when installed
    };
    const ManualInstall sudo = manualInstall(release, steps, false, true);
    const ManualInstall su = manualInstall(release, steps, false, false);
    ManualInstall reinstallsB = sudo;
    reinstallsB.halfInstalled = {"b:amd64"};
    const std::string leftover = stepFailedMessage(steps, leftoverRepairStep, 1, postinstReason);
    const char* const interruptedWork = "中断されたインストールの仕上げ";
    const char* const leftByTheStep = "失敗した手順がやり残したパッケージの設定";
    const Case cases[] = {
        {"packages left unconfigured: finished first", {"libespeak-ng1", "lumora"}, false, "", {}, true, "", false, interruptedWork, 3, ""},
        {"dpkg's journal left: finished first", {}, true, "", {}, true, "", false, interruptedWork, 3, ""},
        {"apt says dpkg was interrupted: finished, the step again", {}, false, "", {fails(interrupted)}, true, "", false, interruptedWork, 4, ""},
        {"a postinst failed in the step: finished, the step again", {}, false, "", {leavesUnconfigured({"lumora"}) + fails(dpkgFailed)},
         true, "", false, leftByTheStep, 4, ""},
        {"a later step fails where dpkg left work: finished once a run", {}, false, "",
         {leavesUnconfigured({"lumora"}) + fails(dpkgFailed), installs(), leavesUnconfigured({"libespeak-ng1"}) + fails(dpkgFailed)},
         true, "", false, leftByTheStep, 3, stepFailedMessage(steps, 1, 100, dpkgFailed) + "\n\n" + unconfiguredPackagesNote(1, sudo)},
        {"the finishing fails: two left, sudo", {"libespeak-ng1", "lumora"}, false, postinstFails, {}, true, "", false, interruptedWork, 0,
         stepFailedMessage(steps, repairStep, 1, postinstReason) + "\n\n" + unconfiguredPackagesNote(2, sudo)},
        {"the finishing fails: one left, outside sudo", {"lumora"}, false, postinstFails, {}, false, "", false, interruptedWork, 0,
         stepFailedMessage(steps, repairStep, 1, postinstReason) + "\n\n" + unconfiguredPackagesNote(1, su)},
        {"a step fails and dpkg left nothing: no finishing", {}, false, "", {fails(dpkgFailed)}, true, "", false, nullptr, 1,
         stepFailedMessage(steps, 0, 100, dpkgFailed)},
        {"apt is killed: the run stops, its leftovers counted", {}, false, "", {leavesUnconfigured({"lumora"}) + "kill -KILL $$"},
         true, "", false, nullptr, 1, stepKilledMessage(steps, 0, 9) + "\n\n" + unconfiguredPackagesNote(1, sudo)},
        {"a postinst fails in the step and in its finishing: the step told first, then the finishing", {}, false, postinstFails,
         {leavesUnconfigured(three) + fails(dpkgFailed)}, true, auditRefused(), false, leftByTheStep, 1,
         failuresInTurn(stepFailedMessage(steps, 0, 100, dpkgFailed), leftover) + "\n\n" + unconfiguredPackagesNote(3, sudo)},
        {"dpkg --audit refused: apt killed, the leftovers still counted", {}, false, "", {leavesUnconfigured(three) + "kill -KILL $$"},
         true, auditRefused(), false, nullptr, 1, stepKilledMessage(steps, 0, 9) + "\n\n" + unconfiguredPackagesNote(3, sudo)},
        {"packages without md5sums are nothing left", {}, false, "", {fails(dpkgFailed)}, true, md5sumsOnly, false, nullptr, 1,
         stepFailedMessage(steps, 0, 100, dpkgFailed)},
        {"dpkg's record unreadable: finished first, but not done without a record that shows it", {}, false, "", {}, false, "",
         true, interruptedWork, 0,
         workLeftMessage(steps, repairStep) + "\n\n" + unknownLeftoversNote(dpkgState + "/status", std::strerror(EISDIR), su)},
        {"a package left half installed: dpkg leaves it, apt unpacks it again", {"lumora"}, false,
         "printf '%s' 'Package: b\nStatus: install reinstreq half-installed\nArchitecture: amd64\n' > '" + dpkgState + "/status'; exit 0",
         {"printf '%s' '" + dpkgStatus({}) + "' > '" + dpkgState + "/status'; exit 0"}, true, "", false, interruptedWork, 4, ""},
        {"the finishing succeeds and leaves dpkg's journal: the run stops with the command", {}, true, "exit 0", {}, true, "", false,
         interruptedWork, 0, workLeftMessage(steps, repairStep) + "\n\n" + unconfiguredPackagesNote(0, sudo, true)},
        {"apt cannot unpack again the package left half installed: its reason, what is left", {"lumora"}, false,
         "printf '%s' 'Package: b\nStatus: install reinstreq half-installed\nArchitecture: amd64\n' > '" + dpkgState + "/status'; exit 0",
         {fails("E: Could not find archive b")}, true, "", false, interruptedWork, 1,
         stepFailedMessage(steps, repairStep, 100, "E: Could not find archive b", repairAptCommand) + "\n\n"
             + unconfiguredPackagesNote(1, reinstallsB)},
    };
    for (const bool asRoot : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.title) + (asRoot ? ", as root" : ", pkexec"));
            QFile::remove(QString::fromStdString(log));
            QFile::remove(QString::fromStdString(log + ".dpkg"));
            QDir(QString::fromStdString(dpkgState + "/updates")).removeRecursively();
            QDir(QString::fromStdString(dpkgState + "/status")).removeRecursively();
            QDir().mkpath(QString::fromStdString(dpkgState + "/updates"));
            messages.clear();
            statusTexts.clear();
            progressTexts.clear();
            aptGet(c.endings);
            dpkg(c.unconfigured, c.configure);
            if (!c.audit.empty())
                dpkgAudits(c.audit, c.configure);
            if (c.journalLeft)
                dpkgJournalLeft();
            if (c.recordUnreadable) {
                QFile::remove(QString::fromStdString(dpkgState + "/status"));
                QDir().mkpath(QString::fromStdString(dpkgState + "/status"));
            }
            putPackage();
            SetupSystem s = system(asRoot);
            s.sudoUsable = c.sudo;
            const ScopedSetupSystem scoped(std::move(s));
            Form1 form;
            runSetup(form);
            // dpkg --audit is never asked.
            EXPECT_EQ(readFile(log + ".dpkg"), c.repair ? "--configure -a\n" : "");
            EXPECT_EQ(messages.back(), c.message.empty() ? std::string(setupDone) : c.message);
            std::vector<std::string> apt;
            for (const std::string& line : logged())
                if (line == "--- apt-get")
                    apt.push_back(line);
            EXPECT_EQ(int(apt.size()), c.stepRuns);
            // apt finishes what dpkg leaves half installed, in the finishing, before any step.
            const std::vector<std::string> steps = logged(), aptFinishes = aptLog(repairAptArguments());
            EXPECT_EQ(std::search(steps.begin(), steps.end(), aptFinishes.begin(), aptFinishes.end()) != steps.end(),
                      std::string(c.title).find("half installed") != std::string::npos);
            for (const char* name : {interruptedWork, leftByTheStep}) {
                EXPECT_EQ(has(statusTexts, std::string(name) + "（dpkg --configure -a）中です…"), c.repair == name) << name;
                EXPECT_EQ(has(progressTexts, std::string(name) + "　0%"), c.repair == name) << name;
            }
            EXPECT_TRUE(gtk_widget_get_sensitive(form.Command1));
        }
    }
    EXPECT_EQ(unconfiguredPackagesNote(2, sudo),
              "インストールが途中で止まったため、インストールの済んでいないパッケージが 2 個あります（dpkg --audit）。\n"
              "もう一度 LumoraSetup を起動すると、それらを先に仕上げてから続けます（失敗の原因が残っていれば、それを取り除いてから起動してください）。"
              "端末で次のコマンドを実行して仕上げることもできます：\nsudo dpkg --configure -a && sudo apt-get -f install");
    EXPECT_NE(unconfiguredPackagesNote(1, su).find("\nsu - -c 'dpkg --configure -a && apt-get -f install'"), std::string::npos);
    EXPECT_NE(unknownLeftoversNote("/var/lib/dpkg/status", "Permission denied", su).find("\nsu - -c 'dpkg --configure -a && apt-get -f install'"),
              std::string::npos);
}

// A second LumoraSetup on the root or pkexec route while the first installs: the first's dpkg at work
// looks unfinished (packages unpacked, its journal) and holds apt's lock. The second finishes nothing of
// it, says that it waits for the other LumoraSetup, and waits as long as that one installs, past the
// limit other programs get; then it installs.
TEST_F(SetupWindow, ASecondWindowWaitsForTheFirstAsLongAsItInstallsAndTakesNothingOfItsWork)
{
    setenv("LUMORA_TEST_LOCK_LIMIT_MS", "300", 1);
    // The first window's helper (a process of its name) and its apt-get, which holds apt's lock.
    symlink("/bin/sh", (bin + "/LumoraSetupHelper").c_str());
    const std::string pidFile = dir.filePath(QStringLiteral("first-apt.pid")).toStdString();
    const std::string first = bin + "/LumoraSetupHelper";
    const std::string firstScript = "sleep 60 & echo $! > '" + pidFile + "'; wait";
    const char* firstArgv[] = {first.c_str(), "-c", firstScript.c_str(), nullptr};
    GPid firstHelper = 0;
    ASSERT_TRUE(g_spawn_async(nullptr, const_cast<char**>(firstArgv), nullptr,
                              GSpawnFlags(G_SPAWN_STDOUT_TO_DEV_NULL | G_SPAWN_STDERR_TO_DEV_NULL), nullptr, nullptr, &firstHelper,
                              nullptr));
    ASSERT_TRUE(runUntil([&] { return !readFile(pidFile).empty(); }, 5));
    const std::string firstApt = std::string(trimmed(readFile(pidFile)));
    const int lockFd = open(dpkgLock.c_str(), O_RDWR | O_CREAT, 0600);
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    ASSERT_EQ(fcntl(lockFd, F_SETLK, &lock), 0);
    dpkg({"libespeak-ng1", "lumora"});
    dpkgJournalLeft();
    // Held through 40 tries (past the limit), then the first has ended, its work done.
    const std::string heldByTheFirst =
        "echo 'Reading package lists...'; "
        "echo 'E: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process " + firstApt + " (apt-get)' >&2; "
        "echo 'E: Unable to acquire the dpkg frontend lock (/var/lib/dpkg/lock-frontend), is another process using it?' >&2; exit 100";
    std::vector<std::string> endings(40, heldByTheFirst);
    endings.push_back(leavesUnconfigured({}) + "rm -f '" + dpkgState + "'/updates/*; ");
    aptGet(endings);
    putPackage();
    const ScopedSetupSystem scoped(system(false));
    Form1 form;
    runSetup(form);
    kill(pid_t(std::stol(firstApt)), SIGTERM);
    kill(firstHelper, SIGTERM);
    g_spawn_close_pid(firstHelper);
    close(lockFd);
    EXPECT_EQ(messages.back(), std::string(setupDone));
    EXPECT_EQ(readFile(log + ".dpkg"), "");
    const std::string waits = "もう一つの LumoraSetup がパッケージをインストールしています。終わるのを待っています…";
    EXPECT_EQ(lockWaitText("LumoraSetup", -1), waits);
    EXPECT_TRUE(has(statusTexts, waits));
    for (const std::string& status : statusTexts) {
        EXPECT_EQ(status.find("仕上げ"), std::string::npos) << status;
        EXPECT_EQ(status.find("あと最長"), std::string::npos) << status;
    }
    EXPECT_NE(output(form).find(lockOutputLine("LumoraSetup", 40)), std::string::npos) << output(form);
    std::vector<std::string> expected = pkexecLog();
    for (int i = 0; i < 41; ++i)
        expected = concat({expected, stepLog(0)});
    EXPECT_EQ(logged(), concat({expected, stepLog(1), stepLog(2)}));
}

// A package left half installed (a dpkg killed while it unpacked) is unpacked again from the archive:
// on a system without package lists they are read first, in the finishing, and only once a run. Where
// apt still fails, the message names it, not dpkg, and the command given reads the lists first while
// they are missing.
TEST_F(SetupWindow, APackageLeftHalfInstalledWithoutListsIsUnpackedAgainOnceTheListsAreRead)
{
    const std::vector<InstallStep> steps = installSequence("Debian GNU/Linux 12");
    const std::string halfInstalled =
        "printf '%s' 'Package: b\nStatus: install reinstreq half-installed\nArchitecture: amd64\n' > '" + dpkgState + "/status'; exit 0";
    const std::string noArchive = "E: The package b needs to be reinstalled, but I can't find an archive for it.";
    const std::string noArchiveSaid = "E: The package b needs to be reinstalled, but I can'\"'\"'t find an archive for it.";
    const std::string makesLists = "touch '" + lists + "/deb.debian.org_debian_dists_bookworm_main_binary-amd64_Packages'; exit 0";
    const std::string finishes = "printf '%s' '" + dpkgStatus({}) + "' > '" + dpkgState + "/status'; exit 0";
    const std::vector<std::string> update = aptLog(updateAptArguments()), unpackAgain = aptLog(repairAptArguments({"b:amd64"}));
    ManualInstall readsLists = manualInstall(release, steps, true, true);
    readsLists.halfInstalled = {"b:amd64"};
    struct Case {
        const char* title;
        std::vector<std::string> endings;
        std::vector<std::vector<std::string>> runs;  // apt-get's starts in order
        std::string message;                         // "" when installed
    };
    const Case cases[] = {
        {"the lists read, the package unpacked again, the steps", {makesLists, finishes},
         {update, unpackAgain, stepLog(0), stepLog(1), stepLog(2)}, ""},
        {"apt still finds no archive: apt-get -f install named, the command reads the lists", {"exit 0", fails(noArchiveSaid)},
         {update, unpackAgain},
         stepFailedMessage(steps, repairStep, 100, noArchive, repairAptCommand) + "\n\n" + unconfiguredPackagesNote(1, readsLists)},
    };
    for (const bool asRoot : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.title) + (asRoot ? ", as root" : ", pkexec"));
            QFile::remove(QString::fromStdString(log));
            messages.clear();
            QDir(QString::fromStdString(lists)).removeRecursively();
            QDir().mkpath(QString::fromStdString(lists));
            aptGet(c.endings);
            dpkg({"lumora"}, halfInstalled);
            putPackage();
            const ScopedSetupSystem scoped(system(asRoot));
            Form1 form;
            runSetup(form);
            std::vector<std::string> expected = asRoot ? std::vector<std::string>{} : pkexecLog();
            for (const auto& r : c.runs)
                expected.insert(expected.end(), r.begin(), r.end());
            EXPECT_EQ(logged(), expected);
            EXPECT_EQ(messages.back(), c.message.empty() ? std::string(setupDone) : c.message);
        }
    }
    EXPECT_NE(messages.back().find("中断されたインストールの仕上げ（apt-get -f install）に失敗しました。（終了コード 100）"), std::string::npos)
        << messages.back();
    EXPECT_NE(messages.back().find("\nsudo dpkg --configure -a && sudo apt-get update && sudo apt-get -f install --reinstall b:amd64"),
              std::string::npos)
        << messages.back();
    readsLists.withSudo = false;
    EXPECT_EQ(finishingCommand(readsLists), "su - -c 'dpkg --configure -a && apt-get update && apt-get -f install --reinstall b:amd64'");
}

// After a step's package script failed, the step, apt's reason and its code come first, the finishing of
// what it left second, and the learner is told once that the installation stops: nothing was interrupted.
TEST_F(SetupWindow, AStepWhoseScriptFailsIsNamedBeforeTheFinishingThatFailedAfterIt)
{
    const std::vector<InstallStep> steps = installSequence("Debian GNU/Linux 12");
    aptGet({leavesUnconfigured({"libespeak-ng1"}) + fails("E: Sub-process /usr/bin/dpkg returned an error code (1)")});
    dpkg({}, "echo 'dpkg: error processing package libespeak-ng1 (--configure):' >&2; "
             "echo ' installed libespeak-ng1 package post-installation script subprocess returned error exit status 2' >&2; exit 1");
    putPackage();
    const ScopedSetupSystem scoped(system(false));
    Form1 form;
    runSetup(form);
    const std::string message = messages.back();
    EXPECT_EQ(message.substr(0, message.find('\n')), "手順 1/3「英語学習ソフト Lumora」（" + productPackageFileName()
                                                          + "）のインストールに失敗しました。（終了コード 100）");
    const size_t aptSays = message.find("\napt の説明：\nE: Sub-process /usr/bin/dpkg returned an error code (1)\n");
    const size_t finishing = message.find("\n失敗した手順がやり残したパッケージの設定（dpkg --configure -a）に失敗しました。（終了コード 1）\n");
    const size_t dpkgSays = message.find("\ndpkg の説明：\ndpkg: error processing package libespeak-ng1 (--configure):\n");
    EXPECT_LT(aptSays, finishing) << message;
    EXPECT_LT(finishing, dpkgSays) << message;
    EXPECT_NE(dpkgSays, std::string::npos) << message;
    EXPECT_EQ(message.find("中断"), std::string::npos) << message;
    EXPECT_EQ(message.find("インストールを中止します。"), message.rfind("インストールを中止します。")) << message;
    EXPECT_NE(message.find("パッケージが 1 個あります"), std::string::npos) << message;
    EXPECT_EQ(text(form.Label2[0]).substr(0, std::string("［失敗］").size()), "［失敗］");
    EXPECT_EQ(text(form.Label2[1]).substr(0, std::string("［待機］").size()), "［待機］");
    EXPECT_EQ(gtk_progress_bar_get_text(GTK_PROGRESS_BAR(form.ProgressBar1)), std::string("中止　0%"));
    // The long message scrolls in the status line: the window keeps its size on a 1366×768 screen.
    runFor(300);
    GtkWidget* statusScroll = gtk_widget_get_ancestor(form.Label3, GTK_TYPE_SCROLLED_WINDOW);
    ASSERT_NE(statusScroll, nullptr);
    GtkAdjustment* lines = gtk_scrolled_window_get_vadjustment(GTK_SCROLLED_WINDOW(statusScroll));
    EXPECT_GT(gtk_adjustment_get_upper(lines), gtk_adjustment_get_page_size(lines));
    EXPECT_EQ(gtk_adjustment_get_value(lines), 0.0);  // the step's failure in sight
    EXPECT_LE(gtk_widget_get_allocated_height(form.window), 560);
}

// The helper killed in the middle of a step (its window cannot tell the step's end): the step failed, those
// after it did not run, and what dpkg left is counted.
TEST_F(SetupWindow, AHelperKilledMidStepLeavesTheStepFailedAndTheRestWaiting)
{
    const std::vector<InstallStep> steps = installSequence("Debian GNU/Linux 12");
    // apt-get's parent is the helper.
    aptGet({installs(), leavesUnconfigured({"libespeak-ng1", "espeak-ng-data"}) + "kill -KILL $PPID; sleep 1; exit 1"});
    putPackage();
    const ScopedSetupSystem scoped(system(false));
    Form1 form;
    runSetup(form);
    EXPECT_EQ(messages.back(), helperEndedMessage(helperFileName, 9, true, "") + "\n\n"
                                   + unconfiguredPackagesNote(2, manualInstall(release, steps, false, true)));
    const char* marks[] = {"［完了］", "［失敗］", "［待機］"};
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(text(form.Label2[i]).substr(0, std::string(marks[i]).size()), marks[i]) << i;
    EXPECT_TRUE(gtk_widget_get_sensitive(form.Command1));
}

// dpkg's record read as dpkg reads it: the status file, then its journal over it in the order of its
// numbers; only what an installation left unfinished counts.
TEST_F(SetupWindow, WhatIsLeftIsReadFromDpkgsRecordAndItsJournal)
{
    writeFile(dpkgState + "/status",
              "Package: libc6\nStatus: install ok half-configured\nArchitecture: i386\nMulti-Arch: same\n\n"
              "Package: libc6\nStatus: install ok installed\nArchitecture: amd64\nMulti-Arch: same\nDescription: x\n more\n\n"
              "Package: a\nStatus: install ok unpacked\nArchitecture: all\n\n"
              "Package: b\nStatus: install reinstreq half-installed\nArchitecture: amd64\n\n"
              "Package: c\nStatus: install ok triggers-awaited\nArchitecture: amd64\n\n"
              "Package: d\nStatus: install ok triggers-pending\nArchitecture: amd64\n\n"
              "Package: e\nStatus: deinstall ok config-files\nArchitecture: amd64\n\n"
              "Package: f\nStatus: install ok unpacked\nArchitecture: amd64\n");
    // The journal: f configured, then a package unpacked twice (the later word holds), tmp.i ignored.
    // The machine's libc6 written again hides nothing of the half-configured i386 one beside it.
    writeFile(dpkgState + "/updates/0000", "Package: f\nStatus: install ok installed\nArchitecture: amd64\n");
    writeFile(dpkgState + "/updates/0003", "Package: libc6\nStatus: install ok installed\nArchitecture: amd64\nMulti-Arch: same\n");
    writeFile(dpkgState + "/updates/0001", "Package: g\nStatus: install ok half-configured\nArchitecture: amd64\n");
    writeFile(dpkgState + "/updates/0010", "Package: g\nStatus: install ok installed\nArchitecture: amd64\n");
    writeFile(dpkgState + "/updates/0002", "Package: g\nStatus: install ok unpacked\nArchitecture: amd64\n");
    // Past 9999 the numbers grow a digit: 10000 comes after 9999, not before it as its name sorts.
    writeFile(dpkgState + "/updates/9999", "Package: k\nStatus: install ok half-configured\nArchitecture: amd64\n");
    writeFile(dpkgState + "/updates/10000", "Package: k\nStatus: install ok installed\nArchitecture: amd64\n");
    writeFile(dpkgState + "/updates/tmp.i", "Package: h\nStatus: install ok unpacked\nArchitecture: amd64\n");
    DpkgLeftovers left = unfinishedPackages(dpkgState);
    EXPECT_TRUE(left.known);
    std::sort(left.packages.begin(), left.packages.end());
    EXPECT_EQ(left.packages, (std::vector<std::string>{"a:all", "b:amd64", "c:amd64", "d:amd64", "libc6:i386"}));
    EXPECT_TRUE(dpkgMayHaveLeftWork(dpkgState));

    // An entry of the journal that cannot be read leaves the state unknown.
    QFile::remove(QString::fromStdString(dpkgState + "/updates/0002"));
    QDir().mkpath(QString::fromStdString(dpkgState + "/updates/0002"));
    EXPECT_FALSE(unfinishedPackages(dpkgState).known);

    QDir(QString::fromStdString(dpkgState + "/updates")).removeRecursively();
    writeFile(dpkgState + "/status", "Package: libc6\nStatus: install ok installed\nArchitecture: amd64\n");
    EXPECT_TRUE(unfinishedPackages(dpkgState).packages.empty());
    EXPECT_FALSE(dpkgMayHaveLeftWork(dpkgState));

    QFile::remove(QString::fromStdString(dpkgState + "/status"));
    left = unfinishedPackages(dpkgState);
    EXPECT_FALSE(left.known);
    EXPECT_EQ(left.error, std::strerror(ENOENT));
    EXPECT_TRUE(dpkgMayHaveLeftWork(dpkgState));
}

TEST_F(SetupWindow, ThePromptRefusedAsksDpkgNothing)
{
    pkexec("echo 'Not authorized' >&2; exit 127");
    dpkg({"lumora"});
    putPackage();
    const ScopedSetupSystem scoped(system(false));
    Form1 form;
    runSetup(form);
    EXPECT_EQ(messages.back(), elevationRefusedMessage(127));
    EXPECT_EQ(readFile(log + ".dpkg"), "");
}

TEST_F(SetupWindow, TheBoxThatRefusesToCloseTheWindowClosesWhenTheStepsEnd)
{
    aptGet({"sleep 1; " + installs()});
    putPackage();
    SetupSystem s = system(false);
    const auto recordAnswer = s.msgBox;
    // The refusal stays open, as a modal box does, until something closes it.
    s.msgBox = [&](GtkWindow* parent, const std::string& text, MsgBoxStyle style) {
        const MsgBoxResult answer = recordAnswer(parent, text, style);
        if (text == setupBusy) {
            const int closedBefore = boxesClosed;
            runUntil([&] { return boxesClosed > closedBefore; }, 10);
        }
        return answer;
    };
    const ScopedSetupSystem scoped(std::move(s));
    Form1 form;
    watch(form);
    startSetup(form);
    ASSERT_TRUE(runUntil([&] { return !statusTexts.empty(); }));
    const auto closing = std::chrono::steady_clock::now();
    EXPECT_FALSE(form.Form_QueryUnload());
    EXPECT_LT(std::chrono::steady_clock::now() - closing, std::chrono::seconds(8));
    EXPECT_FALSE(form.running());
    EXPECT_EQ(messages, (std::vector<std::string>{std::string(setupQuestion), std::string(setupBusy), std::string(setupDone)}));
    EXPECT_EQ(programEnds, 1);

    // The real box returns when it is closed so.
    g_timeout_add(100, +[](void*) -> gboolean {
        closeGtkMsgBoxes();
        return G_SOURCE_REMOVE;
    }, nullptr);
    EXPECT_EQ(gtkMsgBox(nullptr, std::string(setupBusy), MsgBoxStyle::OkOnly), MsgBoxResult::Ok);
}

namespace {

// The message box on the screen now, or null.
GtkWidget* messageBoxOnScreen()
{
    GtkWidget* shown = nullptr;
    GList* windows = gtk_window_list_toplevels();
    for (GList* w = windows; w; w = w->next) {
        if (!shown && GTK_IS_MESSAGE_DIALOG(w->data) && gtk_widget_get_mapped(GTK_WIDGET(w->data)))
            shown = GTK_WIDGET(w->data);
    }
    g_list_free(windows);
    return shown;
}

}  // namespace

// The box opens over the window, also when the window was shown just before it (the window manager
// has not placed it yet then); without a window it opens in the screen's middle.
TEST(SetupMessageBox, OpensOverTheWindowItBelongsTo)
{
    std::string why;
    ASSERT_TRUE(ensureGtkDisplay(why)) << why;
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_default_size(GTK_WINDOW(window), 500, 400);
    gtk_window_move(GTK_WINDOW(window), 700, 300);
    struct Seen {
        GdkRectangle box{};
        bool found = false;
    };
    for (const bool parented : {true, false}) {
        SCOPED_TRACE(parented ? "over the window" : "no window");
        Seen seen;
        g_timeout_add(300, +[](void* data) -> gboolean {
            auto* seen = static_cast<Seen*>(data);
            if (GtkWidget* box = messageBoxOnScreen()) {
                gdk_window_get_frame_extents(gtk_widget_get_window(box), &seen->box);
                seen->found = true;
            }
            closeGtkMsgBoxes();
            return G_SOURCE_REMOVE;
        }, &seen);
        if (parented)
            gtk_widget_show(window);  // not yet on the screen when the box asks for it
        gtkMsgBox(parented ? GTK_WINDOW(window) : nullptr, "インストールを中止します。", MsgBoxStyle::OkOnly);
        ASSERT_TRUE(seen.found);
        GdkRectangle over{};
        if (parented) {
            gdk_window_get_frame_extents(gtk_widget_get_window(window), &over);
        } else {
            GdkMonitor* monitor = gdk_display_get_primary_monitor(gdk_display_get_default());
            if (!monitor)
                monitor = gdk_display_get_monitor(gdk_display_get_default(), 0);
            gdk_monitor_get_geometry(monitor, &over);
        }
        EXPECT_NEAR(seen.box.x + seen.box.width / 2, over.x + over.width / 2, 2);
        EXPECT_NEAR(seen.box.y + seen.box.height / 2, over.y + over.height / 2, 2);
    }
    gtk_widget_destroy(window);
}

// The end message box is bound like the window: a message of many lines (a step's failure with apt's
// reason of 16 lines and more, what is left, the command) scrolls within the box, whose OK button stays
// on a 768-pixel screen; a short one does not scroll.
TEST(SetupMessageBox, ALongMessageScrollsAndKeepsItsButtonOnTheScreen)
{
    std::string why;
    ASSERT_TRUE(ensureGtkDisplay(why)) << why;
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_default_size(GTK_WINDOW(window), 680, 520);
    gtk_widget_show(window);
    std::string reason;
    for (int i = 0; i < 40; ++i)
        reason += "E: Failed to fetch http://deb.debian.org/debian/pool/main/l/lib" + std::to_string(i) + " 404 Not Found\n";
    struct Seen {
        GdkRectangle box{};
        GdkRectangle ok{};
        bool scrolls = false;
        bool okFocused = false;
        bool found = false;
    };
    for (const bool longMessage : {true, false}) {
        SCOPED_TRACE(longMessage ? "a long message" : "a short one");
        Seen seen;
        g_timeout_add(400, +[](void* data) -> gboolean {
            auto* seen = static_cast<Seen*>(data);
            if (GtkWidget* box = messageBoxOnScreen()) {
                gdk_window_get_frame_extents(gtk_widget_get_window(box), &seen->box);
                GtkWidget* ok = gtk_dialog_get_widget_for_response(GTK_DIALOG(box), GTK_RESPONSE_OK);
                int x = 0, y = 0;
                gtk_widget_translate_coordinates(ok, box, 0, 0, &x, &y);
                int originX = 0, originY = 0;
                gdk_window_get_origin(gtk_widget_get_window(box), &originX, &originY);
                seen->ok = {originX + x, originY + y, gtk_widget_get_allocated_width(ok), gtk_widget_get_allocated_height(ok)};
                // Enter is OK, whatever part of the message scrolls.
                seen->okFocused = gtk_window_get_focus(GTK_WINDOW(box)) == ok;
                GtkWidget* area = gtk_message_dialog_get_message_area(GTK_MESSAGE_DIALOG(box));
                GList* children = gtk_container_get_children(GTK_CONTAINER(area));
                for (GList* c = children; c; c = c->next) {
                    if (GTK_IS_SCROLLED_WINDOW(c->data)) {
                        GtkAdjustment* lines = gtk_scrolled_window_get_vadjustment(GTK_SCROLLED_WINDOW(c->data));
                        seen->scrolls = gtk_adjustment_get_upper(lines) > gtk_adjustment_get_page_size(lines) + 1;
                    }
                }
                g_list_free(children);
                seen->found = true;
            }
            closeGtkMsgBoxes();
            return G_SOURCE_REMOVE;
        }, &seen);
        const std::string message = longMessage ? "手順 1/3 のインストールに失敗しました。\n\napt の説明：\n" + reason + "\nインストールを中止します。"
                                                : std::string("インストールを中止します。");
        gtkMsgBox(GTK_WINDOW(window), message, MsgBoxStyle::OkOnly);
        ASSERT_TRUE(seen.found);
        EXPECT_EQ(seen.scrolls, longMessage);
        EXPECT_TRUE(seen.okFocused);
        EXPECT_GE(seen.box.y, 0);
        EXPECT_LE(seen.box.y + seen.box.height, 768);
        EXPECT_GT(seen.ok.height, 0);
        EXPECT_GE(seen.ok.y, 0);
        EXPECT_LE(seen.ok.y + seen.ok.height, 768);
    }
    gtk_widget_destroy(window);
}

// A command in a message wraps only at its blanks (a word wider than a line aside, below), in the end's
// box and in the window's status line: the learner who types it from the screen types each word and
// option whole ("--reinstall", never "--" at a line's end and "reinstall" on the next). The rest of
// the message wraps as before.
TEST(SetupMessageBox, ACommandWrapsOnlyAtItsBlanks)
{
    std::string why;
    ASSERT_TRUE(ensureGtkDisplay(why)) << why;
    ManualInstall sudo{"", true, true, {"wamerican:amd64", "libespeak-ng1:amd64"}};
    ManualInstall su{"", false, true, {"wamerican:amd64"}};
    const std::string manual =
        manualInstall("/home/learner/ダウンロード/lumora-1.0.0", installSequence("Debian GNU/Linux 12"), true, true).command;
    const std::string message = "パッケージ一覧の更新（PackageKit）に失敗しました。\n\nインストールを中止します。\n\n"
                                "端末で次のコマンドを実行して仕上げることもできます：\n"
                                + finishingCommand(sudo) + "\n" + finishingCommand(su) + "\n" + manual;
    GtkWidget* label = gtk_label_new("");
    g_object_ref_sink(label);
    gtk_label_set_line_wrap(GTK_LABEL(label), TRUE);
    for (const PangoWrapMode mode : {PANGO_WRAP_WORD, PANGO_WRAP_WORD_CHAR}) {
        SCOPED_TRACE(mode == PANGO_WRAP_WORD ? "by words" : "by words and characters");
        gtk_label_set_line_wrap_mode(GTK_LABEL(label), mode);
        setMessageText(GTK_LABEL(label), message);
        EXPECT_EQ(gtk_label_get_text(GTK_LABEL(label)), message);
        EXPECT_EQ(commandBrokenInsideAWord(label), "");
        // Laid out plainly, the same widths break a command inside a word: what the check looks for.
        EXPECT_NE(commandBrokenInsideAWord(label, true), "");
    }
    // A message without a command keeps no word whole.
    setMessageText(GTK_LABEL(label), "インストールを中止します。");
    GSList* attributes = gtk_label_get_attributes(GTK_LABEL(label)) ? pango_attr_list_get_attributes(gtk_label_get_attributes(GTK_LABEL(label)))
                                                                    : nullptr;
    for (GSList* a = attributes; a; a = a->next)
        EXPECT_NE(static_cast<PangoAttribute*>(a->data)->klass->type, PANGO_ATTR_ALLOW_BREAKS);
    g_slist_free_full(attributes, reinterpret_cast<GDestroyNotify>(pango_attribute_destroy));
    g_object_unref(label);

    // The end's box.
    struct Seen {
        std::string broken = "no box";
    } seen;
    g_timeout_add(300, +[](void* data) -> gboolean {
        auto* seen = static_cast<Seen*>(data);
        if (GtkWidget* box = messageBoxOnScreen()) {
            GtkWidget* area = gtk_message_dialog_get_message_area(GTK_MESSAGE_DIALOG(box));
            GList* children = gtk_container_get_children(GTK_CONTAINER(area));
            GtkWidget* scroll = GTK_WIDGET(children->data);
            g_list_free(children);
            GtkWidget* text = gtk_bin_get_child(GTK_BIN(gtk_bin_get_child(GTK_BIN(scroll))));
            seen->broken = GTK_IS_LABEL(text) ? commandBrokenInsideAWord(text) : "no label";
        }
        closeGtkMsgBoxes();
        return G_SOURCE_REMOVE;
    }, &seen);
    gtkMsgBox(nullptr, message, MsgBoxStyle::OkOnly);
    EXPECT_EQ(seen.broken, "");
}

// A word of a command wider than a line (a release folder's path with a long folder name, Japanese
// names having no blanks at all) is broken inside, after a "/" where the folders' names fit a line, so
// that neither the window's status line nor the end's box asks for more width than the screen has.
// Every other word of the command stays whole, a short path too, and so does an option in a sentence
// ("dpkg --audit", which broke after its dashes).
TEST(SetupMessageBox, OnlyAWordWiderThanALineBreaksInsideAfterItsSlashesFirst)
{
    std::string why;
    ASSERT_TRUE(ensureGtkDisplay(why)) << why;
    const std::vector<InstallStep> steps = installSequence("Debian GNU/Linux 12");
    ManualInstall left{"", true, true, {"libespeak-ng1:amd64"}};
    GtkWidget* label = gtk_label_new("");
    g_object_ref_sink(label);
    gtk_label_set_line_wrap(GTK_LABEL(label), TRUE);
    gtk_label_set_line_wrap_mode(GTK_LABEL(label), PANGO_WRAP_WORD_CHAR);
    gtk_widget_show(label);
    // As the window's status line is held: about 616 pixels.
    gtk_label_set_max_width_chars(GTK_LABEL(label), 616 / PANGO_PIXELS_CEIL(labelCharWidth(label)));
    for (const ReleasePath& p : releasePaths) {
        for (const bool sudo : {true, false}) {
            SCOPED_TRACE(std::string(p.title) + (sudo ? ", sudo" : ", su"));
            const ManualInstall manual = manualInstall(p.path, steps, true, sudo);
            const std::string message = unconfiguredPackagesNote(2, left) + "\n\n" + manualInstallText(manual) + "\n\n" + manual.command;
            setMessageText(GTK_LABEL(label), message);
            EXPECT_EQ(gtk_label_get_text(GTK_LABEL(label)), message);
            EXPECT_EQ(wronglyBroken(label, p.path, p.brokenAfter), "");
        }
    }
    g_object_unref(label);

    // The end's box, whose label wraps by GTK's own width (60 characters), keeps to a small screen too.
    for (const ReleasePath& p : releasePaths) {
        SCOPED_TRACE(p.title);
        struct Seen {
            const ReleasePath* path;
            GdkRectangle box{};
            std::string broken = "no box";
        } seen{&p};
        g_timeout_add(300, +[](void* data) -> gboolean {
            auto* seen = static_cast<Seen*>(data);
            if (GtkWidget* box = messageBoxOnScreen()) {
                gdk_window_get_frame_extents(gtk_widget_get_window(box), &seen->box);
                GtkWidget* area = gtk_message_dialog_get_message_area(GTK_MESSAGE_DIALOG(box));
                GList* children = gtk_container_get_children(GTK_CONTAINER(area));
                GtkWidget* text = gtk_bin_get_child(GTK_BIN(gtk_bin_get_child(GTK_BIN(children->data))));
                g_list_free(children);
                seen->broken = GTK_IS_LABEL(text) ? wronglyBroken(text, seen->path->path, seen->path->brokenAfter) : "no label";
            }
            closeGtkMsgBoxes();
            return G_SOURCE_REMOVE;
        }, &seen);
        const ManualInstall manual = manualInstall(p.path, steps, false, true);
        gtkMsgBox(nullptr, elevationFailedMessage(127, "Error executing command as another user: Request dismissed", manual),
                  MsgBoxStyle::OkOnly);
        EXPECT_EQ(seen.broken, "");
        EXPECT_GT(seen.box.width, 0);
        EXPECT_LE(seen.box.width, 1024);
    }
}

// In a sentence an option is kept whole from its dashes on; a hyphen inside a word ("apt-get") begins
// none.
TEST(SetupMessages, AnOptionInASentenceIsKeptWholeButNotAWordsHyphen)
{
    const std::string text = "apt-get の一覧（dpkg --audit）と -a のほか";
    const size_t audit = text.find("--audit"), a = text.find(" -a ") + 1;
    EXPECT_EQ(wholeParts(text, [](std::string_view) { return true; }),
              (std::vector<std::pair<size_t, size_t>>{{audit, audit + 7}, {a, a + 2}}));
}

TEST(SetupMessages, FailureTextsNameTheStepTheReasonAndTheCode)
{
    const std::vector<InstallStep> steps = installSequence("Debian GNU/Linux 12");
    ASSERT_EQ(steps.size(), 3u);
    for (size_t i = 0; i < steps.size(); ++i)
        EXPECT_EQ(steps[i].name, debian12Steps[i]);
    EXPECT_EQ(stepFailedMessage(steps, 2, 100, "E: Unable to locate package libmecab2"),
              "手順 3/3「日本語の読み（漢字かな変換）」（libmecab2 mecab-ipadic-utf8）のインストールに失敗しました。（終了コード 100）\n"
              "\napt の説明：\nE: Unable to locate package libmecab2\n\nインストールを中止します。");
    EXPECT_EQ(stepFailedMessage(steps, updateStep, 100, ""),
              "パッケージ一覧の更新（apt-get update）に失敗しました。（終了コード 100）\n\nインストールを中止します。");
    EXPECT_EQ(lockWaitText("", -1), "ほかのプログラムがパッケージをインストールしています。終わるのを待っています…");
    EXPECT_EQ(std::string(setupDone).substr(0, std::string("インストールが完了しました").size()), "インストールが完了しました");
}
