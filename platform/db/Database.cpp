// The study-database engine on SQLCipher: opening files, table lists, table-type recordsets that
// keep their index order in memory and read rows in windows, and units of work.
#include "platform/db/Database.h"

#include "platform/ErrorState.h"
#include "platform/Settings.h"
#include "platform/db/DerivedKeys.h"
#include "platform/db/KeyOrder.h"
#include "platform/db/SqlCipherApi.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <string>
#include <vector>

namespace platform {

using sqlcipher::Api;

namespace {

// The library that is loaded when the setting below is empty.
constexpr const char* kSystemLibraryName = "libsqlcipher.so.0";
// Setting whose trimmed value, when non-empty, is loaded in place of the system library name.
constexpr const char* kLibrarySettingKey = "engine/sqlcipher_library";
// A locked file is retried for up to 200 ms before a call returns busy, which errorNumberOf turns
// into Locked.
constexpr int kBusyTimeoutMs = 200;
constexpr int kWindow = 1024;      // rows read at once while a scan runs on
constexpr int kListWindow = 256;   // rows read by rowid list (the engine takes at most 999 parameters)
constexpr int kFirstWindow = 8;    // rows read after a jump in natural order, doubled while moving on
// Passed to cache_size with a minus sign, which the engine reads as KiB: -16384 gives 16 MiB.
constexpr int kCacheKiB = 16384;   // decrypted pages kept in memory per connection

// The loaded API that every connection shares, and the reason the last load failed, reported by
// openOrCreate.
struct EngineState {
    std::shared_ptr<const Api> api;
    QString why;
};

EngineState& engineState()
{
    // Function-local static, made on first use. resetForTests overwrites it.
    static EngineState state;
    return state;
}

std::shared_ptr<const Api> engineApi()
{
    // A failed load is tried again on the next open, so that an engine installed meanwhile is found.
    EngineState& e = engineState();
    if (!e.api) {
        // The setting is read again on each load attempt, so a changed path takes effect on the
        // next open after a failure.
        const QString recorded = UserSettings::value(QString::fromLatin1(kLibrarySettingKey)).toString().trimmed();
        e.api = sqlcipher::load(recorded.isEmpty() ? QString::fromLatin1(kSystemLibraryName) : recorded, &e.why);
    }
    return e.api;
}

// Callback registered under kKeyCollation. It ignores its context pointer and passes the byte
// lengths to compareKeysUtf8. The in-memory order is kept with compareKeys, and fetchWindow's
// range reads rely on the two giving the same order.
int collateKeys(void*, int aLen, const void* a, int bLen, const void* b)
{
    return compareKeysUtf8(static_cast<const char*>(a), aLen, static_cast<const char*>(b), bLen);
}

QString quoted(const QString& identifier)
{
    // Embedded double quotes are doubled: a"b becomes "a""b".
    return QLatin1Char('"') + QString(identifier).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

int errorNumberOf(int rc)
{
    // Extended result codes are masked to their primary code: SQLITE_BUSY_SNAPSHOT (517) & 0xff is
    // 5, SQLITE_BUSY, and maps to Locked.
    switch (rc & 0xff) {
    case SQLITE_OK:
    case SQLITE_ROW:
    case SQLITE_DONE:
        return dberr::None;
    case SQLITE_NOTADB:
        return dberr::NotADatabase;
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT:
        return dberr::Damaged;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return dberr::Locked;
    default:
        // Any other code, unknown ones included, becomes WriteFailed.
        return dberr::WriteFailed;
    }
}

void raise(int number, const QString& text)
{
    Err::Raise(number, text);
}

void raiseNoCurrentRecord()
{
    raise(dberr::NoCurrentRecord, QStringLiteral("カレント レコードがありません。"));
}

void raiseClosed()
{
    raise(dberr::Closed, QStringLiteral("データベースは閉じられています。"));
}

// One field of a fetched row: numbers in place, text and blobs as bytes in the window's buffer.
struct Cell {
    int type = SQLITE_NULL;
    qint64 integer = 0;
    double real = 0;
    size_t offset = 0;
    size_t length = 0;
};

// A prepared statement; finalized with its owner.
class Stmt {
public:
    // Prepares at once. A failure is kept in rc_ and may leave stmt_ null, so callers check ok()
    // before they bind or step.
    Stmt(const Api& api, sqlite3* db, const QString& sql) : api_(api), db_(db)
    {
        const QByteArray utf8 = sql.toUtf8();
        rc_ = api_.sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &stmt_, nullptr);
    }
    ~Stmt()
    {
        if (stmt_)
            api_.sqlite3_finalize(stmt_);
    }
    Stmt(const Stmt&) = delete;
    Stmt& operator=(const Stmt&) = delete;

    bool ok() const { return stmt_ != nullptr && rc_ == SQLITE_OK; }
    int prepareCode() const { return rc_; }
    QString message() const { return QString::fromUtf8(api_.sqlite3_errmsg(db_)); }

    void bind(int i, const QVariant& v)
    {
        // A null QString binds as empty text, not NULL. Every other invalid or null variant binds
        // NULL: QString() stores '', QVariant() stores NULL.
        if (!v.isValid() || v.isNull()) {
            if (v.metaType().id() == QMetaType::QString) {
                api_.sqlite3_bind_text(stmt_, i, "", 0, SQLITE_STATIC);
                return;
            }
            api_.sqlite3_bind_null(stmt_, i);
            return;
        }
        switch (v.metaType().id()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::Short:
        case QMetaType::UShort:
        // Bool is stored as the integer 0 or 1.
        case QMetaType::Bool:
            api_.sqlite3_bind_int64(stmt_, i, v.toLongLong());
            return;
        case QMetaType::Double:
        case QMetaType::Float:
            api_.sqlite3_bind_double(stmt_, i, v.toDouble());
            return;
        case QMetaType::QByteArray: {
            const QByteArray b = v.toByteArray();
            // SQLITE_TRANSIENT makes the engine copy the bytes, since `b` goes away when bind
            // returns.
            api_.sqlite3_bind_blob(stmt_, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
            return;
        }
        default:
            // Any other type, dates for example, is stored as its toString() text.
            bindText(i, v.toString());
        }
    }
    void bindText(int i, const QString& s)
    {
        const QByteArray utf8 = s.toUtf8();
        // The non-null pointer for an empty array makes an empty string bind as '' rather than
        // NULL.
        api_.sqlite3_bind_text(stmt_, i, utf8.isEmpty() ? "" : utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    }
    void bindInt(int i, qint64 v) { api_.sqlite3_bind_int64(stmt_, i, v); }
    void bindNull(int i) { api_.sqlite3_bind_null(stmt_, i); }
    int step() { return api_.sqlite3_step(stmt_); }
    // Clearing the bindings as well lets a kept statement start again with every parameter NULL.
    // fetchWindow's rowid list relies on this.
    void reset()
    {
        api_.sqlite3_reset(stmt_);
        api_.sqlite3_clear_bindings(stmt_);
    }
    qint64 int64(int i) const { return api_.sqlite3_column_int64(stmt_, i); }
    int columns() const { return api_.sqlite3_column_count(stmt_); }
    bool isNull(int i) const { return api_.sqlite3_column_type(stmt_, i) == SQLITE_NULL; }
    QString text(int i) const
    {
        const auto* p = reinterpret_cast<const char*>(api_.sqlite3_column_text(stmt_, i));
        return QString::fromUtf8(p, api_.sqlite3_column_bytes(stmt_, i));
    }
    // The text or blob bytes are appended to `buf`, and the cell keeps their offset and length.
    // Numbers stay in the cell itself.
    void rawCell(int i, Cell& cell, std::string& buf) const
    {
        cell.type = api_.sqlite3_column_type(stmt_, i);
        if (cell.type == SQLITE_INTEGER) {
            cell.integer = api_.sqlite3_column_int64(stmt_, i);
        } else if (cell.type == SQLITE_FLOAT) {
            cell.real = api_.sqlite3_column_double(stmt_, i);
        } else if (cell.type != SQLITE_NULL) {
            const char* p = cell.type == SQLITE_BLOB ? static_cast<const char*>(api_.sqlite3_column_blob(stmt_, i))
                                                     : reinterpret_cast<const char*>(api_.sqlite3_column_text(stmt_, i));
            cell.length = size_t(api_.sqlite3_column_bytes(stmt_, i));
            cell.offset = buf.size();
            // A zero-length blob may come back as a null pointer; an empty string with length 0 is
            // appended instead.
            buf.append(p ? p : "", cell.length);
        }
    }
    QVariant value(int i) const
    {
        switch (api_.sqlite3_column_type(stmt_, i)) {
        case SQLITE_NULL:
            return {};
        case SQLITE_INTEGER:
            return QVariant(qlonglong(api_.sqlite3_column_int64(stmt_, i)));
        case SQLITE_FLOAT:
            return QVariant(api_.sqlite3_column_double(stmt_, i));
        case SQLITE_BLOB: {
            const auto* p = static_cast<const char*>(api_.sqlite3_column_blob(stmt_, i));
            return QVariant(QByteArray(p, api_.sqlite3_column_bytes(stmt_, i)));
        }
        default:
            return QVariant(text(i));
        }
    }

private:
    const Api& api_;
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
    int rc_ = SQLITE_MISUSE;
};

}  // namespace

// Connection state shared by a Database and the recordsets it opened. The recordsets are held as
// raw pointers, and close() detaches every one before the connection goes.
class DatabaseImpl {
public:
    std::shared_ptr<const Api> api;
    sqlite3* db = nullptr;
    QString path;
    QStringList tables;
    std::vector<RecordsetImpl*> recordsets;
    // Own writes per lower-case table name. `epoch` counts whole-database events (another
    // connection's commit, Rollback, schema changes), and generation() adds the two, so either
    // kind makes a recordset rebuild its order.
    QHash<QString, quint64> tableGeneration;
    quint64 epoch = 0;
    int transDepth = 0;
    std::unique_ptr<Stmt> dataVersionStmt;
    std::unique_ptr<Stmt> beginStmt, commitStmt;
    // -1 until the first read, so the first data_version seen sets the baseline without raising
    // `epoch`.
    qint64 lastDataVersion = -1;

    // Several reads under one shared lock: the change check, the index and the first rows agree, and
    // the lock is taken once.
    bool beginRead()
    {
        // Only in autocommit mode. Inside a BeginTrans unit it returns false, the reads run in
        // that transaction, and the ReadUnit ends nothing.
        if (!api->sqlite3_get_autocommit(db))
            return false;
        if (!beginStmt)
            beginStmt = std::make_unique<Stmt>(*api, db, QStringLiteral("BEGIN"));
        // The BEGIN statement is kept and reset for reuse. If preparing or stepping fails,
        // `started` is false and no COMMIT follows.
        const bool started = beginStmt->ok() && beginStmt->step() == SQLITE_DONE;
        if (beginStmt->ok())
            beginStmt->reset();
        return started;
    }
    void endRead()
    {
        if (!commitStmt)
            commitStmt = std::make_unique<Stmt>(*api, db, QStringLiteral("COMMIT"));
        if (commitStmt->ok()) {
            commitStmt->step();
            commitStmt->reset();
        }
    }

    ~DatabaseImpl() { close(); }

    // sqlite3_exec runs every statement in the text, so the semicolon-joined schema strings below
    // run through here in one call.
    bool exec(const QString& sql, int* errNo = nullptr)
    {
        const QByteArray utf8 = sql.toUtf8();
        char* msg = nullptr;
        const int rc = api->sqlite3_exec(db, utf8.constData(), nullptr, nullptr, &msg);
        if (rc == SQLITE_OK)
            return true;
        const int number = errorNumberOf(rc);
        if (errNo)
            *errNo = number;
        raise(number, QString::fromUtf8(msg ? msg : "database error"));
        return false;
    }

    // Tables in creation order (sqlite_master rowid), skipping the engine's own sqlite_ tables.
    // The escape makes the underscore literal, since in LIKE it matches any character.
    void readTableNames()
    {
        tables.clear();
        Stmt s(*api, db,
               QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' "
                              "ESCAPE '\\' ORDER BY rowid"));
        while (s.ok() && s.step() == SQLITE_ROW)
            tables << s.text(0);
    }

    // Returns the name as stored, matched without regard to case. The empty result means "not
    // listed" to every caller.
    QString listedTable(const QString& name) const
    {
        for (const QString& t : tables)
            if (t.compare(name, Qt::CaseInsensitive) == 0)
                return t;
        return {};
    }

    // Callers pass the table name in lower case (RecordsetImpl::tableKey).
    quint64 generation(const QString& tableKey) const { return epoch + tableGeneration.value(tableKey); }
    // Raises the table's count of own writes, so every recordset on that table sees a new
    // generation.
    void bump(const QString& tableKey) { ++tableGeneration[tableKey]; }

    // Picks up what other connections committed since we last looked.
    void noticeOtherWriters()
    {
        if (!dataVersionStmt)
            dataVersionStmt = std::make_unique<Stmt>(*api, db, QStringLiteral("PRAGMA data_version"));
        if (!dataVersionStmt->ok())
            return;
        qint64 v = lastDataVersion;
        if (dataVersionStmt->step() == SQLITE_ROW)
            v = dataVersionStmt->int64(0);
        dataVersionStmt->reset();
        if (v != lastDataVersion) {
            if (lastDataVersion >= 0)
                ++epoch;
            lastDataVersion = v;
        }
    }

    void close();
};

// Wraps one read step in beginRead/endRead. The COMMIT runs only when this unit started the
// transaction and the connection is still open.
class ReadUnit {
public:
    explicit ReadUnit(DatabaseImpl* owner) : owner_(owner), started_(owner && owner->db && owner->beginRead()) {}
    ~ReadUnit()
    {
        if (started_ && owner_->db)
            owner_->endRead();
    }
    ReadUnit(const ReadUnit&) = delete;
    ReadUnit& operator=(const ReadUnit&) = delete;

private:
    DatabaseImpl* owner_;
    bool started_;
};

// Table-type recordset. `order` holds every row's rowid (and index key) sorted by key, then rowid,
// or by rowid alone. `pos` indexes it, with -1 before the first row and count() past the last, and
// field data is read lazily into a window of rows.
class RecordsetImpl {
public:
    struct Entry {
        qint64 rowid;
        bool null;
        QString key;
    };
    // Adding and Editing mean `buffer` holds the unsaved row. field() then reads from it, and
    // Update writes it.
    enum class Mode { None, Adding, Editing };

    DatabaseImpl* owner = nullptr;
    QString table;
    QString tableKey;  // lower case, for the write generations
    QStringList columns;
    QString indexName;
    int keyColumn = -1;

    std::vector<Entry> order;
    bool orderBuilt = false;
    quint64 seenGeneration = 0;
    qint64 pos = 0;
    // After Delete, `pos` already names the row that moved up. hasCurrent() stays false until the
    // next move clears the flag.
    bool currentDeleted = false;
    bool noMatch = false;

    // -1 means no window is loaded.
    qint64 windowStart = -1;
    qint64 windowSize = 0;
    int nextWindow = kFirstWindow;
    std::vector<Cell> cells;
    // One flag per window row: a row another connection has deleted is not found and stays 0.
    std::vector<char> present;
    std::string buf;
    std::unique_ptr<Stmt> windowStmt;  // rows by rowid list, for windows that start on a Null key
    std::unique_ptr<Stmt> rangeStmt;   // rows in index (or natural) order from a key on
    std::unique_ptr<Stmt> rowStmt;     // the one row a jump lands on, by its rowid

    Mode mode = Mode::None;
    // `buffer` holds a value per column in table order. `touched` marks which of them setField
    // set; Update writes only those.
    std::vector<QVariant> buffer;
    std::vector<bool> touched;
    qint64 editRowid = 0;

    ~RecordsetImpl() { detach(); }

    // Finalizes the statements here, which is why DatabaseImpl::close detaches every recordset
    // before closing the connection. The owner's list is pruned so close never touches a destroyed
    // recordset.
    void detach()
    {
        windowStmt.reset();
        rangeStmt.reset();
        rowStmt.reset();
        if (owner) {
            auto& list = owner->recordsets;
            list.erase(std::remove(list.begin(), list.end(), this), list.end());
            owner = nullptr;
        }
    }

    // Raises Closed when the recordset is detached or its database was closed.
    bool alive() const
    {
        if (owner && owner->db)
            return true;
        raise(dberr::Closed, QStringLiteral("レコードセットは閉じられています。"));
        return false;
    }

    int columnIndex(const QString& name) const
    {
        // An exact match wins, then the first column that matches without regard to case. -1 when
        // none does.
        int i = int(columns.indexOf(name));
        if (i < 0)
            for (int c = 0; c < columns.size(); ++c)
                if (columns[c].compare(name, Qt::CaseInsensitive) == 0)
                    return c;
        return i;
    }

    qint64 count() const { return qint64(order.size()); }
    bool hasCurrent() const { return !currentDeleted && pos >= 0 && pos < count(); }
    qint64 currentRowid() const { return hasCurrent() ? order[size_t(pos)].rowid : 0; }

    // Null sorts before every non-null key, and two Nulls are equal: (null, "a") gives -1, (null,
    // null) gives 0.
    static int compareEntryKey(const Entry& e, bool null, const QString& key)
    {
        if (e.null || null)
            return e.null == null ? 0 : (e.null ? -1 : 1);
        return compareKeys(e.key, key);
    }
    static bool entryLess(const Entry& a, const Entry& b)
    {
        const int c = compareEntryKey(a, b.null, b.key);
        // Ties are broken by rowid, as the SQL ORDER BY key, rowid does.
        return c != 0 ? c < 0 : a.rowid < b.rowid;
    }

    void buildOrder()
    {
        // The current row's rowid is remembered so the rebuilt order can put `pos` back on it.
        // Otherwise the old index is kept and clamped.
        const qint64 keepRowid = hasCurrent() ? order[size_t(pos)].rowid : 0;
        const bool hadCurrent = hasCurrent();
        order.clear();
        const QString sql = keyColumn < 0
            ? QStringLiteral("SELECT rowid FROM %1 ORDER BY rowid").arg(quoted(table))
            : QStringLiteral("SELECT rowid, %2 FROM %1 ORDER BY %2 COLLATE %3, rowid")
                  .arg(quoted(table), quoted(columns[keyColumn]), QLatin1String(kKeyCollation));
        Stmt s(*owner->api, owner->db, sql);
        int rc = s.prepareCode();
        if (s.ok()) {
            while ((rc = s.step()) == SQLITE_ROW) {
                if (keyColumn < 0)
                    order.push_back({s.int64(0), false, {}});
                else if (s.isNull(1))
                    order.push_back({s.int64(0), true, {}});
                else
                    order.push_back({s.int64(0), false, s.text(1)});
            }
        }
        // Any step or prepare error raises, but what was read so far is kept as the order and
        // counted as built.
        if (rc != SQLITE_DONE)
            raise(errorNumberOf(rc), s.message());
        orderBuilt = true;
        seenGeneration = owner->generation(tableKey);
        windowStart = -1;
        if (hadCurrent) {
            auto it = std::find_if(order.begin(), order.end(), [&](const Entry& e) { return e.rowid == keepRowid; });
            if (it != order.end())
                pos = it - order.begin();
        }
        // Keeps `pos` within -1..count(): pos 10 in a table cut to 4 rows becomes 4, past the end.
        pos = std::clamp<qint64>(pos, -1, count());
    }

    // Cheap check on every move; `otherWriters` also asks the engine whether another connection wrote.
    void ensureFresh(bool otherWriters)
    {
        // Asks the engine only when told to. Rebuilds only when the order was never built or the
        // generation moved.
        if (otherWriters)
            owner->noticeOtherWriters();
        if (!orderBuilt || seenGeneration != owner->generation(tableKey))
            buildOrder();
    }

    // Index of position p in the window, fetching the window when needed; -1 when the row is gone.
    int windowRow(qint64 p)
    {
        // A fetch is made only when p lies outside the loaded window.
        if (windowStart < 0 || p < windowStart || p >= windowStart + windowSize)
            fetchWindow(p);
        const qint64 i = p - windowStart;
        // -1 when the fetch failed, which leaves windowStart at -1, or when the row was not found.
        if (windowStart < 0 || i < 0 || i >= windowSize || !present[size_t(i)])
            return -1;
        return int(i);
    }

    QVariant cellValue(int windowRowIndex, int column) const
    {
        // Cells are stored row by row: row r, column c is at r × width + c.
        const Cell& c = cells[size_t(windowRowIndex) * size_t(columns.size()) + size_t(column)];
        switch (c.type) {
        case SQLITE_NULL:
            return {};
        case SQLITE_INTEGER:
            return QVariant(qlonglong(c.integer));
        case SQLITE_FLOAT:
            return QVariant(c.real);
        case SQLITE_BLOB:
            return QVariant(QByteArray(buf.data() + c.offset, qsizetype(c.length)));
        default:
            return QVariant(QString::fromUtf8(buf.data() + c.offset, qsizetype(c.length)));
        }
    }

    std::vector<QVariant> rowValues(int windowRowIndex) const
    {
        std::vector<QVariant> out;
        out.reserve(size_t(columns.size()));
        for (int c = 0; c < columns.size(); ++c)
            out.push_back(cellValue(windowRowIndex, c));
        return out;
    }

    // Rows are kept as the engine's bytes and turned into values only when a field is read.
    void fetchWindow(qint64 p)
    {
        // A read that starts right after the current window doubles the size, up to kWindow. In
        // natural order this gives 8, 16, 32 … 1024; after a jump in index order, 1, 2, 4 … 1024.
        const bool sequential = windowStart >= 0 && p == windowStart + windowSize;
        nextWindow = sequential ? std::min(nextWindow * 2, kWindow) : kFirstWindow;
        windowStart = -1;
        windowSize = 0;
        buf.clear();
        // A jump in index order (Seek, MoveFirst, MoveLast) reads just the row it lands on, by its rowid,
        // so the engine walks no index with the key collation; a scan that moves on from there reads
        // ahead in windows that double up to kWindow rows.
        const bool jump = !sequential && keyColumn >= 0;
        if (jump)
            nextWindow = 1;
        // A range read needs a key to compare, and a Null key never satisfies ">=". Windows
        // starting on a Null key are therefore read by rowid list instead.
        const bool byRange = !jump && (keyColumn < 0 || !order[size_t(p)].null);
        // List reads are capped at kListWindow, the number of markers in windowStmt. Markers left
        // unbound stay NULL after reset and match no row.
        const qint64 end = std::min<qint64>(p + (byRange ? nextWindow : std::min(nextWindow, kListWindow)), count());
        const int n = int(end - p);
        // Maps each rowid to its slot in the window. Answer rows are placed by rowid, and rows
        // outside the window, such as the skipped equal keys, are dropped.
        QHash<qint64, int> slot;
        slot.reserve(n);
        for (qint64 i = p; i < end; ++i)
            slot.insert(order[size_t(i)].rowid, int(i - p));
        auto columnList = [this] {
            QStringList cols;
            for (const QString& c : columns)
                cols << quoted(c);
            return cols.join(QLatin1Char(','));
        };
        Stmt* st;
        if (byRange) {
            if (!rangeStmt) {
                const QString sql = keyColumn < 0
                    ? QStringLiteral("SELECT rowid, %1 FROM %2 WHERE rowid >= ?1 ORDER BY rowid LIMIT ?2")
                          .arg(columnList(), quoted(table))
                    : QStringLiteral("SELECT rowid, %1 FROM %2 WHERE %3 COLLATE %4 >= ?1 ORDER BY %3 COLLATE %4, rowid "
                                     "LIMIT ?2")
                          .arg(columnList(), quoted(table), quoted(columns[keyColumn]),
                               QLatin1String(kKeyCollation));
                rangeStmt = std::make_unique<Stmt>(*owner->api, owner->db, sql);
            }
            st = rangeStmt.get();
            // Rows with the same key before p come first in the engine's answer and are skipped.
            qint64 before = 0;
            // Counts the earlier entries with the same key, which the engine returns first, so the
            // LIMIT is raised by that many. Keys [a,b,b,b,c] with p = 3 give before = 2 and a
            // limit of n + 2.
            if (keyColumn >= 0)
                while (p - before - 1 >= 0
                       && compareEntryKey(order[size_t(p - before - 1)], false, order[size_t(p)].key) == 0)
                    ++before;
            if (st->ok()) {
                if (keyColumn < 0)
                    st->bindInt(1, order[size_t(p)].rowid);
                else
                    st->bindText(1, order[size_t(p)].key);
                st->bindInt(2, n + before);
            }
        } else if (jump) {
            if (!rowStmt)
                rowStmt = std::make_unique<Stmt>(
                    *owner->api, owner->db,
                    QStringLiteral("SELECT rowid, %1 FROM %2 WHERE rowid = ?1").arg(columnList(), quoted(table)));
            st = rowStmt.get();
            if (st->ok())
                st->bindInt(1, order[size_t(p)].rowid);
        } else {
            if (!windowStmt) {
                QStringList marks;
                // The 256 numbered markers are built once with the statement and reused for every
                // list read.
                for (int i = 1; i <= kListWindow; ++i)
                    marks << QStringLiteral("?%1").arg(i);
                windowStmt = std::make_unique<Stmt>(
                    *owner->api, owner->db,
                    QStringLiteral("SELECT rowid, %1 FROM %2 WHERE rowid IN (%3)")
                        .arg(columnList(), quoted(table), marks.join(QLatin1Char(','))));
            }
            st = windowStmt.get();
            if (st->ok())
                for (qint64 i = p; i < end; ++i)
                    st->bindInt(int(i - p) + 1, order[size_t(i)].rowid);
        }
        // The window stays unset, so windowRow reports -1 for the row.
        if (!st->ok()) {
            raise(errorNumberOf(st->prepareCode()), st->message());
            return;
        }
        const size_t width = size_t(columns.size());
        // Every slot starts as NULL and not present, so rows the engine does not return read as
        // missing.
        cells.assign(size_t(n) * width, Cell{});
        buf.reserve(size_t(n) * 128);
        present.assign(size_t(n), 0);
        int rc;
        while ((rc = st->step()) == SQLITE_ROW) {
            const int r = slot.value(st->int64(0), -1);
            if (r < 0)
                continue;
            present[size_t(r)] = 1;
            for (size_t c = 0; c < width; ++c)
                st->rawCell(int(c) + 1, cells[size_t(r) * width + c], buf);
        }
        if (rc != SQLITE_DONE)
            raise(errorNumberOf(rc), st->message());
        // Resetting lets the kept statement be reused and ends its read.
        st->reset();
        windowStart = p;
        windowSize = n;
    }

    // The next read fetches again, and since windowStart is -1 it is not counted as sequential:
    // the size restarts.
    void dropWindow() { windowStart = -1; }

    // lowerBound is the first entry not less than the key, upperBound the first greater, both by
    // binary search on the sorted order. Keys [a,b,b,c] with b give 1 and 3.
    qint64 lowerBound(bool null, const QString& key) const
    {
        auto it = std::partition_point(order.begin(), order.end(),
                                       [&](const Entry& e) { return compareEntryKey(e, null, key) < 0; });
        return it - order.begin();
    }
    qint64 upperBound(bool null, const QString& key) const
    {
        auto it = std::partition_point(order.begin(), order.end(),
                                       [&](const Entry& e) { return compareEntryKey(e, null, key) <= 0; });
        return it - order.begin();
    }

    void insertEntry(const Entry& e)
    {
        // Placed by key, then rowid. `pos` moves with an insert at or before it so it stays on the
        // same row: pos 2 with an insert at 1 becomes 3.
        auto it = std::upper_bound(order.begin(), order.end(), e, entryLess);
        const qint64 at = it - order.begin();
        order.insert(it, e);
        if (pos >= at)
            ++pos;
    }

    // Takes the new generation as already seen, so this recordset keeps its in-step order while
    // the others on the table rebuild.
    void afterOwnWrite()
    {
        owner->bump(tableKey);
        seenGeneration = owner->generation(tableKey);
    }
};

// Iterates a copy, because detach() removes each recordset from the list. An open unit is rolled
// back before the connection is closed.
void DatabaseImpl::close()
{
    for (RecordsetImpl* r : std::vector<RecordsetImpl*>(recordsets))
        r->detach();
    recordsets.clear();
    dataVersionStmt.reset();
    beginStmt.reset();
    commitStmt.reset();
    if (db) {
        if (transDepth > 0)
            api->sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        transDepth = 0;
        api->sqlite3_close_v2(db);
        db = nullptr;
    }
}

// ---- Database

Database::Database(std::unique_ptr<DatabaseImpl> impl) : d(std::move(impl)) {}
Database::~Database() = default;

QStringList Database::TableNames() const
{
    // An empty list once the database is closed.
    return d->db ? d->tables : QStringList();
}

bool Database::hasTable(const QString& name) const
{
    return d->db && !d->listedTable(name).isEmpty();
}

// The columns come from table_info in declared order. The new recordset has no index (rowid
// order), and its order is read on the first move.
std::shared_ptr<Recordset> Database::OpenRecordset(const QString& table)
{
    if (!d->db) {
        raiseClosed();
        return nullptr;
    }
    const QString name = d->listedTable(table);
    if (name.isEmpty()) {
        raise(dberr::NoSuchTable, QStringLiteral("テーブル '%1' が見つかりません。").arg(table));
        return nullptr;
    }
    auto impl = std::make_unique<RecordsetImpl>();
    // Uses the name as stored, found by listedTable.
    Stmt info(*d->api, d->db, QStringLiteral("PRAGMA table_info(%1)").arg(quoted(name)));
    int rc = info.prepareCode();
    if (info.ok())
        while ((rc = info.step()) == SQLITE_ROW)
            impl->columns << info.text(1);
    if (rc != SQLITE_DONE) {
        raise(errorNumberOf(rc), info.message());
        return nullptr;
    }
    impl->owner = d.get();
    impl->table = name;
    impl->tableKey = name.toLower();
    // Registered so close() can detach the recordset.
    d->recordsets.push_back(impl.get());
    return std::shared_ptr<Recordset>(new Recordset(std::move(impl)));
}

// Nested units are savepoints numbered by depth: the first call runs BEGIN, the second opens
// savepoint 1, the third savepoint 2.
bool Database::BeginTrans()
{
    if (!d->db) {
        raiseClosed();
        return false;
    }
    // The outermost unit is a real transaction, so that Rollback leaves the file untouched.
    const QString sql = d->transDepth == 0 ? QStringLiteral("BEGIN")
                                           : QStringLiteral("SAVEPOINT lumora_unit%1").arg(d->transDepth);
    if (!d->exec(sql))
        return false;
    ++d->transDepth;
    return true;
}

// The innermost open unit, or -1 (with Err set) when there is none.
static int innermostUnit(const DatabaseImpl& d)
{
    // Closed when the connection is gone, NoTransaction when it is open with no unit.
    if (!d.db || d.transDepth == 0) {
        raise(d.db ? dberr::NoTransaction : dberr::Closed, QStringLiteral("トランザクションが開始されていません。"));
        return -1;
    }
    return d.transDepth - 1;
}

bool Database::CommitTrans()
{
    const int unit = innermostUnit(*d);
    if (unit < 0)
        return false;
    // Unit 0 commits the transaction; unit k releases savepoint k. The depth drops only when that
    // succeeds.
    if (!d->exec(unit == 0 ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE lumora_unit%1").arg(unit)))
        return false;
    --d->transDepth;
    return true;
}

bool Database::Rollback()
{
    const int unit = innermostUnit(*d);
    if (unit < 0)
        return false;
    // ROLLBACK TO leaves the savepoint open, so it is then released. The depth drops and `epoch`
    // rises whatever the result, and every recordset rebuilds from the rolled-back content.
    const bool ok = unit == 0 ? d->exec(QStringLiteral("ROLLBACK"))
                              : d->exec(QStringLiteral("ROLLBACK TO lumora_unit%1").arg(unit))
                                    && d->exec(QStringLiteral("RELEASE lumora_unit%1").arg(unit));
    --d->transDepth;
    ++d->epoch;
    return ok;
}

void Database::Close()
{
    d->close();
}

bool Database::isOpen() const
{
    return d->db != nullptr;
}

QString Database::path() const
{
    return d->path;
}

bool Database::QuickCheck()
{
    if (!d->db) {
        raiseClosed();
        return false;
    }
    // quick_check(1) stops at the first problem it finds and returns the single row "ok" when
    // there is none.
    Stmt check(*d->api, d->db, QStringLiteral("PRAGMA quick_check(1)"));
    int rc = check.ok() ? check.step() : check.prepareCode();
    if (rc == SQLITE_ROW && check.text(0) == QLatin1String("ok"))
        return true;
    // A page the engine cannot decrypt or parse ends the check with an error instead of a row.
    const QString why = rc == SQLITE_ROW ? check.text(0) : check.message();
    raise(dberr::Damaged, QStringLiteral("'%1' は壊れています: %2").arg(d->path, why));
    return false;
}

QByteArray Database::ContentDigest()
{
    if (!d->db) {
        raiseClosed();
        return {};
    }
    // SHA-256 over the tables in list order: each name followed by a NUL byte, then every row in
    // rowid order with the rowid as its first column.
    QCryptographicHash hash(QCryptographicHash::Sha256);
    std::string buf;
    for (const QString& table : d->tables) {
        hash.addData(table.toUtf8() + '\0');
        Stmt rows(*d->api, d->db, QStringLiteral("SELECT rowid, * FROM %1 ORDER BY rowid").arg(quoted(table)));
        // Starting at SQLITE_ROW lets the loop step a prepared statement. A prepare failure leaves
        // its own code and skips the loop.
        int rc = rows.ok() ? SQLITE_ROW : rows.prepareCode();
        while (rc == SQLITE_ROW && (rc = rows.step()) == SQLITE_ROW) {
            for (int i = 0; i < rows.columns(); ++i) {
                Cell cell;
                buf.clear();
                rows.rawCell(i, cell, buf);
                // Type and length first, so that no two different rows run together the same way.
                const qint64 head[] = {cell.type, cell.integer, qint64(cell.length)};
                hash.addData(QByteArrayView(reinterpret_cast<const char*>(head), sizeof head));
                if (cell.type == SQLITE_FLOAT)
                    hash.addData(QByteArrayView(reinterpret_cast<const char*>(&cell.real), sizeof cell.real));
                // Empty for NULL and numeric cells; text and blob cells add their bytes.
                hash.addData(QByteArrayView(buf.data(), qsizetype(buf.size())));
            }
        }
        if (rc != SQLITE_DONE) {
            raise(errorNumberOf(rc), QStringLiteral("'%1' の表 %2 を読めません: %3").arg(d->path, table, rows.message()));
            return {};
        }
    }
    return hash.result();
}

// ---- Recordset

Recordset::Recordset(std::unique_ptr<RecordsetImpl> impl) : d(std::move(impl)) {}
Recordset::~Recordset() = default;

// An empty name returns to rowid order. Any other name must be a column, matched as columnIndex
// does, and it is kept in the column's stored spelling. The recordset always ends on the first
// row.
bool Recordset::setIndex(const QString& indexName)
{
    if (!d->alive())
        return false;
    ReadUnit unit(d->owner);
    int column = -1;
    if (!indexName.isEmpty()) {
        column = d->columnIndex(indexName);
        if (column < 0) {
            raise(dberr::ItemNotFound, QStringLiteral("インデックス '%1' はこのテーブルにありません。").arg(indexName));
            return false;
        }
    }
    d->indexName = column < 0 ? QString() : d->columns[column];
    d->keyColumn = column;
    d->orderBuilt = false;
    d->currentDeleted = false;
    // With orderBuilt cleared this always rebuilds. The pos = 0 that follows overrides the row it
    // kept.
    d->ensureFresh(true);
    d->pos = 0;
    return true;
}

QString Recordset::Index() const
{
    return d->indexName;
}

void Recordset::Seek(const QString& op, const QString& key)
{
    // Set first, so every early return leaves NoMatch true.
    d->noMatch = true;
    if (!d->alive())
        return;
    ReadUnit unit(d->owner);
    if (d->keyColumn < 0) {
        raise(dberr::NoCurrentIndex, QStringLiteral("インデックスが設定されていません。"));
        return;
    }
    d->ensureFresh(true);
    d->currentDeleted = false;
    const qint64 n = d->count();
    qint64 found = -1;
    // "=" takes the lower bound only when the key there is equal. Keys [a,b,b,c] with b find 1;
    // with bb they find none.
    if (op == QLatin1String("=")) {
        const qint64 i = d->lowerBound(false, key);
        if (i < n && RecordsetImpl::compareEntryKey(d->order[size_t(i)], false, key) == 0)
            found = i;
    } else if (op == QLatin1String(">=")) {
        found = d->lowerBound(false, key);
    } else if (op == QLatin1String(">")) {
        found = d->upperBound(false, key);
    } else if (op == QLatin1String("<=")) {
        // "<=" is the entry before the upper bound and "<" the entry before the lower bound: keys
        // [a,b,b,c] with b give 2 and 0.
        found = d->upperBound(false, key) - 1;
    } else if (op == QLatin1String("<")) {
        found = d->lowerBound(false, key) - 1;
    } else {
        raise(dberr::ItemNotFound, QStringLiteral("Seek の比較 '%1' は使えません。").arg(op));
        return;
    }
    if (found >= 0 && found < n) {
        d->pos = found;
        d->noMatch = false;
        // Loads the row it lands on, read as a one-row jump by rowid.
        d->windowRow(found);
    } else {
        // No current row: past the end for the forward comparisons, before the start for the others.
        d->pos = op.startsWith(QLatin1Char('<')) ? -1 : n;
    }
}

bool Recordset::NoMatch() const
{
    return d->noMatch;
}

void Recordset::MoveFirst()
{
    if (!d->alive())
        return;
    ReadUnit unit(d->owner);
    d->ensureFresh(true);
    d->currentDeleted = false;
    // On an empty set pos 0 is count(), so BOF and EOF are both true.
    d->pos = 0;
}

void Recordset::MoveLast()
{
    if (!d->alive())
        return;
    ReadUnit unit(d->owner);
    d->ensureFresh(true);
    d->currentDeleted = false;
    // On an empty set this gives -1.
    d->pos = d->count() - 1;
}

void Recordset::MoveNext()
{
    if (!d->alive())
        return;
    // Moves check only the generations, not the engine, so they stay cheap.
    d->ensureFresh(false);
    // Raises at EOF. From -1 it moves onto the first row.
    if (d->pos >= d->count()) {
        raiseNoCurrentRecord();
        return;
    }
    if (d->currentDeleted)
        d->currentDeleted = false;  // the row after the deleted one has moved up into its place
    else
        ++d->pos;
}

void Recordset::MovePrevious()
{
    if (!d->alive())
        return;
    d->ensureFresh(false);
    if (d->pos < 0 || d->count() == 0) {
        raiseNoCurrentRecord();
        return;
    }
    d->currentDeleted = false;
    // From EOF this lands on the last row: with 5 rows, pos 5 becomes 4.
    d->pos = std::min(d->pos, d->count()) - 1;
}

bool Recordset::BOF() const
{
    // A closed recordset reports BOF and EOF as true without raising.
    if (!d->owner)
        return true;
    // The method is const, but the state sits behind a pointer, so ensureFresh may still rebuild
    // the order.
    d->ensureFresh(false);
    return d->count() == 0 || d->pos < 0;
}

bool Recordset::EOF_() const
{
    if (!d->owner)
        return true;
    d->ensureFresh(false);
    return d->count() == 0 || d->pos >= d->count();
}

QVariant Recordset::field(const QString& name) const
{
    if (!d->alive())
        return {};
    const int c = d->columnIndex(name);
    if (c < 0) {
        raise(dberr::ItemNotFound, QStringLiteral("フィールド '%1' はこのテーブルにありません。").arg(name));
        return {};
    }
    // During AddNew or Edit the buffer is read, including values set with setField and not yet
    // saved.
    if (d->mode != RecordsetImpl::Mode::None)
        return d->buffer[size_t(c)];
    d->ensureFresh(false);
    const int r = d->hasCurrent() ? d->windowRow(d->pos) : -1;
    if (r < 0) {
        raiseNoCurrentRecord();
        return {};
    }
    return d->cellValue(r, c);
}

QString Recordset::text(const QString& name) const
{
    const QVariant v = field(name);
    // Null and missing values read as an empty string.
    return v.isValid() ? v.toString() : QString();
}

bool Recordset::AddNew()
{
    if (!d->alive())
        return false;
    ReadUnit unit(d->owner);
    d->ensureFresh(true);
    // The current position is left as it is. Every field starts empty and untouched.
    d->mode = RecordsetImpl::Mode::Adding;
    d->buffer.assign(size_t(d->columns.size()), QVariant());
    d->touched.assign(size_t(d->columns.size()), false);
    return true;
}

bool Recordset::Edit()
{
    if (!d->alive())
        return false;
    ReadUnit unit(d->owner);
    d->ensureFresh(true);
    const int r = d->hasCurrent() ? d->windowRow(d->pos) : -1;
    if (r < 0) {
        raiseNoCurrentRecord();
        return false;
    }
    d->mode = RecordsetImpl::Mode::Editing;
    // A copy of the current row. setField changes only this copy until Update.
    d->buffer = d->rowValues(r);
    d->touched.assign(size_t(d->columns.size()), false);
    // Update writes to this rowid even if the position has moved since.
    d->editRowid = d->currentRowid();
    return true;
}

bool Recordset::setField(const QString& name, const QVariant& value)
{
    if (!d->alive())
        return false;
    if (d->mode == RecordsetImpl::Mode::None) {
        raise(dberr::UpdateWithoutEdit, QStringLiteral("AddNew または Edit を実行していません。"));
        return false;
    }
    const int c = d->columnIndex(name);
    if (c < 0) {
        raise(dberr::ItemNotFound, QStringLiteral("フィールド '%1' はこのテーブルにありません。").arg(name));
        return false;
    }
    d->buffer[size_t(c)] = value;
    d->touched[size_t(c)] = true;
    return true;
}

bool Recordset::Update()
{
    if (!d->alive())
        return false;
    if (d->mode == RecordsetImpl::Mode::None) {
        raise(dberr::UpdateWithoutEdit, QStringLiteral("AddNew または Edit を実行していません。"));
        return false;
    }
    // Only the columns setField touched are written, in table column order.
    QStringList names;
    std::vector<int> cols;
    for (int c = 0; c < d->columns.size(); ++c)
        if (d->touched[size_t(c)]) {
            names << quoted(d->columns[c]);
            cols.push_back(c);
        }
    const bool adding = d->mode == RecordsetImpl::Mode::Adding;
    // Edit with nothing set ends without writing.
    if (!adding && cols.empty()) {
        d->mode = RecordsetImpl::Mode::None;
        return true;
    }
    QString sql;
    if (adding && cols.empty()) {
        // AddNew with nothing set inserts a row of the table's defaults.
        sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoted(d->table));
    } else if (adding) {
        QStringList marks;
        for (size_t i = 0; i < cols.size(); ++i)
            marks << QStringLiteral("?");
        sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(quoted(d->table), names.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
    } else {
        QStringList sets;
        for (const QString& n : names)
            sets << n + QStringLiteral(" = ?");
        sql = QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?").arg(quoted(d->table), sets.join(QLatin1Char(',')));
    }
    Stmt s(*d->owner->api, d->owner->db, sql);
    int rc = s.prepareCode();
    if (s.ok()) {
        int i = 1;
        for (int c : cols)
            s.bind(i++, d->buffer[size_t(c)]);
        // The rowid is the last parameter, after the values of the SET list.
        if (!adding)
            s.bindInt(i, d->editRowid);
        rc = s.step();
    }
    if (rc != SQLITE_DONE) {
        // Errors other than Locked are reported as WriteFailed. The mode is kept, so the buffer
        // survives for another Update or CancelUpdate.
        raise(errorNumberOf(rc) == dberr::Locked ? dberr::Locked : dberr::WriteFailed,
              QStringLiteral("行を保存できません: %1").arg(s.message()));
        return false;
    }

    // Keep the in-memory order in step with the write instead of reading the whole index again.
    const bool keyTouched = d->keyColumn >= 0 && d->touched[size_t(d->keyColumn)];
    const QVariant keyValue = d->keyColumn >= 0 ? d->buffer[size_t(d->keyColumn)] : QVariant();
    // The new order entry takes its key from the buffer. With no index, `null` is forced false and
    // the key is not used.
    RecordsetImpl::Entry entry{0, !keyValue.isValid() || keyValue.isNull(), keyValue.toString()};
    if (d->keyColumn < 0)
        entry.null = false;
    // The order is patched only when it is built and current. Otherwise the generation is bumped,
    // and the next move rebuilds it.
    if (d->orderBuilt && d->seenGeneration == d->owner->generation(d->tableKey)) {
        if (adding) {
            // The rowid the engine gave the inserted row.
            entry.rowid = d->owner->api->sqlite3_last_insert_rowid(d->owner->db);
            d->insertEntry(entry);
            d->dropWindow();
        } else if (keyTouched) {
            entry.rowid = d->editRowid;
            // The edited row need not be the current one, since the position may have moved after
            // Edit.
            const bool wasCurrent = d->currentRowid() == d->editRowid;
            auto it = std::find_if(d->order.begin(), d->order.end(),
                                   [&](const RecordsetImpl::Entry& e) { return e.rowid == d->editRowid; });
            if (it != d->order.end()) {
                const qint64 at = it - d->order.begin();
                d->order.erase(it);
                // Removing an entry before `pos` shifts `pos` down to stay on the same row.
                if (d->pos > at)
                    --d->pos;
            }
            d->insertEntry(entry);
            if (wasCurrent) {
                auto now = std::find_if(d->order.begin(), d->order.end(),
                                        [&](const RecordsetImpl::Entry& e) { return e.rowid == d->editRowid; });
                // A current row that was edited stays current at its new key position.
                d->pos = now - d->order.begin();
            }
            d->dropWindow();
        } else {
            // A change outside the key leaves the order as it is; only the cached bytes are stale.
            d->dropWindow();
        }
        d->afterOwnWrite();
    } else {
        d->owner->bump(d->tableKey);
    }
    d->mode = RecordsetImpl::Mode::None;
    return true;
}

void Recordset::CancelUpdate()
{
    // Discards the buffer; nothing is written.
    d->mode = RecordsetImpl::Mode::None;
}

bool Recordset::Delete()
{
    if (!d->alive())
        return false;
    ReadUnit unit(d->owner);
    d->ensureFresh(true);
    if (!d->hasCurrent()) {
        raiseNoCurrentRecord();
        return false;
    }
    Stmt s(*d->owner->api, d->owner->db, QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(quoted(d->table)));
    int rc = s.prepareCode();
    if (s.ok()) {
        s.bindInt(1, d->currentRowid());
        rc = s.step();
    }
    if (rc != SQLITE_DONE) {
        raise(errorNumberOf(rc) == dberr::Locked ? dberr::Locked : dberr::WriteFailed,
              QStringLiteral("行を削除できません: %1").arg(s.message()));
        return false;
    }
    // The next row moves into `pos`, and currentDeleted hides it until a move. MoveNext then only
    // clears the flag, landing on that row.
    d->order.erase(d->order.begin() + d->pos);
    d->currentDeleted = true;
    d->dropWindow();
    d->afterOwnWrite();
    return true;
}

void Recordset::Close()
{
    // Detached, a recordset reports isOpen false, and later calls raise Closed through alive().
    d->detach();
    d->order.clear();
    d->cells.clear();
    d->buf.clear();
    d->mode = RecordsetImpl::Mode::None;
}

bool Recordset::isOpen() const
{
    return d->owner && d->owner->db;
}

QString Recordset::tableName() const
{
    return d->table;
}

qint64 Recordset::RecordCount() const
{
    if (!d->alive())
        return 0;
    ReadUnit unit(d->owner);
    // Asks the engine about other writers, so the count includes their commits.
    d->ensureFresh(true);
    return d->count();
}

// ---- DbEngine

namespace {

// Steps in order: load the engine, check the file, open, key, set the busy timeout, cache and
// collation, prove the key by reading the schema, check for truncation, set the journal mode, read
// the table list and the data_version baseline.
std::unique_ptr<DatabaseImpl> openOrCreate(const QString& path, const QString& password, int& errNo, bool create,
                                           bool rawKeyAllowed = true)
{
    errNo = dberr::None;
    auto fail = [&](int number, const QString& text) -> std::unique_ptr<DatabaseImpl> {
        errNo = number;
        raise(number, text);
        return nullptr;
    };
    const std::shared_ptr<const Api> api = engineApi();
    if (!api)
        return fail(dberr::EngineUnavailable,
                    QStringLiteral("データベース エンジンを読み込めません: %1").arg(engineState().why));
    const QFileInfo info(path);
    if (create && info.exists())
        return fail(dberr::AlreadyExists, QStringLiteral("'%1' は既にあります。").arg(path));
    if (!create && !info.exists())
        return fail(dberr::FileNotFound, QStringLiteral("ファイル '%1' が見つかりません。").arg(path));
    // A path that exists but is not a file, a directory for example, is reported as Locked.
    if (!create && !info.isFile())
        return fail(dberr::Locked, QStringLiteral("'%1' を開けません。").arg(path));
    // An existing file of zero bytes is reported as Damaged.
    if (!create && info.size() == 0)
        return fail(dberr::Damaged, QStringLiteral("'%1' は壊れています。").arg(path));

    auto impl = std::make_unique<DatabaseImpl>();
    impl->api = api;
    impl->path = path;
    const QByteArray nativePath = path.toUtf8();
    // Without the CREATE flag a missing file is never made; create adds it.
    int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
    int rc = api->sqlite3_open_v2(nativePath.constData(), &impl->db, flags, nullptr);
    auto failWithEngine = [&](int rc, const QString& what) {
        const QString message = impl->db ? QString::fromUtf8(api->sqlite3_errmsg(impl->db)) : QString();
        const int number = errorNumberOf(rc);
        return fail(number, QStringLiteral("%1 '%2': %3").arg(what, path, message));
    };
    if (rc != SQLITE_OK)
        return failWithEngine(rc, QStringLiteral("開けません"));
    // An existing file is keyed with the key derived from the password once per process when that can
    // be done here; the password itself otherwise (and always for a new file).
    const QByteArray rawKey = !create && rawKeyAllowed && !password.isEmpty()
        ? derivedkeys::rawKeyFor(*api, password, path) : QByteArray();
    // With an empty password no key is set.
    if (!password.isEmpty()) {
        const QByteArray key = rawKey.isEmpty() ? password.toUtf8() : rawKey;
        rc = api->sqlite3_key(impl->db, key.constData(), int(key.size()));
        if (rc != SQLITE_OK)
            return failWithEngine(rc, QStringLiteral("開けません"));
    }
    api->sqlite3_busy_timeout(impl->db, kBusyTimeoutMs);
    api->sqlite3_exec(impl->db, QStringLiteral("PRAGMA cache_size = -%1").arg(kCacheKiB).toUtf8().constData(),
                      nullptr, nullptr, nullptr);
    // Registered before anything reads an index that uses the collation.
    api->sqlite3_create_collation_v2(impl->db, kKeyCollation, SQLITE_UTF8, nullptr, collateKeys, nullptr);

    // Reading the schema proves the key; the page count against the file's size finds a cut-off copy.
    if (create) {
        // A new file gets this one write before the schema check below.
        rc = api->sqlite3_exec(impl->db, "PRAGMA user_version = 1", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK)
            return failWithEngine(rc, QStringLiteral("作成できません"));
    }
    {
        Stmt check(*api, impl->db, QStringLiteral("SELECT count(*) FROM sqlite_master"));
        rc = check.ok() ? check.step() : check.prepareCode();
    }
    // Failing with the derived key retries with the password as given. The retry passes
    // rawKeyAllowed false, so there is at most one.
    if (rc != SQLITE_ROW && !rawKey.isEmpty()) {
        // The password decides, as without the derived key. When the password opens the file, the
        // derivation here is not the engine's, and it is not used again.
        impl.reset();
        Err::Clear();
        auto byPassword = openOrCreate(path, password, errNo, create, false);
        // refused() is reported only when the password opens the file.
        if (byPassword)
            derivedkeys::refused();
        return byPassword;
    }
    if (rc != SQLITE_ROW)
        return failWithEngine(rc, QStringLiteral("開けません"));
    {
        Stmt pages(*api, impl->db, QStringLiteral("PRAGMA page_count"));
        Stmt size(*api, impl->db, QStringLiteral("PRAGMA page_size"));
        // More pages than the file holds means a cut-off copy: 10 pages of 4096 bytes need 40960
        // bytes, so a 32768-byte file is Damaged.
        if (pages.ok() && size.ok() && pages.step() == SQLITE_ROW && size.step() == SQLITE_ROW
            && pages.int64(0) * size.int64(0) > QFileInfo(path).size())
            return fail(dberr::Damaged, QStringLiteral("'%1' は壊れています (途中で切れています)。").arg(path));
    }
    // The file is copied as a whole after Close, so no write-ahead log may be left beside it.
    rc = api->sqlite3_exec(impl->db, "PRAGMA journal_mode = DELETE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        return failWithEngine(rc, QStringLiteral("開けません"));
    impl->readTableNames();
    // Records the data_version baseline.
    impl->noticeOtherWriters();
    return impl;
}

}  // namespace

std::shared_ptr<Database> DbEngine::OpenDatabase(const QString& path, const QString& password, int& errNo)
{
    auto impl = openOrCreate(path, password, errNo, false);
    return impl ? std::shared_ptr<Database>(new Database(std::move(impl))) : nullptr;
}

std::shared_ptr<Database> DbEngine::CreateDatabase(const QString& path, const QString& password, int& errNo)
{
    auto impl = openOrCreate(path, password, errNo, true);
    return impl ? std::shared_ptr<Database>(new Database(std::move(impl))) : nullptr;
}

// The table list is read again and `epoch` raised even when the SQL fails, since exec may have run
// some of its statements first.
bool DbEngine::executeSchema(Database& db, const QString& sql)
{
    if (!db.d->db) {
        raiseClosed();
        return false;
    }
    const bool ok = db.d->exec(sql);
    db.d->readTableNames();
    ++db.d->epoch;
    return ok;
}

bool DbEngine::engineAvailable()
{
    return engineApi() != nullptr;
}

QString DbEngine::engineLibraryPath()
{
    const auto api = engineApi();
    return api ? api->libraryPath : QString();
}

void DbEngine::resetForTests()
{
    // The API and the reason are dropped, so the next engineApi call loads again. Open connections
    // keep their own shared_ptr.
    engineState() = EngineState();
}

namespace schema {

// Two statements in one string, for executeSchema. The index is on the first column with the key
// collation, matching the order recordsets keep.
QString createWordTable(const QString& name)
{
    const QString t = quoted(name);
    return QStringLiteral("CREATE TABLE %1 (\"英語\" TEXT, \"レベル\" TEXT, \"記憶\" TEXT, \"回数\" TEXT, "
                          "\"発同日コ\" TEXT, \"読上\" TEXT);"
                          "CREATE INDEX %2 ON %1 (\"英語\" COLLATE %3);")
        .arg(t, quoted(name + QStringLiteral("_英語")), QLatin1String(kKeyCollation));
}

// A fixed table name, with the same kind of collated index on its first column.
QString createSentenceTable()
{
    return QStringLiteral("CREATE TABLE \"BDIC\" (\"文番\" TEXT, \"記憶\" TEXT, \"回数\" TEXT, \"問正コ\" TEXT, "
                          "\"読上\" TEXT);"
                          "CREATE INDEX \"BDIC_文番\" ON \"BDIC\" (\"文番\" COLLATE %1);")
        .arg(QLatin1String(kKeyCollation));
}

}  // namespace schema

}  // namespace platform
