// Replacing a file so that it is at every instant either the old file or the whole new one: the new
// content goes to a file of its own beside the target, is flushed to disk (a copy is read back and
// compared with its source), and only then renamed over the target, the folder flushed after.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

namespace platform {

// Error numbers of a failed copy, as the screens test them.
namespace copyerr {
inline constexpr int None = 0;
inline constexpr int FileNotFound = 53;
inline constexpr int PermissionDenied = 70;  // the target exists and cannot be replaced, or a write failed
inline constexpr int PathNotFound = 76;      // the target's folder is missing or cannot be written
inline constexpr int VerifyFailed = 71;      // the copy read back differs from the source
inline constexpr int DiskFull = 61;          // the target's disk is full, or its owner's quota used up
}  // namespace copyerr

// Returns 0 or a copyerr number; on failure the target is as it was and no new file is left behind.
// The new file keeps the target's mode; a new target takes the source's, or owner-only in the per-user
// data folder.
int copyFileVerified(const QString& source, const QString& target);

// Right after a copy or replacement of this thread returned a copyerr number: the system's error
// number (errno) behind it, 0 when it had none (a read-back that differed).
int lastCopyCause();

// The files that belong to a database file beside it: its rollback journal and write-ahead log.
QStringList databaseSideFiles(const QString& database);
// copyFileVerified for a database file: the target's side files belong to the file being replaced and
// go with it, just before the rename, so an old journal is never played back onto the new copy. The
// source's own journal is the caller's to resolve first.
int copyDatabaseVerified(const QString& source, const QString& target);

// Writes `bytes` as the whole new content of `path` in the same way (no read-back). The new file keeps
// the mode of the file it replaces; a new one is owner-only in the per-user data folder. 0 or a copyerr
// number.
int replaceFileContents(const QString& path, const QByteArray& bytes);

// replaceFileContents with the new file read back and compared with `bytes`, and `beforeRename` called
// with the new file just before it takes the target's place: false from it stops the replacement (71),
// the target as it was.
int replaceFileContentsVerified(const QString& path, const QByteArray& bytes,
                                const std::function<bool(const QString& fresh)>& beforeRename);

// What tells one written file from another with the same bytes: its last change to the nanosecond and
// its size (a rename keeps both); empty when there is no such file.
QString fileWriteStamp(const QString& path);

// The name the new file of a replacement has while it is written: the target's name, ".lumora-unfinished-",
// six random letters or digits and "~", a name nobody gives a file by hand. A killed write leaves it.
QString unfinishedFileBeside(const QString& target);
// Whether `fileName` is such a leftover, and of which file name (`of`).
bool isUnfinishedFileName(const QString& fileName, QString* of = nullptr);

}  // namespace platform
