// The learner data delivered with the program: the study databases in "\LumoraPersonalData" and the
// demo lesson in "\Lumoraﾚｯｽﾝ" ship in the program's folder. An installed program folder is read-only,
// so the program works in the per-user data folder, and on each start every delivered file that is
// missing there is copied in. A file already there is never replaced.
#pragma once

#include <QString>
#include <QStringList>

struct DeliveredCopy {
    QStringList copied;  // target paths, in the order copied
    QString message;     // for the learner when a file could not be copied; empty otherwise
};

// Copies every file below `from` that is missing below `to`, keeping the sub-folders.
DeliveredCopy copyMissingFiles(const QString& from, const QString& to);

// For both delivered folders: copies into the writable folder when it is not the program's own.
DeliveredCopy installDeliveredData();
