// The recount of memory states from the study database: the tables that can be recounted, opening and
// closing the database for one recount, a count that fails without changing the figures, and the texts.
#pragma once

#include "platform/db/Database.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

inline const QString recountQuestionText = QStringLiteral("調査・更新をしますか？");
inline const QString recountDoneText = QStringLiteral("調査は終了しました。練習プログラムの終了時に更新されます。");

// The learner's message for a recount that could not open the database (table "") or a table, or
// whose count failed part-way, with the error number.
QString recountFailedText(const QString& table, int errNo);

// The specialist tables offered for a recount, in the database's order: every table but those whose
// name begins with "MSys" or "USys" and JTDIC, STDIC, BDIC (all compared exactly, letter case
// included), leaving out names longer than the 25-character name field, which could never be found.
QStringList recountTableNames(const platform::Database& db);

// Opens the working study database into the session; the error number, 0 when it opened.
int openRecountDb();
// Opens a table of the open database with its index; the error number, 0 when it opened.
int openRecountTable(const QString& table, const QString& index, std::shared_ptr<platform::Recordset>& rs);
void closeRecountDb();
// Both of the above: the database, then the table. On failure the database is closed again and the
// learner's message names what could not be opened.
struct RecountOpenFailure {
    int errNo = 0;
    QString message;
};
RecountOpenFailure openForRecount(const QString& table, const QString& index,
                                  std::shared_ptr<platform::Recordset>& rs);

// Runs a count of memory states. When the walk raised an error, every memory-state count goes back to
// what it was before; the error number is returned, 0 after a complete count.
int runRecount(const std::function<void()>& count);
