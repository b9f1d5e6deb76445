// The word look-up panel: its recordsets and the looked-up entry split for display.
#pragma once

#include "platform/db/Database.h"

#include <QString>
#include <array>
#include <memory>

struct LookUpPanel {
    std::shared_ptr<platform::Recordset> rsLookup0, rsLookup1, rsLookup2;
    QString lookPron;
    std::array<QString, 21> lookSynonyms, lookMeanings;
    QString lookComment;
    QString lineBuffer, partBuffer;
};

inline LookUpPanel lookUpPanel;
