// The learner's file names, made from the ID in one place, and the state of a file.
#include "study/saving/LearnerFiles.h"

#include "platform/files/VerifiedCopy.h"
#include "platform/files/ProgramPaths.h"
#include "platform/text/VbText.h"
#include "study/state/SessionData.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sodium.h>

using platform::ProgramPaths;

namespace {

// Placeholder states returned by fileState and bytesState in place of a digest: "-" for a file
// that is not there, "?" for one that cannot be read or hashed.
const QString noFile = QStringLiteral("-");
const QString unreadableFile = QStringLiteral("?");

// The names, each followed by the learner's ID.
const QString databaseName = QStringLiteral("LexaDB");
const QString historyName = QStringLiteral("LexaHistory");
const QString conditionsName = QStringLiteral("LexaCond");
const QString keptToldName = QStringLiteral("LexaKeptTold");
const QString lockName = QStringLiteral("LexaSignedIn");
const QString copyBackName = QStringLiteral("LexaCopyBack");
const QString copiedFromName = QStringLiteral("LexaCopiedFrom");
const QString saveLinesName = QStringLiteral("LexaSaveLines");
const QString backupEnd = QStringLiteral("BackUp");
const QString databaseEnd = QStringLiteral(".mdb");
const QString linesEnd = QStringLiteral(".lines");

// Puts a backslash before the name and joins it to the folder, e.g. folder and "LexaHistory7" give
// ProgramPaths::join(folder, "\LexaHistory7").
QString in(const QString& folder, const QString& name) { return ProgramPaths::join(folder, QLatin1Char('\\') + name); }

}  // namespace

// For id "7": "\LexaDB7" when a file of that name is in dbPath, else "\LexaDB7.mdb"; the test is
// isFile, so a folder of that name does not count.
QString personalDbFileName(const QString& dbPath, const QString& id)
{
    const QString bare = QLatin1Char('\\') + databaseName + id;
    return QFileInfo(ProgramPaths::join(dbPath, bare)).isFile() ? bare : bare + databaseEnd;
}

LearnerFiles learnerFilesOf(const QString& dataFolder, const QString& workingFolder, const QString& id)
{
    LearnerFiles f;
    f.id = id;
    // The name is chosen from the data folder alone and used for the working folder too, so both
    // copies of the database share one name whatever the working folder holds.
    const QString dbName = personalDbFileName(dataFolder, id);
    f.database = ProgramPaths::join(dataFolder, dbName);
    f.workingDatabase = ProgramPaths::join(workingFolder, dbName);
    f.history = in(dataFolder, historyName + id);
    f.workingHistory = in(workingFolder, historyName + id);
    f.conditions = in(dataFolder, conditionsName + id);
    f.workingConditions = in(workingFolder, conditionsName + id);
    f.backup = in(dataFolder, databaseName + id + backupEnd);
    f.keptTold = in(dataFolder, keptToldName + id);
    f.lock = in(workingFolder, lockName + id);
    f.copyBack = in(workingFolder, copyBackName + id);
    f.copiedFrom = in(workingFolder, copiedFromName + id);
    f.copiedFromLines = f.copiedFrom + linesEnd;
    f.saveLines = in(workingFolder, saveLinesName + id);
    return f;
}

LearnerFiles signedInLearnerFiles()
{
    const SessionData& s = sessionData;
    // The ID is trimmed before every name is built from it.
    return learnerFilesOf(s.dbPath, s.dbPathDefault, platform::Trim(s.UID));
}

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
    // Reached only for a value outside the enum: both paths empty.
    return {};
}

QString bytesState(const QByteArray& bytes)
{
    // Without a working sodium no digest can be made, so the bytes count as unreadable.
    if (sodium_init() < 0)
        return unreadableFile;
    // An unkeyed 32-byte BLAKE2b digest as 64 hex characters, the same form fileState gives, so
    // equal bytes in memory and on disk give equal states.
    QByteArray digest(32, '\0');
    crypto_generichash(reinterpret_cast<unsigned char*>(digest.data()), size_t(digest.size()),
                       reinterpret_cast<const unsigned char*>(bytes.constData()), size_t(bytes.size()), nullptr, 0);
    return QString::fromLatin1(digest.toHex());
}

QString fileState(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return noFile;
    QFile f(path);
    // A directory or a file that cannot be opened states "?", not "-": something is there.
    if (!info.isFile() || !f.open(QIODevice::ReadOnly) || sodium_init() < 0)
        return unreadableFile;
    // BLAKE2b: a copy back states a whole database this way two or three times.
    crypto_generichash_state hash;
    crypto_generichash_init(&hash, nullptr, 0, 32);
    for (;;) {
        // Reads 1 MiB at a time; an empty chunk ends the loop both at the end and on a read error,
        // which the check below tells apart.
        const QByteArray chunk = f.read(1 << 20);
        if (chunk.isEmpty())
            break;
        crypto_generichash_update(&hash, reinterpret_cast<const unsigned char*>(chunk.constData()), size_t(chunk.size()));
    }
    // A read that failed partway gives "?" rather than a digest of only some of the bytes.
    if (f.error() != QFileDevice::NoError)
        return unreadableFile;
    QByteArray digest(32, '\0');
    crypto_generichash_final(&hash, reinterpret_cast<unsigned char*>(digest.data()), size_t(digest.size()));
    return QString::fromLatin1(digest.toHex());
}

bool readWhole(const QString& path, QByteArray& bytes, bool& there)
{
    bytes.clear();
    // A missing file is not a failure: true, with no bytes and `there` false.
    there = QFileInfo::exists(path);
    if (!there)
        return true;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    bytes = f.readAll();
    // A read cut short returns false even though some bytes may have been read.
    return f.error() == QFileDevice::NoError;
}

void removeUnfinishedCopies(const QString& folder, const QString& id, const QDateTime& writtenBefore)
{
    // The lock is never replaced, so no write of it is ever left unfinished.
    const QString names[] = {databaseName + id, databaseName + id + databaseEnd, databaseName + id + backupEnd,
                             conditionsName + id, historyName + id, copyBackName + id, copiedFromName + id,
                             saveLinesName + id, keptToldName + id};
    const QDir dir(folder);
    // Hidden and system files are included so that unfinished files with those attributes are
    // found too.
    for (const QString& entry : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        QString of;
        if (!platform::isUnfinishedFileName(entry, &of))
            continue;
        // An invalid `writtenBefore` removes leftovers of any age; otherwise one written at or
        // after it is left.
        if (writtenBefore.isValid() && QFileInfo(dir.filePath(entry)).lastModified() >= writtenBefore)
            continue;
        // The learner's own files and the copies kept beside them ("….damaged-…", "….unmerged-…",
        // "LexaCopiedFrom<ID>.lines").
        for (const QString& name : names)
            if (of == name || of.startsWith(name + QLatin1Char('.'))) {
                // A failed remove is ignored; break ensures at most one remove per entry.
                QFile::remove(dir.filePath(entry));
                break;
            }
    }
}
