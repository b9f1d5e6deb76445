// The review look-up's arrow steps and entry text.
#include "review/ReviewLookUp.h"

#include "platform/ErrorState.h"
#include "study/database/StudyDb.h"
#include "study/items/ItemRecords.h"
#include "study/state/LookUpPanel.h"
#include "study/state/SharedTables.h"

using platform::Err;

namespace {

const QString zzz = QStringLiteral("zzz");
const QString crlf = QStringLiteral("\r\n");

bool settled(const platform::Recordset& rs) { return Err::Number() == 0 && hasLookUpRow(rs); }

}  // namespace

bool stepToPreviousHeadword(platform::Recordset& rs, const QString& text)
{
    Err::Clear();
    rs.Seek(QStringLiteral("<="), isAtOrAfterControlRows(text) ? zzz : text);
    if (!settled(rs))
        return false;
    return moveToPreviousHeadword(rs);
}

bool stepToNextHeadword(platform::Recordset& rs, const QString& text)
{
    Err::Clear();
    if (isAtOrAfterControlRows(text)) {
        rs.Seek(QStringLiteral(">="), zzz);
        if (!settled(rs))
            return false;
        rs.MovePrevious();
        return settled(rs);
    }
    rs.Seek(QStringLiteral(">="), text);
    if (!settled(rs))
        return false;
    // A text past the last headword finds a control row: stay on the last ordinary headword instead
    // of stepping from the control row onto it.
    if (isAtOrAfterControlRows(rs.text(fld英語))) {
        rs.MovePrevious();
        return settled(rs);
    }
    return moveToNextHeadword(rs);
}

QString lookUpStateName(const QVariant& state)
{
    // memoryStateIndex counts 完全 as 0 and 全然 as 2, the reverse of the stored value.
    const int index = memoryStateIndex(state);
    if (index < 0)
        return QString(4, u' ');
    return sharedTables.memoryStateNames[size_t(2 - index)].leftJustified(4, u' ', true);
}

ReviewLookUpEntry reviewLookUpEntry(const LookUpRow& row)
{
    parseDisplayRecord(row.record);
    const LookUpPanel& p = lookUpPanel;
    ReviewLookUpEntry e;
    e.lines = lookUpEntryLines();
    e.text = row.headword + QStringLiteral("  ") + p.lookPron + QStringLiteral("  （ ") + lookUpStateName(row.state)
        + QStringLiteral("　ﾚﾍﾞﾙ ") + row.level + QStringLiteral(" ）") + e.lines + crlf + p.lookComment;
    return e;
}
