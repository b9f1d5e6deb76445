// What a study database holds, as far as the copies between the data folder and the working folder ask:
// its rows as a digest, its statistics and password rows, the drills it keeps, and how two databases'
// drills compare.
#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

#include "study/saving/HistoryLines.h"

namespace platform {
class Recordset;
}

// The rows of a study database as a digest, the database opened first; empty when it cannot be read.
QString contentDigestOf(const QString& database);

// A database's statistics record and password row, as far as they tell what it holds.
struct ControlRows {
    QString statistics;
    QVariant password;
};
// Of a database open on BDIC.
ControlRows controlRowsIn(platform::Recordset& rs);
ControlRows controlRowsOf(const QString& database);

// The end of the last work saved in a study database; when it holds none, when the file was written.
QDateTime lastSavedWork(const QString& database);

// Whether the database `older` is only an earlier state of `newer`, as far as can be known for sure:
// every drill it keeps is kept alike in `newer` (by its identity), its statistics are those of its
// newest such drill (no drill of an earlier version after it), and its password row is the same (a
// sign-in's only change outside a drill). Then it holds nothing `newer` lacks.
bool earlierStateOf(const QString& older, const QString& newer);

// Whether the data folder's database (its kept lines read into `data`), read whole, lacks a drill that
// `working` (the working database's kept lines) holds and no copy kept aside beside it holds either: the
// copy-in would then replace a drill that is nowhere else.
bool dataFolderLacksDrillsOf(const KeptLines& working, KeptLines& data);
