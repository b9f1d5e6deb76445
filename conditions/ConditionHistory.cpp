// The condition history as the conditions screen lists and shows it.
#include "conditions/ConditionHistory.h"

#include "platform/files/Cp932.h"
#include "platform/text/VbText.h"

#include <QFile>

using namespace platform;

static const int historyFixedLength = 210;

static int digitAt(const QString& line, int position, int highest)
{
    const QString c = Mid(line, position, 1);
    if (c.size() != 1 || c[0] < u'0' || c[0] > QChar(u'0' + highest))
        return -1;
    return c[0].unicode() - u'0';
}

QString historyEntry(int number, const QString& line)
{
    static const QString courseNames = QStringLiteral("中高専");
    const int course = digitAt(line, 11, 2);
    return Format(number, QStringLiteral("000　")) + Left(line, 10)
        + (course >= 0 ? QString(courseNames[course]) : QString());
}

bool isShowableHistoryLine(const QString& line)
{
    return line.size() >= historyFixedLength && digitAt(line, 11, 2) >= 0 && digitAt(line, 13, 5) >= 0
        && digitAt(line, 26, 3) >= 0 && digitAt(line, 177, 5) >= 0;
}

static QList<QByteArray> rawLines(const QByteArray& bytes)
{
    QList<QByteArray> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r' && bytes[i] != '\n')
            continue;
        lines.append(bytes.mid(start, i - start));
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < bytes.size())
        lines.append(bytes.mid(start));
    return lines;
}

ConditionHistoryList readConditionHistory(const QString& path)
{
    ConditionHistoryList list;
    QFile file(Trim(path));
    if (!file.exists())
        return list;
    list.fileFound = true;
    if (!file.open(QIODevice::ReadOnly))
        return list;
    const QList<QByteArray> lines = rawLines(file.readAll());
    for (qsizetype i = 0; i < lines.size() && i < conditionHistoryLimit; ++i) {
        QString line;
        if (!decodeCp932(lines[i], line) || !isShowableHistoryLine(line))
            continue;
        list.lines.append(line);
        list.entries.append(historyEntry(int(list.lines.size()), line));
    }
    return list;
}

int historyIndexOfEntry(const QString& entry)
{
    if (entry.size() < 11)
        return 0;
    const QString digits = Left(entry, 3);
    if (!IsNumeric(digits))
        return 0;
    const long long n = roundHalfEven(Val(digits));
    return n >= 1 && n <= conditionHistoryLimit ? int(n) : 0;
}

HistoryLineView viewOfHistoryLine(const QString& line)
{
    HistoryLineView view;
    view.course = digitAt(line, 11, 2);
    if (view.course == 2)
        view.specialistName = Mid(line, 186, 25);
    view.method = digitAt(line, 13, 5);
    if (view.method == 0 || view.method == 1) {
        const QString tail = Mid(line, 211);
        const qsizetype bar = InStr(tail, QStringLiteral("|"));
        if (bar >= 2)
            view.lessonFile = Mid(tail, bar + 1);
    } else if (view.method == 2 || view.method == 3) {
        view.wordFirst = Mid(line, 77, 11);
        view.wordLast = Mid(line, 127, 11);
    } else if (view.method == 4 || view.method == 5) {
        view.sentenceFirst = Mid(line, 77, 11);
        view.sentenceLast = Mid(line, 127, 11);
    }
    view.startOption = digitAt(line, 26, 3);
    if (view.startOption == 3)
        view.startItem = u' ' + Mid(line, 27, 12);
    view.memoryFilter = digitAt(line, 177, 5);
    view.levelFrom = CStr(Val(Mid(line, 178, 2)));
    view.levelTo = CStr(Val(Mid(line, 180, 2)));
    return view;
}

LastRunLabels lastRunLabels(int methodIndex, const QString& firstItem, const QString& finalItem)
{
    LastRunLabels labels;
    if (methodIndex == 2 || methodIndex == 3) {
        labels.wordFirst = Left(firstItem, 11);
        labels.wordLast = Left(finalItem, 11);
    } else if (methodIndex == 4 || methodIndex == 5) {
        labels.sentenceFirst = u' ' + Left(firstItem, 11);
        labels.sentenceLast = u' ' + Left(finalItem, 11);
    }
    return labels;
}
