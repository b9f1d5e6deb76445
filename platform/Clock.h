// The one source of the current time and of random numbers; tests hold both still.
#pragma once

#include <QDateTime>
#include <cstdint>

namespace platform {

class Clock {
public:
    // Local time, whole seconds.
    static QDateTime Now();
    // Seconds elapsed from `from` to `to`, counted as second boundaries crossed.
    static qint64 secondsBetween(const QDateTime& from, const QDateTime& to);
    // Seconds since midnight with their fraction, for timing a step; whole seconds while a test holds
    // the clock.
    static double Timer();

    static void setFixedForTests(const QDateTime& t);  // Now() returns t until advanced or cleared
    static void advanceForTests(qint64 seconds);
    static void clearFixedForTests();
};

class Random {
public:
    // Next value in [0, 1). The generator starts from a fixed seed at program start.
    static double Rnd();
    // Seeds from the clock (where a screen asks for a fresh shuffle).
    static void Randomize();
    static void seed(std::uint64_t s);
};

}  // namespace platform
