// The drill's question texts.
#include "drill/QuestionTexts.h"

#include "platform/text/VbText.h"
#include "study/items/ItemRecords.h"

namespace {

const QString crlf = QStringLiteral("\r\n");

}  // namespace

// Trims first, then scans left to right. A blank followed by a blank or a comma is removed without
// advancing, so a whole run collapses into the blank that ends it: "a  ,b" loses both blanks and
// becomes "a,b".
QString tidyBlanks(const QString& answer)
{
    QString text = platform::Trim(answer);
    qsizetype i = 0;
    // The bound is read again on each pass because every removal shortens the text.
    while (i + 1 < text.size()) {
        if (text[i] == u' ' && (text[i + 1] == u' ' || text[i + 1] == u','))
            text.remove(i, 1);
        else
            ++i;
    }
    return text;
}

// Both loops stop at the first empty slot or at maxParts. The synonym header appears only when
// slot 1 holds a synonym, and RTrim drops the two blanks after the last meaning.
QString synonymLines(const CurrentItem& item)
{
    QString out;
    if (!item.同[1].isEmpty()) {
        out = QStringLiteral(" (");
        for (int j = 1; j <= CurrentItem::maxParts && !item.同[j].isEmpty(); ++j)
            out += QStringLiteral(" ＝ ") + item.同[j];
        out += QStringLiteral(" )") + crlf;
    }
    for (int j = 1; j <= CurrentItem::maxParts && !item.jpMeaning[j].isEmpty(); ++j)
        out += item.jpMeaning[j] + QStringLiteral("  ");
    return platform::RTrim(out);
}

// Appends to whatever the caller's strings already hold. j ends one past the last filled part, so
// with parts 1 and 2 filled and part 3 empty it returns 2.
int sentenceAnswerLines(const CurrentItem& item, QString& displayLines, QString& plainLines)
{
    int j = 1;
    for (; j <= CurrentItem::maxParts && !item.正[j].isEmpty(); ++j) {
        displayLines += crlf + answerPartDisplay(item, j);
        plainLines += item.正[j] + crlf;
    }
    return j - 1;
}

// The format pads the count to four digits between blanks, so 7 shows as " 0007 ".
QString practiceLogSeparator(int practiceCounter)
{
    return QStringLiteral("--------------") + platform::Format(practiceCounter, QStringLiteral(" 0000 "))
        + QStringLiteral("-------------");
}

std::optional<QString> questionSourceCaption(const QString& kind, const QString& english, const QString& course)
{
    const QString junior = QStringLiteral("問題　中学DB"), senior = QStringLiteral("問題　高校DB");
    if (kind == u"B") {
        // An empty English text gives a null character, which falls in neither digit range and so
        // yields the 専門 caption.
        const QChar first = english.isEmpty() ? QChar() : english[0];
        if (first >= u'0' && first <= u'4')
            return QStringLiteral("問題　中学");
        if (first >= u'5' && first <= u'8')
            return QStringLiteral("問題　高校");
        return QStringLiteral("問題　専門");
    }
    // In courses "0" and "1" any kind other than "1" takes the other DB caption. In course "2",
    // kinds outside "1".."3" give no value, and so does any other course.
    if (course == u"0")
        return kind == u"1" ? junior : senior;
    if (course == u"1")
        return kind == u"1" ? senior : junior;
    if (course == u"2") {
        if (kind == u"1")
            return QStringLiteral("問題　専門DB");
        if (kind == u"2")
            return senior;
        if (kind == u"3")
            return junior;
    }
    return std::nullopt;
}

QString knownRuleText(const QString& state, int part)
{
    const QString head = QStringLiteral("小問Ｎｏ.{") + QString::number(part) + u'}' + crlf;
    if (state == u"1")
        return head + QStringLiteral("記憶状態（現在『{うろ}』）を変化させます。") + crlf + crlf
            + QStringLiteral("１回目で正解すれば『完全』記憶に変更、") + crlf + QStringLiteral("２回目で正解すれば不変、") + crlf
            + QStringLiteral("２回以上間違えば『全然』に変更します。");
    if (state == u"2")
        return head + QStringLiteral("記憶状態（現在『{完全}』）を変化させます。") + crlf + crlf
            + QStringLiteral("１、２回目で正解すれば『完全』を維持、") + crlf + QStringLiteral("２回以上間違えば『全然』に変更します。");
    return {};
}
