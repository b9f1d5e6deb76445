// The statistics screen's printout: one page of twelve charts, the heading and four ruled tables.
#include "statistics/LEXAstate.h"

#include "platform/Clock.h"
#include "platform/ErrorState.h"
#include "platform/dialogs/Dialogs.h"
#include "statistics/StatisticsPrint.h"
#include "study/state/PracticeConditions.h"
#include "study/state/SessionData.h"
#include "study/state/StatisticsCounters.h"

using platform::dialogs;

void LEXAstate::menu2_Click()
{
    if (!figuresRead) {
        dialogs().MsgBox(QStringLiteral("学習の記録を読み込めなかったため、記憶状態は印刷できません。"));
        return;
    }
    CommonDialog1.CancelError = true;
    const bool accepted = CommonDialog1.ShowPrinter(this);
    platform::Err::Clear();
    if (!accepted)
        return;
    platform::Printer& p = platform::printer();
    p.setFontName(statisticsprint::fontName);
    p.setFontSize(statisticsprint::fontSize);
    // The rows take the height of the printer's own line of that font.
    const StatisticsPageLayout layout = statisticsPageLayout(p.TextHeight());
    const std::array<int, 12> cells = printedCharts(TabStrip1->SelectedIndex());
    for (int i = 0; i < 12; ++i)
        p.PaintChart(*chart(cells[size_t(i)]), printedCellX(i), printedCellY(i, layout), statisticsprint::cellWidth,
                     layout.cellHeight);
    printStatisticsHeading(p, platform::Clock::Now(), sessionData.UID);
    printStatisticsTables(p, statisticsCounters, practiceConditions.specialistTableName, layout);
    drawStatisticsRules(p, layout);
    // A failed page is dropped whole rather than sent half drawn.
    if (p.failed())
        p.KillDoc();
    else
        p.EndDoc();
    const int errNo = platform::Err::Number();
    platform::Err::Clear();
    if (errNo != 0)
        dialogs().MsgBox(QStringLiteral("記憶状態を印刷できませんでした。ページは印刷されていません。（エラー番号 %1）")
                             .arg(errNo));
}
