// The history lines of a save, kept beside the working copies from before its commit until they are in
// their files.
#include "study/saving/HistoryLines.h"

#include "platform/ErrorState.h"
#include "platform/db/Database.h"
#include "platform/files/Cp932.h"
#include "platform/files/ProgramPaths.h"
#include "platform/text/VbText.h"
#include "study/records/ConditionsRecord.h"
#include "study/saving/WorkingCopies.h"
#include "study/state/SessionData.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

namespace {

// The record's lines, in this order.
enum RecordLine { Rows, HistoryBefore, ConditionBefore, HistoryText, ConditionText, RecordLines };

const QString noFile = QStringLiteral("-");

// A history file as it stands: a digest of its bytes, "-" when there is none, empty when it cannot be
// read (then it never matches).
QString fileState(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return noFile;
    QFile f(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!info.isFile() || !f.open(QIODevice::ReadOnly) || !hash.addData(&f))
        return {};
    return QString::fromLatin1(hash.result().toHex());
}

bool sameState(const QString& now, const QString& recorded) { return !now.isEmpty() && now == recorded; }

}  // namespace

QString historyLinesRecordPath()
{
    const SessionData& s = sessionData;
    if (s.dbPathDefault.isEmpty())
        return {};
    return platform::ProgramPaths::join(s.dbPathDefault, QStringLiteral("\\LexaSaveLines") + platform::Trim(s.UID));
}

void recordHistoryLines(platform::Database& db, const HistoryLines& lines)
{
    const QString path = historyLinesRecordPath();
    if (path.isEmpty())
        return;
    const QByteArray rows = db.ContentDigest();
    platform::Err::Clear();
    if (rows.isEmpty())
        return;
    QStringList record(RecordLines);
    record[Rows] = QString::fromLatin1(rows.toHex());
    record[HistoryBefore] = fileState(sessionData.historyFilePathDefault);
    record[ConditionBefore] = fileState(sessionData.condFilePathDefault);
    record[HistoryText] = lines.history;
    record[ConditionText] = lines.condition;
    platform::writeCp932Lines(path, record);
}

void appendHistoryLines(const HistoryLines& lines)
{
    platform::appendCp932Lines(sessionData.historyFilePathDefault, {lines.history});
    appendConditionHistoryLine(lines.condition);
    dropHistoryLinesRecord();
}

void dropHistoryLinesRecord()
{
    const QString path = historyLinesRecordPath();
    if (!path.isEmpty())
        QFile::remove(path);
}

void finishRecordedHistoryLines()
{
    const SessionData& s = sessionData;
    const QString path = historyLinesRecordPath();
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return;
    QStringList record;
    if (!platform::readCp932Lines(path, record).ok() || record.size() < RecordLines) {
        QFile::remove(path);
        return;
    }
    const QString rows = contentDigestOf(s.dbFilePathDefault);
    if (rows.isEmpty())
        return;  // the working database cannot be read now: nothing is decided
    bool written = true;
    if (rows == record[Rows]) {
        // Each file still as the save found it lacks its line; one that changed got it before the kill.
        if (sameState(fileState(s.historyFilePathDefault), record[HistoryBefore]))
            written = platform::appendCp932Lines(s.historyFilePathDefault, {record[HistoryText]}).ok();
        if (written && sameState(fileState(s.condFilePathDefault), record[ConditionBefore]))
            written = appendConditionHistoryLine(record[ConditionText]);
    }
    if (written)
        QFile::remove(path);
}
