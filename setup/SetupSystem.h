// What the installer asks of the machine: the os-release files, its own folder, whether it runs as
// root, the programs it starts, the system bus, apt's lock and how long it is waited for, dpkg's record,
// where a copy of the package goes, the message boxes and the end of the program. Tests put fixtures, stand-in programs, a private bus, a lock
// table, short waits and scripted answers here.
#pragma once

#include "setup/AptLock.h"
#include "setup/LockWait.h"
#include "setup/OsRelease.h"

#include <functional>
#include <unistd.h>
#include <optional>
#include <string>
#include <vector>

typedef struct _GtkWindow GtkWindow;
typedef struct _GtkLabel GtkLabel;
typedef struct _GtkWidget GtkWidget;

enum class MsgBoxStyle { OkOnly, YesNo };
enum class MsgBoxResult { Ok, Yes, No };

// A modal GTK message box titled with the program's title, over the window when one is given.
MsgBoxResult gtkMsgBox(GtkWindow* parent, const std::string& text, MsgBoxStyle style);
// Sets a message's text in a wrapping label: the lines that are commands for the learner to type
// ("sudo …", "su - -c …", "cd …") wrap only at their blanks, and an option in the other lines
// ("--audit") is kept whole too, never broken after its dashes, which the learner would type as two
// words; the rest wraps as the label does. A word wider than the label's widest line (its
// max-width-chars; a path with a long folder name) is broken inside, after a "/" first, so that the
// label never asks for more than that width; no hyphen is added where a word breaks.
void setMessageText(GtkLabel* label, const std::string& text);
// The width GTK counts a label's characters by (its font's approximate character or digit width, the
// wider), in Pango units.
int labelCharWidth(GtkWidget* label);
// Closes the message boxes gtkMsgBox shows (each returns as if dismissed).
void closeGtkMsgBoxes();
// Leaves GTK's main loop, which ends the program.
void quitMainLoop();

struct SetupSystem {
    std::vector<std::string> osReleaseFiles{"/etc/os-release", "/usr/lib/os-release"};
    ReadFile readFile = readWholeFile;
    std::string setupFolder;     // "" = the folder of the running program
    std::optional<bool> asRoot;  // unset = the effective user is root
    // unset = sudo is installed and "sudo" is among the groups this session started with (Debian's
    // sudoers lets that group in; sudo reads the session's groups, so one given since the login counts
    // only from the next; a system installed with a root password leaves the first user out of it)
    std::optional<bool> sudoUsable;
    std::string pkexec = "/usr/bin/pkexec";
    std::string helper;          // "" = LumoraSetupHelper in the setup folder
    std::string systemBus;       // "" = the machine's system bus; else a D-Bus address
    std::string aptListsFolder = "/var/lib/apt/lists";
    std::string aptGet = "/usr/bin/apt-get";  // asked on the PackageKit route why a package file failed (a simulation)
    std::string dpkgFolder = "/var/lib/dpkg";  // dpkg's record: what a failed step left unconfigured
    std::string copyFolder;                   // "" = the system's folder for temporary files
    LockWaitTimes lockWait;      // the PackageKit route's (the helper has its own, the same)
    std::function<AptLockLook(bool lists)> aptLockLook = lookAtAptLock;
    // Another LumoraSetup runs on the machine (the PackageKit route names it while the daemon's queue
    // holds this one's transaction behind its).
    std::function<bool()> otherSetupRuns = [] { return anotherSetupRuns(long(getpid())); };
    std::function<MsgBoxResult(GtkWindow* parent, const std::string& text, MsgBoxStyle style)> msgBox = gtkMsgBox;
    std::function<void()> closeMsgBoxes = closeGtkMsgBoxes;
    std::function<void()> endProgram = quitMainLoop;
};

SetupSystem& setupSystem();
std::string setupFolder();
std::string helperProgram();
bool runningAsRoot();
// The group is this process's effective group or one of its supplementary groups.
bool inSessionGroup(const std::string& name);
bool sudoUsable();

inline constexpr const char* helperFileName = "LumoraSetupHelper";

// Installs a SetupSystem for the scope of a test and puts the machine's back afterwards.
class ScopedSetupSystem {
public:
    explicit ScopedSetupSystem(SetupSystem system);
    ~ScopedSetupSystem();
    ScopedSetupSystem(const ScopedSetupSystem&) = delete;
    ScopedSetupSystem& operator=(const ScopedSetupSystem&) = delete;

private:
    SetupSystem saved;
};
