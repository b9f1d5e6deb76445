// What tests may change in the file locks: refusals and file systems played as a test needs them. The
// program itself uses none of this.
#pragma once

#include <QString>

namespace platform {

// A lock on `path` fails as on a file system that takes none, until the refusals are cleared.
void refuseLocksForTests(const QString& path);
void clearRefusedLocksForTests();

// The files in `folder` are taken to be on a network file system (whose locks held by other computers
// the lock table cannot show), until cleared.
void treatAsNetworkFileSystemForTests(const QString& folder);
void clearNetworkFileSystemsForTests();

}  // namespace platform
