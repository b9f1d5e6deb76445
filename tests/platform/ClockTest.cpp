// The clock's whole seconds, elapsed seconds by boundaries, and the one random generator.
#include "platform/Clock.h"

#include <gtest/gtest.h>

using platform::Clock;
using platform::Random;

// Now() drops milliseconds, so a fixed 23:59:30.700 reads as 23:59:30. Advancing 45 seconds then
// crosses midnight to 00:00:15 of the next day, and clearing the fixed time returns to the real
// clock.
TEST(Clock, NowHasWholeSecondsAndCanBeHeldStill)
{
    EXPECT_EQ(Clock::Now().time().msec(), 0);
    const QDateTime start(QDate(2026, 1, 31), QTime(23, 59, 30, 700));
    Clock::setFixedForTests(start);
    EXPECT_EQ(Clock::Now(), QDateTime(QDate(2026, 1, 31), QTime(23, 59, 30)));
    Clock::advanceForTests(45);
    EXPECT_EQ(Clock::Now(), QDateTime(QDate(2026, 2, 1), QTime(0, 0, 15)));
    Clock::clearFixedForTests();
    EXPECT_GT(Clock::Now().date().year(), 2020);
}

// secondsBetween counts whole-second boundaries crossed, not time elapsed. From .900 to 1.100 is
// one second though only 200 ms pass, from .100 to .900 is zero, and a later start gives a
// negative count.
TEST(Clock, SecondsAreCountedAsBoundariesCrossed)
{
    const QDate d(2026, 5, 1);
    EXPECT_EQ(Clock::secondsBetween(QDateTime(d, QTime(10, 0, 0, 900)), QDateTime(d, QTime(10, 0, 1, 100))), 1);
    EXPECT_EQ(Clock::secondsBetween(QDateTime(d, QTime(10, 0, 0, 100)), QDateTime(d, QTime(10, 0, 0, 900))), 0);
    EXPECT_EQ(Clock::secondsBetween(QDateTime(d, QTime(10, 0, 0)), QDateTime(d, QTime(11, 0, 0))), 3600);
    EXPECT_EQ(Clock::secondsBetween(QDateTime(d, QTime(10, 0, 5)), QDateTime(d, QTime(10, 0, 0))), -5);
}

// The same seed repeats the sequence, and every value lies in [0, 1).
TEST(Random, RepeatsFromASeedAndStaysBelowOne)
{
    Random::seed(42);
    double first[5];
    for (double& v : first) {
        v = Random::Rnd();
        EXPECT_GE(v, 0.0);
        EXPECT_LT(v, 1.0);
    }
    Random::seed(42);
    for (double v : first)
        EXPECT_EQ(Random::Rnd(), v);

    // Randomize seeds from the clock. With the clock held still, two calls give the same first
    // value, and one second later the value differs.
    Clock::setFixedForTests(QDateTime(QDate(2026, 5, 1), QTime(8, 0)));
    Random::Randomize();
    const double a = Random::Rnd();
    Random::Randomize();
    EXPECT_EQ(Random::Rnd(), a);
    Clock::advanceForTests(1);
    Random::Randomize();
    EXPECT_NE(Random::Rnd(), a);
    Clock::clearFixedForTests();
}
