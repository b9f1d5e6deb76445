// Copying a file over another so that the target is at every instant either the old file or the whole
// new one: the copy goes to a new file beside the target, is flushed to disk, read back and compared
// with the source, and only then renamed over the target (and the folder flushed).
#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// Error numbers of a failed copy, as the screens test them.
namespace copyerr {
inline constexpr int None = 0;
inline constexpr int FileNotFound = 53;
inline constexpr int PermissionDenied = 70;  // the target exists and cannot be replaced, or a write failed
inline constexpr int PathNotFound = 76;      // the target's folder is missing or cannot be written
inline constexpr int VerifyFailed = 71;      // the copy read back differs from the source
}  // namespace copyerr

// Returns 0 or a copyerr number; on failure the target is as it was and no new file is left behind.
// The new file keeps the target's mode; a new target takes the source's, or owner-only in the per-user
// data folder.
int copyFileVerified(const QString& source, const QString& target);

// The files that belong to a database file beside it: its rollback journal and write-ahead log.
QStringList databaseSideFiles(const QString& database);
// copyFileVerified for a database file: the target's side files belong to the file being replaced and
// go with it, just before the rename, so an old journal is never played back onto the new copy. The
// source's own journal is the caller's to resolve first.
int copyDatabaseVerified(const QString& source, const QString& target);

// The leftover of a copy killed before its rename: `target` + ".new~".
QString unfinishedCopyOf(const QString& target);

}  // namespace platform
