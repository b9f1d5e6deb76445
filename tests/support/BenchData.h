// Word tables for the benchmarks: many rows of mixed-case headwords and idioms, levels, states and
// records, written in one unit of work and ended by the table's conditions row.
#pragma once

#include "platform/db/Database.h"

#include <QString>

// The i-th headword: mixed case and lengths, out of insertion order, like a real word table.
QString benchHeadword(long long i);
// Adds `rows` rows (and the conditions row) to the word table `table` of `db`.
void fillBenchWordTable(platform::Database& db, const QString& table, int rows);
