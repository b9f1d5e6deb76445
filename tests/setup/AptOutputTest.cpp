// apt's words read back (its lock message, its reason, its status lines, the lists folder) and the
// events the helper writes to the window, through their line form.
#include "setup/AptOutput.h"
#include "setup/SetupEvent.h"
#include "setup/SetupText.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

// Each case pairs an exit code and output lines with whether they count as a lock failure and
// which process they name as the holder. The holder is read even where the verdict is no lock
// failure: the exit-1 case still yields "apt".
TEST(AptOutput, LockFailuresAreToldFromOtherFailures)
{
    // code is the exit status, lines the output, lock the expected verdict, and holder the
    // expected name ("" where no process name in parentheses follows).
    struct Case {
        int code;
        std::vector<std::string> lines;
        bool lock;
        const char* holder;
    };
    // Worked cases: code 100 with apt's "Could not get lock … (unattended-upgr)" is a lock failure
    // held by "unattended-upgr". The same line with code 1 is not, so the exit code takes part in
    // the verdict. The "(11: Resource temporarily unavailable)" parentheses name no holder. Code 2
    // with dpkg's "frontend lock was locked" line is a lock failure with no name.
    const Case cases[] = {
        {100, {"E: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 812 (unattended-upgr)",
               "E: Unable to acquire the dpkg frontend lock (/var/lib/dpkg/lock-frontend), is another process using it?"}, true,
         "unattended-upgr"},
        {100, {"E: Could not get lock /var/lib/apt/lists/lock. It is held by process 90 (packagekitd)",
               "E: Unable to lock directory /var/lib/apt/lists/"}, true, "packagekitd"},
        {100, {"E: Could not get lock /var/lib/dpkg/lock - open (11: Resource temporarily unavailable)",
               "E: Unable to lock the administration directory (/var/lib/dpkg/), is another process using it?"}, true, ""},
        {1, {"E: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 812 (apt)"}, false, "apt"},
        // dpkg (finishing what an interrupted dpkg left) names the process by its number only.
        {2, {"dpkg: error: dpkg frontend lock was locked by another process with pid 812",
             "Note: removing the lock file is always wrong, can damage the locked area"}, true, ""},
        {2, {"dpkg: error processing package lumora (--configure):"}, false, ""},
        {100, {"E: Unable to locate package libmecab2"}, false, ""},
    };
    for (const Case& c : cases) {
        // The cases have no titles, so each failure is labelled with its case's first output line.
        SCOPED_TRACE(c.lines.front());
        EXPECT_EQ(isLockFailure(c.code, c.lines), c.lock);
        // lockHolder is checked for every case, including those that are no lock failure.
        EXPECT_EQ(lockHolder(c.lines), c.holder);
    }
}

TEST(AptOutput, TheReasonIsAptsErrorsElseItsWarningsElseItsLastLine)
{
    // Errors win over warnings. The three E lines, one of them repeated, come back as the two
    // distinct ones in first-seen order, joined by "\n". The W line between them is dropped.
    EXPECT_EQ(aptReason({"Reading package lists...", "E: Unable to locate package x", "W: note", "E: Unable to locate package x",
                         "E: second"}),
              "E: Unable to locate package x\nE: second");
    // With no E line, the warning is the whole reason.
    EXPECT_EQ(aptReason({"Reading package lists...", "W: Download is performed unsandboxed as root"}),
              "W: Download is performed unsandboxed as root");
    // With neither, the reason is the last non-empty line, trimmed: the trailing "" is skipped and
    // "  broken  " becomes "broken".
    EXPECT_EQ(aptReason({"dpkg: error processing archive", "  broken  ", ""}), "broken");
    // No output at all gives an empty reason, not a placeholder.
    EXPECT_EQ(aptReason({}), "");
    // dpkg's reason: its own error lines and the lines that go on from them, at most twelve.
    EXPECT_EQ(dpkgReason({"Setting up lumora (1.0.0) ...", "dpkg: error processing package lumora (--configure):",
                          " installed lumora package post-installation script subprocess returned error exit status 1",
                          "Errors were encountered while processing:", " lumora"}),
              "dpkg: error processing package lumora (--configure):\n"
              " installed lumora package post-installation script subprocess returned error exit status 1");
    // Twenty one-line dpkg complaints test the length cap.
    std::vector<std::string> many;
    for (int i = 0; i < 20; ++i)
        many.push_back("dpkg: dependency problems prevent configuration of lib" + std::to_string(i) + ":");
    // Twelve kept lines plus a thirteenth line that is only "…".
    EXPECT_EQ(splitLines(dpkgReason(many)).size(), 13u);
    EXPECT_EQ(splitLines(dpkgReason(many)).back(), "…");
    // With no dpkg line, dpkgReason falls back to apt's rule and returns the E line.
    EXPECT_EQ(dpkgReason({"Reading package lists...", "E: x"}), "E: x");
    // dpkg --configure -a where a dependency is missing: each package's complaint keeps the line that
    // says why, though its words are those of the one before it; a repeat of a whole complaint goes.
    const std::vector<std::string> dependencies{
        "dpkg: dependency problems prevent configuration of libespeak-ng1:amd64:",
        " libespeak-ng1:amd64 depends on libpcaudio0 (>= 1.1); however:",
        "  Package libpcaudio0 is not installed.",
        "",
        "dpkg: error processing package libespeak-ng1:amd64 (--configure):",
        " dependency problems - leaving unconfigured",
        "dpkg: dependency problems prevent configuration of lumora:",
        " lumora depends on libespeak-ng1; however:",
        "  Package libespeak-ng1:amd64 is not configured yet.",
        "",
        "dpkg: error processing package lumora (--configure):",
        " dependency problems - leaving unconfigured",
        "dpkg: error processing package lumora (--configure):",
        " dependency problems - leaving unconfigured",
        "Errors were encountered while processing:",
        " libespeak-ng1:amd64",
        " lumora"};
    // Blank lines and the "Errors were encountered" tail are dropped. The second lumora complaint,
    // a whole repeat, is dropped too. The indented "Package … is not installed." lines stay,
    // though they do not begin with "dpkg:".
    EXPECT_EQ(dpkgReason(dependencies), "dpkg: dependency problems prevent configuration of libespeak-ng1:amd64:\n"
                                        " libespeak-ng1:amd64 depends on libpcaudio0 (>= 1.1); however:\n"
                                        "  Package libpcaudio0 is not installed.\n"
                                        "dpkg: error processing package libespeak-ng1:amd64 (--configure):\n"
                                        " dependency problems - leaving unconfigured\n"
                                        "dpkg: dependency problems prevent configuration of lumora:\n"
                                        " lumora depends on libespeak-ng1; however:\n"
                                        "  Package libespeak-ng1:amd64 is not configured yet.\n"
                                        "dpkg: error processing package lumora (--configure):\n"
                                        " dependency problems - leaving unconfigured");
    // Past twelve lines the reason ends before a complaint, never inside one: two complaints of five
    // lines, a third would not fit whole.
    std::vector<std::string> fiveEach;
    // Four complaints of five lines each: twenty lines in all.
    for (int i = 0; i < 4; ++i) {
        const std::string lib = "lib" + std::to_string(i);
        fiveEach.insert(fiveEach.end(), {"dpkg: dependency problems prevent configuration of " + lib + ":",
                                         " " + lib + " depends on a; however:", "  Package a is not installed.",
                                         " " + lib + " depends on b; however:", "  Package b is not installed."});
    }
    // Two complaints fill ten lines, and a third would make fifteen, past twelve. So the reason
    // stops at ten lines and adds "…", giving 11 lines.
    const std::vector<std::string> shown = splitLines(dpkgReason(fiveEach));
    ASSERT_EQ(shown.size(), 11u);
    // Index 5 is the first line of the second complaint and index 9 is its last: no complaint is
    // cut.
    EXPECT_EQ(shown[5], "dpkg: dependency problems prevent configuration of lib1:");
    EXPECT_EQ(shown[9], "  Package b is not installed.");
    EXPECT_EQ(shown.back(), "…");
    // The trailing blank on apt's line does not stop it from being recognised as an interrupted
    // dpkg.
    EXPECT_TRUE(saysDpkgInterrupted({"E: dpkg was interrupted, you must manually run 'sudo dpkg --configure -a' to correct the problem. "}));
    EXPECT_FALSE(saysDpkgInterrupted({"E: Sub-process /usr/bin/dpkg returned an error code (1)"}));
    // "no installation candidate" and "not installable" both call for reading the package lists. A
    // dpkg sub-process error does not.
    EXPECT_TRUE(asksForUpdate({"E: Package 'libespeak-ng1' has no installation candidate"}));
    EXPECT_TRUE(asksForUpdate({" lumora : Depends: lame but it is not installable"}));
    EXPECT_FALSE(asksForUpdate({"E: Sub-process /usr/bin/dpkg returned an error code (1)"}));
}

// "Unable to correct problems, you have held broken packages" says nothing of why: apt's list of unmet
// dependencies comes before its error lines, each package whole (its further dependencies with it).
TEST(AptOutput, TheReasonOfAnUnmetDependencyNamesThePackageAndWhy)
{
    // Only the lines from this heading on can enter the reason. The intro lines never appear in
    // any expected result.
    const std::string head = "The following packages have unmet dependencies:";
    const std::vector<std::string> intro{"Reading package lists...", "Some packages could not be installed. This may mean that you have",
                                         "The following information may help to resolve the situation:", ""};
    // Six packages of two lines each, after the heading, then the error.
    std::vector<std::string> many = intro;
    many.push_back(head);
    for (int i = 0; i < 6; ++i) {
        many.push_back(" lib" + std::to_string(i) + " : Depends: a but it is not installable");
        // A package's further dependencies are indented without a name and belong to the package
        // above them.
        many.push_back("        Depends: b but it is not going to be installed");
    }
    many.push_back("E: Unable to correct problems, you have held broken packages.");
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        std::string reason;
    };
    // Builds each case's output as the shared intro followed by the case's own lines.
    auto with = [&](std::vector<std::string> tail) {
        std::vector<std::string> lines = intro;
        lines.insert(lines.end(), tail.begin(), tail.end());
        return lines;
    };
    // The third case keeps the heading, five whole packages (ten lines) and an indented " …"
    // within twelve lines. A sixth package would pass twelve, so it is left out whole. Here the
    // mark keeps the list's indent, unlike dpkgReason's bare "…".
    const Case cases[] = {
        {"one package, two dependencies",
         with({head, " lumora : Depends: libqt6core6 (>= 6.4) but it is not installable",
               "          Depends: lame but it is not going to be installed", "E: Unable to correct problems, you have held broken packages."}),
         head + "\n lumora : Depends: libqt6core6 (>= 6.4) but it is not installable\n"
                "          Depends: lame but it is not going to be installed\n"
                "E: Unable to correct problems, you have held broken packages."},
        {"the list ends at a line without a blank before it",
         with({head, " lumora : Depends: lame but it is not installable", "Reading state information...",
               " not part of it", "E: Unable to correct problems, you have held broken packages."}),
         head + "\n lumora : Depends: lame but it is not installable\nE: Unable to correct problems, you have held broken packages."},
        {"past twelve lines whole packages only", many,
         head + "\n lib0 : Depends: a but it is not installable\n        Depends: b but it is not going to be installed\n"
                " lib1 : Depends: a but it is not installable\n        Depends: b but it is not going to be installed\n"
                " lib2 : Depends: a but it is not installable\n        Depends: b but it is not going to be installed\n"
                " lib3 : Depends: a but it is not installable\n        Depends: b but it is not going to be installed\n"
                " lib4 : Depends: a but it is not installable\n        Depends: b but it is not going to be installed\n"
                " …\nE: Unable to correct problems, you have held broken packages."},
        {"of two lists the last, which the error follows",
         with({head, " wamerican : Depends: dictionaries-common but it is not going to be installed", "E: Unmet dependencies.",
               head, " lumora : Depends: lame but it is not installable", "E: Unable to correct problems, you have held broken packages."}),
         head + "\n lumora : Depends: lame but it is not installable\nE: Unmet dependencies.\n"
                "E: Unable to correct problems, you have held broken packages."},
        {"a warning alone brings no list", with({head, " lumora : Depends: lame but it is not installable", "W: only a warning"}),
         "W: only a warning"},
    };
    // Each case is traced by its title so a failing expectation names it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(aptReason(c.lines), c.reason);
    }
}

TEST(AptOutput, StatusLines)
{
    // A package name with its own colon ("libc6:amd64") and a text containing ": " both survive
    // the split into fields.
    const std::optional<AptStatus> install = parseAptStatus("pmstatus:libc6:amd64:42.5:Installing libc6 (amd64): step 2");
    ASSERT_TRUE(install);
    EXPECT_EQ(install->kind, AptStatus::Install);
    EXPECT_EQ(install->package, "libc6:amd64");
    EXPECT_DOUBLE_EQ(install->percent, 42.5);
    EXPECT_EQ(install->text, "Installing libc6 (amd64): step 2");
    // Downloading fills the first 30 % of a step and installing the other 70 %. At 42.5 %
    // installed, the fraction is 0.3 + 0.7 × 0.425 = 0.5975.
    EXPECT_DOUBLE_EQ(stepFraction(*install), 0.3 + 0.7 * 0.425);
    const std::optional<AptStatus> download = parseAptStatus("dlstatus:3:100:Retrieving file 3 of 3");
    ASSERT_TRUE(download);
    EXPECT_EQ(download->kind, AptStatus::Download);
    // For a download line, the second field is the file number "3", not a package name.
    EXPECT_EQ(download->package, "3");
    // A finished download (100 %) reaches exactly the 0.3 boundary.
    EXPECT_DOUBLE_EQ(stepFraction(*download), 0.3);
    const std::optional<AptStatus> error = parseAptStatus("pmerror:lumora:60:subprocess returned error exit status 1");
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind, AptStatus::Error);
    // Rejected lines: plain output, a non-numeric percent ("z"), a bare prefix, and pmconffile, a
    // kind not parsed even though its fields are numeric.
    for (const char* line : {"Setting up x", "pmstatus:x:y:z", "pmstatus:", "pmconffile:/etc/x:/etc/x.dpkg-new:0:0"})
        EXPECT_FALSE(parseAptStatus(line)) << line;
}

TEST(AptOutput, ListsAreMissingWithoutAPackagesFile)
{
    QTemporaryDir lists;
    // A folder that does not exist counts as lists missing.
    EXPECT_TRUE(packageListsMissing(lists.filePath(QStringLiteral("none")).toStdString()));
    EXPECT_TRUE(packageListsMissing(lists.path().toStdString()));
    // The temporary QFile creates an empty "lock" file and closes it at the end of the statement.
    // That file alone still leaves the lists missing.
    QFile(lists.filePath(QStringLiteral("lock"))).open(QIODevice::WriteOnly);
    EXPECT_TRUE(packageListsMissing(lists.path().toStdString()));
    // A file whose name ends in "_Packages" is enough, even empty.
    QFile(lists.filePath(QStringLiteral("deb.debian.org_debian_dists_bookworm_main_binary-amd64_Packages"))).open(QIODevice::WriteOnly);
    EXPECT_FALSE(packageListsMissing(lists.path().toStdString()));
}

TEST(SetupEventLines, EveryKindSurvivesItsLineAndOtherLinesAreNoEvents)
{
    // Covers each kind once. The Output text holds a tab, a backslash, a newline, a literal "\t"
    // and Japanese, so the encoding must escape them apart and still fit one line. The last event
    // carries a sixth field.
    const SetupEvent events[] = {
        {SetupEvent::Begin, 0, 3, 0, {}},
        {SetupEvent::Step, updateStep, 0, 0, {}},
        {SetupEvent::Output, 1, 0, 0, "tab\there, back\\slash, line\nbreak, \\t literal, 日本語"},
        {SetupEvent::Progress, 2, 0, 0.4375, "Installing x"},
        {SetupEvent::LockWait, 0, 295, 0, "unattended-upgr"},
        {SetupEvent::StepEnd, 2, 100, 0, "E: one\nE: two"},
        {SetupEvent::StepKilled, 1, 9, 0, {}},
        {SetupEvent::CannotStart, 0, 0, 0, "/usr/bin/apt-get（No such file or directory）"},
        {SetupEvent::Done, 0, 0, 0, {}},
        {SetupEvent::WorkLeft, repairStep, 0, 0, {}},
        {SetupEvent::StepEnd, repairStep, 100, 0, "E: x", "apt-get -f install"},
    };
    for (const SetupEvent& event : events) {
        const std::string line = encodeEvent(event);
        // One event per line: a newline inside would split it when the window reads the helper's
        // output.
        EXPECT_EQ(line.find('\n'), std::string::npos);
        // Decoding must give back an equal event, so the comparison covers every field.
        EXPECT_EQ(decodeEvent(line), event) << line;
    }
    // Non-events: pkexec's own stderr, an empty line, a prefixed line with too few fields, an
    // unknown kind ("something"), and a non-numeric step ("x").
    for (const char* line : {"Error executing command as another user: Not authorized", "", "@lumora-setup\tbegin\t0\t3",
                             "@lumora-setup\tsomething\t0\t0\t0\t", "@lumora-setup\tstep\tx\t0\t0\t"})
        EXPECT_FALSE(decodeEvent(line)) << line;
}
