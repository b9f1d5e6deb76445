// Copying a file over another so that the target is at every instant either the old file or the whole
// new one: the copy goes to a new file beside the target, is flushed to disk, read back and compared
// with the source, and only then renamed over the target (and the folder flushed).
#pragma once

#include <QString>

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
int copyFileVerified(const QString& source, const QString& target);

}  // namespace platform
