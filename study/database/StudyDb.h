// The learner's study database: its tables, fields, control-row keys, end keys and the codes stored
// in them, and the procedures that open it and count the memory states of a word table.
#pragma once

#include "platform/db/Database.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

inline const QString JTDIC = QStringLiteral("JTDIC");
inline const QString STDIC = QStringLiteral("STDIC");
inline const QString BDIC = QStringLiteral("BDIC");

// Field names; the key fields are also the names of the indexes.
inline const QString fld英語 = QStringLiteral("英語");
inline const QString fld文番 = QStringLiteral("文番");
inline const QString fld記憶 = QStringLiteral("記憶");
inline const QString fld回数 = QStringLiteral("回数");
inline const QString fldレベル = QStringLiteral("レベル");
inline const QString fld発同日コ = QStringLiteral("発同日コ");
inline const QString fld問正コ = QStringLiteral("問正コ");
inline const QString fld読上 = QStringLiteral("読上");

// Control rows: found only by their exact key (Seek "=").
inline const QString logonRowKey = QStringLiteral("zzzzz0");
inline const QString courseRowKey = QStringLiteral("zzzzz1");
inline const QString statisticsRowKey = QStringLiteral("zzzzz2");
inline const QString drillSettingsRowKey = QStringLiteral("zzzzz5");
// The history lines of a save, from its commit until they are in their files.
inline const QString pendingLinesRowKey = QStringLiteral("zzzzzL");
// Every drill's history lines, one row each, kept for whichever history files the database meets: the
// keys begin so and go on with the end of the drill.
inline const QString keptLinesRowPrefix = QStringLiteral("zzzzzH");
inline const QString conditionsRowKey = QString(20, QLatin1Char('z')) + QLatin1Char('2');

// Scans that collect study items stop at the first key at or after these (binary comparison).
inline const QString sentenceEndKey = QStringLiteral("zzzzz0");
inline const QString wordEndKey = QString(20, QLatin1Char('z')) + QLatin1Char('1');

// memoryState codes and their index in the count arrays (0 完全, 1 うろ覚え, 2 全然).
inline const QString state全然 = QStringLiteral("0");
inline const QString stateうろ覚え = QStringLiteral("1");
inline const QString state完全 = QStringLiteral("2");
// Index in the count arrays of a stored 記憶, or -1 when it holds no memory state.
int memoryStateIndex(const QVariant& stored);

// courseCode values.
inline const QString course中学 = QStringLiteral("0");
inline const QString course高校 = QStringLiteral("1");
inline const QString course専門 = QStringLiteral("2");
// The course code of a sentence by the first character of its 文番, "" for a control row or junk.
QString sentenceCourse(const QString& sentenceNumber);
// A sentence's level: "0" followed by the first character of its 文番.
QString sentenceLevel(const QString& sentenceNumber);

// Specialist tables: any table but JTDIC, STDIC, BDIC and the engine's "MSys"/"USys" tables.
inline constexpr int specialistTableNameLength = 25;
bool isSpecialistTable(const QString& tableName);
// The specialist table the recount of a new statistics row counts for 専門, whichever the learner chose.
inline const QString recountSpecialistTable = QStringLiteral("Marlith");
QStringList specialistTableNames(const platform::Database& db);

// Opens a study database with the study-database password, retrying once with a plain open.
// errNo is 0 when either attempt opened the file, else the number of the plain attempt; db is set
// only by an attempt that succeeds. The error state is clear on return.
void openPersonalDb(const QString& path, std::shared_ptr<platform::Database>& db, int& errNo);
// Opens a study database with the key (which plays back a journal a killed writer left) and reads every
// page of it; 0, or the database error number (Damaged for a page that cannot be read or does not fit).
// Closed again either way.
int checkStudyDatabase(const QString& path);
// Opens the study database at `path` as openPersonalDb does, hands its table `table` to `use` when both
// open, and closes it again; the error state is clear on return.
void withStudyTable(const QString& path, const QString& table, const std::function<void(platform::Recordset&)>& use);
// Whether the study-database password fails to open the file as a database at all (its first page
// does not decrypt): a wrong key, or a file that is no database. A file the key opens but that is
// damaged further on is not refused.
bool studyDbKeyRefused(const QString& path);

// Counts the memory states of a word table into 記憶単熟中学 (course 0), 記憶単熟高校 (1) or
// 記憶単熟専門 (2), from the recordset's current row in index order up to the first headword that
// begins with "zzzz". Any other course changes nothing. The recordset is left where the count stopped.
void countMemoryStates(const std::shared_ptr<platform::Recordset>& rs, int course);
// Counts the memory states of the sentence table into 記憶文中学, 記憶文高校 and 記憶文専門 by the
// first character of 文番 ("0" to "4", "5" to "8", "9"), from the recordset's current row in index
// order up to the first 文番 that begins with "zzz". A 文番 that does not begin with a digit is not counted.
void countSentenceStates(const std::shared_ptr<platform::Recordset>& rs);
