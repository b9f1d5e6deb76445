// How long another program's hold on apt's lock is waited out: the same on every route, whether the
// helper tries apt-get again or PackageKit's daemon its transaction.
#pragma once

#include <chrono>
#include <optional>

// How long ago `from` was, as the waits below count it.
inline long long msSince(std::chrono::steady_clock::time_point from)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - from).count();
}

struct LockWaitTimes {
    // A try every retryMs at most, for at most limitMs (unattended upgrades on a fresh desktop take a
    // few minutes).
    int retryMs = 5000;
    int limitMs = 5 * 60 * 1000;
    // PackageKit's daemon, asked to end after a failed run, lets go of dpkg's lock within this (it ends
    // once its last transaction has gone, some seconds after it finished).
    int daemonLetGoMs = 30 * 1000;

    bool over(long long waitedMs) const { return waitedMs >= limitMs; }
    // Rounded up, as the window counts them down.
    int secondsLeft(long long waitedMs) const { return int((limitMs - waitedMs + 999) / 1000); }
    int limitSeconds() const { return (limitMs + 999) / 1000; }
};

// The window's countdown of a lock wait, a second at a time. Each try says how many whole seconds are
// left (rounded up) as it sees them: the figure shown is counted from one deadline, the soonest any try
// of the wait gave, so that it never goes up and never skips a second because a try's word arrived
// late. Each tick is due just as the figure changes.
class LockCountdown {
public:
    using Clock = std::chrono::steady_clock;

    // A new wait begins: the deadlines of the one before are forgotten.
    void reset() { deadline_.reset(); }
    // A try said seconds were left at now.
    void report(int seconds, Clock::time_point now)
    {
        const Clock::time_point said = now + std::chrono::seconds(seconds);
        if (!deadline_ || said < *deadline_)
            deadline_ = said;
    }
    int secondsLeft(Clock::time_point now) const
    {
        const long long left = msLeft(now);
        return left > 0 ? int((left + 999) / 1000) : 0;
    }
    // How long after now the figure changes (a second once it is 0).
    int msToNextChange(Clock::time_point now) const
    {
        const long long left = msLeft(now);
        return left > 0 ? int((left - 1) % 1000) + 1 : 1000;
    }

private:
    std::optional<Clock::time_point> deadline_;

    long long msLeft(Clock::time_point now) const
    {
        return deadline_ ? std::chrono::duration_cast<std::chrono::milliseconds>(*deadline_ - now).count() : 0;
    }
};
