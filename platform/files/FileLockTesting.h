// What tests may change in the file locks: refusals and file systems played as a test needs them, and
// a step where another process could change the lock file. The program itself uses none of this.
#pragma once

#include <QString>

#include <functional>

namespace platform {

// A lock on `path` (a file, or a folder, whose lock every taker of a file in it holds) fails as on a file
// system that takes none, until the refusals are cleared.
void refuseLocksForTests(const QString& path);
void clearRefusedLocksForTests();

// The files in `folder` are taken to be on a network file system (whose locks held by other computers
// the lock table cannot show), until cleared.
void treatAsNetworkFileSystemForTests(const QString& folder);
void clearNetworkFileSystemsForTests();

// Called with the path each time its lock file has been opened and before it is locked (a test removes
// or replaces the file there, as another process could), until set to none.
void setLockFileOpenedHookForTests(std::function<void(const QString& path)> hook);

}  // namespace platform
