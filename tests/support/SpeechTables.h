// Shared tables of a speech test: empty but for two pronunciations ("colonel" spoken "kernel", and "e.g."
// with an empty spoken form), and put back as they were when the test ends.
#pragma once

#include "study/state/SharedTables.h"

class ScopedSpeechTables {
public:
    ScopedSpeechTables() : saved_(sharedTables)
    {
        sharedTables = SharedTables{};
        sharedTables.pronunciationTable[3] = {QString(), QStringLiteral("colonel"), QStringLiteral("kernel")};
        sharedTables.pronunciationTable[7] = {QString(), QStringLiteral("e.g."), QString()};
    }
    ~ScopedSpeechTables() { sharedTables = saved_; }
    ScopedSpeechTables(const ScopedSpeechTables&) = delete;
    ScopedSpeechTables& operator=(const ScopedSpeechTables&) = delete;

private:
    SharedTables saved_;
};
