// "知っている": the record being played is known; its first 全然 sub-question becomes うろ覚え and the
// record goes back into the drill's items, flagged for the drill's end to store.
#include "listening/LEXAEJ.h"

#include "listening/ListeningPlay.h"
#include "study/items/ItemRecords.h"
#include "study/state/CurrentItem.h"
#include "study/state/DrillItems.h"

void LEXAEJ::Command2_Click()
{
    // Only the record this opening's play split last is in the current item: before the first English
    // phase the current item is the drill's own, which must not land in another item's record.
    raiseItem = parsedItem;
    raiseBusy = true;
    if (isPlayable(raiseItem)) {
        const size_t i = size_t(raiseItem);
        // A record with more list elements than a split keeps is left as it is: packing it back would
        // lose the elements past the arrays.
        if (!recordOutgrowsLists(drillItems.itemRecord[i], drillItems.文単熟[i])) {
            raiseFirstUnknown(currentItem, drillItems.文単熟[i] == u"B");
            packPlayRecord();
            drillItems.itemAsked[i] = true;
        }
        Command3->setBackColor(QColor(255, 128, 255));
        Command3->setCaption(QStringLiteral("知っている"));
    }
    raiseBusy = false;
}

void LEXAEJ::packPlayRecord()
{
    if (raiseItem < 1 || raiseItem > DrillItems::maxItems)
        return;
    drillItems.itemRecord[size_t(raiseItem)] = packItemRecordText(currentItem, drillItems.文単熟[size_t(raiseItem)]);
}
