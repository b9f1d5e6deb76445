// Fixed text tables of the whole run: contractions, pronunciations, phrase pairs, memory-state names.
#pragma once

#include <QString>
#include <array>

struct SharedTables {
    std::array<QString, 186> contractionList;                       // item n at position n - 1
    std::array<std::array<QString, 3>, 201> pronunciationTable;     // rows 1..192, columns 1 and 2
    std::array<QString, 101> phraseWritten, phraseSpoken;           // positions 1..16
    std::array<QString, 4> memoryStateNames;                        // 4 characters each
};

inline SharedTables sharedTables;
