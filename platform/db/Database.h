// The study-database engine: password-protected database files with table-type recordsets, an index,
// Seek and ordered moves, on SQLCipher loaded at run time.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

namespace platform {

// Error numbers of the database engine, as the screens test them.
namespace dberr {
inline constexpr int None = 0;
inline constexpr int FileNotFound = 3024;       // no such file
inline constexpr int NotADatabase = 3031;       // not a database, or a wrong password
inline constexpr int Damaged = 3049;            // the file is a database but damaged
inline constexpr int Locked = 3045;             // the file is in use (locked) or cannot be opened
inline constexpr int EngineUnavailable = 429;   // the engine library cannot be loaded
inline constexpr int NoCurrentRecord = 3021;    // BOF or EOF, or a deleted row
inline constexpr int UpdateWithoutEdit = 3020;  // Update without AddNew or Edit
inline constexpr int ItemNotFound = 3265;       // unknown field or index name
inline constexpr int NoSuchTable = 3078;        // table not in the database's table list
inline constexpr int WriteFailed = 3046;        // a write that the engine refused (disk, lock, ...)
inline constexpr int Closed = 3420;             // the database or recordset was closed
inline constexpr int NoCurrentIndex = 3019;     // Seek on a recordset without an index
inline constexpr int NoTransaction = 3034;      // CommitTrans or Rollback without BeginTrans
inline constexpr int AlreadyExists = 3204;      // CreateDatabase on a file that exists
}  // namespace dberr

class Recordset;
class DatabaseImpl;

// An open database. Several may be open at once. Every failing call records its error number in
// Err (ErrorState.h) and returns a failure value; nothing throws.
class Database {
public:
    ~Database();
    // Names of the tables in creation order, without the engine's own tables.
    QStringList TableNames() const;
    bool hasTable(const QString& name) const;
    // Table-type recordset on a table of TableNames(); positioned on the first row in the table's
    // natural order until Index is set. nullptr (with Err set) when the table is not listed.
    std::shared_ptr<Recordset> OpenRecordset(const QString& table);
    // One unit of work: rows written between BeginTrans and CommitTrans are stored together or not at all.
    bool BeginTrans();
    bool CommitTrans();
    bool Rollback();
    // Ends every recordset of this database and closes the file; afterwards the file is complete on disk.
    void Close();
    bool isOpen() const;
    QString path() const;
    // Reads every page and checks the tables and indexes against each other (the engine's quick check).
    // False, with Err 3049 (Damaged), when a page cannot be read or does not fit.
    bool QuickCheck();
    // A digest of every row of every table (SHA-256): equal for two files that hold the same rows,
    // whatever their encrypted pages look like. Empty, with Err set, when a table cannot be read.
    QByteArray ContentDigest();

private:
    friend class DbEngine;
    friend class Recordset;
    explicit Database(std::unique_ptr<DatabaseImpl> impl);
    std::unique_ptr<DatabaseImpl> d;
};

class RecordsetImpl;

// A table-type recordset. With an index set, rows run in index order: text compared without regard to
// letter case, trailing blanks not significant, equal keys in a stable order; every control-row key
// (made of "z") sorts after every study item's key.
class Recordset {
public:
    ~Recordset();
    // "英語" (word tables) or "文番" (BDIC): the index over the field of that name. Moves to the first row.
    bool setIndex(const QString& indexName);
    QString Index() const;
    // op is "=", ">=", ">", "<=" or "<"; on a match the row becomes current, else NoMatch() is true and
    // the current row is undefined (as after a failed Seek).
    void Seek(const QString& op, const QString& key);
    bool NoMatch() const;
    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrevious();
    bool BOF() const;
    bool EOF_() const;  // EOF is a macro of the C library
    // Field of the current row by name; a Null value is an invalid QVariant, distinct from "".
    QVariant field(const QString& name) const;
    // Text of a field, Null read as "".
    QString text(const QString& name) const;
    // Starts a new row (all fields Null) or an edit of the current row; setField changes the buffer.
    bool AddNew();
    bool Edit();
    bool setField(const QString& name, const QVariant& value);
    // Stores the buffer at once. After AddNew the current row stays where it was.
    bool Update();
    void CancelUpdate();
    bool Delete();
    void Close();
    bool isOpen() const;
    QString tableName() const;
    qint64 RecordCount() const;

private:
    friend class Database;
    explicit Recordset(std::unique_ptr<RecordsetImpl> impl);
    std::unique_ptr<RecordsetImpl> d;
};

// Opening database files. The engine library is loaded on first use: from the path recorded in the
// per-user settings ("engine/sqlcipher_library") when one is recorded, else by the system loader's name.
class DbEngine {
public:
    // Opens an existing file (never creates one). `password` empty: a plain open without a key.
    // On failure returns nullptr and sets errNo to one of dberr.
    static std::shared_ptr<Database> OpenDatabase(const QString& path, const QString& password, int& errNo);
    // Creates a new database file (only the demo-data builder and tests make databases).
    static std::shared_ptr<Database> CreateDatabase(const QString& path, const QString& password, int& errNo);
    // Runs a schema statement (CREATE TABLE/INDEX) on a database being built; not for the screens.
    static bool executeSchema(Database& db, const QString& sql);
    static bool engineAvailable();
    static QString engineLibraryPath();  // the library actually loaded, "" when none
    static void resetForTests();         // forget the loaded engine so the next open loads again
};

// Word tables and the sentence table as the delivered databases declare them.
namespace schema {
QString createWordTable(const QString& name);   // 英語, レベル, 記憶, 回数, 発同日コ, 読上 + index 英語
QString createSentenceTable();                 // BDIC: 文番, 記憶, 回数, 問正コ, 読上 + index 文番
}  // namespace schema

}  // namespace platform
