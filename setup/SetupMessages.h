// The installer's texts: its question and refusal, what each step shows while it runs, and what the
// learner is told when it ends.
#pragma once

#include "setup/Elevation.h"
#include "setup/InstallSteps.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The window's title: the product and the task.
inline constexpr std::string_view setupTitle = "Lumora のインストール";
inline constexpr std::string_view setupQuestion = "英語学習ソフト Lumora（for Debian 12）をインストールする？";
inline constexpr std::string_view setupRefusal = "Debian 12 以外にはインストールできません。";
inline constexpr std::string_view setupDone =
    "インストールが完了しました。\n\n"
    "Lumora は、アプリケーションメニューの「教育」にある「Lumora」から、または端末で lumora と入力して起動します。\n"
    "はじめはユーザーＩＤ「000」で、パスワードは空のままサインインしてください。";
inline constexpr std::string_view setupBusy = "インストール中は閉じられません。終わるまでお待ちください。";
inline constexpr std::string_view setupBusyWaiting =
    "ほかのプログラムが終わるのを待っているところです。\n待つのをやめるときは「中止」を押してください。";

// "手順 2/3「音声エンジンと音声データ」（libespeak-ng1 espeak-ng-data）のインストール"; the package
// lists' update for updateStep, the finishing of an interrupted installation for repairStep and of
// what a failed step left for leftoverRepairStep, named by what does them on the route ("apt-get
// update", "dpkg --configure -a", or PackageKit).
// command: the finishing's command that is meant, where it is not the first (dpkg's).
std::string stepWhat(const std::vector<InstallStep>& steps, int step, Elevation route = Elevation::Root,
                     const std::string& command = {});
// The short name of updateStep, repairStep and leftoverRepairStep, as the progress bar shows it beside
// the bar's figure.
std::string stepShortName(int step);

// A path as a message shows it: a folder name in no UTF-8 (a zip made on Japanese Windows) as code
// page 932 reads it, else with its bytes outside ASCII written "\xNN" (as the terminal command spells them).
std::string shownPath(const std::string& path);

// A file the installer needs is not in its folder: the file's name and the folder.
std::string missingFileMessage(const std::string& fileName, const std::string& folder);

// The package file does not match the SHA-256 the release folder lists for it (cut short, changed,
// empty, another file): nothing was installed, the release is to be copied again.
std::string damagedPackageMessage(const std::string& fileName, const std::string& folder);
// The package file could not be read (the system's words): nothing was installed.
std::string unreadablePackageMessage(const std::string& fileName, const std::string& folder, const std::string& why);
// SHA256SUMS is at fault, not the package: it cannot be read (the system's words in why), or it lists
// no SHA-256 for the package (why empty). Nothing was installed.
std::string checksumListMessage(const std::string& fileName, const std::string& folder, const std::string& why);
// SHA256SUMS has lines for the package that give it different SHA-256s: the list is at fault, whichever
// the package matches. Nothing was installed.
std::string contradictoryListMessage(const std::string& fileName, const std::string& folder);
// The checked bytes could not be copied to the installer's own folder, from which the package system
// installs them (why: the system's words, errorNumber its errno, which chooses the advice): nothing was
// installed.
std::string packageCopyFailedMessage(const std::string& folder, const std::string& why, int errorNumber);
// The installer's own folder could not be made in base (the folder for temporary files), before
// anything was checked: the system's reason and the advice it calls for. Nothing was installed.
std::string workFolderFailedMessage(const std::string& base, const std::string& why, int errorNumber);

// The three ways a step ends the installation.
// command: the finishing's command that failed, where it is not dpkg (apt-get -f install after it).
std::string stepFailedMessage(const std::vector<InstallStep>& steps, int step, int exitCode, const std::string& aptReason,
                              const std::string& command = {});
std::string stepKilledMessage(const std::vector<InstallStep>& steps, int step, int signal);
std::string stepCannotStartMessage(const std::vector<InstallStep>& steps, int step, const std::string& missing);

// Another program holds apt's lock: who, and how long the installer waits at most (secondsLeft < 0:
// the package system waits by itself, without a limit we know).
std::string lockWaitText(const std::string& holder, int secondsLeft);
// The one output line of a lock wait, counting the tries so far.
std::string lockOutputLine(const std::string& holder, int tries);
// PackageKit holds the step back in its queue behind another installation: that of another LumoraSetup
// (other: its name), or of some other program ("").
std::string queuedText(const std::string& other);
// The daemon, idle after the failed run, held dpkg's lock: it was asked to end and let go of it, so that
// the command given works at once (freed), or it still holds it after the wait.
std::string daemonLetGoNote(bool freed);
// The status line while the daemon is asked to let go of the lock, before the end's message.
inline constexpr std::string_view daemonLettingGoText =
    "PackageKit のデーモン（packagekitd）が dpkg のロックを放すのを待っています…";
// The learner left the lock wait before the step: it and the steps after it did not run.
std::string cancelledMessage(const std::vector<InstallStep>& steps, int step, Elevation route = Elevation::Root);
// The lock stayed held for the whole wait (seconds): the step did not run.
std::string lockTimeoutMessage(const std::vector<InstallStep>& steps, int step, int seconds, const std::string& holder,
                               Elevation route = Elevation::Root);

// The administrator prompt did not give the rights: dismissed (pkexec 126), refused (127 "Not
// authorized"), or pkexec could not ask at all (its own words), with the command that installs by hand.
std::string elevationCancelledMessage(int exitCode);
std::string elevationRefusedMessage(int exitCode);
std::string elevationFailedMessage(int exitCode, const std::string& pkexecWords, const ManualInstall& manual);
// PackageKit did not get the administrator's rights for a step, or failed it with its own words (its
// error numbers are no exit codes, so none is shown).
std::string packageKitRefusedMessage(const std::vector<InstallStep>& steps, int step, const ManualInstall& manual);
std::string packageKitFailedMessage(const std::vector<InstallStep>& steps, int step, const std::string& details);

// Where dpkg keeps its journal, which it writes back into its record as it ends.
inline constexpr std::string_view dpkgJournalFolder = "/var/lib/dpkg/updates";

// The command that finishes what an interrupted installation left, typed as this system allows: dpkg
// writes its journal back and configures what it left, then apt unpacks again what was left half
// installed (which dpkg leaves as it is) and configures it. Where the package lists are missing
// (manual.readsListsFirst) apt reads them before it, or it finds no archive to unpack that from; the
// packages left half installed (manual.halfInstalled) apt unpacks again by name (--reinstall).
std::string finishingCommand(const ManualInstall& manual);
// The parts of a message that a wrapping label keeps whole, as byte ranges [start, end): each word of
// its lines that are commands for the learner to type (those that begin as the commands given do,
// "sudo ", "su - -c " or "cd "), which is typed as one, and each option ("--audit") in its other lines.
// A part that fits no line (fits: as wide as a line at most) is kept whole in pieces: cut after each
// "/", then a piece still too wide after each "-", "_", ".", "+", ",", ":", "=" or "@"; a piece wider
// still is not kept whole at all, and the label breaks it between its characters.
std::vector<std::pair<size_t, size_t>> wholeParts(const std::string& message, const std::function<bool(std::string_view)>& fits);
// After a failed step dpkg's record shows packages not fully installed (what dpkg --audit lists, but
// for a missing md5sums file), and maybe its journal not written back: how many, and how to finish
// them (LumoraSetup again, which finishes them first, or the command). daemonCannot: the PackageKit
// route where its daemon cannot finish what is left (dpkg's journal, which it does not write back, or a
// package left half installed, which its repair leaves as it is): the command only.
std::string unconfiguredPackagesNote(size_t count, const ManualInstall& manual, bool journalLeft = false,
                                     bool daemonCannot = false);
// The same when dpkg's record (the status file named) could not be read (the system's words): packages
// may be left so, and the command that finishes them.
std::string unknownLeftoversNote(const std::string& statusFile, const std::string& why, const ManualInstall& manual);
// The finishing (repairStep, or leftoverRepairStep) ended without an error, but dpkg's record still
// shows work left; on the PackageKit route the daemon's repair said it succeeded.
std::string workLeftMessage(const std::vector<InstallStep>& steps, int step, Elevation route = Elevation::Root);
// On the PackageKit route before any step: dpkg's journal was not written back (count packages not fully
// installed), which the daemon cannot finish. Nothing was installed; the command comes with it.
std::string packageKitCannotFinishMessage(size_t count, const ManualInstall& manual);

// Two failures of one run, the first as it happened (a step's try) and then what followed it (the
// finishing of what that try left): one message, which says once that the installation stops.
std::string failuresInTurn(const std::string& first, const std::string& then);

// PackageKit's daemon went away (killed, crashed) in the middle of a step.
std::string packageKitStoppedMessage(const std::vector<InstallStep>& steps, int step);

// What pkexec's GLib complaints mean, shown once in their place.
inline constexpr std::string_view pkexecGlibNote =
    "（pkexec の警告：LumoraSetup のフォルダー名が UTF-8 でないため、認証の記録にコマンドを書けませんでした。"
    "インストールには差し支えありません）";

// The elevated helper ended without saying how the steps went.
std::string helperEndedMessage(const std::string& helperName, int exitCode, bool killed, const std::string& words);

// Who asks for which password when the manual command runs, and that it reads the lists first.
std::string manualCommandHow(const ManualInstall& manual);
// Neither pkexec nor PackageKit: the command to type instead.
std::string manualInstallText(const ManualInstall& manual);
// The same once the command was copied: who asks for which password still stands.
std::string manualCommandCopiedText(const ManualInstall& manual);
