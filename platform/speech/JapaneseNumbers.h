// Numbers as the Japanese voice is to read them: in kana, with the counter after them and its sound
// changes (1回 イッカイ, 3日 ミッカ, 2人 フタリ, 3本 サンボン, 1晩 ヒトバン), not as digits, a pause and
// the counter.
#pragma once

#include <QString>
#include <QStringView>

namespace platform {

// A digit, half-width or full-width.
bool isAnyWidthDigit(QChar c);

// A whole number in katakana: "2010" ニセンジュー, "0" ゼロ. A number with a leading zero is read digit
// by digit, and so is one of more than 16 digits, in groups of four with a pause between them.
QString numberReading(QStringView digits);
// Digits one at a time, as telephone numbers are read: 0 ゼロ, 2 ニー, 5 ゴー ("03" ゼロサン).
QString digitsReading(QStringView digits);

// A number read together with the counter that `after` begins with.
struct CountedNumber {
    QString reading;
    qsizetype counterLength = 0;  // characters of `after` that the reading covers; 0: no counter
};
// `number` holds ASCII digits, with a "." before the decimals when it has any (the caller has already
// dropped the commas between groups and narrowed full-width digits). `afterMonth`: the number follows
// a month (dayOfMonthAfter), so a 日 after it is a day of the month (1日 ツイタチ, not イチニチ); a 1日
// before another day (1日から5日まで) is one as well. 分の is a fraction only before a number (3分の1).
CountedNumber countedNumber(const QString& number, QStringView after, bool afterMonth);
// Two numbers in a row that count roughly (二、三日 ニサンニチ, 一、二分 イチニフン, 四、五人 シゴニン): `first`
// (1 to 8) and the number after it, read with the counter that `after` begins with. counterLength 0
// when no counter follows.
CountedNumber countedFew(int first, QStringView after);
// The text before a number ends so that a 日 after it is a day of the month: a month (4月, 毎月), or
// 来月の, 今月の … (来月の1日 ライゲツノツイタチ).
bool dayOfMonthAfter(QStringView before);
// A number already in kana, of no whole value (1.5万 イッテンゴマン), read with the counter after it.
CountedNumber countedReading(const QString& reading, QStringView after);
// 何 (`what`: ナン, or ナンビャク for 何百 …) read with the counter that `after` begins with: 何本
// ナンボン, 何人目 ナンニンメ; 何語 ナニゴ and 何色 ナニイロ, where 何 asks what. counterLength 0 when no
// counter follows.
CountedNumber countedQuestion(const QString& what, QStringView after);

}  // namespace platform
