// Numbers and counters in kana for the Japanese voice.
#include "platform/speech/JapaneseNumbers.h"

#include "platform/speech/JapaneseCounters.h"

#include <algorithm>

namespace platform {

namespace {

const char16_t* const digitKana[] = {u"ゼロ", u"イチ", u"ニ", u"サン", u"ヨン", u"ゴ", u"ロク", u"ナナ", u"ハチ", u"キュー"};

int digitValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'０' && u <= u'９')
        return u - u'０';
    return -1;
}

QString digit(int d)
{
    return QString::fromUtf16(digitKana[d]);
}

// One group of four digits, 1 to 9999; 1000 before 万, 億 or 兆 is イッセン.
QString groupReading(int g, bool beforeUnit)
{
    static const char16_t* const thousandsKana[] = {u"",       u"セン",     u"ニセン",   u"サンゼン", u"ヨンセン",
                                                    u"ゴセン", u"ロクセン", u"ナナセン", u"ハッセン", u"キューセン"};
    static const char16_t* const hundredsKana[] = {u"",         u"ヒャク",     u"ニヒャク",   u"サンビャク", u"ヨンヒャク",
                                                   u"ゴヒャク", u"ロッピャク", u"ナナヒャク", u"ハッピャク", u"キューヒャク"};
    const int thousands = g / 1000, hundreds = g / 100 % 10, tens = g / 10 % 10, ones = g % 10;
    QString out = thousands == 1 && beforeUnit ? QStringLiteral("イッセン") : QString::fromUtf16(thousandsKana[thousands]);
    out += QString::fromUtf16(hundredsKana[hundreds]);
    if (tens)
        out += (tens == 1 ? QString() : digit(tens)) + QStringLiteral("ジュー");
    if (ones)
        out += digit(ones);
    return out;
}

using Tail = std::pair<const char16_t*, const char16_t*>;

// Replaces the end of `reading` by the first rule whose written end it has; false when none fits.
bool changeTail(QString& reading, std::initializer_list<Tail> rules)
{
    for (const auto& [from, to] : rules) {
        if (const QStringView f(from); reading.endsWith(f)) {
            reading.chop(f.size());
            reading += QStringView(to);
            return true;
        }
    }
    return false;
}

// The small tsu before a k or p sound: 1回 イッカイ, 6個 ロッコ, 100本 ヒャッポン.
const std::initializer_list<Tail> geminatedBeforeKP = {{u"イチ", u"イッ"},  {u"ロク", u"ロッ"},   {u"ハチ", u"ハッ"},
                                                       {u"ジュー", u"ジュッ"}, {u"ヒャク", u"ヒャッ"}, {u"ピャク", u"ピャッ"},
                                                       {u"ビャク", u"ビャッ"}};
// Before an s or t sound only 1, 8 and 10 change: 1冊 イッサツ, 8歳 ハッサイ, 10点 ジュッテン.
const std::initializer_list<Tail> geminatedBeforeST = {{u"イチ", u"イッ"}, {u"ハチ", u"ハッ"}, {u"ジュー", u"ジュッ"}};
// Before a p sound written so (パーセント, ページ) only 10 and 100 change.
const std::initializer_list<Tail> geminatedBeforeP = {{u"ジュー", u"ジュッ"}, {u"ヒャク", u"ヒャッ"}};

// サン and ナン voice a counter after them (3階 サンガイ, 何階 ナンガイ); before an h counter so do
// セン and マン (千本 センボン).
bool voicesAfterIt(const QString& reading, bool hRow)
{
    if (reading.endsWith(u"サン") || reading.endsWith(u"ナン"))
        return true;
    return hRow && (reading.endsWith(u"セン") || reading.endsWith(u"ゼン") || reading.endsWith(u"マン"));
}

// ハ, ヒ, フ, ヘ, ホ with their voiced (バ) or half-voiced (パ) mark; カ, サ, タ rows voiced.
QString marked(const QString& kana, int step)
{
    QString out = kana;
    out[0] = QChar(char16_t(out[0].unicode() + step));
    return out;
}

QString withCounter(QString reading, const Counter& c)
{
    QString kana = QString::fromUtf16(c.reading);
    if (c.change & FourYo)
        changeTail(reading, {{u"ヨン", u"ヨ"}});
    if (c.change & FourShi)
        changeTail(reading, {{u"ヨン", u"シ"}});
    if (c.change & SevenShichi)
        changeTail(reading, {{u"ナナ", u"シチ"}});
    if (c.change & NineKu)
        changeTail(reading, {{u"キュー", u"ク"}});
    const bool hRow = c.change & HalfVoicedAfterTsu;
    if (c.change & GeminateKP) {
        if (changeTail(reading, geminatedBeforeKP)) {
            if (hRow)
                kana = marked(kana, 2);
            return reading + kana;
        }
    } else if (c.change & GeminateST) {
        if (changeTail(reading, geminatedBeforeST))
            return reading + kana;
    } else if (c.change & GeminateTens) {
        changeTail(reading, geminatedBeforeP);
    }
    if ((c.change & (VoicedAfterN | HalfVoicedAfterN)) && voicesAfterIt(reading, hRow))
        kana = marked(kana, c.change & VoicedAfterN ? 1 : 2);
    else if ((c.change & HalfVoicedAfterFour) && reading.endsWith(u"ヨン"))
        kana = marked(kana, 2);
    return reading + kana;
}

// Days: of the month after 月 (1日 ツイタチ), else counted (1日 イチニチ); 2 to 10, 14, 20 and 24 have
// their own words either way.
QString dayReading(qint64 n, const QString& reading, bool ofMonth)
{
    static const char16_t* const days[] = {nullptr,  u"ツイタチ", u"フツカ", u"ミッカ",   u"ヨッカ", u"イツカ",
                                           u"ムイカ", u"ナノカ",   u"ヨーカ", u"ココノカ", u"トーカ"};
    if (n == 1 && !ofMonth)
        return QStringLiteral("イチニチ");
    if (n >= 1 && n <= 10)
        return QString::fromUtf16(days[n]);
    if (n == 14 || n == 24)
        return reading.chopped(2) + QStringLiteral("ヨッカ");
    if (n == 20)
        return QStringLiteral("ハツカ");
    QString r = reading;
    changeTail(r, {{u"ナナ", u"シチ"}, {u"キュー", u"ク"}});
    return r + QStringLiteral("ニチ");
}

// `reading` of a number whose value is `value` (-1 when it has none: decimals, 何) with the counter.
QString counted(const QString& reading, qint64 value, const Counter& c, bool afterMonth)
{
    const QString own = QString::fromUtf16(c.reading);
    switch (c.kind) {
    case CounterKind::Sino:
        return withCounter(reading, c);
    case CounterKind::Age:
        return value == 20 ? QStringLiteral("ハタチ") : withCounter(reading, c);
    case CounterKind::Native:
        if (value == 1 || value == 2)
            return (value == 1 ? QStringLiteral("ヒト") : QStringLiteral("フタ")) + own;
        return reading + own;
    case CounterKind::People: {
        if (value == 1 || value == 2)
            return (value == 1 ? QStringLiteral("ヒトリ") : QStringLiteral("フタリ")) + own;
        QString r = reading;
        changeTail(r, {{u"ヨン", u"ヨ"}});
        return r + QStringLiteral("ニン") + own;
    }
    case CounterKind::Days:
        return dayReading(value, reading, afterMonth && own.isEmpty()) + own;
    case CounterKind::Things: {
        static const char16_t* const things[] = {nullptr,  u"ヒトツ", u"フタツ", u"ミッツ",   u"ヨッツ", u"イツツ",
                                                 u"ムッツ", u"ナナツ", u"ヤッツ", u"ココノツ", u"トオ"};
        return value >= 1 && value <= 10 ? QString::fromUtf16(things[value]) + own : QString();
    }
    }
    return reading;
}

// `reading` with the counter that `after` begins with, if the list has one that fits.
CountedNumber countedAt(const QString& reading, qint64 value, QStringView after, bool afterMonth)
{
    const Counter* c = counterAt(after);
    const QString read = c ? counted(reading, value, *c, afterMonth) : QString();
    return read.isEmpty() ? CountedNumber{reading, 0} : CountedNumber{read, QStringView(c->written).size()};
}

// A number begins `text`: a digit of either width, a kanji numeral or 何 (3分の1, 三分の一, 何分の一).
bool startsANumber(QStringView text)
{
    return !text.isEmpty() && (digitValue(text[0]) >= 0 || QStringView(u"一二三四五六七八九十百千何").contains(text[0]));
}

// `after` (which begins with the counter 日) goes on to another day: 日から5日, 日～十日.
bool dayBeforeAnotherDay(QStringView after)
{
    if (!after.startsWith(u'日'))
        return false;
    QStringView rest = after.mid(1);
    if (rest.startsWith(u"から"))
        rest = rest.mid(2);
    else if (!rest.isEmpty() && QStringView(u"～〜~-－").contains(rest[0]))
        rest = rest.mid(1);
    else
        return false;
    qsizetype k = 0;
    while (k < rest.size() && startsANumber(rest.mid(k)) && rest[k] != u'何')
        ++k;
    return k > 0 && rest.mid(k).startsWith(u'日');
}

}  // namespace

bool isAnyWidthDigit(QChar c)
{
    return digitValue(c) >= 0;
}

QString digitsReading(QStringView digits)
{
    QString out;
    for (const QChar c : digits) {
        const int d = digitValue(c);
        out += d == 2 ? QStringLiteral("ニー") : d == 5 ? QStringLiteral("ゴー") : digit(d);
    }
    return out;
}

QString numberReading(QStringView digits)
{
    QString ascii;
    for (QChar c : digits) {
        const int d = digitValue(c);
        if (d < 0)
            return {};
        ascii += QChar(char16_t(u'0' + d));
    }
    if (ascii.isEmpty())
        return {};
    if (ascii.size() > 16) {
        // In short groups: the analyser takes a long run of kana in a time that grows with its square.
        QString out;
        for (qsizetype i = 0; i < ascii.size(); i += 4)
            out += (i ? QStringLiteral("、") : QString()) + digitsReading(QStringView(ascii).mid(i, 4));
        return out;
    }
    if (ascii.size() > 1 && ascii.startsWith(u'0'))
        return digitsReading(ascii);
    const qint64 n = ascii.toLongLong();
    if (n == 0)
        return digit(0);
    const qint64 unit = 10000;
    const struct {
        qint64 value;
        const char16_t* kana;
    } units[] = {{unit * unit * unit, u"チョー"}, {unit * unit, u"オク"}, {unit, u"マン"}, {1, nullptr}};
    QString out;
    for (const auto& u : units) {
        const int g = int(n / u.value % unit);
        if (!g)
            continue;
        QString group = groupReading(g, u.kana != nullptr);
        if (u.kana && u.value == unit * unit * unit)
            changeTail(group, geminatedBeforeST);  // 1兆 イッチョー
        out += group + (u.kana ? QString::fromUtf16(u.kana) : QString());
    }
    return out;
}

CountedNumber countedNumber(const QString& number, QStringView after, bool afterMonth)
{
    const qsizetype point = number.indexOf(u'.');
    const QString whole = point < 0 ? number : number.left(point);
    QString reading = numberReading(whole);
    qint64 value = whole.size() <= 16 ? whole.toLongLong() : -1;
    if (point >= 0) {
        // 1.5 イッテンゴ: the point is テン, the decimals are read one by one (0 as レイ, 0.5 レイテンゴ).
        if (whole.toLongLong() == 0)
            reading = QStringLiteral("レイ");
        changeTail(reading, geminatedBeforeST);
        reading += QStringLiteral("テン");
        for (const QChar c : QStringView(number).mid(point + 1))
            reading += c == u'0' ? QStringLiteral("レイ") : digit(digitValue(c));
        value = -1;
    }
    // 3分の1 is a fraction: サンブンノイチ; 10分の休憩 is ten minutes.
    if (point < 0 && after.startsWith(u"分の") && after.size() > 2 && startsANumber(after.mid(2)))
        return {reading + QStringLiteral("ブン"), 1};
    // 110番, the number that calls the police, is ヒャクトーバン.
    if (const Counter* c = counterAt(after); value == 110 && c && QStringView(c->written) == u"番")
        return {QStringLiteral("ヒャクトーバン"), 1};
    // 1日 before another day is a date too: 1日から5日まで ツイタチカラ.
    return countedAt(reading, value, after, afterMonth || (value == 1 && dayBeforeAnotherDay(after)));
}

bool dayOfMonthAfter(QStringView before)
{
    static constexpr QStringView months[] = {u"来月の", u"今月の", u"先月の", u"翌月の", u"前月の", u"毎月の"};
    // A length of months (三か月, 3ヶ月) names no month: 三か月一日も休まず イチニチ.
    const bool monthsCounted = before.size() >= 2 && QStringView(u"かカヶケヵ箇").contains(before[before.size() - 2]);
    return (before.endsWith(u'月') && !monthsCounted) || before.endsWith(u"ガツ")
           || std::any_of(std::begin(months), std::end(months), [&](QStringView m) { return before.endsWith(m); });
}

CountedNumber countedFew(int first, QStringView after)
{
    static const char16_t* const firstKana[] = {nullptr, u"イチ", u"ニ", u"サン", u"シ", u"ゴ", u"ロク", u"シチ", u"ハチ", u"ク"};
    const Counter* c = counterAt(after);
    if (first < 1 || first > 8 || !c)
        return {};
    const QString second = numberReading(QString::number(first + 1));
    if (c->kind == CounterKind::Days) {
        // Days counted roughly, not named: 二、三日 ニサンニチ, 三、四日 サンヨッカ, 二、三日後 ニサンニチゴ.
        const QString days = first + 1 == 4 ? QStringLiteral("ヨッカ") : dayReading(-1, second, false);
        return {QString::fromUtf16(firstKana[first]) + days + QString::fromUtf16(c->reading), QStringView(c->written).size()};
    }
    // Where 1 and 2 have words of their own, both numbers are said so: 一、二人 ヒトリフタリ, 二、三つ フタツミッツ.
    const bool bothCounted = c->kind == CounterKind::Things || (first == 1 && (c->kind == CounterKind::People || c->kind == CounterKind::Native));
    const QString read = bothCounted ? counted(numberReading(QString::number(first)), first, *c, false) : QString::fromUtf16(firstKana[first]);
    const QString rest = counted(second, first + 1, *c, false);
    if (read.isEmpty() || rest.isEmpty())
        return {};
    return {read + rest, QStringView(c->written).size()};
}

CountedNumber countedReading(const QString& reading, QStringView after)
{
    return countedAt(reading, -1, after, false);
}

CountedNumber countedQuestion(const QString& what, QStringView after)
{
    // Before these 何 asks what, not how many: 何語 ナニゴ, 何色 ナニイロ.
    if (what == u"ナン") {
        if (after.startsWith(u'語'))
            return {QStringLiteral("ナニゴ"), 1};
        if (after.startsWith(u'色'))
            return {QStringLiteral("ナニイロ"), 1};
    }
    return countedReading(what, after);
}

}  // namespace platform
