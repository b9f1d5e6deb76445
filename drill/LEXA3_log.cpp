// The practice log of finished items (a sentence item's lines, the view of the newest lines in the log
// pane, the view switched on and off and scrolled back) and the count grid.
#include "drill/LEXA3.h"

#include "drill/PracticeLog.h"
#include "drill/QuestionTexts.h"
#include "study/items/AnswerBox.h"
#include "study/items/CommentDisplay.h"
#include "study/state/CurrentItem.h"
#include "study/state/DrillState.h"
#include "study/state/StatisticsCounters.h"

#include <cmath>

using namespace platform;

namespace {

const QString crlf = QStringLiteral("\r\n");

}  // namespace

void LEXA3::appendSentenceLog(QString& answerLines, int& partCount, QString& plainAnswers)
{
    DrillState& st = drillState;
    const CurrentItem& ci = currentItem;
    answerLines.clear();
    plainAnswers.clear();
    storePracticeLogLine(st, st.logCount, practiceLogSeparator(st.practiceCounter));
    appendPracticeLogLine(st, ci.questionText);
    partCount = sentenceAnswerLines(ci, answerLines, plainAnswers);
    // Each display line (after its leading line break) is one log line.
    const QStringList lines = answerLines.split(crlf);
    for (qsizetype i = 1; i < lines.size(); ++i)
        appendPracticeLogLine(st, lines.at(i));
}

// The log keeps every line, so the view reaches the newest one however long the day's drill runs.
void LEXA3::buildLogView(int n, QString& text)
{
    const DrillState& st = drillState;
    text.clear();
    RichTextBox1->setText({});
    if (st.layoutClass == 1024)
        RichTextBox1->setFontSize(10);
    else if (st.layoutClass == 1280)
        RichTextBox1->setFontSize(14);
    const double rowHeight = RichTextBox1->FontSize() * 20;
    const int rows = rowHeight > 0 ? int(std::floor(RichTextBox1->Height() / rowHeight)) : 0;
    text = practiceLogView(st.practiceLog, n, rows);
}

void LEXA3::menu3_Click()
{
    DrillState& st = drillState;
    st.logViewOn = -st.logViewOn;
    if (st.logViewOn > 0) {
        buildLogView(st.logCount, displayText);
        dispComment(*RichTextBox1, displayText, QStringLiteral("down"));
    } else {
        RichTextBox1->setText({});
    }
}

void LEXA3::VScroll1_Change()
{
    if (drillState.logViewOn < 0)
        return;
    buildLogView(VScroll1->Value(), displayText);
    dispComment(*RichTextBox1, displayText, QStringLiteral("down"));
}

void LEXA3::menu_DispKaisuu_Click()
{
    if (Frame1->Visible()) {
        Frame1->hide();
        return;
    }
    Frame1->show();
    fillCountGrid();
}

void LEXA3::fillCountGrid()
{
    Frame1->ZOrder(0);
    Text1->setText(practiceCountText(drillState.practiceCounter));
    const CountGridTexts cells = countGridTexts(statisticsCounters);
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
            MSFlexGrid1->setTextArray(gridCellIndex(*MSFlexGrid1, row, col), cells[size_t(row)][size_t(col)]);
}
