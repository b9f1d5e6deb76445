// The lock wait's countdown in the window.
#include "setup/LockWait.h"

#include <gtest/gtest.h>

// Each try of a wait says the seconds left rounded up, as it saw them; its word may come late.
TEST(LockWaitCountdown, CountsFromTheSoonestDeadlineAndTicksAsTheFigureChanges)
{
    using namespace std::chrono;
    const LockCountdown::Clock::time_point t0{};
    LockCountdown countdown;
    EXPECT_EQ(countdown.secondsLeft(t0), 0);
    countdown.report(300, t0);
    struct Case {
        int atMs;
        int reported;  // a try's word at that moment (0: none)
        int shown;
        int nextChangeMs;
    };
    const Case cases[] = {
        {0, 0, 300, 1000},
        {1, 0, 300, 999},
        {999, 0, 300, 1},
        {1000, 0, 299, 1000},
        {1700, 0, 299, 300},
        // A try 5.4 s in says 295 (its own 294.6 rounded up): the deadline stays the sooner one.
        {5400, 295, 295, 600},
        // A try's word that came 0.8 s late says 296: the figure does not go back up.
        {6000, 296, 294, 1000},
        {299999, 0, 1, 1},
        {300000, 0, 0, 1000},
        {400000, 0, 0, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.atMs);
        const auto now = t0 + milliseconds(c.atMs);
        if (c.reported)
            countdown.report(c.reported, now);
        EXPECT_EQ(countdown.secondsLeft(now), c.shown);
        EXPECT_EQ(countdown.msToNextChange(now), c.nextChangeMs);
    }
    // A new wait forgets the old one's deadline.
    countdown.reset();
    countdown.report(300, t0 + seconds(500));
    EXPECT_EQ(countdown.secondsLeft(t0 + seconds(500)), 300);
}
