// The window's view of one installation run, made from its events: which step runs, how far it is,
// what it waits for, and how the run ended. Plain logic; Form1 shows it.
#pragma once

#include "setup/Elevation.h"
#include "setup/InstallSteps.h"
#include "setup/SetupEvent.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

class SetupRun {
public:
    enum class StepState { Waiting, Running, Installed, Failed };
    enum class Outcome { Running, Installed, Failed };

    SetupRun(std::vector<InstallStep> steps, Elevation elevation, std::string helperName, ManualInstall manual);

    void apply(const SetupEvent& event);
    // The learner pressed "中止" during a lock wait: the run stops before its next apt-get.
    void cancel();
    // The helper (or pkexec before it) ended, with its exit code or signal and its error output; for
    // the PackageKit route, once its last transaction ended.
    void ended(bool killed, int code, const std::vector<std::string>& errorLines);

    const std::vector<InstallStep>& steps() const { return steps_; }
    StepState stepState(int step) const { return states_.at(size_t(step)); }
    // The whole run's share done: it never falls (a lock wait's try, an update between two tries of a
    // step, PackageKit's phases all start their own count again).
    double fraction() const;
    std::string progressText() const;
    // Another program holds apt's lock and the wait can be left.
    bool lockWaiting() const { return lockTries_ > 0 && !cancelled_; }
    int lockTries() const { return lockTries_; }
    const std::string& lockHolder() const { return lockHolder_; }
    std::string statusText() const { return status_; }
    Outcome outcome() const { return outcome_; }
    // The message the learner gets at the end ("" while it runs).
    std::string endMessage() const { return endMessage_; }
    // The run failed inside a step (apt or the daemon at work, or the helper gone): packages may be left
    // unpacked and not configured.
    bool mayHaveLeftPackages() const { return outcome_ == Outcome::Failed && stepBroke_; }
    // dpkg's record shows that many packages left so, and whether its journal was left (not written
    // back): the end message says so and how to finish them (on the PackageKit route a journal only by
    // the command, which the daemon cannot replace).
    void noteUnconfigured(size_t count, bool journalLeft = false);
    // The package lists are missing now (the run stopped before it read them): the command given reads
    // them first. Called before the notes.
    void noteListsMissing(bool missing) { manual_.readsListsFirst = missing; }
    // The packages dpkg's record shows left half installed: the command given unpacks them again.
    void noteHalfInstalled(std::vector<std::string> packages) { manual_.halfInstalled = std::move(packages); }
    // dpkg's record (the status file named) could not be read (the system's words): the end message says
    // that packages may be left so, and how to finish them.
    void noteUnknownLeftovers(const std::string& statusFile, const std::string& why);
    // The end message gives a command to paste (what is left to finish, or the whole installation).
    bool givesCommand() const;
    // PackageKit's daemon was asked to let go of dpkg's lock before the end message: the status line
    // says so while it lasts (noteLettingGo), and the message how it went (noteLetGo: nothing when the
    // daemon did not hold it).
    void noteLettingGo();
    void noteLetGo(std::optional<bool> freed);

private:
    std::vector<InstallStep> steps_;
    Elevation elevation_;
    std::string helperName_;
    ManualInstall manual_;
    std::vector<StepState> states_;
    bool begun_ = false;
    int current_ = 0;  // the running step, or updateStep, repairStep or leftoverRepairStep
    double stepFraction_ = 0;
    double shownFraction_ = 0;
    int lockTries_ = 0;  // lock waits of the current wait, 0 when none
    std::string lockHolder_;
    bool cancelled_ = false;
    std::string status_;
    Outcome outcome_ = Outcome::Running;
    std::string failure_;  // the message of the event that stopped the run
    std::string failedTry_;  // a step's failed try, while the repair after it runs
    bool tryFoundDpkgInterrupted_ = false;  // apt refused that try: an earlier installation was interrupted
    bool stepBroke_ = false;
    bool refused_ = false;       // the rights were refused: the message gives the installation's command
    bool commandNoted_ = false;  // a note with the finishing command was added
    std::string endMessage_;

    void stopBefore(int step, std::string message);
    double runningFraction() const;
};
