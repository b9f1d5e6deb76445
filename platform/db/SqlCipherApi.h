// The SQLCipher C functions the database layer uses, resolved from the engine library at run time.
#pragma once

#ifndef SQLITE_HAS_CODEC
#define SQLITE_HAS_CODEC 1  // declares sqlite3_key
#endif
#include <sqlcipher/sqlite3.h>

#include <QString>
#include <memory>

namespace platform::sqlcipher {

#define LUMORA_SQLCIPHER_FUNCTIONS(X) \
    X(sqlite3_open_v2)                \
    X(sqlite3_close_v2)               \
    X(sqlite3_key)                    \
    X(sqlite3_busy_timeout)           \
    X(sqlite3_create_collation_v2)    \
    X(sqlite3_prepare_v2)             \
    X(sqlite3_step)                   \
    X(sqlite3_reset)                  \
    X(sqlite3_clear_bindings)         \
    X(sqlite3_finalize)               \
    X(sqlite3_bind_text)              \
    X(sqlite3_bind_int64)             \
    X(sqlite3_bind_double)            \
    X(sqlite3_bind_blob)              \
    X(sqlite3_bind_null)              \
    X(sqlite3_column_count)           \
    X(sqlite3_column_type)            \
    X(sqlite3_column_text)            \
    X(sqlite3_column_blob)            \
    X(sqlite3_column_bytes)           \
    X(sqlite3_column_int64)           \
    X(sqlite3_column_double)          \
    X(sqlite3_column_name)            \
    X(sqlite3_errcode)                \
    X(sqlite3_errmsg)                 \
    X(sqlite3_exec)                   \
    X(sqlite3_last_insert_rowid)      \
    X(sqlite3_get_autocommit)

// One resolved library. Open databases keep the one they were opened with alive.
struct Api {
#define LUMORA_SQLCIPHER_MEMBER(name) decltype(&::name) name = nullptr;
    LUMORA_SQLCIPHER_FUNCTIONS(LUMORA_SQLCIPHER_MEMBER)
#undef LUMORA_SQLCIPHER_MEMBER
    void* handle = nullptr;
    QString libraryPath;
};

// Loads the library at `path` (a file path or a name for the system loader) and resolves every
// function; nullptr when the library or one of the functions is missing.
std::shared_ptr<const Api> load(const QString& path, QString* why = nullptr);

}  // namespace platform::sqlcipher
