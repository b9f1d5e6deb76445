// How long another program's hold on apt's lock is waited out: the same on every route, whether the
// helper tries apt-get again or PackageKit's daemon its transaction.
#pragma once

#include <chrono>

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

    bool over(long long waitedMs) const { return waitedMs >= limitMs; }
    // Rounded up, as the window counts them down.
    int secondsLeft(long long waitedMs) const { return int((limitMs - waitedMs + 999) / 1000); }
    int limitSeconds() const { return (limitMs + 999) / 1000; }
};
