// The pending-lines record of a save and the lines a database keeps: read back whole, or not at all.
#include "study/saving/HistoryLines.h"

#include "study/database/StudyDb.h"

#include <gtest/gtest.h>

namespace {

TEST(HistoryLines, ARecordReadsBackOnlyWhole)
{
    const PendingLines pending{{QStringLiteral("000     2STDIC      2026/12/0109:002026/12/0110:0000000 レッスン"),
                                QStringLiteral("2026/12/011000 start")},
                               QString(64, QLatin1Char('a')), QStringLiteral("-")};
    const QString packed = packPendingLines(pending);
    const auto whole = unpackPendingLines(packed);
    ASSERT_TRUE(whole.has_value());
    EXPECT_EQ(whole->lines.history, pending.lines.history);
    EXPECT_EQ(whole->lines.condition, pending.lines.condition);
    EXPECT_EQ(whole->historyBefore, pending.historyBefore);
    EXPECT_EQ(whole->conditionBefore, pending.conditionBefore);

    // Cut at every character, one character more, and noise: nothing reads.
    for (qsizetype n = 0; n < packed.size(); ++n)
        EXPECT_FALSE(unpackPendingLines(packed.left(n)).has_value()) << n;
    EXPECT_FALSE(unpackPendingLines(packed + QLatin1Char('x')).has_value());
    for (const QString& noise : {QStringLiteral("x"), QStringLiteral("1 2 3 - -\nabcd"), QString(300, QChar(0xFFFD)),
                                 QStringLiteral("1 0 0 - -\n"), QStringLiteral("1 2 2 ? zz\nabcd")})
        EXPECT_FALSE(unpackPendingLines(noise).has_value()) << qPrintable(noise);
}

// A drill's kept lines read back whole or not at all; two databases' kept lines count a drill both hold
// once, and a drill held twice by one (two alike) as often as that one holds it.
TEST(HistoryLines, KeptLinesReadBackWholeAndCountADrillOfBothOnce)
{
    const HistoryLines drill{QStringLiteral("000     2STDIC      2026/12/0109:002026/12/0110:0000000 レッスン"),
                             QStringLiteral("2026/12/011000 start")};
    const QString packed = packKeptLines(drill);
    const auto whole = unpackKeptLines(packed);
    ASSERT_TRUE(whole.has_value());
    EXPECT_EQ(whole->history, drill.history);
    EXPECT_EQ(whole->condition, drill.condition);
    for (qsizetype n = 0; n < packed.size(); ++n)
        EXPECT_FALSE(unpackKeptLines(packed.left(n)).has_value()) << n;
    EXPECT_FALSE(unpackKeptLines(packed + QLatin1Char('x')).has_value());
    EXPECT_FALSE(unpackKeptLines(packPendingLines({drill, QStringLiteral("-"), QStringLiteral("-")})).has_value());

    // Drills by identity: one both databases hold counts once, two alike with identities of their own
    // twice.
    const HistoryLines a{QStringLiteral("a"), QStringLiteral("ac")}, b{QStringLiteral("b"), QStringLiteral("bc")};
    auto kept = [](const QList<HistoryLines>& drills, const QStringList& identities) {
        KeptLines k;
        k.read = true;
        k.drills = drills;
        k.identities = identities;
        for (const QString& identity : identities)
            k.keys << keptLinesRowPrefix + "20261201100000-1" + identity;
        return k;
    };
    auto histories = [](const QList<KeptDrill>& drills) {
        QStringList h;
        for (const KeptDrill& d : drills)
            h << QString::fromLatin1(d.history);
        return h;
    };
    EXPECT_EQ(histories(keptDrillsOf({kept({a, b}, {"1", "2"}), kept({a, b}, {"1", "3"})})), (QStringList{"a", "b", "b"}));
    EXPECT_EQ(histories(keptDrillsOf({kept({a, a}, {"1", "2"}), kept({a}, {"2"})})), (QStringList{"a", "a"}));
    EXPECT_NE(newDrillIdentity(), newDrillIdentity());
    EXPECT_EQ(newDrillIdentity().size(), 32);
}

}  // namespace
