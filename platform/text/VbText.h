// Text helpers with the counting and rounding rules the stored records and screens were written for.
#pragma once

#include <QDateTime>
#include <QString>

namespace platform {

// Positions are 1-based and count UTF-16 units. Out-of-range arguments clamp instead of failing.
QString Mid(const QString& s, qsizetype start, qsizetype length = -1);
QString Left(const QString& s, qsizetype length);
QString Right(const QString& s, qsizetype length);
// Position (1-based) of `what` in `s` from `start`, 0 when absent; binary comparison.
qsizetype InStr(qsizetype start, const QString& s, const QString& what);
inline qsizetype InStr(const QString& s, const QString& what) { return InStr(1, s, what); }

// Blanks are ASCII space only: the ideographic space U+3000 is text, never trimmed.
QString Trim(const QString& s);
QString LTrim(const QString& s);
QString RTrim(const QString& s);
QString Space(qsizetype n);
// Cut to `width` or fill with blanks on the right (fixed-width record fields).
QString fixedWidth(const QString& s, qsizetype width);

// Leading number of a text: skips leading blanks, reads sign, digits and one decimal point,
// stops at the first other character; "" and "abc" give 0.
double Val(const QString& s);
// Number as text with a leading blank for non-negative values ("-3" for negatives).
QString Str(double v);
QString Str(long long v);
inline QString Str(int v) { return Str(static_cast<long long>(v)); }
// Number as text the way a number box shows it: no leading blank, "0.5" keeps its zero.
QString CStr(double v);
// True when the text, blanks around it aside, reads as a number by Val from its first to its last character.
bool IsNumeric(const QString& s);

// Round to the nearest whole number, a half going to the even number (the integer conversions).
long long roundHalfEven(double v);

// Number formats of the records and screens: "0" ... "000000000", "0.00", "###0", "#,##0",
// "###,##0", "#,##0.00", "   ##,##0", " 0000 "; text before and after the digits stays as written
// ("#,##0.00 時間", "000　"), "#" after the point is an optional digit ("####0.0##"). Digits are rounded
// as the format's decimals demand (half away from zero, as the formatting does); negative numbers get a
// "-" just before the digits.
QString Format(double v, const QString& mask);
// Date and time formats: "yyyy/mm/dd", "hh:mm", "hh:mm:ss", "yyyymm" and combinations of them; "mm" after
// an hour or before seconds is minutes, otherwise the month.
QString Format(const QDateTime& t, const QString& mask);

}  // namespace platform
