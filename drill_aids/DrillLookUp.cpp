// The drill look-up's arrow moves and entry text.
#include "drill_aids/DrillLookUp.h"

#include "platform/ErrorState.h"
#include "platform/text/VbText.h"
#include "study/database/StudyDb.h"
#include "study/items/ItemRecords.h"
#include "study/state/LookUpPanel.h"
#include "study/state/SharedTables.h"

#include <cmath>

using platform::Err;

namespace {

const QString zzz = QStringLiteral("zzz");

// True only when no error is pending and a look-up row is current, so a failing seek or move
// counts the same as running off the headwords.
bool settled(const platform::Recordset& rs) { return Err::Number() == 0 && hasLookUpRow(rs); }

}  // namespace

bool stepDrillLookUp(platform::Recordset& rs, const QString& boxText, LookUpStep step)
{
    // Cleared first so that settled judges only the errors raised by this call's seek and moves.
    Err::Clear();
    if (isAtOrAfterControlRows(boxText)) {
        // Both arrows seek from "zzz" and then step back one row, so the box's text plays no
        // further part once it is at or after the control rows.
        rs.Seek(step == LookUpStep::Previous ? QStringLiteral("<=") : QStringLiteral(">="), zzz);
        if (!settled(rs))
            return false;
        rs.MovePrevious();
        return settled(rs);
    }
    // Moves need a current row: after a search that found nothing there is none to move from.
    if (!settled(rs))
        return false;
    return step == LookUpStep::Previous ? moveToPreviousHeadword(rs) : moveToNextHeadword(rs);
}

std::optional<QString> drillLookUpEntry(const LookUpRow& row)
{
    const double value = platform::Val(row.state.toString());
    // Only a whole number from 0 to 3 may index memoryStateNames: "2" gives slot 2, while "2.5",
    // "-1" or "4" give nothing.
    if (value < 0 || value > 3 || value != std::floor(value))
        return std::nullopt;
    // Must run before lookUpPanel is read, since the pronunciation note and comment taken below
    // are the ones it fills for this row.
    parseDisplayRecord(row.record);
    const LookUpPanel& p = lookUpPanel;
    const QString stateName = platform::Trim(sharedTables.memoryStateNames[size_t(value)]);
    return row.headword + QStringLiteral("　") + p.lookPron + QStringLiteral("（ ") + stateName
        + QStringLiteral("　ﾚﾍﾞﾙ ") + row.level + QStringLiteral(" ）") + lookUpEntryLines() + QStringLiteral("\r\n")
        + p.lookComment;
}
