// Filling the fixed text tables of the run (contractions, pronunciations, phrase pairs, state names).
#pragma once

#include "study/state/SharedTables.h"

#include <QStringList>

// Fills `sharedTables` from the program's built-in "#"-separated texts; every slot outside the filled
// part is left empty. The start screen calls it once per run; calling it again gives the same tables.
void fillSharedTables();

// The splitting rule of those texts: every item is followed by "#" (the last too), two "#" in a row give
// an empty item, and reading stops when no "#" follows or after `maxItems` items.
QStringList hashSeparatedItems(const QString& text, qsizetype maxItems);
