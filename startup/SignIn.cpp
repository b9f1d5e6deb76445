// The sign-in of the start screen: the user ID, the learner's files, the password check, the copies
// into the working folder and the hand-over to the statistics screen.
#include "startup/SignIn.h"

#include "platform/Clock.h"
#include "platform/ErrorState.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/files/FileLock.h"
#include "platform/files/ProgramPaths.h"
#include "platform/text/VbText.h"
#include "startup/FileCopy.h"
#include "startup/KeySetting.h"
#include "startup/LogonPassword.h"
#include "startup/SignInMessages.h"
#include "study/SharedState.h"
#include "study/database/StudyDb.h"
#include "study/records/EudcFont.h"
#include "study/saving/HistoryLines.h"
#include "study/saving/KeptCopies.h"
#include "study/saving/LearnerFiles.h"
#include "study/saving/WorkingCopies.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <optional>
#include <utility>

using platform::dialogs;
using platform::ProgramPaths;
namespace mb = platform::mb;

namespace {

constexpr int userIdMaxLength = 8;
// A new file of a write this old is no longer being written: its writer was killed.
constexpr int unfinishedWriteSeconds = 10 * 60;

void closeDatabase()
{
    if (sessionData.rsTDIC)
        sessionData.rsTDIC->Close();
    sessionData.rsTDIC.reset();
    if (sessionData.dbLEXA12K)
        sessionData.dbLEXA12K->Close();
    sessionData.dbLEXA12K.reset();
}

// Names the learner's files: sessionData's six paths in both folders, and the others.
LearnerFiles nameLearnerFiles(const QString& id)
{
    SessionData& s = sessionData;
    const LearnerFiles files = learnerFilesOf(s.dbPath, s.dbPathDefault, id);
    s.dbFilePath = files.database;
    s.dbFilePathDefault = files.workingDatabase;
    s.condFilePath = files.conditions;
    s.condFilePathDefault = files.workingConditions;
    s.historyFilePath = files.history;
    s.historyFilePathDefault = files.workingHistory;
    return files;
}

// Why the learner's database `path` does not open (error errNo): the key setting, a key that opens
// neither it nor its backup, or the file itself, which is then damaged, not missing.
QString unopenableMessage(const QString& path, int errNo, const LearnerFiles& files)
{
    // Without its password a good database only looks damaged.
    if (const QString keyProblem = keySettingMessage(); !keyProblem.isEmpty())
        return keyProblem;
    const QString& backup = files.backup;
    if (studyDbKeyRefused(path) && QFileInfo(backup).isFile() && studyDbKeyRefused(backup))
        return keyRefusedMessage(path);
    // The file is there: it is said to be damaged, not missing.
    const bool damaged = unreadableStudyDatabase(errNo, path);
    return databaseNotOpenedMessage(path, errNo, damaged ? damagedDatabaseLine(backup) : QString());
}

// Opens the working copy, reads every page of it unless it has just passed that check (`checked`), and
// seeks its logon row; the learner is told when it cannot be opened.
enum class OpenOutcome { Open, Stopped, EngineMissing };

OpenOutcome openLogonRow(SignInScreen& screen, const LearnerFiles& files, bool checked)
{
    const QString& path = sessionData.dbFilePathDefault;
    openPersonalDb(path, sessionData.dbLEXA12K, sessionData.dbErrNo);
    if (sessionData.dbErrNo == 0 && !checked && !sessionData.dbLEXA12K->QuickCheck()) {
        platform::Err::Clear();
        sessionData.dbLEXA12K->Close();
        sessionData.dbErrNo = platform::dberr::Damaged;
    }
    if (sessionData.dbErrNo != 0) {
        sessionData.dbLEXA12K.reset();
        OpenOutcome outcome = OpenOutcome::Stopped;
        if (sessionData.dbErrNo == platform::errors::ComponentNotRegistered) {
            screen.loadEngineHelp();
            outcome = OpenOutcome::EngineMissing;
        } else {
            dialogs().MsgBox(unopenableMessage(path, sessionData.dbErrNo, files));
        }
        screen.focusUserIdBox();
        return outcome;
    }
    sessionData.rsTDIC = sessionData.dbLEXA12K->OpenRecordset(BDIC);
    if (!sessionData.rsTDIC) {
        const int number = platform::Err::Number();
        platform::Err::Clear();
        closeDatabase();
        if (number == platform::errors::ObjectNotSet) {
            dialogs().MsgBox(QStringLiteral("Error '91'"));
            screen.loadEngineHelp();
            return OpenOutcome::EngineMissing;
        }
        dialogs().MsgBox(tableUnopenableMessage(path, number));
        screen.focusUserIdBox();
        return OpenOutcome::Stopped;
    }
    sessionData.rsTDIC->setIndex(fld文番);
    sessionData.rsTDIC->Seek(QStringLiteral("="), logonRowKey);
    return OpenOutcome::Open;
}

// How the sign-in ends when the database could not be opened; nothing while it is open.
std::optional<SignInResult> endOfSignIn(OpenOutcome outcome)
{
    switch (outcome) {
    case OpenOutcome::Open:
        return std::nullopt;
    case OpenOutcome::Stopped:
        return SignInResult::Stopped;
    case OpenOutcome::EngineMissing:
        return SignInResult::EngineHelp;
    }
    return SignInResult::Stopped;
}

// The working copy changed at sign-in: the allocated copy gets it at once, as a drill's end would.
// Whether the copy was made (the working copy then passed its check).
bool copyWorkingCopyBack()
{
    if (ProgramPaths::sameFolder(sessionData.dbPath, sessionData.dbPathDefault)
        || copyStudyDatabase(sessionData.dbFilePathDefault, sessionData.dbFilePath) != copyerr::None)
        return false;
    noteDataFolderCopy(LearnerFile::Database);
    return true;
}

bool storeFailed(const QString& what)
{
    const int number = platform::Err::Number();
    platform::Err::Clear();
    dialogs().MsgBox(QStringLiteral("%1（エラー番号 %2）").arg(what).arg(number));
    return false;
}

bool addLogonRow(const QString& password)
{
    auto& rs = *sessionData.rsTDIC;
    QVariant stored;  // Null: the row accepts every password
    if (!password.isEmpty()) {
        stored = hashLogonPassword(password);
        if (stored.toString().isEmpty())
            return storeFailed(passwordNotStoredLine());
    }
    if (!rs.AddNew() || !rs.setField(fld文番, logonRowKey) || !rs.setField(fld問正コ, stored)
        || !rs.setField(fld記憶, QStringLiteral("0")) || !rs.setField(fld回数, QStringLiteral("00")) || !rs.Update()) {
        rs.CancelUpdate();
        return storeFailed(passwordNotStoredLine());
    }
    return true;
}

// A row from before passwords were hashed is rewritten with the hash once it has signed in.
void upgradePlainPassword(const QString& password)
{
    auto& rs = *sessionData.rsTDIC;
    const QString hash = hashLogonPassword(password);
    if (hash.isEmpty())
        return;
    if (!rs.Edit() || !rs.setField(fld問正コ, hash) || !rs.Update()) {
        rs.CancelUpdate();
        platform::Err::Clear();
        return;
    }
    closeDatabase();
    copyWorkingCopyBack();
}

// Copies one history file in; a missing source is passed over.
bool copyIn(const QString& source, const QString& target, LearnerFile file)
{
    if (!QFileInfo::exists(source) || copyFileOver(source, target) == copyerr::None) {
        noteDataFolderCopy(file);
        return true;
    }
    dialogs().MsgBox(copyInFailedMessage(source, sessionData.dbPathDefault));
    return false;
}

// The sign-in's hold on the learner's lock: let go again unless the learner was signed in, or this
// process held it already.
class SignInLock {
public:
    explicit SignInLock(QString path) : path_(std::move(path)), heldBefore_(platform::holdsFileLock(path_)) {}
    ~SignInLock()
    {
        if (!kept_ && !heldBefore_)
            platform::releaseFileLock(path_);
    }
    SignInLock(const SignInLock&) = delete;
    SignInLock& operator=(const SignInLock&) = delete;
    platform::FileLockResult take() { return platform::takeFileLock(path_); }
    void keep() { kept_ = true; }

private:
    QString path_;
    bool heldBefore_;
    bool kept_ = false;
};

// Whether the sign-in may go on with the lock as it came out; the learner is told why not. A working
// folder whose file system takes no locks is told once a run, and the sign-in goes on unguarded.
bool lockTaken(platform::FileLockResult result, const LearnerFiles& files)
{
    using platform::FileLockResult;
    static bool noLocksTold = false;
    const QString path = QDir::toNativeSeparators(files.lock);
    switch (result) {
    case FileLockResult::Held:
        return true;
    case FileLockResult::HeldElsewhere:
        dialogs().MsgBox(signedInElsewhereMessage(files.id));
        return false;
    case FileLockResult::NoLocks:
        if (!std::exchange(noLocksTold, true))
            dialogs().MsgBox(noFileLocksMessage(sessionData.dbPathDefault), mb::OKOnly | mb::Exclamation);
        return true;
    case FileLockResult::Unusable:
        break;
    }
    const QFileInfo lockFile(path);
    dialogs().MsgBox(lockUnusableMessage(path, sessionData.dbPathDefault, !lockFile.exists(), lockFile.isDir()),
                     mb::OKOnly | mb::Exclamation);
    return false;
}


// Whether the data folder holds the learner's database, or results wait in the working copies; the
// learner is told when neither.
bool registered(const QString& userIdBox, bool twoFolders, bool resultsWaiting)
{
    const SessionData& s = sessionData;
    if (!twoFolders || resultsWaiting || QFileInfo(s.dbFilePath).isFile())
        return true;
    QString message = unregisteredMessage(userIdBox);
    // A data folder that held the learner's database when the working copies came from it.
    if (const QString lost = lostDatabaseNote(); !lost.isEmpty())
        message += QStringLiteral("\r\n") + unregisteredLostLine(lost, s.dbPathDefault);
    dialogs().MsgBox(message);
    return false;
}

// What killed writes of the learner's files left, and the history lines of a save killed after its commit.
void finishKilledWork(const QString& id)
{
    // Another computer may be writing one of them into a shared data folder right now.
    removeUnfinishedCopies(sessionData.dbPath, id, platform::Clock::Now().addSecs(-unfinishedWriteSeconds));
    removeUnfinishedCopies(sessionData.dbPathDefault, id);
    finishRecordedHistoryLines();
}

// Working copies newer than the data folder's go back first; when they cannot, the learner signs in on
// them and nothing is copied in. The learner is told what became of them, and of kept copies not told yet.
CarryOver carryOver(SignInScreen& screen, bool dataFolderGone, const KeptLines& workingKept)
{
    if (dataFolderGone) {
        CarryOver carried{true, true, dataFolderGoneMessage(sessionData.dbPath, sessionData.dbPathDefault), {}, {}};
        dialogs().MsgBox(carried.message);
        return carried;
    }
    screen.setHourglass(true);
    const CarryOver carried = carryOverNewerWorkingCopies(workingKept);
    // Each kept copy is listed as told (or as told gone) only once the learner has been shown it.
    const UntoldKeptCopies untold = untoldKeptCopies(carried.keptNamed);
    const GoneKeptCopies gone = goneKeptCopies(workingKept);
    const QStringList told = QStringList{carried.message, untold.note, gone.note}.filter(QRegularExpression(QStringLiteral(".")));
    if (!told.isEmpty())
        dialogs().MsgBox(told.join(QStringLiteral("\r\n")));
    if (!noteKeptCopiesTold(untold.kept, gone.gone) && (!untold.note.isEmpty() || !carried.keptNamed.isEmpty() || !gone.note.isEmpty()))
        dialogs().MsgBox(keptCopiesNotNotedMessage());
    return carried;
}

// The data folder's database over the working copy, unless the working copy is kept; a damaged one is
// stood in for by a working copy that passes its check. How the sign-in ends when it cannot go on.
std::optional<SignInResult> copyDatabaseIn(SignInScreen& screen, const LearnerFiles& files, bool keepWorkingDatabase)
{
    const SessionData& s = sessionData;
    int copyError = keepWorkingDatabase ? copyerr::None : copyStudyDatabase(s.dbFilePath, s.dbFilePathDefault);
    if (copyError == copyerr::PermissionDenied) {
        // The data folder's copy passed its check already.
        QFile::remove(s.dbFilePathDefault);
        copyError = platform::copyDatabaseVerified(s.dbFilePath, s.dbFilePathDefault);
        dialogs().MsgBox(workingCopyInUseMessage(s.dbFilePathDefault));
    }
    if (copyError == copyerr::None && !keepWorkingDatabase)
        noteDataFolderCopy(LearnerFile::Database);
    if (copyError == platform::errors::ComponentNotRegistered) {
        screen.setHourglass(false);
        screen.loadEngineHelp();
        return SignInResult::EngineHelp;
    }
    if (unreadableStudyDatabase(copyError, s.dbFilePath)) {
        // The data folder's copy fails its check: a working copy that passes stands in for it.
        const QString stoodIn = standInForDamagedDataCopy();
        if (stoodIn.isEmpty()) {
            screen.setHourglass(false);
            dialogs().MsgBox(unopenableMessage(s.dbFilePath, copyError, files));
            screen.focusUserIdBox();
            return SignInResult::Stopped;
        }
        dialogs().MsgBox(stoodIn);
        copyError = copyerr::None;
    }
    if (copyError != copyerr::None) {
        // Going on with an older working copy would let the end of a drill overwrite newer data.
        screen.setHourglass(false);
        dialogs().MsgBox(copyInFailedMessage(s.dbFilePath, s.dbPathDefault));
        return SignInResult::Stopped;
    }
    return std::nullopt;
}

// The password against the logon row, the row made on the first sign-in when the learner says so.
// `checked`: the working copy has just passed its check. How the sign-in ends when it does not go on.
std::optional<SignInResult> checkPassword(SignInScreen& screen, const LearnerFiles& files, const QString& passwordBox, bool checked)
{
    const SessionData& s = sessionData;
    if (const auto stop = endOfSignIn(openLogonRow(screen, files, checked)))
        return stop;
    if (sessionData.rsTDIC->NoMatch()) {
        if (dialogs().MsgBox(passwordQuestion(passwordBox), mb::YesNo) != mb::Yes) {
            screen.focusPasswordBox();
            closeDatabase();
            return SignInResult::Stopped;
        }
        if (!addLogonRow(passwordBox)) {
            closeDatabase();
            screen.focusPasswordBox();
            return SignInResult::Stopped;
        }
        if (!ProgramPaths::sameFolder(s.dbPath, s.dbPathDefault)) {
            closeDatabase();
            const bool copied = copyWorkingCopyBack();
            if (const auto stop = endOfSignIn(openLogonRow(screen, files, copied)))
                return stop;
        }
        sessionData.rsTDIC->Seek(QStringLiteral("="), logonRowKey);
        if (sessionData.rsTDIC->NoMatch()) {
            closeDatabase();
            dialogs().MsgBox(logonRowUnreadableMessage(s.dbFilePathDefault));
            return SignInResult::Stopped;
        }
    }
    const QVariant stored = sessionData.rsTDIC->field(fld問正コ);
    if (!logonPasswordMatches(stored, passwordBox)) {
        dialogs().MsgBox(wrongPasswordMessage());
        closeDatabase();
        screen.focusPasswordBox();
        return SignInResult::Stopped;
    }
    if (stored.isValid() && !stored.isNull() && !isHashedLogonPassword(stored.toString()))
        upgradePlainPassword(passwordBox);
    closeDatabase();
    platform::Err::Clear();
    return std::nullopt;
}

// The kept lines of every study database the learner has: the working one before anything was copied
// in (`keptBefore`; the carry-over keeps aside any drill of it the copy-in would replace, and this
// guards that), the one that goes on (read already when it is the data folder's copied in as the
// carry-over read it), and every copy kept aside in either folder. A data folder's database that the
// working one was kept beside is read at the next sign-in that goes on with it or keeps it aside.
QList<KeptLines> keptLinesOfEveryDatabase(const KeptLines& keptBefore, const CarryOver& carried)
{
    const SessionData& s = sessionData;
    QList<KeptLines> databases{keptBefore,
                               carried.dataFolderKept.read ? carried.dataFolderKept : keptLinesOf(s.dbFilePathDefault)};
    const QString name = QFileInfo(s.dbFilePathDefault).fileName();
    QStringList aside = keptAsideDatabases(s.dbPathDefault, name);
    if (!ProgramPaths::sameFolder(s.dbPath, s.dbPathDefault))
        aside << keptAsideDatabases(s.dbPath, name);
    for (const QString& database : aside)
        databases << keptLinesOf(database);
    return databases;
}

// The history files copied in (unless the working copies are kept), then made to hold every drill the
// learner's databases keep, once, in time order. False when a copy in failed: the sign-in stops.
bool bringHistoriesIn(bool twoFolders, const CarryOver& carried, const KeptLines& keptBefore)
{
    const SessionData& s = sessionData;
    const bool copyIns = twoFolders && !carried.keepWorkingHistories;
    if (copyIns
        && (!copyIn(s.condFilePath, s.condFilePathDefault, LearnerFile::Conditions)
            || !copyIn(s.historyFilePath, s.historyFilePathDefault, LearnerFile::History)))
        return false;
    const QList<KeptDrill> kept = keptDrillsOf(keptLinesOfEveryDatabase(keptBefore, carried));
    QStringList waiting;
    if (const QStringList failures = bringKeptLines(kept, copyIns, &waiting); !failures.isEmpty())
        dialogs().MsgBox(keptLinesNotCopiedMessage(failures, waiting, s.dbPathDefault), mb::OKOnly | mb::Exclamation);
    return true;
}

// The data folder's backup, made when missing and each new month; a database that fails the check
// never replaces it: the backup may be the only good copy.
void refreshBackup(const LearnerFiles& files)
{
    const SessionData& s = sessionData;
    const QString& backup = files.backup;
    if ((!QFileInfo::exists(backup) || s.monthChanged) && failedItsCheck(copyStudyDatabase(s.dbFilePath, backup)))
        dialogs().MsgBox(backupNotUpdatedMessage(s.dbFilePath, backup));
}

}  // namespace

QString signedInLockPath(const QString& id) { return learnerFilesOf(sessionData.dbPath, sessionData.dbPathDefault, id).lock; }
QString damagedDatabaseLine(const QString& backup)
{
    return QFileInfo::exists(backup)
        ? QStringLiteral("学習データベースが壊れていて読めません。バックアップは %1 にあります。").arg(backup)
        : QStringLiteral("学習データベースが壊れていて読めません。バックアップ %1 はまだありません。").arg(backup);
}

UserIdCheck checkUserId(const QString& userIdBox)
{
    UserIdCheck check;
    check.id = platform::Trim(userIdBox);
    if (check.id.size() > userIdMaxLength) {
        check.message = userIdTooLongMessage(userIdBox);
        return check;
    }
    static const QRegularExpression allowed(QStringLiteral("^[A-Za-z0-9_-]+$"));
    if (!allowed.match(check.id).hasMatch()) {
        check.message = userIdNotAllowedMessage(userIdBox);
        return check;
    }
    check.ok = true;
    return check;
}

SignInResult signIn(const QString& userIdBox, const QString& passwordBox, SignInScreen& screen)
{
    SessionData& s = sessionData;
    if (userIdBox.isEmpty()) {
        screen.setUserIdBox(QStringLiteral("000"));
        s.UID = platform::fixedWidth(QStringLiteral("000"), userIdMaxLength);
        return SignInResult::Stopped;
    }
    const UserIdCheck check = checkUserId(userIdBox);
    if (!check.ok) {
        dialogs().MsgBox(check.message);
        return SignInResult::Stopped;
    }
    s.UID = platform::fixedWidth(check.id, userIdMaxLength);
    const LearnerFiles files = nameLearnerFiles(check.id);
    const bool twoFolders = !ProgramPaths::sameFolder(s.dbPath, s.dbPathDefault);
    // Results that wait in the working copies (the marker of the last drill's copy-back that failed)
    // are signed in on where the data folder cannot be reached.
    const bool resultsWaiting = twoFolders && QFileInfo::exists(files.copyBack) && QFileInfo(s.dbFilePathDefault).isFile();
    if (!registered(userIdBox, twoFolders, resultsWaiting))
        return SignInResult::Stopped;
    // One Lumora at a time works on a learner's working copies on this computer.
    ProgramPaths::makeFolder(s.dbPathDefault);
    SignInLock lock(files.lock);
    if (!lockTaken(lock.take(), files))
        return SignInResult::Stopped;
    finishKilledWork(files.id);
    // The lines the working database keeps, before the copy-in may put the data folder's over it.
    const KeptLines keptBefore = keptLinesOf(s.dbFilePathDefault);

    CarryOver carried;
    if (twoFolders) {
        carried = carryOver(screen, resultsWaiting && !QFileInfo(s.dbPath).isDir(), keptBefore);
        if (const auto stop = copyDatabaseIn(screen, files, carried.keepWorkingDatabase))
            return *stop;
    }
    screen.setHourglass(false);
    if (!QFileInfo(s.dbFilePathDefault).isFile()) {
        dialogs().MsgBox(workingCopyMissingMessage(s.dbFilePathDefault));
        return SignInResult::Stopped;
    }
    // The copy-in or the stand-in has just checked the working copy's bytes; a kept copy, or the only
    // one, is checked now.
    if (const auto stop = checkPassword(screen, files, passwordBox, twoFolders && !carried.keepWorkingDatabase))
        return *stop;
    // Copied before the statistics screen takes over, so that a failed copy can still stop the sign-in.
    if (!bringHistoriesIn(twoFolders, carried, keptBefore))
        return SignInResult::Stopped;

    registerEudcFont();
    screen.loadStatisticsScreen();
    refreshBackup(files);
    screen.unloadStartScreen();
    lock.keep();
    return SignInResult::SignedIn;
}
