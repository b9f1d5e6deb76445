// The history lines of a save, kept in the study database from its commit until they are in their files.
#include "study/saving/HistoryLines.h"

#include "platform/ErrorState.h"
#include "platform/db/Database.h"
#include "platform/files/Cp932.h"
#include "platform/files/ProgramPaths.h"
#include "platform/text/VbText.h"
#include "study/database/StudyDb.h"
#include "study/records/ConditionsRecord.h"
#include "study/saving/DatabaseContents.h"
#include "study/saving/LearnerFiles.h"
#include "study/state/SessionData.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <QRegularExpression>

namespace {

const QString unreadable = QStringLiteral("?");

bool sameState(const QString& now, const QString& recorded) { return now != unreadable && now == recorded; }

using StateOf = QString (*)(const QString& path);

// Appends each line to its file when the file is still as the save found it (`stateOf` as the record
// states files). False when an append that was due failed (the lines are then kept for another try).
bool finish(const PendingLines& p, StateOf stateOf = fileState)
{
    const SessionData& s = sessionData;
    bool written = true;
    if (sameState(stateOf(s.historyFilePathDefault), p.historyBefore))
        written = platform::appendCp932Lines(s.historyFilePathDefault, {p.lines.history}).ok();
    if (written && sameState(stateOf(s.condFilePathDefault), p.conditionBefore))
        written = appendConditionHistoryLine(p.lines.condition);
    return written;
}

void removeRow(platform::Recordset& rs)
{
    rs.Seek(QStringLiteral("="), pendingLinesRowKey);
    if (!rs.NoMatch())
        rs.Delete();
    platform::Err::Clear();
}

// A file as the earlier version's record states it: a SHA-256 of its bytes, "-" when there is none.
QString legacyFileState(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return QStringLiteral("-");
    QFile f(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!info.isFile() || !f.open(QIODevice::ReadOnly) || !hash.addData(&f))
        return unreadable;
    return QString::fromLatin1(hash.result().toHex());
}

// The record file of an earlier version: its lines, in this order, each ended by CR LF.
enum RecordLine { Rows, HistoryBefore, ConditionBefore, HistoryText, ConditionText, RecordLines };

QString legacyRecordPath() { return signedInLearnerFiles().saveLines; }

// A legacy record that reads whole, with the digest of the rows its save committed.
std::optional<std::pair<QString, PendingLines>> readLegacyRecord(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = f.readAll();
    QStringList record;
    if (!bytes.endsWith("\r\n") || !platform::readCp932Lines(path, record).ok() || record.size() != RecordLines)
        return std::nullopt;
    static const QRegularExpression digest(QStringLiteral("^[0-9a-f]{64}$"));
    static const QRegularExpression state(QStringLiteral("^([0-9a-f]{64}|-|)$"));
    if (!digest.match(record[Rows]).hasMatch() || !state.match(record[HistoryBefore]).hasMatch()
        || !state.match(record[ConditionBefore]).hasMatch() || record[HistoryText].isEmpty() || record[ConditionText].isEmpty())
        return std::nullopt;
    auto stateOf = [](const QString& stored) { return stored.isEmpty() ? unreadable : stored; };
    return std::pair{record[Rows], PendingLines{{record[HistoryText], record[ConditionText]},
                                                stateOf(record[HistoryBefore]), stateOf(record[ConditionBefore])}};
}

void finishLegacyRecord()
{
    const QString path = legacyRecordPath();
    if (!QFileInfo(path).isFile())
        return;
    const auto record = readLegacyRecord(path);
    if (!record) {
        QFile::remove(path);  // cut short or garbled: nothing of it is appended
        return;
    }
    const QString rows = contentDigestOf(sessionData.dbFilePathDefault);
    if (rows.isEmpty())
        return;  // the working database cannot be read now: nothing is decided
    if (rows != record->first || finish(record->second, legacyFileState))
        QFile::remove(path);
}

// The two lines after a head matched by `head`, whose first two captures are their lengths: whole, or
// none when the text is longer or shorter than they say.
std::optional<HistoryLines> linesAfterHead(const QString& text, const QRegularExpressionMatch& head)
{
    if (!head.hasMatch())
        return std::nullopt;
    const qsizetype history = head.captured(1).toLongLong(), condition = head.captured(2).toLongLong();
    const qsizetype start = head.capturedEnd(0);
    if (text.size() - start != history + condition)
        return std::nullopt;
    return HistoryLines{text.mid(start, history), text.mid(start + history, condition)};
}

}  // namespace

QString packPendingLines(const PendingLines& p)
{
    return QStringLiteral("1 %1 %2 %3 %4\n")
               .arg(p.lines.history.size())
               .arg(p.lines.condition.size())
               .arg(p.historyBefore, p.conditionBefore)
        + p.lines.history + p.lines.condition;
}

std::optional<PendingLines> unpackPendingLines(const QString& text)
{
    static const QRegularExpression head(
        QStringLiteral("^1 ([1-9][0-9]{0,6}) ([1-9][0-9]{0,6}) ([0-9a-f]{64}|-|\\?) ([0-9a-f]{64}|-|\\?)\n"));
    const QRegularExpressionMatch m = head.match(text);
    const std::optional<HistoryLines> lines = linesAfterHead(text, m);
    if (!lines)
        return std::nullopt;
    return PendingLines{*lines, m.captured(3), m.captured(4)};
}

QString pendingLinesRecord(const HistoryLines& lines)
{
    const SessionData& s = sessionData;
    return packPendingLines({lines, fileState(s.historyFilePathDefault), fileState(s.condFilePathDefault)});
}

void appendHistoryLines(platform::Recordset& rs, const HistoryLines& lines)
{
    platform::appendCp932Lines(sessionData.historyFilePathDefault, {lines.history});
    appendConditionHistoryLine(lines.condition);
    // When the row cannot go now, the next sign-in finds both files past the states it holds.
    removeRow(rs);
}

QString packKeptLines(const HistoryLines& lines)
{
    return QStringLiteral("K %1 %2\n").arg(lines.history.size()).arg(lines.condition.size()) + lines.history + lines.condition;
}

std::optional<HistoryLines> unpackKeptLines(const QString& text)
{
    static const QRegularExpression head(QStringLiteral("^K ([1-9][0-9]{0,6}) ([1-9][0-9]{0,6})\n"));
    return linesAfterHead(text, head.match(text));
}

QString newDrillIdentity()
{
    quint32 words[4];
    QRandomGenerator::system()->fillRange(words);
    QString identity;
    for (const quint32 w : words)
        identity += QStringLiteral("%1").arg(w, 8, 16, QLatin1Char('0'));
    return identity;
}

bool addKeptLinesRow(platform::Recordset& rs, const HistoryLines& lines, const QDateTime& end, const QString& identity)
{
    const QString stem = keptLinesRowPrefix + end.toString(QStringLiteral("yyyyMMddhhmmss")) + QLatin1Char('-');
    platform::Err::Clear();
    QString key;
    for (int n = 1;; ++n) {
        key = stem + QString::number(n);
        rs.Seek(QStringLiteral("="), key);
        if (platform::Err::Number() != 0)
            return false;
        if (rs.NoMatch())
            break;
    }
    if (!rs.AddNew())
        return false;
    if (!rs.setField(fld文番, key) || !rs.setField(fld記憶, QStringLiteral("0")) || !rs.setField(fld回数, QStringLiteral("00"))
        || !rs.setField(fld問正コ, packKeptLines(lines)) || !rs.setField(fld読上, identity)) {
        rs.CancelUpdate();
        return false;
    }
    return rs.Update();
}

KeptLines keptLinesIn(platform::Recordset& rs)
{
    KeptLines kept;
    if (!rs.setIndex(fld文番)) {
        platform::Err::Clear();
        return kept;
    }
    platform::Err::Clear();
    rs.Seek(QStringLiteral(">="), keptLinesRowPrefix);
    for (; !rs.NoMatch() && !rs.EOF_(); rs.MoveNext()) {
        const QString key = rs.text(fld文番);
        if (!key.startsWith(keptLinesRowPrefix, Qt::CaseInsensitive))
            break;
        const QString text = rs.text(fld問正コ);
        if (const auto lines = unpackKeptLines(text)) {
            const QString identity = rs.text(fld読上);
            kept.drills << *lines;
            kept.keys << key;
            kept.identities << (identity.isEmpty() ? key + QLatin1Char('\n') + text : identity);
        }
    }
    kept.read = platform::Err::Number() == 0;
    platform::Err::Clear();
    return kept;
}

KeptLines keptLinesOf(const QString& database)
{
    KeptLines kept;
    withStudyTable(database, BDIC, [&](platform::Recordset& rs) { kept = keptLinesIn(rs); });
    return kept;
}

QList<KeptDrill> keptDrillsOf(const QList<KeptLines>& databases)
{
    QList<KeptDrill> drills;
    QHash<QString, bool> met;
    for (const KeptLines& kept : databases)
        for (qsizetype i = 0; i < kept.drills.size(); ++i) {
            if (met.contains(kept.identities[i]))
                continue;
            met.insert(kept.identities[i], true);
            KeptDrill drill{kept.identities[i], kept.keys[i].mid(keptLinesRowPrefix.size()), {}, {}};
            if (platform::encodeCp932(kept.drills[i].history, drill.history)
                && platform::encodeCp932(kept.drills[i].condition, drill.condition))
                drills << drill;
        }
    return drills;
}

void finishRecordedHistoryLines()
{
    const SessionData& s = sessionData;
    if (s.dbPathDefault.isEmpty())
        return;
    finishLegacyRecord();
    if (!QFileInfo(s.dbFilePathDefault).isFile())
        return;
    withStudyTable(s.dbFilePathDefault, BDIC, [](platform::Recordset& rs) {
        if (!rs.setIndex(fld文番))
            return;
        rs.Seek(QStringLiteral("="), pendingLinesRowKey);
        if (!rs.NoMatch()) {
            // A row that does not read whole has nothing that could be appended.
            const auto pending = unpackPendingLines(rs.text(fld問正コ));
            if (!pending || finish(*pending))
                removeRow(rs);
        }
    });
}
