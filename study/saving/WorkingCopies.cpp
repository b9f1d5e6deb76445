// The learner's working copies and the data folder's: the database and its journal as one unit copied
// only when it passes its check, the marker of newer working copies, the record of what the working
// copies came from, the copy-back and the carry-over at sign-in, and the two drills kept apart when
// another program folder stored one in the data folder meanwhile.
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
#include "study/saving/CopiedFromLines.h"
#include "study/saving/CopyBackMessages.h"
#include "study/saving/DataFolderState.h"
#include "study/saving/DatabaseContents.h"
#include "study/saving/HistoryFromKept.h"
#include "study/saving/HistoryLines.h"
#include "study/saving/HistoryMerge.h"
#include "study/saving/KeptCopies.h"
#include "study/state/SessionData.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

#include <optional>

using platform::ProgramPaths;
namespace copyerr = platform::copyerr;

namespace {

const QString noFile = QStringLiteral("-");

using Copier = int (*)(const QString&, const QString&);

// What one copy-back found and did, file by file.
struct CopyBackRun {
    bool preferWorking = true;   // the working database goes on whatever the times say (a drill's end)
    bool workingIsNewer = true;  // whose lines come first where the two histories carry the same time
    bool behind = false;         // the data folder's files lack what the working copies came from
    QString conflict;            // the two drills kept apart
    QStringList keptNamed;       // the kept copies `conflict` names
    QString damaged;             // the data folder's damaged database kept aside
    bool historiesMerged = false;
    bool withoutBase = false;    // a history merged or taken as it was without its base: equal lines stand once
    bool baseNotHeld = false;    // the record gave the base, and the data folder's copy no longer held it
    QStringList lostLines;       // working history files that did not begin with their base
    bool linesElsewhere = false;  // a data folder behind, and no working history to bring it the lines
    QStringList failures;

    void fail(const QString& data, int error, const QString& why)
    {
        failures << copyFailureLine(data, error, why);
    }
};

// Why a working file is not in the data folder after `error`: it is damaged, or where it stays.
QString notCopied(int error, const QString& working)
{
    return unreadableStudyDatabase(error, working) ? damagedNotCopied(working) : stillInWorking(working);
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

// The data folder's database changed since the working copy came from it, and both hold something the
// other lacks: the newer goes on in the data folder, the other is kept beside it. One that is only an
// earlier state of the working copy (a data folder put back) is simply replaced.
void keepBothDrills(CopyBackRun& run, const FilePaths& p)
{
    if (earlierStateOf(p.data, p.working)) {
        if (copyOver(run, p, platform::copyDatabaseVerified, platform::copyDatabaseVerified))
            noteDataFolderCopy(LearnerFile::Database);
        return;
    }
    const QDateTime workingSaved = lastSavedWork(p.working), dataSaved = lastSavedWork(p.data);
    // The statistics record keeps the minute: of two saved in the same minute, the file written later
    // is the newer.
    const bool dataNoNewer = dataSaved != workingSaved
        ? dataSaved < workingSaved
        : QFileInfo(p.data).lastModified() <= QFileInfo(p.working).lastModified();
    run.workingIsNewer = run.preferWorking || dataNoNewer;
    bool made = false;
    int keepError = copyerr::None;
    const QString kept = keepUnmergedCopy(run.workingIsNewer ? p.data : p.working, run.workingIsNewer ? dataSaved : workingSaved, made,
                                          &keepError);
    if (kept.isEmpty()) {
        // The reason is the copy's (a full stick is full), whatever the step.
        run.fail(p.data, keepError, otherDrillNotKept(dataSaved) + stillInWorking(p.working));
        return;
    }
    // The data folder's database stays when it is the newer; the copy-in brings it over the working copy.
    if (run.workingIsNewer && !copyOver(run, p, platform::copyDatabaseVerified, platform::copyDatabaseVerified)) {
        // The data folder's database is still there as it was: the next try keeps it afresh.
        if (made)
            QFile::remove(kept);
        return;
    }
    if (run.workingIsNewer)
        noteDataFolderCopy(LearnerFile::Database);
    run.conflict = keptApartNote(run.behind, run.workingIsNewer, kept, p.data, workingSaved, dataSaved);
    run.keptNamed << QFileInfo(kept).fileName();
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
        int keepError = copyerr::None;
        const QString kept = keepDamagedCopy(p.data, &keepError);
        if (kept.isEmpty()) {
            run.fail(p.data, keepError, damagedDataNotKept(p.data) + stillInWorking(p.working));
            return;
        }
        run.damaged = damagedDataKept(kept);
    }
    if (copyOver(run, p, copier, platform::copyDatabaseVerified))
        noteDataFolderCopy(LearnerFile::Database);
}

// Writes a history file into the data folder (read back before it takes the old one's place, tried
// twice) and the same bytes into the working copy, and notes both as matching. When the working copy
// cannot be written it is not noted as matching, and the next copy-back merges again.
bool writeHistoryBack(CopyBackRun& run, LearnerFile file, const QList<QByteArray>& lines)
{
    const FilePaths p = pathsOf(file);
    // CR LF whatever line ends the working copy came to hold.
    const QByteArray bytes = platform::joinLines(lines);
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
        platform::writeLineBytes(p.working, lines);
    noteDataFolderCopy(file);
    return true;
}

// One history file's two copies as a copy-back reads them.
struct HistoryCopies {
    LearnerFile file;
    FilePaths p;
    QByteArray workingBytes, dataBytes;
    QList<QByteArray> working, there;
    int keepAtMost;
    LineTime time;
};

// A copy-back that wrote this file into the data folder was cut off before it noted it: when what it
// wrote stands there and holds the working copy's lines, the working copy goes on from it (true).
// Else what became of it tells the merge how the data folder's copy stands (`data`) and from what
// (`base`).
bool finishEarlierWrite(const HistoryCopies& h, DataCopy& data, std::optional<QList<QByteArray>>& base)
{
    const EarlierWrite earlier = earlierWrite(h.file, h.dataBytes, h.there, h.keepAtMost);
    if (earlier.landed) {
        if (mergeHistoryLines(h.there, h.working, h.time, h.keepAtMost) == h.there) {
            if (h.workingBytes != h.dataBytes)
                platform::replaceFileContents(h.p.working, h.dataBytes);
            noteDataFolderCopy(h.file);
            return true;
        }
        data = DataCopy::Changed;
        base.reset();
    } else if (earlier.base) {
        // It had landed, and another computer's copy-back merged its lines in since.
        data = DataCopy::Changed;
        base = earlier.base;
    }
    return false;
}

// The working copy over the data folder's when that one is as the working copy came from it, else the
// two merged (from the base both went on from, when that is known), and the working copy takes the
// merged lines. The data folder never gets a copy that lacks a line it held beyond the base.
void mergeHistoryBack(CopyBackRun& run, const HistoryCopies& h, DataCopy data, std::optional<QList<QByteArray>> base)
{
    // The same bytes while the lines beside the record say the data folder's copy changed since the two
    // matched: another computer added the same lines as this one (two drills alike), and both drills
    // keep theirs.
    if (data == DataCopy::Same && !base) {
        run.withoutBase = true;
        noteDataFolderCopy(h.file);
        return;
    }
    bool lostLines = false;
    if (data == DataCopy::Unchanged && !beginsWithBase(h.working, h.there, h.keepAtMost)) {
        // The data folder's copy is the base itself, and the working copy lost some of it (emptied,
        // removed, replaced while the program ran): the two are merged, not copied over.
        lostLines = true;
        data = DataCopy::Changed;
        base = h.there;
    }
    if (data == DataCopy::Missing || data == DataCopy::Unchanged) {
        writeHistoryBack(run, h.file, h.working);
        return;
    }
    // A data folder's copy that lacks the base while the working copy begins with it (a data folder put
    // back to an earlier state) is the base itself: none of its lines is lost.
    if (base && !holdsBase(h.there, *base, h.keepAtMost) && beginsWithBase(h.working, h.there, h.keepAtMost))
        base = h.there;
    bool fromBase = false;
    const QList<QByteArray> merged = mergeHistoryLines(run.workingIsNewer ? h.there : h.working, run.workingIsNewer ? h.working : h.there,
                                                       h.time, h.keepAtMost, base, &fromBase);
    if (!writeHistoryBack(run, h.file, merged))
        return;
    if (lostLines)
        run.lostLines << h.p.working;
    else
        run.withoutBase = run.withoutBase || !fromBase;
    // The record was there: what the merge lacked was its lines in the data folder's copy.
    run.baseNotHeld = run.baseNotHeld || (!fromBase && base.has_value());
    run.historiesMerged = run.historiesMerged || (merged != h.working && !lostLines);
}

void historyBack(CopyBackRun& run, LearnerFile file)
{
    HistoryCopies h{file, pathsOf(file), {}, {}, {}, {}, keepAtMostOf(file),
                    file == LearnerFile::Conditions ? conditionHistoryLineTime : studyHistoryLineTime};
    if (!QFileInfo::exists(h.p.working)) {
        // The end of a drill removed it after its copy-back into the data folder the record names.
        const QString noted = recordedState(file);
        run.linesElsewhere = run.linesElsewhere || (run.behind && !noted.isEmpty() && noted != noFile);
        return;
    }
    bool workingThere = false, dataThere = false;
    if (!readWhole(h.p.working, h.workingBytes, workingThere) || !readWhole(h.p.data, h.dataBytes, dataThere)) {
        run.fail(h.p.data, copyerr::PermissionDenied, stillInWorking(h.p.working));
        return;
    }
    // Lines an editor re-saved as UTF-8 (or with a byte-order mark) are compared as the program wrote them.
    h.working = historyLinesInOwnEncoding(platform::splitLines(h.workingBytes));
    h.there = historyLinesInOwnEncoding(platform::splitLines(h.dataBytes));
    DataCopy data = dataCopyOf(file);
    std::optional<QList<QByteArray>> base = sharedBaseOf(file);
    if (!finishEarlierWrite(h, data, base))
        mergeHistoryBack(run, h, data, base);
}

void historiesBack(CopyBackRun& run)
{
    historyBack(run, LearnerFile::History);
    historyBack(run, LearnerFile::Conditions);
}

// The working database's last drill, when its lines are neither in the working history files nor kept in
// the database (saved by an earlier version): which drill, and where its lines are. Empty when the
// database keeps them (the sign-in brings them into the history files).
QString linesElsewhereNote()
{
    const QString database = pathsOf(LearnerFile::Database).working;
    const QDateTime end = lastSavedWorkEnd(controlRowsOf(database).statistics);
    if (end.isValid()) {
        const QString time = platform::Format(end, QStringLiteral("yyyy/mm/dd")) + platform::Format(end, QStringLiteral("hh:mm"));
        for (const HistoryLines& drill : keptLinesOf(database).drills) {
            QByteArray line;
            if (platform::encodeCp932(drill.history, line) && studyHistoryLineTime(line) == time)
                return {};
        }
    }
    return linesElsewhereText(end, sessionData.dbPath, signedInLearnerFiles().id);
}

// What the learner is told of a copy-back that found the data folder changed; empty when it had not.
QString changesNote(const CopyBackRun& run)
{
    return changesNote(CopyBackChanges{run.behind, !run.failures.isEmpty(), sessionData.dbPath, run.damaged, run.conflict,
                                       run.linesElsewhere ? linesElsewhereNote() : QString(), run.lostLines, run.historiesMerged,
                                       run.withoutBase, run.baseNotHeld});
}

}  // namespace

bool unreadableStudyDatabase(int errNo, const QString& path)
{
    return errNo == platform::dberr::Damaged || (errNo == platform::dberr::NotADatabase && QFileInfo(path).isFile());
}

bool failedItsCheck(int copyError)
{
    // The database engine's numbers; a copy's own are below 100.
    return copyError == platform::dberr::EngineUnavailable || copyError >= platform::dberr::FileNotFound;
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


CopyBack copyWorkingCopiesBack()
{
    CopyBackRun run;
    run.behind = dataFolderBehind();
    databaseBack(run, copyStudyDatabase);
    historiesBack(run);
    if (run.failures.isEmpty())
        QFile::remove(copyBackMarkerPath());
    const QString note = changesNote(run);
    const UntoldKeptCopies untold = untoldKeptCopies(run.keptNamed);
    return {run.failures, note + untold.note, untold.kept};
}

CarryOver carryOverNewerWorkingCopies(const KeptLines& workingKept)
{
    const SessionData& s = sessionData;
    const QString marker = copyBackMarkerPath();
    const bool marked = QFileInfo::exists(marker);
    if (ProgramPaths::sameFolder(s.dbPath, s.dbPathDefault) || !QFileInfo::exists(s.dbFilePathDefault)) {
        QFile::remove(marker);
        return {};
    }
    CopyBackRun run;
    run.preferWorking = false;
    QString lost;
    if (marked) {
        // A save that never stored anything (killed before its commit, its journal now played back)
        // leaves the rows as the marker recorded them.
        QStringList recorded;
        platform::readCp932Lines(marker, recorded);
        if (!recorded.value(0).isEmpty() && recorded.value(0) == contentDigestOf(s.dbFilePathDefault)) {
            QFile::remove(marker);
            return {};
        }
        lost = lostDatabaseNote();
        if (!lost.isEmpty())
            lost += maybeAnotherDataFolder();
        run.behind = lost.isEmpty() && dataFolderBehind();
    } else if (KeptLines data; dataFolderLacksDrillsOf(workingKept, data) || dataFolderBehind()) {
        // No results wait, but the copy-in would replace some the data folder lacks: they go back first.
        run.behind = true;
    } else {
        CarryOver nothing;
        nothing.dataFolderKept = std::move(data);
        return nothing;
    }
    const int workingCheck = checkStudyDatabase(s.dbFilePathDefault);
    if (unreadableStudyDatabase(workingCheck, s.dbFilePathDefault)) {
        // Both copies failing is told by the sign-in's open of the working copy.
        if (checkStudyDatabase(s.dbFilePath) != 0)
            return {true, true, {}, {}, {}};
        const QDateTime lastSave = QFileInfo(s.dbFilePathDefault).lastModified();
        const QString kept = keepDamagedCopy(s.dbFilePathDefault);
        if (kept.isEmpty())
            return {true, true, damagedWorkingNotKept(s.dbFilePathDefault), {}, {}};
        const QString message = damagedWorkingReplaced(s.dbFilePathDefault, s.dbFilePath, lastSave, kept);
        // The history files hold the last drill's lines, and nothing is wrong with them.
        run.workingIsNewer = false;
        historiesBack(run);
        if (run.failures.isEmpty()) {
            QFile::remove(marker);
            return {false, false, message, {}, {}};
        }
        // Without a digest the copy brought in now cannot pass for "stored nothing" at the next sign-in.
        platform::writeCp932Lines(marker, {QString()});
        return {false, true, historiesNotCopied(message, run.failures), {}, {}};
    }
    // The check just passed played back any journal: the copy needs no second one.
    databaseBack(run, workingCheck == 0 ? platform::copyDatabaseVerified : copyStudyDatabase);
    const qsizetype databaseFailures = run.failures.size();
    historiesBack(run);
    const bool databaseFailed = databaseFailures > 0, historyFailed = run.failures.size() > databaseFailures;
    const QString changes = changesNote(run);
    if (run.failures.isEmpty()) {
        QFile::remove(marker);
        const QString carried = run.conflict.isEmpty() && !run.behind ? carriedOver(s.dbPath) : QString();
        return {false, false, lost + carried + changes, run.keptNamed, {}};
    }
    return {databaseFailed, historyFailed, carryOverFailed(run.failures, s.dbPathDefault, changes), run.keptNamed, {}};
}

QString standInForDamagedDataCopy()
{
    const SessionData& s = sessionData;
    if (!QFileInfo(s.dbFilePathDefault).isFile() || checkStudyDatabase(s.dbFilePathDefault) != 0)
        return {};
    const QString message = standInNote(s.dbFilePath, s.dbFilePathDefault, QFileInfo(s.dbFilePathDefault).lastModified());
    // The working copy takes the damaged file's place only once that file is kept; its check above
    // played back any journal, so the copy needs no second one.
    const QString kept = keepDamagedCopy(s.dbFilePath);
    if (!kept.isEmpty() && platform::copyDatabaseVerified(s.dbFilePathDefault, s.dbFilePath) == copyerr::None) {
        noteDataFolderCopy(LearnerFile::Database);
        return message + standInKept(kept);
    }
    if (!kept.isEmpty())
        QFile::remove(kept);
    return message + standInNotReplaced();
}

QStringList bringKeptLines(const QList<KeptDrill>& kept, bool intoDataFolder, QStringList* waiting)
{
    const LearnerFile files[] = {LearnerFile::History, LearnerFile::Conditions};
    QByteArray bytes[2];
    HistoryFiles lines;
    for (int i = 0; i < 2; ++i) {
        bool there = false;
        if (!readWhole(pathsOf(files[i]).working, bytes[i], there))
            return {};  // nothing is decided on a file that cannot be read
        (i == 0 ? lines.history : lines.conditions) = historyLinesInOwnEncoding(platform::splitLines(bytes[i]));
    }
    const HistoryFiles mended = historiesFromKept(lines, kept, conditionHistoryLineLimit);
    CopyBackRun run;
    for (int i = 0; i < 2; ++i) {
        const QList<QByteArray>& file = i == 0 ? mended.history : mended.conditions;
        if (platform::joinLines(file) == bytes[i])
            continue;
        // Where the data folder refuses them the working copy holds them, and its next copy-back takes
        // them there: the data folder's copy is still the one the working copy came from.
        if (!intoDataFolder || !writeHistoryBack(run, files[i], file))
            platform::writeLineBytes(pathsOf(files[i]).working, file);
    }
    if (waiting && !run.failures.isEmpty()) {
        // Every drill whose line the data folder's study history still lacks, by the end of the drill.
        QByteArray data;
        bool there = false;
        readWhole(pathsOf(LearnerFile::History).data, data, there);
        const QList<QByteArray> inData = platform::splitLines(data);
        for (const KeptDrill& drill : kept)
            if (!inData.contains(drill.history) || !mended.history.contains(drill.history))
                *waiting << shownTime(QDateTime::fromString(drill.order.left(14), QStringLiteral("yyyyMMddHHmmss")));
    }
    return run.failures;
}

