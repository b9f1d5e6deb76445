// Numbers in a Japanese text read in kana, with the signs, counters and units around them.
#include "platform/speech/NumberText.h"

#include "platform/speech/JapaneseCounters.h"
#include "platform/speech/JapaneseNumbers.h"
#include "platform/speech/KanjiReading.h"

#include <QList>

#include <algorithm>
#include <limits>

namespace platform {

namespace {

bool isAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool isLatinLetter(QChar c)
{
    return isAsciiLetter(c) || (c >= u'Ａ' && c <= u'Ｚ') || (c >= u'ａ' && c <= u'ｚ');
}

bool isMinus(QChar c)
{
    return c == u'-' || c == u'－' || c == u'−';
}

bool isHyphen(QChar c)
{
    return isMinus(c) || c == u'‐';
}

bool isRangeSign(QChar c)
{
    return c == u'～' || c == u'〜' || c == u'~';
}

// The counter a currency sign before a number stands for, or nullptr.
const char16_t* currencyOf(QChar c)
{
    switch (c.unicode()) {
    case u'¥':
    case u'￥':
        return u"円";
    case u'$':
    case u'＄':
        return u"ドル";
    case u'€':
        return u"ユーロ";
    case u'£':
    case u'￡':
        return u"ポンド";
    default:
        return nullptr;
    }
}

QString asciiDigits(QStringView digits)
{
    QString out;
    out.reserve(digits.size());
    for (const QChar c : digits)
        out += c >= u'０' && c <= u'９' ? QChar(char16_t(c.unicode() - u'０' + u'0')) : c;
    return out;
}

// A kanji digit's value, 〇 included; -1 for any other character.
int kanjiDigit(QChar c)
{
    static const QString digits = QStringLiteral("〇一二三四五六七八九");
    return int(digits.indexOf(c));
}

class Scanner {
public:
    explicit Scanner(const QString& given) : text(given) {}

    QString read()
    {
        out.reserve(text.size() * 2);
        while (i < text.size()) {
            const QChar c = text[i];
            if (few())
                continue;
            if (isAnyWidthDigit(c))
                number();
            else if (!signBeforeNumber() && !rangeBetweenNumbers() && !question() && !several() && !kanjiDigits())
                copy(1);
        }
        return out;
    }

private:
    const QString& text;
    QString out;
    qsizetype i = 0;
    bool afterNumber = false;     // the output ends in a number read here, which ended at i
    const char16_t* currency = nullptr;  // a currency sign stood before the number at i

    bool digitAt(qsizetype k) const { return k >= 0 && k < text.size() && isAnyWidthDigit(text[k]); }

    qsizetype digitsEnd(qsizetype from) const
    {
        while (from < text.size() && isAnyWidthDigit(text[from]))
            ++from;
        return from;
    }

    void copy(qsizetype n)
    {
        out += QStringView(text).mid(i, n);
        i += n;
        afterNumber = false;
    }

    // 今 on its own before a number is the adverb イマ (今3時, 今何時); the analyser, given the number's
    // kana after it, takes it for the prefix コン. 昨今 and other words that end in 今 stay.
    void nowBeforeTheNumber()
    {
        if (i > 0 && text[i - 1] == u'今' && out.endsWith(u'今') && !(i > 1 && isKanji(text[i - 2]))) {
            out.chop(1);
            out += QStringLiteral("イマ");
        }
    }

    // The reading of the number that begins at i, for the text up to `end`.
    void put(const QString& reading, qsizetype end)
    {
        nowBeforeTheNumber();
        out += reading;
        i = end;
        afterNumber = true;
        currency = nullptr;
    }

    // What follows a number, as the counters are written: up to 12 characters, full-width letters and
    // digits narrowed.
    QString window(qsizetype at) const
    {
        QString w = text.mid(at, 12);
        for (QChar& c : w)
            if (c.unicode() >= 0xFF01 && c.unicode() <= 0xFF5E)
                c = QChar(char16_t(c.unicode() - 0xFEE0));
        return w;
    }

    // The number read with what follows it: a counter, or a unit after one blank (3 kg).
    CountedNumber withCounter(const QString& digits, qsizetype end, qsizetype start) const
    {
        if (currency)
            return {countedNumber(digits, currency, false).reading, 0};
        const QString after = window(end);
        if (after.startsWith(u' ')) {
            const Counter* unit = counterAt(QStringView(after).mid(1));
            if (unit && (unit->change & LatinUnit) && QString::fromUtf16(unit->written).size() > 1) {
                CountedNumber read = countedNumber(digits, QStringView(after).mid(1), false);
                read.counterLength += 1;
                return read;
            }
        }
        return countedNumber(digits, after, dayOfMonthAfter(QStringView(text).left(start)));
    }

    // A sign before a number: マイナス, プラス, or the currency read after it. Not after a digit or a
    // letter (5-3, A-5), where it joins two things.
    bool signBeforeNumber()
    {
        const QChar c = text[i];
        const bool minus = isMinus(c), plus = c == u'+' || c == u'＋';
        const char16_t* money = currencyOf(c);
        if ((!minus && !plus && !money) || !digitAt(i + 1))
            return false;
        if (money) {
            currency = money;
            ++i;
            return true;
        }
        if (i > 0 && (isAnyWidthDigit(text[i - 1]) || isLatinLetter(text[i - 1]) || text[i - 1] == u'.' || text[i - 1] == u','))
            return false;
        out += minus ? QStringLiteral("マイナス") : QStringLiteral("プラス");
        ++i;
        afterNumber = false;
        return true;
    }

    // "～" between two numbers: カラ (5～10人 ゴカラジューニン).
    bool rangeBetweenNumbers()
    {
        if (!afterNumber || !isRangeSign(text[i]) || i + 1 >= text.size())
            return false;
        const QChar next = text[i + 1];
        if (!isAnyWidthDigit(next) && !((isMinus(next) || currencyOf(next)) && digitAt(i + 2)))
            return false;
        out += QStringLiteral("カラ");
        ++i;
        afterNumber = false;
        return true;
    }

    // 何 before a counter, on its own or as 何百, 何千, 何万 …: ナンボン, ナンゼンニン.
    bool question()
    {
        if (text[i] != u'何')
            return false;
        static const QString units = QStringLiteral("十百千万億");
        static const char16_t* const unitKana[] = {u"ナンジュー", u"ナンビャク", u"ナンゼン", u"ナンマン", u"ナンオク"};
        const qsizetype unit = i + 1 < text.size() ? units.indexOf(text[i + 1]) : -1;
        const QString what = unit >= 0 ? QString::fromUtf16(unitKana[unit]) : QStringLiteral("ナン");
        const qsizetype end = i + (unit >= 0 ? 2 : 1);
        const QString after = window(end);
        // 何時も and 何時までも are いつも and いつまでも, which the analyser knows.
        if (unit < 0 && (after.startsWith(u"時も") || after.startsWith(u"時までも")))
            return false;
        const CountedNumber read = countedQuestion(what, after);
        if (read.counterLength == 0 && unit < 0)
            return false;
        nowBeforeTheNumber();
        out += read.reading;
        i = end + read.counterLength;
        afterNumber = false;
        return true;
    }

    QChar charAt(qsizetype k) const { return k >= 0 && k < text.size() ? text[k] : QChar(); }

    // A digit of either width or in kanji (〇 included) stands at `k`.
    bool anyDigitAt(qsizetype k) const { return digitAt(k) || kanjiDigit(charAt(k)) >= 0; }

    // The value of the digit at `k`, in kanji when `kanji`, else of either width; -1 for none.
    int digitValueAt(qsizetype k, bool kanji) const
    {
        const QChar c = charAt(k);
        return kanji ? kanjiDigit(c) : isAnyWidthDigit(c) ? c.digitValue() : -1;
    }

    // Two numbers in a row, each of one digit, that count roughly before a counter: 二、三日 ニサンニチ,
    // 2、3人 ニサンニン, 四五人 シゴニン. Digits need the comma between them (23日 is 23); neither may be
    // part of a longer number or of a list (十二、三日, 1、2、3日).
    bool few()
    {
        const bool kanji = kanjiDigit(text[i]) > 0;
        const int first = digitValueAt(i, kanji);
        if (first < 1 || first > 8)
            return false;
        static const QString partOfANumber = QStringLiteral("十百千万.．");
        static const QString commas = QStringLiteral("、,，");
        if (anyDigitAt(i - 1) || partOfANumber.contains(charAt(i - 1)) || (commas.contains(charAt(i - 1)) && anyDigitAt(i - 2)))
            return false;
        qsizetype second = i + 1;
        if (commas.contains(charAt(second)))
            ++second;
        else if (!kanji)
            return false;
        if (digitValueAt(second, kanji) != first + 1 || anyDigitAt(second + 1) || partOfANumber.contains(charAt(second + 1)))
            return false;
        const CountedNumber read = countedFew(first, window(second + 1));
        if (read.counterLength == 0)
            return false;
        nowBeforeTheNumber();
        out += read.reading;
        i = second + 1 + read.counterLength;
        afterNumber = false;
        return true;
    }

    // 数 on its own before a counter is a few of them: 数人 スウニン, 数回 スウカイ, 数日 スウジツ. Not the
    // end of a word (人数, 複数) nor before a counter it does not take.
    bool several()
    {
        if (text[i] != u'数' || (i > 0 && isKanji(text[i - 1])))
            return false;
        const QString after = window(i + 1);
        const Counter* c = counterAt(after);
        if (!c)
            return false;
        CountedNumber read;
        if (c->kind == CounterKind::Days)
            read = {QStringLiteral("スウジツ") + QString::fromUtf16(c->reading), QStringView(c->written).size()};
        else
            read = countedReading(QStringLiteral("スウ"), after);
        if (read.counterLength == 0)
            return false;
        out += read.reading;
        i += 1 + read.counterLength;
        afterNumber = false;
        return true;
    }

    // A run of kanji digits that holds 〇 is a number written digit by digit (二〇二四年); 〇 on its own,
    // or a run of 〇 alone (〇〇さん), is the mark まる. Other kanji numbers stay for the analyser.
    bool kanjiDigits()
    {
        if (kanjiDigit(text[i]) < 0)
            return false;
        qsizetype end = i;
        bool zero = false, other = false;
        QString digits;
        for (; end < text.size() && kanjiDigit(text[end]) >= 0; ++end) {
            const int d = kanjiDigit(text[end]);
            (d == 0 ? zero : other) = true;
            digits += QChar(char16_t(u'0' + d));
        }
        if (!zero) {
            // A span counted throughout (一日中, 一晩中, 一年中), which the analyser may divide otherwise
            // (一日中本 イチニチ・ナカモト), is read as its digit is.
            static const QString throughout[] = {QStringLiteral("日中"), QStringLiteral("晩中"), QStringLiteral("年中")};
            const QString after = window(end);
            if (end - i == 1 && std::any_of(std::begin(throughout), std::end(throughout), [&](const QString& t) { return after.startsWith(t); })) {
                const CountedNumber read = withCounter(digits, end, i);
                if (read.counterLength > 0) {
                    put(read.reading, end + read.counterLength);
                    return true;
                }
            }
            copy(end - i);
            return true;
        }
        if (!other) {
            for (; i < end; ++i)
                out += QStringLiteral("マル");
            afterNumber = false;
            return true;
        }
        const CountedNumber read = withCounter(digits, end, i);
        put(read.reading, end + read.counterLength);
        return true;
    }

    void number()
    {
        const qsizetype start = i;
        const qsizetype end = digitsEnd(i);
        const bool afterLetter = i > 0 && isAsciiLetter(text[i - 1]);
        if (afterLetter && end - i <= 16 && !currency) {
            copy(end - i);
            return;
        }
        if (!currency && (telephone(end) || clock(end) || slashed(end) || hyphenJoined(end)))
            return;
        QString digits = asciiDigits(QStringView(text).mid(i, end - i));
        qsizetype at = end;
        // Groups of three after a comma, then decimals after a point, or the units 万, 千 … after digits.
        while (at < text.size() && (text[at] == u',' || text[at] == u'，') && digitsEnd(at + 1) == at + 4) {
            digits += asciiDigits(QStringView(text).mid(at + 1, 3));
            at += 4;
        }
        if (at + 1 < text.size() && (text[at] == u'.' || text[at] == u'．') && digitAt(at + 1)) {
            const qsizetype point = at++;
            at = digitsEnd(at);
            digits += u'.' + asciiDigits(QStringView(text).mid(point + 1, at - point - 1));
            // 1.5万 イッテンゴマン
            static const QString large = QStringLiteral("万億兆");
            static const char16_t* const largeKana[] = {u"マン", u"オク", u"チョー"};
            if (at < text.size() && large.contains(text[at])) {
                const QString kana = QString::fromUtf16(largeKana[large.indexOf(text[at++])]);
                const CountedNumber read = countedReading(countedNumber(digits, {}, false).reading + kana, window(at));
                put(read.reading, at + read.counterLength);
                return;
            }
        } else if (const qsizetype units = withUnits(at, digits); units > at) {
            at = units;
        }
        const CountedNumber read = withCounter(digits, at, start);
        const bool leftForAnalyser = at == end && !currency && read.counterLength == 0 && at < text.size() && isKanji(text[at]);
        if (leftForAnalyser) {
            copy(at - i);
            return;
        }
        put(read.reading, at + read.counterLength);
    }

    // Digits before 兆, 億, 万, 千 and 百 with the digits between them ("3億5000万", "3千500"), from `end`
    // where the first digits end. Returns where the whole number ends, `end` itself when no unit follows,
    // with `number` as its digits.
    qsizetype withUnits(qsizetype end, QString& number) const
    {
        if (end >= text.size() || number.size() > 4)
            return end;
        qint64 total = 0, section = 0, group = number.toLongLong();
        qint64 lastSmall = 10000, lastLarge = std::numeric_limits<qint64>::max();
        qsizetype at = end;
        while (at < text.size()) {
            const QChar u = text[at];
            const qint64 small = u == u'千' ? 1000 : u == u'百' ? 100 : 0;
            const qint64 large = u == u'兆' ? 1000000000000LL : u == u'億' ? 100000000LL : u == u'万' ? 10000LL : 0;
            if (small && group >= 1 && group <= 9 && small < lastSmall) {
                section += group * small;
                lastSmall = small;
            } else if (large && large < lastLarge && section + group >= 1 && section + group <= 9999) {
                total += (section + group) * large;
                section = 0;
                lastSmall = 10000;
                lastLarge = large;
            } else {
                break;
            }
            group = 0;
            ++at;
            // The digits after a unit, if they fit below it (3千500, 3万5000).
            const qsizetype next = digitsEnd(at);
            const qsizetype room = small == 1000 ? 3 : small == 100 ? 2 : 4;
            if (next > at && next - at <= room) {
                group = asciiDigits(QStringView(text).mid(at, next - at)).toLongLong();
                at = next;
            }
        }
        if (at == end)
            return end;
        number = QString::number(total + section + group);
        return at;
    }

    // Groups of digits joined by hyphens, read digit by digit with a pause between the groups: a
    // telephone number (03-1234-5678) or a postal code (123-4567).
    bool telephone(qsizetype end)
    {
        if (i > 0 && (isAnyWidthDigit(text[i - 1]) || isLatinLetter(text[i - 1]) || isHyphen(text[i - 1])))
            return false;
        QList<QStringView> groups{QStringView(text).mid(i, end - i)};
        qsizetype at = end;
        while (groups.size() < 4 && at + 1 < text.size() && isHyphen(text[at]) && digitAt(at + 1)) {
            const qsizetype next = digitsEnd(at + 1);
            groups.append(QStringView(text).mid(at + 1, next - at - 1));
            at = next;
        }
        if (groups.size() < 2 || digitAt(at) || (at + 1 < text.size() && isHyphen(text[at]) && digitAt(at + 1)))
            return false;
        qsizetype digits = 0;
        for (const QStringView g : groups) {
            if (g.size() < 2 || g.size() > 5)
                return false;
            digits += g.size();
        }
        const bool postal = groups.size() == 2 && groups[0].size() == 3 && groups[1].size() == 4;
        if (digits < 6 || !(groups.size() >= 3 || groups[0][0] == u'0' || groups[0][0] == u'０' || postal))
            return false;
        QString reading;
        for (const QStringView g : groups)
            reading += (reading.isEmpty() ? QString() : QStringLiteral("、")) + digitsReading(g);
        out += reading;
        i = at;
        afterNumber = false;
        return true;
    }

    // A word of games near the numbers from `from` to `to` (within their sentence, a few characters
    // either side), with which two numbers joined by a hyphen are a score: 試合は3-2で サンタイニ, 3-2で
    // 勝った. A word elsewhere in the sentence scores nothing (問題1-3の答えを比べなさい), nor does a war
    // (大戦は1939-1945).
    bool gameNear(qsizetype from, qsizetype to) const
    {
        static const QString words[] = {QStringLiteral("試合"), QStringLiteral("対戦"),   QStringLiteral("スコア"), QStringLiteral("得点"),
                                        QStringLiteral("点差"), QStringLiteral("勝"),     QStringLiteral("負"),     QStringLiteral("引き分け"),
                                        QStringLiteral("初戦"), QStringLiteral("回戦"),   QStringLiteral("セット"), QStringLiteral("ゲーム")};
        constexpr qsizetype reach = 10;
        static const QString sentenceEnds = QStringLiteral("。！？!?\n");
        qsizetype start = from;
        while (start > 0 && from - start < reach && !sentenceEnds.contains(text[start - 1]))
            --start;
        qsizetype end = to;
        while (end < text.size() && end - to < reach && !sentenceEnds.contains(text[end]))
            ++end;
        const QStringView near = QStringView(text).mid(start, end - start);
        return std::any_of(std::begin(words), std::end(words), [&](const QString& w) { return near.contains(w); });
    }

    // Two numbers joined by a hyphen that make no telephone number: a score of up to three digits a side,
    // without a counter, beside a word of games (試合は3-2で サンタイニ); a range up to a larger number
    // before a counter (3-5人 サンカラゴニン), or of years (1939-1945 センキューヒャクサンジューキューカラ…).
    // Elsewhere the hyphen stays the pause between two numbers it joins (5-3 ゴ、サン, 問題1-3).
    bool hyphenJoined(qsizetype end)
    {
        if (end + 1 >= text.size() || !isHyphen(text[end]) || !digitAt(end + 1) || (i > 0 && (isHyphen(text[i - 1]) || isLatinLetter(text[i - 1]))))
            return false;
        const qsizetype end2 = digitsEnd(end + 1);
        const bool longer = end2 + 1 < text.size() && (isHyphen(text[end2]) || text[end2] == u'.' || text[end2] == u'．') && digitAt(end2 + 1);
        if (longer || end - i > 4 || end2 - end - 1 > 4)
            return false;
        const QString first = asciiDigits(QStringView(text).mid(i, end - i)), second = asciiDigits(QStringView(text).mid(end + 1, end2 - end - 1));
        const CountedNumber counted = withCounter(second, end2, i);
        // A score counts nothing: 大戦は1939-1945年 is a range, not a score.
        if (counted.counterLength == 0 && first.size() <= 3 && second.size() <= 3 && gameNear(i, end2)) {
            put(numberReading(first) + QStringLiteral("タイ") + numberReading(second), end2);
            return true;
        }
        const bool years = counted.counterLength == 0 && first.size() == 4 && second.size() == 4 && !first.startsWith(u'0');
        if ((counted.counterLength == 0 && !years) || second.toLongLong() <= first.toLongLong())
            return false;
        put(numberReading(first) + QStringLiteral("カラ") + counted.reading, end2 + counted.counterLength);
        return true;
    }

    // A time (3:15 サンジジューゴフン, 10:30:05) or a ratio (3:1 サンタイイチ).
    bool clock(qsizetype end)
    {
        const auto colonAt = [&](qsizetype k) { return k < text.size() && (text[k] == u':' || text[k] == u'：'); };
        if (!colonAt(end) || !digitAt(end + 1) || end - i > 4)
            return false;
        const qsizetype end2 = digitsEnd(end + 1);
        const int first = asciiDigits(QStringView(text).mid(i, end - i)).toInt();
        const int second = asciiDigits(QStringView(text).mid(end + 1, end2 - end - 1)).toInt();
        const auto read = [](int n, const char16_t* counter) {
            return countedNumber(QString::number(n), counter, false).reading;
        };
        if (end - i <= 2 && end2 - end - 1 == 2 && first <= 30 && second <= 59) {
            QString reading = (first ? read(first, u"時") : QStringLiteral("レイジ")) + (second ? read(second, u"分") : QString());
            qsizetype at = end2;
            if (colonAt(at) && digitsEnd(at + 1) == at + 3) {
                const int seconds = asciiDigits(QStringView(text).mid(at + 1, 2)).toInt();
                if (seconds <= 59) {
                    reading += seconds ? read(seconds, u"秒") : QString();
                    at += 3;
                }
            }
            put(reading, at);
            return true;
        }
        if (end2 - end - 1 > 4 || colonAt(end2))
            return false;
        put(numberReading(QString::number(first)) + QStringLiteral("タイ") + numberReading(QString::number(second)), end2);
        return true;
    }

    // A fraction (1/2 ニブンノイチ, with the counter after it on the numerator) or a date (2024/5/3).
    bool slashed(qsizetype end)
    {
        const auto slashAt = [&](qsizetype k) { return k < text.size() && (text[k] == u'/' || text[k] == u'／'); };
        if (!slashAt(end) || !digitAt(end + 1) || (i > 0 && (slashAt(i - 1) || isLatinLetter(text[i - 1]))))
            return false;
        const qsizetype end2 = digitsEnd(end + 1);
        const QString first = asciiDigits(QStringView(text).mid(i, end - i));
        const QString second = asciiDigits(QStringView(text).mid(end + 1, end2 - end - 1));
        if (slashAt(end2) && digitAt(end2 + 1)) {
            const qsizetype end3 = digitsEnd(end2 + 1);
            const QString third = asciiDigits(QStringView(text).mid(end2 + 1, end3 - end2 - 1));
            const int month = second.toInt(), day = third.toInt();
            if (first.size() != 4 || second.size() > 2 || third.size() > 2 || month < 1 || month > 12 || day < 1 || day > 31
                || slashAt(end3))
                return false;
            put(countedNumber(first, u"年", false).reading + countedNumber(QString::number(month), u"月", false).reading
                     + countedNumber(QString::number(day), u"日", true).reading,
                 end3);
            return true;
        }
        if (first.size() > 16 || second.size() > 16)
            return false;
        const CountedNumber numerator = withCounter(first, end2, i);
        put(numberReading(second) + QStringLiteral("ブンノ") + numerator.reading,
             end2 + numerator.counterLength);
        return true;
    }
};

}  // namespace

QString numbersInKana(const QString& text)
{
    return Scanner(text).read();
}

}  // namespace platform
