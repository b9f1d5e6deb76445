// The signed-in learner, the data folders and files, and the open study database of the run.
#pragma once

#include "platform/db/Database.h"

#include <QString>
#include <QStringList>
#include <array>
#include <memory>

struct SessionData {
    QString UID;             // 8 characters: the user-ID box as typed, cut or filled with blanks
    QString dbPath;          // the learner's data folder (first line of the allocation file)
    QString dbPathDefault;   // the working folder "\LumoraPersonalData" beside the program
    // The six file paths: database, condition history and history, in the data and working folders.
    QString dbFilePath, dbFilePathDefault;
    QString condFilePath, condFilePathDefault;
    QString historyFilePath, historyFilePathDefault;

    std::shared_ptr<platform::Database> dbLEXA12K;
    std::shared_ptr<platform::Recordset> rsBDIC, rsTDIC, rsTDIC2, rsTDIC3;
    std::array<QString, 4> tableNames;  // 1..3: the word tables of the course in search order
    QString wordTableName;
    int dbErrNo = 0;
    bool monthChanged = false;
    QString osVersion;
};

inline SessionData sessionData;
