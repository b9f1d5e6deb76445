// The kernel's lock table read as plain text: which process holds a lock on a file.
#include "platform/files/LockTable.h"

#include <gtest/gtest.h>

using platform::LockedFile;
using platform::lockingProcess;

TEST(LockTable, NamesTheProcessHoldingAFile)
{
    // Each line has the kernel's fields: lock number, kind, mode, access, pid, then
    // major:minor:inode in hex; a "->" after the number marks a request still waiting, not a held
    // lock.
    const std::string table = "1: POSIX  ADVISORY  WRITE 4242 fe:00:408225 0 EOF\n"
                              "1: -> POSIX  ADVISORY  WRITE 5151 fe:00:408226 0 EOF\n"
                              "2: OFDLCK ADVISORY  WRITE -1 fe:00:408227 0 EOF\n"
                              "3: FLOCK  ADVISORY  WRITE 6161 08:11:408225 0 EOF\n";
    struct Case {
        const char* title;
        LockedFile file;
        std::optional<long> pid;
    };
    // A nullopt means no holder is found, while 0 means a holder exists but names no process;
    // device and inode must both match, so the 08:11 line yields 6161 rather than 4242.
    const Case cases[] = {
        {"held by a process", {0xfe, 0, 408225}, 4242},
        {"only waited for", {0xfe, 0, 408226}, std::nullopt},
        {"held through an open file description: no process said", {0xfe, 0, 408227}, 0},
        {"the same inode on another device", {0x08, 0x11, 408225}, 6161},
        {"not in the table", {0xfe, 0, 999}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        EXPECT_EQ(lockingProcess(table, {c.file}), c.pid);
    }
    // Unreadable and cut-short lines are skipped rather than matched.
    EXPECT_EQ(lockingProcess("garbage\n\n1: POSIX\n", {{0xfe, 0, 408225}}), std::nullopt);
}
