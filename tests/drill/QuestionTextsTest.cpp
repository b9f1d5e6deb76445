// The drill's texts and counts without a window: tidied answers, the question's source caption and the
// practice counts of a finished item.
#include "drill/PracticeCount.h"
#include "drill/QuestionTexts.h"
#include "support/QtPrinting.h"

#include <gtest/gtest.h>

// Trims both ends, collapses runs of ASCII spaces to one, and drops a space before a comma without
// adding one after it. A full-width space is not treated as a blank.
TEST(QuestionTexts, TidyBlanks)
{
    const std::pair<QString, QString> cases[] = {
        {"  I  have   a pen. ", "I have a pen."}, {"Yes , it is.", "Yes, it is."}, {"Yes   ,it", "Yes,it"},
        {"a ,, b", "a,, b"}, {"", ""}, {"   ", ""}, {"full　width", "full　width"}};
    for (const auto& [typed, tidied] : cases)
        EXPECT_EQ(tidyBlanks(typed), tidied) << typed.toStdString();
}

// For kind "B" the sentence number decides whatever the course: 412345 gives 中学, 500001 and 899999
// give 高校, and 900001 or an empty number give 専門. For word kinds the digit picks a table relative
// to the course: in course 1, kind 1 is 高校DB and kind 2 is 中学DB. Kind 4 in course 2, or any kind
// in an unknown course, leaves the caption unchanged.
TEST(QuestionTexts, SourceCaptionBySentenceRangeOrCourseAndKind)
{
    struct Case {
        const char* kind;
        const char* english;
        const char* course;
        const char* caption;  // nullptr: unchanged
    };
    const Case cases[] = {
        {"B", "412345", "1", "問題　中学"}, {"B", "500001", "0", "問題　高校"}, {"B", "899999", "2", "問題　高校"},
        {"B", "900001", "0", "問題　専門"}, {"B", "", "1", "問題　専門"},       {"1", "apple", "0", "問題　中学DB"},
        {"2", "apple", "0", "問題　高校DB"}, {"1", "apple", "1", "問題　高校DB"}, {"2", "apple", "1", "問題　中学DB"},
        {"1", "aorta", "2", "問題　専門DB"}, {"2", "apple", "2", "問題　高校DB"}, {"3", "apple", "2", "問題　中学DB"},
        {"4", "apple", "2", nullptr},       {"1", "apple", "7", nullptr},
    };
    for (const Case& c : cases) {
        const auto caption = questionSourceCaption(c.kind, c.english, c.course);
        if (c.caption)
            EXPECT_EQ(caption.value_or("(unchanged)"), c.caption) << c.kind << c.english << c.course;
        else
            EXPECT_FALSE(caption) << c.kind << c.english << c.course;
    }
}

// countPractice caps the item's count at 99 and adds one to the run's count. It also raises this
// month's course counter and the word-table or sentence-range counter chosen as in the caption
// rules. Kind 3 outside 専門 and a sentence number without a leading digit raise only the course
// counter, and an unknown course raises none.
TEST(PracticeCount, ItemRunCourseAndTableOrRange)
{
    struct Case {
        const char* what;
        int before;
        const char* course;
        const char* kind;
        const char* english;
        int after;
        // this month's counts expected at 1: course (中学 高校 専門), then word table or sentence range
        const char* counted;
    };
    const Case cases[] = {
        {"item at 98", 98, "0", "1", "apple", 99, "回数中学 回数単熟中学"},
        {"item at 99 stays", 99, "1", "1", "apple", 99, "回数高校 回数単熟高校"},
        {"item stored above 99", 120, "2", "1", "aorta", 99, "回数専門 回数単熟専門"},
        {"second table of 中学 is 高校", 0, "0", "2", "apple", 1, "回数中学 回数単熟高校"},
        {"second table of 高校 is 中学", 0, "1", "2", "apple", 1, "回数高校 回数単熟中学"},
        {"third table of 専門 is 中学", 0, "2", "3", "apple", 1, "回数専門 回数単熟中学"},
        {"kind 3 outside 専門 counts no table", 0, "1", "3", "apple", 1, "回数高校"},
        {"sentence 9 is 専門 in any course", 0, "0", "B", "900001", 1, "回数中学 回数文専門"},
        {"sentence 5 is 高校 in 中学", 0, "0", "B", "500001", 1, "回数中学 回数文高校"},
        {"sentence 4 is 中学", 0, "2", "B", "499999", 1, "回数専門 回数文中学"},
        {"sentence number without a digit", 0, "1", "B", "x00001", 1, "回数高校"},
        {"unknown course counts item and run only", 5, "7", "1", "apple", 6, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StatisticsCounters s;
        // 回数高校 starts at 5 in month 0, so that counter is read back minus 5.
        s.回数高校 = {5, 6, 7};  // earlier months stay as they are
        // The run starts at 41, so every case expects 42.
        int item = c.before, run = 41;
        countPractice(item, run, c.course, c.kind, c.english, s);
        EXPECT_EQ(item, c.after);
        EXPECT_EQ(run, 42);
        const std::pair<const char*, long> counters[] = {
            {"回数中学", s.回数中学[0]},         {"回数高校", s.回数高校[0] - 5},       {"回数専門", s.回数専門[0]},
            {"回数単熟中学", s.回数単熟中学[0]}, {"回数単熟高校", s.回数単熟高校[0]}, {"回数単熟専門", s.回数単熟専門[0]},
            {"回数文中学", s.回数文中学[0]},     {"回数文高校", s.回数文高校[0]},     {"回数文専門", s.回数文専門[0]}};
        QStringList raised;
        for (const auto& [name, value] : counters) {
            // No counter may move by more than one.
            EXPECT_LE(value, 1) << name;
            if (value == 1)
                raised << QString::fromUtf8(name);
        }
        EXPECT_EQ(raised.join(' '), QString::fromUtf8(c.counted));
        EXPECT_EQ(s.回数高校[1], 6);
        EXPECT_EQ(s.回数高校[2], 7);
    }
}
