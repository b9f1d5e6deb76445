// The learner's working copies and the data folder's: the database and its journal as one unit copied
// only when it passes its check, the damaged copies kept aside, the marker of newer working copies, the
// record of what the working copies came from, the copy-back and the carry-over at sign-in, and the two
// drills kept apart when another program folder stored one in the data folder meanwhile.
#include "study/saving/WorkingCopies.h"

#include "platform/Clock.h"
#include "platform/ErrorState.h"
#include "platform/files/Cp932.h"
#include "platform/files/ProgramPaths.h"
#include "platform/files/VerifiedCopy.h"
#include "platform/text/VbText.h"
#include "study/database/StudyDb.h"
#include "study/records/ConditionsRecord.h"
#include "study/records/StatisticsRecord.h"
#include "study/saving/HistoryMerge.h"
#include "study/state/SessionData.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <optional>

#include <sodium.h>

using platform::ProgramPaths;
namespace copyerr = platform::copyerr;

namespace {

const QString crlf = QStringLiteral("\r\n");
const QString noFile = QStringLiteral("-");
const QString unreadableFile = QStringLiteral("?");

QString native(const QString& path) { return QDir::toNativeSeparators(path); }

QString shownTime(const QDateTime& t) { return platform::Format(t, QStringLiteral("yyyy/mm/dd hh:mm")); }

// When a file was last written, as the learner reads it.
QString savedAt(const QString& path) { return shownTime(QFileInfo(path).lastModified()); }

// `stem`, or `stem` + "-2", "-3" … when that is taken.
QString freeName(const QString& stem)
{
    QString name = stem;
    for (int n = 2; QFileInfo::exists(name); ++n)
        name = stem + QLatin1Char('-') + QString::number(n);
    return name;
}

struct FilePaths {
    QString working, data;
};

FilePaths pathsOf(LearnerFile file)
{
    const SessionData& s = sessionData;
    switch (file) {
    case LearnerFile::Database:
        return {s.dbFilePathDefault, s.dbFilePath};
    case LearnerFile::History:
        return {s.historyFilePathDefault, s.historyFilePath};
    case LearnerFile::Conditions:
        return {s.condFilePathDefault, s.condFilePath};
    }
    return {};
}

// The copied-from record's entries in the order of LearnerFile; empty when there is no whole record.
QStringList readCopiedFrom()
{
    QStringList entries;
    if (!platform::readCp932Lines(copiedFromRecordPath(), entries).ok() || entries.size() != 3)
        return {};
    static const QRegularExpression state(QStringLiteral("^([0-9a-f]{64}|-|\\?)$"));
    for (const QString& e : entries)
        if (!state.match(e).hasMatch())
            return {};
    return entries;
}

// A digest of bytes, as fileState states a file that holds them.
QString bytesState(const QByteArray& bytes)
{
    if (sodium_init() < 0)
        return unreadableFile;
    QByteArray digest(32, '\0');
    crypto_generichash(reinterpret_cast<unsigned char*>(digest.data()), size_t(digest.size()),
                       reinterpret_cast<const unsigned char*>(bytes.constData()), size_t(bytes.size()), nullptr, 0);
    return QString::fromLatin1(digest.toHex());
}

// A file's bytes (none when it is missing); false when it is there and cannot be read.
bool readWhole(const QString& path, QByteArray& bytes, bool& there)
{
    bytes.clear();
    there = QFileInfo::exists(path);
    if (!there)
        return true;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    bytes = f.readAll();
    return f.error() == QFileDevice::NoError;
}

// The history files as they were when their working copies last matched the data folder's, kept beside
// the record as "\LexaCopiedFrom" + ID + ".lines": for each, a line with its state (fileState) and its
// length in bytes; for each, a line with its write into the data folder that is under way ("-" when
// none); then
// the condition history's bytes, and those of the writes under way. The study history only grows at its end, so its first that many
// bytes, when they have that state, are what it was; the condition history drops its oldest lines
// beyond 100, so only its lines themselves (a few kilobytes) tell which of them a copy still begins
// with. The file is written whole at once, so the states of the history files, their bases and the
// write under way never part; it is what tells the history files' states, the record beside it only
// repeats them.
struct SharedBase {
    QString state = unreadableFile;
    qsizetype length = 0;
};
// A history file written into the data folder whose state is not noted yet: the state it was written
// with, its write stamp (platform::fileWriteStamp), noted just before it took the file's place, and its
// bytes: those after the base when it began with the base (`afterBase`), else all of them.
struct PendingWrite {
    bool there = false;
    QString state, stamp;
    bool afterBase = false;
    QByteArray bytes;
};
struct SharedBases {
    bool whole = false;
    SharedBase history, conditions;
    PendingWrite historyWrite, conditionWrite;
    QByteArray conditionBytes;

    SharedBase& of(LearnerFile file) { return file == LearnerFile::History ? history : conditions; }
    const SharedBase& of(LearnerFile file) const { return file == LearnerFile::History ? history : conditions; }
    PendingWrite& writeOf(LearnerFile file) { return file == LearnerFile::History ? historyWrite : conditionWrite; }
    const PendingWrite& writeOf(LearnerFile file) const { return file == LearnerFile::History ? historyWrite : conditionWrite; }
};

QString sharedBasesPath() { return copiedFromRecordPath() + QStringLiteral(".lines"); }

// Whole or nothing: a file cut short or lengthened tells no base. One of the earlier version has no
// line of the write under way.
SharedBases readSharedBases()
{
    SharedBases bases;
    QFile f(sharedBasesPath());
    if (!f.open(QIODevice::ReadOnly))
        return bases;
    const QByteArray bytes = f.readAll();
    static const QString write = QStringLiteral("(?:-|([0-9a-f]{64}) ([0-9]{1,20}\\.[0-9]{9} [0-9]{1,20}) ([01]) ([0-9]{1,12}))\n");
    static const QRegularExpression head(
        QStringLiteral("^([0-9a-f]{64}|-|\\?) ([0-9]{1,12})\n([0-9a-f]{64}|-|\\?) ([0-9]{1,12})\n(?:") + write + write
        + QStringLiteral(")?"));
    const QRegularExpressionMatch m = head.match(QString::fromLatin1(bytes.left(600)));
    const qsizetype conditionLength = m.captured(4).toLongLong(), historyWritten = m.captured(8).toLongLong(),
                    conditionsWritten = m.captured(12).toLongLong();
    if (!m.hasMatch() || bytes.size() - m.capturedEnd(0) != conditionLength + historyWritten + conditionsWritten)
        return bases;
    bases.whole = true;
    bases.history = {m.captured(1), m.captured(2).toLongLong()};
    bases.conditions = {m.captured(3), conditionLength};
    qsizetype at = m.capturedEnd(0);
    bases.conditionBytes = bytes.mid(at, conditionLength);
    at += conditionLength;
    for (const int first : {5, 9}) {
        if (!m.hasCaptured(first))
            continue;
        const qsizetype length = m.captured(first + 3).toLongLong();
        PendingWrite& written = first == 5 ? bases.historyWrite : bases.conditionWrite;
        written.there = true;
        written.state = m.captured(first);
        written.stamp = m.captured(first + 1);
        written.afterBase = m.captured(first + 2) == QStringLiteral("1");
        written.bytes = bytes.mid(at, length);
        at += length;
    }
    return bases;
}

bool writeSharedBases(const SharedBases& bases)
{
    auto writeLine = [](const PendingWrite& p) {
        return p.there ? QStringLiteral("%1 %2 %3 %4\n").arg(p.state, p.stamp).arg(p.afterBase ? 1 : 0).arg(p.bytes.size())
                       : QStringLiteral("-\n");
    };
    const QString pending = writeLine(bases.historyWrite) + writeLine(bases.conditionWrite);
    const QString head = QStringLiteral("%1 %2\n%3 %4\n")
                             .arg(bases.history.state)
                             .arg(bases.history.length)
                             .arg(bases.conditions.state)
                             .arg(bases.conditions.length)
        + pending;
    return platform::replaceFileContents(sharedBasesPath(), head.toLatin1() + bases.conditionBytes
                                                                + bases.historyWrite.bytes + bases.conditionWrite.bytes)
        == copyerr::None;
}

// The lines beside the record, or, where there are none that read whole (an earlier version's record,
// none yet), the record's states of the history files with no base.
SharedBases currentSharedBases()
{
    SharedBases bases = readSharedBases();
    if (bases.whole)
        return bases;
    const QStringList record = readCopiedFrom();
    bases = {};
    bases.whole = true;
    bases.history = {record.value(int(LearnerFile::History), unreadableFile), 0};
    bases.conditions = {record.value(int(LearnerFile::Conditions), unreadableFile), 0};
    return bases;
}

// The lines a history file had when its working copy last matched the data folder's (the base both
// went on from); none when the lines beside the record do not tell it (an earlier version's record, a
// base that does not have its state).
std::optional<QByteArray> sharedBaseBytes(const SharedBases& bases, LearnerFile file)
{
    const SharedBase& base = bases.of(file);
    if (!bases.whole || base.state == unreadableFile)
        return std::nullopt;
    if (base.state == noFile)
        return base.length == 0 ? std::optional(QByteArray()) : std::nullopt;
    QByteArray bytes = bases.conditionBytes;
    if (file == LearnerFile::History) {
        QFile f(pathsOf(file).working);
        bytes = f.open(QIODevice::ReadOnly) ? f.read(base.length) : QByteArray();
    }
    if (bytes.size() != base.length || bytesState(bytes) != base.state)
        return std::nullopt;
    return bytes;
}

std::optional<QList<QByteArray>> sharedBaseOf(LearnerFile file)
{
    const std::optional<QByteArray> bytes = sharedBaseBytes(readSharedBases(), file);
    return bytes ? std::optional(platform::splitLines(*bytes)) : std::nullopt;
}

// Just before a history file written into the data folder takes the old one's place: it is noted as
// the write under way, so that a copy-back cut off before its state is noted knows the file for its
// own. False when the note cannot be written (the write then does not go on).
bool notePendingWrite(LearnerFile file, const QByteArray& bytes, const QString& stamp)
{
    SharedBases bases = currentSharedBases();
    const std::optional<QByteArray> base = sharedBaseBytes(bases, file);
    const bool afterBase = base && !base->isEmpty() && bytes.startsWith(*base);
    bases.writeOf(file) = {true, bytesState(bytes), stamp, afterBase, afterBase ? bytes.mid(base->size()) : bytes};
    return !stamp.isEmpty() && writeSharedBases(bases);
}

// What became of a write of a history file into the data folder that a copy-back was cut off after:
// it stands there (`landed`), or another copy-back wrote over it and what it wrote is held by what is
// there now (`base`: the lines both went on from); neither when it did not land or nothing tells.
struct EarlierWrite {
    bool landed = false;
    std::optional<QList<QByteArray>> base;
};

EarlierWrite earlierWrite(LearnerFile file, const QByteArray& dataBytes, const QList<QByteArray>& there, int keepAtMost)
{
    const SharedBases bases = readSharedBases();
    const PendingWrite& p = bases.writeOf(file);
    if (!bases.whole || !p.there)
        return {};
    // The same bytes under another stamp were written by someone else: this write did not land.
    if (bytesState(dataBytes) == p.state)
        return {platform::fileWriteStamp(pathsOf(file).data) == p.stamp, std::nullopt};
    QByteArray written = p.bytes;
    if (p.afterBase) {
        const std::optional<QByteArray> base = sharedBaseBytes(bases, file);
        if (!base)
            return {};
        written.prepend(*base);
    }
    if (bytesState(written) != p.state)
        return {};
    const QList<QByteArray> lines = platform::splitLines(written);
    return holdsBase(there, lines, keepAtMost) ? EarlierWrite{false, lines} : EarlierWrite{};
}

// What the data folder's copy of a file was when the working copy last matched it; empty when nothing
// tells it.
QString recordedState(LearnerFile file)
{
    if (file != LearnerFile::Database)
        if (const SharedBases bases = readSharedBases(); bases.whole)
            return bases.of(file).state;
    const QStringList record = readCopiedFrom();
    return record.isEmpty() ? QString() : record[int(file)];
}

// How the data folder's copy of a file stands to the working copy.
enum class DataCopy {
    Missing,    // there is none
    Same,       // the same bytes as the working copy
    Unchanged,  // as it was when the working copy came from it
    Changed,    // written since by someone else
    Unknown,    // no record of what the working copy came from
};

DataCopy dataCopyOf(LearnerFile file)
{
    const FilePaths p = pathsOf(file);
    const QString data = fileState(p.data);
    if (data == noFile)
        return DataCopy::Missing;
    const QString recorded = recordedState(file);
    if (data == unreadableFile)
        return recorded.isEmpty() ? DataCopy::Unknown : DataCopy::Changed;
    if (data == recorded)
        return DataCopy::Unchanged;
    if (data == fileState(p.working))
        return DataCopy::Same;
    return recorded.isEmpty() ? DataCopy::Unknown : DataCopy::Changed;
}

// The end of the last work saved in a study database; when it holds none, when the file was written.
QDateTime lastSavedWork(const QString& database)
{
    std::shared_ptr<platform::Database> db;
    int errNo = 0;
    openPersonalDb(database, db, errNo);
    QDateTime end;
    if (auto rs = db ? db->OpenRecordset(BDIC) : nullptr; rs && rs->setIndex(fld文番)) {
        rs->Seek(QStringLiteral("="), statisticsRowKey);
        if (!rs->NoMatch())
            end = lastSavedWorkEnd(rs->text(fld問正コ));
    }
    if (db)
        db->Close();
    platform::Err::Clear();
    return end.isValid() ? end : QFileInfo(database).lastModified();
}

using Copier = int (*)(const QString&, const QString&);

// What one copy-back found and did, file by file.
struct CopyBackRun {
    bool preferWorking = true;   // the working database goes on whatever the times say (a drill's end)
    bool workingIsNewer = true;  // whose lines come first where the two histories carry the same time
    QString conflict;               // the two drills kept apart
    QString damaged;                // the data folder's damaged database kept aside
    bool historiesMerged = false;
    bool withoutBase = false;        // a history merged or taken as it was without its base: equal lines stand once
    QStringList lostLines;           // working history files that did not begin with their base
    QStringList failures;

    void fail(const QString& data, int error, const QString& why)
    {
        failures << QStringLiteral("%1（エラー番号 %2）\r\n　").arg(native(data)).arg(error) + why;
    }
};

QString stillInWorking(const QString& working)
{
    return QStringLiteral("新しい内容は %1 に残っています。").arg(native(working));
}

// Why a working file is not in the data folder after `error`: it is damaged, or where it stays.
QString notCopied(int error, const QString& working)
{
    return unreadableStudyDatabase(error, working)
        ? QStringLiteral("作業フォルダの %1 が壊れていて読めないので、コピーしていません。").arg(native(working))
        : stillInWorking(working);
}

// Copies one working file over the data folder's, tried twice; a check that failed once fails again,
// and one that passed need not run again.
bool copyOver(CopyBackRun& run, const FilePaths& p, Copier copier, Copier again)
{
    int error = copier(p.working, p.data);
    if (error != copyerr::None && !failedItsCheck(error))
        error = again(p.working, p.data);
    if (error == copyerr::None)
        return true;
    run.fail(p.data, error, notCopied(error, p.working));
    return false;
}

// A study database kept beside the data folder's as "….unmerged-saved-" + when its last work was saved.
QString keepUnmerged(const QString& database, const QDateTime& saved)
{
    const QString kept = freeName(sessionData.dbFilePath + QStringLiteral(".unmerged-saved-")
                                  + platform::Format(saved, QStringLiteral("yyyymmdd-hhmm")));
    // Both databases passed their check just now, which played back any journal.
    return platform::copyDatabaseVerified(database, kept) == copyerr::None ? kept : QString();
}

// The data folder's database changed since the working copy came from it, and both hold something the
// other lacks: the newer goes on in the data folder, the other is kept beside it.
void keepBothDrills(CopyBackRun& run, const FilePaths& p)
{
    const QDateTime workingSaved = lastSavedWork(p.working), dataSaved = lastSavedWork(p.data);
    // The statistics record keeps the minute: of two saved in the same minute, the file written later
    // is the newer.
    const bool dataNoNewer = dataSaved != workingSaved
        ? dataSaved < workingSaved
        : QFileInfo(p.data).lastModified() <= QFileInfo(p.working).lastModified();
    run.workingIsNewer = run.preferWorking || dataNoNewer;
    const QString olderSide = run.workingIsNewer ? p.data : p.working;
    const QString kept = keepUnmerged(olderSide, run.workingIsNewer ? dataSaved : workingSaved);
    if (kept.isEmpty()) {
        run.fail(p.data, copyerr::PermissionDenied,
                 QStringLiteral("データフォルダの学習データベースにはほかのパソコンでの練習（%1 保存）が入っていますが、"
                                "それを残しておくコピーを作れなかったので、置き換えていません。")
                         .arg(shownTime(dataSaved))
                     + stillInWorking(p.working));
        return;
    }
    if (!run.workingIsNewer) {
        // The data folder's database stays; the copy-in brings it over the working copy.
        run.conflict = QStringLiteral("このパソコンの前回の練習（%1 保存）は、データフォルダの学習データベースにほかのパソコンでの"
                                      "新しい練習（%2 保存）が入っていたので、%3 として残しました。新しい方の %4 で続けます。")
                           .arg(shownTime(workingSaved), shownTime(dataSaved), native(kept), native(p.data));
        return;
    }
    if (!copyOver(run, p, platform::copyDatabaseVerified, platform::copyDatabaseVerified)) {
        // The data folder's database is still there as it was: the next try keeps it afresh.
        QFile::remove(kept);
        return;
    }
    noteDataFolderCopy(LearnerFile::Database);
    run.conflict = QStringLiteral("データフォルダの学習データベースにはこのパソコンにない練習（%1 保存）が入っていたので、"
                                  "%2 として残しました。このパソコンの練習（%3 保存）は %4 にあり、こちらで続けます。")
                       .arg(shownTime(dataSaved), native(kept), shownTime(workingSaved), native(p.data));
}

// The working database back over the data folder's; `copier` checks the working copy unless that was
// done already.
void databaseBack(CopyBackRun& run, Copier copier)
{
    const FilePaths p = pathsOf(LearnerFile::Database);
    if (!QFileInfo::exists(p.working))
        return;
    DataCopy data = dataCopyOf(LearnerFile::Database);
    if (data == DataCopy::Unknown) {
        // Without a record the rows the marker holds tell whether the data folder's are still those.
        QStringList marker;
        platform::readCp932Lines(copyBackMarkerPath(), marker);
        const QString rows = marker.value(0);
        data = !rows.isEmpty() && rows == contentDigestOf(p.data) ? DataCopy::Unchanged : DataCopy::Changed;
    }
    if (data == DataCopy::Same) {
        noteDataFolderCopy(LearnerFile::Database);
        return;
    }
    if (data == DataCopy::Changed) {
        const int dataCheck = checkStudyDatabase(p.data);
        if (!unreadableStudyDatabase(dataCheck, p.data)) {
            if (dataCheck != 0) {
                run.fail(p.data, dataCheck, stillInWorking(p.working));
                return;
            }
            // The working copy is checked here unless the caller did so already.
            const int workingCheck = copier == platform::copyDatabaseVerified ? 0 : checkStudyDatabase(p.working);
            if (workingCheck != 0) {
                run.fail(p.data, workingCheck, notCopied(workingCheck, p.working));
                return;
            }
            keepBothDrills(run, p);
            return;
        }
        const QString kept = keepDamagedCopy(p.data);
        if (kept.isEmpty()) {
            run.fail(p.data, dataCheck,
                     QStringLiteral("データフォルダの %1 は壊れていますが、それを残しておくコピーを作れなかったので、置き換えていません。")
                             .arg(native(p.data))
                         + stillInWorking(p.working));
            return;
        }
        run.damaged = QStringLiteral("データフォルダにあった学習データベースは壊れていました。壊れたファイルは %1 として残しました。")
                          .arg(native(kept));
    }
    if (copyOver(run, p, copier, platform::copyDatabaseVerified))
        noteDataFolderCopy(LearnerFile::Database);
}

// Writes a history file into the data folder (read back before it takes the old one's place, tried
// twice) and the same bytes into the working copy, and notes both as matching. When the working copy
// cannot be written it is not noted as matching, and the next copy-back merges again.
bool writeHistoryBack(CopyBackRun& run, LearnerFile file, const QByteArray& bytes)
{
    const FilePaths p = pathsOf(file);
    auto noteIt = [&](const QString& fresh) { return notePendingWrite(file, bytes, platform::fileWriteStamp(fresh)); };
    int error = platform::replaceFileContentsVerified(p.data, bytes, noteIt);
    if (error != copyerr::None)
        error = platform::replaceFileContentsVerified(p.data, bytes, noteIt);
    if (error != copyerr::None) {
        run.fail(p.data, error, stillInWorking(p.working));
        return false;
    }
    QByteArray working;
    bool there = false;
    if (!readWhole(p.working, working, there) || working != bytes)
        platform::replaceFileContents(p.working, bytes);
    noteDataFolderCopy(file);
    return true;
}

QByteArray joinedLines(const QList<QByteArray>& lines)
{
    QByteArray bytes;
    for (const QByteArray& line : lines)
        bytes += line + "\r\n";
    return bytes;
}

// One history file back over the data folder's; one that changed there since is merged with the
// working copy (from the base both went on from, when that is known), and the working copy takes the
// merged lines. The data folder never gets a copy that lacks a line it held beyond the base.
void historyBack(CopyBackRun& run, LearnerFile file)
{
    const FilePaths p = pathsOf(file);
    QByteArray workingBytes, dataBytes;
    bool workingThere = false, dataThere = false;
    if (!QFileInfo::exists(p.working))
        return;
    if (!readWhole(p.working, workingBytes, workingThere) || !readWhole(p.data, dataBytes, dataThere)) {
        run.fail(p.data, copyerr::PermissionDenied, stillInWorking(p.working));
        return;
    }
    const bool conditions = file == LearnerFile::Conditions;
    const int keepAtMost = conditions ? conditionHistoryLineLimit : 0;
    const LineTime time = conditions ? conditionHistoryLineTime : studyHistoryLineTime;
    const QList<QByteArray> working = platform::splitLines(workingBytes), there = platform::splitLines(dataBytes);
    DataCopy data = dataCopyOf(file);
    std::optional<QList<QByteArray>> base = sharedBaseOf(file);
    const EarlierWrite earlier = earlierWrite(file, dataBytes, there, keepAtMost);
    if (earlier.landed) {
        // A copy-back that wrote this file was cut off before it noted it: what it wrote holds the working
        // copy's lines, and the working copy goes on from it.
        if (mergeHistoryLines(there, working, time, keepAtMost) == there) {
            if (workingBytes != dataBytes)
                platform::replaceFileContents(p.working, dataBytes);
            noteDataFolderCopy(file);
            return;
        }
        data = DataCopy::Changed;
        base.reset();
    } else if (earlier.base) {
        // It had landed, and another computer's copy-back merged its lines in since.
        data = DataCopy::Changed;
        base = earlier.base;
    }
    // The same bytes while the lines beside the record say the data folder's copy changed since the two
    // matched: another computer added the same lines as this one (two drills alike), and both drills
    // keep theirs.
    if (data == DataCopy::Same && !base) {
        run.withoutBase = true;
        noteDataFolderCopy(file);
        return;
    }
    bool lostLines = false;
    if (data == DataCopy::Unchanged && !beginsWithBase(working, there, keepAtMost)) {
        // The data folder's copy is the base itself, and the working copy lost some of it (emptied,
        // removed, replaced while the program ran): the two are merged, not copied over.
        lostLines = true;
        data = DataCopy::Changed;
        base = there;
    }
    if (data == DataCopy::Missing || data == DataCopy::Unchanged) {
        writeHistoryBack(run, file, workingBytes);
        return;
    }
    bool fromBase = false;
    const QList<QByteArray> merged = mergeHistoryLines(run.workingIsNewer ? there : working, run.workingIsNewer ? working : there,
                                                       time, keepAtMost, base, &fromBase);
    if (!writeHistoryBack(run, file, joinedLines(merged)))
        return;
    if (lostLines)
        run.lostLines << p.working;
    else
        run.withoutBase = run.withoutBase || !fromBase;
    run.historiesMerged = run.historiesMerged || (merged != working && !lostLines);
}

void historiesBack(CopyBackRun& run)
{
    historyBack(run, LearnerFile::History);
    historyBack(run, LearnerFile::Conditions);
}

// What the learner is told of a copy-back that found the data folder changed; empty when it had not.
// Without the base the merge cannot tell two drills' equal lines apart, and says so.
QString changesNote(const CopyBackRun& run)
{
    QString note = run.damaged + run.conflict;
    for (const QString& working : run.lostLines)
        note += QStringLiteral("作業フォルダの %1 には、データフォルダからコピーした行の一部がなかったので、"
                               "上書きせずにデータフォルダの行と合わせました。")
                    .arg(native(working));
    if ((run.historiesMerged || !run.conflict.isEmpty()) && run.withoutBase)
        note += QStringLiteral("履歴ファイルには、データフォルダの行と作業フォルダの行を合わせて入れました。"
                               "前回コピーした時の記録が無いか読めなかったので、同じ内容の行は一つにしてあります。");
    else if (run.historiesMerged)
        note += run.conflict.isEmpty() ? QStringLiteral("履歴ファイルには、ほかのパソコンでの練習の行も入れました。")
                                       : QStringLiteral("履歴ファイルには両方の練習の行を入れました。");
    return note;
}

}  // namespace

int checkStudyDatabase(const QString& path)
{
    std::shared_ptr<platform::Database> db;
    int errNo = 0;
    openPersonalDb(path, db, errNo);
    if (errNo == 0 && db && !db->QuickCheck())
        errNo = platform::dberr::Damaged;
    if (db)
        db->Close();
    platform::Err::Clear();
    return errNo;
}

bool unreadableStudyDatabase(int errNo, const QString& path)
{
    return errNo == platform::dberr::Damaged || (errNo == platform::dberr::NotADatabase && QFileInfo(path).isFile());
}

bool failedItsCheck(int copyError)
{
    // The database engine's numbers; a copy's own are below 100.
    return copyError == platform::dberr::EngineUnavailable || copyError >= platform::dberr::FileNotFound;
}

QString contentDigestOf(const QString& database)
{
    // Pages are encrypted afresh whenever they are written, so the bytes of a file tell nothing about
    // its rows.
    std::shared_ptr<platform::Database> db;
    int errNo = 0;
    openPersonalDb(database, db, errNo);
    const QByteArray digest = db ? db->ContentDigest() : QByteArray();
    if (db)
        db->Close();
    platform::Err::Clear();
    return QString::fromLatin1(digest.toHex());
}

QString fileState(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return noFile;
    QFile f(path);
    if (!info.isFile() || !f.open(QIODevice::ReadOnly) || sodium_init() < 0)
        return unreadableFile;
    // BLAKE2b: a copy back states a whole database this way two or three times.
    crypto_generichash_state hash;
    crypto_generichash_init(&hash, nullptr, 0, 32);
    for (;;) {
        const QByteArray chunk = f.read(1 << 20);
        if (chunk.isEmpty())
            break;
        crypto_generichash_update(&hash, reinterpret_cast<const unsigned char*>(chunk.constData()), size_t(chunk.size()));
    }
    if (f.error() != QFileDevice::NoError)
        return unreadableFile;
    QByteArray digest(32, '\0');
    crypto_generichash_final(&hash, reinterpret_cast<unsigned char*>(digest.data()), size_t(digest.size()));
    return QString::fromLatin1(digest.toHex());
}

int copyStudyDatabase(const QString& source, const QString& target)
{
    if (QFileInfo(source).isFile())
        if (const int errNo = checkStudyDatabase(source))
            return errNo;
    return platform::copyDatabaseVerified(source, target);
}

bool isStudyDatabaseFile(const QString& fileName)
{
    static const QRegularExpression name(QStringLiteral("^LexaDB[A-Za-z0-9_-]+(\\.mdb)?$"));
    return name.match(fileName).hasMatch();
}

QString keepDamagedCopy(const QString& path)
{
    const QString kept =
        freeName(path + QStringLiteral(".damaged-") + platform::Format(platform::Clock::Now(), QStringLiteral("yyyymmdd-hhmmss")));
    if (platform::copyFileVerified(path, kept) != copyerr::None)
        return {};
    for (const QString& side : platform::databaseSideFiles(path))
        if (QFileInfo::exists(side))
            platform::copyFileVerified(side, kept + side.mid(path.size()));
    return kept;
}

QString copyBackMarkerPath()
{
    const SessionData& s = sessionData;
    return ProgramPaths::join(s.dbPathDefault, QStringLiteral("\\LexaCopyBack") + platform::Trim(s.UID));
}

void markWorkingCopiesNewer()
{
    const SessionData& s = sessionData;
    const QString marker = copyBackMarkerPath();
    if (ProgramPaths::sameFolder(s.dbPath, s.dbPathDefault) || QFileInfo::exists(marker))
        return;
    platform::writeCp932Lines(marker, {contentDigestOf(s.dbFilePathDefault)});
}

QString copiedFromRecordPath()
{
    const SessionData& s = sessionData;
    return ProgramPaths::join(s.dbPathDefault, QStringLiteral("\\LexaCopiedFrom") + platform::Trim(s.UID));
}

void noteDataFolderCopy(LearnerFile file)
{
    const SessionData& s = sessionData;
    if (ProgramPaths::sameFolder(s.dbPath, s.dbPathDefault))
        return;
    QStringList record = readCopiedFrom();
    if (record.isEmpty())
        record = QStringList(3, unreadableFile);  // matches no file: the others count as changed
    const FilePaths p = pathsOf(file);
    if (file == LearnerFile::Database) {
        record[int(file)] = fileState(p.data);
        platform::writeCp932Lines(copiedFromRecordPath(), record);
        return;
    }
    // A history file is noted only when its working copy holds the same bytes: both go on from them.
    QByteArray data, working;
    bool dataThere = false, workingThere = false;
    QString state = unreadableFile;
    if (readWhole(p.data, data, dataThere) && readWhole(p.working, working, workingThere) && dataThere == workingThere
        && data == working)
        state = dataThere ? bytesState(data) : noFile;
    if (state == unreadableFile)
        data.clear();
    // State, base and the end of the write under way go in one write; the record repeats the state.
    SharedBases bases = currentSharedBases();
    bases.of(file) = {state, data.size()};
    if (file == LearnerFile::Conditions)
        bases.conditionBytes = data;
    bases.writeOf(file) = {};
    writeSharedBases(bases);
    record[int(file)] = state;
    platform::writeCp932Lines(copiedFromRecordPath(), record);
}

QString untoldKeptCopiesNote(const QString& alreadySaid)
{
    const SessionData& s = sessionData;
    if (ProgramPaths::sameFolder(s.dbPath, s.dbPathDefault) || s.dbFilePath.isEmpty())
        return {};
    const QFileInfo database(s.dbFilePath);
    const QString toldPath = ProgramPaths::join(s.dbPath, QStringLiteral("\\LexaKeptTold") + platform::Trim(s.UID));
    QStringList kept;
    for (const QString& name : database.dir().entryList({database.fileName() + QStringLiteral(".unmerged-saved-*")}, QDir::Files))
        if (!platform::isUnfinishedFileName(name) && !name.endsWith(QStringLiteral("-journal"))
            && !name.endsWith(QStringLiteral("-wal")) && !name.endsWith(QStringLiteral("-shm")))
            kept << name;
    QStringList told;
    platform::readCp932Lines(toldPath, told);
    QStringList untold;
    for (const QString& name : kept) {
        const QString shown = native(database.dir().filePath(name));
        if (!told.contains(name) && !alreadySaid.contains(shown + QLatin1Char(' ')))
            untold << shown;
    }
    if (kept != told)
        platform::writeCp932Lines(toldPath, kept);
    if (untold.isEmpty())
        return {};
    return QStringLiteral("データフォルダの学習データベースに入っていない練習の結果が、%1 に残してあります。")
        .arg(untold.join(QStringLiteral(" と ")));
}

CopyBack copyWorkingCopiesBack()
{
    CopyBackRun run;
    databaseBack(run, copyStudyDatabase);
    historiesBack(run);
    if (run.failures.isEmpty())
        QFile::remove(copyBackMarkerPath());
    const QString note = changesNote(run);
    return {run.failures, note + untoldKeptCopiesNote(note)};
}

CarryOver carryOverNewerWorkingCopies()
{
    const SessionData& s = sessionData;
    const QString marker = copyBackMarkerPath();
    if (!QFileInfo::exists(marker))
        return {};
    // A save that never stored anything (killed before its commit, its journal now played back) leaves
    // the rows as the marker recorded them.
    QStringList recorded;
    platform::readCp932Lines(marker, recorded);
    if (ProgramPaths::sameFolder(s.dbPath, s.dbPathDefault) || !QFileInfo::exists(s.dbFilePathDefault)
        || (!recorded.value(0).isEmpty() && recorded.value(0) == contentDigestOf(s.dbFilePathDefault))) {
        QFile::remove(marker);
        return {};
    }
    CopyBackRun run;
    run.preferWorking = false;
    const int workingCheck = checkStudyDatabase(s.dbFilePathDefault);
    if (unreadableStudyDatabase(workingCheck, s.dbFilePathDefault)) {
        // Both copies failing is told by the sign-in's open of the working copy.
        if (checkStudyDatabase(s.dbFilePath) != 0)
            return {true, true, {}};
        const QString lastSave = savedAt(s.dbFilePathDefault);
        const QString kept = keepDamagedCopy(s.dbFilePathDefault);
        if (kept.isEmpty())
            return {true, true,
                    QStringLiteral("作業フォルダの学習データベース %1 が壊れていますが、それを残しておくコピーを作れなかったので、"
                                   "どのファイルも置き換えていません。").arg(native(s.dbFilePathDefault))};
        const QString message = QStringLiteral("作業フォルダの学習データベース %1 が壊れていたので、データフォルダの %2 を使います。"
                                               "前回の練習（%3）の結果はその中にありません。壊れたファイルは %4 として残しました。")
                                    .arg(native(s.dbFilePathDefault), native(s.dbFilePath), lastSave, native(kept));
        // The history files hold the last drill's lines, and nothing is wrong with them.
        run.workingIsNewer = false;
        historiesBack(run);
        if (run.failures.isEmpty()) {
            QFile::remove(marker);
            return {false, false, message};
        }
        // Without a digest the copy brought in now cannot pass for "stored nothing" at the next sign-in.
        platform::writeCp932Lines(marker, {QString()});
        return {false, true,
                message + crlf + QStringLiteral("履歴ファイルをデータフォルダにコピーできませんでした。作業フォルダの履歴ファイルはそのままにしてあります。")
                    + crlf + run.failures.join(crlf)};
    }
    // The check just passed played back any journal: the copy needs no second one.
    databaseBack(run, workingCheck == 0 ? platform::copyDatabaseVerified : copyStudyDatabase);
    const qsizetype databaseFailures = run.failures.size();
    historiesBack(run);
    const bool databaseFailed = databaseFailures > 0, historyFailed = run.failures.size() > databaseFailures;
    const QString changes = changesNote(run);
    if (run.failures.isEmpty()) {
        QFile::remove(marker);
        const QString carried = run.conflict.isEmpty()
            ? QStringLiteral("前回の練習の結果がデータフォルダ %1 にコピーされていなかったので、今コピーしました。").arg(native(s.dbPath))
            : QString();
        return {false, false, carried + changes};
    }
    QString message = QStringLiteral("前回の練習の結果をデータフォルダにコピーできませんでした。") + crlf + run.failures.join(crlf) + crlf
        + QStringLiteral("作業フォルダ %1 の新しい学習データのままサインインします。").arg(native(s.dbPathDefault));
    if (!changes.isEmpty())
        message += crlf + changes;
    return {databaseFailed, historyFailed, message};
}

QString standInForDamagedDataCopy()
{
    const SessionData& s = sessionData;
    if (!QFileInfo(s.dbFilePathDefault).isFile() || checkStudyDatabase(s.dbFilePathDefault) != 0)
        return {};
    QString message = QStringLiteral("データフォルダの学習データベース %1 が壊れていたので、作業フォルダの %2（%3 保存）を使います。"
                                     "それより後にほかのパソコンで練習した結果は入っていないことがあります。")
                          .arg(native(s.dbFilePath), native(s.dbFilePathDefault), savedAt(s.dbFilePathDefault));
    // The working copy takes the damaged file's place only once that file is kept; its check above
    // played back any journal, so the copy needs no second one.
    const QString kept = keepDamagedCopy(s.dbFilePath);
    if (!kept.isEmpty() && platform::copyDatabaseVerified(s.dbFilePathDefault, s.dbFilePath) == copyerr::None) {
        noteDataFolderCopy(LearnerFile::Database);
        return message + QStringLiteral("壊れたファイルは %1 として残しました。").arg(native(kept));
    }
    if (!kept.isEmpty())
        QFile::remove(kept);
    return message + QStringLiteral("データフォルダの壊れたファイルは、置き換えられなかったのでそのままです。");
}

void removeUnfinishedCopies(const QString& folder, const QString& id)
{
    const QString names[] = {QStringLiteral("LexaDB") + id, QStringLiteral("LexaDB") + id + QStringLiteral(".mdb"),
                             QStringLiteral("LexaDB") + id + QStringLiteral("BackUp"), QStringLiteral("LexaCond") + id,
                             QStringLiteral("LexaHistory") + id, QStringLiteral("LexaCopyBack") + id,
                             QStringLiteral("LexaCopiedFrom") + id, QStringLiteral("LexaSaveLines") + id,
                             QStringLiteral("LexaKeptTold") + id};
    const QDir dir(folder);
    for (const QString& entry : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        QString of;
        if (!platform::isUnfinishedFileName(entry, &of))
            continue;
        // The learner's own files and the copies kept beside them ("….damaged-…", "….unmerged-…").
        for (const QString& name : names)
            if (of == name || of.startsWith(name + QLatin1Char('.'))) {
                QFile::remove(dir.filePath(entry));
                break;
            }
    }
}
