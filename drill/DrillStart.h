// What the drill screen works out when it loads, without a window: the drill settings row, the code of the
// system's name, the review-cycle panel and the compare-mode entry that the stored conditions choose.
#pragma once

#include "platform/db/Database.h"
#include "study/state/AutoPlaySettings.h"

#include <QString>

// The drill settings of the study database's settings row (BDIC, 文番 "zzzzz5").
enum class DrillSettingsRow {
    Read,      // the row was there; its four numbers are in the settings
    Created,   // it was missing: the settings took the defaults and the row was added with them
    Unreadable // no open BDIC: the settings are as they were
};
// Reads the row into `settings` (index 文番 must be set), creating it when it is missing.
DrillSettingsRow readDrillSettings(platform::Recordset* rsBDIC, AutoPlaySettings& settings);

// The osName code of a product name: "95", "98", "ME", "XP", "Vista", "7", or the name itself.
QString osNameCode(const QString& productName);

// Panel 1 of the drill screen: "復習は３問ごとに" (full-width digits) or "復習なし".
QString reviewPanelText(int reviewCycle);

// The compare-mode menu entry (41 to 44) that applies the stored compare mode at the start of a run.
int compareMenuFor(const QString& compareCase, bool ignoreSpaces);
