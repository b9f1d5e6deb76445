// The start key of a practice run and the checks of a specified start item.
#include "conditions/StartKey.h"

#include "platform/text/VbText.h"

#include <algorithm>

using platform::Trim;

StartKeyChoice chooseStartKey(const QString& startMode, const QString& specifiedItem, const QString& lastRunFirstItem,
                              const QString& lastRunFinalItem, bool startFromBeginning)
{
    StartKeyChoice c;
    if (startMode == u"0" || startMode == u"2") {
        c.changed = true;
        // Option "0" takes the last run's first item and "2" its final item. For example, "2" with
        // startFromBeginning false gives Trim(lastRunFinalItem).
        const QString& last = startMode == u"0" ? lastRunFirstItem : lastRunFinalItem;
        c.startKey = startFromBeginning ? fromTheBeginning : Trim(last);
        // Set whichever key was taken, so the caller clears startFromBeginning in both cases.
        c.clearStartFromBeginning = true;
    } else if (startMode == u"1") {
        c.changed = true;
        c.startKey = fromTheBeginning;
        c.blankStartItem = true;
    } else if (startMode == u"3") {
        c.changed = true;
        c.startKey = Trim(specifiedItem);
        c.checkItem = true;
    }
    // Any other option returns changed false with an empty key, and every flag stays false.
    return c;
}

QString lessonStartKey(const QString& item)
{
    // An empty item yields a null QChar. It is not a digit, so the item is returned unchanged.
    const QChar first = item.isEmpty() ? QChar() : item.front();
    if (first >= u'0' && first <= u'9')
        return platform::fixedWidth(item, 6) + QStringLiteral("･");
    return item;
}

int lessonLineOfStartKey(const std::vector<QString>& itemKey, int count, const QString& startKey)
{
    const QChar first = startKey.isEmpty() ? QChar() : startKey.front();
    const bool byNumber = first >= u'0' && first <= u'9';
    const int last = std::min(count, int(itemKey.size()) - 1);
    for (int line = 1; line <= last; ++line) {
        const QString& text = itemKey[size_t(line)];
        // A number key matches on the first six characters, so "000123･" finds the line "000123･…"
        // whatever follows it.
        if (byNumber ? text.left(6) == startKey.left(6) : Trim(text) == startKey)
            return line;
    }
    return 0;
}

QString startItemNotInLessonText(const QString& startKey, const QString& lessonFileNow)
{
    return QStringLiteral("指定開始英語の ") + Trim(startKey) + QStringLiteral(" は ") + Trim(lessonFileNow)
           + QStringLiteral(" の中にありません。\r\n無視して続けますか。");
}

QString startItemNotInTableText(const QString& startKey)
{
    return QStringLiteral("指定開始英語の ") + Trim(startKey) + QStringLiteral(" はデータベース中にありません。\r\n無視して続けますか。");
}
