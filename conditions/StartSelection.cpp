// Selection method, start option and start-item lists of the conditions screen, free of widgets.
#include "conditions/StartSelection.h"

#include "platform/text/VbText.h"
#include "study/database/StudyDb.h"

using namespace platform;

int methodSource(const QString& method)
{
    // Anything other than one character from "0" to "5", the empty string included, has no source.
    if (method.size() != 1 || method[0] < u'0' || method[0] > u'5')
        return -1;
    // Integer division pairs the methods: "0" and "1" give 0, "2" and "3" give 1, "4" and "5" give
    // 2. LEXA3::Form_Load randomizes for "1", "3" and "5".
    return (method[0].unicode() - u'0') / 2;
}

bool sameSource(const QString& method, const QString& other)
{
    // Checking for -1 first means two invalid methods never count as the same source.
    return methodSource(method) >= 0 && methodSource(method) == methodSource(other);
}

static QString lastRunRuleText()
{
    return QStringLiteral("開始英語の指定が\r\n「・前回と同じ英語から」、「・前回の最後に続けて」の場合は\r\n"
                          "前回と「同じレッスンファイル」、「同じ練習対象の選択方法」でなければなりません。");
}

QString lessonFileDiffersMessage(const QString& lastRunFile, const QString& fileNow)
{
    return lastRunRuleText() + QStringLiteral(" \r\n") + Trim(lastRunFile) + QStringLiteral("≠") + fileNow
        + QStringLiteral("\r\n今回は最初から実行します。");
}

QString methodDiffersMessage()
{
    return lastRunRuleText() + QStringLiteral("\r\n今回は最初から実行します。");
}

LastRunItemUse lastRunItemUse(const QString& runMethod, const QString& condMethod, const QString& lessonFileNow,
                              const QString& lessonFileName)
{
    // A change of source is reported before a change of lesson file is looked at.
    if (!sameSource(runMethod, condMethod))
        return LastRunItemUse::SourceDiffers;
    // Only lesson methods compare the file names, and both names are trimmed.
    if (isLessonMethod(condMethod) && Trim(lessonFileNow) != Trim(lessonFileName))
        return LastRunItemUse::LessonFileDiffers;
    return LastRunItemUse::Usable;
}

QString lessonEntryForm(const QString& line)
{
    // Mid is 1-based, so a "･" at position 7 follows a six-character sentence number. Such a line
    // keeps its first 25 characters, while any other line is trimmed.
    if (Mid(line, 7, 1) == QStringLiteral("･"))
        return Left(line, 25);
    return Trim(line);
}

StartList lessonStartList(const std::vector<QString>& itemKey, int lessonLineCount)
{
    StartList list;
    bool nothingShown = true;
    const int last = std::min<int>(lessonLineCount, int(itemKey.size()) - 1);
    for (int i = 1; i <= last; ++i) {
        const QString entry = lessonEntryForm(itemKey[i]);
        // Comment lines are listed too but never become `first`. If every line is a comment,
        // `first` stays empty.
        if (nothingShown && Left(itemKey[i], 1) != QStringLiteral("*")) {
            nothingShown = false;
            list.first = entry;
        }
        list.entries.append(entry);
    }
    return list;
}

StartList wordStartList(Recordset& rs)
{
    StartList list;
    rs.MoveFirst();
    // n counts the records read, so entries come from records 0, 100, 200 and so on. The first
    // record always supplies `first`.
    for (long long n = 0; !rs.EOF_(); ++n) {
        const QString headword = rs.text(QStringLiteral("英語"));
        // The first headword that sorts at or after wordEndKey ends the list.
        if (headword.compare(wordEndKey) >= 0)
            break;
        if (n % 100 == 0) {
            if (n == 0)
                list.first = headword;
            list.entries.append(headword);
        }
        rs.MoveNext();
    }
    return list;
}

QString sentenceEntry(const QString& number, const QString& text)
{
    // InStr is 1-based and gives 0 when there is no "|". Left(text, p) therefore keeps the bar
    // itself: "abc|def" gives "abc|".
    qsizetype p = InStr(text, QStringLiteral("|"));
    // A bar later than position 10, as in "abcdefghijkl|", is cut at ten characters.
    if (p > 10)
        p = 10;
    // A question with no "|" after its first character still gets its number, so it can be a start item.
    if (p <= 1)
        p = 10;
    return number + QStringLiteral("･") + Left(text, p);
}

StartList sentenceStartList(Recordset& rs, const QString& course)
{
    StartList list;
    rs.MoveFirst();
    // 中学 starts at the first number from "00000" and 高校 at the first from "50000". Any other
    // course starts at the first record.
    if (course == course中学)
        rs.Seek(QStringLiteral(">="), QStringLiteral("00000"));
    else if (course == course高校)
        rs.Seek(QStringLiteral(">="), QStringLiteral("50000"));
    // When a school course finds no sentence at or after its start, the list is empty and `first`
    // is "".
    if ((course == course中学 || course == course高校) && rs.NoMatch())
        return list;
    for (long long n = 0; !rs.EOF_(); ++n) {
        const QString number = rs.text(QStringLiteral("文番"));
        if (number.compare(sentenceEndKey) >= 0)
            break;
        // Every 50th record read gives an entry, counting from the seek position.
        if (n % 50 == 0) {
            const QString entry = sentenceEntry(number, rs.text(fld問正コ));
            if (n == 0)
                list.first = entry;
            list.entries.append(entry);
        }
        rs.MoveNext();
    }
    return list;
}

QString lastRunOffer(const QString& lastRunSummary, const QString& condMethod, const QString& text2)
{
    // The summary holds the method at character 1 and the start option at 2, where "3" means a
    // specified item. The item takes 50 characters from 3, and everything from 53 must equal
    // text2.
    if (Mid(lastRunSummary, 2, 1) != QStringLiteral("3") || !sameSource(Left(lastRunSummary, 1), condMethod)
        || Mid(lastRunSummary, 53) != text2)
        return {};
    return Trim(Mid(lastRunSummary, 3, 50));
}
