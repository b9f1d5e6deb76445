// Relocating the learner's data folder: the access code, the destination, the whole-folder copy and
// the rewrite of the allocation file.
#pragma once

#include "startup/FileCopy.h"

#include <QString>

// The answer opens the relocation when it is the access code, or the code with its last letter in the
// other case. An empty answer or an unset code never does.
bool relocationCodeAccepted(const QString& answer, const QString& accessCode);

// The chosen folder followed by "LumoraPersonalData" (one separator between them).
QString relocationDestination(const QString& chosenFolder);

enum class RelocationOutcome {
    NothingChosen,  // the folder box is empty
    Unchanged,      // the place files could not be read or written: nothing copied, the dialog stays
    SameFolder,     // destination is the current place (message shown), the dialog stays
    InsideSource,   // destination lies inside the current place (message shown), the dialog stays
    CopyFailed,     // the copy failed or was cancelled: the allocation stays as it was
    RewriteFailed,  // copied, but the allocation file could not be rewritten (message shown)
    Relocated,      // copied and the allocation file names the destination (message shown)
};

struct RelocationResult {
    RelocationOutcome outcome = RelocationOutcome::NothingChosen;
    QString destination;
};

// Runs "実行" for the folder in the dialog's box. `progress` follows the copy; it has ended before any
// message about the copy shows.
RelocationResult relocatePersonalData(const QString& chosenFolder, const CopyProgress& progress = {});

// What the learner is told of a copy that failed: the file, the error number with its meaning and the
// system's reason, that the place stays `source`, and what to do.
QString relocationCopyFailedText(const TreeCopyResult& copied, const QString& source);
