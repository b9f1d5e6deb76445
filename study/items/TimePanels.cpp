// The break and elapsed-time panels of the drill screen's status bar.
#include "study/items/AnswerBox.h"

#include "platform/Clock.h"
#include "platform/text/VbText.h"
#include "study/state/SessionClock.h"

namespace {

// Null until setTimePanelsView is called. With no view the break time is still added up; only the
// panel texts are skipped.
TimePanelsView* timePanels = nullptr;

QString minutesText(double seconds)
{
    return platform::Format(seconds / 60.0, QStringLiteral("###0")) + QStringLiteral("分");
}

}  // namespace

void setTimePanelsView(TimePanelsView* view)
{
    timePanels = view;
}

// A gap of 60 seconds or more since the last activity is added to the break total as a whole.
// Shorter gaps add nothing. The panels, 5 for break and 6 for elapsed time, change only while the
// drill screen is visible.
void updateTimePanels()
{
    const QDateTime now = platform::Clock::Now();
    const bool shown = timePanels && timePanels->drillScreenVisible();
    if (sessionClock.lastActivityTime.isValid()) {
        const qint64 idle = platform::Clock::secondsBetween(sessionClock.lastActivityTime, now);
        if (idle >= 60) {
            sessionClock.休憩時間 += idle;
            if (shown)
                timePanels->setPanelText(5, QStringLiteral("休憩時間  ") + minutesText(double(sessionClock.休憩時間)));
        }
    }
    if (shown) {
        // With no valid start time the elapsed time reads 0.
        const qint64 elapsed = sessionClock.開始時刻.isValid()
            ? platform::Clock::secondsBetween(sessionClock.開始時刻, now) : 0;
        timePanels->setPanelText(6, QStringLiteral("経過時間  ") + minutesText(double(elapsed)));
    }
}
