// Word tables for the benchmarks: many rows of mixed-case headwords and idioms, levels, states and
// records, written in one unit of work and ended by the table's conditions row.
#pragma once

#include "platform/db/Database.h"

#include <QString>
#include <functional>

// The i-th headword: mixed case and lengths, out of insertion order, like a real word table.
QString benchHeadword(long long i);
// Adds `rows` rows (and the conditions row) to the word table `table` of `db`, the i-th headed by
// `headword(i)` and practised `practiceCount` times.
void fillBenchWordTable(platform::Database& db, const QString& table, int rows,
                        const std::function<QString(long long)>& headword = benchHeadword,
                        const QString& practiceCount = QStringLiteral("00"));
