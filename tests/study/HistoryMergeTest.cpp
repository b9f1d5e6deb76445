// Merging two copies of a history file that went apart: every line once, in the order of their times.
#include "study/saving/HistoryMerge.h"

#include "platform/files/Cp932.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// A study-history line whose drill ended at `end` ("yyyy/mm/ddhh:mm"), told apart by `tag`.
QByteArray studyLine(const char* end, const char* tag)
{
    QByteArray line = QByteArray("000     2STDIC      ") + "2026/12/0109:00" + end + "00000" + tag;
    return line;
}

QList<QByteArray> lines(std::initializer_list<QByteArray> l) { return QList<QByteArray>(l); }

TEST(HistoryMerge, StudyHistoriesTakeEachOthersLinesOnceInTimeOrder)
{
    const QByteArray base1 = studyLine("2026/12/0110:00", "base1"), base2 = studyLine("2026/12/0211:00", "base2");
    const QByteArray a10 = studyLine("2026/12/1010:00", "A"), b11 = studyLine("2026/12/1011:00", "B"),
                     a12 = studyLine("2026/12/1012:00", "A2"), same = studyLine("2026/12/1011:00", "A same time");
    struct Case {
        const char* name;
        QList<QByteArray> first, second, merged;
    } cases[] = {
        {"one drill on each side", lines({base1, base2, a10}), lines({base1, base2, b11}), lines({base1, base2, a10, b11})},
        {"the later side given first", lines({base1, b11}), lines({base1, a10}), lines({base1, a10, b11})},
        {"drills of both sides interleaved", lines({base1, a10, a12}), lines({base1, b11}), lines({base1, a10, b11, a12})},
        {"one side already has the other's lines", lines({base1, a10}), lines({base1, a10, b11}), lines({base1, a10, b11})},
        {"the same lines", lines({base1, a10}), lines({base1, a10}), lines({base1, a10})},
        {"one side empty", lines({}), lines({base1, b11}), lines({base1, b11})},
        {"both sides got the other's line already, each at its end", lines({base1, a10, b11}), lines({base1, b11, a10}),
         lines({base1, a10, b11})},
        {"the same time: the first copy's line first", lines({base1, same}), lines({base1, b11}), lines({base1, same, b11})},
        {"a line without a time stays where its copy has it", lines({base1, "hand-written note"}), lines({base1, b11}),
         lines({base1, "hand-written note", b11})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(mergeHistoryLines(c.first, c.second, studyHistoryLineTime), c.merged);
    }
}

// The condition history keeps its newest 100 lines, and two lines may be the same (the same conditions
// twice on one day): each copy's lines stand as often as that copy has them.
TEST(HistoryMerge, ConditionHistoriesKeepTheirNewestHundredAndRepeatedLines)
{
    QList<QByteArray> base;
    for (int i = 0; i < 100; ++i)
        base << QByteArray("2026/11/") + QByteArray::number(10 + i / 10) + "0" + QByteArray::number(i);
    const QByteArray a = "2026/12/10 A", b = "2026/12/11 B";
    // Each side dropped the oldest line for its own.
    const QList<QByteArray> first = base.mid(1) + lines({a}), second = base.mid(1) + lines({b});
    const QList<QByteArray> merged = mergeHistoryLines(first, second, conditionHistoryLineTime, 100);
    EXPECT_EQ(merged, base.mid(2) + lines({a, b}));

    const QByteArray twice = "2026/12/10 same";
    EXPECT_EQ(mergeHistoryLines(lines({twice, twice}), lines({twice, b}), conditionHistoryLineTime, 100),
              lines({twice, twice, b}));
}

// A database's kept lines that a history file lacks go in by their times, each as often as it was kept;
// a full condition history's lines no newer than its oldest are ones it dropped.
TEST(HistoryMerge, KeptLinesAFileLacksGoInOnceByTheirTimes)
{
    const QByteArray a10 = studyLine("2026/12/1010:00", "A"), b11 = studyLine("2026/12/1011:00", "B"),
                     c12 = studyLine("2026/12/1012:00", "C");
    struct Case {
        const char* name;
        QList<QByteArray> file, kept, missing, after;
    } cases[] = {
        {"all there", lines({"line 1", a10, b11}), lines({a10, b11}), lines({}), lines({"line 1", a10, b11})},
        {"one between two", lines({"line 1", a10, c12}), lines({a10, b11, c12}), lines({b11}), lines({"line 1", a10, b11, c12})},
        {"none there", lines({}), lines({a10, b11}), lines({a10, b11}), lines({a10, b11})},
        {"a line kept twice, once there", lines({a10}), lines({a10, a10}), lines({a10}), lines({a10, a10})},
        {"a line there twice, kept once", lines({a10, a10}), lines({a10}), lines({}), lines({a10, a10})},
        {"after lines of the same time", lines({b11, studyLine("2026/12/1011:00", "other")}), lines({b11, studyLine("2026/12/1011:00", "mine")}),
         lines({studyLine("2026/12/1011:00", "mine")}), lines({b11, studyLine("2026/12/1011:00", "other"), studyLine("2026/12/1011:00", "mine")})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QList<QByteArray> missing = linesMissingFrom(c.file, c.kept, studyHistoryLineTime);
        EXPECT_EQ(missing, c.missing);
        EXPECT_EQ(withLinesByTime(c.file, missing, studyHistoryLineTime), c.after);
    }

    QList<QByteArray> full;
    for (int i = 0; i < 100; ++i)
        full << QByteArray("2026/11/") + QByteArray::number(10 + i / 10) + " " + QByteArray::number(i);
    const QByteArray dropped = "2026/11/05 dropped", same = "2026/11/10 same day as the oldest", lacking = "2026/12/01 lacking";
    const QList<QByteArray> missing = linesMissingFrom(full, lines({dropped, same, lacking}), conditionHistoryLineTime, 100);
    EXPECT_EQ(missing, lines({lacking}));
    EXPECT_EQ(withLinesByTime(full, missing, conditionHistoryLineTime, 100), full.mid(1) + lines({lacking}));
    // Not full: nothing was dropped, so an old line is one it lacks.
    EXPECT_EQ(linesMissingFrom(full.mid(50), lines({dropped}), conditionHistoryLineTime, 100), lines({dropped}));
}

// Thousands of lines apart on each side still merge whole, and quickly.
TEST(HistoryMerge, LongHistoriesThatWentFarApart)
{
    QList<QByteArray> first, second;
    for (int i = 0; i < 3000; ++i) {
        first << studyLine(QByteArray("2026/12/1010:") .append(QByteArray::number(i % 60).rightJustified(2, '0')).constData(),
                           QByteArray("A").append(QByteArray::number(i)).constData());
        second << studyLine("2026/12/1111:00", QByteArray("B").append(QByteArray::number(i)).constData());
    }
    const QList<QByteArray> merged = mergeHistoryLines(first, second, studyHistoryLineTime);
    ASSERT_EQ(merged.size(), 6000);
    EXPECT_EQ(merged.mid(0, 3000), first);
    EXPECT_EQ(merged.mid(3000), second);
}

// Condition-history lines: the date, then what tells them apart.
QByteArray conditionLine(int day, const char* conditions)
{
    return QByteArray("2026/12/") + QByteArray::number(day).rightJustified(2, '0') + " " + conditions;
}

// `count` condition lines of one day, numbered from `from`: lines no other copy has.
QList<QByteArray> conditionLines(int day, const char* tag, int from, int count)
{
    QList<QByteArray> l;
    for (int i = from; i < from + count; ++i)
        l << conditionLine(day, QByteArray(tag).append(QByteArray::number(i)).constData());
    return l;
}

// Both copies went on from a base the record keeps: every line each added since is kept, equal lines of
// two drills too, by their times; lines a copy dropped from its beginning (the condition history's 100)
// stay dropped. Without a base, or with one a copy does not begin with, the lines both hold stand once.
TEST(HistoryMerge, FromTheirBaseEveryLineEachCopyAddedIsKept)
{
    const QByteArray same = conditionLine(10, "same conditions"), a = conditionLine(11, "A"), b = conditionLine(11, "B"),
                     later = conditionLine(12, "B later"), newest = conditionLine(22, "A");
    const QList<QByteArray> base100 = conditionLines(1, "base", 0, 100);
    const QList<QByteArray> aThousands = conditionLines(20, "A", 0, 2100), bThousands = conditionLines(21, "B", 0, 2100);
    const QList<QByteArray> base = {conditionLine(1, "base")};
    struct Case {
        const char* name;
        std::optional<QList<QByteArray>> base;
        QList<QByteArray> first, second, merged;
        int keepAtMost = 0;
    } cases[] = {
        {"the same line added on both sides: two drills", base, base + lines({same}), base + lines({same}),
         base + lines({same, same})},
        {"the same line twice on one side, once on the other", base, base + lines({same, same}), base + lines({same}),
         base + lines({same, same, same})},
        {"one side only", base, base + lines({a}), base, base + lines({a})},
        {"interleaved by their times, the first copy's first on the same day", base, base + lines({a, later}),
         base + lines({b}), base + lines({a, b, later})},
        {"an empty base: the data folder had no file", QList<QByteArray>(), lines({same}), lines({same}), lines({same, same})},
        {"the data folder's copy merged since, an older line put among the base's: it stands there",
         base + lines({later}), base + lines({a, later, same}), base + lines({later, same}),
         base + lines({a, later, same, same})},
        {"the cap: each side dropped its oldest for its own lines", base100, base100.mid(1) + lines({same}),
         base100.mid(2) + lines({same, b}), base100.mid(3) + lines({same, same, b}), 100},
        {"the cap: a line the data folder dropped stays dropped", base100, base100.mid(2) + lines({same, b}), base100,
         base100.mid(2) + lines({same, b}), 100},
        {"the cap: every base line gone on one side", base100, base100.mid(1) + lines({newest}), conditionLines(21, "B", 0, 100),
         conditionLines(21, "B", 1, 99) + lines({newest}), 100},
        {"thousands of lines on each side", base, base + aThousands + lines({same}), base + bThousands + lines({same}),
         base + aThousands + lines({same}) + bThousands + lines({same})},
        {"no record: equal lines stand once", std::nullopt, base + lines({same}), base + lines({same}), base + lines({same})},
        {"a base line the second copy no longer has (edited by hand): as with no record", base + lines({later}),
         base + lines({later, same}), lines({later, same}), base + lines({later, same})},
        {"no record, thousands of lines on each side: each copy's own lines all stand", std::nullopt,
         base + aThousands + lines({same, same}), base + bThousands + lines({same}),
         base + aThousands + bThousands + lines({same, same})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QList<QByteArray> merged = mergeHistoryLines(c.first, c.second, conditionHistoryLineTime, c.keepAtMost, c.base);
        EXPECT_EQ(merged.size(), c.merged.size());
        EXPECT_EQ(merged, c.merged);
    }
}

// Without a base the lines both copies hold are matched as the longest run they share in order. Taking
// for each line of the first copy the first equal line of the second pairs only A here, and the second
// copy's own line, which stands before B and C there, would go after A.
TEST(HistoryMerge, TheLinesBothHoldAreMatchedAsTheLongestRunInOrder)
{
    const QByteArray a = studyLine("2026/12/1010:00", "A"), x = studyLine("2026/12/1010:30", "X"),
                     b = studyLine("2026/12/1011:00", "B"), c = studyLine("2026/12/1012:00", "C");
    EXPECT_EQ(mergeHistoryLines(lines({b, c, a}), lines({a, x, b, c}), studyHistoryLineTime), lines({x, b, c, a}));
}

TEST(HistoryMerge, LineTimesAreTakenByCharacters)
{
    // A specialist table's name in kana takes two bytes a character in the file.
    QByteArray line;
    ASSERT_TRUE(platform::encodeCp932(QStringLiteral("000     2専門用語表      2026/12/0109:002026/12/0110:3000000"), line));
    EXPECT_EQ(studyHistoryLineTime(line), "2026/12/0110:30");
    EXPECT_EQ(studyHistoryLineTime("short"), "");
    EXPECT_EQ(conditionHistoryLineTime("2026/12/0120...."), "2026/12/01");
}

}  // namespace
