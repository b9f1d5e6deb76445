// Saving the results of a drill: counts, conditions, course, statistics and drill settings as one unit
// of work, the study history and condition history, then the queued practice record on paper.
#pragma once

#include "study/state/AutoPlaySettings.h"

#include <QString>
#include <functional>

class QWidget;
namespace platform {
class CommonDialog;
}

// What became of a save.
struct SaveOutcome {
    bool stored = false;    // the rows of the study database were written (all of them)
    int dbErrNo = 0;        // the database error that stopped the rows, 0 when stored
    bool printed = false;   // the practice record went to the printer
    bool retry = false;     // not stored, and the learner asked to try again
};

// What the caller adds to a save.
struct SaveRequest {
    // Writes of the caller made inside the save's unit of work, before its rows (the drill's write-back
    // of the items); false, or an error left in Err, fails the whole save.
    std::function<bool()> joinUnit;
    // The printer dialog of the practice record (the drill screen's own); one of its own when none.
    platform::CommonDialog* printerDialog = nullptr;
    QWidget* owner = nullptr;
    // A failed save asks the learner whether to try again; nothing is printed when they do.
    bool offerRetry = false;
};

// The drill's only save: called by the drill screen's unload at the end of a drill and when the lesson
// file is changed, with the study database open in sessionData.dbLEXA12K (rsBDIC on BDIC, rsTDIC on the
// run's first word table). Closes the database. When its rows cannot be stored nothing of them is kept,
// the learner is told, the history files are left as they were, and the statistics counters in memory
// are put back to what they were before the save.
SaveOutcome saveSessionResults(const SaveRequest& request = {});

// Adds this run's changes to the memory-state counts; a sum below 0 or of 32001 or more becomes 0.
void addMemoryStateChanges();
// The start key of the item at `index` as the conditions record keeps it: a sentence as its number in
// six characters and "･", a word as its headword; 50 characters.
QString runItemKey(int index);
// The 14 digits of the drill settings: questions per play, key speed, Enter wait, time-up sound.
QString makeDrillSettingsRecord(const AutoPlaySettings& s);
// The four numbers of a stored settings record, each read from its positions by its leading number and
// held to its width: questions per play (1-4), key speed (5-8), Enter wait (9-13), time-up sound (14).
// A short record reads its missing fields as 0.
void applyDrillSettingsRecord(const QString& record, AutoPlaySettings& settings);
// One line of the study history from the records just built.
QString makeHistoryLine();
// The message shown when the rows of a save could not be stored.
QString saveFailedMessage(int errNo);
// The question that follows it when the save may be tried again.
QString saveRetryQuestion();
