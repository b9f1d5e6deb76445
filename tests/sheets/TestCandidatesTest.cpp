// The candidate filter and the random draw of a test sheet, without a window.
#include "platform/Clock.h"
#include "sheets/TestCandidates.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

TEST(TestCandidatesTest, EachMemoryOptionPassesItsStates)
{
    // Rows: options 0..5; columns: stored states "0", "1", "2" and blank.
    const QStringList states{"0", "1", "2", ""};
    const bool expected[6][4] = {{true, true, true, true},     {true, false, false, false},
                                 {false, true, false, false},  {true, true, false, false},
                                 {false, false, true, false},  {false, true, true, false}};
    for (int memory = 0; memory < 6; ++memory) {
        for (int s = 0; s < 4; ++s) {
            int from = 0, to = 10;
            EXPECT_EQ(matchesConditions({"x", states[s], 3}, false, from, to, memory), expected[memory][s])
                << "option " << memory << " state '" << states[s].toStdString() << "'";
        }
    }
}

TEST(TestCandidatesTest, LevelRangeAppliesOnlyWhenOnAndIsPutInOrder)
{
    int from = 7, to = 3;
    EXPECT_FALSE(matchesConditions({"x", "0", 2}, true, from, to, 0));
    EXPECT_EQ(std::pair(from, to), std::pair(3, 7));  // the swap stays
    EXPECT_TRUE(matchesConditions({"x", "0", 3}, true, from, to, 0));
    EXPECT_TRUE(matchesConditions({"x", "0", 7}, true, from, to, 0));
    EXPECT_FALSE(matchesConditions({"x", "0", 8}, true, from, to, 0));
    EXPECT_TRUE(matchesConditions({"x", "0", 12}, false, from, to, 0));
    from = 0, to = 10;
    EXPECT_FALSE(matchesConditions({"x", "0", 12}, true, from, to, 0));
}

TEST(TestCandidatesTest, LevelsOfWordsAndSentences)
{
    EXPECT_EQ(wordLevel("07"), 7);
    EXPECT_EQ(wordLevel(" 12abc"), 12);
    EXPECT_EQ(wordLevel("x1"), 0);
    EXPECT_EQ(wordLevel("99999999999999"), std::numeric_limits<int>::max());
    // A sentence's level is the first digit of its number, never the whole number.
    EXPECT_EQ(sentenceLevelNumber("910003"), 9);
    EXPECT_EQ(sentenceLevelNumber("510001"), 5);
}

class DrawTest : public ::testing::Test {
protected:
    void SetUp() override { platform::Random::seed(12345); }
    static QStringList draw(const QStringList& matches, int* yields = nullptr)
    {
        return drawTestItems(matches, [yields] {
            if (yields)
                ++*yields;
            return true;
        });
    }
};

TEST_F(DrawTest, ElevenDifferentKeysFromALongerList)
{
    QStringList matches;
    for (int i = 1; i <= 40; ++i)
        matches << QStringLiteral("w%1").arg(i);
    const QStringList picks = draw(matches);
    ASSERT_EQ(picks.size(), 11);
    EXPECT_EQ(QSet<QString>(picks.begin(), picks.end()).size(), 11);
    for (const QString& p : picks)
        EXPECT_TRUE(matches.contains(p));
    platform::Random::seed(12345);
    EXPECT_EQ(draw(matches), picks);  // the same seed, the same sheet
}

TEST_F(DrawTest, FewerKeysAreAllDrawnOnceAndDuplicatesDoNotHangTheDraw)
{
    QStringList four{"a", "b", "c", "d"};
    QStringList picks = draw(four);
    std::sort(picks.begin(), picks.end());
    EXPECT_EQ(picks, four);

    // A lesson file that lists an item twice: two different keys, two items.
    EXPECT_EQ(draw({"apple", "apple", "book"}).size(), 2);

    // Eleven different keys, one of them a single entry among thousands: the draw still ends.
    QStringList crowded;
    for (int k = 1; k <= 10; ++k)
        for (int i = 0; i < 2000; ++i)
            crowded << QStringLiteral("k%1").arg(k);
    crowded << QStringLiteral("rare");
    int yields = 0;
    const QStringList all = draw(crowded, &yields);
    EXPECT_EQ(all.size(), 11);
    EXPECT_TRUE(all.contains(QStringLiteral("rare")));
    EXPECT_GT(yields, 0);  // every redraw yields first
}

TEST_F(DrawTest, AYieldThatSaysStopEndsTheDrawEmpty)
{
    // Almost every draw repeats "a", so the second position redraws and asks to yield first.
    QStringList matches(1000, QStringLiteral("a"));
    matches << QStringLiteral("b");
    int calls = 0;
    const QStringList picks = drawTestItems(matches, [&] {
        ++calls;
        return false;
    });
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(picks.isEmpty());
}

}  // namespace
