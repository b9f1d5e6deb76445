// Slicing, blanks, leading numbers, rounding and the number and date formats.
#include "platform/text/VbText.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

using namespace platform;

// Positions start at 1 and a start of 0 acts like 1; a length past the end is cut at the end, and
// a start past the end, a zero length or a negative Left count gives the empty string.
TEST(VbText, SlicesAreOneBasedAndClamp)
{
    const QString s = QStringLiteral("abcdef");
    EXPECT_EQ(Mid(s, 2, 3), "bcd");
    EXPECT_EQ(Mid(s, 4), "def");
    EXPECT_EQ(Mid(s, 0, 2), "ab");
    EXPECT_EQ(Mid(s, 5, 10), "ef");
    EXPECT_EQ(Mid(s, 7, 1), "");
    EXPECT_EQ(Mid(s, 3, 0), "");
    EXPECT_EQ(Left(s, 2), "ab");
    EXPECT_EQ(Left(s, 10), "abcdef");
    EXPECT_EQ(Left(s, -1), "");
    EXPECT_EQ(Right(s, 2), "ef");
    EXPECT_EQ(Right(s, 0), "");
    // Japanese text counts one unit per character of the basic plane.
    EXPECT_EQ(Mid(QStringLiteral("全然うろ覚え"), 3, 4), QStringLiteral("うろ覚え"));
}

// InStr returns a 1-based position or 0 when nothing is found; an empty search text gives the
// start position while it lies inside the text, so start 1 on "abc" gives 1 but start 4 gives 0; a
// start of 0 acts like 1.
TEST(VbText, InStrFindsOneBasedPositions)
{
    struct Case { qsizetype start; const char16_t* s; const char16_t* what; qsizetype expected; };
    const Case cases[] = {
        {1, u"a|b|c", u"|", 2},
        {3, u"a|b|c", u"|", 4},
        {5, u"a|b|c", u"|", 0},
        {1, u"abc", u"x", 0},
        {1, u"abc", u"", 1},
        {4, u"abc", u"", 0},
        {1, u"", u"a", 0},
        {0, u"abc", u"c", 3},
        {1, u"Abc", u"a", 0},  // binary comparison
        {1, u"記憶の記憶", u"記憶", 1},
        {2, u"記憶の記憶", u"記憶", 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InStr(c.start, QString::fromUtf16(c.s), QString::fromUtf16(c.what)), c.expected)
            << QString::fromUtf16(c.s).toStdString() << " from " << c.start;
}

// Only ASCII spaces are trimmed: ideographic spaces and tabs stay. fixedWidth pads with blanks or
// cuts to the given count of units, and a Japanese character counts as one unit, so four kanji and
// kana fit four exactly and two get two blanks.
TEST(VbText, TrimTouchesAsciiBlanksOnly)
{
    EXPECT_EQ(Trim(QStringLiteral("  ab c  ")), "ab c");
    EXPECT_EQ(LTrim(QStringLiteral("  ab ")), "ab ");
    EXPECT_EQ(RTrim(QStringLiteral("  ab ")), "  ab");
    EXPECT_EQ(Trim(QStringLiteral("\u3000全然\u3000")), QStringLiteral("\u3000全然\u3000"));
    EXPECT_EQ(Trim(QStringLiteral("\tx\t")), QStringLiteral("\tx\t"));
    EXPECT_EQ(Trim(QStringLiteral("   ")), "");
    EXPECT_EQ(Space(3), "   ");
    EXPECT_EQ(Space(-1), "");
    EXPECT_EQ(fixedWidth(QStringLiteral("ab"), 5), "ab   ");
    EXPECT_EQ(fixedWidth(QStringLiteral("abcdefg"), 5), "abcde");
    EXPECT_EQ(fixedWidth(QStringLiteral("うろ覚え"), 4), QStringLiteral("うろ覚え"));
    EXPECT_EQ(fixedWidth(QStringLiteral("全然"), 4), QStringLiteral("全然  "));
}

// Val skips leading ASCII spaces and reads the longest number that can start the text: "1.2.3"
// stops at the second dot, "3e" drops the incomplete exponent, "1,000" stops at the comma, and a
// leading ideographic space gives 0.
TEST(VbText, ValReadsTheLeadingNumber)
{
    struct Case { const char16_t* text; double expected; };
    const Case cases[] = {
        {u"", 0}, {u"abc", 0}, {u"  12", 12}, {u"0050", 50}, {u"12ab", 12}, {u"-3.5x", -3.5},
        {u"+7", 7}, {u"1.2.3", 1.2}, {u".5", 0.5}, {u"-", 0}, {u"1e3", 1000}, {u"3e", 3},
        {u"1,000", 1}, {u"\u3000" u"5", 0}, {u"2 ", 2}, {u"07:30", 7},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(Val(QString::fromUtf16(c.text)), c.expected) << QString::fromUtf16(c.text).toStdString();
}

// Unlike Val, the whole text, apart from surrounding blanks, must be one number; commas, inner
// spaces, full-width digits and a lone sign or dot all fail.
TEST(VbText, IsNumericNeedsTheWholeText)
{
    struct Case { const char16_t* text; bool expected; };
    const Case cases[] = {
        {u"12", true}, {u" 12 ", true}, {u"-0.5", true}, {u"1e2", true}, {u".5", true},
        {u"", false}, {u"   ", false}, {u"12a", false}, {u"-", false}, {u".", false},
        {u"1,000", false}, {u"１２", false}, {u"1 2", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsNumeric(QString::fromUtf16(c.text)), c.expected) << QString::fromUtf16(c.text).toStdString();
}

// Str puts a blank before a non-negative number and drops the zero before the decimal point; CStr
// has no sign blank, keeps that zero, and prints 0.1 + 0.2 as 0.3.
TEST(VbText, StrAndCStr)
{
    EXPECT_EQ(Str(5), " 5");
    EXPECT_EQ(Str(-5), "-5");
    EXPECT_EQ(Str(0), " 0");
    EXPECT_EQ(Str(3.25), " 3.25");
    EXPECT_EQ(Str(0.5), " .5");
    EXPECT_EQ(Str(-0.5), "-.5");
    EXPECT_EQ(Str(12345678901LL), " 12345678901");
    EXPECT_EQ(CStr(0.5), "0.5");
    EXPECT_EQ(CStr(2.0), "2");
    EXPECT_EQ(CStr(-1.75), "-1.75");
    EXPECT_EQ(CStr(0.1 + 0.2), "0.3");
}

// Exact halves go to the even neighbour (2.5 to 2, 3.5 to 4, -2.5 to -2); everything else goes to
// the nearest integer.
TEST(VbText, RoundHalfEven)
{
    struct Case { double v; long long expected; };
    const Case cases[] = {
        {0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {-0.5, 0}, {-1.5, -2}, {-2.5, -2},
        {2.4999, 2}, {2.5001, 3}, {24990.5, 24990}, {7, 7}, {-7.6, -8},
        // Beyond 64 bits the result saturates instead of being undefined.
        {3.3e104, LLONG_MAX}, {-3.3e104, LLONG_MIN}, {9223372036854775808.0, LLONG_MAX},
        {-9223372036854775808.0, LLONG_MIN}, {HUGE_VAL, LLONG_MAX}, {-HUGE_VAL, LLONG_MIN}, {NAN, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(roundHalfEven(c.v), c.expected) << c.v;
}

// In a mask, 0 is a digit that is always shown, # a digit shown only when needed, a comma asks for
// thousands groups, and other characters are copied. Halves round away from zero here (2.5 to 3,
// -2.5 to -3), 2.675 gives 2.68, 99.995 carries to 100.00, and -0.001 prints without a minus.
TEST(VbText, NumberFormats)
{
    struct Case { double v; const char16_t* mask; const char16_t* expected; };
    const Case cases[] = {
        {5, u"0", u"5"}, {0, u"0", u"0"}, {7, u"00", u"07"}, {123, u"00", u"123"},
        {42, u"0000", u"0042"}, {42, u"00000", u"00042"}, {12345, u"000000000", u"000012345"},
        {1.5, u"0", u"2"}, {2.5, u"0", u"3"}, {-2.5, u"0", u"-3"},
        {1.234, u"0.00", u"1.23"}, {1.235, u"0.00", u"1.24"}, {2.675, u"0.00", u"2.68"}, {0.999, u"0.00", u"1.00"},
        {0, u"###0", u"0"}, {1234, u"###0", u"1234"},
        {0, u"#,##0", u"0"}, {999, u"#,##0", u"999"}, {1234567, u"#,##0", u"1,234,567"},
        {123456, u"###,##0", u"123,456"}, {1234567, u"#,###,##0", u"1,234,567"},
        {1234.5, u"#,##0.00", u"1,234.50"}, {12.345, u"#,##0.00 時間", u"12.35 時間"},
        {1234, u"   ##,##0", u"   1,234"}, {5, u"   ##,##0", u"   5"},
        {5, u" 0000 ", u" 0005 "}, {7, u"000\u3000", u"007\u3000"}, {3, u"#0", u"3"},
        {1.5, u"####0.0##", u"1.5"}, {2, u"####0.0##", u"2.0"}, {1.23456, u"####0.0##", u"1.235"},
        {-42, u"0000", u"-0042"}, {-0.001, u"0.00", u"0.00"}, {99.995, u"0.00", u"100.00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Format(c.v, QString::fromUtf16(c.mask)), QString::fromUtf16(c.expected))
            << c.v << " as " << QString::fromUtf16(c.mask).toStdString();
}

// yyyy, dd, hh and ss give zero-padded fields, mm is the month next to the year and the minutes
// next to hh or before ss (so "mm:ss" gives 05:04), and a single m or d is not padded.
TEST(VbText, DateFormats)
{
    const QDateTime t(QDate(2026, 3, 7), QTime(9, 5, 4));
    struct Case { const char16_t* mask; const char16_t* expected; };
    const Case cases[] = {
        {u"yyyy/mm/dd", u"2026/03/07"}, {u"hh:mm", u"09:05"}, {u"hh:mm:ss", u"09:05:04"},
        {u"yyyymm", u"202603"}, {u"yyyy/mm/dd hh:mm", u"2026/03/07 09:05"}, {u"mm:ss", u"05:04"},
        {u"yyyy年m月d日", u"2026年3月7日"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Format(t, QString::fromUtf16(c.mask)), QString::fromUtf16(c.expected))
            << QString::fromUtf16(c.mask).toStdString();
    // hh counts hours 0 to 23, so a late evening time shows as 23.
    EXPECT_EQ(Format(QDateTime(QDate(2026, 12, 31), QTime(23, 59, 0)), QStringLiteral("hh:mm")), "23:59");
}
