// Table-type recordsets: index order, Seek, moves, Null against "", writes, Close and units of work.
#include "DbTestSupport.h"
#include "platform/ErrorState.h"
#include "platform/db/KeyOrder.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using namespace platform;

namespace {

// The same password creates t.db in make and reopens it for the second connection and the rollback
// test.
const QString kPw = QStringLiteral("pw-for-tests");
const QString E = QStringLiteral("英語");
// This control key, twenty 'z' followed by '2', must sort after every headword, as the tests below
// check.
const QString kConditionsKey = QString(20, QLatin1Char('z')) + QLatin1Char('2');

class RecordsetTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    std::shared_ptr<Database> db;
    std::shared_ptr<Recordset> rs;

    // Creates t.db with a JTDIC word table and the empty BDIC, opens JTDIC and selects the 英語
    // index. Each test calls it first.
    void make(const QStringList& words)
    {
        db = dbtest::makeWordDb(dir.filePath(QStringLiteral("t.db")), kPw, QStringLiteral("JTDIC"), words);
        rs = db->OpenRecordset(QStringLiteral("JTDIC"));
        ASSERT_TRUE(rs);
        ASSERT_TRUE(rs->setIndex(E));
    }
};

}  // namespace

// In the expected order, punctuation, digits, ～ and kana come before Latin letters. Case and
// trailing spaces are ignored, so Apple and "apple  " keep their insertion order. Accented forms
// follow plain ones, ﬁ sorts as fi, ß sorts as ss, and the control key comes last.
TEST_F(RecordsetTest, IndexOrderPutsControlKeysAfterEveryHeadword)
{
    // Inserted out of order on purpose; equal keys keep the order they were added in.
    make({kConditionsKey, QStringLiteral("zoo"), QStringLiteral("Apple"), QStringLiteral("apple  "),
          QStringLiteral("～ing"), QStringLiteral("123"), QStringLiteral("'em"), QStringLiteral("état"),
          QStringLiteral("Straße"), QStringLiteral("ﬁnal"), QStringLiteral("ねこ"), QStringLiteral("Zürich"),
          QStringLiteral("zz top"), QStringLiteral("banana"), QStringLiteral("ápple")});
    EXPECT_EQ(dbtest::headwordsInOrder(*rs),
              (QStringList{QStringLiteral("'em"), QStringLiteral("123"), QStringLiteral("～ing"),
                           QStringLiteral("ねこ"), QStringLiteral("Apple"), QStringLiteral("apple  "),
                           QStringLiteral("ápple"), QStringLiteral("banana"), QStringLiteral("état"),
                           QStringLiteral("ﬁnal"), QStringLiteral("Straße"), QStringLiteral("zoo"),
                           QStringLiteral("Zürich"), QStringLiteral("zz top"), kConditionsKey}));
}

TEST(KeyOrder, ControlKeysSortAfterEveryKindOfHeadword)
{
    const QStringList controls{QStringLiteral("zzzzz0"), QStringLiteral("zzzzz1"), QStringLiteral("zzzzz2"),
                               QStringLiteral("zzzzz5"), kConditionsKey, QStringLiteral("zzz")};
    const QStringList items{QStringLiteral("999999"), QStringLiteral("012345"), QStringLiteral("zzz top"),
                            QStringLiteral("ZZyzx"),  QStringLiteral("ζ"),      QStringLiteral("Ω"),
                            QStringLiteral("ｚｚ"),   QStringLiteral("～"),     QStringLiteral("漢字"),
                            QStringLiteral("ﬀ"),      QStringLiteral("ÿ"),      QStringLiteral("\U0001F600")};
    for (const QString& c : controls)
        for (const QString& i : items) {
            // "zzz top" begins with the control key "zzz" and sorts after it as a longer key, so
            // that pair is left out.
            if (c == QLatin1String("zzz") && i.startsWith(QLatin1String("zzz")))
                continue;
            // The QString comparison and the UTF-8 byte comparison must agree, including for
            // full-width, ligature, Greek, CJK and non-BMP items.
            EXPECT_GT(compareKeys(c, i), 0) << qPrintable(c) << " vs " << qPrintable(i);
            const QByteArray a = c.toUtf8(), b = i.toUtf8();
            EXPECT_GT(compareKeysUtf8(a.constData(), int(a.size()), b.constData(), int(b.size())), 0);
        }
    // Trailing spaces and case do not count, accents do, and a space sorts before letters, so "a
    // b" < "ab".
    EXPECT_EQ(compareKeys(QStringLiteral("Apple  "), QStringLiteral("aPPLE")), 0);
    EXPECT_NE(compareKeys(QStringLiteral("resume"), QStringLiteral("résumé")), 0);
    EXPECT_LT(compareKeys(QStringLiteral("a b"), QStringLiteral("ab")), 0);
}

TEST_F(RecordsetTest, SeekFindsByEveryComparison)
{
    make({QStringLiteral("apple"), QStringLiteral("Banana"), QStringLiteral("cherry"), QStringLiteral("date"),
          kConditionsKey});
    struct Case {
        const char* op;
        const char* key;
        const char* found;  // nullptr: NoMatch
    };
    // "=" ignores case and trailing spaces. "<=" "c" lands on the last key not after c, which is
    // Banana. ">=" "zzz" lands on the control key and "<=" "zzz" on date. The empty key matches
    // nothing.
    const Case cases[] = {
        {"=", "BANANA", "Banana"},     {"=", "banana   ", "Banana"}, {"=", "bananas", nullptr},
        {">=", "b", "Banana"},         {">=", "banana", "Banana"},   {">", "banana", "cherry"},
        {"<=", "c", "Banana"},         {"<=", "cherry", "cherry"},   {"<", "cherry", "Banana"},
        {"<", "apple", nullptr},       {">=", "zzzzzzzzzzzzzzzzzzzzzzz", nullptr},
        {">=", "zzz", "zzzzzzzzzzzzzzzzzzzz2"}, {"<=", "zzz", "date"}, {"=", "", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.op) + " " + c.key);
        rs->Seek(QString::fromLatin1(c.op), QString::fromLatin1(c.key));
        EXPECT_EQ(rs->NoMatch(), c.found == nullptr);
        if (c.found) {
            EXPECT_EQ(rs->text(E), QString::fromLatin1(c.found));
        }
    }
    // The look-up panel's step back from the first control row lands on the last headword.
    rs->Seek(QStringLiteral(">="), QStringLiteral("zzz"));
    rs->MovePrevious();
    EXPECT_EQ(rs->text(E), QStringLiteral("date"));
    // A failed ">=" leaves the recordset past its end, a failed "<" before its start.
    rs->Seek(QStringLiteral(">="), QStringLiteral("zzzzzzzzzzzzzzzzzzzzzzz"));
    // A failed ">=" leaves the recordset at EOF. MovePrevious from there goes to the last row,
    // which is the control key.
    EXPECT_TRUE(rs->EOF_());
    rs->MovePrevious();
    EXPECT_EQ(rs->text(E), kConditionsKey);
    rs->Seek(QStringLiteral("<"), QStringLiteral("apple"));
    EXPECT_TRUE(rs->BOF());
}

TEST_F(RecordsetTest, MovesAndBoundaries)
{
    make({QStringLiteral("a"), QStringLiteral("b")});
    EXPECT_EQ(rs->RecordCount(), 2);
    rs->MoveLast();
    EXPECT_EQ(rs->text(E), QStringLiteral("b"));
    rs->MoveNext();
    // Moving past the last row sets EOF only. BOF stays false.
    EXPECT_TRUE(rs->EOF_());
    EXPECT_FALSE(rs->BOF());
    Err::Clear();
    // At EOF, reading a field gives an invalid QVariant and sets NoCurrentRecord in Err. A further
    // MoveNext sets the same error.
    EXPECT_FALSE(rs->field(E).isValid());
    EXPECT_EQ(Err::Number(), dberr::NoCurrentRecord);
    Err::Clear();
    rs->MoveNext();
    EXPECT_EQ(Err::Number(), dberr::NoCurrentRecord);
    rs->MoveFirst();
    // MovePrevious from the first row sets BOF, and MoveNext from BOF comes back to the first row.
    rs->MovePrevious();
    EXPECT_TRUE(rs->BOF());
    rs->MoveNext();
    EXPECT_EQ(rs->text(E), QStringLiteral("a"));
    Err::Clear();
    rs->field(QStringLiteral("nonsense"));
    EXPECT_EQ(Err::Number(), dberr::ItemNotFound);

    // makeWordDb leaves BDIC empty, so the recordset starts with both BOF and EOF true, and any
    // Seek sets NoMatch.
    auto empty = db->OpenRecordset(QStringLiteral("BDIC"));
    ASSERT_TRUE(empty->setIndex(QStringLiteral("文番")));
    EXPECT_TRUE(empty->BOF());
    EXPECT_TRUE(empty->EOF_());
    empty->Seek(QStringLiteral("="), QStringLiteral("zzzzz1"));
    EXPECT_TRUE(empty->NoMatch());
}

TEST_F(RecordsetTest, NullStaysApartFromEmptyTextAndWritesAreStoredAtOnce)
{
    make({QStringLiteral("m")});
    ASSERT_TRUE(rs->AddNew());
    rs->setField(E, QStringLiteral("k"));
    // An empty string is stored as "", not as Null. "07" stays text with its leading zero.
    rs->setField(QStringLiteral("発同日コ"), QString(""));
    rs->setField(QStringLiteral("回数"), QStringLiteral("07"));
    ASSERT_TRUE(rs->Update());
    // After AddNew the recordset stays on the row it was on.
    EXPECT_EQ(rs->text(E), QStringLiteral("m"));

    // A second connection sees the row at once.
    int err = 0;
    // The row added through rs is read through a separate connection. makeWordDb's transaction is
    // already committed, so nothing is pending here.
    auto other = DbEngine::OpenDatabase(db->path(), kPw, err);
    ASSERT_TRUE(other);
    auto ors = other->OpenRecordset(QStringLiteral("JTDIC"));
    ors->setIndex(E);
    ors->Seek(QStringLiteral("="), QStringLiteral("k"));
    ASSERT_FALSE(ors->NoMatch());
    // The empty text comes back as a valid QVariant. 読上 was never set, so it is Null and gives an
    // invalid QVariant, while text() turns it into an empty QString.
    const QVariant empty = ors->field(QStringLiteral("発同日コ"));
    EXPECT_TRUE(empty.isValid());
    EXPECT_EQ(empty.toString(), QString());
    EXPECT_FALSE(ors->field(QStringLiteral("読上")).isValid());
    EXPECT_EQ(ors->text(QStringLiteral("読上")), QString());
    EXPECT_EQ(ors->text(QStringLiteral("回数")), QStringLiteral("07"));
    // The key is a parameter: quotes and SQL in it are only text.
    ors->AddNew();
    // This key is stored as plain text, quotes and SQL included. The order check at 687 finds it
    // intact.
    ors->setField(E, QStringLiteral("o'clock\"; DROP TABLE JTDIC; --"));
    ASSERT_TRUE(ors->Update());
    other->Close();

    // Edit, and a key change keeps the recordset on the edited row.
    rs->Seek(QStringLiteral("="), QStringLiteral("k"));
    // Changing the key to "zebra" moves the row in index order, and the recordset follows it
    // there. Writing QVariant() sets 記憶 to Null.
    ASSERT_TRUE(rs->Edit());
    rs->setField(E, QStringLiteral("zebra"));
    rs->setField(QStringLiteral("記憶"), QVariant());
    ASSERT_TRUE(rs->Update());
    EXPECT_EQ(rs->text(E), QStringLiteral("zebra"));
    EXPECT_FALSE(rs->field(QStringLiteral("記憶")).isValid());
    EXPECT_EQ(dbtest::headwordsInOrder(*rs),
              (QStringList{QStringLiteral("m"), QStringLiteral("o'clock\"; DROP TABLE JTDIC; --"),
                           QStringLiteral("zebra")}));

    Err::Clear();
    // No Edit or AddNew is pending, so Update fails with UpdateWithoutEdit.
    EXPECT_FALSE(rs->Update());
    EXPECT_EQ(Err::Number(), dberr::UpdateWithoutEdit);
    rs->MoveFirst();
    // Deleting "m" drops the count from 3 to 2. MoveNext then reaches the row that followed it.
    ASSERT_TRUE(rs->Delete());
    rs->MoveNext();
    EXPECT_EQ(rs->text(E), QStringLiteral("o'clock\"; DROP TABLE JTDIC; --"));
    EXPECT_EQ(rs->RecordCount(), 2);
}

TEST_F(RecordsetTest, ScanOverManyWindowsSeesWritesOfAnotherRecordset)
{
    QStringList words;
    // The zero padding makes text order match numeric order. The second recordset's w0600a
    // therefore falls between w0600 and w0601.
    for (int i = 0; i < 1000; ++i)
        words << QStringLiteral("w%1").arg(i, 4, 10, QLatin1Char('0'));
    make(words);
    auto second = db->OpenRecordset(QStringLiteral("JTDIC"));
    second->setIndex(E);
    second->Seek(QStringLiteral("="), QStringLiteral("w0600"));
    second->Edit();
    second->setField(QStringLiteral("記憶"), QStringLiteral("2"));
    second->Update();
    second->AddNew();
    second->setField(E, QStringLiteral("w0600a"));
    second->Update();

    rs->MoveFirst();
    int rows = 0, known = 0;
    QString previous;
    for (; !rs->EOF_(); rs->MoveNext(), ++rows) {
        const QString w = rs->text(E);
        // previous starts empty, so the first key must sort after the empty string, and every
        // later key strictly after the one before it.
        EXPECT_LT(compareKeys(previous, w), 0);
        previous = w;
        known += rs->text(QStringLiteral("記憶")) == QLatin1String("2");
    }
    // The scan sees the 1000 rows plus w0600a, and exactly one row carries the 記憶 "2" written
    // through the other recordset.
    EXPECT_EQ(rows, 1001);
    EXPECT_EQ(known, 1);
}

TEST_F(RecordsetTest, SeveralDatabasesAtOnceAndCloseEndsEveryRecordset)
{
    make({QStringLiteral("one")});
    int err = 0;
    auto db2 = dbtest::makeWordDb(dir.filePath(QStringLiteral("u.db")), kPw, QStringLiteral("STDIC"),
                                  {QStringLiteral("two")});
    auto rs2 = db2->OpenRecordset(QStringLiteral("STDIC"));
    rs2->setIndex(E);
    auto rsB = db->OpenRecordset(QStringLiteral("BDIC"));
    EXPECT_EQ(rs->text(E), QStringLiteral("one"));
    EXPECT_EQ(rs2->text(E), QStringLiteral("two"));

    // Closing db ends rs and rsB, which are both on it. rs2 is on db2 and keeps working.
    db->Close();
    EXPECT_FALSE(db->isOpen());
    EXPECT_FALSE(rs->isOpen());
    EXPECT_FALSE(rsB->isOpen());
    Err::Clear();
    EXPECT_FALSE(rs->field(E).isValid());
    EXPECT_EQ(Err::Number(), dberr::Closed);
    EXPECT_FALSE(rs->AddNew());
    EXPECT_EQ(rs2->text(E), QStringLiteral("two"));

    // Once closed the file can be copied as a whole and opened elsewhere.
    const QString copy = dir.filePath(QStringLiteral("copy.db"));
    ASSERT_TRUE(QFile::copy(db->path(), copy));
    // After Close neither a -journal nor a -wal file remains beside the database, so the plain
    // file copy is complete and opens with the same password.
    EXPECT_FALSE(QFile::exists(db->path() + QStringLiteral("-journal")));
    EXPECT_FALSE(QFile::exists(db->path() + QStringLiteral("-wal")));
    EXPECT_TRUE(DbEngine::OpenDatabase(copy, kPw, err));

    // Dropping a database without Close ends its recordsets too.
    db2.reset();
    EXPECT_FALSE(rs2->isOpen());
}

TEST_F(RecordsetTest, RollbackLeavesTheFileUnchanged)
{
    make({QStringLiteral("keep")});
    db->Close();
    QFile f(dir.filePath(QStringLiteral("t.db")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // These bytes are taken after Close. The final comparison shows that reopening, editing,
    // adding, rolling back and closing leave the file byte for byte the same.
    const QByteArray before = f.readAll();
    f.close();

    int err = 0;
    db = DbEngine::OpenDatabase(dir.filePath(QStringLiteral("t.db")), kPw, err);
    rs = db->OpenRecordset(QStringLiteral("JTDIC"));
    rs->setIndex(E);
    ASSERT_TRUE(db->BeginTrans());
    rs->Seek(QStringLiteral("="), QStringLiteral("keep"));
    rs->Edit();
    rs->setField(QStringLiteral("記憶"), QStringLiteral("2"));
    rs->Update();
    rs->AddNew();
    rs->setField(E, QStringLiteral("gone"));
    rs->Update();
    EXPECT_EQ(rs->RecordCount(), 2);
    // Rollback undoes both the edit and the added row: the count returns to 1 and 記憶 to "0". With
    // no transaction left, CommitTrans fails with NoTransaction.
    ASSERT_TRUE(db->Rollback());
    EXPECT_EQ(rs->RecordCount(), 1);
    rs->MoveFirst();
    EXPECT_EQ(rs->text(QStringLiteral("記憶")), QStringLiteral("0"));
    Err::Clear();
    EXPECT_FALSE(db->CommitTrans());
    EXPECT_EQ(Err::Number(), dberr::NoTransaction);
    db->Close();

    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
}

TEST_F(RecordsetTest, EqualAndNullKeysKeepInsertionOrderAcrossReadWindows)
{
    make({});
    db->BeginTrans();
    auto add = [&](const QVariant& key, int n) {
        rs->AddNew();
        rs->setField(E, key);
        rs->setField(QStringLiteral("読上"), QString::number(n));
        rs->Update();
    };
    int n = 0;
    for (int i = 0; i < 300; ++i) {
        // i % 3 == 0 gives 100 Null keys, and the rest give 200 "Same " keys. Each is followed by
        // an "afterNNN" row. 読上 holds the running counter n, which records insertion order.
        add(i % 3 == 0 ? QVariant() : QVariant(QStringLiteral("Same ")), n++);
        add(QStringLiteral("after%1").arg(i, 3, 10, QLatin1Char('0')), n++);
    }
    db->CommitTrans();

    QStringList nullRows, sameRows;
    rs->MoveFirst();
    for (; !rs->EOF_(); rs->MoveNext()) {
        const QVariant key = rs->field(E);
        if (!key.isValid())
            nullRows << rs->text(QStringLiteral("読上"));
        else if (key.toString() == QLatin1String("Same "))
            sameRows << rs->text(QStringLiteral("読上"));
    }
    ASSERT_EQ(nullRows.size(), 100);
    ASSERT_EQ(sameRows.size(), 200);
    for (int i = 1; i < 100; ++i)
        EXPECT_LT(nullRows[i - 1].toInt(), nullRows[i].toInt());
    for (int i = 1; i < 200; ++i)
        EXPECT_LT(sameRows[i - 1].toInt(), sameRows[i].toInt());

    // "same" matches "Same " despite case and the trailing space, and lands on the first of the
    // equal keys. The "after" keys sort before "Same ", so the 200 equal keys are contiguous and
    // 150 moves reach sameRows[150].
    rs->Seek(QStringLiteral("="), QStringLiteral("same"));
    EXPECT_EQ(rs->text(QStringLiteral("読上")), sameRows.front());
    // Starting a read in the middle of the equal keys still gives the right rows.
    for (int i = 0; i < 150; ++i)
        rs->MoveNext();
    EXPECT_EQ(rs->text(QStringLiteral("読上")), sameRows[150]);
    rs->MovePrevious();
    EXPECT_EQ(rs->text(QStringLiteral("読上")), sameRows[149]);
}
