// Study databases for tests, made and read back through the database layer.
#include "support/StudyDbFixture.h"

#include "platform/Settings.h"
#include "platform/db/SqlCipherApi.h"
#include "study/database/StudyDb.h"

#include <gtest/gtest.h>

using namespace platform;

StudyDbFixture::StudyDbFixture()
{
    // This is the default path; create() with another file name replaces it.
    path_ = dir_.filePath(QStringLiteral("LexaDBtest.mdb"));
}

bool StudyDbFixture::create(const StudyDbContent& content, const QString& fileName)
{
    // An empty password means Lumora.ini did not load, so the test fails here instead of silently
    // making an unencrypted file through createWithPassword.
    const QString password = ProgramSettings::studyDbPassword();
    if (password.isEmpty()) {
        ADD_FAILURE() << "no study-database password: Lumora.ini is not beside the test program";
        return false;
    }
    return createWithPassword(content, password, fileName);
}

bool StudyDbFixture::createWithPassword(const StudyDbContent& content, const QString& password,
                                        const QString& fileName)
{
    // path_ is updated before creating, so path(), open() and the row readers follow the latest
    // file.
    path_ = dir_.filePath(fileName);
    int err = 0;
    auto db = DbEngine::CreateDatabase(path_, password, err);
    if (!db) {
        ADD_FAILURE() << "cannot create " << qPrintable(path_) << ": error " << err;
        return false;
    }
    // The && chain stops at the first failed table, and the rows are still added, but the result
    // reports the failure.
    bool ok = DbEngine::executeSchema(*db, schema::createWordTable(JTDIC))
              && DbEngine::executeSchema(*db, schema::createWordTable(STDIC))
              && DbEngine::executeSchema(*db, schema::createSentenceTable());
    for (const auto& [name, rows] : content.specialist)
        ok = ok && DbEngine::executeSchema(*db, schema::createWordTable(name));
    EXPECT_TRUE(ok) << "cannot create the tables";
    db->BeginTrans();
    addWordRows(*db, JTDIC, content.jtdic);
    addWordRows(*db, STDIC, content.stdic);
    addSentenceRows(*db, content.bdic);
    for (const auto& [name, rows] : content.specialist)
        addWordRows(*db, name, rows);
    // CommitTrans comes first in the expression so it runs even when ok is already false.
    ok = db->CommitTrans() && ok;
    // Closing here leaves open() and the row readers to use connections of their own.
    db->Close();
    return ok;
}

std::shared_ptr<Database> StudyDbFixture::open() const
{
    std::shared_ptr<Database> db;
    int err = 0;
    openPersonalDb(path_, db, err);
    EXPECT_TRUE(db) << "openPersonalDb failed with " << err;
    return db;
}

// Every field is written, so a default WordRow stores "01", "0", "00", an empty record and a Null
// read-aloud field; the ASSERT returns from this function early when the table does not open.
void addWordRows(Database& db, const QString& table, const std::vector<WordRow>& rows)
{
    auto rs = db.OpenRecordset(table);
    ASSERT_TRUE(rs) << "no table " << qPrintable(table);
    for (const WordRow& r : rows) {
        rs->AddNew();
        rs->setField(fld英語, r.headword);
        rs->setField(fldレベル, r.level);
        rs->setField(fld記憶, r.state);
        rs->setField(fld回数, r.count);
        rs->setField(fld発同日コ, r.record);
        rs->setField(fld読上, r.readAloud);
        EXPECT_TRUE(rs->Update()) << qPrintable(r.headword);
    }
}

void addSentenceRows(Database& db, const std::vector<SentenceRow>& rows)
{
    auto rs = db.OpenRecordset(BDIC);
    ASSERT_TRUE(rs);
    for (const SentenceRow& r : rows) {
        rs->AddNew();
        rs->setField(fld文番, r.number);
        rs->setField(fld記憶, r.state);
        rs->setField(fld回数, r.count);
        rs->setField(fld問正コ, r.record);
        rs->setField(fld読上, r.readAloud);
        EXPECT_TRUE(rs->Update()) << qPrintable(r.number);
    }
}

// Each call opens a fresh connection through open() and reads in 英語 index order, returning an
// empty vector when the database or the index cannot be opened.
std::vector<WordRow> StudyDbFixture::wordRows(const QString& table) const
{
    std::vector<WordRow> out;
    auto db = open();
    if (!db)
        return out;
    auto rs = db->OpenRecordset(table);
    if (!rs || !rs->setIndex(fld英語))
        return out;
    for (; !rs->EOF_(); rs->MoveNext())
        out.push_back({rs->text(fld英語), rs->field(fldレベル), rs->field(fld記憶), rs->field(fld回数),
                       rs->field(fld発同日コ), rs->field(fld読上)});
    return out;
}

std::vector<SentenceRow> StudyDbFixture::sentenceRows() const
{
    std::vector<SentenceRow> out;
    auto db = open();
    if (!db)
        return out;
    auto rs = db->OpenRecordset(BDIC);
    if (!rs || !rs->setIndex(fld文番))
        return out;
    for (; !rs->EOF_(); rs->MoveNext())
        out.push_back({rs->text(fld文番), rs->field(fld記憶), rs->field(fld回数), rs->field(fld問正コ),
                       rs->field(fld読上)});
    return out;
}

// Holds the loaded SQLCipher API and the raw handle of the second connection, apart from the
// database layer.
struct ExclusiveDbLock::Impl {
    std::shared_ptr<const sqlcipher::Api> api = sqlcipher::load(DbEngine::engineLibraryPath());
    sqlite3* db = nullptr;
};

// Opens a raw second connection, keys it with the password's UTF-8 bytes, and then BEGIN EXCLUSIVE
// takes the lock held for the object's lifetime.
ExclusiveDbLock::ExclusiveDbLock(const QString& path, const QString& password) : d(std::make_unique<Impl>())
{
    d->api->sqlite3_open_v2(path.toUtf8().constData(), &d->db, SQLITE_OPEN_READWRITE, nullptr);
    const QByteArray key = password.toUtf8();
    d->api->sqlite3_key(d->db, key.constData(), int(key.size()));
    EXPECT_EQ(d->api->sqlite3_exec(d->db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
}

ExclusiveDbLock::~ExclusiveDbLock()
{
    // ROLLBACK ends the exclusive transaction, releasing the lock before the connection closes.
    d->api->sqlite3_exec(d->db, "ROLLBACK", nullptr, nullptr, nullptr);
    d->api->sqlite3_close_v2(d->db);
}
