// Word tables for the benchmarks.
#include "support/BenchData.h"

#include "study/database/StudyDb.h"

// Example: i = 1 takes stem 7919 % 16 = 15, "put off", and number 104729, giving "put off 104729";
// i = 0 gives "Apple 0". The multipliers scatter consecutive rows so they are not inserted in
// sorted order.
QString benchHeadword(long long i)
{
    static const char* stems[] = {"Apple", "book", "carry", "develop", "Earth", "follow", "give up", "hand",
                                  "idea", "just", "keep on", "look after", "make", "now", "open", "put off"};
    return QStringLiteral("%1 %2").arg(QString::fromLatin1(stems[(i * 7919) % 16])).arg((i * 104729) % 1000003);
}

void fillBenchWordTable(platform::Database& db, const QString& table, int rows,
                        const std::function<QString(long long)>& headword, const QString& practiceCount)
{
    auto rs = db.OpenRecordset(table);
    db.BeginTrans();
    // Every row and the closing conditions row go into one transaction, committed only at the end.
    for (int i = 0; i < rows; ++i) {
        rs->AddNew();
        rs->setField(fld英語, headword(i));
        // The level runs from "01" to "10": i = 0 gives "01" and i = 9 gives "10".
        rs->setField(fldレベル, QStringLiteral("%1").arg(i % 10 + 1, 2, 10, QLatin1Char('0')));
        rs->setField(fld記憶, QString::number(i % 3));
        rs->setField(fld回数, practiceCount);
        rs->setField(fld発同日コ, QStringLiteral("pron|syn1^syn2^|000意味その一^100意味その二^|comment %1").arg(i));
        rs->Update();
    }
    rs->AddNew();
    // The conditions row gets only its key; every other field is left unset.
    rs->setField(fld英語, conditionsRowKey);
    rs->Update();
    db.CommitTrans();
}
