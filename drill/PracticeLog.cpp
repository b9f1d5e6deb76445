/*
 * Keeps the practice log as a list in DrillState whose lines are numbered from 1, and turns its
 * tail into the text of a fixed-height pane. It also formats the run's practice count and this
 * month's count grid. appendPracticeLogLine numbers lines through logCount, so passing logCount as
 * n puts the newest line at the bottom of the view.
 */
#include "drill/PracticeLog.h"

#include "platform/text/VbText.h"

namespace {

const QString crlf = QStringLiteral("\r\n");

}  // namespace

void storePracticeLogLine(DrillState& state, int index, const QString& line)
{
    if (index < 0)
        return;
    QStringList& log = state.practiceLog;
    while (log.size() <= index)
        log.append(QString());
    log[index] = line;
}

void appendPracticeLogLine(DrillState& state, const QString& line)
{
    // logCount is raised before storing, so the first appended line lands at element 1 and element
    // 0 is never written here.
    state.logCount = state.logCount + 1;
    storePracticeLogLine(state, state.logCount, line);
}

QString practiceLogView(const QStringList& log, int n, int rows)
{
    const auto line = [&log](int i) { return i >= 0 && i < log.size() ? log.at(i) : QString(); };
    QString text;
    // With n 10 and rows 4, this gives elements 6 to 10, which is five lines. With n 2, it gives
    // two blank lines followed by elements 1 and 2.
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
    return text;
}

QString practiceCountText(int practiceCounter)
{
    return QStringLiteral("今回の練習回数＝") + platform::Format(double(practiceCounter), QStringLiteral("   ##,##0"))
        + QStringLiteral(" 回");
}

CountGridTexts countGridTexts(const StatisticsCounters& c)
{
    const auto n = [](long v) { return platform::Format(double(v), QStringLiteral("#,##0")); };
    // Each row's total is the sum of the word and sentence counts, added before formatting.
    const auto row = [&n](const QString& name, long words, long sentences) {
        return std::array<QString, 4>{name, n(words), n(sentences), n(words + sentences)};
    };
    return {{
        {QStringLiteral("中/高/専"), QStringLiteral("   単熟"), QStringLiteral("    文"), QStringLiteral("   合計")},
        row(QStringLiteral("  中学DB"), c.回数単熟中学[0], c.回数文中学[0]),
        row(QStringLiteral("  高校DB"), c.回数単熟高校[0], c.回数文高校[0]),
        row(QStringLiteral("  専門DB"), c.回数単熟専門[0], c.回数文専門[0]),
    }};
}
