// The window's view of one installation run, made from its events: which step runs, how far it is,
// what it waits for, and how the run ended. Plain logic; Form1 shows it.
#pragma once

#include "setup/Elevation.h"
#include "setup/InstallSteps.h"
#include "setup/SetupEvent.h"

#include <string>
#include <vector>

class SetupRun {
public:
    enum class StepState { Waiting, Running, Installed, Failed };
    enum class Outcome { Running, Installed, Failed };

    SetupRun(std::vector<InstallStep> steps, Elevation elevation, std::string helperName, std::string manualCommand);

    void apply(const SetupEvent& event);
    // The helper (or pkexec before it) ended, with its exit code or signal and its error output; for
    // the PackageKit route, once its last transaction ended.
    void ended(bool killed, int code, const std::vector<std::string>& errorLines);

    const std::vector<InstallStep>& steps() const { return steps_; }
    StepState stepState(int step) const { return states_.at(size_t(step)); }
    double fraction() const;
    std::string progressText() const;
    std::string statusText() const { return status_; }
    Outcome outcome() const { return outcome_; }
    // The message the learner gets at the end ("" while it runs).
    std::string endMessage() const { return endMessage_; }

private:
    std::vector<InstallStep> steps_;
    Elevation elevation_;
    std::string helperName_;
    std::string manualCommand_;
    std::vector<StepState> states_;
    bool begun_ = false;
    int current_ = 0;  // the running step, or updateStep
    double stepFraction_ = 0;
    std::string status_;
    Outcome outcome_ = Outcome::Running;
    std::string failure_;  // the message of the event that stopped the run
    std::string endMessage_;
};
