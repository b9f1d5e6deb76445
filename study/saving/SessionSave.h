// Saving the results of a drill: counts, conditions, course, statistics and drill settings as one unit
// of work, the study history and condition history, then the queued practice record on paper.
#pragma once

#include "study/state/AutoPlaySettings.h"

#include <QString>

// What became of a save.
struct SaveOutcome {
    bool stored = false;    // the rows of the study database were written (all of them)
    int dbErrNo = 0;        // the database error that stopped the rows, 0 when stored
    bool printed = false;   // the practice record went to the printer
};

// The drill's only save: called by the drill screen's unload at the end of a drill and when the lesson
// file is changed, with the study database open in sessionData.dbLEXA12K (rsBDIC on BDIC, rsTDIC on the
// run's first word table). Closes the database. When its rows cannot be stored nothing of them is kept,
// the learner is told, and the history files are left as they were.
SaveOutcome saveSessionResults();

// Adds this run's changes to the memory-state counts; a sum below 0 or of 32001 or more becomes 0.
void addMemoryStateChanges();
// The start key of the item at `index` as the conditions record keeps it: a sentence as its number in
// six characters and "･", a word as its headword; 50 characters.
QString runItemKey(int index);
// The 14 digits of the drill settings: questions per play, key speed, Enter wait, time-up sound.
QString makeDrillSettingsRecord(const AutoPlaySettings& s);
// One line of the study history from the records just built.
QString makeHistoryLine();
// The message shown when the rows of a save could not be stored.
QString saveFailedMessage(int errNo);
