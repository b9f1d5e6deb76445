// The window's view of one installation run, made from its events.
#include "setup/SetupRun.h"

#include "setup/AptOutput.h"
#include "setup/SetupMessages.h"
#include "setup/SetupText.h"

#include <algorithm>
#include <cmath>
#include <utility>

SetupRun::SetupRun(std::vector<InstallStep> steps, Elevation elevation, std::string helperName, ManualInstall manual)
    : steps_(std::move(steps))
    , elevation_(elevation)
    , helperName_(std::move(helperName))
    , manual_(std::move(manual))
    , states_(steps_.size(), StepState::Waiting)
{
}

void SetupRun::apply(const SetupEvent& received)
{
    SetupEvent event = received;
    // A repair that follows a failed try is told after that try's failure, whatever it does. It finishes
    // what the try left (a package whose script failed), unless apt refused the try because an earlier
    // installation was interrupted.
    if (event.kind == SetupEvent::Step && event.step == repairStep && !failure_.empty())
        failedTry_ = std::exchange(failure_, {});
    else if (event.kind == SetupEvent::Step && event.step >= 0)
        failedTry_.clear();
    if (event.step == repairStep && !failedTry_.empty() && !tryFoundDpkgInterrupted_)
        event.step = leftoverRepairStep;
    const bool isStep = event.step >= 0 && size_t(event.step) < steps_.size();
    // A try's start, its output and its finding the lock held leave a wait on; anything else means
    // apt has the lock and works (Progress) or the step is over.
    if (event.kind != SetupEvent::Step && event.kind != SetupEvent::Output && event.kind != SetupEvent::LockWait
        && event.kind != SetupEvent::LockCountdown && lockTries_ > 0) {
        lockTries_ = 0;
        if (!cancelled_)
            status_ = stepWhat(steps_, current_, elevation_) + "中です…";
    }
    switch (event.kind) {
    case SetupEvent::Begin:
        begun_ = true;
        break;
    case SetupEvent::Step:
        current_ = event.step;
        stepFraction_ = 0;
        if (isStep)
            states_[size_t(event.step)] = StepState::Running;
        // Each try of a lock wait starts the step again: the wait's line stays until apt has the lock.
        if (!cancelled_ && lockTries_ == 0)
            status_ = stepWhat(steps_, event.step, elevation_) + "中です…";
        break;
    case SetupEvent::Progress:
        stepFraction_ = std::max(stepFraction_, std::clamp(event.fraction, 0.0, 1.0));
        break;
    case SetupEvent::LockWait:
        ++lockTries_;
        lockHolder_ = event.text;
        if (!cancelled_)
            status_ = lockWaitText(event.text, event.code);
        break;
    case SetupEvent::LockCountdown:
        if (lockTries_ > 0 && !cancelled_)
            status_ = lockWaitText(lockHolder_, event.code);
        break;
    case SetupEvent::StepEnd:
        if (event.code == 0) {
            stepFraction_ = 0;
            if (isStep)
                states_[size_t(event.step)] = StepState::Installed;
            break;
        }
        failure_ = elevation_ == Elevation::PackageKit ? packageKitFailedMessage(steps_, event.step, event.text)
                                                       : stepFailedMessage(steps_, event.step, event.code, event.text, event.command);
        tryFoundDpkgInterrupted_ = saysDpkgInterrupted(splitLines(event.text));
        stepBroke_ = true;
        if (isStep)
            states_[size_t(event.step)] = StepState::Failed;
        break;
    case SetupEvent::StepKilled:
        failure_ = elevation_ == Elevation::PackageKit ? packageKitStoppedMessage(steps_, event.step)
                                                       : stepKilledMessage(steps_, event.step, event.code);
        stepBroke_ = true;
        if (isStep)
            states_[size_t(event.step)] = StepState::Failed;
        break;
    case SetupEvent::WorkLeft:
        failure_ = workLeftMessage(steps_, event.step, elevation_);
        stepBroke_ = true;
        break;
    case SetupEvent::CannotStart:
        failure_ = stepCannotStartMessage(steps_, event.step, event.text);
        if (isStep)
            states_[size_t(event.step)] = StepState::Failed;
        break;
    case SetupEvent::Done:
        outcome_ = Outcome::Installed;
        endMessage_ = setupDone;
        status_ = "インストールが完了しました。";
        break;
    case SetupEvent::Cancelled:
        stopBefore(event.step, cancelledMessage(steps_, event.step, elevation_));
        break;
    case SetupEvent::LockTimeout:
        stopBefore(event.step, lockTimeoutMessage(steps_, event.step, event.code, event.text, elevation_));
        break;
    case SetupEvent::Refused:
        stopBefore(event.step, packageKitRefusedMessage(steps_, event.step, manual_));
        refused_ = true;
        break;
    case SetupEvent::Queued:
        if (!cancelled_)
            status_ = queuedText(event.text);
        break;
    case SetupEvent::Output:
        break;
    }
    shownFraction_ = std::max(shownFraction_, runningFraction());
}

void SetupRun::cancel()
{
    cancelled_ = true;
    status_ = "中止しています…";
}

// The step did not run (nothing of it was changed): it stays waiting, as the steps after it.
void SetupRun::stopBefore(int step, std::string message)
{
    failure_ = std::move(message);
    if (step >= 0 && size_t(step) < states_.size())
        states_[size_t(step)] = StepState::Waiting;
}

void SetupRun::ended(bool killed, int code, const std::vector<std::string>& errorLines)
{
    if (outcome_ == Outcome::Installed)
        return;
    outcome_ = Outcome::Failed;
    // A step the run stopped inside (its update or a repair failed, the helper went) did not install.
    std::replace(states_.begin(), states_.end(), StepState::Running, StepState::Failed);
    if (!failure_.empty()) {
        endMessage_ = failure_;
    } else if (!begun_ && elevation_ == Elevation::Pkexec && !killed) {
        switch (pkexecEnd(code, errorLines)) {
        case PkexecEnd::Cancelled:
            endMessage_ = elevationCancelledMessage(code);
            break;
        case PkexecEnd::Refused:
            endMessage_ = elevationRefusedMessage(code);
            break;
        case PkexecEnd::Failed:
            endMessage_ = elevationFailedMessage(code, joined(errorLines, "\n"), manual_);
            break;
        }
    } else {
        endMessage_ = helperEndedMessage(helperName_, code, killed, joined(errorLines, "\n"));
        stepBroke_ = stepBroke_ || begun_;
    }
    if (!failedTry_.empty())
        endMessage_ = failuresInTurn(failedTry_, endMessage_);
    status_ = endMessage_;
}

void SetupRun::noteUnconfigured(size_t count, bool journalLeft)
{
    if (count == 0 && !journalLeft)
        return;
    const bool daemonCannot = elevation_ == Elevation::PackageKit && (journalLeft || !manual_.halfInstalled.empty());
    endMessage_ += "\n\n" + unconfiguredPackagesNote(count, manual_, journalLeft, daemonCannot);
    status_ = endMessage_;
    commandNoted_ = true;
}

void SetupRun::noteUnknownLeftovers(const std::string& statusFile, const std::string& why)
{
    endMessage_ += "\n\n" + unknownLeftoversNote(statusFile, why, manual_);
    status_ = endMessage_;
    commandNoted_ = true;
}

bool SetupRun::givesCommand() const
{
    return outcome_ == Outcome::Failed && (commandNoted_ || refused_);
}

void SetupRun::noteLettingGo()
{
    status_ = daemonLettingGoText;
}

void SetupRun::noteLetGo(std::optional<bool> freed)
{
    if (freed)
        endMessage_ += "\n\n" + daemonLetGoNote(*freed);
    status_ = endMessage_;
}

double SetupRun::fraction() const
{
    return outcome_ == Outcome::Installed ? 1.0 : shownFraction_;
}

double SetupRun::runningFraction() const
{
    if (steps_.empty())
        return 0.0;
    const auto installed = std::count(states_.begin(), states_.end(), StepState::Installed);
    const bool stepRunning = current_ >= 0 && size_t(current_) < states_.size() && states_[size_t(current_)] == StepState::Running;
    const double running = stepRunning ? stepFraction_ : 0.0;
    return (double(installed) + running) / double(steps_.size());
}

namespace {

// Whole percent, never rounded up to 100 before the end (a share of thirds is not exact in binary).
std::string percentText(double fraction)
{
    return std::to_string(int(std::floor(fraction * 100.0 + 1e-9))) + "%";
}

}  // namespace

std::string SetupRun::progressText() const
{
    const std::string percent = percentText(fraction());
    if (outcome_ == Outcome::Installed)
        return "完了　" + percent;
    if (outcome_ == Outcome::Failed)
        return "中止　" + percent;
    if (!begun_)
        return "管理者の認証を待っています…";
    // The update and the finishing of an interrupted installation add nothing to the bar (they may come
    // between two tries of a step): their names, with the bar's figure.
    if (current_ == updateStep || current_ == repairStep || current_ == leftoverRepairStep)
        return stepShortName(current_) + "　" + percent;
    return withArgs("手順 %1/%2　%3", {std::to_string(current_ + 1), std::to_string(steps_.size()), percent});
}
