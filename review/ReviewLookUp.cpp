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
    rs.MovePrevious();
    if (Err::Number() == 0 && rs.BOF())
        rs.MoveFirst();
    return settled(rs);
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
    rs.MoveNext();
    // Past the last row counts as a control row: the last ordinary headword stays.
    if (Err::Number() == 0 && (rs.EOF_() || isAtOrAfterControlRows(rs.text(fld英語))))
        rs.MovePrevious();
    return settled(rs);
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
    if (!p.lookSynonyms[1].isEmpty()) {
        e.lines = QStringLiteral("   (");
        for (size_t i = 1; i < p.lookSynonyms.size() && !p.lookSynonyms[i].isEmpty(); ++i)
            e.lines += QStringLiteral(" ＝ ") + p.lookSynonyms[i];
        e.lines += QStringLiteral(" )");
    }
    e.lines += crlf;
    for (size_t i = 1; i < p.lookMeanings.size() && !p.lookMeanings[i].isEmpty(); ++i)
        e.lines += p.lookMeanings[i] + QStringLiteral("  ");
    e.text = row.headword + QStringLiteral("  ") + p.lookPron + QStringLiteral("  （ ") + lookUpStateName(row.state)
        + QStringLiteral("　ﾚﾍﾞﾙ ") + row.level + QStringLiteral(" ）") + e.lines + crlf + p.lookComment;
    return e;
}

QString lookUpNotFoundLine(const QString& boxText)
{
    return boxText + QStringLiteral("：Not found.");
}
