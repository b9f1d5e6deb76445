// Numbers as the Japanese voice is to read them: in kana, with the counter after them and its sound
// changes (1回 イッカイ, 3日 ミッカ, 2人 フタリ, 3本 サンボン), not as digits, a pause and the counter.
#pragma once

#include <QString>

namespace platform {

// A whole number in katakana: "2010" ニセンジュー, "0" ゼロ. A number of more than 16 digits, or one
// with a leading zero, is read digit by digit.
QString numberReading(const QString& digits);

// A number read together with the counter that `after` begins with.
struct CountedNumber {
    QString reading;
    qsizetype counterLength = 0;  // characters of `after` that the reading covers; 0: no counter
};
// `number` holds ASCII digits, with a "." before the decimals when it has any (the caller has already
// dropped the commas between groups and narrowed full-width digits). `afterMonth`: the number follows
// "月", so a 日 after it is a day of the month (1日 ツイタチ, not イチニチ).
CountedNumber countedNumber(const QString& number, const QString& after, bool afterMonth);

}  // namespace platform
