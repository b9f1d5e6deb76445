// The review ring of a drill: the last 2N finished items in slots 1 to 2N, and the counts at which a
// review of the cycle before starts.
#pragma once

#include <array>

// The slot that receives the `count`-th finished item with review cycle `n` (1 or more): (count − 1)
// mod 2N + 1; 0 for a cycle outside 1..20, whose slots would lie outside the ring.
int reviewRingSlotOf(int count, int n);

// Whether the `count`-th finished item starts a review: count above N, a multiple of N, and the slot
// after the newest holding an item. That slot is the first one the review asks.
bool reviewStartsAt(int count, int n, const std::array<int, 41>& ring);
int firstReviewSlot(int count, int n);
