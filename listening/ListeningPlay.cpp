// The listening play's rules on plain values.
#include "listening/ListeningPlay.h"

#include "platform/text/TextMatch.h"
#include "platform/text/VbText.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr char16_t firstMarker = 0xE060;
constexpr char16_t lastMarker = 0xE08C;
constexpr int maxSpokenMeanings = 10;
constexpr int maxListElements = 19;  // what a split keeps of a list

bool isMarker(QChar c)
{
    return c.unicode() >= firstMarker && c.unicode() <= lastMarker;
}

// 32-bit arithmetic on lengths that may come from a very long text: clamped before it can overflow.
int scaled(qsizetype length, int perCharacter)
{
    const long long v = std::min<long long>(length, 1'000'000) * perCharacter;
    return int(v);
}

// A meaning of one character after its marker (土, 分) is kept in the balloon too: a record with a stored
// read-aloud text would otherwise show "地球、" for 地球/土.
QString spokenPiece(const QString& meaning)
{
    const qsizetype n = meaning.size();
    if (n >= 3)
        return isMarker(meaning[1]) ? meaning.mid(2) : meaning.mid(1);
    return meaning.mid(1);
}

qsizetype countOf(QStringView field, QChar c)
{
    return std::count(field.begin(), field.end(), c);
}

}  // namespace

int nextPlayItem(int playItem, int curItem, int itemCount, bool autoEndSet, int repeatRecordCount)
{
    int next = playItem + 1;
    if (next > itemCount)
        next = curItem;
    if (autoEndSet && next >= curItem + repeatRecordCount)
        next = curItem;
    return next;
}

int englishInterval(qsizetype length, int speedDelay)
{
    return std::max(scaled(length, 90) + 1000 + speedDelay, 800);
}

int japaneseWordInterval(qsizetype length, int speedDelay)
{
    return std::max(scaled(length, 160) + 2500 + speedDelay, 800);
}

int japaneseSentenceInterval(qsizetype length, int speedDelay)
{
    return std::max(std::min(scaled(length, 150) + 2500 + speedDelay, 20000), 800);
}

MeaningLists meaningLists(const CurrentItem& item)
{
    MeaningLists out;
    for (int i = 1; i <= maxSpokenMeanings; ++i) {
        const QString& meaning = item.jpMeaning[size_t(i)];
        if (meaning.isEmpty())
            break;
        out.boxText += meaning + QStringLiteral("\r\n");
        out.list += spokenPiece(meaning) + u'、';
    }
    // The box shows no empty line after the last meaning, and the list ends without its "、".
    out.boxText.chop(2);
    out.list.chop(1);
    return out;
}

QString showReverseMarkers(const QString& spoken)
{
    if (spoken.startsWith(QChar(firstMarker)))
        return spoken;
    QString shown = spoken;
    shown.replace(QChar(firstMarker), QStringLiteral("⇔"));
    return shown;
}

QString speedMessage(int speedDelay)
{
    const double seconds = std::round(std::abs(double(speedDelay)) / 100.0) / 10.0;
    QString amount = QString::number(seconds, 'f', 1);
    if (amount.endsWith(QStringLiteral(".0")))
        amount.chop(2);
    return QStringLiteral("標準より ") + amount + QStringLiteral(" 秒")
        + (speedDelay >= 0 ? QStringLiteral("遅くする。") : QStringLiteral("速くする。"));
}

QString centredEnglishLine(const QString& english, double boxWidth, double fontSize)
{
    const long long perColumn = platform::roundHalfEven(fontSize * 10);
    if (perColumn <= 0)
        return english;
    const long long cols = platform::roundHalfEven(boxWidth) / perColumn;
    const long long free = cols - english.size();
    if (free < 2)
        return english;
    return QString(qsizetype(free / 2), u' ') + english;
}

QString spokenAnswerPart(const QString& answer)
{
    const qsizetype p = platform::textMatchIndexOf(answer, QStringLiteral("="));
    // Position p + 1 in the part's own counting: 3 or later.
    if (p >= 2)
        return answer.mid(p + 1);
    return answer;
}

QString trimLeadingEquals(QString segment)
{
    const auto isEquals = [&](qsizetype at) {
        return segment.size() > at && (segment[at] == u'=' || segment[at] == u'＝');
    };
    if (isEquals(0))
        segment.remove(0, 1);
    if (isEquals(1))
        segment.remove(0, 2);
    if (isEquals(2))
        segment.remove(0, 3);
    return segment;
}

namespace {

struct StateFlags {
    bool zero = false, one = false, two = false;
};

StateFlags stateFlags(const CurrentItem& item, const CurrentItem::PartTexts& texts)
{
    StateFlags f;
    for (int i = 1; i <= CurrentItem::maxParts; ++i) {
        const QString& state = item.記[size_t(i)];
        if (texts[size_t(i)].isEmpty() || state.isEmpty())
            break;
        f.zero = f.zero || state == u"0";
        f.one = f.one || state == u"1";
        f.two = f.two || state == u"2";
    }
    return f;
}

}  // namespace

int wordRecordState(const CurrentItem& item, bool& noState)
{
    const StateFlags f = stateFlags(item, item.jpMeaning);
    noState = !f.zero && !f.one && !f.two;
    if (f.zero && !f.one && !f.two)
        return 0;
    if (f.two && !f.zero && !f.one)
        return 2;
    return 1;
}

int sentenceRecordState(const CurrentItem& item)
{
    const StateFlags f = stateFlags(item, item.正);
    if (f.zero)
        return 0;
    if (f.two && !f.one)
        return 2;
    return 1;
}

bool raiseFirstUnknown(CurrentItem& item, bool sentence)
{
    const CurrentItem::PartTexts& texts = sentence ? item.正 : item.jpMeaning;
    for (int i = 1; i <= CurrentItem::maxParts; ++i) {
        if (texts[size_t(i)].isEmpty())
            return false;
        if (item.記[size_t(i)] == u"0") {
            item.記[size_t(i)] = QStringLiteral("1");
            return true;
        }
    }
    return false;
}

bool recordOutgrowsLists(const QString& record, const QString& kind)
{
    const QStringList fields = record.split(u'|');
    const auto tooMany = [&](int field) {
        return fields.size() > field && countOf(fields.at(field), u'^') > maxListElements;
    };
    if (kind == u"B")
        return tooMany(1);
    return tooMany(1) || tooMany(2);
}
