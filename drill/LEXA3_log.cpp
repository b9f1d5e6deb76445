// The practice log of finished items: a sentence item's lines, and the view of the newest lines in the
// log pane.
#include "drill/LEXA3.h"

#include "drill/QuestionTexts.h"
#include "platform/text/VbText.h"
#include "study/state/CurrentItem.h"
#include "study/state/DrillState.h"

#include <cmath>

using namespace platform;

namespace {

const QString crlf = QStringLiteral("\r\n");

void storeLogLine(DrillState& st, const QString& line)
{
    if (st.logCount >= 0 && st.logCount < st.practiceLog.size())
        st.practiceLog[st.logCount] = line;
}

}  // namespace

void LEXA3::appendSentenceLog(QString& answerLines, int& partCount, QString& plainAnswers)
{
    DrillState& st = drillState;
    const CurrentItem& ci = currentItem;
    answerLines.clear();
    plainAnswers.clear();
    storeLogLine(st, practiceLogSeparator(st.practiceCounter));
    st.logCount = st.logCount + 1;
    storeLogLine(st, ci.questionText);
    partCount = sentenceAnswerLines(ci, answerLines, plainAnswers);
    // Each display line (after its leading line break) is one log line.
    const QStringList lines = answerLines.split(crlf);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        st.logCount = st.logCount + 1;
        storeLogLine(st, lines.at(i));
    }
}

void LEXA3::buildLogView(int n, QString& text)
{
    const DrillState& st = drillState;
    text.clear();
    if (n > DrillState::maxLogLines - 5)
        return;
    RichTextBox1->setText({});
    if (st.layoutClass == 1024)
        RichTextBox1->setFontSize(10);
    else if (st.layoutClass == 1280)
        RichTextBox1->setFontSize(14);
    const int rows = int(std::floor(RichTextBox1->Height() / (RichTextBox1->FontSize() * 20)));
    auto line = [&](int i) { return i >= 0 && i < st.practiceLog.size() ? st.practiceLog.at(i) : QString(); };
    if (n >= rows) {
        for (int i = n - rows; i <= n; ++i)
            text += line(i) + crlf;
    } else {
        for (int i = 0; i < rows - n; ++i)
            text += crlf;
        for (int i = 1; i <= n; ++i)
            text += line(i) + crlf;
    }
    if (text.size() > 2 && text.endsWith(crlf))
        text.chop(2);
}
