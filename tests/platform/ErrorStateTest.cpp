// The error state keeps the last failure until cleared.
#include "platform/ErrorState.h"

#include <gtest/gtest.h>

TEST(ErrorState, RaiseThenClear)
{
    platform::Err::Raise(70, QStringLiteral("Permission denied"));
    EXPECT_EQ(platform::Err::Number(), 70);
    platform::Err::Clear();
    EXPECT_EQ(platform::Err::Number(), 0);
    EXPECT_TRUE(platform::Err::Description().isEmpty());
}
