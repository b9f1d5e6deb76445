// The allocation file that names the learner's data folder, its history, and the working folder.
#pragma once

#include <QString>

// "\LumoraPersonalData" beside the program: the working folder every open of the study database uses.
QString workingDataFolder();
// "\LexaAlloc.txt" and "\LexaAllocHisto.txt" beside the program.
QString allocationFilePath();
QString allocationHistoryFilePath();

struct AllocationRead {
    QString dbPath;   // the allocated data folder to use in this run
    QString message;  // for the learner when the file could not be read or rewritten; empty otherwise
};

// Reads the first line of the allocation file, creating the file when missing. A first line shorter
// than two characters is replaced by `dbPathDefault`, which then becomes the data folder. A file that
// cannot be decoded is left as it is and this run uses `dbPathDefault`.
AllocationRead readAllocationFile(const QString& dbPathDefault);
// Replaces the allocation file by the single line `folder`; false (and the old file kept) on failure.
bool rewriteAllocationFile(const QString& folder);
// Appends `folder` as one line to the allocation history.
bool appendAllocationHistory(const QString& folder);
