// Fixed-width numbers of the stored records keep their width and read back as written.
#include "platform/text/VbText.h"
#include "study/records/FixedFields.h"

#include <gtest/gtest.h>

TEST(RecordFields, DecimalFieldsKeepTheirWidthAndReadBack)
{
    struct Case {
        float value;
        int width, decimals;
        const char* text;
        double readBack;
    } cases[] = {
        {0.5f, 4, 2, "0.50", 0.5},   {1.25f, 4, 2, "1.25", 1.25}, {9.99f, 4, 2, "9.99", 9.99},
        {9.995f, 4, 2, "10.0", 10},  {10.0f, 4, 2, "10.0", 10},   {0.125f, 4, 2, "0.13", 0.13},
        {123.4f, 4, 2, "123 ", 123}, {1e6f, 4, 2, "9999", 9999},  {5, 2, 0, "05", 5},
        {20, 2, 0, "20", 20},        {100, 2, 0, "99", 99},       {-5, 2, 0, "-5", -5},
        {-15, 2, 0, "00", 0},        {3, 1, 0, "3", 3},           {12, 1, 0, "9", 9},
    };
    for (const Case& c : cases) {
        const QString text = fixedNumber(c.value, c.width, c.decimals);
        EXPECT_EQ(text, QString::fromUtf8(c.text)) << c.value;
        EXPECT_EQ(text.size(), c.width) << c.value;
        EXPECT_DOUBLE_EQ(platform::Val(text), c.readBack) << c.value;
    }
}

TEST(RecordFields, CountsAreAbsoluteAndCappedAtTheFieldsLargestValue)
{
    struct Case {
        long long value;
        int width;
        const char* text;
    } cases[] = {
        {0, 5, "00000"},          {-5, 5, "00005"},         {99999, 5, "99999"},
        {100000, 5, "99999"},     {-123456, 5, "99999"},    {86400, 9, "000086400"},
        {10000000000LL, 9, "999999999"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fixedCount(c.value, c.width), QString::fromUtf8(c.text)) << c.value;
}
