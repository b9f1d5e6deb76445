// Small word and sentence tables built straight on the engine, for the engine's own tests.
#pragma once

#include "platform/db/Database.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace dbtest {

// Creates `path` with the given password, a word table `table` (index 英語) holding `headwords`
// (each with 記憶 "0") and an empty BDIC; returns the open database.
std::shared_ptr<platform::Database> makeWordDb(const QString& path, const QString& password, const QString& table,
                                               const QStringList& headwords);

// The 英語 of every row in index order from the first row.
QStringList headwordsInOrder(platform::Recordset& rs);

}  // namespace dbtest
