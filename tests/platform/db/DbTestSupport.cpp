// Small word and sentence tables built straight on the engine, for the engine's own tests.
#include "DbTestSupport.h"

#include <gtest/gtest.h>

using namespace platform;

namespace dbtest {

// If the create fails, the test is failed with the engine's error code and nullptr is returned.
// Otherwise both tables are made and the headwords are added in input order.
std::shared_ptr<Database> makeWordDb(const QString& path, const QString& password, const QString& table,
                                     const QStringList& headwords)
{
    int err = 0;
    auto db = DbEngine::CreateDatabase(path, password, err);
    EXPECT_TRUE(db) << "create failed: " << err;
    if (!db)
        return nullptr;
    EXPECT_TRUE(DbEngine::executeSchema(*db, schema::createWordTable(table)));
    EXPECT_TRUE(DbEngine::executeSchema(*db, schema::createSentenceTable()));
    auto rs = db->OpenRecordset(table);
    // All the rows are added in one transaction and committed together. The recordset is closed
    // before the still-open database is returned.
    db->BeginTrans();
    for (const QString& w : headwords) {
        rs->AddNew();
        rs->setField(QStringLiteral("英語"), w);
        rs->setField(QStringLiteral("記憶"), QStringLiteral("0"));
        rs->Update();
    }
    db->CommitTrans();
    rs->Close();
    return db;
}

// The order is that of whatever index is set on rs. The recordset is left at EOF.
QStringList headwordsInOrder(Recordset& rs)
{
    QStringList out;
    rs.MoveFirst();
    while (!rs.EOF_()) {
        out << rs.text(QStringLiteral("英語"));
        rs.MoveNext();
    }
    return out;
}

}  // namespace dbtest
