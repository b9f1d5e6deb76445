// The conditions screen and its chooser open the working study database for one task at a time.
#pragma once

#include <QString>

// Opens the working study database into the session; false, with the learner told, when it cannot be
// opened.
bool openWorkingStudyDb();
// The message for an open that failed with `errNo`.
QString openWorkingStudyDbErrorText(int errNo);
// Closes it again (which ends its recordsets).
void closeWorkingStudyDb();
// The learner's message for a specialist table that the database does not hold.
QString specialistTableMissingText(const QString& name);
