// Every delivered demo item parses, packs back to its own text, and accepts its own answer.
#include "study/SharedTables.h"
#include "study/items/AnswerJudging.h"
#include "study/items/ItemRecords.h"
#include "tools/demo/DemoData.h"

#include <gtest/gtest.h>

TEST(DemoJudging, EveryItemParsesPacksBackAndAcceptsItsAnswer)
{
    // The shared tables must be filled before judging, because every judgment below is passed
    // sharedTables.contractionList.
    fillSharedTables();
    DemoDatabase db;
    QString error;
    ASSERT_TRUE(makeDemoDatabase(standardDemoContent(), db, error)) << error.toStdString();
    // All three flags false gives the plainest comparison, so an answer is accepted only if judged
    // judge::Exact.
    const CompareMode exact{false, false, false};

    for (const DemoWordTableRows& table : db.wordTables) {
        for (const DemoWordRow& row : table.rows) {
            CurrentItem item;
            QString answer;
            // "1" parses the record as a word item; the sentences at 530 use "B".
            parseItemRecordInto(item, row.record, row.english, QStringLiteral("1"), answer);
            // Packing the parsed item again must give back the stored record exactly, so parsing
            // loses nothing.
            EXPECT_EQ(packItemRecordText(item, QStringLiteral("1")), row.record) << row.english.toStdString();
            EXPECT_FALSE(item.jpMeaning[1].isEmpty()) << row.english.toStdString();
            item.curAnswer = answer;
            // The answer that parsing yields is typed back as the answer to part 1.
            EXPECT_EQ(judgeTypedAnswer(item, false, 1, answer, exact, sharedTables.contractionList), judge::Exact)
                << row.english.toStdString();
        }
    }
    for (const DemoSentenceRow& row : db.sentences) {
        CurrentItem item;
        QString unused;
        parseItemRecordInto(item, row.record, row.number, QStringLiteral("B"), unused);
        EXPECT_EQ(packItemRecordText(item, QStringLiteral("B")), row.record) << row.number.toStdString();
        ASSERT_FALSE(item.正[1].isEmpty()) << row.number.toStdString();
        // Parts are judged from 1 until maxParts or the first empty 正 part, whichever comes first.
        for (int part = 1; part <= CurrentItem::maxParts && !item.正[part].isEmpty(); ++part) {
            const QString answer = item.正[part];
            EXPECT_EQ(judgeTypedAnswer(item, true, part, answer, exact, sharedTables.contractionList),
                      judge::Exact)
                << row.number.toStdString() << " part " << part;
        }
    }
}
