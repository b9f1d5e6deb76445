// Small text helpers of the packed item records: 1-based slices that never read out of bounds.
#pragma once

#include <QString>
#include <QStringView>

namespace recordtext {

// The `length` characters from 1-based `start`; parts outside `s` are left out. length < 0: to the end.
inline QStringView slice(QStringView s, qsizetype start, qsizetype length = -1)
{
    if (start < 1)
        start = 1;
    if (start > s.size())
        return {};
    const qsizetype available = s.size() - (start - 1);
    if (length < 0 || length > available)
        length = available;
    return s.mid(start - 1, length);
}

// The leading number of a fixed-width slice: leading blanks skipped, reading stops at the first
// non-digit; an empty or non-numeric slice reads as 0.
inline int sliceNumber(QStringView s, qsizetype start, qsizetype width)
{
    const QStringView part = slice(s, start, width);
    qsizetype i = 0;
    while (i < part.size() && part[i] == u' ')
        ++i;
    int value = 0;
    for (; i < part.size() && part[i] >= u'0' && part[i] <= u'9'; ++i)
        value = value * 10 + (part[i].unicode() - u'0');
    return value;
}

// Number with leading zeros in exactly `width` digits; values outside the width are clamped.
inline QString fixedDigits(int value, int width)
{
    int limit = 1;
    for (int i = 0; i < width; ++i)
        limit *= 10;
    if (value < 0)
        value = 0;
    if (value >= limit)
        value = limit - 1;
    return QString::number(value).rightJustified(width, u'0');
}

// Blanks are the half-width space only.
inline QString trimBlanks(const QString& s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && s[b] == u' ')
        ++b;
    while (e > b && s[e - 1] == u' ')
        --e;
    return s.mid(b, e - b);
}

}  // namespace recordtext
