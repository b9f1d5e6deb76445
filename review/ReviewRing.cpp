// The review ring's slot arithmetic.
#include "review/ReviewRing.h"

#include <cstddef>

namespace {

bool cycleFitsRing(int n) { return n >= 1 && n <= 20; }

}  // namespace

int reviewRingSlotOf(int count, int n)
{
    if (!cycleFitsRing(n) || count < 1)
        return 0;
    // For example, n 3 and count 7 give 6 mod 6 + 1 = 1, so the seventh item reuses slot 1.
    return (count - 1) % (2 * n) + 1;
}

int firstReviewSlot(int count, int n)
{
    if (!cycleFitsRing(n) || count < 0)
        return 0;
    // This is the slot the next item would take, which holds the oldest item kept.
    return count % (2 * n) + 1;
}

bool reviewStartsAt(int count, int n, const std::array<int, 41>& ring)
{
    // For example, n 3 and count 6 qualify; the review begins at slot 6 mod 6 + 1 = 1.
    if (!cycleFitsRing(n) || count <= n || count % n != 0)
        return false;
    const int slot = firstReviewSlot(count, n);
    return ring[std::size_t(slot)] != 0;
}
