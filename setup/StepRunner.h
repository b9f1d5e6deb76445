// Starting one installation step as its own process, without a shell, and waiting for its end.
#pragma once

#include "setup/InstallSteps.h"

struct StepOutcome {
    enum Kind {
        NotStarted,  // the program could not be started
        Crashed,     // it ended on a signal, or the wait lost it
        Exited,      // it ended by itself with exitCode
    };
    Kind kind = NotStarted;
    int exitCode = 0;
};

// Starts the command and waits without a time limit (the administrator prompt and apt take as long as
// they take). The step's output goes to the installer's own output.
StepOutcome runStep(const StepCommand& command);
