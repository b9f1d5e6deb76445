// Opening and closing the working study database for the conditions screen and its chooser.
#include "conditions/WorkingStudyDb.h"

#include "platform/dialogs/Dialogs.h"
#include "platform/text/VbText.h"
#include "study/database/StudyDb.h"
#include "study/state/SessionData.h"

bool openWorkingStudyDb()
{
    SessionData& s = sessionData;
    // The previous database object is dropped first. Success needs both error number 0 and a
    // database object.
    s.dbLEXA12K.reset();
    openPersonalDb(s.dbFilePathDefault, s.dbLEXA12K, s.dbErrNo);
    if (s.dbErrNo == 0 && s.dbLEXA12K)
        return true;
    // The message names the database path and the error number.
    platform::dialogs().MsgBox(openWorkingStudyDbErrorText(s.dbErrNo), platform::mb::OKOnly);
    return false;
}

QString openWorkingStudyDbErrorText(int errNo)
{
    return sessionData.dbFilePathDefault + QStringLiteral(" : OpenDatabase error    Err.Number=") + platform::Str(errNo);
}

void closeWorkingStudyDb()
{
    // Does nothing when no database object is held.
    if (sessionData.dbLEXA12K)
        sessionData.dbLEXA12K->Close();
}

QString specialistTableMissingText(const QString& name)
{
    // The name goes in as given. LEXA8 passes it trimmed.
    return QStringLiteral("専門単熟DB ") + name
           + QStringLiteral(" が見つかりません。「中学／高校／専門の選択」で指定し直してください。");
}
