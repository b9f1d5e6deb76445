/*
 * Shuffles the 1-based practice set after its start item. swapDrillItems exchanges two positions
 * in every per-item array so that an item's records stay together, and reshuffleItems drives it
 * with random values the caller supplies.
 */
#include "drill/Reshuffle.h"

#include <algorithm>
#include <utility>

void swapDrillItems(DrillItems& d, size_t a, size_t b)
{
    std::swap(d.itemKey[a], d.itemKey[b]);
    const bool asked = d.itemAsked[a];
    d.itemAsked[a] = d.itemAsked[b];
    d.itemAsked[b] = asked;
    std::swap(d.文単熟[a], d.文単熟[b]);
    std::swap(d.itemEnglish[a], d.itemEnglish[b]);
    std::swap(d.itemLevel[a], d.itemLevel[b]);
    std::swap(d.itemState[a], d.itemState[b]);
    std::swap(d.itemPracticeCount[a], d.itemPracticeCount[b]);
    std::swap(d.itemRecord[a], d.itemRecord[b]);
    std::swap(d.itemReadAloud[a], d.itemReadAloud[b]);
}

void reshuffleItems(DrillItems& d, int startPos, const std::function<double()>& nextRandom)
{
    const int last = std::min(d.itemCount, DrillItems::maxItems);
    // Items past maxItems never move. When no item follows startPos (startPos 5, itemCount 5),
    // nothing happens.
    if (startPos < 1 || last <= startPos)
        return;
    const int n = last - startPos;
    for (int i = startPos; i <= last; ++i) {
        // The target is clamped to last − 1. With startPos 3 and 10 items, n is 7: r = 0.5 gives
        // 6, and r near 1 gives 9.
        const int j = std::min(last - 1, int(nextRandom() * n) + startPos);
        swapDrillItems(d, size_t(i), size_t(j));
    }
}
