// The condition history as the conditions screen lists and shows it.
#include "conditions/ConditionHistory.h"

#include "platform/files/Cp932.h"
#include "platform/text/VbText.h"
#include "study/records/HistoryLineLayout.h"

#include <QFile>

using namespace platform;

// Where a condition line holds what the list and the view read.
static constexpr FieldAt dayAt = conditionLineLayout::day, courseAt = conditionLineLayout::course,
                         specialistAt = conditionLineLayout::specialistTable,
                         methodAt = sharedConditionFields::method.in(conditionLineLayout::shared),
                         startModeAt = sharedConditionFields::startMode.in(conditionLineLayout::shared),
                         startItemAt = sharedConditionFields::startItem.in(conditionLineLayout::shared),
                         firstItemAt = sharedConditionFields::firstItem.in(conditionLineLayout::shared),
                         finalItemAt = sharedConditionFields::finalItem.in(conditionLineLayout::shared),
                         memoryModeAt = sharedConditionFields::memoryMode.in(conditionLineLayout::shared),
                         levelFromAt = sharedConditionFields::levelFrom.in(conditionLineLayout::shared),
                         levelToAt = sharedConditionFields::levelTo.in(conditionLineLayout::shared);
// The lesson folder and file follow the fixed part a line must hold to be shown.
static constexpr int historyFixedLength = conditionLineLayout::lessonAt;

// The digit that begins `field`, when it is 0 to `highest`; -1 otherwise.
static int digitAt(const QString& line, FieldAt field, int highest)
{
    const QString c = Mid(line, field.position(), 1);
    // A line too short to reach the field gives an empty text, so it fails the size check. With
    // `highest` 2, only '0', '1' and '2' pass.
    if (c.size() != 1 || c[0] < u'0' || c[0] > QChar(u'0' + highest))
        return -1;
    return c[0].unicode() - u'0';
}

QString historyEntry(int number, const QString& line)
{
    // The characters are indexed by the course digit 0 to 2.
    static const QString courseNames = QStringLiteral("中高専");
    const int course = digitAt(line, courseAt, 2);
    return Format(number, QStringLiteral("000　")) + Left(line, dayAt.width)
        + (course >= 0 ? QString(courseNames[course]) : QString());
}

bool isShowableHistoryLine(const QString& line)
{
    // The method must be 0..5, the start mode 0..3 and the memory mode 0..5, and the course must
    // be 0..2.
    return line.size() >= historyFixedLength && digitAt(line, courseAt, 2) >= 0 && digitAt(line, methodAt, 5) >= 0
        && digitAt(line, startModeAt, 3) >= 0 && digitAt(line, memoryModeAt, 5) >= 0;
}

// Splits on CR, LF or CRLF, with CRLF counting as one break. An empty line between two breaks is
// kept, and a final break adds no empty line.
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
    // A missing file leaves fileFound false. A file that exists but cannot be opened gives
    // fileFound true with empty lists.
    if (!file.exists())
        return list;
    list.fileFound = true;
    if (!file.open(QIODevice::ReadOnly))
        return list;
    const QList<QByteArray> lines = rawLines(file.readAll());
    // The limit counts raw lines, so skipped lines still use up part of the 100.
    for (qsizetype i = 0; i < lines.size() && i < conditionHistoryLimit; ++i) {
        QString line;
        if (!decodeCp932(lines[i], line) || !isShowableHistoryLine(line))
            continue;
        list.lines.append(line);
        // The entry number is the line's place among the kept lines, so numbers stay consecutive
        // after a skipped line.
        list.entries.append(historyEntry(int(list.lines.size()), line));
    }
    return list;
}

int historyIndexOfEntry(const QString& entry)
{
    // A text shorter than 11 characters is never taken as an entry.
    if (entry.size() < 11)
        return 0;
    const QString digits = Left(entry, 3);
    if (!IsNumeric(digits))
        return 0;
    // "005" gives 5, while "000" falls outside 1..100 and gives 0.
    const long long n = roundHalfEven(Val(digits));
    return n >= 1 && n <= conditionHistoryLimit ? int(n) : 0;
}

HistoryLineView viewOfHistoryLine(const QString& line)
{
    HistoryLineView view;
    view.course = digitAt(line, courseAt, 2);
    // Only course 2 carries a specialist name.
    if (view.course == 2)
        view.specialistName = Mid(line, specialistAt.position(), specialistAt.width);
    view.method = digitAt(line, methodAt, 5);
    if (view.method == 0 || view.method == 1) {
        const QString tail = Mid(line, historyFixedLength + 1);
        const qsizetype bar = InStr(tail, QStringLiteral("|"));
        // When InStr gives less than 2, lessonFile stays empty; otherwise it is the text after the
        // bar.
        if (bar >= 2)
            view.lessonFile = Mid(tail, bar + 1);
    } else if (view.method == 2 || view.method == 3) {
        // The column shows only the beginning of an item, as lastRunLabels does.
        view.wordFirst = Mid(line, firstItemAt.position(), 11);
        view.wordLast = Mid(line, finalItemAt.position(), 11);
    } else if (view.method == 4 || view.method == 5) {
        // Methods 4 and 5 fill the sentence labels, and methods 2 and 3 the word labels. Any other
        // method fills neither.
        view.sentenceFirst = Mid(line, firstItemAt.position(), 11);
        view.sentenceLast = Mid(line, finalItemAt.position(), 11);
    }
    view.startOption = digitAt(line, startModeAt, 3);
    // The start item is read only for start option 3, after a leading blank.
    if (view.startOption == 3)
        view.startItem = u' ' + Mid(line, startItemAt.position(), 12);
    view.memoryFilter = digitAt(line, memoryModeAt, 5);
    // Val then CStr drops leading zeros: "05" gives "5".
    view.levelFrom = CStr(Val(Mid(line, levelFromAt.position(), levelFromAt.width)));
    view.levelTo = CStr(Val(Mid(line, levelToAt.position(), levelToAt.width)));
    return view;
}

LastRunLabels lastRunLabels(int methodIndex, const QString& firstItem, const QString& finalItem)
{
    LastRunLabels labels;
    // Items are cut to 11 characters as in viewOfHistoryLine, but here the sentence labels get a
    // leading blank. Other methods leave every label empty.
    if (methodIndex == 2 || methodIndex == 3) {
        labels.wordFirst = Left(firstItem, 11);
        labels.wordLast = Left(finalItem, 11);
    } else if (methodIndex == 4 || methodIndex == 5) {
        labels.sentenceFirst = u' ' + Left(firstItem, 11);
        labels.sentenceLast = u' ' + Left(finalItem, 11);
    }
    return labels;
}
