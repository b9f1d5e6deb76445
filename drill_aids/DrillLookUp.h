// The drill screen's three-column word look-up: how its arrows move from the row the last look-up left,
// and how an entry is written into a column's pane.
#pragma once

#include "study/lookup/WordLookUp.h"

#include <QString>
#include <optional>

enum class LookUpStep { Previous, Next };

// The upper arrow (Previous) or the lower one (Next) from the table's current row; the box's text is not
// sought again, except that a text "zzz" or greater goes to the end of the headwords: the next-to-last
// headword up, the last one down. Previous stays on the first headword, Next never steps onto a control
// row. True when a headword is current afterwards; false when none is (the last search found nothing,
// a table holding only control rows, a failing database).
bool stepDrillLookUp(platform::Recordset& rs, const QString& boxText, LookUpStep step);

// The entry of a row: headword, "　", pronunciation note, "（ ", state name, "　ﾚﾍﾞﾙ ", level, " ）", the
// synonym bracket, the meanings on the next line and the comment on the one after. Splits the row's
// record with parseDisplayRecord, so the shared look-up fields hold this entry. Nothing when the stored
// state is no number from 0 to 3: the pane then shows the record as stored.
std::optional<QString> drillLookUpEntry(const LookUpRow& row);
