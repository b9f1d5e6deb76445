// What the installation reports while it runs, one event a line: the elevated helper writes them to
// the window, and the PackageKit route makes the same events from the daemon's signals.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

// The step number of the package lists' update, which runs before a step when it is needed.
inline constexpr int updateStep = -1;
// The step number of finishing what an interrupted dpkg left (packages unpacked or half configured),
// which runs before the steps, and before a failed step is tried again, when it is needed.
inline constexpr int repairStep = -2;
// The window's name for repairStep when it follows a failed try of a step: it finishes what that step
// left (a package whose script failed), nothing interrupted. Never sent.
inline constexpr int leftoverRepairStep = -3;

struct SetupEvent {
    enum Kind {
        Begin,        // the administrator's rights were granted; code = the number of steps
        Step,         // a step (or the update) starts, again before and after each lock wait
        Output,       // one line of apt's output
        Progress,     // fraction = the share of the running step done
        LockWait,     // another program holds apt's lock; code = seconds left to wait, text = who
        StepEnd,      // code = apt's exit code (0 = installed), text = apt's reason
        StepKilled,   // apt ended on a signal; code = the signal (PackageKit: its daemon went away, code 0)
        CannotStart,  // the step could not start; text = what was missing
        Done,         // every step installed
        Cancelled,    // the learner left the lock wait: the step and those after it did not run
        LockTimeout,  // the lock stayed held past the limit: the step did not run; code = seconds waited, text = who
        Refused,      // the administrator's rights for the step were not given (PackageKit); text = its words
        LockCountdown,  // a lock wait goes on within a try; code = seconds left to wait
        WorkLeft,     // the finishing (repairStep) ended without an error, but dpkg's record still shows work
                      // left (its journal, or packages not fully installed): the run stops there
        Queued,       // PackageKit holds the step's transaction back behind another's (a second LumoraSetup's):
                      // text = that installer's name when one runs, else ""
    };
    SetupEvent() = default;
    SetupEvent(Kind kind, int step, int code, double fraction, std::string text, std::string command = {})
        : kind(kind)
        , step(step)
        , code(code)
        , fraction(fraction)
        , text(std::move(text))
        , command(std::move(command))
    {
    }

    Kind kind = Output;
    int step = 0;
    int code = 0;
    double fraction = 0;
    std::string text;
    // StepEnd of the finishing (repairStep), which runs dpkg and then apt: the command that ended so
    // ("apt-get -f install"); "" for the step's own command.
    std::string command;

    bool operator==(const SetupEvent&) const = default;
};

// One line without a line break: the kind, the numbers and the text, tabs and line breaks escaped.
std::string encodeEvent(const SetupEvent& event);
// Empty for a line that is no event (anything else the elevation program may write).
std::optional<SetupEvent> decodeEvent(std::string_view line);
