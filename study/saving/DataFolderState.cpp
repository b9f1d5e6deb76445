// How the data folder's copies stand to the working copies: the marker of working copies newer than the
// data folder's, the record of what the working copies came from and the base of each history file, and
// what became of a write into the data folder that a copy-back was cut off after.
#include "study/saving/DataFolderState.h"

#include "platform/files/Cp932.h"
#include "platform/files/ProgramPaths.h"
#include "platform/files/VerifiedCopy.h"
#include "study/records/ConditionsRecord.h"
#include "study/saving/CopiedFromLines.h"
#include "study/saving/CopyBackMessages.h"
#include "study/saving/DatabaseContents.h"
#include "study/saving/HistoryMerge.h"
#include "study/saving/KeptCopies.h"
#include "study/state/SessionData.h"

#include <QFile>
#include <QFileInfo>

using platform::ProgramPaths;

namespace {

const QString noFile = QStringLiteral("-");
const QString unreadableFile = QStringLiteral("?");

CopiedFromRecord copiedFrom()
{
    const LearnerFiles files = signedInLearnerFiles();
    return CopiedFromRecord::read(files.copiedFrom, files.copiedFromLines);
}

// The lines a history file had when its working copy last matched the data folder's (the base both
// went on from); none when the lines beside the record do not tell it (an earlier version's record, a
// base that does not have its state, a length longer than the working copy).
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
        bytes = f.open(QIODevice::ReadOnly) && base.length <= f.size() ? f.read(base.length) : QByteArray();
    }
    if (bytes.size() != base.length || bytesState(bytes) != base.state)
        return std::nullopt;
    return bytes;
}

// The state the record gives the data folder's database when it says the database was there.
QString notedDatabase()
{
    const QString noted = recordedState(LearnerFile::Database);
    return noted == noFile || noted == unreadableFile ? QString() : noted;
}

// Whether the data folder holds the working database as its bytes stand (its own database, `dataState`,
// or a copy kept aside beside it): then the working copies came from the data folder as it is now,
// whatever the record still says (a sign-in cut off after its copy-in, before it noted it), and the
// data folder lacks nothing of them.
bool holdsWorkingDatabase(const QString& dataState)
{
    const FilePaths p = pathsOf(LearnerFile::Database);
    const QString working = fileState(p.working);
    if (working == noFile || working == unreadableFile)
        return false;
    if (working == dataState)
        return true;
    const QFileInfo data(p.data);
    const qint64 size = QFileInfo(p.working).size();
    for (const QString& kept : keptAsideDatabases(data.path(), data.fileName()))
        if (QFileInfo(kept).size() == size && fileState(kept) == working)
            return true;
    return false;
}

}  // namespace

int keepAtMostOf(LearnerFile file) { return file == LearnerFile::Conditions ? conditionHistoryLineLimit : 0; }

std::optional<QList<QByteArray>> sharedBaseOf(LearnerFile file)
{
    const std::optional<QByteArray> bytes = sharedBaseBytes(copiedFrom().bases, file);
    return bytes ? std::optional(platform::splitLines(*bytes)) : std::nullopt;
}

bool notePendingWrite(LearnerFile file, const QByteArray& bytes, const QString& stamp)
{
    if (stamp.isEmpty())
        return false;
    CopiedFromRecord record = copiedFrom();
    record.bases = record.currentBases();
    const std::optional<QByteArray> base = sharedBaseBytes(record.bases, file);
    const bool afterBase = base && !base->isEmpty() && bytes.startsWith(*base);
    record.bases.writeOf(file) = {true, bytesState(bytes), stamp, afterBase, afterBase ? bytes.mid(base->size()) : bytes,
                                  fileState(pathsOf(LearnerFile::Database).data)};
    return record.saveWriteUnderWay();
}

QString recordedState(LearnerFile file) { return copiedFrom().stateOf(file); }

bool dataFolderBehind()
{
    const QString noted = notedDatabase();
    if (noted.isEmpty())
        return false;
    const SharedBases bases = copiedFrom().bases;
    for (const LearnerFile file : {LearnerFile::History, LearnerFile::Conditions}) {
        const std::optional<QByteArray> base = sharedBaseBytes(bases, file);
        QByteArray bytes;
        bool there = false;
        if (base && !base->isEmpty() && readWhole(pathsOf(file).data, bytes, there)
            && !holdsBase(platform::splitLines(bytes), platform::splitLines(*base), keepAtMostOf(file))) {
            const QString data = fileState(pathsOf(LearnerFile::Database).data);
            return data != noFile && data != noted && !holdsWorkingDatabase(data);
        }
    }
    return false;
}

EarlierWrite earlierWrite(LearnerFile file, const QByteArray& dataBytes, const QList<QByteArray>& there, int keepAtMost)
{
    const SharedBases bases = copiedFrom().bases;
    const PendingWrite& p = bases.writeOf(file);
    if (!bases.whole || !p.there)
        return {};
    if (bytesState(dataBytes) == p.state) {
        // The bytes it wrote stand there. A touch or a copy of the stick gives them another stamp; the
        // same bytes written by another computer (two drills alike) came with that computer's copy of
        // the database, while a database still the one beside the write (or the one noted) tells that
        // no other copy-back wrote the data folder since.
        const QString noted = notedDatabase(), database = fileState(pathsOf(LearnerFile::Database).data);
        const bool landed = platform::fileWriteStamp(pathsOf(file).data) == p.stamp
            || (!noted.isEmpty() && database == noted)
            || (database != noFile && database != unreadableFile && database == p.database);
        return {landed, std::nullopt};
    }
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

QString copyBackMarkerPath() { return signedInLearnerFiles().copyBack; }

void markWorkingCopiesNewer()
{
    const SessionData& s = sessionData;
    const QString marker = copyBackMarkerPath();
    if (ProgramPaths::sameFolder(s.dbPath, s.dbPathDefault) || QFileInfo::exists(marker))
        return;
    platform::writeCp932Lines(marker, {contentDigestOf(s.dbFilePathDefault)});
}

void noteDataFolderCopy(LearnerFile file)
{
    const SessionData& s = sessionData;
    if (ProgramPaths::sameFolder(s.dbPath, s.dbPathDefault))
        return;
    CopiedFromRecord record = copiedFrom();
    if (record.states.isEmpty())
        record.states = QStringList(3, unreadableFile);  // matches no file: the others count as changed
    record.bases = record.currentBases();
    const FilePaths p = pathsOf(file);
    if (file == LearnerFile::Database) {
        record.states[int(file)] = fileState(p.data);
        record.save();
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
    // State, base and the end of the write under way go in one save; the record repeats the state.
    record.bases.of(file) = {state, data.size()};
    if (file == LearnerFile::Conditions)
        record.bases.conditionBytes = data;
    record.bases.writeOf(file) = {};
    record.states[int(file)] = state;
    record.save();
}

QString lostDatabaseNote()
{
    const SessionData& s = sessionData;
    if (ProgramPaths::sameFolder(s.dbPath, s.dbPathDefault) || notedDatabase().isEmpty() || QFileInfo::exists(s.dbFilePath))
        return {};
    return lostDatabaseText(s.dbPath, s.dbFilePath);
}
