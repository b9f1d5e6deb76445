// The lesson list's whole-list commands without a window: removing repeated entries and shuffling.
#include "lesson_maker/LessonList.h"

#include "platform/Clock.h"
#include "support/QtPrinting.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Returns a sorted copy, so two lists can be compared as collections with their order ignored.
QStringList sorted(QStringList l)
{
    std::sort(l.begin(), l.end());
    return l;
}

// Only exact matches are repeats: the first of each stays where it is and later ones go, while
// letter case, full-width letters and trailing spaces keep entries apart. Afterwards the insert
// cursor is one past the last entry.
TEST(LessonListRepeats, CasesAsATable)
{
    struct Case {
        const char* name;
        QStringList entries, kept;
        int removed;
    } cases[] = {
        {"every entry twice", {"b", "a", "*c", "a", "b", "*c"}, {"b", "a", "*c"}, 3},
        {"no repeats", {"a", "b", "c"}, {"a", "b", "c"}, 0},
        {"letter case and width count", {"apple", "Apple", "ａpple", "apple "}, {"apple", "Apple", "ａpple", "apple "}, 0},
        {"one entry", {"a"}, {"a"}, 0},
        {"none", {}, {}, 0},
    };
    for (const Case& c : cases) {
        LessonList list;
        list.replace(c.entries);
        const LessonList::Removal r = list.removeRepeats();
        EXPECT_TRUE(r.done) << c.name;
        EXPECT_EQ(r.removed, c.removed) << c.name;
        EXPECT_EQ(list.lessonEntries, c.kept) << c.name;
        EXPECT_EQ(list.insertCursor, list.entryCount() + 1) << c.name;
    }
}

TEST(LessonListRepeats, ReportsEvery500thEntryAndStopsWithTheListUnchanged)
{
    LessonList list;
    for (int i = 0; i < 1600; ++i)
        list.lessonEntries << QString::number(i % 800);
    QList<int> reported;
    // The callback is called at every 500th entry, which gives 500, 1000 and 1500 for 1600
    // entries. There are 800 distinct numbers, each present twice, so 800 entries are removed.
    LessonList::Removal r = list.removeRepeats([&](int i) { reported << i; return true; });
    EXPECT_EQ(reported, QList<int>({500, 1000, 1500}));
    EXPECT_EQ(r.removed, 800);
    list.lessonEntries = QStringList(1200, QStringLiteral("x"));
    // A callback that returns false stops the run: done is false and all 1200 entries stay.
    r = list.removeRepeats([](int) { return false; });
    EXPECT_FALSE(r.done);
    EXPECT_EQ(list.entryCount(), 1200);
}

TEST(LessonListShuffle, CommentsStayAndTheRestIsAPermutation)
{
    const QStringList entries{"*Lesson 1", "apple", "bank", "cat", "*words", "dog", "egg", "fish", "goat", "*end"};
    // The comment entries at indexes 0, 4 and 9 keep their places and only the others are
    // permuted. The insert cursor ends one past the tenth entry, at 11, although it was 2 before.
    platform::Random::seed(12345);
    LessonList list;
    list.replace(entries);
    list.insertCursor = 2;
    list.shuffle(&platform::Random::Rnd);
    for (int i : {0, 4, 9})
        EXPECT_EQ(list.lessonEntries[i], entries[i]);
    EXPECT_EQ(sorted(list.lessonEntries), sorted(entries));
    EXPECT_NE(list.lessonEntries, entries);
    EXPECT_EQ(list.insertCursor, 11);

    // Two runs from the same start shuffle alike.
    platform::Random::seed(12345);
    LessonList again;
    again.replace(entries);
    again.shuffle(&platform::Random::Rnd);
    EXPECT_EQ(again.lessonEntries, list.lessonEntries);
}

TEST(LessonListShuffle, PartnersFollowTheDrawsAndNeverTheLastPlace)
{
    // R = 0.99 for every entry: partner Int(3 × 0.99) + 1 = 3, never 4.
    LessonList list;
    list.replace({"a", "b", "c", "d"});
    list.shuffle([] { return 0.99; });
    EXPECT_EQ(list.lessonEntries, QStringList({"c", "a", "d", "b"}));
    // A partner that is a comment stays where it is.
    list.replace({"a", "*b", "c"});
    list.shuffle([] { return 0.5; });  // partner 2 for everyone
    EXPECT_EQ(list.lessonEntries, QStringList({"a", "*b", "c"}));
    LessonList one;
    one.replace({"only"});
    // A one-entry list comes back unchanged whatever the draw.
    one.shuffle([] { return 0.7; });
    EXPECT_EQ(one.lessonEntries, QStringList({"only"}));
}

}  // namespace
