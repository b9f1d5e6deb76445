// Break time and elapsed time on the drill screen's status bar.
#include "platform/Clock.h"
#include "study/items/AnswerBox.h"
#include "study/SharedState.h"

#include <QMap>
#include <gtest/gtest.h>

namespace {

// Stands in for the status bar by storing each text under its panel number instead of drawing it,
// so a test can check which panels updateTimePanels wrote; `visible` is what drillScreenVisible
// reports.
struct FakeStatusBar : TimePanelsView {
    bool visible = true;
    QMap<int, QString> panels;
    bool drillScreenVisible() const override { return visible; }
    void setPanelText(int panel, const QString& text) override { panels[panel] = text; }
};

class TimePanels : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The shared state is reset first and then the clock is fixed at `start` and the session
        // start set to it, so every test begins with zero elapsed time.
        resetSharedState();
        platform::Clock::setFixedForTests(start);
        sessionClock.開始時刻 = start;
        // TearDown unregisters the fixture's own bar again, because the bar is destroyed with the
        // fixture and must not stay registered after the test.
        setTimePanelsView(&bar);
    }
    void TearDown() override
    {
        setTimePanelsView(nullptr);
        platform::Clock::clearFixedForTests();
    }
    // The learner was last active `idle` seconds ago, `elapsed` seconds after the start.
    void idleFor(qint64 elapsedAtActivity, qint64 idle)
    {
        // Example: idleFor(1000, 30) puts the last activity at start + 1000 s and now at start +
        // 1030 s, so elapsed time is 1030 s and idle time 30 s.
        sessionClock.lastActivityTime = start.addSecs(elapsedAtActivity);
        platform::Clock::setFixedForTests(start.addSecs(elapsedAtActivity + idle));
    }

    const QDateTime start{QDate(2026, 4, 1), QTime(9, 0, 0)};
    FakeStatusBar bar;
};

TEST_F(TimePanels, IdlePeriodsOfAMinuteOrMoreCountWhole)
{
    struct Case {
        qint64 idle, breakAfter;
        bool breakPanelSet;
    } cases[] = {{59, 0, false}, {60, 60, true}, {90, 90, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.idle);
        // Both are reset for each case because the break total accumulates over calls (120 + 60 =
        // 180 in HiddenDrillScreenStillCountsBreaks).
        sessionClock.休憩時間 = 0;
        bar.panels.clear();
        idleFor(0, k.idle);
        updateTimePanels();
        EXPECT_EQ(sessionClock.休憩時間, k.breakAfter);
        EXPECT_EQ(bar.panels.contains(5), k.breakPanelSet);
        EXPECT_TRUE(bar.panels.contains(6));
    }
    // After the loop the panels hold the last case, 90 s idle and 90 s elapsed.
    EXPECT_EQ(bar.panels[5], "休憩時間  2分");  // 90 s: 1.5 minutes, a half rounds up
    EXPECT_EQ(bar.panels[6], "経過時間  2分");
}

TEST_F(TimePanels, ElapsedMinutesAreRounded)
{
    // 29 s is 0.48 minutes and rounds to 0, and 29 s of idling is under the minute, so panel 5
    // stays unwritten.
    idleFor(0, 29);
    updateTimePanels();
    EXPECT_EQ(bar.panels[6], "経過時間  0分");
    EXPECT_FALSE(bar.panels.contains(5));
    idleFor(1000, 30);
    updateTimePanels();
    EXPECT_EQ(bar.panels[6], "経過時間  17分");  // 1030 s
    EXPECT_EQ(sessionClock.lastActivityTime, start.addSecs(1000));  // the callers stamp it
}

TEST_F(TimePanels, HiddenDrillScreenStillCountsBreaks)
{
    // With the drill screen hidden no panel text may change while the break total still grows, and
    // the preset panel 5 text shows nothing was overwritten.
    bar.visible = false;
    bar.panels[5] = "休憩時間  7分";
    idleFor(100, 120);
    updateTimePanels();
    EXPECT_EQ(sessionClock.休憩時間, 120);
    EXPECT_EQ(bar.panels.size(), 1);
    EXPECT_EQ(bar.panels[5], "休憩時間  7分");

    // Even with no view registered the break is still counted: 120 + 60 = 180.
    setTimePanelsView(nullptr);  // before the drill screen exists
    idleFor(300, 60);
    updateTimePanels();
    EXPECT_EQ(sessionClock.休憩時間, 180);
}

}  // namespace
