// What tests may change in the verified copies: refused writes and a look at each step of a
// replacement. The program itself uses none of this.
#pragma once

#include <QString>

#include <functional>

namespace platform {

// A write that would create or replace `path` fails as a refused write (70), as a share that refuses
// writes does, until the refusals are cleared.
void refuseWritesForTests(const QString& path);
void clearRefusedWritesForTests();
// A write that would create or replace `path` finds its disk full (61) until the refusals are cleared.
void fillDiskForTests(const QString& path);

// Called at each step of every replacement, with its target (the kill tests end the process there).
enum class ReplaceStep { Created, Renamed };
void setReplaceHookForTests(std::function<void(const QString& target, ReplaceStep step)> hook);

}  // namespace platform
